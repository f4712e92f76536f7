// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The curve window's waves view: its tab, its computation off the event loop, stopped when a
// newer radius supersedes it, the marks that move with the radius, and its exports.

#include <cmath>
#include <numbers>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "passes/bow_waves.h"
#include "tests/window/form_under_test.h"
#include "tests/window/window_under_test.h"
#include "waves/airy_bow.h"
#include "window/curve/curve_window.h"
#include "window/curve/waves_view.h"

namespace {

constexpr int kLongestRunMs = 60000;

} // namespace

class WavesViewTest : public QObject, protected WindowUnderTest {
    Q_OBJECT

  private slots:
    void init() { QVERIFY(openWindow()); }
    void cleanup() { closeWindow(); }

    void tabShowsTheWavesComputedOffTheEventLoop();
    void aNewRadiusStopsTheRunItSupersedesAndTheLoopRunsOn();
    void marksMoveWithTheRadius();
    void progressShowsForALongRunOnly();
    void wavelengthsFollowTheTickedBands();
    void behindAnotherTabComputesNothingUntilShown();
    void exportsTheViewShown();

  private:
    WavesView* openWaves() {
        CurveWindow* window = openCurveWindow(form_.get());
        QTabWidget* tabs = window->views();
        int tab = -1;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == u"&Onde")
                tab = i;
        if (tab < 0)
            return nullptr;
        tabs->setCurrentIndex(tab);
        return window->waves();
    }
    static bool settle(WavesView* waves) {
        QElapsedTimer clock;
        clock.start();
        while (waves->isComputing() && clock.elapsed() < kLongestRunMs)
            QTest::qWait(10);
        return !waves->isComputing() && waves->shownWaves().has_value();
    }
};

void WavesViewTest::tabShowsTheWavesComputedOffTheEventLoop() {
    WavesView* waves = openWaves();
    QVERIFY(waves != nullptr);
    QCOMPARE(findCurveWindow(form_.get())->currentView(), waves);
    QVERIFY(settle(waves));
    QVERIFY(waves->lastComputationThread() != nullptr);
    QVERIFY(waves->lastComputationThread() != QThread::currentThread());
    const passes::BowWaves& shown = *waves->shownWaves();
    QCOMPARE(shown.radiusUm, waves->radiusUm());
    QCOMPARE(shown.airyPerpendicular.size(), passes::kWavesAngleCount);
    QCOMPARE(shown.strip.size(), passes::kWavesAngleCount);
    QVERIFY(waves->accessibleDescription().contains(u"Massimo dell'arco a "));
    QVERIFY(waves->accessibleDescription().contains(u"Arco soprannumerario 1 a "));
}

void WavesViewTest::aNewRadiusStopsTheRunItSupersedesAndTheLoopRunsOn() {
    WavesView* waves = openWaves();
    QVERIFY(settle(waves));
    const int stoppedBefore = waves->stoppedRuns();
    // A millimetre drop, and at once a larger one: the first is stopped, its waves never shown.
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(5);
    QElapsedTimer clock;
    clock.start();
    waves->radiusBox()->setValue(1000);
    QVERIFY(clock.elapsed() < 200); // handed over, not computed here
    QVERIFY(waves->isComputing());
    waves->radiusSlider()->setValue(WavesView::sliderPosition(1500));
    QVERIFY(waves->isComputing());
    QVERIFY(settle(waves));
    QTRY_COMPARE(waves->stoppedRuns(), stoppedBefore + 1);
    QCOMPARE(waves->shownWaves()->radiusUm, waves->radiusBox()->value());
    QVERIFY(std::abs(waves->shownWaves()->radiusUm - 1500) < 5);
    // The timer kept firing while the drops were computed.
    QVERIFY2(ticks >= 3, qPrintable(QString::number(ticks)));
}

void WavesViewTest::marksMoveWithTheRadius() {
    WavesView* waves = openWaves();
    QList<QPointF> before;
    for (const double radius : {20.0, 150.0, 700.0}) {
        waves->radiusBox()->setValue(radius);
        QVERIFY(settle(waves));
        QCOMPARE(waves->shownWaves()->radiusUm, radius);
        const QList<QPointF> marks = waves->maximaMarks();
        QVERIFY(marks.size() >= 3);
        const passes::BowWaves& shown = *waves->shownWaves();
        const waves::AiryBow primary(shown.relativeIndex, 1, shown.sizeParameter);
        for (int fringe = 0; fringe < marks.size(); ++fringe)
            QVERIFY(std::abs(marks[fringe].x() -
                             primary.maximumAngle(fringe) * 180 / std::numbers::pi) < 0.002);
        if (!before.isEmpty()) {
            // Towards the rainbow ray, and closer together.
            QVERIFY(marks[0].x() > before[0].x());
            QVERIFY(marks[0].x() - marks[1].x() < before[0].x() - before[1].x());
        }
        before = marks;
    }
}

void WavesViewTest::progressShowsForALongRunOnly() {
    WavesView* waves = openWaves();
    QVERIFY(settle(waves));
    QVERIFY(!waves->progressBar()->isVisible());
    // The largest drop whose every colour sample the series holds: the longest run.
    QElapsedTimer clock;
    clock.start();
    waves->radiusBox()->setValue(1500);
    int shownAt = -1;
    int mostDone = 0;
    while (waves->isComputing() && clock.elapsed() < kLongestRunMs) {
        QTest::qWait(10);
        if (waves->progressBar()->isVisible()) {
            if (shownAt < 0)
                shownAt = static_cast<int>(clock.elapsed());
            mostDone = std::max(mostDone, waves->progressBar()->value());
        }
    }
    const qint64 took = clock.elapsed();
    QVERIFY(!waves->isComputing());
    QVERIFY(!waves->progressBar()->isVisible());
    // Not in the first moment; and a run well past it shows how far it has come.
    QVERIFY2(shownAt < 0 || shownAt >= 300, qPrintable(QString::number(shownAt)));
    if (took > 700) {
        QVERIFY2(shownAt >= 0, qPrintable(QString::number(took)));
        QVERIFY(mostDone > 0);
    }
}

void WavesViewTest::behindAnotherTabComputesNothingUntilShown() {
    WavesView* waves = openWaves();
    QVERIFY(settle(waves));
    QTabWidget* tabs = findCurveWindow(form_.get())->views();
    const int wavesTab = tabs->currentIndex();
    tabs->setCurrentIndex(0);
    // Each band ticked in the main window changes the view's wavelengths, not what it shows.
    form_->CheckBoxRosso->setChecked(true);
    form_->CheckBoxViola->setChecked(true);
    waves->radiusBox()->setValue(700);
    QVERIFY(!waves->isComputing());
    QVERIFY(waves->shownWaves()->radiusUm != 700);
    tabs->setCurrentIndex(wavesTab);
    QVERIFY(waves->isComputing());
    QVERIFY(settle(waves));
    QCOMPARE(waves->shownWaves()->radiusUm, 700.0);
}

void WavesViewTest::wavelengthsFollowTheTickedBands() {
    form_->CheckBoxVerde->setChecked(true);
    WavesView* waves = openWaves();
    QComboBox* choice = waves->wavelengthChoice();
    QCOMPARE(choice->count(), 2);
    QCOMPARE(choice->itemText(0),
             QStringLiteral("Verde (%1 nm)").arg(std::lround(passes::BandWavelengthNm(3))));
    QCOMPARE(waves->wavelengthNm(), passes::BandWavelengthNm(3));
    QVERIFY(settle(waves));
    QCOMPARE(waves->shownWaves()->wavelengthNm, passes::BandWavelengthNm(3));
    form_->CheckBoxViola->setChecked(true);
    QCOMPARE(choice->count(), 3);
    QCOMPARE(waves->wavelengthNm(), passes::BandWavelengthNm(3)); // the band chosen stays
    // Any wavelength typed is no band's.
    waves->wavelengthBox()->setValue(610);
    QCOMPARE(choice->currentIndex(), choice->count() - 1);
    QCOMPARE(waves->wavelengthNm(), 610.0);
    QVERIFY(settle(waves));
    QCOMPARE(waves->shownWaves()->wavelengthNm, 610.0);
    form_->CheckBoxVerde->setChecked(false);
    QCOMPARE(choice->count(), 2);
    QCOMPARE(waves->wavelengthNm(), 610.0);
}

void WavesViewTest::exportsTheViewShown() {
    WavesView* waves = openWaves();
    CurveWindow* window = findCurveWindow(form_.get());
    QVERIFY(settle(waves));
    window->findChild<QPushButton*>(QStringLiteral("CopyValues"))->click();
    const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), static_cast<qsizetype>(passes::kWavesAngleCount + 1));
    QCOMPARE(lines[0], QStringLiteral("Angolo dall'antisolare (°)\tMie s\tMie p\tAiry s\tAiry p"));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("onde.png"));
    const QString svgPath = folder.filePath(QStringLiteral("onde.svg"));
    window->setFileChooser(
        [&](QWidget*, const QString& suffix) { return suffix == u"png" ? path : svgPath; });
    window->saveCurveAsPng();
    QImageReader reader(path);
    const QImage image = reader.read();
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), waves->grab().toImage().size());
    QCOMPARE(image.text(QStringLiteral("Title")), QStringLiteral("Onde"));
    QCOMPARE(image.text(QStringLiteral("Drop radius")), QStringLiteral("100 µm"));
    QVERIFY(image.text(QStringLiteral("Bow maxima")).contains(u"°, "));
    window->saveCurveAsSvg();
    QFile svg(svgPath);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray drawing = svg.readAll();
    QVERIFY(drawing.contains("<title>Onde</title>"));
    QVERIFY(drawing.contains("Massimo dell&apos;arco") || drawing.contains("Massimo dell'arco"));
}

QTEST_MAIN(WavesViewTest)
#include "window_waves_test.moc"
