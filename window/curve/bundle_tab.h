// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The curve window's second view, "Fascio di raggi": a bundle of parallel rays for the bands
// shown, drawn on a picture of the drop, and beneath it where the bundle's light leaves the
// drop, against the angle from the antisolar point, one curve per band.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <QWidget>

#include "passes/bundle_view.h"
#include "raster/scene.h"
#include "window/curve/curve_view_tab.h"

class QChartView;
class QLabel;
class QSpinBox;

class BundleTab : public QWidget, public CurveViewTab {
    Q_OBJECT

  public:
    explicit BundleTab(QWidget* parent);

    QSpinBox* rayCountBox() const { return rayCount_; }
    QLabel* pictureLabel() const { return picture_; }
    QChartView* histogramView() const { return histogram_; }
    const raster::Scene& scene() const { return scene_; }
    const std::vector<optics::ExitHistogram>& histograms() const { return histograms_; }

    // The bands and the orders to show; drawn when the view is shown, at once while it is.
    void setBundle(std::vector<std::size_t> bands, std::vector<int> orders);
    void setDecimalSeparator(char separator) { separator_ = separator; }

    // CurveViewTab: the whole tab, the picture and the histogram.
    passes::CurveView view() const override { return passes::CurveView::Bundle; }
    QWidget* tabWidget() override { return this; }
    QSize drawingSize() const override { return size(); }
    QString drawingDescription() const override;
    void draw(QPainter& painter) override { render(&painter); }

    static constexpr int kPictureSide = 400;
    // The light is counted over a bundle of its own, dense enough for the bows to stand out
    // whatever the number of rays drawn, in bins of a degree.
    static constexpr std::uint64_t kCountedRays = 5000;
    static constexpr long double kBinWidth = 1;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void redraw();
    void drawHistogram();
    QString describePicture() const;
    QString describeHistogram() const;

    QSpinBox* rayCount_;
    QLabel* picture_;
    QChartView* histogram_;
    raster::Scene scene_;
    passes::BundleView view_;
    std::vector<optics::ExitHistogram> histograms_;
    char separator_ = '.';
    bool stale_ = true;
};
