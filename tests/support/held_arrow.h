// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// A held spin arrow whose repaints are slower than its repeat, for the window test and the
// window benchmark: steps must alternate with repaints, one each, and stop at once when the
// arrow is let go.
#pragma once

#include <chrono>

#include <QObject>

class FormUnderTest;

namespace testing_support {

// Counts a widget's paints, making each one take at least `delay`.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(std::chrono::milliseconds delay = {}) : delay_(delay) {}
    int paints = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::chrono::milliseconds delay_;
};

struct HeldArrowRun {
    int steps = 0;              // while the arrow was held
    int repaints = 0;           // of the picture, in all
    int stepsBehindRepaint = 0; // steps that came with no repaint since the step before
    int stepsAfterRelease = 0;
};

// Presses the upper arrow of the angle's spin button, with every repaint of the picture taking
// 200 ms, holds it until `steps` steps have run or `limit` has passed, lets go, and goes on
// taking events for `settle`.
HeldArrowRun holdAngleArrowBehindSlowRepaints(FormUnderTest& form, int steps,
                                              std::chrono::milliseconds limit,
                                              std::chrono::milliseconds settle);

} // namespace testing_support
