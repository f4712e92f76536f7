// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's keyboard and its rules of focus, driven as the user drives it on Qt's
// offscreen platform.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "tests/window/form_under_test.h"
#include "tests/window/window_under_test.h"
#include "window/form/labeled_edit.h"
#include "window/form/up_down.h"

class WindowKeyboardTest : public QObject, protected WindowUnderTest {
    Q_OBJECT

  private slots:
    void init() { QVERIFY(openWindow()); }
    void cleanup() { closeWindow(); }

    void keyboard_data();
    void keyboard();
    void editEnteredOtherThanByClickSelectsAll_data();
    void editEnteredOtherThanByClickSelectsAll();
    void startDisabledUnderTheFocusLeavesItWithTheWindow();
};

void WindowKeyboardTest::keyboard_data() {
    QTest::addColumn<QString>("focus"); // the control with the focus, or Form1 for none
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("startEnabled");
    QTest::addColumn<Outcome>("expected");
    QTest::addColumn<QString>("focusAfter");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;

    QTest::newRow("Esc in an edit") << "LabeledEditAI" << int(Qt::Key_Escape) << none << false
                                    << Outcome::Clear << "LabeledEditAI";
    QTest::newRow("Esc with no control focused")
        << "Form1" << int(Qt::Key_Escape) << none << false << Outcome::Clear << "Form1";
    QTest::newRow("Enter on Start")
        << "BitBtnStart" << int(Qt::Key_Return) << none << true << Outcome::Recompute << "Form1";
    QTest::newRow("keypad Enter on Cancella")
        << "BitBtnCancella" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
        << false << Outcome::Clear << "BitBtnCancella";
    QTest::newRow("Enter in an edit") << "LabeledEditR" << int(Qt::Key_Return) << none << true
                                      << Outcome::Nothing << "LabeledEditR";
    QTest::newRow("Enter on a check box") << "CheckBoxBlu" << int(Qt::Key_Return) << none << true
                                          << Outcome::Nothing << "CheckBoxBlu";
    QTest::newRow("Space on Cancella") << "BitBtnCancella" << int(Qt::Key_Space) << none << false
                                       << Outcome::Clear << "BitBtnCancella";
    QTest::newRow("Space on a check box") << "CheckBoxViola" << int(Qt::Key_Space) << none << true
                                          << Outcome::Nothing << "CheckBoxViola";
    QTest::newRow("Alt+S in an edit") << "LabeledEditAI" << int(Qt::Key_S) << alt << true
                                      << Outcome::Recompute << "LabeledEditAI";
    QTest::newRow("Alt+S, Start disabled")
        << "LabeledEditAI" << int(Qt::Key_S) << alt << false << Outcome::Nothing << "LabeledEditAI";
    QTest::newRow("Alt+C in an edit")
        << "LabeledEditR" << int(Qt::Key_C) << alt << false << Outcome::Clear << "LabeledEditR";
    QTest::newRow("Alt+C with no control focused")
        << "Form1" << int(Qt::Key_C) << alt << false << Outcome::Clear << "Form1";
    QTest::newRow("S on Cancella") << "BitBtnCancella" << int(Qt::Key_S) << none << true
                                   << Outcome::Recompute << "BitBtnCancella";
    QTest::newRow("S on a check box, Start disabled")
        << "CheckBoxRosso" << int(Qt::Key_S) << none << false << Outcome::Nothing
        << "CheckBoxRosso";
    QTest::newRow("C on a check box") << "CheckBoxIndaco" << int(Qt::Key_C) << none << false
                                      << Outcome::Clear << "CheckBoxIndaco";
    QTest::newRow("Up in the angle edit") << "LabeledEditAI" << int(Qt::Key_Up) << none << false
                                          << Outcome::Recompute << "LabeledEditAI";
    QTest::newRow("Down in the radius edit") << "LabeledEditR" << int(Qt::Key_Down) << none << false
                                             << Outcome::Recompute << "LabeledEditR";
    QTest::newRow("Left on Cancella") << "BitBtnCancella" << int(Qt::Key_Left) << none << true
                                      << Outcome::Nothing << "BitBtnStart";
    QTest::newRow("Up on Cancella, Start disabled") << "BitBtnCancella" << int(Qt::Key_Up) << none
                                                    << false << Outcome::Nothing << "LabeledEditR";
    QTest::newRow("Down on Start") << "BitBtnStart" << int(Qt::Key_Down) << none << true
                                   << Outcome::Nothing << "BitBtnCancella";
    QTest::newRow("Right on the last check box")
        << "CheckBoxViola" << int(Qt::Key_Right) << none << true << Outcome::Nothing << "UpDownAI";
    QTest::newRow("Up on the first check box") << "CheckBoxRosso" << int(Qt::Key_Up) << none << true
                                               << Outcome::Nothing << "BitBtnCancella";
    QTest::newRow("Tab from the angle edit") << "LabeledEditAI" << int(Qt::Key_Tab) << none << true
                                             << Outcome::Nothing << "LabeledEditR";
    QTest::newRow("Tab to Start") << "LabeledEditR" << int(Qt::Key_Tab) << none << true
                                  << Outcome::Nothing << "BitBtnStart";
    QTest::newRow("Tab past a disabled Start") << "LabeledEditR" << int(Qt::Key_Tab) << none
                                               << false << Outcome::Nothing << "BitBtnCancella";
    QTest::newRow("Tab from the last tab stop") << "CheckBoxViola" << int(Qt::Key_Tab) << none
                                                << true << Outcome::Nothing << "LabeledEditAI";
    QTest::newRow("Tab with no control focused")
        << "Form1" << int(Qt::Key_Tab) << none << false << Outcome::Nothing << "LabeledEditAI";
    QTest::newRow("Tab from a spin button")
        << "UpDownAI" << int(Qt::Key_Tab) << none << true << Outcome::Nothing << "LabeledEditAI";
    QTest::newRow("Shift+Tab from the first tab stop")
        << "LabeledEditAI" << int(Qt::Key_Backtab) << shift << true << Outcome::Nothing
        << "CheckBoxViola";
    QTest::newRow("Shift+Tab from a spin button") << "UpDown1" << int(Qt::Key_Backtab) << shift
                                                  << true << Outcome::Nothing << "CheckBoxViola";
    QTest::newRow("Shift+Tab past a disabled Start")
        << "BitBtnCancella" << int(Qt::Key_Backtab) << shift << false << Outcome::Nothing
        << "LabeledEditR";
}

void WindowKeyboardTest::keyboard() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, startEnabled);
    QFETCH(Outcome, expected);
    QFETCH(QString, focusAfter);
    prepare(startEnabled);
    control(focus)->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), control(focus));
    const QString angle = form_->LabeledEditAI->text();
    const QString radius = form_->LabeledEditR->text();
    const bool violaTicked = form_->CheckBoxViola->isChecked();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);

    QCOMPARE(outcome(), expected);
    QCOMPARE(QApplication::focusWidget(), control(focusAfter));
    QVERIFY(form_->isVisible());
    // Only the arrows in an edit change its text, by one step; only Space ticks a box.
    const int angleStep = focus == u"LabeledEditAI" && key == Qt::Key_Up ? 1 : 0;
    const int radiusStep = focus == u"LabeledEditR" && key == Qt::Key_Down ? -1 : 0;
    QCOMPARE(form_->LabeledEditAI->text().toInt(), angle.toInt() + angleStep);
    QCOMPARE(form_->LabeledEditR->text().toInt(), radius.toInt() + radiusStep);
    QCOMPARE(form_->CheckBoxViola->isChecked(),
             violaTicked != (focus == u"CheckBoxViola" && key == Qt::Key_Space));
}

void WindowKeyboardTest::editEnteredOtherThanByClickSelectsAll_data() {
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("selectsAll");
    QTest::newRow("Tab") << int(Qt::TabFocusReason) << true;
    QTest::newRow("Shift+Tab") << int(Qt::BacktabFocusReason) << true;
    QTest::newRow("accelerator") << int(Qt::ShortcutFocusReason) << true;
    QTest::newRow("mouse click") << int(Qt::MouseFocusReason) << false;
}

void WindowKeyboardTest::editEnteredOtherThanByClickSelectsAll() {
    QFETCH(int, reason);
    QFETCH(bool, selectsAll);
    form_->CheckBoxRosso->setFocus(Qt::OtherFocusReason);
    QVERIFY(!form_->LabeledEditR->hasSelectedText());
    form_->LabeledEditR->setFocus(Qt::FocusReason(reason));
    QCOMPARE(form_->LabeledEditR->selectedText(), selectsAll ? QStringLiteral("150") : QString());
}

void WindowKeyboardTest::startDisabledUnderTheFocusLeavesItWithTheWindow() {
    form_->BitBtnStart->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form_->BitBtnStart, Qt::Key_Space);
    QVERIFY(!form_->BitBtnStart->isEnabled());
    QCOMPARE(QApplication::focusWidget(), form_.get());
    QTest::keyClick(form_.get(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->LabeledEditAI);
    QCOMPARE(form_->LabeledEditAI->selectedText(), QStringLiteral("60"));
}

QTEST_MAIN(WindowKeyboardTest)
#include "window_keyboard_test.moc"
