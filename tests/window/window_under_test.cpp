// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/window/window_under_test.h"

#include <cstdlib>
#include <locale.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "window/form/picture_control.h"
#include "window/form/up_down.h"
#include "window/shared/mouse_capture.h"

namespace {

constexpr raster::Colour kMarker = raster::Colour::fromRgb(1, 2, 3);

} // namespace

QPoint upperArrow(const UpDown* spin) {
    return QPoint(spin->width() / 2, 3);
}
QPoint lowerArrow(const UpDown* spin) {
    return QPoint(spin->width() / 2, spin->height() - 3);
}

bool italianInstalled() {
    locale_t italian = newlocale(LC_NUMERIC_MASK, "it_IT.UTF-8", static_cast<locale_t>(nullptr));
    if (italian == static_cast<locale_t>(nullptr))
        return false;
    freelocale(italian);
    return true;
}

long double numberIn(QString text, QChar separator) {
    return std::strtold(text.replace(separator, u'.').toLatin1().constData(), nullptr);
}

bool WindowUnderTest::openWindow() {
    failures_.clear();
    form_ = std::make_unique<FormUnderTest>();
    form_->show();
    form_->activateWindow();
    return QTest::qWaitForWindowActive(form_.get());
}

void WindowUnderTest::closeWindow() {
    form_.reset();
}

QWidget* WindowUnderTest::control(const QString& name) const {
    return name == u"Form1" ? form_.get() : form_->findChild<QWidget*>(name);
}

QList<ShownFailure>& WindowUnderTest::recordFailures() {
    form_->setFailureDisplay([this](QWidget*, const QString& caption, const QString& text) {
        failures_.append({caption, text, form_->UpDownAI->isHeld() || form_->UpDown1->isHeld(),
                          mouseCaptureHolder() != nullptr || QWidget::mouseGrabber() != nullptr});
    });
    return failures_;
}

void WindowUnderTest::prepare(bool startEnabled) {
    form_->CheckBoxRosso->setChecked(true);
    form_->BitBtnStartClick(nullptr);
    if (startEnabled)
        form_->BitBtnCancellaClick(nullptr);
    form_->CheckBoxGiallo->setChecked(true);
    raster::Scene& scene = form_->image();
    scene.plotPoint(-(scene.pictureSize().width / 2), scene.pictureSize().height / 2, kMarker);
    QCOMPARE(form_->BitBtnStart->isEnabled(), startEnabled);
}

Outcome WindowUnderTest::outcome() const {
    if (form_->Label3->isVisibleTo(form_.get()))
        return Outcome::Recompute;
    const raster::Picture* picture = form_->Image->scene().picture();
    if (picture && picture->colourAt(0, 0) != kMarker)
        return Outcome::Clear;
    return Outcome::Nothing;
}
