// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The deviation-curve window: how it opens, follows the main window's angle and sets it.

#include <cmath>
#include <numbers>

#include <QAccessible>
#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "optics/band_table.h"
#include "optics/bundle.h"
#include "passes/bundle_passes.h"
#include "passes/command_passes.h"
#include "passes/headless_form.h"
#include "tests/support/bare_drop.h"
#include "tests/window/form_under_test.h"
#include "tests/window/window_under_test.h"
#include "window/curve/bundle_tab.h"
#include "window/curve/curve_plot.h"
#include "window/curve/curve_window.h"
#include "window/form/labeled_edit.h"
#include "window/form/picture_control.h"
#include "window/form/picture_menu.h"
#include "window/form/picture_svg.h"
#include "window/form/up_down.h"

namespace {

// The angle in degrees that a value label shows in radians, doubled: the ray's distance from
// the antisolar point after one reflection.
double skyAngleOfLabel(const QLabel* label) {
    return static_cast<double>(2 * numberIn(label->text(), u'.') * 180 /
                               std::numbers::pi_v<long double>);
}

void processDeletions() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class CurveWindowTest : public QObject, protected WindowUnderTest {
    Q_OBJECT

  private slots:
    void init() {
        QVERIFY(openWindow());
        recordFailures();
    }
    void cleanup() { closeWindow(); }

    void opensByKeyAndMenuIsRaisedAndClosesByEsc();
    void closingTheMainWindowEndsTheProgram();
    void showsTheTickedBandsCurves();
    void showsTheSecondaryWhenTicked();
    void cursorFollowsATypedAngleAndASpinStep();
    void failingAngleShowsNoPointAndNoBoxOfItsOwn();
    void clickAndDragOnThePlotSetTheAngle();
    void arrowKeysStepTheAngle();
    void writesWithTheUsersSeparator();
    void accessibleSliderMovesTheAngle();
    void copiesTheCurvesValues();
    void savesTheCurveAsPngWithItsInputs();
    void svgStrokesEndAtThePixelStrokesEnds();
    void bundleViewDrawsTheBundleAndItsLight();
    void rayCountStepsByOneForScreenReaders();

  private:
    CurveWindow* open() {
        CurveWindow* window = openCurveWindow(form_.get());
        window->setErrorDisplay([this](QWidget*, const QString&, const QString& text) {
            failures_.append({QString(), text});
        });
        return window;
    }
};

void CurveWindowTest::opensByKeyAndMenuIsRaisedAndClosesByEsc() {
    QVERIFY(findCurveWindow(form_.get()) == nullptr);
    // Ctrl+D from inside the angle edit, which keeps its text.
    form_->LabeledEditAI->setFocus();
    QTest::keyClick(form_->LabeledEditAI, Qt::Key_D, Qt::ControlModifier);
    CurveWindow* window = findCurveWindow(form_.get());
    QVERIFY(window != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(window->windowTitle(), QStringLiteral("Curva di deviazione"));
    QCOMPARE(form_->LabeledEditAI->text(), QStringLiteral("60"));

    // Asked again while behind the main window: the same window, in front.
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    const std::unique_ptr<QMenu> menu = form_->findChild<PictureMenu*>()->makeMenu();
    QAction* entry = menu->findChild<QAction*>(QStringLiteral("CurveWindowAction"));
    QVERIFY(entry != nullptr);
    QCOMPARE(entry->text(), QStringLiteral("Curva di deviazione…"));
    entry->trigger();
    QCOMPARE(form_->findChildren<CurveWindow*>().size(), 1);
    QCOMPARE(findCurveWindow(form_.get()), window);
    QVERIFY(QTest::qWaitForWindowActive(window));

    // Esc closes it, from the plot and from a check box, and nothing of it stays.
    QTest::keyClick(window->plot(), Qt::Key_Escape);
    processDeletions();
    QVERIFY(findCurveWindow(form_.get()) == nullptr);
    window = open();
    QTest::keyClick(window->primaryBox(), Qt::Key_Escape);
    processDeletions();
    QVERIFY(findCurveWindow(form_.get()) == nullptr);
    // Esc in the curve window is not the main window's Esc: no clear ran.
    QVERIFY(failures_.isEmpty());
}

void CurveWindowTest::closingTheMainWindowEndsTheProgram() {
    CurveWindow* window = open();
    QVERIFY(!window->testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(form_->testAttribute(Qt::WA_QuitOnClose));
}

void CurveWindowTest::showsTheTickedBandsCurves() {
    form_->CheckBoxRosso->setChecked(true);
    CurveWindow* window = open();
    QCOMPARE(window->plot()->curves().size(), 1u);
    form_->CheckBoxViola->setChecked(true);
    const auto& curves = window->plot()->curves();
    QCOMPARE(curves.size(), 2u);
    QCOMPARE(curves[0].band, 0u);
    QCOMPARE(curves[1].band, 6u);
    // The angle 0 does not trace (the pass divides by zero there): 0.2 to 90.
    QCOMPARE(curves[1].points.size(), 450);
    QCOMPARE(curves[1].points.front().x(), 0.2);
    QCOMPARE(curves[1].points.back().x(), 90.0);
    // Viola's rainbow ray, cos²α* = (n² − 1) / 3 with n = 1.3448 / 1.000292.
    QVERIFY(std::abs(curves[1].rainbowRay.x() - 58.74883) < 1e-4);
    window->primaryBox()->setChecked(false);
    QCOMPARE(window->plot()->curves().size(), 0u);
    QVERIFY(window->plot()->description().contains(QStringLiteral("Nessuna curva")));
}

void CurveWindowTest::showsTheSecondaryWhenTicked() {
    form_->CheckBoxRosso->setChecked(true);
    form_->BitBtnStartClick(nullptr);
    CurveWindow* window = open();
    QVERIFY(!window->secondaryBox()->isChecked());
    window->secondaryBox()->setChecked(true);
    const auto& curves = window->plot()->curves();
    QCOMPARE(curves.size(), 2u);
    QCOMPARE(curves[1].bow, passes::Bow::Secondary);
    // The band's current ray at 60° on the secondary's curve too (the secondary's values are
    // checked against geometric optics beside the curves).
    QVERIFY(curves[1].current);
    QVERIFY(window->plot()->description().contains(QStringLiteral("Rosso (secondario): α*")));
    window->findChild<QPushButton*>(QStringLiteral("CopyValues"))->click();
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(
        QStringLiteral("Angolo di incidenza (°)\tRosso (°)\tRosso secondario (°)\n")));
}

void CurveWindowTest::cursorFollowsATypedAngleAndASpinStep() {
    form_->CheckBoxRosso->setChecked(true);
    CurveWindow* window = open();
    CurvePlot* plot = window->plot();
    QCOMPARE(plot->cursorAngle(), std::optional<long long>(6000));
    // No picture yet, so no current ray.
    QVERIFY(!plot->curves()[0].current);
    form_->LabeledEditAI->deselect();
    form_->LabeledEditAI->end(false);
    QTest::keyClicks(form_->LabeledEditAI, QStringLiteral("5"));
    QCOMPARE(form_->LabeledEditAI->text(), QStringLiteral("605"));
    QCOMPARE(plot->cursorAngle(), std::nullopt); // beyond 90°
    form_->LabeledEditAI->setText(QStringLiteral("61.5"));
    QCOMPARE(plot->cursorAngle(), std::optional<long long>(6150));
    QVERIFY(plot->curves()[0].current);
    QCOMPARE(plot->curves()[0].current->x(), 61.5);
    QVERIFY(std::abs(plot->curves()[0].current->y() - skyAngleOfLabel(form_->LabelRosso)) < 1e-12);
    form_->LabeledEditAI->setText(QStringLiteral("60"));
    form_->UpDownAI->step(+1);
    QCOMPARE(form_->LabeledEditAI->text(), QStringLiteral("61"));
    QCOMPARE(plot->cursorAngle(), std::optional<long long>(6100));
    QVERIFY(std::abs(plot->curves()[0].current->y() - skyAngleOfLabel(form_->LabelRosso)) < 1e-12);
    QVERIFY(plot->description().contains(QStringLiteral("Cursore a 61.00°")));
    // A band ticked since the last recompute has its curve, but no ray in the picture yet.
    form_->CheckBoxVerde->setChecked(true);
    QCOMPARE(plot->curves().size(), 2u);
    QVERIFY(plot->curves()[0].current);
    QVERIFY(!plot->curves()[1].current);
    // The clear command leaves no ray in the picture.
    form_->BitBtnCancellaClick(nullptr);
    QVERIFY(!plot->curves()[0].current);
    QCOMPARE(plot->cursorAngle(), std::optional<long long>(6100));
    QVERIFY(failures_.isEmpty());
}

void CurveWindowTest::failingAngleShowsNoPointAndNoBoxOfItsOwn() {
    form_->CheckBoxRosso->setChecked(true);
    CurveWindow* window = open();
    form_->LabeledEditAI->setText(QStringLiteral("0"));
    // The main window shows its failure once; this window shows none, and no point.
    QCOMPARE(failures_.size(), 1);
    QCOMPARE(failures_[0].text, QStringLiteral("Floating point division by zero."));
    QCOMPARE(window->plot()->cursorAngle(), std::optional<long long>(0));
    QVERIFY(!window->plot()->curves()[0].current);
    form_->LabeledEditAI->setText(QStringLiteral("x"));
    QCOMPARE(failures_.size(), 2);
    QCOMPARE(window->plot()->cursorAngle(), std::nullopt);
    QVERIFY(!window->plot()->curves()[0].current);
    // A step of the cursor with no cursor writes nothing.
    QTest::keyClick(window->plot(), Qt::Key_Right);
    QCOMPARE(form_->LabeledEditAI->text(), QStringLiteral("x"));
}

void CurveWindowTest::clickAndDragOnThePlotSetTheAngle() {
    form_->CheckBoxRosso->setChecked(true);
    form_->CheckBoxBlu->setChecked(true);
    CurveWindow* window = open();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    CurvePlot* plot = window->plot();
    const QPoint at = plot->positionOf(QPointF(45, 20)).toPoint();
    QTest::mouseClick(plot->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    const QString text = form_->LabeledEditAI->text();
    // Two decimals, within a pixel of 45°.
    QVERIFY2(QRegularExpression(QStringLiteral("^4[45]\\.\\d\\d$")).match(text).hasMatch(),
             qPrintable(text));
    QVERIFY(std::abs(text.toDouble() - 45) < 0.5);
    QCOMPARE(plot->cursorAngle(), std::optional<long long>(std::llround(text.toDouble() * 100)));
    // The picture is the pass at that angle.
    passes::HeadlessForm pass(form_->Image->scene().picture()->width(),
                              form_->Image->scene().picture()->height());
    pass.angle = text.toStdString();
    pass.ticked[0] = pass.ticked[4] = true;
    passes::BitBtnStartClick(pass);
    QVERIFY(testing_support::samePicture(form_->Image->scene(), pass.scene));
    QCOMPARE(form_->LabelBlu->text(), QString::fromStdString(pass.valueText[4]));

    // A drag moves it on; past the plot's right end it stops at 90.
    QTest::mousePress(plot->viewport(), Qt::LeftButton, Qt::NoModifier,
                      plot->positionOf(QPointF(30, 20)).toPoint());
    QVERIFY(std::abs(form_->LabeledEditAI->text().toDouble() - 30) < 0.5);
    QTest::mouseMove(plot->viewport(), plot->positionOf(QPointF(70, 10)).toPoint());
    QVERIFY(std::abs(form_->LabeledEditAI->text().toDouble() - 70) < 0.5);
    QTest::mouseMove(plot->viewport(), plot->positionOf(QPointF(100, 10)).toPoint());
    QCOMPARE(form_->LabeledEditAI->text(), QStringLiteral("90.00"));
    QTest::mouseRelease(plot->viewport(), Qt::LeftButton, Qt::NoModifier,
                        plot->positionOf(QPointF(100, 10)).toPoint());
    QVERIFY(failures_.isEmpty());
}

void CurveWindowTest::arrowKeysStepTheAngle() {
    CurveWindow* window = open();
    CurvePlot* plot = window->plot();
    plot->setFocus();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* angle;
    } presses[] = {
        {Qt::Key_Right, Qt::NoModifier, "61.00"},    {Qt::Key_Up, Qt::NoModifier, "62.00"},
        {Qt::Key_Left, Qt::ShiftModifier, "61.90"},  {Qt::Key_Down, Qt::ShiftModifier, "61.80"},
        {Qt::Key_Right, Qt::ShiftModifier, "61.90"}, {Qt::Key_Left, Qt::NoModifier, "60.90"},
    };
    for (const auto& press : presses) {
        QTest::keyClick(plot, press.key, press.modifiers);
        QCOMPARE(form_->LabeledEditAI->text(), QString::fromLatin1(press.angle));
    }
    // Kept within 0 to 90.
    form_->LabeledEditAI->setText(QStringLiteral("89.5"));
    QTest::keyClick(plot, Qt::Key_Right);
    QCOMPARE(form_->LabeledEditAI->text(), QStringLiteral("90.00"));
    QTest::keyClick(plot, Qt::Key_Right);
    QCOMPARE(form_->LabeledEditAI->text(), QStringLiteral("90.00"));
    form_->LabeledEditAI->setText(QStringLiteral("0.05"));
    QTest::keyClick(plot, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(form_->LabeledEditAI->text(), QStringLiteral("0.00"));
}

void CurveWindowTest::writesWithTheUsersSeparator() {
    if (!italianInstalled())
        QSKIP("the it_IT.UTF-8 locale is not installed");
    qputenv("LC_NUMERIC", "it_IT.UTF-8");
    form_ = std::make_unique<FormUnderTest>(); // reads the separator as it is built
    qputenv("LC_NUMERIC", "C");
    form_->show();
    recordFailures();
    form_->CheckBoxRosso->setChecked(true);
    form_->LabeledEditAI->setText(QStringLiteral("60,5"));
    CurveWindow* window = open();
    QCOMPARE(window->plot()->cursorAngle(), std::optional<long long>(6050));
    QTest::keyClick(window->plot(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(form_->LabeledEditAI->text(), QStringLiteral("60,60"));
    QVERIFY(window->plot()->description().contains(QStringLiteral("α* 59,55°, arco 42,43°")));
    QVERIFY(window->plot()->description().contains(QStringLiteral("Cursore a 60,60°")));
    QVERIFY(window->plot()->curves()[0].current);
    window->copyValues();
    const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
    QVERIFY2(lines[303].startsWith(QStringLiteral("60,4\t42,")), qPrintable(lines[303]));
    QVERIFY(failures_.isEmpty());
}

void CurveWindowTest::accessibleSliderMovesTheAngle() {
    form_->CheckBoxRosso->setChecked(true);
    form_->BitBtnStartClick(nullptr);
    CurveWindow* window = open();
    QAccessibleInterface* windowInterface = QAccessible::queryAccessibleInterface(window);
    QCOMPARE(windowInterface->role(), QAccessible::Window);
    QCOMPARE(windowInterface->text(QAccessible::Name), QStringLiteral("Curva di deviazione"));
    QAccessibleInterface* plot = QAccessible::queryAccessibleInterface(window->plot());
    QVERIFY(plot != nullptr);
    QCOMPARE(plot->role(), QAccessible::Slider);
    QCOMPARE(plot->text(QAccessible::Name), QStringLiteral("Grafico della curva di deviazione"));
    const QString description = plot->text(QAccessible::Description);
    QVERIFY2(description.contains(QStringLiteral("Rosso (primario): α* 59.55°, arco 42.43°")),
             qPrintable(description));
    QVERIFY2(description.contains(QStringLiteral("Cursore a 60.00°")), qPrintable(description));
    QAccessibleValueInterface* value = plot->valueInterface();
    QVERIFY(value != nullptr);
    QCOMPARE(value->currentValue().toDouble(), 60.0);
    QCOMPARE(value->minimumValue().toDouble(), 0.0);
    QCOMPARE(value->maximumValue().toDouble(), 90.0);
    QAccessibleActionInterface* actions = plot->actionInterface();
    QVERIFY(actions != nullptr);
    actions->doAction(QAccessibleActionInterface::increaseAction());
    QTRY_COMPARE(form_->LabeledEditAI->text(), QStringLiteral("61.00"));
    QCOMPARE(value->currentValue().toDouble(), 61.0);
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    QTRY_COMPARE(form_->LabeledEditAI->text(), QStringLiteral("59.00"));
    value->setCurrentValue(42.5);
    QTRY_COMPARE(form_->LabeledEditAI->text(), QStringLiteral("42.50"));
    // Every control takes the focus from the keyboard.
    for (QWidget* control : window->findChildren<QWidget*>())
        if (qobject_cast<QPushButton*>(control) || qobject_cast<QCheckBox*>(control) ||
            control == window->plot())
            QVERIFY(control->focusPolicy() & Qt::TabFocus);
}

void CurveWindowTest::copiesTheCurvesValues() {
    form_->CheckBoxRosso->setChecked(true);
    form_->CheckBoxGiallo->setChecked(true);
    CurveWindow* window = open();
    window->findChild<QPushButton*>(QStringLiteral("CopyValues"))->click();
    const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 452);
    QCOMPARE(lines[0], QStringLiteral("Angolo di incidenza (°)\tRosso (°)\tGiallo (°)"));
    QCOMPARE(lines[1], QStringLiteral("0\t\t")); // no value where the pass fails
    const QStringList sixty = lines[301].split(u'\t');
    QCOMPARE(sixty[0], QStringLiteral("60"));
    // Rosso's value label at 60 (Part of the window's start-up: 0.370203359774673 rad), doubled.
    QVERIFY(std::abs(sixty[1].toDouble() - 2 * 0.370203359774673 * 180 / std::numbers::pi) < 1e-12);
    QCOMPARE(lines[451].split(u'\t')[0], QStringLiteral("90"));
}

void CurveWindowTest::savesTheCurveAsPngWithItsInputs() {
    form_->CheckBoxVerde->setChecked(true);
    CurveWindow* window = open();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("curva.png"));
    window->setFileChooser(
        [&](QWidget*, const QString& suffix) { return suffix == u"png" ? path : QString(); });
    window->saveCurveAsPng();
    QImageReader reader(path);
    const QImage image = reader.read();
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), window->plot()->grab().toImage().size());
    QCOMPARE(image.text(QStringLiteral("Bands")), QStringLiteral("Verde"));
    QCOMPARE(image.text(QStringLiteral("Angle")), QStringLiteral("60"));
    QVERIFY(image.text(QStringLiteral("Primary rainbow ray Verde")).contains(u"α*"));
    QCOMPARE(image.text(QStringLiteral("Title")), QStringLiteral("Curva di deviazione"));
    QCOMPARE(image.text(QStringLiteral("Size")),
             QStringLiteral("%1x%2").arg(image.width()).arg(image.height()));

    const QString svgPath = folder.filePath(QStringLiteral("curva.svg"));
    window->setFileChooser(
        [&](QWidget*, const QString& suffix) { return suffix == u"svg" ? svgPath : QString(); });
    window->saveCurveAsSvg();
    QFile svg(svgPath);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray drawing = svg.readAll();
    QVERIFY(drawing.contains("<svg"));
    QVERIFY(drawing.contains("Verde (primario)"));
    QVERIFY(failures_.isEmpty());
}

void CurveWindowTest::svgStrokesEndAtThePixelStrokesEnds() {
    form_->CheckBoxRosso->setChecked(true);
    form_->BitBtnStartClick(nullptr);
    const QByteArray svg = pictureSvg(*form_->Image);
    QVERIFY(!svg.isEmpty());
    // Each line as the generator writes it, in the colour of the group around it.
    const QRegularExpression group(QStringLiteral("<g [^>]*stroke=\"(#[0-9a-f]{6})\""));
    const QRegularExpression line(
        QStringLiteral("<polyline[^>]*points=\"([-0-9.]+),([-0-9.]+) ([-0-9.]+),([-0-9.]+) *\""));
    const raster::Picture* picture = form_->Image->scene().picture();
    const auto pixel = [&](double x, double y) {
        const int column = static_cast<int>(std::floor(x));
        const int row = static_cast<int>(std::floor(y));
        return picture->data()[static_cast<std::size_t>(row) * picture->bytesPerLine() / 4 +
                               static_cast<std::size_t>(column)] &
               0xFFFFFFu;
    };
    QString colour;
    int redLines = 0;
    int blackLines = 0;
    const QString text = QString::fromUtf8(svg);
    for (const QString& element : text.split(u'\n')) {
        if (const auto found = group.match(element); found.hasMatch())
            colour = found.captured(1);
        const auto found = line.match(element);
        if (!found.hasMatch())
            continue;
        const double x1 = found.captured(1).toDouble(), y1 = found.captured(2).toDouble();
        const double x2 = found.captured(3).toDouble(), y2 = found.captured(4).toDouble();
        if (colour == u"#ff0000") {
            ++redLines;
            // Both ends are red pixels of the picture, at their centres.
            QCOMPARE(pixel(x1, y1), 0xFF0000u);
            QCOMPARE(pixel(x2, y2), 0xFF0000u);
            QCOMPARE(x1 - std::floor(x1), 0.5);
            QCOMPARE(y2 - std::floor(y2), 0.5);
        } else if (colour == u"#000000") {
            ++blackLines;
        }
    }
    // Seven strokes of the band; two axes across the whole picture.
    QCOMPARE(redLines, 7);
    QCOMPARE(blackLines, 2);
    QVERIFY(text.contains(QStringLiteral("<circle")) || text.contains(QStringLiteral("<ellipse")) ||
            text.contains(QStringLiteral("<path")));
}

void CurveWindowTest::bundleViewDrawsTheBundleAndItsLight() {
    form_->CheckBoxRosso->setChecked(true);
    form_->CheckBoxViola->setChecked(true);
    CurveWindow* window = open();
    window->secondaryBox()->setChecked(true);
    window->views()->setCurrentWidget(window->bundle());
    QCOMPARE(window->views()->tabText(1), QStringLiteral("&Fascio di raggi"));
    BundleTab* bundle = window->bundle();
    bundle->rayCountBox()->setValue(7);
    QCOMPARE(bundle->rayCountBox()->minimum(), 5);
    QCOMPARE(bundle->rayCountBox()->maximum(), 200);

    // The picture: the drop, its axes and each band's seven rays of both orders, as the optics
    // draw them straight onto a scene.
    raster::Scene expected;
    expected.setPictureSize(BundleTab::kPictureSide, BundleTab::kPictureSide);
    {
        const numbers::NumberModelScope numberModel;
        const raster::Scene::Drawing drawing(expected, true);
        expected.resetScene(150);
        expected.drawAxes();
        for (const std::size_t band : {0u, 6u})
            for (const int order : {1, 2})
                optics::DrawBundle(numberModel, 7, 150,
                                   numbers::Extended(optics::kBandTable[band].relativeIndex()),
                                   order, optics::kBandTable[band].colour, expected);
    }
    QVERIFY(testing_support::samePicture(bundle->scene(), expected));
    const QImage shown = bundle->pictureLabel()->pixmap().toImage();
    QCOMPARE(shown.size(), QSize(BundleTab::kPictureSide, BundleTab::kPictureSide));

    // The light: brightest in the bin of each band's primary bow, and none of either order
    // between the two bows (the primary's, cos²α* = (n² − 1) / 3, and the secondary's).
    QCOMPARE(bundle->histograms().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const optics::ExitHistogram& light = bundle->histograms()[i];
        const double n = static_cast<double>(optics::kBandTable[i == 0 ? 0 : 6].relativeIndex());
        const auto bow = [n](int k) {
            const double alpha = std::acos(std::sqrt((n * n - 1) / (k * (k + 2))));
            const double beta = std::asin(std::sin(alpha) / n);
            const double turned = 2 * (alpha - beta) + k * (std::numbers::pi - 2 * beta);
            return std::abs(180 - std::fmod(turned * 180 / std::numbers::pi, 360));
        };
        std::size_t brightest = 0;
        for (std::size_t bin = 1; bin < light.binCount(); ++bin)
            if (light.light(bin) > light.light(brightest))
                brightest = bin;
        QVERIFY(light.binFrom(brightest).value() <= bow(1) &&
                bow(1) < light.binTo(brightest).value());
        for (std::size_t bin = 0; bin < light.binCount(); ++bin)
            if (light.binFrom(bin).value() > bow(1) && light.binTo(bin).value() < bow(2))
                QCOMPARE(light.rays(bin), 0u);
    }
    QVERIFY(bundle->pictureLabel()->accessibleDescription().contains(
        QStringLiteral("7 raggi paralleli per banda (Rosso, Viola)")));
    QVERIFY(bundle->histogramView()->accessibleDescription().contains(
        QStringLiteral("Rosso: più luce tra 42.0° e 43.0°")));

    // With the primary alone, the headless bundle picture of the same rays.
    window->secondaryBox()->setChecked(false);
    raster::Scene headless;
    headless.setPictureSize(BundleTab::kPictureSide, BundleTab::kPictureSide);
    passes::BundlePicture rays;
    rays.ticked[0] = rays.ticked[6] = true;
    rays.rayCount = 7;
    passes::DrawBundlePicture(headless, rays);
    QVERIFY(testing_support::samePicture(bundle->scene(), headless));

    // The view's own picture when saved.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fascio.png"));
    window->setFileChooser([&](QWidget*, const QString&) { return path; });
    window->saveCurveAsPng();
    const QImage saved(path);
    QCOMPARE(saved.size(), bundle->grab().toImage().size());
    // Titled as its view, with the rays it draws and the bow they take.
    QCOMPARE(saved.text(QStringLiteral("Title")), QStringLiteral("Fascio di raggi"));
    QCOMPARE(saved.text(QStringLiteral("Bundle")), QStringLiteral("7 rays of order 1"));
    QCOMPARE(saved.text(QStringLiteral("Bows")), QStringLiteral("Primario"));
    QCOMPARE(saved.text(QStringLiteral("Bands")), QStringLiteral("Rosso,Viola"));
    QVERIFY(!saved.textKeys().contains(QStringLiteral("Angle")));
}

// A screen reader's Increase and Decrease on the number of rays move it by one ray, as its arrows
// do, and stop at the ends of its range; the bundle is drawn again with the new number.
void CurveWindowTest::rayCountStepsByOneForScreenReaders() {
    form_->CheckBoxRosso->setChecked(true);
    CurveWindow* window = open();
    window->views()->setCurrentWidget(window->bundle());
    QSpinBox* rays = window->bundle()->rayCountBox();
    QAccessibleInterface* spin = QAccessible::queryAccessibleInterface(rays);
    QVERIFY(spin != nullptr);
    QCOMPARE(spin->role(), QAccessible::SpinBox);
    QCOMPARE(spin->text(QAccessible::Name), QStringLiteral("Numero di raggi"));
    QAccessibleValueInterface* value = spin->valueInterface();
    QVERIFY(value != nullptr);
    QCOMPARE(value->currentValue().toInt(), 20);
    QCOMPARE(value->minimumStepSize().toInt(), 1);
    QAccessibleActionInterface* actions = spin->actionInterface();
    QVERIFY(actions != nullptr);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::increaseAction()));
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(
        rays->window()->findChild<QLabel*>(QStringLiteral("BundlePicture")));
    QVERIFY(picture != nullptr);

    actions->doAction(QAccessibleActionInterface::increaseAction());
    QTRY_COMPARE(rays->value(), 21);
    QCOMPARE(spin->text(QAccessible::Value), QStringLiteral("21"));
    QVERIFY2(picture->text(QAccessible::Description).startsWith(QStringLiteral("21 raggi")),
             qPrintable(picture->text(QAccessible::Description)));
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    QTRY_COMPARE(rays->value(), 19);

    struct End {
        int from, steps, to;
    };
    for (const End& end : {End{199, +1, 200}, End{200, +1, 200}, End{6, -1, 5}, End{5, -1, 5}}) {
        rays->setValue(end.from);
        actions->doAction(end.steps > 0 ? QAccessibleActionInterface::increaseAction()
                                        : QAccessibleActionInterface::decreaseAction());
        QCoreApplication::processEvents();
        QCOMPARE(rays->value(), end.to);
    }
    value->setCurrentValue(33);
    QTRY_COMPARE(rays->value(), 33);
    QVERIFY(failures_.isEmpty());
}

QTEST_MAIN(CurveWindowTest)
#include "window_curve_test.moc"
