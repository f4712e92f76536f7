// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/curve/plot_navigation.h"

#include <algorithm>

#include <QChart>
#include <QChartView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QValueAxis>
#include <QWheelEvent>

#include "window/curve/round_ticks.h"

namespace {

// A wheel notch, in the units of QWheelEvent::angleDelta.
constexpr double kNotch = 120;
// The least room between two ticks' labels.
constexpr double kPixelsPerTickAcross = 35;
constexpr double kPixelsPerTickUp = 28;

void showSpan(QValueAxis* axis, passes::AxisSpan span, double step) {
    axis->setRange(span.low, span.high);
    showRoundTicks(axis, step);
}

} // namespace

PlotNavigation::PlotNavigation(QChartView* view, QValueAxis* incidence, QValueAxis* sky)
    : QObject(view), view_(view), incidence_(incidence), sky_(sky) {
    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
    // The ticks follow the plot's size; set again only when they change, which ends the round
    // of plot areas their labels' widths could start.
    connect(view_->chart(), &QChart::plotAreaChanged, this, [this] {
        const double across = incidence_->tickInterval();
        const double up = sky_->tickInterval();
        const QRectF area = view_->chart()->plotArea();
        const auto intervals = [](double pixels, double apart) {
            return std::clamp(static_cast<int>(pixels / apart), 2,
                              passes::PlotRange::kMostTickIntervals);
        };
        if (range_.incidenceTickStep(intervals(area.width(), kPixelsPerTickAcross)) != across ||
            range_.skyTickStep(intervals(area.height(), kPixelsPerTickUp)) != up)
            apply();
    });
    apply();
}

void PlotNavigation::setFitted(const passes::PlotRange& fitted) {
    range_ = fitted;
    apply();
}

void PlotNavigation::zoomAt(double steps, QPointF viewPosition) {
    const QPointF at = valueAt(viewPosition);
    range_.zoom(steps, at.x(), at.y());
    apply();
}

void PlotNavigation::pan(double incidenceFraction, double skyFraction) {
    range_.pan(incidenceFraction, skyFraction);
    apply();
}

void PlotNavigation::fit() {
    range_.fit();
    apply();
}

QPointF PlotNavigation::valueAt(QPointF viewPosition) const {
    const QRectF area = view_->chart()->plotArea();
    const QPointF inChart = view_->chart()->mapFromScene(view_->mapToScene(viewPosition.toPoint()));
    const passes::AxisSpan x = range_.incidence();
    const passes::AxisSpan y = range_.sky();
    return {x.low + (inChart.x() - area.left()) / area.width() * x.length(),
            y.low + (area.bottom() - inChart.y()) / area.height() * y.length()};
}

void PlotNavigation::apply() {
    // A tick each 50 pixels across and 30 up at most, so that small plots keep their labels.
    const QRectF area = view_->chart()->plotArea();
    const auto intervals = [](double pixels, double apart) {
        return std::clamp(static_cast<int>(pixels / apart), 2,
                          passes::PlotRange::kMostTickIntervals);
    };
    showSpan(incidence_, range_.incidence(),
             range_.incidenceTickStep(intervals(area.width(), kPixelsPerTickAcross)));
    showSpan(sky_, range_.sky(), range_.skyTickStep(intervals(area.height(), kPixelsPerTickUp)));
    emit rangeChanged();
}

bool PlotNavigation::handleKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const double step = passes::PlotRange::kPanStep;
    const QPointF middle = view_->chart()->mapToScene(view_->chart()->plotArea().center());
    const QPointF centre = view_->mapFromScene(middle);
    switch (key.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoomAt(1, centre);
        return true;
    case Qt::Key_Minus:
        zoomAt(-1, centre);
        return true;
    case Qt::Key_Home:
        fit();
        return true;
    default:
        break;
    }
    if (modifiers != Qt::ControlModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_Left:
        pan(-step, 0);
        return true;
    case Qt::Key_Right:
        pan(step, 0);
        return true;
    case Qt::Key_Up:
        pan(0, step);
        return true;
    case Qt::Key_Down:
        pan(0, -step);
        return true;
    default:
        return false;
    }
}

bool PlotNavigation::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        return watched == view_ && handleKey(static_cast<QKeyEvent&>(*event));
    case QEvent::Wheel: {
        auto& wheel = static_cast<QWheelEvent&>(*event);
        if (wheel.angleDelta().y() == 0)
            return false;
        zoomAt(wheel.angleDelta().y() / kNotch, wheel.position());
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto& mouse = static_cast<QMouseEvent&>(*event);
        if (mouse.button() != Qt::RightButton && mouse.button() != Qt::MiddleButton)
            return false;
        panning_ = true;
        panFrom_ = mouse.position();
        return true;
    }
    case QEvent::MouseMove: {
        auto& mouse = static_cast<QMouseEvent&>(*event);
        if (!panning_)
            return false;
        // The plot follows the pointer: what was under it stays under it.
        const QRectF area = view_->chart()->plotArea();
        const QPointF moved = mouse.position() - panFrom_;
        panFrom_ = mouse.position();
        pan(-moved.x() / area.width(), moved.y() / area.height());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto& mouse = static_cast<QMouseEvent&>(*event);
        if (!panning_ || (mouse.button() != Qt::RightButton && mouse.button() != Qt::MiddleButton))
            return false;
        panning_ = false;
        return true;
    }
    default:
        return false;
    }
}
