// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The plot of the deviation-curve window: each shown band's curve, the angle from the antisolar
// point against the angle of incidence (0 to 90 degrees), in the band's draw colour, its rainbow
// ray marked and written beside it, a vertical cursor at the main window's angle of incidence
// and on each curve the point of the band's current ray.
//
// The plot itself is the cursor's handle: a click or a drag on it, or the arrow keys while it
// has the focus (a degree a press, a tenth with Shift), choose an angle, which the plot only
// reports; whoever owns it writes it where the recompute reads it, and moves the cursor when
// the recompute is done.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include <QChartView>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QString>

#include "optics/band_table.h"
#include "passes/deviation_curve.h"
#include "window/curve/curve_view_tab.h"

class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

class CurvePlot : public QChartView, public CurveViewTab {
    Q_OBJECT

  public:
    struct Curve {
        std::size_t band = 0;
        passes::Bow bow = passes::Bow::Primary;
        QList<QPointF> points;          // (angle of incidence, angle from the antisolar point)
        QPointF rainbowRay;             // (α*, the bow's radius)
        std::optional<QPointF> current; // the band's current ray, where it traced
    };

    explicit CurvePlot(QWidget* parent);

    void setDecimalSeparator(char separator) { separator_ = separator; }
    char decimalSeparator() const { return separator_; }

    void setCurves(std::vector<Curve> curves);
    const std::vector<Curve>& curves() const { return curves_; }
    // The current rays' points, one for each curve in order.
    void setCurrentPoints(const std::vector<std::optional<QPointF>>& points);
    // Hundredths of a degree; none while the main window's angle does not read.
    void setCursorAngle(std::optional<long long> hundredths);
    std::optional<long long> cursorAngle() const { return cursor_; }

    // An angle, kept within 0 to 90 degrees, reported as chosen; and one a step from the
    // cursor's (nothing while there is no cursor).
    void chooseAngle(long long hundredths);
    void stepCursor(long long hundredths);

    // The plot's contents in words, for screen readers.
    QString description() const;
    // Where on the plot an angle of incidence lies, in the plot's own coordinates.
    QPointF positionOf(QPointF value) const;
    // The cursor and the current rays' points, drawn over the chart in those coordinates.
    void paintCursorAndPoints(QPainter& painter) const;

    // CurveViewTab: the chart with its cursor and points.
    passes::CurveView view() const override { return passes::CurveView::Curve; }
    QWidget* tabWidget() override { return this; }
    QSize drawingSize() const override { return viewport()->size(); }
    QString drawingDescription() const override { return description(); }
    void draw(QPainter& painter) override;

    // The plot's angles are hundredths of a degree, from 0 to 90 degrees; an arrow key steps a
    // degree, a tenth with Shift, and so do a screen reader's Increase and Decrease.
    static constexpr long long kPerDegree = 100;
    static constexpr long long kLowest = 0;
    static constexpr long long kHighest = 90 * kPerDegree;
    static constexpr long long kKeyStep = kPerDegree;
    static constexpr long long kFineStep = kPerDegree / 10;

  signals:
    void angleChosen(long long hundredths);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QPointF chartPosition(QPointF value) const;
    void chooseAt(QPointF position);
    void addCurveSeries(const Curve& curve);
    void addDarkBand();
    void placeRainbowRayLabels();
    void showHoverValue(const Curve& curve, QPointF value);
    QString number(double value, int decimals) const;

    QValueAxis* axisX_;
    QValueAxis* axisY_;
    QRect cursorRect(long long hundredths) const;
    QRect pointRect(QPointF value) const;
    QRect stripRect(double angle) const;
    const QPixmap& pointMarker(std::size_t band, qreal ratio) const;

    // The chart's picture is copied to the screen this many rows at a time: a copy of many rows
    // Qt's raster engine shares out among threads, which for a strip a few pixels wide costs
    // several times the copy itself.
    static constexpr int kBlitRows = 16;

    static constexpr int kMarkerSize = 12;

    std::vector<Curve> curves_;
    QPixmap chartPicture_;
    mutable std::array<QPixmap, optics::kBandCount> pointMarkers_;
    bool staleChart_;
    std::vector<QGraphicsSimpleTextItem*> rayLabels_;
    QGraphicsRectItem* labelBackground_ = nullptr;
    std::optional<long long> cursor_;
    char separator_ = '.';
    bool dragging_ = false;
};

// The text of a band's rainbow ray beside its mark: "Rosso: α* 59,55°, arco 42,43°".
QString rainbowRayText(const CurvePlot::Curve& curve, char decimalSeparator);
