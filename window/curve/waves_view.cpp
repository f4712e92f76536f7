// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/curve/waves_view.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stop_token>

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QProgressBar>
#include <QScatterSeries>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QtConcurrent/QtConcurrentRun>

#include "iridella_version.h"
#include "window/shared/form_link.h"

namespace {

// A run shorter than this shows no progress bar.
constexpr int kQuietMilliseconds = 300;
constexpr int kProgressPollMilliseconds = 50;
constexpr double kSliderRatio = passes::kGreatestWavesRadiusUm / passes::kLeastWavesRadiusUm;

QString qtText(const std::string& text) {
    return QString::fromStdString(text);
}

QLocale separatorLocale(char separator) {
    return separator == ',' ? QLocale(QLocale::Italian) : QLocale::c();
}

} // namespace

// The colour strip beneath the plot, each angle's colour stretched over the plot area's width.
class WavesStrip : public QWidget {
  public:
    explicit WavesStrip(QWidget* parent) : QWidget(parent) {
        setMinimumHeight(28);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void setColours(const std::vector<colour::Srgb8>& colours) {
        image_ = QImage();
        if (!colours.empty()) {
            image_ = QImage(static_cast<int>(colours.size()), 1, QImage::Format_RGB32);
            for (std::size_t angle = 0; angle < colours.size(); ++angle)
                image_.setPixel(static_cast<int>(angle), 0,
                                qRgb(colours[angle].r, colours[angle].g, colours[angle].b));
        }
        update();
    }
    // The plot whose area the strip spans.
    void followPlot(QChartView* plot) { plot_ = plot; }
    const QImage& image() const { return image_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRectF plotArea = plot_->chart()->plotArea();
        const int left =
            mapFromGlobal(plot_->mapToGlobal(plot_->mapFromScene(plotArea.topLeft()))).x();
        const int right =
            mapFromGlobal(plot_->mapToGlobal(plot_->mapFromScene(plotArea.topRight()))).x();
        const QRectF area(left, 0, std::max(1, right - left), height());
        if (image_.isNull()) {
            painter.drawText(area, Qt::AlignCenter,
                             QStringLiteral("Nessun colore: la serie di Mie non regge la goccia "
                                            "a tutte le lunghezze d'onda"));
            return;
        }
        painter.drawImage(area, image_);
    }

  private:
    QImage image_;
    QChartView* plot_ = nullptr;
};

struct WavesView::Run {
    std::stop_source stop;
    std::atomic<std::size_t> done{0};
    std::atomic<QThread*> thread{nullptr};
    QFutureWatcher<std::optional<passes::BowWaves>> watcher;
};

WavesView::WavesView(FormLink& form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName(QStringLiteral("WavesView"));
    radiusSlider_ = new QSlider(Qt::Horizontal, this);
    radiusSlider_->setObjectName(QStringLiteral("WavesRadiusSlider"));
    radiusSlider_->setRange(0, kSliderSteps);
    radiusSlider_->setAccessibleName(QStringLiteral("Raggio della goccia, scala logaritmica"));
    radiusBox_ = new QDoubleSpinBox(this);
    radiusBox_->setObjectName(QStringLiteral("WavesRadius"));
    radiusBox_->setRange(passes::kLeastWavesRadiusUm, passes::kGreatestWavesRadiusUm);
    radiusBox_->setDecimals(1);
    radiusBox_->setSuffix(QStringLiteral(" µm"));
    radiusBox_->setKeyboardTracking(false);
    radiusBox_->setAccessibleName(QStringLiteral("Raggio della goccia in micrometri"));
    wavelengthChoice_ = new QComboBox(this);
    wavelengthChoice_->setObjectName(QStringLiteral("WavesWavelengthChoice"));
    wavelengthChoice_->setAccessibleName(QStringLiteral("Lunghezza d'onda: una banda o libera"));
    wavelengthBox_ = new QDoubleSpinBox(this);
    wavelengthBox_->setObjectName(QStringLiteral("WavesWavelength"));
    wavelengthBox_->setRange(passes::kShortestWavesNm, passes::kLongestWavesNm);
    wavelengthBox_->setDecimals(1);
    wavelengthBox_->setSuffix(QStringLiteral(" nm"));
    wavelengthBox_->setKeyboardTracking(false);
    wavelengthBox_->setAccessibleName(QStringLiteral("Lunghezza d'onda in nanometri"));
    wavelengthBox_->setValue(550);

    auto* radiusLabel = new QLabel(QStringLiteral("R&aggio:"), this);
    radiusLabel->setBuddy(radiusSlider_);
    auto* wavelengthLabel = new QLabel(QStringLiteral("&Luce:"), this);
    wavelengthLabel->setBuddy(wavelengthChoice_);
    // Two rows, so that the window still shrinks to a small screen's width.
    auto* controls = new QGridLayout;
    controls->addWidget(radiusLabel, 0, 0);
    controls->addWidget(radiusSlider_, 0, 1);
    controls->addWidget(radiusBox_, 0, 2);
    controls->addWidget(wavelengthLabel, 1, 0);
    controls->addWidget(wavelengthChoice_, 1, 1);
    controls->addWidget(wavelengthBox_, 1, 2);
    controls->setColumnStretch(1, 1);

    chart_ = new QChart;
    chart_->legend()->setAlignment(Qt::AlignTop);
    const std::array<std::pair<QString, QColor>, 4> curves{{
        {QStringLiteral("Mie s"), QColor(20, 60, 170)},
        {QStringLiteral("Mie p"), QColor(90, 160, 230)},
        {QStringLiteral("Airy s"), QColor(200, 30, 30)},
        {QStringLiteral("Airy p"), QColor(240, 150, 40)},
    }};
    for (std::size_t i = 0; i < curves.size(); ++i) {
        curves_[i] = new QLineSeries;
        curves_[i]->setName(curves[i].first);
        curves_[i]->setPen(QPen(curves[i].second, 1.2));
        chart_->addSeries(curves_[i]);
    }
    for (QLineSeries*& bow : geometricBows_) {
        bow = new QLineSeries;
        bow->setName(QStringLiteral("Archi geometrici"));
        bow->setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
        chart_->addSeries(bow);
    }
    maxima_ = new QScatterSeries;
    maxima_->setName(QStringLiteral("Arco e soprannumerari"));
    maxima_->setMarkerSize(9);
    maxima_->setColor(Qt::black);
    chart_->addSeries(maxima_);
    angleAxis_ = new QValueAxis;
    angleAxis_->setTitleText(QStringLiteral("Distanza dal punto antisolare (°)"));
    angleAxis_->setRange(passes::kWavesFirstAngle, passes::kWavesLastAngle);
    angleAxis_->setTickCount(9);
    angleAxis_->setLabelFormat(QStringLiteral("%.0f"));
    lightAxis_ = new QValueAxis;
    lightAxis_->setTitleText(QStringLiteral("Luce diffusa, |S|²"));
    lightAxis_->setLabelFormat(QStringLiteral("%.3g"));
    chart_->addAxis(angleAxis_, Qt::AlignBottom);
    chart_->addAxis(lightAxis_, Qt::AlignLeft);
    for (QAbstractSeries* series : chart_->series()) {
        series->attachAxis(angleAxis_);
        series->attachAxis(lightAxis_);
    }
    // The two bows' lines are one entry of the legend.
    chart_->legend()->markers(geometricBows_[1]).front()->setVisible(false);
    chartView_ = new QChartView(chart_, this);
    chartView_->setObjectName(QStringLiteral("WavesChart"));
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setAccessibleName(QStringLiteral("Grafico della luce attorno all'arco"));
    chartView_->setFocusPolicy(Qt::StrongFocus);
    strip_ = new WavesStrip(this);
    strip_->setObjectName(QStringLiteral("WavesStrip"));
    strip_->setAccessibleName(QStringLiteral("Colori della luce solare diffusa dalla goccia"));
    strip_->followPlot(chartView_);
    connect(chart_, &QChart::plotAreaChanged, strip_, [this] { strip_->update(); });
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("WavesStatus"));
    status_->setWordWrap(true);
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("WavesProgress"));
    progress_->setRange(0, static_cast<int>(passes::kBowWavesPieces));
    progress_->setAccessibleName(QStringLiteral("Calcolo delle onde"));
    progress_->hide();
    auto* footer = new QHBoxLayout;
    footer->addWidget(status_, 1);
    footer->addWidget(progress_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(chartView_, 1);
    layout->addWidget(strip_);
    layout->addLayout(footer);

    progressTimer_.setInterval(kProgressPollMilliseconds);
    connect(&progressTimer_, &QTimer::timeout, this, &WavesView::showProgress);
    connect(radiusSlider_, &QSlider::valueChanged, this, [this](int position) {
        const QSignalBlocker blocker(radiusBox_);
        radiusBox_->setValue(sliderRadiusUm(position));
        recompute();
    });
    connect(radiusBox_, &QDoubleSpinBox::valueChanged, this, &WavesView::radiusTyped);
    connect(wavelengthChoice_, &QComboBox::activated, this, &WavesView::wavelengthChosen);
    connect(wavelengthBox_, &QDoubleSpinBox::valueChanged, this, [this] {
        // A typed wavelength is any wavelength, no longer a band's.
        const QSignalBlocker blocker(wavelengthChoice_);
        wavelengthChoice_->setCurrentIndex(wavelengthChoice_->count() - 1);
        recompute();
    });
    connect(&form_, &FormLink::tickedBandsChanged, this, &WavesView::followTickedBands);

    {
        const QSignalBlocker sliderBlocker(radiusSlider_);
        const QSignalBlocker boxBlocker(radiusBox_);
        radiusBox_->setValue(100);
        radiusSlider_->setValue(sliderPosition(100));
    }
    followTickedBands();
}

WavesView::~WavesView() {
    if (current_)
        stopping_.push_back(std::move(current_));
    for (const std::shared_ptr<Run>& run : stopping_) {
        run->stop.request_stop();
        run->watcher.waitForFinished();
    }
}

double WavesView::sliderRadiusUm(int position) {
    return passes::kLeastWavesRadiusUm * std::pow(kSliderRatio, position / double(kSliderSteps));
}

int WavesView::sliderPosition(double radiusUm) {
    return static_cast<int>(std::lround(
        kSliderSteps * std::log(radiusUm / passes::kLeastWavesRadiusUm) / std::log(kSliderRatio)));
}

double WavesView::radiusUm() const {
    return radiusBox_->value();
}

double WavesView::wavelengthNm() const {
    const int item = wavelengthChoice_->currentIndex();
    if (item >= 0 && static_cast<std::size_t>(item) < bandItems_.size())
        return passes::BandWavelengthNm(bandItems_[static_cast<std::size_t>(item)]);
    return wavelengthBox_->value();
}

void WavesView::followTickedBands() {
    const char separator = form_.decimalSeparator();
    radiusBox_->setLocale(separatorLocale(separator));
    wavelengthBox_->setLocale(separatorLocale(separator));
    std::optional<std::size_t> chosenBand;
    const int item = wavelengthChoice_->currentIndex();
    if (item >= 0 && static_cast<std::size_t>(item) < bandItems_.size())
        chosenBand = bandItems_[static_cast<std::size_t>(item)];
    const bool wasAny = item >= 0 && !chosenBand;
    const QSignalBlocker blocker(wavelengthChoice_);
    wavelengthChoice_->clear();
    bandItems_.clear();
    for (std::size_t band = 0; band < optics::kBandCount; ++band) {
        if (!form_.isTicked(band))
            continue;
        wavelengthChoice_->addItem(
            QStringLiteral("%1 (%2 nm)")
                .arg(QString::fromUtf8(
                    optics::kBandTable[band].caption.data(),
                    static_cast<qsizetype>(optics::kBandTable[band].caption.size())))
                .arg(std::lround(passes::BandWavelengthNm(band))));
        bandItems_.push_back(band);
    }
    wavelengthChoice_->addItem(QStringLiteral("Altra lunghezza d'onda"));
    // The band chosen stays chosen while it is ticked; a cleared one gives way to the first
    // ticked band, or to the wavelength typed.
    int chosen = static_cast<int>(bandItems_.size());
    if (!wasAny && !bandItems_.empty()) {
        chosen = 0;
        for (std::size_t i = 0; i < bandItems_.size(); ++i)
            if (chosenBand && bandItems_[i] == *chosenBand)
                chosen = static_cast<int>(i);
    }
    wavelengthChosen(chosen);
}

void WavesView::wavelengthChosen(int item) {
    {
        const QSignalBlocker blocker(wavelengthChoice_);
        wavelengthChoice_->setCurrentIndex(item);
    }
    if (item >= 0 && static_cast<std::size_t>(item) < bandItems_.size()) {
        const QSignalBlocker blocker(wavelengthBox_);
        wavelengthBox_->setValue(
            passes::BandWavelengthNm(bandItems_[static_cast<std::size_t>(item)]));
    }
    recompute();
}

void WavesView::radiusTyped(double radiusUm) {
    const QSignalBlocker blocker(radiusSlider_);
    radiusSlider_->setValue(sliderPosition(radiusUm));
    recompute();
}

void WavesView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_)
        recompute();
}

void WavesView::recompute() {
    // Hidden, the view computes nothing: a band ticked in the main window, say, would otherwise
    // start a drop's waves on every processor behind another tab.
    stale_ = true;
    if (!isVisible())
        return;
    stale_ = false;
    if (current_) {
        current_->stop.request_stop();
        stopping_.push_back(std::move(current_));
    }
    auto run = std::make_shared<Run>();
    current_ = run;
    const double radius = radiusUm();
    const double nm = wavelengthNm();
    const unsigned jobs = static_cast<unsigned>(std::max(1, QThread::idealThreadCount()));
    // The view owns the run (current_, then stopping_ until it ends); the connection does not.
    connect(&run->watcher, &QFutureWatcherBase::finished, this, [this, kept = std::weak_ptr(run)] {
        if (const std::shared_ptr<Run> ended = kept.lock())
            finish(ended);
    });
    run->watcher.setFuture(QtConcurrent::run([run, radius, nm, jobs] {
        run->thread = QThread::currentThread();
        try {
            return passes::ComputeBowWaves(radius, nm, run->stop.get_token(), jobs,
                                           [&run](std::size_t done) { run->done = done; });
        } catch (const std::exception&) {
            // The controls keep the drop and the light inside the ranges; nothing else throws.
            return std::optional<passes::BowWaves>();
        }
    }));
    runTime_.start();
    progressTimer_.start();
}

void WavesView::finish(const std::shared_ptr<Run>& run) {
    std::erase(stopping_, run);
    if (run != current_) {
        if (!run->watcher.result())
            ++stoppedRuns_;
        return;
    }
    current_.reset();
    progressTimer_.stop();
    progress_->hide();
    std::optional<passes::BowWaves> waves = run->watcher.result();
    if (!waves)
        return;
    lastThread_ = run->thread;
    shown_ = std::move(waves);
    paintWaves();
}

void WavesView::showProgress() {
    if (!current_ || runTime_.elapsed() < kQuietMilliseconds)
        return;
    progress_->setValue(static_cast<int>(current_->done.load()));
    progress_->show();
}

void WavesView::paintWaves() {
    const passes::BowWaves& waves = *shown_;
    const std::array<const std::vector<double>*, 4> values{
        &waves.miePerpendicular, &waves.mieParallel, &waves.airyPerpendicular, &waves.airyParallel};
    double highest = 0;
    for (std::size_t i = 0; i < curves_.size(); ++i) {
        QList<QPointF> points;
        for (std::size_t angle = 0; angle < values[i]->size(); ++angle) {
            points.append({passes::WavesAngleDegrees(angle), (*values[i])[angle]});
            highest = std::max(highest, (*values[i])[angle]);
        }
        curves_[i]->replace(points);
    }
    lightAxis_->setRange(0, highest > 0 ? 1.08 * highest : 1);
    const std::array<double, 2> bows{waves.primaryBowDegrees, waves.secondaryBowDegrees};
    for (std::size_t bow = 0; bow < bows.size(); ++bow)
        geometricBows_[bow]->replace({{bows[bow], 0}, {bows[bow], 1.08 * highest}});
    maxima_->replace(maximaMarks());
    strip_->setColours(waves.strip);
    passes::PictureFacts separator;
    separator.decimalSeparator = form_.decimalSeparator();
    const QString drop =
        waves.mieMissing
            ? QStringLiteral("x = %1: oltre le 25 000 che la serie di Mie regge, solo Airy. ")
                  .arg(std::lround(waves.sizeParameter))
            : QStringLiteral("x = %1. ").arg(std::lround(waves.sizeParameter));
    status_->setText(drop + QStringLiteral("Arco e soprannumerari (Airy): ") +
                     qtText(*passes::BowWavesFacts(waves, separator).bowMaxima));
    const QString words = description();
    setAccessibleDescription(words);
    chartView_->setAccessibleDescription(words);
}

QList<QPointF> WavesView::maximaMarks() const {
    QList<QPointF> marks;
    if (!shown_)
        return marks;
    for (const passes::BowMaximum& maximum : shown_->maxima)
        marks.append({maximum.airyDegrees, maximum.airyLight});
    return marks;
}

QString WavesView::valuesTable() const {
    return shown_ ? qtText(passes::BowWavesValuesTable(*shown_, form_.decimalSeparator()))
                  : QString();
}

QString WavesView::description() const {
    return shown_ ? qtText(passes::BowWavesDescription(*shown_, form_.decimalSeparator()))
                  : QStringLiteral("Calcolo in corso");
}

std::vector<passes::PictureText> WavesView::pictureTexts(QSize size) const {
    passes::PictureFacts facts;
    facts.program = std::string("iridella ") + iridella::kVersion;
    facts.angleText = form_.angleText();
    facts.radiusText = form_.radiusText();
    for (std::size_t band = 0; band < optics::kBandCount; ++band)
        facts.ticked[band] = form_.isTicked(band);
    facts.width = size.width();
    facts.height = size.height();
    facts.decimalSeparator = form_.decimalSeparator();
    if (shown_)
        facts = passes::BowWavesFacts(*shown_, std::move(facts));
    return passes::pictureTexts(facts);
}
