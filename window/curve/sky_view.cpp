// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/curve/sky_view.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/processor.h"
#include "window/shared/qt_conversions.h"

// The sky's picture and, beneath it, the luminance profile, with the marked rays on both.
class SkyCanvas : public QWidget {
  public:
    SkyCanvas(QWidget* parent, const std::vector<passes::SkyRayMark>& marks)
        : QWidget(parent), marks_(marks) {
        setObjectName(QStringLiteral("SkyCanvas"));
        setAccessibleName(QStringLiteral("Il cielo e la sua luminanza"));
        setMinimumSize(220, 220);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    // The numbers, which the view keeps, and their picture; none while there are none.
    void show(QImage sky, const passes::SkyViewNumbers* numbers) {
        sky_ = std::move(sky);
        numbers_ = numbers;
        update();
    }
    void setSeparator(char separator) {
        separator_ = separator;
        update();
    }

    // The sky's square, as large as the picture or as room allows above the profile, which
    // takes a third of the height.
    static QRect skyRectIn(QSize size) {
        const int side =
            std::clamp(std::min(size.width() - 10, size.height() - profileHeight(size) - 10), 0,
                       SkyView::kSkySide);
        return {(size.width() - side) / 2, 5, side, side};
    }
    static int profileHeight(QSize size) { return std::max(100, size.height() / 3); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), palette().window());
        const QRect skyRect = skyRectIn(size());
        const int side = skyRect.width();
        const int profileTop = height() - profileHeight(size());
        const double lastAngle =
            numbers_ && !numbers_->angles.empty() ? numbers_->angles.back() : 60;
        if (!sky_.isNull())
            painter.drawImage(skyRect, sky_);
        else
            painter.fillRect(skyRect, Qt::black);
        // Each marked ray as a dashed ring at its angle from the antisolar point.
        for (const passes::SkyRayMark& mark : marks_) {
            const double radius = mark.skyAngle / lastAngle * side / 2;
            painter.setPen(QPen(bandColour(mark.band), 1.5,
                                mark.bow == passes::Bow::Primary ? Qt::DashLine : Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(QPointF(skyRect.center()) + QPointF(0.5, 0.5), radius, radius);
        }
        paintProfile(painter, QRect(50, profileTop + 5, width() - 70, profileHeight(size()) - 45),
                     lastAngle);
    }

  private:
    void paintProfile(QPainter& painter, const QRect& plot, double lastAngle) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(plot);
        const auto xOf = [&](double angle) {
            return plot.left() + angle / lastAngle * plot.width();
        };
        const auto yOf = [&](double luminance) {
            return plot.bottom() - luminance * plot.height();
        };
        const int step = lastAngle > 60 ? 30 : 10;
        for (int angle = 0; angle <= static_cast<int>(lastAngle); angle += step) {
            const double x = xOf(angle);
            painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 4));
            painter.drawText(QRectF(x - 20, plot.bottom() + 5, 40, 16), Qt::AlignCenter,
                             QString::number(angle));
        }
        for (const double luminance : {0.0, 0.5, 1.0}) {
            const double y = yOf(luminance);
            painter.drawLine(QPointF(plot.left() - 4, y), QPointF(plot.left(), y));
            painter.drawText(QRectF(plot.left() - 46, y - 8, 40, 16),
                             Qt::AlignRight | Qt::AlignVCenter,
                             decimalText(luminance, 1, separator_));
        }
        painter.drawText(QRectF(plot.left(), plot.bottom() + 20, plot.width(), 16), Qt::AlignCenter,
                         QStringLiteral("Distanza dal punto antisolare (°)"));
        painter.save();
        painter.translate(plot.left() - 36, plot.center().y());
        painter.rotate(-90);
        painter.drawText(QRectF(-60, -8, 120, 16), Qt::AlignCenter, QStringLiteral("Luminanza"));
        painter.restore();
        if (numbers_) {
            QPainterPath path;
            for (std::size_t row = 0; row < numbers_->angles.size(); ++row) {
                const QPointF point(xOf(numbers_->angles[row]), yOf(numbers_->colours[row].Y));
                if (row == 0)
                    path.moveTo(point);
                else
                    path.lineTo(point);
            }
            painter.setPen(QPen(palette().color(QPalette::WindowText), 1.5));
            painter.drawPath(path);
        }
        for (const passes::SkyRayMark& mark : marks_) {
            painter.setPen(QPen(bandColour(mark.band), 1.5,
                                mark.bow == passes::Bow::Primary ? Qt::DashLine : Qt::DotLine));
            const double x = xOf(mark.skyAngle);
            if (mark.skyAngle <= lastAngle)
                painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        }
    }

    QImage sky_;
    const passes::SkyViewNumbers* numbers_ = nullptr;
    const std::vector<passes::SkyRayMark>& marks_;
    char separator_ = '.';
};

namespace {

// The polarisations in the order of the box's items.
constexpr optics::Polarisation kPolarisations[] = {
    optics::Polarisation::Unpolarised, optics::Polarisation::S, optics::Polarisation::P};

// What a finished computation hands back: its numbers and their picture, or why it ended.
struct SkyResult {
    std::optional<passes::SkyViewNumbers> numbers;
    QImage sky;
    bool stopped = false;
};

} // namespace

SkyView::SkyView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SkyView"));
    pool_.setMaxThreadCount(2);
    // The settings in a column beside the sky, so that the view fits a small screen.
    auto* orders = new QGridLayout;
    orders->addWidget(new QLabel(QStringLiteral("Ordini:"), this), 0, 0, 1, 3);
    for (int order = 0; order <= optics::kMaxOrder; ++order) {
        auto* box = new QCheckBox(QString::number(order), this);
        box->setObjectName(QStringLiteral("CheckBoxOrdine%1").arg(order));
        box->setAccessibleName(order == 0 ? QStringLiteral("Ordine 0, luce riflessa dalla goccia")
                                          : QStringLiteral("Ordine %1").arg(order));
        box->setChecked(order == 1 || order == 2);
        orders_.at(static_cast<std::size_t>(order)) = box;
        orders->addWidget(box, 1 + order / 3, order % 3);
        connect(box, &QCheckBox::toggled, this, &SkyView::recompute);
    }
    temperature_ = new QSpinBox(this);
    temperature_->setObjectName(QStringLiteral("SpinTemperatura"));
    temperature_->setRange(-10, 40);
    temperature_->setValue(20);
    temperature_->setSuffix(QStringLiteral(" °C"));
    temperature_->setAccessibleName(QStringLiteral("Temperatura dell'acqua"));
    auto* temperatureLabel = new QLabel(QStringLiteral("&Temperatura:"), this);
    temperatureLabel->setBuddy(temperature_);
    sunDisc_ = new QCheckBox(QStringLiteral("&Disco del sole"), this);
    sunDisc_->setObjectName(QStringLiteral("CheckBoxDiscoDelSole"));
    sunDisc_->setChecked(true);
    polarisation_ = new QComboBox(this);
    polarisation_->setObjectName(QStringLiteral("ComboPolarizzazione"));
    polarisation_->addItems(
        {QStringLiteral("non polarizzata"), QStringLiteral("s"), QStringLiteral("p")});
    polarisation_->setAccessibleName(QStringLiteral("Polarizzazione"));
    auto* polarisationLabel = new QLabel(QStringLiteral("Polari&zzazione:"), this);
    polarisationLabel->setBuddy(polarisation_);
    auto* controls = new QVBoxLayout;
    controls->addLayout(orders);
    controls->addWidget(temperatureLabel);
    controls->addWidget(temperature_);
    controls->addWidget(sunDisc_);
    controls->addWidget(polarisationLabel);
    controls->addWidget(polarisation_);
    controls->addStretch();
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("SkyProgress"));
    progress_->setAccessibleName(QStringLiteral("Calcolo del cielo"));
    progress_->setRange(0, static_cast<int>(colour::kSampleCount));
    progress_->setMaximumHeight(12);
    progress_->setMaximumWidth(140);
    progress_->setTextVisible(false);
    canvas_ = new SkyCanvas(this, marks_);
    controls->addWidget(progress_);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(canvas_, 1);
    layout->addLayout(controls);
    connect(temperature_, &QSpinBox::valueChanged, this, &SkyView::recompute);
    connect(sunDisc_, &QCheckBox::toggled, this, &SkyView::recompute);
    connect(polarisation_, &QComboBox::currentIndexChanged, this, &SkyView::recompute);
    describe();
}

SkyView::~SkyView() {
    if (stop_)
        stop_->store(true);
    pool_.waitForDone();
}

QWidget* SkyView::canvas() const {
    return canvas_;
}

QRect SkyView::skyRect() const {
    return SkyCanvas::skyRectIn(canvas_->size());
}

passes::SkySettings SkyView::settings() const {
    passes::SkySettings settings;
    settings.orders.clear();
    for (int order = 0; order <= optics::kMaxOrder; ++order)
        if (orderBox(order)->isChecked())
            settings.orders.push_back(order);
    settings.temperatureC = temperature_->value();
    settings.sun = sunDisc_->isChecked() ? passes::SunShape::Disc : passes::SunShape::Point;
    settings.polarisation = kPolarisations[std::clamp(polarisation_->currentIndex(), 0, 2)];
    settings.jobs = platform::processorCount();
    return settings;
}

void SkyView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_)
        recompute();
}

void SkyView::recompute() {
    // Hidden, the view computes when it is next shown.
    stale_ = true;
    if (!isVisible())
        return;
    stale_ = false;
    if (stop_)
        stop_->store(true);
    stop_ = std::make_shared<std::atomic<bool>>(false);
    const std::uint64_t generation = ++generation_;
    computing_ = true;
    progress_->setValue(0);
    describe();
    const passes::SkySettings settings = this->settings();
    if (settings.orders.empty()) {
        // No light to compute: the sky is dark.
        computing_ = false;
        numbers_.reset();
        canvas_->show({}, nullptr);
        describe();
        emit skyComputed();
        return;
    }
    pool_.start([this, settings, generation, stop = stop_] {
        SkyResult result;
        try {
            result.numbers = passes::ComputeSkyView(
                settings, [&stop] { return stop->load(); },
                [this, generation](std::uint64_t done, std::uint64_t) {
                    QMetaObject::invokeMethod(
                        this,
                        [this, generation, done] {
                            if (generation == generation_)
                                progress_->setValue(static_cast<int>(done));
                        },
                        Qt::QueuedConnection);
                });
            result.sky =
                imageOf(passes::SkyViewPicture(*result.numbers, kSkySide, kSkySide)).copy();
        } catch (const passes::SkyViewCancelled&) {
            result.stopped = true;
        } catch (const std::exception&) {
            // The controls' ranges hold every setting the sky takes: nothing to show.
        }
        QMetaObject::invokeMethod(
            this,
            [this, generation, result = std::move(result)]() mutable {
                if (result.stopped)
                    ++stopped_;
                if (generation != generation_)
                    return;
                computing_ = false;
                numbers_ = std::move(result.numbers);
                canvas_->show(std::move(result.sky), numbers_ ? &*numbers_ : nullptr);
                describe();
                emit skyComputed();
            },
            Qt::QueuedConnection);
    });
}

void SkyView::setRayMarks(std::vector<passes::SkyRayMark> marks) {
    marks_ = std::move(marks);
    canvas_->update();
    describe();
}

void SkyView::setDecimalSeparator(char separator) {
    separator_ = separator;
    canvas_->setSeparator(separator);
    describe();
}

void SkyView::describe() {
    const QString description =
        numbers_ ? QString::fromStdString(passes::SkyViewDescription(*numbers_, marks_, separator_))
        : computing_ ? QStringLiteral("Il cielo si sta calcolando.")
                     : QStringLiteral("Il cielo è buio: nessun ordine spuntato.");
    canvas_->setAccessibleDescription(description);
}

QString SkyView::drawingDescription() const {
    return canvas_->accessibleDescription();
}

QString SkyView::valuesTable() const {
    return numbers_ ? QString::fromStdString(passes::SkyValuesTable(*numbers_, separator_))
                    : QString();
}
