// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The curve window's view "Onde": for a drop radius (a logarithmic slider from 5 µm to 2 mm,
// or a typed value) and a wavelength (a ticked band's, or any from 380 to 780 nm), the light
// around the bows by Mie (s and p) and by Airy, the geometric bows and the primary's maxima
// marked, and beneath it the colour of sunlight the drop scatters at each angle. The numbers
// come from passes::ComputeBowWaves, run on the thread pool: a new radius or wavelength stops
// the run it supersedes, and a bar shows the progress of one that takes more than a moment.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include <QElapsedTimer>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include "optics/band_table.h"
#include "passes/bow_waves.h"
#include "passes/picture_facts.h"
#include "window/curve/curve_view_tab.h"

class FormLink;
class QChart;
class QChartView;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineSeries;
class QProgressBar;
class QScatterSeries;
class QSlider;
class QValueAxis;
class WavesStrip;

class WavesView : public QWidget, public CurveViewTab {
    Q_OBJECT

  public:
    WavesView(FormLink& form, QWidget* parent);
    // Stops the run in progress and waits for it: a piece, a fraction of a second.
    ~WavesView() override;

    QSlider* radiusSlider() const { return radiusSlider_; }
    QDoubleSpinBox* radiusBox() const { return radiusBox_; }
    QComboBox* wavelengthChoice() const { return wavelengthChoice_; }
    QDoubleSpinBox* wavelengthBox() const { return wavelengthBox_; }
    QChartView* chartView() const { return chartView_; }
    QProgressBar* progressBar() const { return progress_; }

    double radiusUm() const;
    double wavelengthNm() const;
    // The waves shown, of the last run that finished unstopped; none before the first.
    const std::optional<passes::BowWaves>& shownWaves() const { return shown_; }
    // The marked maxima, (angle, Airy s), outermost first.
    QList<QPointF> maximaMarks() const;
    bool isComputing() const { return current_ != nullptr; }
    // For the tests: the thread the last finished run computed on, and how many runs a newer
    // request stopped before they ended.
    QThread* lastComputationThread() const { return lastThread_; }
    int stoppedRuns() const { return stoppedRuns_; }

    // A slider position's radius and back: 5 µm · 400^(position / kSliderSteps).
    static constexpr int kSliderSteps = 1000;
    static double sliderRadiusUm(int position);
    static int sliderPosition(double radiusUm);

    // The exports: the values table, the facts of a picture of this size, and the SVG drawing.
    QString valuesTable() const;
    std::vector<passes::PictureText> pictureTexts(QSize size) const;
    QString description() const;
    passes::CurveView view() const override { return passes::CurveView::Waves; }
    QWidget* tabWidget() override { return this; }
    QSize drawingSize() const override { return size(); }
    QString drawingDescription() const override { return description(); }
    void draw(QPainter& painter) override { render(&painter); }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    struct Run;
    void followTickedBands();
    void radiusTyped(double radiusUm);
    void wavelengthChosen(int item);
    void recompute();
    void finish(const std::shared_ptr<Run>& run);
    void showProgress();
    void paintWaves();

    FormLink& form_;
    QSlider* radiusSlider_;
    QDoubleSpinBox* radiusBox_;
    QComboBox* wavelengthChoice_;
    QDoubleSpinBox* wavelengthBox_;
    QChartView* chartView_;
    QChart* chart_;
    QValueAxis* angleAxis_;
    QValueAxis* lightAxis_;
    std::array<QLineSeries*, 4> curves_{};        // Mie s, Mie p, Airy s, Airy p
    std::array<QLineSeries*, 2> geometricBows_{}; // the primary's, the secondary's
    QScatterSeries* maxima_;
    WavesStrip* strip_;
    QLabel* status_;
    QProgressBar* progress_;
    QTimer progressTimer_;
    QElapsedTimer runTime_;
    // The band each wavelength item stands for, in order; the last item is any wavelength.
    std::vector<std::size_t> bandItems_;
    std::shared_ptr<Run> current_;
    // Inputs changed while hidden: the view computes when it is next shown.
    bool stale_ = true;
    std::vector<std::shared_ptr<Run>> stopping_;
    std::optional<passes::BowWaves> shown_;
    QThread* lastThread_ = nullptr;
    int stoppedRuns_ = 0;
};
