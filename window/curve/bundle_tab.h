// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The curve window's second view, "Fascio di raggi": a bundle of parallel rays for the bands
// shown, drawn in a drop fitted to the picture, and beside it where the light of a far denser
// bundle leaves the drop, per degree of sky from the antisolar point, one curve per band. The
// light is integrated off the window's event loop; the tab says what it is the light of.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <QWidget>

#include "passes/bundle_light.h"
#include "passes/bundle_view.h"
#include "window/curve/curve_view_tab.h"

class QChartView;
class QCheckBox;
class QLabel;
class QProgressBar;
class QSpinBox;
class BundleLightWork;
class BundlePicture;

class BundleTab : public QWidget, public CurveViewTab {
    Q_OBJECT

  public:
    explicit BundleTab(QWidget* parent);

    // "Raggi disegnati": the rays drawn, which the light does not depend on.
    QSpinBox* rayCountBox() const { return rayCount_; }
    BundlePicture* pictureLabel() const { return picture_; }
    QChartView* histogramView() const { return histogram_; }
    QLabel* lightNote() const { return note_; }
    // The drop as the sphere it is, light per solid angle, in place of a slice across it.
    QCheckBox* sphereBox() const { return sphere_; }
    // The light last made for the bands shown; none while it is being made.
    const passes::BundleLight* light() const;
    bool lightPending() const;

    // The bands and the orders to show; drawn when the view is shown, at once while it is.
    void setBundle(std::vector<std::size_t> bands, std::vector<int> orders);
    void setDecimalSeparator(char separator) { separator_ = separator; }

    // The view's own values: its light, bin by bin (empty while it is being made).
    QString valuesTable() const;

    // CurveViewTab: the whole tab, the picture and the histogram.
    passes::CurveView view() const override { return passes::CurveView::Bundle; }
    QWidget* tabWidget() override { return this; }
    QSize drawingSize() const override { return size(); }
    QString drawingDescription() const override;
    void draw(QPainter& painter) override { render(&painter); }

    static constexpr int kLeastWidthWithLegend = 360;

  signals:
    // The light of the bands shown is made and drawn.
    void lightShown();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void redraw();
    void drawHistogram();
    QString describePicture() const;
    QString describeHistogram() const;

    QSpinBox* rayCount_;
    BundlePicture* picture_;
    QChartView* histogram_;
    QLabel* note_;
    QCheckBox* sphere_;
    QProgressBar* progress_;
    BundleLightWork* lightWork_;
    passes::BundleView view_;
    passes::BundleView lightFor_; // the bands and orders the light was last asked for
    bool lightForSphere_ = false;
    char separator_ = '.';
    bool stale_ = true;
};
