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
#include <QToolButton>
#include <QToolTip>
#include <QValueAxis>

#include "optics/band_table.h"
#include "passes/curve_views.h"
#include "window/curve/plot_navigation.h"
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

QString rainbowRayLine(const CurvePlot::Curve& curve, char decimalSeparator) {
    return QStringLiteral("%1: %2°, %3°")
        .arg(bandCaption(curve.band), decimalText(curve.rainbowRay.x(), 2, decimalSeparator),
             decimalText(curve.rainbowRay.y(), 2, decimalSeparator));
}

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
    // Small enough for the window to fit a small laptop's screen beside the main window.
    setMinimumSize(300, 220);
    // Every repaint covers its region with the chart's picture: nothing beneath need be drawn
    // first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    chart()->setAnimationOptions(QChart::NoAnimation);
    // The column of rainbow rays beside the plot names every band by its colour.
    chart()->legend()->hide();
    axisX_->setTitleText(QStringLiteral("Angolo di incidenza (°)"));
    axisX_->setMinorTickCount(1);
    axisY_->setTitleText(QStringLiteral("Distanza dal punto antisolare (°)"));
    for (QValueAxis* axis : {axisX_, axisY_}) {
        QFont font = axis->titleFont();
        font.setPointSizeF(font.pointSizeF() * 0.9);
        axis->setTitleFont(font);
    }
    chart()->addAxis(axisX_, Qt::AlignBottom);
    chart()->addAxis(axisY_, Qt::AlignLeft);
    navigation_ = new PlotNavigation(this, axisX_, axisY_);
    fitButton_ = new QToolButton(viewport());
    fitButton_->setObjectName(QStringLiteral("FitPlot"));
    fitButton_->setText(QStringLiteral("Vista intera"));
    fitButton_->setToolTip(QStringLiteral("Torna alla vista adattata alle curve (Home). La "
                                          "rotella ingrandisce, il tasto destro sposta."));
    fitButton_->setFocusPolicy(Qt::NoFocus);
    fitButton_->hide();
    connect(fitButton_, &QToolButton::clicked, navigation_, &PlotNavigation::fit);
    // A zoom or a pan moves the cursor's and the points' places as well.
    connect(navigation_, &PlotNavigation::rangeChanged, viewport(), [this] {
        fitButton_->setVisible(!navigation_->range().isFitted());
        viewport()->update();
    });
    connect(chart(), &QChart::plotAreaChanged, this, [this] { placeRainbowRayLabels(); });
    // Whatever changes in the chart is drawn again; the cursor and the current rays' points are
    // not part of it.
    connect(scene(), &QGraphicsScene::changed, this, [this] { staleChart_ = true; });
    setCurves({});
}

void CurvePlot::setCurves(std::vector<Curve> curves, const passes::PlotRange& fitted) {
    for (QGraphicsSimpleTextItem* label : rayLabels_)
        delete label;
    rayLabels_.clear();
    for (QGraphicsRectItem* swatch : raySwatches_)
        delete swatch;
    raySwatches_.clear();
    chart()->removeAllSeries();
    curves_ = std::move(curves);
    navigation_->setFitted(fitted);
    // Every curve first and every mark over them all, so that no later curve hides a mark.
    for (std::size_t i = 0; i < curves_.size(); ++i)
        addCurveLine(curves_[i], i);
    addDarkBand();
    for (const Curve& curve : curves_)
        addRainbowRayMark(curve);
    std::optional<passes::Bow> heading;
    for (const Curve& curve : curves_) {
        if (curve.bow != heading) {
            heading = curve.bow;
            auto* title = new QGraphicsSimpleTextItem(
                curve.bow == passes::Bow::Primary ? QStringLiteral("Arco primario: α*, arco")
                                                  : QStringLiteral("Arco secondario: α*, arco"),
                chart());
            QFont bold = title->font();
            bold.setBold(true);
            title->setFont(bold);
            rayLabels_.push_back(title);
            raySwatches_.push_back(nullptr);
        }
        rayLabels_.push_back(new QGraphicsSimpleTextItem(chart()));
        auto* swatch = new QGraphicsRectItem(chart());
        swatch->setBrush(bandColour(curve.band));
        swatch->setPen(QPen(Qt::black, 0.5));
        raySwatches_.push_back(swatch);
    }
    if (darkBand_ != nullptr) {
        rayLabels_.push_back(new QGraphicsSimpleTextItem(darkBand_->name(), chart()));
        auto* swatch = new QGraphicsRectItem(chart());
        swatch->setBrush(darkBand_->brush());
        swatch->setPen(QPen(Qt::black, 0.5));
        raySwatches_.push_back(swatch);
    }
    for (QGraphicsSimpleTextItem* label : rayLabels_) {
        QFont font = label->font();
        font.setPointSizeF(font.pointSizeF() * 0.9);
        label->setFont(font);
    }
    placeRainbowRayLabels();
    staleChart_ = true;
    viewport()->update();
}

void CurvePlot::addCurveLine(const Curve& curve, std::size_t index) {
    auto* line = new QLineSeries(this);
    line->setName(bandCaption(curve.band));
    // Thin enough that curves a pixel or two apart, near the bows, each show.
    line->setPen(QPen(bandColour(curve.band), 1.5));
    line->replace(curve.points);
    chart()->addSeries(line);
    line->attachAxis(axisX_);
    line->attachAxis(axisY_);
    // A band named once in the legend, by the colour both its bows share.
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
}

void CurvePlot::addRainbowRayMark(const Curve& curve) {
    auto* ray = new QScatterSeries(this);
    ray->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    ray->setMarkerSize(kRayMarkSize);
    ray->setColor(bandColour(curve.band));
    ray->setPen(QPen(Qt::black, 1));
    ray->append(curve.rainbowRay);
    chart()->addSeries(ray);
    ray->attachAxis(axisX_);
    ray->attachAxis(axisY_);
    hideFromLegend(chart(), ray);
}

void CurvePlot::addDarkBand() {
    // Between the outermost primary bow and the innermost secondary one no ray of either order
    // leaves: the sky there is darker.
    darkBand_ = nullptr;
    std::vector<passes::ShownCurve> shown;
    for (const Curve& curve : curves_)
        shown.push_back({curve.band, curve.bow});
    const std::optional<passes::DarkBand> dark = passes::ShownDarkBand(shown);
    if (!dark)
        return;
    auto* upper = new QLineSeries(this);
    auto* lower = new QLineSeries(this);
    upper->append({{0, dark->to}, {90, dark->to}});
    lower->append({{0, dark->from}, {90, dark->from}});
    auto* band = new QAreaSeries(upper, lower);
    band->setParent(this);
    band->setName(QStringLiteral("Banda scura di Alessandro"));
    band->setPen(Qt::NoPen);
    band->setBrush(QColor(0, 0, 0, 40));
    chart()->addSeries(band);
    band->attachAxis(axisX_);
    band->attachAxis(axisY_);
    darkBand_ = band;
}

void CurvePlot::placeRainbowRayLabels() {
    // In a column of their own right of the plot, which the chart's margin leaves free, so
    // that no text lies over a curve or the cursor.
    std::size_t curve = 0;
    for (std::size_t i = 0; i < rayLabels_.size(); ++i)
        if (raySwatches_[i] != nullptr && curve < curves_.size())
            rayLabels_[i]->setText(rainbowRayLine(curves_[curve++], separator_));
    qreal width = 0;
    for (const QGraphicsSimpleTextItem* label : rayLabels_)
        width = std::max(width, label->boundingRect().width());
    const qreal swatch = 10;
    const int margin =
        rayLabels_.empty() ? kPlainMargin : static_cast<int>(std::ceil(width + swatch + 16));
    if (chart()->margins().right() != margin) {
        QMargins margins = chart()->margins();
        margins.setRight(margin);
        chart()->setMargins(margins); // places the labels again, as the plot area changes
        return;
    }
    const QRectF area = chart()->plotArea();
    // Below the button that brings back the fitted range.
    qreal top = std::max(area.top(), static_cast<qreal>(fitButton_->sizeHint().height() + 8));
    const qreal left = chart()->rect().right() - margin + 8;
    for (std::size_t i = 0; i < rayLabels_.size(); ++i) {
        const qreal height = rayLabels_[i]->boundingRect().height();
        if (raySwatches_[i] != nullptr) {
            raySwatches_[i]->setRect(left, top + (height - swatch) / 2, swatch, swatch);
            rayLabels_[i]->setPos(left + swatch + 4, top);
        } else {
            rayLabels_[i]->setPos(left, top);
        }
        top += height;
    }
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
    const QPointF bottom = positionOf(QPointF(angle, axisY_->min()));
    return QRectF(top.x() - 8, top.y() - 8, 16, bottom.y() - top.y() + 16).toAlignedRect();
}

void CurvePlot::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    // In the top right corner, above the rainbow rays' texts.
    fitButton_->adjustSize();
    fitButton_->move(viewport()->width() - fitButton_->width() - 4, 4);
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

QRectF CurvePlot::plotAreaInView() const {
    return mapFromScene(chart()->mapToScene(chart()->plotArea())).boundingRect();
}

void CurvePlot::draw(QPainter& painter) {
    render(&painter);
    paintCursorAndPoints(painter);
}

void CurvePlot::paintCursorAndPoints(QPainter& painter) const {
    // Within the plot, whatever part of the curves it shows.
    painter.save();
    painter.setClipRect(plotAreaInView().adjusted(-kMarkerSize / 2.0, 0, kMarkerSize / 2.0, 0));
    if (cursor_) {
        // A vertical line of whole pixels, which needs no smoothing.
        const double x = static_cast<double>(*cursor_) / kPerDegree;
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
        painter.drawLine(positionOf(QPointF(x, axisY_->max())).toPoint(),
                         positionOf(QPointF(x, axisY_->min())).toPoint());
    }
    for (const Curve& curve : curves_)
        if (curve.current) {
            const QPixmap& marker = pointMarker(curve.band, painter.device()->devicePixelRatioF());
            const QSizeF size = QSizeF(marker.size()) / marker.devicePixelRatio();
            painter.drawPixmap(
                QRectF(positionOf(*curve.current) - QPointF(size.width(), size.height()) / 2, size),
                marker, QRectF(QPointF(0, 0), QSizeF(marker.size())));
        }
    painter.restore();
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
