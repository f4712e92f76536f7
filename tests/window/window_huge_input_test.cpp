// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Huge input as a user pastes it: the failure box stays small whatever the text, the failure's
// own message stays exact, and the edits' memory stays bounded however often a megabyte is
// pasted and retyped.
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "tests/support/process_memory.h"
#include "tests/window/form_under_test.h"
#include "tests/window/window_under_test.h"
#include "window/form/labeled_edit.h"
#include "window/memory_release.h"
#include "window/shared/show_failure.h"

namespace {

QString repeated(const char* unit, int count) {
    return QString::fromUtf8(unit).repeated(count);
}

// What a reader sees of a box's text: the places where it may wrap are unseen.
QString visible(QString text) {
    return text.remove(QChar(0x200B));
}

const QString kFloatTail = QStringLiteral("' is not a valid floating point value.");

} // namespace

class HugeInputTest : public QObject, protected WindowUnderTest {
    Q_OBJECT

  private slots:
    void initTestCase() { releaseLargeBlocksWhenFreed(); } // as the program does
    void init();
    void cleanup();

    void boxShowsTheQuotedTextShortened_data();
    void boxShowsTheQuotedTextShortened();
    void failureBoxNeverSplitsACharacter();
    void boxForAMegabyteFitsOnTheScreen();
    void boxIsPaintedFirstAndTheWindowBehindItRightAfter();
    void pasteShowsTheWholeMessageShortenedOnlyInTheBox();
    void longTextsKeepNoUndoHistory();
    void tenPastesOfAMegabyteStayWithinBoundedMemory();

  private:
    void paste(QLineEdit* edit, const QString& text);
};

void HugeInputTest::init() {
    QVERIFY(openWindow());
    recordFailures();
}

void HugeInputTest::cleanup() {
    closeWindow();
}

void HugeInputTest::paste(QLineEdit* edit, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    edit->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

void HugeInputTest::boxShowsTheQuotedTextShortened_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("short") << "'abc' is not a valid integer value."
                           << "'abc' is not a valid integer value.";
    QTest::newRow("no quotes") << "Floating point overflow."
                               << "Floating point overflow.";
    QTest::newRow("empty quoted") << "'' is not a valid integer value."
                                  << "'' is not a valid integer value.";
    QTest::newRow("200 characters, whole") << QStringLiteral("'") + repeated("7", 200) + kFloatTail
                                           << QStringLiteral("'") + repeated("7", 200) + kFloatTail;
    QTest::newRow("201 characters, shortened")
        << QStringLiteral("'") + repeated("a", 100) + "b" + repeated("c", 100) + kFloatTail
        << QStringLiteral("'") + repeated("a", 100) + QStringLiteral("…") + repeated("c", 100) +
               kFloatTail;
    QTest::newRow("a megabyte") << QStringLiteral("'") + repeated("A", 100) +
                                       repeated("5", 1 << 20) + repeated("Z", 100) + kFloatTail
                                << QStringLiteral("'") + repeated("A", 100) + QStringLiteral("…") +
                                       repeated("Z", 100) + kFloatTail;
    // The user's own quotes belong to the quoted text: it runs to the last one.
    QTest::newRow("quotes inside")
        << QStringLiteral("'") + repeated("a", 150) + "'" + repeated("b", 150) + kFloatTail
        << QStringLiteral("'") + repeated("a", 100) + QStringLiteral("…") + repeated("b", 100) +
               kFloatTail;
    QTest::newRow("line breaks show as blanks, as in the edit")
        << QStringLiteral("'1\n2\r3\u20284\t5' is not a valid integer value.")
        << QStringLiteral("'1 2 3 4\t5' is not a valid integer value.");
}

void HugeInputTest::boxShowsTheQuotedTextShortened() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(visible(failureBoxText(text)), shown);
}

void HugeInputTest::failureBoxNeverSplitsACharacter() {
    // Characters outside the basic plane on both sides of each cut.
    const QString emoji = QStringLiteral("\U0001F308");
    for (int head = 98; head <= 101; ++head) {
        const QString quoted = repeated("a", head) + emoji.repeated(60) + repeated("z", 3);
        const QString shown = visible(failureBoxText("'" + quoted + kFloatTail));
        QVERIFY2(shown.isValidUtf16(), qPrintable(QString::number(head)));
        QVERIFY(shown.contains(QStringLiteral("…")));
        QVERIFY(shown.size() <= 1 + 201 + kFloatTail.size());
    }
}

void HugeInputTest::boxForAMegabyteFitsOnTheScreen() {
    const QString message =
        QStringLiteral("'") + repeated("8", 1 << 20) + "' is not a valid floating point value";
    bool seen = false;
    QRect geometry;
    QString text;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            box && box->isVisible()) {
            seen = true;
            geometry = box->geometry();
            text = visible(box->text());
            box->accept();
        }
    });
    poll.start(10);
    ShowFailure(message, form_.get());
    poll.stop();
    QVERIFY(seen);
    const QRect screen = form_->screen()->availableGeometry();
    QVERIFY2(screen.contains(geometry), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                       .arg(geometry.x())
                                                       .arg(geometry.y())
                                                       .arg(geometry.width())
                                                       .arg(geometry.height())));
    // Compact as well: under half the screen's height, where the screen is of desktop size (at
    // twice the density the offscreen screen is only some 300 points high).
    if (form_->devicePixelRatio() == 1)
        QVERIFY(geometry.height() < screen.height() / 2);
    QVERIFY(QRegularExpression(QStringLiteral("^'8{100}…8{100}' is not a valid floating point "
                                              "value\\.$"))
                .match(text)
                .hasMatch());
}

void HugeInputTest::boxIsPaintedFirstAndTheWindowBehindItRightAfter() {
    // Paints in their order, from the paste on: "box" or "window".
    struct PaintOrder : QObject {
        QStringList seen;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint && watched->isWidgetType()) {
                auto* widget = static_cast<QWidget*>(watched);
                seen << (qobject_cast<QMessageBox*>(widget->window()) ? "box" : "window");
            }
            return false;
        }
    } order;
    bool windowPaintedWhileOpen = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && order.seen.contains(QStringLiteral("box")) &&
            (windowPaintedWhileOpen = order.seen.contains(QStringLiteral("window"))))
            box->accept();
    });
    form_->setFailureDisplay(ShowFailureBox);
    form_->CheckBoxRosso->setChecked(true);
    QGuiApplication::clipboard()->setText(repeated("3", 1 << 20));
    form_->LabeledEditAI->setFocus(Qt::MouseFocusReason);
    form_->LabeledEditAI->selectAll();
    QApplication::instance()->installEventFilter(&order);
    poll.start(10);
    QTimer::singleShot(10000, [] { // never wait for ever
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->reject();
    });
    QTest::keyClick(form_->LabeledEditAI, Qt::Key_V, Qt::ControlModifier);
    poll.stop();
    QApplication::instance()->removeEventFilter(&order);
    QVERIFY(windowPaintedWhileOpen);
    QCOMPARE(order.seen.value(0), QStringLiteral("box"));
    // And the window goes on being repainted after the box has closed.
    int paints = order.seen.size();
    QApplication::instance()->installEventFilter(&order);
    form_->LabeledEditAI->setText(QStringLiteral("59"));
    QTRY_VERIFY(order.seen.size() > paints);
    QApplication::instance()->removeEventFilter(&order);
}

void HugeInputTest::pasteShowsTheWholeMessageShortenedOnlyInTheBox() {
    form_->CheckBoxBlu->setChecked(true);
    const QString huge = repeated("x", 300000);
    form_->LabeledEditAI->selectAll();
    paste(form_->LabeledEditAI, huge);
    QCOMPARE(failures_.size(), 1);
    QCOMPARE(visible(failures_[0].text), QStringLiteral("'") + repeated("x", 100) +
                                             QStringLiteral("…") + repeated("x", 100) + kFloatTail);
    // The edit keeps what was pasted, every character of it.
    QCOMPARE(form_->LabeledEditAI->text(), huge);
}

void HugeInputTest::longTextsKeepNoUndoHistory() {
    LabeledEdit* edit = form_->LabeledEditR;
    QSignalSpy changes(edit, &QLineEdit::textChanged);
    // A short text undoes as ever.
    edit->setFocus(Qt::MouseFocusReason);
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_7);
    QCOMPARE(edit->text(), QStringLiteral("1507"));
    QVERIFY(edit->isUndoAvailable());
    edit->undo();
    QCOMPARE(edit->text(), QStringLiteral("150"));

    // A long paste into the middle: reported once, no history, the caret after the pasted text.
    changes.clear();
    edit->setCursorPosition(1);
    const QString pasted = repeated("9", LabeledEdit::kUndoTextLimit);
    paste(edit, pasted);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(edit->text(), "1" + pasted + "50");
    QVERIFY(!edit->isUndoAvailable());
    QCOMPARE(edit->cursorPosition(), 1 + pasted.size());
    QVERIFY(!edit->hasSelectedText());

    // An input method that commits and selects in one event keeps its selection.
    QInputMethodEvent commit(
        QString(), {QInputMethodEvent::Attribute(QInputMethodEvent::Selection, 2, 3, QVariant())});
    commit.setCommitString(QStringLiteral("4"));
    QApplication::sendEvent(edit, &commit);
    QCOMPARE(edit->text().size(), pasted.size() + 4);
    QVERIFY(!edit->isUndoAvailable());
    QCOMPARE(edit->selectionStart(), 2);
    QCOMPARE(edit->selectedText(), QStringLiteral("999"));

    // Back below the limit, the history starts again with the first short change.
    edit->setText(QStringLiteral("150"));
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_1);
    QVERIFY(edit->isUndoAvailable());
    edit->undo();
    QCOMPARE(edit->text(), QStringLiteral("150"));
}

void HugeInputTest::tenPastesOfAMegabyteStayWithinBoundedMemory() {
    form_->CheckBoxRosso->setChecked(true);
    const QString huge = repeated("4", 1 << 20);
    double afterFirst = 0;
    for (int round = 1; round <= 10; ++round) {
        form_->LabeledEditAI->selectAll();
        paste(form_->LabeledEditAI, huge);
        form_->LabeledEditAI->selectAll();
        QTest::keyClicks(form_->LabeledEditAI, "60");
        QCoreApplication::processEvents();
        if (round == 1)
            afterFirst = testing_support::residentMegabytes();
    }
    QCOMPARE(failures_.size(), 10); // each paste fails; the retyped angle does not
    QCOMPARE(form_->LabeledEditAI->text(), QStringLiteral("60"));
    // One undo record of 16 bytes per character pasted and removed would add about 30 MB a
    // round; the margin is wide.
    const double growth = testing_support::residentMegabytes() - afterFirst;
    QVERIFY2(growth < 50, qPrintable(QStringLiteral("%1 MB").arg(growth)));
}

QTEST_MAIN(HugeInputTest)
#include "window_huge_input_test.moc"
