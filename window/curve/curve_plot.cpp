// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/curve/curve_plot.h"

#include <algorithm>
#include <cmath>

#include <QAreaSeries>
#include <QChart>
#include <QCoreApplication>
#include <QCursor>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QKeyEvent>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>

#include "optics/band_table.h"
#include "passes/curve_views.h"
#include "window/shared/accessibility.h"
#include "window/shared/band_caption.h"
#include "window/shared/qt_conversions.h"
#include "window/shared/typed_angle.h"

namespace {

QString bowName(passes::Bow bow) {
    return bow == passes::Bow::Primary ? QStringLiteral("primario") : QStringLiteral("secondario");
}

QString curveName(const CurvePlot::Curve& curve) {
    return QStringLiteral("%1 (%2)").arg(bandCaption(curve.band), bowName(curve.bow));
}

// Off the legend: only the curves are named there.
void hideFromLegend(QChart* chart, QAbstractSeries* series) {
    for (QLegendMarker* marker : chart->legend()->markers(series))
        marker->setVisible(false);
}

// The plot as screen readers meet it: a slider whose value is the cursor's angle, described by
// the curves it shows.
class CurvePlotInterface : public AccessibleValueWidget {
  public:
    explicit CurvePlotInterface(CurvePlot* plot)
        : AccessibleValueWidget(plot, QAccessible::Slider) {}
    CurvePlot* plot() const { return static_cast<CurvePlot*>(widget()); }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Description)
            return plot()->description();
        if (kind == QAccessible::Value)
            return plot()->cursorAngle()
                       ? typedAngleText(*plot()->cursorAngle(), plot()->decimalSeparator())
                       : QString();
        return QAccessibleWidget::text(kind);
    }
    // QAccessibleValueInterface, in degrees
    QVariant currentValue() const override {
        return plot()->cursorAngle()
                   ? QVariant(static_cast<double>(*plot()->cursorAngle()) / CurvePlot::kPerDegree)
                   : QVariant();
    }
    QVariant maximumValue() const override {
        return static_cast<double>(CurvePlot::kHighest) / CurvePlot::kPerDegree;
    }
    QVariant minimumValue() const override {
        return static_cast<double>(CurvePlot::kLowest) / CurvePlot::kPerDegree;
    }
    QVariant minimumStepSize() const override {
        return static_cast<double>(CurvePlot::kFineStep) / CurvePlot::kPerDegree;
    }

  protected:
    // A step of Increase or Decrease is an arrow key's.
    std::function<void()> stepAction(int steps) const override {
        return [plot = plot(), steps] { plot->stepCursor(steps * CurvePlot::kKeyStep); };
    }
    std::function<void()> moveAction(const QVariant& value) const override {
        return [plot = plot(), to = passes::HundredthsOfDegrees(value.toDouble())] {
            plot->chooseAngle(to);
        };
    }
};

} // namespace

QString rainbowRayText(const CurvePlot::Curve& curve, char decimalSeparator) {
    return QStringLiteral("%1: α* %2°, arco %3°")
        .arg(curveName(curve), decimalText(curve.rainbowRay.x(), 2, decimalSeparator),
             decimalText(curve.rainbowRay.y(), 2, decimalSeparator));
}

CurvePlot::CurvePlot(QWidget* parent)
    : QChartView(new QChart, parent), axisX_(new QValueAxis(this)), axisY_(new QValueAxis(this)),
      staleChart_(true) {
    addAccessibleInterfaces({{"CurvePlot", makeAccessible<CurvePlotInterface, CurvePlot>}});
    setObjectName(QStringLiteral("CurvePlot"));
    setFocusPolicy(Qt::StrongFocus);
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(480, 320);
    // Every repaint covers its region with the chart's picture: nothing beneath need be drawn
    // first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    chart()->setAnimationOptions(QChart::NoAnimation);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    axisX_->setTitleText(QStringLiteral("Angolo di incidenza (°)"));
    axisX_->setRange(0, 90);
    axisX_->setTickCount(10);
    axisX_->setMinorTickCount(1);
    axisX_->setLabelFormat(QStringLiteral("%d"));
    axisY_->setTitleText(QStringLiteral("Distanza dal punto antisolare (°)"));
    axisY_->setRange(0, 45);
    axisY_->setTickCount(10);
    axisY_->setLabelFormat(QStringLiteral("%d"));
    chart()->addAxis(axisX_, Qt::AlignBottom);
    chart()->addAxis(axisY_, Qt::AlignLeft);
    connect(chart(), &QChart::plotAreaChanged, this, [this] { placeRainbowRayLabels(); });
    // Whatever changes in the chart is drawn again; the cursor and the current rays' points are
    // not part of it.
    connect(scene(), &QGraphicsScene::changed, this, [this] { staleChart_ = true; });
    setCurves({});
}

void CurvePlot::setCurves(std::vector<Curve> curves) {
    for (QGraphicsSimpleTextItem* label : rayLabels_)
        delete label;
    rayLabels_.clear();
    if (labelBackground_ == nullptr) {
        // The rainbow rays' texts stand on white, whatever curve or cursor runs beneath.
        labelBackground_ = new QGraphicsRectItem(chart());
        labelBackground_->setBrush(QColor(255, 255, 255, 220));
        labelBackground_->setPen(Qt::NoPen);
        labelBackground_->setZValue(9);
    }
    chart()->removeAllSeries();
    curves_ = std::move(curves);
    const bool secondary = std::any_of(curves_.begin(), curves_.end(), [](const Curve& curve) {
        return curve.bow == passes::Bow::Secondary;
    });
    axisY_->setRange(0, secondary ? 180 : 45);
    for (const Curve& curve : curves_)
        addCurveSeries(curve);
    addDarkBand();
    placeRainbowRayLabels();
    staleChart_ = true;
    viewport()->update();
}

void CurvePlot::addCurveSeries(const Curve& curve) {
    auto* line = new QLineSeries(this);
    line->setName(bandCaption(curve.band));
    line->setPen(QPen(bandColour(curve.band), 2));
    line->replace(curve.points);
    auto* ray = new QScatterSeries(this);
    ray->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    ray->setMarkerSize(8);
    ray->setColor(bandColour(curve.band));
    ray->setBorderColor(Qt::black);
    ray->append(curve.rainbowRay);
    for (QXYSeries* series : {static_cast<QXYSeries*>(line), static_cast<QXYSeries*>(ray)}) {
        chart()->addSeries(series);
        series->attachAxis(axisX_);
        series->attachAxis(axisY_);
    }
    hideFromLegend(chart(), ray);
    // A band named once in the legend, by the colour both its bows share.
    const std::size_t index = rayLabels_.size();
    if (curve.bow == passes::Bow::Secondary &&
        std::any_of(curves_.begin(), curves_.end(), [&](const Curve& other) {
            return other.band == curve.band && other.bow == passes::Bow::Primary;
        }))
        hideFromLegend(chart(), line);
    connect(line, &QLineSeries::hovered, this, [this, index](QPointF value, bool entered) {
        if (entered)
            showHoverValue(curves_.at(index), value);
        else
            QToolTip::hideText();
    });
    auto* label = new QGraphicsSimpleTextItem(rainbowRayText(curve, separator_), chart());
    label->setZValue(10);
    rayLabels_.push_back(label);
}

void CurvePlot::addDarkBand() {
    // Between the outermost primary bow and the innermost secondary one no ray of either order
    // leaves: the sky there is darker.
    std::optional<double> primary;
    std::optional<double> secondary;
    for (const Curve& curve : curves_) {
        const double radius = curve.rainbowRay.y();
        if (curve.bow == passes::Bow::Primary)
            primary = std::max(primary.value_or(radius), radius);
        else
            secondary = std::min(secondary.value_or(radius), radius);
    }
    if (!primary || !secondary)
        return;
    auto* upper = new QLineSeries(this);
    auto* lower = new QLineSeries(this);
    upper->append({{0, *secondary}, {90, *secondary}});
    lower->append({{0, *primary}, {90, *primary}});
    auto* band = new QAreaSeries(upper, lower);
    band->setParent(this);
    band->setName(QStringLiteral("Banda scura di Alessandro"));
    band->setPen(Qt::NoPen);
    band->setBrush(QColor(0, 0, 0, 40));
    chart()->addSeries(band);
    band->attachAxis(axisX_);
    band->attachAxis(axisY_);
}

void CurvePlot::placeRainbowRayLabels() {
    // Under the marks, which lie close together near the curves' tops, where no curve runs:
    // one line each, centred below the first mark.
    if (rayLabels_.empty()) {
        if (labelBackground_ != nullptr)
            labelBackground_->setVisible(false);
        return;
    }
    const qreal lineHeight = rayLabels_.front()->boundingRect().height();
    const QPointF first = chartPosition(curves_.front().rainbowRay);
    // With the secondary shown the sky's scale is four times as tall and the primary's top
    // lies low: every label goes above the secondary's curves, where none runs.
    const bool secondary = axisY_->max() > 90;
    const QPointF top = chartPosition(QPointF(60, 170));
    for (std::size_t i = 0; i < rayLabels_.size(); ++i) {
        rayLabels_[i]->setText(rainbowRayText(curves_[i], separator_));
        const qreal width = rayLabels_[i]->boundingRect().width();
        const qreal line = lineHeight * static_cast<qreal>(i);
        if (secondary)
            rayLabels_[i]->setPos(top.x() - width / 2, top.y() + line);
        else
            rayLabels_[i]->setPos(first.x() - width / 2, first.y() + 6 * lineHeight + line);
    }
    QRectF block;
    for (const QGraphicsSimpleTextItem* label : rayLabels_)
        block |= label->mapRectToParent(label->boundingRect());
    labelBackground_->setRect(block.adjusted(-4, -2, 4, 2));
    labelBackground_->setVisible(!rayLabels_.empty());
}

void CurvePlot::setCurrentPoints(const std::vector<std::optional<QPointF>>& points) {
    for (std::size_t i = 0; i < curves_.size(); ++i) {
        const std::optional<QPointF> point = i < points.size() ? points[i] : std::nullopt;
        if (point == curves_[i].current)
            continue;
        if (curves_[i].current)
            viewport()->update(pointRect(*curves_[i].current));
        curves_[i].current = point;
        if (point)
            viewport()->update(pointRect(*point));
    }
}

void CurvePlot::setCursorAngle(std::optional<long long> hundredths) {
    if (hundredths == cursor_)
        return;
    if (cursor_)
        viewport()->update(cursorRect(*cursor_));
    cursor_ = hundredths;
    if (cursor_)
        viewport()->update(cursorRect(*cursor_));
}

QRect CurvePlot::cursorRect(long long hundredths) const {
    return stripRect(static_cast<double>(hundredths) / kPerDegree);
}

QRect CurvePlot::pointRect(QPointF value) const {
    return stripRect(value.x());
}

QRect CurvePlot::stripRect(double angle) const {
    // The whole height of the plot, as wide as a point's mark, so that the cursor and the
    // points at one angle make one rectangle to repaint.
    const QPointF top = positionOf(QPointF(angle, axisY_->max()));
    const QPointF bottom = positionOf(QPointF(angle, 0));
    return QRectF(top.x() - 8, top.y() - 8, 16, bottom.y() - top.y() + 16).toAlignedRect();
}

void CurvePlot::paintEvent(QPaintEvent* event) {
    // The chart is drawn once into a picture of its own, and each step of the angle repaints
    // from it only the strips the cursor and the points leave and enter.
    const qreal ratio = viewport()->devicePixelRatioF();
    const QSize size = viewport()->size() * ratio;
    if (staleChart_ || chartPicture_.size() != size) {
        // The scene tells of its changes a turn of the event loop after they were made: taken
        // now, they are drawn in this picture, and not taken later for changes it lacks, which
        // would draw the whole chart again at the next step of the angle.
        QCoreApplication::sendPostedEvents(scene(), QEvent::MetaCall);
        chartPicture_ = QPixmap(size);
        chartPicture_.setDevicePixelRatio(ratio);
        chartPicture_.fill(palette().color(QPalette::Window));
        QPainter painter(&chartPicture_);
        painter.setRenderHints(renderHints());
        render(&painter, QRectF(QPointF(0, 0), QSizeF(viewport()->size())), viewport()->rect());
        staleChart_ = false;
    }
    QPainter painter(viewport());
    for (const QRect& part : event->region())
        for (int top = part.top(); top <= part.bottom(); top += kBlitRows) {
            const QRect rows(part.left(), top, part.width(),
                             std::min(kBlitRows, part.bottom() + 1 - top));
            painter.drawPixmap(
                rows, chartPicture_,
                QRectF(QPointF(rows.topLeft()) * ratio, QSizeF(rows.size()) * ratio));
        }
    paintCursorAndPoints(painter);
}

void CurvePlot::draw(QPainter& painter) {
    render(&painter);
    paintCursorAndPoints(painter);
}

void CurvePlot::paintCursorAndPoints(QPainter& painter) const {
    if (cursor_) {
        // A vertical line of whole pixels, which needs no smoothing.
        const double x = static_cast<double>(*cursor_) / kPerDegree;
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
        painter.drawLine(positionOf(QPointF(x, axisY_->max())).toPoint(),
                         positionOf(QPointF(x, 0)).toPoint());
    }
    for (const Curve& curve : curves_)
        if (curve.current) {
            const QPixmap& marker = pointMarker(curve.band, painter.device()->devicePixelRatioF());
            const QSizeF size = QSizeF(marker.size()) / marker.devicePixelRatio();
            painter.drawPixmap(
                QRectF(positionOf(*curve.current) - QPointF(size.width(), size.height()) / 2, size),
                marker, QRectF(QPointF(0, 0), QSizeF(marker.size())));
        }
}

const QPixmap& CurvePlot::pointMarker(std::size_t band, qreal ratio) const {
    // Drawn once a band: a smooth circle costs far more to draw than to copy.
    QPixmap& marker = pointMarkers_.at(band);
    if (marker.isNull() || marker.devicePixelRatio() != ratio) {
        marker = QPixmap((QSizeF(kMarkerSize, kMarkerSize) * ratio).toSize());
        marker.setDevicePixelRatio(ratio);
        marker.fill(Qt::transparent);
        QPainter painter(&marker);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(bandColour(band));
        painter.drawEllipse(QPointF(kMarkerSize, kMarkerSize) / 2, 5, 5);
    }
    return marker;
}

void CurvePlot::stepCursor(long long hundredths) {
    if (cursor_)
        chooseAngle(*cursor_ + hundredths);
}

void CurvePlot::chooseAngle(long long hundredths) {
    emit angleChosen(std::clamp(hundredths, kLowest, kHighest));
}

QPointF CurvePlot::chartPosition(QPointF value) const {
    const QRectF area = chart()->plotArea();
    return {area.left() +
                area.width() * (value.x() - axisX_->min()) / (axisX_->max() - axisX_->min()),
            area.bottom() -
                area.height() * (value.y() - axisY_->min()) / (axisY_->max() - axisY_->min())};
}

QPointF CurvePlot::positionOf(QPointF value) const {
    return mapFromScene(chart()->mapToScene(chartPosition(value)));
}

void CurvePlot::chooseAt(QPointF position) {
    const QRectF area = chart()->plotArea();
    const QPointF inChart = chart()->mapFromScene(mapToScene(position.toPoint()));
    const double degrees = axisX_->min() + (inChart.x() - area.left()) / area.width() *
                                               (axisX_->max() - axisX_->min());
    chooseAngle(passes::HundredthsOfDegrees(static_cast<long double>(degrees)));
}

void CurvePlot::mousePressEvent(QMouseEvent* event) {
    const QPointF inChart = chart()->mapFromScene(mapToScene(event->position().toPoint()));
    if (event->button() == Qt::LeftButton && chart()->plotArea().contains(inChart)) {
        dragging_ = true;
        chooseAt(event->position());
        event->accept();
        return;
    }
    QChartView::mousePressEvent(event);
}

void CurvePlot::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ && (event->buttons() & Qt::LeftButton)) {
        chooseAt(event->position());
        event->accept();
        return;
    }
    QChartView::mouseMoveEvent(event);
}

void CurvePlot::mouseReleaseEvent(QMouseEvent* event) {
    if (dragging_ && event->button() == Qt::LeftButton) {
        dragging_ = false;
        event->accept();
        return;
    }
    QChartView::mouseReleaseEvent(event);
}

void CurvePlot::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const long long step = modifiers == Qt::ShiftModifier ? kFineStep
                           : modifiers == Qt::NoModifier  ? kKeyStep
                                                          : 0;
    const int key = event->key();
    if (step != 0 && (key == Qt::Key_Right || key == Qt::Key_Up)) {
        stepCursor(+step);
        return;
    }
    if (step != 0 && (key == Qt::Key_Left || key == Qt::Key_Down)) {
        stepCursor(-step);
        return;
    }
    event->ignore();
}

void CurvePlot::showHoverValue(const Curve& curve, QPointF value) {
    // The computed point nearest the pointer, not the straight line between two of them.
    const auto nearest =
        std::min_element(curve.points.begin(), curve.points.end(), [&](QPointF a, QPointF b) {
            return std::abs(a.x() - value.x()) < std::abs(b.x() - value.x());
        });
    if (nearest == curve.points.end())
        return;
    QToolTip::showText(QCursor::pos(),
                       QStringLiteral("%1\nangolo di incidenza %2°\ndistanza dal punto "
                                      "antisolare %3°")
                           .arg(curveName(curve), number(nearest->x(), 1), number(nearest->y(), 4)),
                       this);
}

QString CurvePlot::number(double value, int decimals) const {
    return decimalText(value, decimals, separator_);
}

QString CurvePlot::description() const {
    QStringList parts;
    if (curves_.empty())
        parts << QStringLiteral("Nessuna curva: nessuna banda spuntata.");
    for (const Curve& curve : curves_) {
        QString part = rainbowRayText(curve, separator_);
        if (curve.current)
            part += QStringLiteral("; raggio attuale a %1°").arg(number(curve.current->y(), 2));
        parts << part + u'.';
    }
    parts << (cursor_ ? QStringLiteral("Cursore a %1°.").arg(typedAngleText(*cursor_, separator_))
                      : QStringLiteral("Cursore assente: l'angolo di incidenza non è un numero."));
    return parts.join(u' ');
}
