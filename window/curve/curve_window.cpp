// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/curve/curve_window.h"

#include <QAccessible>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStringList>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "numbers/text_conversion.h"
#include "window/curve/beside_placement.h"
#include "window/curve/bundle_picture.h"
#include "window/curve/bundle_tab.h"
#include "window/curve/curve_plot.h"
#include "window/form/labeled_edit.h"
#include "window/form/main_window.h"
#include "window/form/picture_control.h"
#include "window/form/rainbow_rays.h"
#include "window/shared/band_caption.h"
#include "window/shared/typed_angle.h"

namespace {

QString chooseFile(QWidget* parent, const QString& suffix) {
    keepQtSettingsForTheRun();
    const bool svg = suffix == u"svg";
    QFileDialog dialog(parent, QStringLiteral("Salva la curva"),
                       QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                       svg ? QStringLiteral("Disegni SVG (*.svg)")
                           : QStringLiteral("Immagini PNG (*.png)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(QStringLiteral("curva-di-deviazione.") + suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QPushButton* makeButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QPointF plotted(const passes::CurvePoint& point) {
    return {static_cast<double>(point.incidenceAngle.value()),
            static_cast<double>(point.skyAngle->value())};
}

passes::RainbowRayMark rainbowRayOf(std::size_t band, passes::Bow bow) {
    // The primary's is found for the value labels' tooltips already, and kept.
    if (bow == passes::Bow::Primary) {
        const optics::RainbowRayAngles& ray = bandRainbowRay(band);
        return {ray.incidenceAngle, ray.bowAngle()};
    }
    return secondaryRainbowRay(band);
}

} // namespace

const passes::RainbowRayMark& secondaryRainbowRay(std::size_t band) {
    // All seven at once, on whichever thread asks first; a thread asking meanwhile waits.
    static const std::array<passes::RainbowRayMark, optics::kBandCount> rays = [] {
        std::array<passes::RainbowRayMark, optics::kBandCount> found;
        const numbers::NumberModelScope numberModel;
        for (std::size_t b = 0; b < optics::kBandCount; ++b)
            found[b] = passes::ComputeRainbowRay(numberModel, b, passes::Bow::Secondary);
        return found;
    }();
    return rays.at(band);
}

CurveWindow::CurveWindow(TForm1* form)
    : QWidget(form, Qt::Window), form_(form), chooseFile_(chooseFile) {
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
    views_ = new QTabWidget(this);
    views_->setObjectName(QStringLiteral("CurveViews"));
    views_->addTab(plot_, QStringLiteral("&Curva di deviazione"));
    views_->addTab(bundle_, QStringLiteral("&Fascio di raggi"));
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
    connect(form_, &TForm1::commandFinished, this, &CurveWindow::followMainWindow);
    for (QCheckBox* box :
         {form_->CheckBoxRosso, form_->CheckBoxArancio, form_->CheckBoxGiallo, form_->CheckBoxVerde,
          form_->CheckBoxBlu, form_->CheckBoxIndaco, form_->CheckBoxViola})
        connect(box, &QCheckBox::toggled, this, &CurveWindow::showTickedCurves);
    showTickedCurves();
    plot_->setFocus(Qt::OtherFocusReason);
}

std::optional<passes::BandCurve>& CurveWindow::keptCurve(std::size_t band, passes::Bow bow) {
    return curves_.at(band).at(bow == passes::Bow::Primary ? 0 : 1);
}

void CurveWindow::computeMissingCurves(const std::vector<Shown>& shown) {
    // All the bands a bow lacks at once, each angle's entry into the drop traced once.
    const numbers::NumberModelScope numberModel;
    for (const passes::Bow bow : {passes::Bow::Primary, passes::Bow::Secondary}) {
        std::vector<std::size_t> missing;
        for (const Shown& curve : shown)
            if (curve.bow == bow && !keptCurve(curve.band, bow))
                missing.push_back(curve.band);
        for (passes::BandCurve& curve :
             passes::ComputeBandCurves(numberModel, missing, bow, passes::CurveAngles()))
            keptCurve(curve.band, bow) = std::move(curve);
    }
}

void CurveWindow::showTickedCurves() {
    std::vector<Shown> shown;
    for (const auto& [box, bow] : {std::pair(primaryBox_, passes::Bow::Primary),
                                   std::pair(secondaryBox_, passes::Bow::Secondary)})
        for (std::size_t band = 0; band < optics::kBandCount; ++band)
            if (box->isChecked() && form_->isTicked(band))
                shown.push_back({band, bow});
    computeMissingCurves(shown);
    std::vector<CurvePlot::Curve> curves;
    std::vector<passes::ShownCurve> fittedTo;
    for (const Shown& curve : shown) {
        CurvePlot::Curve plottedCurve{curve.band, curve.bow, {}, {}, {}};
        for (const passes::CurvePoint& point : keptCurve(curve.band, curve.bow)->points)
            if (point.skyAngle)
                plottedCurve.points.append(plotted(point));
        const passes::RainbowRayMark ray = rainbowRayOf(curve.band, curve.bow);
        plottedCurve.rainbowRay = {static_cast<double>(ray.incidenceAngle.value()),
                                   static_cast<double>(ray.skyAngle.value())};
        curves.push_back(std::move(plottedCurve));
        fittedTo.push_back({&*keptCurve(curve.band, curve.bow), ray});
    }
    std::vector<std::size_t> bands;
    for (std::size_t band = 0; band < optics::kBandCount; ++band)
        if (form_->isTicked(band))
            bands.push_back(band);
    std::vector<int> orders;
    if (primaryBox_->isChecked())
        orders.push_back(1);
    if (secondaryBox_->isChecked())
        orders.push_back(2);
    bundle_->setDecimalSeparator(form_->decimalSeparator());
    // No bow shown: the bare drop, and no light to count.
    if (orders.empty())
        bands.clear();
    bundle_->setBundle(std::move(bands), orders.empty() ? std::vector<int>{1} : std::move(orders));
    shown_ = std::move(shown);
    plot_->setDecimalSeparator(form_->decimalSeparator());
    plot_->setCurves(std::move(curves), passes::PlotRange::fittedTo(fittedTo));
    followMainWindow();
}

std::optional<QPointF> CurveWindow::currentPoint(std::size_t band, passes::Bow bow) const {
    // The band's current ray is the one the picture shows: a band the last command traced.
    const PictureRecord& record = form_->Image->record();
    const raster::Picture* picture = form_->Image->scene().picture();
    if (picture == nullptr || record.values.at(band).isEmpty())
        return std::nullopt;
    try {
        const numbers::NumberModelScope numberModel;
        const passes::CurveDrop drop{numbers::IntFromText(record.radiusText.toStdString()),
                                     picture->width()};
        const passes::CurvePoint point = passes::CurvePointAt(
            numberModel, band, bow, record.angleText.toStdString(), record.decimalSeparator, drop);
        if (point.skyAngle)
            return plotted(point);
    } catch (const std::runtime_error&) {
        // No point, and no failure box: the main window has shown the failure already.
    }
    return std::nullopt;
}

void CurveWindow::followMainWindow() {
    const char separator = form_->decimalSeparator();
    plot_->setDecimalSeparator(separator);
    std::optional<long long> cursor;
    try {
        const numbers::NumberModelScope numberModel;
        const long double angle =
            numbers::RealFromText(numberModel, form_->angleText(), separator).value();
        if (angle >= 0 && angle <= 90)
            cursor = hundredthsOfDegrees(angle);
    } catch (const std::runtime_error&) {
        // An angle that does not read has no cursor.
    }
    plot_->setCursorAngle(cursor);
    std::vector<std::optional<QPointF>> points;
    for (const Shown& curve : shown_)
        points.push_back(currentPoint(curve.band, curve.bow));
    plot_->setCurrentPoints(points);
}

void CurveWindow::writeAngle(long long hundredths) {
    passes::PassInputs inputs;
    inputs.radiusText = form_->radiusText();
    for (std::size_t band = 0; band < optics::kBandCount; ++band)
        inputs.ticked[band] = form_->isTicked(band);
    inputs.decimalSeparator = form_->decimalSeparator();
    const raster::PictureSize picture = form_->image().pictureSize();
    inputs.pictureWidth = picture.width;
    inputs.pictureHeight = picture.height;
    if (!passing_ || passing_->inputs() != inputs)
        passing_.emplace(std::move(inputs));
    const passes::PlotAngle chosen = passing_->nearest(hundredths, plot_->cursorAngle());
    const char separator = form_->decimalSeparator();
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
        // Through the edit, so that its text change runs the recompute as typing does.
        form_->LabeledEditAI->setText(typedAngleText(chosen.hundredths, separator));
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

QImage CurveWindow::curveImage() const {
    return currentView()->grab().toImage();
}

QList<QPair<QString, QString>> CurveWindow::curveTexts() const {
    const char separator = form_->decimalSeparator();
    QStringList bands;
    for (const Shown& curve : shown_)
        bands << bandCaption(curve.band);
    QStringList bows;
    if (primaryBox_->isChecked())
        bows << QStringLiteral("Primario");
    if (secondaryBox_->isChecked())
        bows << QStringLiteral("Secondario");
    QList<QPair<QString, QString>> texts = {
        {QStringLiteral("Software"), QStringLiteral("Iridella")},
        {QStringLiteral("Titolo"), windowTitle()},
        {QStringLiteral("Angolo di Incidenza"), form_->LabeledEditAI->text()},
        {QStringLiteral("Raggio della Goccia"), form_->LabeledEditR->text()},
        {QStringLiteral("Bande"), bands.join(QStringLiteral(", "))},
        {QStringLiteral("Archi"),
         primaryBox_->isChecked() ? QStringLiteral("Primario") : QString()},
    };
    for (const CurvePlot::Curve& curve : plot_->curves())
        texts.append({QStringLiteral("Raggio dell'arcobaleno ") + bandCaption(curve.band),
                      rainbowRayText(curve, separator)});
    return texts;
}

QString CurveWindow::valuesTable() const {
    const char separator = form_->decimalSeparator();
    QString table = QStringLiteral("Angolo di incidenza (°)");
    for (const CurvePlot::Curve& curve : plot_->curves())
        table += u'\t' + bandCaption(curve.band) +
                 (curve.bow == passes::Bow::Primary ? QStringLiteral(" (°)")
                                                    : QStringLiteral(" secondario (°)"));
    table += u'\n';
    const numbers::DecimalSteps& angles = passes::CurveAngles();
    for (std::uint64_t row = 0; row < angles.count(); ++row) {
        table +=
            QString::fromStdString(angles.text(row)).replace(u'.', QChar::fromLatin1(separator));
        for (const Shown& curve : shown_) {
            const passes::CurvePoint& point = curves_.at(curve.band)
                                                  .at(curve.bow == passes::Bow::Primary ? 0 : 1)
                                                  ->points.at(static_cast<std::size_t>(row));
            table += u'\t';
            if (point.skyAngle)
                table += QString::fromStdString(numbers::RealToText(*point.skyAngle, separator));
        }
        table += u'\n';
    }
    return table;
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
    QImage image = curveImage();
    for (const auto& [key, text] : curveTexts())
        image.setText(key, text);
    QImageWriter writer(path, "png");
    if (!writer.write(image))
        reportSaveError(path, writer.errorString());
}

void CurveWindow::saveCurveAsSvg() {
    const QString path = chooseFile_(this, QStringLiteral("svg"));
    if (path.isEmpty())
        return;
    const bool curve = currentView() == plot_;
    const QSize size = curve ? plot_->viewport()->size() : bundle_->size();
    QSvgGenerator generator;
    generator.setFileName(path);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(views_->tabText(views_->currentIndex()).remove(u'&'));
    generator.setDescription(curve ? plot_->description()
                                   : bundle_->pictureLabel()->accessibleDescription());
    QPainter painter;
    if (!painter.begin(&generator)) {
        reportSaveError(path, QStringLiteral("il file non si apre"));
        return;
    }
    if (curve) {
        plot_->render(&painter);
        plot_->paintCursorAndPoints(painter);
    } else {
        bundle_->render(&painter);
    }
}

CurveWindow* findCurveWindow(const TForm1* form) {
    return form->findChild<CurveWindow*>(QString(), Qt::FindDirectChildrenOnly);
}

namespace {

// Beside the main window where the screen has room, else over as little of it as can be; the
// compositor places a Wayland client's window itself.
void placeBesideMainWindow(CurveWindow& window, const TForm1& form) {
    const QScreen* screen = form.screen();
    if (screen == nullptr || QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    // The curve window will have the main window's frame.
    const QRect mainFrame = form.frameGeometry();
    const QSize frame = mainFrame.size() - form.geometry().size();
    const QRect placed = besideMainWindow(screen->availableGeometry(), mainFrame,
                                          window.size() + frame, window.minimumSizeHint() + frame);
    window.resize(placed.size() - frame);
    window.move(placed.topLeft());
}

} // namespace

CurveWindow* openCurveWindow(TForm1* form) {
    CurveWindow* window = findCurveWindow(form);
    if (window == nullptr) {
        window = new CurveWindow(form);
        placeBesideMainWindow(*window, *form);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

PictureMenu::Section curveWindowSection(TForm1* form) {
    return [form](QMenu& menu, PictureControl&) {
        menu.addAction(QStringLiteral("Curva di deviazione…"), form,
                       [form] { openCurveWindow(form); })
            ->setObjectName(QStringLiteral("CurveWindowAction"));
    };
}

void installCurveWindowKey(TForm1* form) {
    auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), form);
    key->setObjectName(QStringLiteral("CurveWindowKey"));
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, form, [form] { openCurveWindow(form); });
}
