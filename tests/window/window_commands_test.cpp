// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which user actions run which command, driven as the user drives them on Qt's offscreen
// platform; the spin buttons' bounds, the clear command and the user's decimal separator.
#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "tests/window/form_under_test.h"
#include "tests/window/window_under_test.h"
#include "window/form/labeled_edit.h"
#include "window/form/picture_control.h"
#include "window/form/up_down.h"

class WindowCommandsTest : public QObject, protected WindowUnderTest {
    Q_OBJECT

  private slots:
    void init() { QVERIFY(openWindow()); }
    void cleanup() { closeWindow(); }

    void eventsRunTheirCommands_data();
    void eventsRunTheirCommands();
    void spinButtonsStopAtTheirBounds_data();
    void spinButtonsStopAtTheirBounds();
    void clearCommandTakesTheWindowBackToTheBareDrop();
    void localeChangeRereadsTheDecimalSeparator();
};

void WindowCommandsTest::eventsRunTheirCommands_data() {
    QTest::addColumn<bool>("startEnabled");
    QTest::addColumn<Action>("action");
    QTest::addColumn<Outcome>("expected");
    QTest::newRow("angle text changed")
        << true << Action([](FormUnderTest& f) { f.LabeledEditAI->setText("61"); })
        << Outcome::Recompute;
    QTest::newRow("radius text changed, Start disabled")
        << false << Action([](FormUnderTest& f) { f.LabeledEditR->setText("151"); })
        << Outcome::Recompute;
    QTest::newRow("typing into the radius") << true << Action([](FormUnderTest& f) {
        f.LabeledEditR->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(f.LabeledEditR, Qt::Key_5);
    }) << Outcome::Recompute;
    QTest::newRow("same angle text set again") << true << Action([](FormUnderTest& f) {
        f.LabeledEditAI->setText(f.LabeledEditAI->text());
    }) << Outcome::Nothing;
    QTest::newRow("Start clicked") << true << Action([](FormUnderTest& f) {
        QTest::mouseClick(f.BitBtnStart, Qt::LeftButton);
    }) << Outcome::Recompute;
    QTest::newRow("disabled Start clicked") << false << Action([](FormUnderTest& f) {
        QTest::mouseClick(f.BitBtnStart, Qt::LeftButton);
    }) << Outcome::Nothing;
    QTest::newRow("Cancella clicked") << false << Action([](FormUnderTest& f) {
        QTest::mouseClick(f.BitBtnCancella, Qt::LeftButton);
    }) << Outcome::Clear;
    QTest::newRow("check box ticked") << true << Action([](FormUnderTest& f) {
        QTest::mouseClick(f.CheckBoxVerde, Qt::LeftButton);
    }) << Outcome::Nothing;
    QTest::newRow("angle spin button stepped") << false << Action([](FormUnderTest& f) {
        QTest::mouseClick(f.UpDownAI, Qt::LeftButton, {}, upperArrow(f.UpDownAI));
    }) << Outcome::Recompute;
    QTest::newRow("radius spin button stepped") << true << Action([](FormUnderTest& f) {
        QTest::mouseClick(f.UpDown1, Qt::LeftButton, {}, lowerArrow(f.UpDown1));
    }) << Outcome::Recompute;
}

void WindowCommandsTest::eventsRunTheirCommands() {
    QFETCH(bool, startEnabled);
    QFETCH(Action, action);
    QFETCH(Outcome, expected);
    prepare(startEnabled);
    QSignalSpy angleChanges(form_->LabeledEditAI, &QLineEdit::textChanged);
    QSignalSpy radiusChanges(form_->LabeledEditR, &QLineEdit::textChanged);
    action(*form_);
    QCOMPARE(outcome(), expected);
    // One report of a change per changed text, never more.
    QVERIFY(angleChanges.count() + radiusChanges.count() <= 1);
}

void WindowCommandsTest::spinButtonsStopAtTheirBounds_data() {
    QTest::addColumn<QString>("spin");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("expected");
    QTest::newRow("angle up at 90") << "UpDownAI"
                                    << "90" << +1 << "90";
    QTest::newRow("angle down at 0") << "UpDownAI"
                                     << "0" << -1 << "0";
    QTest::newRow("angle up at 89") << "UpDownAI"
                                    << "89" << +1 << "90";
    QTest::newRow("radius up at 300") << "UpDown1"
                                      << "300" << +1 << "300";
    QTest::newRow("radius down at 0") << "UpDown1"
                                      << "0" << -1 << "0";
    QTest::newRow("radius down at 1") << "UpDown1"
                                      << "1" << -1 << "0";
    QTest::newRow("typed beyond the range") << "UpDownAI"
                                            << "95" << -1 << "89";
    QTest::newRow("typed text not a number") << "UpDown1"
                                             << "abc" << +1 << "151";
}

void WindowCommandsTest::spinButtonsStopAtTheirBounds() {
    QFETCH(QString, spin);
    QFETCH(QString, text);
    QFETCH(int, direction);
    QFETCH(QString, expected);
    recordFailures();
    auto* upDown = static_cast<UpDown*>(control(spin));
    upDown->buddy()->setText(text);
    QTest::mouseClick(upDown, Qt::LeftButton, {},
                      direction > 0 ? upperArrow(upDown) : lowerArrow(upDown));
    QCOMPARE(upDown->buddy()->text(), expected);
}

void WindowCommandsTest::clearCommandTakesTheWindowBackToTheBareDrop() {
    FormUnderTest& form = *form_;
    form.CheckBoxRosso->setChecked(true);
    form.CheckBoxBlu->setChecked(true);
    form.BitBtnStart->click();
    QVERIFY(form.Label1->isVisible() && form.Label5->isVisible());
    const QString red = form.LabelRosso->text();
    QVERIFY(!red.isEmpty());

    raster::Scene bare;
    const raster::PictureSize size = form.Image->scene().pictureSize();
    bare.setPictureSize(size.width, size.height);
    bare.resetScene(150);
    bare.drawAxes();
    for (int round = 0; round < 2; ++round) { // clearing twice gives what clearing once gives
        QTest::keyClick(&form, Qt::Key_C, Qt::AltModifier);
        const raster::Picture* picture = form.Image->scene().picture();
        QVERIFY(picture);
        QCOMPARE(picture->width(), bare.picture()->width());
        QCOMPARE(picture->height(), bare.picture()->height());
        QVERIFY(std::equal(picture->data(), picture->data() + picture->width() * picture->height(),
                           bare.picture()->data()));
        QVERIFY(!form.Label1->isVisible() && !form.Label5->isVisible());
        QVERIFY(form.LabelRosso->text().isEmpty() && form.LabelBlu->text().isEmpty());
        QVERIFY(form.CheckBoxRosso->isChecked() && form.CheckBoxBlu->isChecked());
        QVERIFY(form.BitBtnStart->isEnabled());
        QCOMPARE(form.LabeledEditAI->text(), QStringLiteral("60"));
        QCOMPARE(form.LabeledEditR->text(), QStringLiteral("150"));
    }
    form.BitBtnStart->click();
    QVERIFY(form.Label1->isVisible() && form.Label5->isVisible());
    QCOMPARE(form.LabelRosso->text(), red);
}

void WindowCommandsTest::localeChangeRereadsTheDecimalSeparator() {
    if (!italianInstalled())
        QSKIP("the it_IT.UTF-8 locale is not installed");
    FormUnderTest& form = *form_;
    form.CheckBoxRosso->setChecked(true);
    form.BitBtnStart->click();
    const QString withPoint = form.LabelRosso->text();
    QVERIFY(withPoint.contains(u'.'));

    qputenv("LC_NUMERIC", "it_IT.UTF-8");
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(&form, &change);
    form.LabeledEditAI->setText("60,0");
    qputenv("LC_NUMERIC", "C");
    QCOMPARE(form.LabelRosso->text(), QString(withPoint).replace(u'.', u','));

    QApplication::sendEvent(&form, &change);
    form.LabeledEditAI->setText("60");
    QCOMPARE(form.LabelRosso->text(), withPoint);
}

QTEST_MAIN(WindowCommandsTest)
#include "window_commands_test.moc"
