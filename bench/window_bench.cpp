// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// One spin-button step as the user feels it, from the change of the angle edit to the repainted
// picture, with all seven bands ticked, beside a white fill of the same raster and beside its
// floor in the same run: the same repaints with nothing changed (what Qt's painting alone costs)
// plus the stores of an incremental redraw (bench/pass_floor.h); and a held spin arrow whose
// repaints are slower than its repeat, which must never leave steps waiting behind them. And the
// same step with the deviation-curve window open over the step with it closed, two main windows
// stepped in turn.
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another (xcb under Xvfb, say,
// to include the copy to an X server).

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <limits>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QPaintEvent>
#include <QPointer>

#include "bench/pass_floor.h"
#include "bench/ratio_reporter.h"
#include "bench/white_fill.h"
#include "tests/support/held_arrow.h"
#include "tests/window/form_under_test.h"
#include "window/curve/curve_window.h"
#include "window/form/picture_control.h"
#include "window/form/up_down.h"

namespace {

// A window whose picture control is width × height, all seven bands ticked, shown.
void prepareWindow(FormUnderTest& form, int width, int height) {
    form.resize(width + TForm1::kPanelWidth, height);
    for (QCheckBox* box : form.Panel1->findChildren<QCheckBox*>())
        box->setChecked(true);
    form.show();
    QCoreApplication::processEvents();
}

void spinStep(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    FormUnderTest form;
    prepareWindow(form, width, height);
    testing_support::PaintCounter counter;
    form.Image->installEventFilter(&counter);
    int direction = +1;
    for (auto _ : state) {
        const int before = counter.paints;
        form.UpDownAI->step(direction); // rewrites the edit, which runs the recompute
        direction = -direction;
        QCoreApplication::processEvents(); // the repaint the event loop makes of it
        if (counter.paints == before) {
            state.SkipWithError("the step was not repainted");
            break;
        }
    }
    const raster::Picture* picture = form.Image->scene().picture();
    if (picture == nullptr || picture->width() != width || picture->height() != height)
        state.SkipWithError("the picture does not have the control's size");
}

// The paints of every widget while it listens: which widget, which region.
class PaintLog : public QObject {
  public:
    struct Paint {
        QPointer<QWidget> widget;
        QRegion region;
    };
    PaintLog() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintLog() override { QCoreApplication::instance()->removeEventFilter(this); }
    PaintLog(const PaintLog&) = delete;
    PaintLog& operator=(const PaintLog&) = delete;

    std::vector<Paint> paints;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            paints.push_back(
                {static_cast<QWidget*>(watched), static_cast<QPaintEvent*>(event)->region()});
        return false;
    }
};

// The repaints of a spin step asked for again, with the picture and the texts as they are: the
// widgets and regions that one step painted, taken from a step before timing.
void floorWindowStep(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    FormUnderTest form;
    prepareWindow(form, width, height);
    // Two steps first, so that the one logged is like every step of spinStep after its first.
    for (const int direction : {+1, -1}) {
        form.UpDownAI->step(direction);
        QCoreApplication::processEvents();
    }
    std::vector<PaintLog::Paint> step;
    {
        PaintLog log;
        form.UpDownAI->step(+1);
        QCoreApplication::processEvents();
        step = log.paints;
    }
    if (step.empty()) {
        state.SkipWithError("the step was not repainted");
        return;
    }
    // A widget painted under another one that was asked to repaint (the panel under its labels)
    // is painted again by asking the other one.
    std::vector<PaintLog::Paint> asked;
    for (const PaintLog::Paint& paint : step) {
        bool under = false;
        for (const PaintLog::Paint& other : step)
            under =
                under || (other.widget != paint.widget && paint.widget->isAncestorOf(other.widget));
        if (!under)
            asked.push_back(paint);
    }
    PaintLog log;
    for (auto _ : state) {
        log.paints.clear();
        for (const PaintLog::Paint& paint : asked)
            paint.widget->update(paint.region);
        QCoreApplication::processEvents();
        if (log.paints.size() != step.size()) {
            state.SkipWithError("not the step's repaints");
            break;
        }
    }
    state.counters["paints"] = static_cast<double>(step.size());
    state.counters["paints_again"] = static_cast<double>(log.paints.size());
}

// Each repaint is made slower than the spin button's repeat; steps must still alternate with
// repaints, one each, and stop at once when the arrow is let go.
void heldArrowBehindSlowRepaints(benchmark::State& state) {
    FormUnderTest form;
    prepareWindow(form, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        const testing_support::HeldArrowRun run = testing_support::holdAngleArrowBehindSlowRepaints(
            form, std::numeric_limits<int>::max(), std::chrono::milliseconds(3000),
            std::chrono::milliseconds(500));
        state.counters["steps"] = run.steps;
        state.counters["repaints"] = run.repaints;
        state.counters["steps_behind_repaint"] = run.stepsBehindRepaint;
        state.counters["steps_after_release"] = run.stepsAfterRelease;
        if (run.stepsBehindRepaint > 0 || run.stepsAfterRelease > 0)
            state.SkipWithError("a held arrow queued steps behind the repaints");
    }
}

// Interleaved so that all of them see the same machine.
void registerStepRows() {
    using Row = void (*)(benchmark::State&);
    const std::pair<const char*, Row> rows[] = {
        {"whiteFill", whiteFill},
        {"floorIncremental", bench_floor::floorIncremental},
        {"floorWindowStep", floorWindowStep},
        {"spinStep", spinStep},
    };
    for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{3840, 2160}})
        for (const auto& [name, row] : rows)
            benchmark::RegisterBenchmark(name, row)
                ->Args({width, height})
                ->Unit(benchmark::kMicrosecond)
                ->Repetitions(5);
}

BENCHMARK(heldArrowBehindSlowRepaints)
    ->Args({3840, 2160})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// A spin step with the deviation-curve window open (all seven bands, both bows), over the same
// step with it closed: two windows of the same size, stepped in turn in every iteration, each
// step timed to its repaint, the curve window's included.
void spinStepCurveWindowOpenOverClosed(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    FormUnderTest closed;
    prepareWindow(closed, width, height);
    FormUnderTest open;
    prepareWindow(open, width, height);
    CurveWindow* curves = openCurveWindow(&open);
    curves->secondaryBox()->setChecked(true);
    QCoreApplication::processEvents();
    Clock::duration openTime{}, closedTime{};
    int direction = +1;
    bool openFirst = false;
    for (auto _ : state) {
        // Each first in turn, so that neither gains from the caches the other warmed.
        for (FormUnderTest* form :
             openFirst ? std::array{&open, &closed} : std::array{&closed, &open}) {
            const auto start = Clock::now();
            form->UpDownAI->step(direction);
            QCoreApplication::processEvents();
            (form == &open ? openTime : closedTime) += Clock::now() - start;
        }
        direction = -direction;
        openFirst = !openFirst;
    }
    state.counters["open_over_closed"] = std::chrono::duration<double>(openTime).count() /
                                         std::chrono::duration<double>(closedTime).count();
}

BENCHMARK(spinStepCurveWindowOpenOverClosed)
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    registerStepRows();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("whiteFill",
                           {{"spinStep", "spin step (all bands, repainted) / white fill"},
                            {"spinStep",
                             "spin step (all bands, repainted) / its floor",
                             {"floorWindowStep", "floorIncremental"}}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
