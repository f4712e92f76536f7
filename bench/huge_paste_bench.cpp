// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Huge pasted input as the user meets it: a 1 MB text pasted into the angle edit with a band
// ticked, which fails the recompute and shows the failure box, then the edit retyped to "60".
// Reports, for one paste and after ten, how long the window is frozen (the paste to the box's
// first paint, and the whole key press to its end) and the resident memory, beside a paste of a
// one-character failing text in the same run, whose freeze is the baseline of the ratio.
//
//   iridella_huge_paste_bench [ROUNDS] [BYTES] [angle|radius] [exit]
//
// "exit" ends the program with the window still alive, so that a heap profiler (heaptrack,
// valgrind's massif) lists what it holds after the last round. Runs on Qt's offscreen platform
// unless QT_QPA_PLATFORM names another.

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFrame>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "tests/support/process_memory.h"
#include "tests/window/form_under_test.h"
#include "window/form/labeled_edit.h"
#include "window/memory_release.h"

namespace {

// Closes the first message box as soon as it has painted, and notes when that was.
class BoxCloser : public QObject {
  public:
    QElapsedTimer clock;
    double paintedAfter = -1;
    QSize boxSize;
    int boxes = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Paint && paintedAfter < 0) {
            paintedAfter = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            boxSize = box->frameGeometry().size();
            ++boxes;
            QTimer::singleShot(0, box, &QMessageBox::accept);
        }
        return false;
    }
};

struct Round {
    double toBox = -1;   // ms from the paste to the box's first paint
    double keyPress = 0; // ms of the whole paste key press
    double retype = 0;   // ms to select all and type "60" again
    QSize box;
};

Round pasteRound(FormUnderTest& form, QLineEdit* edit, const QString& text, BoxCloser& closer) {
    Round round;
    QGuiApplication::clipboard()->setText(text);
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    closer.paintedAfter = -1;
    closer.clock.start();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    round.keyPress = static_cast<double>(closer.clock.nsecsElapsed()) / 1e6;
    round.toBox = closer.paintedAfter;
    round.box = closer.boxSize;
    QCoreApplication::processEvents();

    QElapsedTimer retype;
    retype.start();
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, edit == form.LabeledEditR ? "150" : "60");
    QCoreApplication::processEvents();
    round.retype = static_cast<double>(retype.nsecsElapsed()) / 1e6;
    return round;
}

double heapInUseMegabytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    releaseLargeBlocksWhenFreed(); // as the program does
    QApplication application(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
    const int bytes = argc > 2 ? std::atoi(argv[2]) : 1 << 20;
    const bool radius = argc > 3 && std::string(argv[3]) == "radius";

    FormUnderTest form;
    form.CheckBoxRosso->setChecked(true);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    form.BitBtnStartClick(nullptr);
    QCoreApplication::processEvents();
    BoxCloser closer;
    application.installEventFilter(&closer);
    QLineEdit* edit = radius ? static_cast<QLineEdit*>(form.LabeledEditR)
                             : static_cast<QLineEdit*>(form.LabeledEditAI);

    // The baseline: a one-character text that fails the same way.
    const Round small = pasteRound(form, edit, QStringLiteral("x"), closer);
    QString huge;
    huge.reserve(bytes);
    for (int i = 0; i < bytes; ++i)
        huge.append(QChar(u'0' + i % 10));

    const double atStart = testing_support::residentMegabytes();
    std::printf("%s edit, %d characters a paste, %d rounds\n", radius ? "radius" : "angle", bytes,
                rounds);
    std::printf("resident at start: %.1f MB, heap in use %.1f MB\n", atStart, heapInUseMegabytes());
    double afterFirst = 0;
    for (int i = 1; i <= rounds; ++i) {
        const Round round = pasteRound(form, edit, huge, closer);
        const double resident = testing_support::residentMegabytes();
        if (i == 1)
            afterFirst = resident;
        std::printf("paste %2d: box painted after %8.1f ms (%dx%d), key press %8.1f ms, "
                    "retype %7.1f ms, resident %7.1f MB, heap in use %7.1f MB\n",
                    i, round.toBox, round.box.width(), round.box.height(), round.keyPress,
                    round.retype, resident, heapInUseMegabytes());
        if (i == 1)
            std::printf("ratio paste-to-box, huge text / one character: %.1f\n",
                        round.toBox / small.toBox);
    }
    std::printf("resident after %d pastes: %.1f MB, %.1f MB more than after the first\n", rounds,
                testing_support::residentMegabytes(),
                testing_support::residentMegabytes() - afterFirst);
    if (argc > 4 && std::string(argv[4]) == "exit")
        std::exit(0); // leaves the window alive, for a heap profiler to list what it holds
    return 0;
}
