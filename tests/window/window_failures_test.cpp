// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// How a failure is shown, driven as the user drives it on Qt's offscreen platform: its text and
// caption, the focus after it, and a held spin arrow stopped before it.
#include <chrono>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include "tests/support/held_arrow.h"
#include "tests/window/form_under_test.h"
#include "tests/window/window_under_test.h"
#include "window/form/labeled_edit.h"
#include "window/form/up_down.h"
#include "window/shared/show_failure.h"

class WindowFailuresTest : public QObject, protected WindowUnderTest {
    Q_OBJECT

  private slots:
    void init() { QVERIFY(openWindow()); }
    void cleanup() { closeWindow(); }

    void failureText_data();
    void failureText();
    void applicationTitle_data();
    void applicationTitle();
    void failuresAreShownAndTheFocusComesBack_data();
    void failuresAreShownAndTheFocusComesBack();
    void heldSpinArrowStopsBeforeTheFailureIsShown();
    void heldSpinArrowNeverQueuesStepsBehindRepaints();
};

void WindowFailuresTest::failureText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("letter") << "Invalid floating point operation"
                            << "Invalid floating point operation.";
    QTest::newRow("full stop") << "'abc' is not a valid integer value."
                               << "'abc' is not a valid integer value.";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("quote") << "'' is not a valid integer value"
                           << "'' is not a valid integer value.";
    QTest::newRow("closing quote, code 39") << "'x'"
                                            << "'x'";
    QTest::newRow("slash, code 47") << "a/"
                                    << "a/.";
    QTest::newRow("digit") << "error 7"
                           << "error 7.";
    QTest::newRow("hyphen, code 45") << "a-"
                                     << "a-";
    QTest::newRow("comma") << "a,"
                           << "a,";
    QTest::newRow("bracket") << "(a)"
                             << "(a)";
    QTest::newRow("exclamation") << "a!"
                                 << "a!";
    QTest::newRow("blank") << "a "
                           << "a ";
    QTest::newRow("non-ASCII letter") << QStringLiteral("perché") << QStringLiteral("perché.");
}

void WindowFailuresTest::failureText() {
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(FailureText(message), text);
}

void WindowFailuresTest::applicationTitle_data() {
    QTest::addColumn<QString>("programFile");
    QTest::addColumn<QString>("title");
    QTest::newRow("lower case") << "/usr/bin/iridella"
                                << "iridella";
    QTest::newRow("capitalised") << "/opt/Iridella"
                                 << "Iridella";
    QTest::newRow("all capitals") << "IRIDELLA"
                                  << "Iridella";
    QTest::newRow("extension") << "/tmp/IRIDELLA.EXE"
                               << "Iridella";
    QTest::newRow("cut at the first dot") << "iri.della.bin"
                                          << "iri";
    QTest::newRow("first left alone") << "iRIDELLA"
                                      << "iridella";
    QTest::newRow("dot first") << "/x/.Iridella"
                               << "";
    QTest::newRow("non-ASCII") << QStringLiteral("ÈRIDE") << QStringLiteral("Èride");
}

void WindowFailuresTest::applicationTitle() {
    QFETCH(QString, programFile);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitleFromFile(programFile), title);
}

void WindowFailuresTest::failuresAreShownAndTheFocusComesBack_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("startEnabledAfter");
    QTest::newRow("radius not a number, clear") << "BitBtnCancella" << Action([](FormUnderTest& f) {
        f.LabeledEditR->blockSignals(true);
        f.LabeledEditR->setText("abc");
        f.LabeledEditR->blockSignals(false);
        f.BitBtnCancella->click();
    }) << "'abc' is not a valid integer value." << false;
    QTest::newRow("radius emptied while typing") << "LabeledEditR" << Action([](FormUnderTest& f) {
        f.LabeledEditR->setCursorPosition(3);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(f.LabeledEditR, Qt::Key_Backspace);
    }) << "'' is not a valid integer value." << false;
    QTest::newRow("angle not a number") << "LabeledEditAI" << Action([](FormUnderTest& f) {
        f.LabeledEditAI->end(false);
        QTest::keyClicks(f.LabeledEditAI, "x");
    }) << "'60x' is not a valid floating point value."
                                        << false;
    QTest::newRow("angle overflows the ray path")
        << "Form1" << Action([](FormUnderTest& f) { f.LabeledEditAI->setText("1e400"); })
        << "Floating point overflow." << false;
}

void WindowFailuresTest::failuresAreShownAndTheFocusComesBack() {
    QFETCH(QString, focus);
    QFETCH(Action, action);
    QFETCH(QString, text);
    QFETCH(bool, startEnabledAfter);
    prepare(false);
    QList<ShownFailure>& shown = recordFailures();
    control(focus)->setFocus(Qt::MouseFocusReason);
    const int cursor = form_->LabeledEditAI->cursorPosition();
    action(*form_);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].caption, ApplicationTitle());
    QCOMPARE(shown[0].text, text);
    QCOMPARE(form_->BitBtnStart->isEnabled(), startEnabledAfter);
    QCOMPARE(QApplication::focusWidget(), control(focus));
    if (focus == u"LabeledEditAI") // the user goes on typing where they were
        QCOMPARE(form_->LabeledEditAI->cursorPosition(), cursor + 1);
}

void WindowFailuresTest::heldSpinArrowStopsBeforeTheFailureIsShown() {
    QList<ShownFailure>& shown = recordFailures();
    form_->LabeledEditR->setText("abc");
    shown.clear();
    QTest::mousePress(form_->UpDownAI, Qt::LeftButton, {}, upperArrow(form_->UpDownAI));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QStringLiteral("'abc' is not a valid integer value."));
    QVERIFY(!shown[0].spinArrowHeld);
    QVERIFY(!shown[0].mouseCaptured);
    // Nothing repeats afterwards, though the button was never released.
    QTest::qWait(2 * QApplication::style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold));
    QCOMPARE(form_->LabeledEditAI->text(), QStringLiteral("61"));
    QCOMPARE(shown.size(), 1);
}

void WindowFailuresTest::heldSpinArrowNeverQueuesStepsBehindRepaints() {
    form_->CheckBoxRosso->setChecked(true);
    const testing_support::HeldArrowRun run = testing_support::holdAngleArrowBehindSlowRepaints(
        *form_, 5, std::chrono::milliseconds(5000), std::chrono::milliseconds(300));
    QVERIFY(run.steps >= 5);
    QCOMPARE(run.stepsAfterRelease, 0);
    QCOMPARE(run.stepsBehindRepaint, 0);
    QCOMPARE(form_->LabeledEditAI->text().toInt(), 60 + run.steps);
}

QTEST_MAIN(WindowFailuresTest)
#include "window_failures_test.moc"
