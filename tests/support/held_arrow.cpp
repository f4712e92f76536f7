// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/held_arrow.h"

#include <thread>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

#include "tests/window/form_under_test.h"
#include "window/form/labeled_edit.h"
#include "window/form/picture_control.h"
#include "window/form/up_down.h"

namespace testing_support {

bool PaintCounter::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        ++paints;
        std::this_thread::sleep_for(delay_);
    }
    return false;
}

namespace {

void sendMouse(UpDown* spin, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, spin->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(spin, &event);
}

} // namespace

HeldArrowRun holdAngleArrowBehindSlowRepaints(FormUnderTest& form, int steps,
                                              std::chrono::milliseconds limit,
                                              std::chrono::milliseconds settle) {
    PaintCounter counter(std::chrono::milliseconds(200));
    form.Image->installEventFilter(&counter);
    HeldArrowRun run;
    int taken = 0;
    int paintsAtLastStep = counter.paints;
    QEventLoop holding;
    const QMetaObject::Connection watch =
        QObject::connect(form.LabeledEditAI, &QLineEdit::textChanged, [&] {
            if (taken > 0 && counter.paints == paintsAtLastStep)
                ++run.stepsBehindRepaint;
            paintsAtLastStep = counter.paints;
            if (++taken >= steps)
                holding.quit();
        });
    const QPointF arrow(form.UpDownAI->width() / 2.0, 3);
    QTimer::singleShot(limit, &holding, &QEventLoop::quit);
    sendMouse(form.UpDownAI, QEvent::MouseButtonPress, arrow, Qt::LeftButton);
    if (taken < steps)
        holding.exec();
    sendMouse(form.UpDownAI, QEvent::MouseButtonRelease, arrow, Qt::NoButton);
    run.steps = taken;
    QEventLoop settling;
    QTimer::singleShot(settle, &settling, &QEventLoop::quit);
    settling.exec();
    QObject::disconnect(watch);
    form.Image->removeEventFilter(&counter);
    run.repaints = counter.paints;
    run.stepsAfterRelease = taken - run.steps;
    return run;
}

} // namespace testing_support
