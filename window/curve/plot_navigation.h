// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Zoom and pan for the deviation-curve plot, over passes::PlotRange: the wheel zooms about the
// pointer, a drag with the right or the middle button pans, and the keys + and − zoom, Ctrl
// with an arrow pans and Home goes back to the fitted range. The plot's own left button and
// plain arrows keep choosing the angle.
#pragma once

#include <QObject>
#include <QPointF>

#include "passes/plot_range.h"

class QChartView;
class QValueAxis;

class PlotNavigation : public QObject {
    Q_OBJECT

  public:
    PlotNavigation(QChartView* view, QValueAxis* incidence, QValueAxis* sky);

    // New curves: the range fitted to them, shown.
    void setFitted(const passes::PlotRange& fitted);
    const passes::PlotRange& range() const { return range_; }

    // A wheel's steps (a notch is one) about a point of the view; a pan by fractions of the
    // spans shown; back to the fitted range.
    void zoomAt(double steps, QPointF viewPosition);
    void pan(double incidenceFraction, double skyFraction);
    void fit();

    // The angles (incidence, sky) under a point of the view.
    QPointF valueAt(QPointF viewPosition) const;

  signals:
    void rangeChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void apply();
    bool handleKey(const class QKeyEvent& key);

    QChartView* view_;
    QValueAxis* incidence_;
    QValueAxis* sky_;
    passes::PlotRange range_;
    bool panning_ = false;
    QPointF panFrom_;
};
