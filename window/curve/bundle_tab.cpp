// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/curve/bundle_tab.h"

#include <algorithm>
#include <cmath>

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QProgressBar>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>
#include <QValueAxis>

#include "optics/band_table.h"
#include "passes/plot_range.h"
#include "window/curve/bundle_light_work.h"
#include "window/curve/bundle_picture.h"
#include "window/curve/round_ticks.h"
#include "window/shared/band_caption.h"
#include "window/shared/qt_conversions.h"
#include "window/shared/step_spin_box.h"

namespace {

// An axis from 0 to `high`, or to the round value above it, ticked at round values from 0, its
// title in a font small enough to show whole.
QValueAxis* roundAxis(const QString& title, double high, int mostIntervals, bool roundUp) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    QFont font = axis->titleFont();
    font.setPointSizeF(font.pointSizeF() * 0.9);
    axis->setTitleFont(font);
    const double step = passes::RoundTickStep(high, mostIntervals);
    axis->setRange(0, roundUp ? std::ceil(high / step - 1e-9) * step : high);
    showRoundTicks(axis, step);
    return axis;
}

} // namespace

BundleTab::BundleTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BundleTab"));
    rayCount_ = new StepSpinBox(this);
    rayCount_->setObjectName(QStringLiteral("SpinRaggi"));
    rayCount_->setRange(5, 200);
    rayCount_->setValue(20);
    rayCount_->setMaximumWidth(rayCount_->sizeHint().width() + 20);
    rayCount_->setAccessibleName(QStringLiteral("Numero di raggi"));
    rayCount_->setAccessibleDescription(
        QStringLiteral("I raggi disegnati nella goccia, per banda; la luce non ne dipende: è "
                       "integrata su tutte le altezze dei raggi."));
    picture_ = new BundlePicture(this);
    picture_->setObjectName(QStringLiteral("BundlePicture"));
    picture_->setAccessibleName(QStringLiteral("Fascio di raggi nella goccia"));
    histogram_ = new QChartView(new QChart, this);
    histogram_->setObjectName(QStringLiteral("BundleHistogram"));
    histogram_->setAccessibleName(QStringLiteral("Luce del fascio per direzione"));
    histogram_->setRenderHint(QPainter::Antialiasing);
    histogram_->setMinimumSize(240, 160);
    // Beside the plot, one band a line; on a narrow chart left out, for the axes' titles to show
    // whole (the picture beside it, and the curve view, name the bands by the same colours).
    histogram_->installEventFilter(this);
    QLegend* legend = histogram_->chart()->legend();
    legend->setAlignment(Qt::AlignRight);
    QFont legendFont = legend->font();
    legendFont.setPointSizeF(legendFont.pointSizeF() * 0.85);
    legend->setFont(legendFont);
    histogram_->chart()->setMargins(QMargins(2, 2, 2, 2));
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("BundleNote"));
    note_->setWordWrap(true);
    QFont small = note_->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    note_->setFont(small);
    sphere_ = new QCheckBox(QStringLiteral("&Goccia intera (luce per angolo solido)"), this);
    sphere_->setObjectName(QStringLiteral("CheckBoxSfera"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("BundleProgress"));
    progress_->setRange(0, 100);
    progress_->setFormat(QStringLiteral("Calcolo la luce… %p%"));
    progress_->setAccessibleName(QStringLiteral("Calcolo della luce"));
    progress_->hide();
    lightWork_ = new BundleLightWork(this);

    auto* choices = new QHBoxLayout;
    auto* rays = new QLabel(QStringLiteral("&Raggi disegnati:"), this);
    rays->setBuddy(rayCount_);
    choices->addWidget(rays);
    choices->addWidget(rayCount_);
    choices->addStretch();
    choices->addWidget(sphere_);
    auto* views = new QHBoxLayout;
    views->addWidget(picture_, 1);
    views->addWidget(histogram_, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(views, 1);
    layout->addWidget(progress_);
    layout->addWidget(note_);
    connect(rayCount_, &QSpinBox::valueChanged, this, [this] {
        stale_ = true;
        if (isVisible())
            redraw();
    });
    connect(sphere_, &QCheckBox::toggled, this, [this] {
        stale_ = true;
        if (isVisible())
            redraw();
    });
    connect(lightWork_, &BundleLightWork::progressed, progress_,
            [this](double share) { progress_->setValue(static_cast<int>(share * 100)); });
    connect(lightWork_, &BundleLightWork::made, this, [this] {
        progress_->hide();
        drawHistogram();
        emit lightShown();
    });
}

bool BundleTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == histogram_ && event->type() == QEvent::Resize)
        histogram_->chart()->legend()->setVisible(histogram_->width() >= kLeastWidthWithLegend);
    return QWidget::eventFilter(watched, event);
}

const passes::BundleLight* BundleTab::light() const {
    return lightWork_->running() ? nullptr : lightWork_->light().get();
}

bool BundleTab::lightPending() const {
    return lightWork_->running();
}

void BundleTab::setBundle(std::vector<std::size_t> bands, std::vector<int> orders) {
    view_.bands = std::move(bands);
    view_.orders = std::move(orders);
    stale_ = true;
    if (isVisible())
        redraw();
}

void BundleTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_)
        redraw();
}

void BundleTab::redraw() {
    stale_ = false;
    view_.rayCount = static_cast<std::uint64_t>(rayCount_->value());
    picture_->setView(view_);
    picture_->setAccessibleDescription(describePicture());
    const bool sphere = sphere_->isChecked();
    note_->setText(
        sphere ? QStringLiteral("La luce della goccia intera: ogni raggio pesato per la sua "
                                "altezza, per angolo solido, integrata su tutte le altezze.")
               : QStringLiteral("La luce di una fetta della goccia: raggi a distanze uguali "
                                "lungo un diametro, integrata su tutte le altezze."));
    // The light does not depend on the rays drawn: made again only for other bands or bows.
    if (lightWork_->light() && !lightWork_->running() && lightFor_.bands == view_.bands &&
        lightFor_.orders == view_.orders && lightForSphere_ == sphere)
        return;
    lightFor_ = view_;
    lightForSphere_ = sphere;
    progress_->setValue(0);
    progress_->show();
    lightWork_->start(view_, sphere ? optics::Weighting::Sphere : optics::Weighting::Slice);
    drawHistogram();
}

void BundleTab::drawHistogram() {
    QChart* chart = histogram_->chart();
    chart->removeAllSeries();
    // Removed, the axes are the caller's again.
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    const passes::BundleLight* shown = light();
    double highest = 0;
    std::vector<QLineSeries*> series;
    for (std::size_t i = 0; shown != nullptr && i < shown->bands.size(); ++i) {
        const passes::BandLight& band = shown->bands[i];
        auto* line = new QLineSeries;
        line->setName(bandCaption(band.band));
        line->setPen(QPen(bandColour(band.band), 1.5));
        // Each bin as a step, so that the peak's bin, which ends at the bow, shows as such.
        QList<QPointF> points;
        for (const passes::LightBin& bin : band.bins) {
            highest = std::max(highest, bin.light);
            points.append({bin.from, bin.light});
            points.append({bin.to, bin.light});
        }
        line->replace(points);
        series.push_back(line);
    }
    const bool sphere = shown != nullptr && shown->weighting == optics::Weighting::Sphere;
    // Fewer ticks on a small chart, so that every label shows whole.
    const QRectF area = chart->plotArea();
    const int across = std::clamp(static_cast<int>(area.width() / 45), 3, 9);
    const int up = std::clamp(static_cast<int>(area.height() / 30), 2, 5);
    QValueAxis* x = roundAxis(QStringLiteral("Dal punto antisolare (°)"), 180, across, false);
    QValueAxis* y = roundAxis(sphere ? QStringLiteral("Luce per steradiante")
                                     : QStringLiteral("Luce per grado"),
                              highest > 0 ? highest * 1.05 : 1, up, true);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QLineSeries* line : series) {
        chart->addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
    }
    histogram_->setAccessibleDescription(describeHistogram());
}

QString BundleTab::valuesTable() const {
    const passes::BundleLight* shown = light();
    return shown ? QString::fromStdString(passes::LightTable(*shown, separator_)) : QString();
}

QString BundleTab::drawingDescription() const {
    return picture_->accessibleDescription();
}

QString BundleTab::describePicture() const {
    QStringList bands;
    for (const std::size_t band : view_.bands)
        bands << bandCaption(band);
    if (bands.isEmpty())
        return QStringLiteral("La goccia, senza raggi: nessuna banda spuntata.");
    return QStringLiteral("%1 raggi paralleli per banda (%2) attraverso la goccia, %3.")
        .arg(view_.rayCount)
        .arg(bands.join(QStringLiteral(", ")),
             view_.orders.size() > 1     ? QStringLiteral("con una e con due riflessioni")
             : view_.orders.front() == 1 ? QStringLiteral("con una riflessione")
                                         : QStringLiteral("con due riflessioni"));
}

QString BundleTab::describeHistogram() const {
    const passes::BundleLight* shown = light();
    if (shown == nullptr)
        return QStringLiteral("Calcolo la luce del fascio.");
    QStringList parts;
    for (const passes::BandLight& band : shown->bands) {
        if (band.bins.empty())
            continue;
        const passes::LightBin& brightest = band.bins[band.brightestBin()];
        // The whole degree first, as a reader takes it in, then the bin itself, which ends at
        // the bow.
        const double degree = std::floor(brightest.from + 1e-9);
        parts << QStringLiteral("%1: più luce tra %2° e %3° dal punto antisolare, la più "
                                "intensa tra %4° e %5°")
                     .arg(bandCaption(band.band), decimalText(degree, 1, separator_),
                          decimalText(degree + 1, 1, separator_),
                          decimalText(brightest.from, 2, separator_),
                          decimalText(brightest.to, 2, separator_));
    }
    if (parts.isEmpty())
        return QStringLiteral("Nessuna banda spuntata.");
    return (shown->weighting == optics::Weighting::Sphere
                ? QStringLiteral("Luce della goccia intera, per angolo solido. ")
                : QStringLiteral("Luce di una fetta della goccia, raggi a distanze uguali lungo "
                                 "un diametro. ")) +
           parts.join(QStringLiteral("; ")) + u'.';
}
