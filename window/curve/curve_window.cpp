// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/curve/curve_window.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "iridella_version.h"
#include "passes/plot_range.h"
#include "passes/rainbow_rays.h"
#include "window/curve/beside_placement.h"
#include "window/curve/bundle_picture.h"
#include "window/curve/bundle_tab.h"
#include "window/curve/curve_plot.h"
#include "window/curve/sky_view.h"
#include "window/curve/waves_view.h"
#include "window/shared/accessibility.h"
#include "window/shared/form_link.h"
#include "window/shared/picture_files.h"
#include "window/shared/typed_angle.h"

namespace {

QPushButton* makeButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QString qtText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QPointF plotted(const passes::CurvePoint& point) {
    return {static_cast<double>(point.incidenceAngle.value()),
            static_cast<double>(point.skyAngle->value())};
}

// Beside the main window where the screen has room, else over as little of it as can be; the
// compositor places a Wayland client's window itself.
void placeBesideMainWindow(QWidget& window, const QWidget& owner) {
    const QScreen* screen = owner.screen();
    if (screen == nullptr || QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    // The curve window will have the main window's frame.
    const QRect mainFrame = owner.frameGeometry();
    const QSize frame = mainFrame.size() - owner.geometry().size();
    const QRect placed = besideMainWindow(screen->availableGeometry(), mainFrame,
                                          window.size() + frame, window.minimumSizeHint() + frame);
    window.resize(placed.size() - frame);
    window.move(placed.topLeft());
}

} // namespace

CurveWindow::CurveWindow(FormLink& form, QWidget* owner)
    : QWidget(owner, Qt::Window), form_(form),
      chooseFile_([this](QWidget*, const QString& suffix) { return chooseFile(suffix); }) {
    // Before the window's caption is set, which a screen reader may ask about at once.
    addAccessibleInterfaces({{"CurveWindow", makeAccessible<AccessibleWindow, QWidget>}});
    setObjectName(QStringLiteral("CurveWindow"));
    setWindowTitle(QStringLiteral("Curva di deviazione"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The program ends with the main window, whether this one is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(760, 560);

    plot_ = new CurvePlot(this);
    plot_->setAccessibleName(QStringLiteral("Grafico della curva di deviazione"));
    primaryBox_ = new QCheckBox(QStringLiteral("&Primario"), this);
    primaryBox_->setObjectName(QStringLiteral("CheckBoxPrimario"));
    primaryBox_->setChecked(true);
    secondaryBox_ = new QCheckBox(QStringLiteral("&Secondario"), this);
    secondaryBox_->setObjectName(QStringLiteral("CheckBoxSecondario"));
    auto* png = makeButton(QStringLiteral("Salva PNG…"), QStringLiteral("SavePng"), this);
    auto* svg = makeButton(QStringLiteral("Salva SVG…"), QStringLiteral("SaveSvg"), this);
    auto* values = makeButton(QStringLiteral("Copia valori"), QStringLiteral("CopyValues"), this);

    auto* controls = new QHBoxLayout;
    controls->addWidget(primaryBox_);
    controls->addWidget(secondaryBox_);
    controls->addStretch();
    controls->addWidget(png);
    controls->addWidget(svg);
    controls->addWidget(values);
    bundle_ = new BundleTab(this);
    waves_ = new WavesView(form_, this);
    sky_ = new SkyView(this);
    views_ = new QTabWidget(this);
    views_->setObjectName(QStringLiteral("CurveViews"));
    // A view is a tab, its caption its name with the first letter its accelerator.
    tabs_ = {plot_, bundle_, waves_, sky_};
    for (CurveViewTab* tab : tabs_)
        views_->addTab(tab->tabWidget(), u'&' + qtText(passes::CurveViewTitle(tab->view())));
    // The curve's tab has Alt+C already.
    views_->setTabText(views_->indexOf(sky_), QStringLiteral("C&ielo"));
    // Why a click, a drag or a key on the plot set no angle, or stopped short of the one asked.
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("AngleNotice"));
    notice_->setWordWrap(true);
    notice_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(views_, 1);
    layout->addWidget(notice_);
    layout->addLayout(controls);
    setTabOrder(views_, plot_);
    setTabOrder(plot_, bundle_->rayCountBox());
    setTabOrder(bundle_->rayCountBox(), primaryBox_);
    setTabOrder(primaryBox_, secondaryBox_);
    setTabOrder(secondaryBox_, png);
    setTabOrder(png, svg);
    setTabOrder(svg, values);

    connect(primaryBox_, &QCheckBox::toggled, this, &CurveWindow::showTickedCurves);
    connect(secondaryBox_, &QCheckBox::toggled, this, &CurveWindow::showTickedCurves);
    connect(png, &QPushButton::clicked, this, &CurveWindow::saveCurveAsPng);
    connect(svg, &QPushButton::clicked, this, &CurveWindow::saveCurveAsSvg);
    connect(values, &QPushButton::clicked, this, &CurveWindow::copyValues);
    connect(plot_, &CurvePlot::angleChosen, this, &CurveWindow::writeAngle);
    connect(&form_, &FormLink::commandFinished, this, &CurveWindow::followMainWindow);
    connect(&form_, &FormLink::tickedBandsChanged, this, &CurveWindow::showTickedCurves);
    showTickedCurves();
    plot_->setFocus(Qt::OtherFocusReason);
    placeBesideMainWindow(*this, *owner);
}

passes::CurveViewInputs CurveWindow::inputs() const {
    passes::CurveViewInputs inputs;
    inputs.angleText = form_.angleText();
    inputs.radiusText = form_.radiusText();
    for (std::size_t band = 0; band < optics::kBandCount; ++band)
        inputs.ticked[band] = form_.isTicked(band);
    inputs.primary = primaryBox_->isChecked();
    inputs.secondary = secondaryBox_->isChecked();
    inputs.decimalSeparator = form_.decimalSeparator();
    return inputs;
}

std::optional<passes::BandCurve>& CurveWindow::keptCurve(std::size_t band, passes::Bow bow) {
    return curves_.at(band).at(bow == passes::Bow::Primary ? 0 : 1);
}

void CurveWindow::computeMissingCurves(const std::vector<passes::ShownCurve>& shown) {
    // All the bands a bow lacks at once, each angle's entry into the drop traced once.
    const numbers::NumberModelScope numberModel;
    for (const passes::Bow bow : {passes::Bow::Primary, passes::Bow::Secondary}) {
        std::vector<std::size_t> missing;
        for (const passes::ShownCurve& curve : shown)
            if (curve.bow == bow && !keptCurve(curve.band, bow))
                missing.push_back(curve.band);
        for (passes::BandCurve& curve :
             passes::ComputeBandCurves(numberModel, missing, bow, passes::CurveAngles()))
            keptCurve(curve.band, bow) = std::move(curve);
    }
}

void CurveWindow::showTickedCurves() {
    const passes::CurveViewInputs shownInputs = inputs();
    std::vector<passes::ShownCurve> shown = passes::ShownCurves(shownInputs);
    computeMissingCurves(shown);
    std::vector<CurvePlot::Curve> curves;
    std::vector<const passes::BandCurve*> fittedTo;
    for (const passes::ShownCurve& curve : shown) {
        fittedTo.push_back(&*keptCurve(curve.band, curve.bow));
        CurvePlot::Curve plottedCurve{curve.band, curve.bow, {}, {}, {}};
        for (const passes::CurvePoint& point : keptCurve(curve.band, curve.bow)->points)
            if (point.skyAngle)
                plottedCurve.points.append(plotted(point));
        const passes::RainbowRayMark& ray = passes::BandRainbowRay(curve.band, curve.bow);
        plottedCurve.rainbowRay = {static_cast<double>(ray.incidenceAngle.value()),
                                   static_cast<double>(ray.skyAngle.value())};
        curves.push_back(std::move(plottedCurve));
    }
    passes::BundleView bundle = passes::ShownBundle(shownInputs);
    bundle_->setDecimalSeparator(shownInputs.decimalSeparator);
    bundle_->setBundle(std::move(bundle.bands), std::move(bundle.orders));
    shown_ = std::move(shown);
    plot_->setDecimalSeparator(shownInputs.decimalSeparator);
    plot_->setCurves(std::move(curves), passes::PlotRange::fittedTo(fittedTo));
    followMainWindow();
}

void CurveWindow::followMainWindow() {
    const char separator = form_.decimalSeparator();
    plot_->setDecimalSeparator(separator);
    plot_->setCursorAngle(passes::CursorHundredths(form_.angleText(), separator));
    // The band's current ray is the one the picture shows: a band the last command traced.
    const std::optional<passes::DrawnRays> drawn = form_.drawnRays();
    std::vector<std::optional<QPointF>> points;
    for (const passes::ShownCurve& curve : shown_) {
        const std::optional<passes::CurvePoint> point =
            passes::DrawnRayPoint(curve.band, curve.bow, drawn);
        points.push_back(point ? std::optional(plotted(*point)) : std::nullopt);
    }
    plot_->setCurrentPoints(points);
    sky_->setDecimalSeparator(separator);
    sky_->setRayMarks(passes::SkyRayMarks(inputs(), drawn));
}

void CurveWindow::writeAngle(long long hundredths) {
    passes::PassInputs passInputs;
    passInputs.radiusText = form_.radiusText();
    for (std::size_t band = 0; band < optics::kBandCount; ++band)
        passInputs.ticked[band] = form_.isTicked(band);
    passInputs.decimalSeparator = form_.decimalSeparator();
    const raster::PictureSize picture = form_.pictureSize();
    passInputs.pictureWidth = picture.width;
    passInputs.pictureHeight = picture.height;
    if (!passing_ || passing_->inputs() != passInputs)
        passing_.emplace(std::move(passInputs));
    const passes::PlotAngle chosen = passing_->nearest(hundredths, plot_->cursorAngle());
    const char separator = form_.decimalSeparator();
    const long long asked =
        std::clamp(hundredths, passes::kLowestPlotAngle, passes::kHighestPlotAngle);
    QString notice;
    switch (chosen.outcome) {
    case passes::PlotAngle::Outcome::RadiusUnread:
        notice = QStringLiteral("Il raggio della goccia non è un numero intero: il grafico non "
                                "cambia l'angolo di incidenza.");
        break;
    case passes::PlotAngle::Outcome::NonePasses:
        notice = QStringLiteral("Con questo raggio della goccia il calcolo non riesce a nessun "
                                "angolo (%1): il grafico non cambia l'angolo di incidenza.")
                     .arg(QString::fromStdString(chosen.failure));
        break;
    case passes::PlotAngle::Outcome::Set:
        if (chosen.hundredths != asked)
            notice = QStringLiteral("A %1° il calcolo non riesce: l'angolo si ferma a %2°.")
                         .arg(typedAngleText(asked, separator),
                              typedAngleText(chosen.hundredths, separator));
        form_.setAngleText(typedAngleText(chosen.hundredths, separator).toStdString());
        break;
    }
    notice_->setText(notice);
    notice_->setVisible(!notice.isEmpty());
    if (!notice.isEmpty()) {
        // Told to screen readers too, whose user did not see the angle stay.
        notice_->setAccessibleName(notice);
        QAccessibleEvent alert(notice_, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void CurveWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

QWidget* CurveWindow::currentView() const {
    return views_->currentWidget();
}

CurveViewTab& CurveWindow::shownTab() const {
    for (CurveViewTab* tab : tabs_)
        if (tab->tabWidget() == currentView())
            return *tab;
    return *tabs_.front();
}

QString CurveWindow::chooseFile(const QString& suffix) {
    const bool svg = suffix == u"svg";
    return chooseSaveFile(
        this, QStringLiteral("Salva la curva"),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        svg ? QStringLiteral("Disegni SVG (*.svg)") : QStringLiteral("Immagini PNG (*.png)"),
        suffix, qtText(passes::CurveViewFileName(shownTab().view())) + u'.' + suffix);
}

QImage CurveWindow::curveImage() const {
    return currentView()->grab().toImage();
}

std::vector<passes::PictureText> CurveWindow::curveTexts(QSize size) const {
    if (currentView() == waves_)
        return waves_->pictureTexts(size);
    passes::PictureFacts facts = passes::CurveViewFacts(
        inputs(), shownTab().view(), std::string("iridella ") + iridella::kVersion, size.width(),
        size.height(), static_cast<std::uint64_t>(bundle_->rayCountBox()->value()));
    if (shownTab().view() == passes::CurveView::Sky)
        facts.sky = sky_->settings();
    return passes::pictureTexts(facts);
}

QString CurveWindow::valuesTable() const {
    if (currentView() == waves_)
        return waves_->valuesTable();
    if (shownTab().view() == passes::CurveView::Sky)
        return sky_->valuesTable();
    std::vector<const passes::BandCurve*> curves;
    for (const passes::ShownCurve& curve : shown_)
        curves.push_back(&*curves_.at(curve.band).at(curve.bow == passes::Bow::Primary ? 0 : 1));
    return QString::fromStdString(passes::CurveValuesTable(curves, form_.decimalSeparator()));
}

void CurveWindow::copyValues() {
    // Each view's own table: the curves', or the bundle's light.
    QGuiApplication::clipboard()->setText(currentView() == bundle_ ? bundle_->valuesTable()
                                                                   : valuesTable());
}

void CurveWindow::reportSaveError(const QString& path, const QString& error) {
    showError_(this, ApplicationTitle(),
               QStringLiteral("Impossibile salvare la curva in %1: %2.").arg(path, error));
}

void CurveWindow::saveCurveAsPng() {
    const QString path = chooseFile_(this, QStringLiteral("png"));
    if (path.isEmpty())
        return;
    const QImage image = curveImage();
    const QString error = writePng(image, curveTexts(image.size()), path);
    if (!error.isEmpty())
        reportSaveError(path, error);
}

void CurveWindow::saveCurveAsSvg() {
    const QString path = chooseFile_(this, QStringLiteral("svg"));
    if (path.isEmpty())
        return;
    CurveViewTab& tab = shownTab();
    QSvgGenerator generator;
    generator.setFileName(path);
    frameSvg(generator, tab.drawingSize(), qtText(passes::CurveViewTitle(tab.view())),
             tab.drawingDescription());
    QPainter painter;
    if (!painter.begin(&generator)) {
        reportSaveError(path, QStringLiteral("il file non si apre"));
        return;
    }
    tab.draw(painter);
}
