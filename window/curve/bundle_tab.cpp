// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/curve/bundle_tab.h"

#include <stdexcept>

#include <QChart>
#include <QChartView>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QPixmap>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>
#include <QValueAxis>

#include "optics/band_table.h"
#include "window/shared/band_caption.h"
#include "window/shared/qt_conversions.h"
#include "window/shared/step_spin_box.h"

BundleTab::BundleTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BundleTab"));
    rayCount_ = new StepSpinBox(this);
    rayCount_->setObjectName(QStringLiteral("SpinRaggi"));
    rayCount_->setRange(5, 200);
    rayCount_->setValue(20);
    rayCount_->setAccessibleName(QStringLiteral("Numero di raggi"));
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("BundlePicture"));
    picture_->setAccessibleName(QStringLiteral("Fascio di raggi nella goccia"));
    picture_->setFixedSize(kPictureSide, kPictureSide);
    histogram_ = new QChartView(new QChart, this);
    histogram_->setObjectName(QStringLiteral("BundleHistogram"));
    histogram_->setAccessibleName(QStringLiteral("Luce del fascio per direzione"));
    histogram_->setRenderHint(QPainter::Antialiasing);
    histogram_->setMinimumHeight(220);
    histogram_->chart()->legend()->setAlignment(Qt::AlignBottom);

    auto* count = new QFormLayout;
    count->addRow(QStringLiteral("&Raggi:"), rayCount_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(count);
    layout->addWidget(picture_, 0, Qt::AlignHCenter);
    layout->addWidget(histogram_, 1);
    connect(rayCount_, &QSpinBox::valueChanged, this, [this] {
        stale_ = true;
        if (isVisible())
            redraw();
    });
    scene_.setPictureSize(kPictureSide, kPictureSide);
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
    histograms_.clear();
    try {
        passes::DrawBundleView(scene_, view_);
        passes::BundleView counted = view_;
        counted.rayCount = kCountedRays;
        histograms_ = passes::CountBundleView(counted, numbers::Extended(kBinWidth));
    } catch (const std::runtime_error&) {
        // The start-up drop traces every ray of the bundle; nothing else to show.
    }
    const raster::Picture* shown = scene_.picture();
    if (shown != nullptr)
        picture_->setPixmap(QPixmap::fromImage(imageOf(*shown).copy()));
    picture_->setAccessibleDescription(describePicture());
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
    auto* x = new QValueAxis;
    x->setTitleText(QStringLiteral("Distanza dal punto antisolare (°)"));
    x->setRange(0, 180);
    x->setTickCount(10);
    x->setLabelFormat(QStringLiteral("%d"));
    auto* y = new QValueAxis;
    y->setTitleText(QStringLiteral("Luce (raggi)"));
    y->setLabelFormat(QStringLiteral("%.2f"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    double highest = 0;
    for (std::size_t i = 0; i < histograms_.size(); ++i) {
        const optics::ExitHistogram& histogram = histograms_[i];
        auto* series = new QLineSeries;
        series->setName(bandCaption(view_.bands[i]));
        series->setPen(QPen(bandColour(view_.bands[i]), 2));
        for (std::size_t bin = 0; bin < histogram.binCount(); ++bin) {
            const double light = static_cast<double>(histogram.light(bin));
            highest = std::max(highest, light);
            series->append(static_cast<double>(histogram.binFrom(bin).value()), light);
            series->append(static_cast<double>(histogram.binTo(bin).value()), light);
        }
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    }
    y->setRange(0, highest > 0 ? highest * 1.1 : 1);
    histogram_->setAccessibleDescription(describeHistogram());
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
    QStringList parts;
    for (std::size_t i = 0; i < histograms_.size(); ++i) {
        const optics::ExitHistogram& histogram = histograms_[i];
        std::size_t brightest = 0;
        for (std::size_t bin = 1; bin < histogram.binCount(); ++bin)
            if (histogram.light(bin) > histogram.light(brightest))
                brightest = bin;
        parts << QStringLiteral("%1: più luce tra %2° e %3° dal punto antisolare")
                     .arg(bandCaption(view_.bands[i]),
                          decimalText(static_cast<double>(histogram.binFrom(brightest).value()), 1,
                                      separator_),
                          decimalText(static_cast<double>(histogram.binTo(brightest).value()), 1,
                                      separator_));
    }
    if (parts.isEmpty())
        return QStringLiteral("Nessuna banda spuntata.");
    return QStringLiteral("Luce di %1 raggi per banda. ").arg(kCountedRays) +
           parts.join(QStringLiteral("; ")) + u'.';
}
