// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The mouse wheel over a spin button: one step a notch, as a click on an arrow, within the
// range, one recompute a step; a failure shown by one notch ends the notches of that turn.
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "tests/window/form_under_test.h"
#include "tests/window/window_under_test.h"
#include "window/form/labeled_edit.h"
#include "window/form/up_down.h"

namespace {

void turnWheel(QWidget* over, QPoint angleDelta) {
    const QPointF at(over->width() / 2.0, over->height() / 2.0);
    QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), angleDelta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &wheel);
}

} // namespace

class SpinWheelTest : public QObject, protected WindowUnderTest {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void wheelStepsByANotch_data();
    void wheelStepsByANotch();
    void failureEndsTheNotchesOfATurn();
};

void SpinWheelTest::init() {
    QVERIFY(openWindow());
    recordFailures();
}

void SpinWheelTest::cleanup() {
    closeWindow();
}

void SpinWheelTest::wheelStepsByANotch_data() {
    QTest::addColumn<QString>("spin");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QPoint>>("turns"); // the angle deltas of the wheel events
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("recomputes");
    const auto up = [](int eighths) { return QPoint(0, eighths); };
    QTest::newRow("a notch up") << "UpDownAI"
                                << "60" << QList<QPoint>{up(120)} << "61" << 1;
    QTest::newRow("a notch down") << "UpDown1"
                                  << "150" << QList<QPoint>{up(-120)} << "149" << 1;
    QTest::newRow("three notches at once, three steps")
        << "UpDownAI"
        << "60" << QList<QPoint>{up(360)} << "63" << 3;
    QTest::newRow("halves add up to a notch")
        << "UpDown1"
        << "150" << QList<QPoint>{up(60), up(60)} << "151" << 1;
    QTest::newRow("a half, then a notch back: half a notch down")
        << "UpDownAI"
        << "60" << QList<QPoint>{up(60), up(-120)} << "60" << 0;
    QTest::newRow("at the upper bound") << "UpDownAI"
                                        << "90" << QList<QPoint>{up(120)} << "90" << 0;
    QTest::newRow("two notches from one below the bound")
        << "UpDown1"
        << "299" << QList<QPoint>{up(240)} << "300" << 1;
    QTest::newRow("at the lower bound") << "UpDown1"
                                        << "0" << QList<QPoint>{up(-120)} << "0" << 0;
    QTest::newRow("sideways only") << "UpDownAI"
                                   << "60" << QList<QPoint>{QPoint(120, 0)} << "60" << 0;
}

void SpinWheelTest::wheelStepsByANotch() {
    QFETCH(QString, spin);
    QFETCH(QString, text);
    QFETCH(QList<QPoint>, turns);
    QFETCH(QString, expected);
    QFETCH(int, recomputes);
    auto* upDown = form_->findChild<UpDown*>(spin);
    // A band traced at the angles stepped (a drop of radius 0 cannot be traced).
    form_->CheckBoxGiallo->setChecked(spin == u"UpDownAI");
    upDown->buddy()->setText(text);
    QSignalSpy changes(upDown->buddy(), &QLineEdit::textChanged);
    const QString before = form_->LabelGiallo->text();
    for (const QPoint turn : turns)
        turnWheel(upDown, turn);
    QCOMPARE(upDown->buddy()->text(), expected);
    QCOMPARE(changes.count(), recomputes);
    QVERIFY(failures_.isEmpty());
    if (recomputes > 0 && spin == u"UpDownAI")
        QVERIFY(form_->LabelGiallo->text() != before);
    // The wheel leaves nothing behind: the next click on an arrow steps by one.
    QTest::mouseClick(upDown, Qt::LeftButton, {}, upperArrow(upDown));
    QCOMPARE(upDown->buddy()->text().toInt(), std::min(expected.toInt() + 1, upDown->maximum()));
}

void SpinWheelTest::failureEndsTheNotchesOfATurn() {
    form_->LabeledEditR->blockSignals(true);
    form_->LabeledEditR->setText(QStringLiteral("abc"));
    form_->LabeledEditR->blockSignals(false);
    turnWheel(form_->UpDownAI, QPoint(0, 480));
    QCOMPARE(failures_.size(), 1);
    QCOMPARE(form_->LabeledEditAI->text(), QStringLiteral("61"));
    // The next turn steps again.
    turnWheel(form_->UpDownAI, QPoint(0, 120));
    QCOMPARE(failures_.size(), 2);
    QCOMPARE(form_->LabeledEditAI->text(), QStringLiteral("62"));
}

QTEST_MAIN(SpinWheelTest)
#include "window_wheel_test.moc"
