// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The curve window on a small screen and as a student reads it: its size and place, the plot's
// range, zoom and pan, its marks and texts, the angles it sets, and the bundle view's picture,
// light and table.

#include <cmath>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QValueAxis>

#include "passes/plot_range.h"
#include "tests/window/form_under_test.h"
#include "tests/window/window_under_test.h"
#include "window/curve/beside_placement.h"
#include "window/curve/bundle_picture.h"
#include "window/curve/bundle_tab.h"
#include "window/curve/curve_plot.h"
#include "window/curve/curve_window.h"
#include "window/curve/plot_navigation.h"
#include "window/form/labeled_edit.h"

namespace {

QValueAxis* axis(QChart* chart, Qt::Orientation orientation) {
    return static_cast<QValueAxis*>(chart->axes(orientation).constFirst());
}

QValueAxis* axis(CurvePlot* plot, Qt::Orientation orientation) {
    return axis(plot->chart(), orientation);
}

bool roundStep(double step) {
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
    return std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
           std::abs(mantissa - 5) < 1e-9;
}

void tickAll(FormUnderTest& form) {
    for (QCheckBox* box :
         {form.CheckBoxRosso, form.CheckBoxArancio, form.CheckBoxGiallo, form.CheckBoxVerde,
          form.CheckBoxBlu, form.CheckBoxIndaco, form.CheckBoxViola})
        box->setChecked(true);
}

} // namespace

class CurveViewsTest : public QObject, protected WindowUnderTest {
    Q_OBJECT

  private slots:
    void init() {
        QVERIFY(openWindow());
        recordFailures();
    }
    void cleanup() { closeWindow(); }

    void fitsASmallScreen();
    void opensBesideTheMainWindowWhereThereIsRoom();
    void rangeFitsTheBowsShown();
    void wheelKeysAndDragZoomPanAndFitAgain();
    void marksOverEveryCurveAndTextsBesideThePlot();
    void setsOnlyAnglesThatPass();
    void setsNothingWhileTheRadiusDoesNotRead();
    void bundlePictureFitsItsViewAndDrawnRaysAreNotCounted();
    void lightIsMadeOffTheEventLoopWithRoundTicks();
    void copiesEachViewsOwnTable();
};

// 480 × 400 at the most, whichever view is shown and with both bows, so that it fits a
// 1366 × 768 screen beside or over the main window.
void CurveViewsTest::fitsASmallScreen() {
    tickAll(*form_);
    CurveWindow* window = openCurveWindowRecordingFailures();
    window->secondaryBox()->setChecked(true);
    for (QWidget* view :
         {static_cast<QWidget*>(window->plot()), static_cast<QWidget*>(window->bundle())}) {
        window->views()->setCurrentWidget(view);
        const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
        QVERIFY2(least.width() <= 480 && least.height() <= 400,
                 qPrintable(QStringLiteral("%1x%2").arg(least.width()).arg(least.height())));
    }
    window->resize(480, 400);
    QCoreApplication::processEvents();
    QCOMPARE(window->size(), QSize(480, 400));
    QVERIFY(window->plot()->chart()->plotArea().width() > 150);
    QVERIFY(window->plot()->chart()->plotArea().height() > 150);
}

void CurveViewsTest::opensBesideTheMainWindowWhereThereIsRoom() {
    const QSize wanted(762, 585);
    const QSize least(482, 420);
    struct Case {
        QRect screen;
        QRect main;
        QRect expected;
    };
    for (const Case& c : {
             // Room on the right: beside the panel.
             Case{{0, 0, 1920, 1080}, {100, 260, 798, 560}, {898, 260, 762, 585}},
             // 1920 × 1080, the main window centred: as wide as the wider side allows, beside
             // the picture.
             Case{{0, 0, 1920, 1080}, {562, 260, 798, 560}, {0, 260, 562, 585}},
             // Room on the left only: beside the picture, as wide as wanted.
             Case{{0, 0, 1920, 1080}, {1100, 100, 798, 560}, {338, 100, 762, 585}},
             // 1366 × 768, the main window centred: room on neither side, so at its least
             // width over the picture's side, and moved up to fit the screen.
             Case{{0, 0, 1366, 768}, {284, 104, 798, 560}, {0, 104, 482, 585}},
             Case{{0, 0, 1366, 768}, {284, 300, 798, 560}, {0, 183, 482, 585}},
             // A screen smaller than the window: the screen.
             Case{{0, 0, 400, 300}, {0, 0, 798, 560}, {0, 0, 400, 300}},
         }) {
        const QRect placed = besideMainWindow(c.screen, c.main, wanted, least);
        QCOMPARE(placed, c.expected);
        QVERIFY(c.screen.contains(placed));
    }
}

// Today's primary bows keep their 0 to 45 degrees; with the secondary shown the sky is no
// longer 0 to 180, which squeezed both bows into strips.
void CurveViewsTest::rangeFitsTheBowsShown() {
    tickAll(*form_);
    CurveWindow* window = openCurveWindowRecordingFailures();
    CurvePlot* plot = window->plot();
    QCOMPARE(axis(plot, Qt::Vertical)->min(), 0.0);
    QCOMPARE(axis(plot, Qt::Vertical)->max(), 45.0);
    window->secondaryBox()->setChecked(true);
    const QValueAxis* sky = axis(plot, Qt::Vertical);
    QVERIFY(sky->max() <= 75);
    for (const CurvePlot::Curve& curve : plot->curves())
        QVERIFY(curve.rainbowRay.y() > sky->min() && curve.rainbowRay.y() < sky->max());
    window->primaryBox()->setChecked(false);
    QVERIFY(axis(plot, Qt::Vertical)->min() >= 40);
    QVERIFY(roundStep(axis(plot, Qt::Vertical)->tickInterval()));
}

void CurveViewsTest::wheelKeysAndDragZoomPanAndFitAgain() {
    form_->CheckBoxRosso->setChecked(true);
    CurveWindow* window = openCurveWindowRecordingFailures();
    CurvePlot* plot = window->plot();
    plot->setFocus();
    const passes::PlotRange fitted = plot->navigation()->range();
    QVERIFY(fitted.isFitted());
    QVERIFY(plot->fitButton()->isHidden());

    // A wheel notch over the rainbow ray zooms in about it.
    const QPointF ray = plot->curves().front().rainbowRay;
    const QPoint at = plot->positionOf(ray).toPoint();
    QWheelEvent wheel(at, plot->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(plot->viewport(), &wheel);
    const passes::PlotRange zoomed = plot->navigation()->range();
    QVERIFY(zoomed.sky().length() < fitted.sky().length());
    QVERIFY(zoomed.incidence().low < ray.x() && ray.x() < zoomed.incidence().high);
    QCOMPARE(axis(plot, Qt::Vertical)->max(), zoomed.sky().high);
    QVERIFY(plot->fitButton()->isVisibleTo(plot));

    // + zooms in, − out, Ctrl+Left pans, and the plain arrows still step the angle.
    QTest::keyClick(plot, Qt::Key_Plus);
    QVERIFY(plot->navigation()->range().sky().length() < zoomed.sky().length());
    QTest::keyClick(plot, Qt::Key_Minus);
    QVERIFY(std::abs(plot->navigation()->range().sky().length() - zoomed.sky().length()) < 1e-9);
    const double low = plot->navigation()->range().incidence().low;
    QTest::keyClick(plot, Qt::Key_Left, Qt::ControlModifier);
    QVERIFY(plot->navigation()->range().incidence().low < low);
    QCOMPARE(form_->LabeledEditAI->text(), QStringLiteral("60"));
    QTest::keyClick(plot, Qt::Key_Right);
    QCOMPARE(form_->LabeledEditAI->text(), QStringLiteral("61.00"));

    // A drag with the right button pans; the left button's drag still sets the angle.
    const double before = plot->navigation()->range().sky().low;
    const QPoint middle = plot->viewport()->rect().center();
    QTest::mousePress(plot->viewport(), Qt::RightButton, Qt::NoModifier, middle);
    QMouseEvent move(QEvent::MouseMove, middle + QPoint(0, 40),
                     plot->viewport()->mapToGlobal(middle), Qt::NoButton, Qt::RightButton,
                     Qt::NoModifier);
    QApplication::sendEvent(plot->viewport(), &move);
    QTest::mouseRelease(plot->viewport(), Qt::RightButton, Qt::NoModifier, middle + QPoint(0, 40));
    QVERIFY(plot->navigation()->range().sky().low > before);
    QCOMPARE(form_->LabeledEditAI->text(), QStringLiteral("61.00"));

    // Home, or the button, brings back the fitted range.
    QTest::keyClick(plot, Qt::Key_Home);
    QVERIFY(plot->navigation()->range() == fitted);
    QVERIFY(plot->fitButton()->isHidden());
    QVERIFY(failures_.isEmpty());
}

// Every mark is drawn after every curve, so that no later curve hides an earlier band's mark;
// and the rainbow rays' texts stand beside the plot, over no curve and not over the cursor.
void CurveViewsTest::marksOverEveryCurveAndTextsBesideThePlot() {
    tickAll(*form_);
    CurveWindow* window = openCurveWindowRecordingFailures();
    window->secondaryBox()->setChecked(true);
    CurvePlot* plot = window->plot();
    const QList<QAbstractSeries*> series = plot->chart()->series();
    qsizetype lastLine = -1;
    qsizetype firstMark = series.size();
    for (qsizetype i = 0; i < series.size(); ++i) {
        if (series[i]->type() == QAbstractSeries::SeriesTypeLine)
            lastLine = i;
        if (series[i]->type() == QAbstractSeries::SeriesTypeScatter)
            firstMark = std::min(firstMark, i);
    }
    QCOMPARE(firstMark - lastLine, 2); // the dark band between them, under the marks
    for (QAbstractSeries* mark : series)
        if (mark->type() == QAbstractSeries::SeriesTypeScatter)
            QCOMPARE(static_cast<QScatterSeries*>(mark)->pen().color(), QColor(Qt::black));

    const QRectF area = plot->chart()->plotArea();
    int texts = 0;
    for (QGraphicsItem* item : plot->chart()->childItems())
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item); text && text->isVisible()) {
            ++texts;
            QVERIFY(!text->mapRectToParent(text->boundingRect()).intersects(area));
            QVERIFY(plot->chart()->rect().contains(text->mapRectToParent(text->boundingRect())));
        }
    QCOMPARE(texts, 14 + 2 + 1); // a line a curve, a heading a bow, the dark band
}

// Left held from 1° goes no lower than 0.01°: at 0° the pass divides by zero. No failure box.
void CurveViewsTest::setsOnlyAnglesThatPass() {
    form_->CheckBoxRosso->setChecked(true);
    CurveWindow* window = openCurveWindowRecordingFailures();
    CurvePlot* plot = window->plot();
    plot->setFocus();
    form_->LabeledEditAI->setText(QStringLiteral("1"));
    for (int press = 0; press < 5; ++press)
        QTest::keyClick(plot, Qt::Key_Left);
    QCOMPARE(form_->LabeledEditAI->text(), QStringLiteral("0.01"));
    QVERIFY(failures_.isEmpty());
    QVERIFY(window->angleNotice()->isVisibleTo(window));
    QVERIFY(window->angleNotice()->text().contains(QStringLiteral("0.01")));
    // A drag past the left edge stops there too.
    const QRectF area = plot->chart()->plotArea();
    const QPoint inside = plot->positionOf(QPointF(30, 20)).toPoint();
    const QPoint outside(static_cast<int>(plot->mapFromScene(area.topLeft()).x()) - 30, inside.y());
    QTest::mousePress(plot->viewport(), Qt::LeftButton, Qt::NoModifier, inside);
    QVERIFY(std::abs(form_->LabeledEditAI->text().toDouble() - 30) < 0.5); // within a pixel
    QVERIFY(window->angleNotice()->isHidden());
    QMouseEvent drag(QEvent::MouseMove, outside, plot->viewport()->mapToGlobal(outside),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(plot->viewport(), &drag);
    QTest::mouseRelease(plot->viewport(), Qt::LeftButton, Qt::NoModifier, outside);
    QCOMPARE(form_->LabeledEditAI->text(), QStringLiteral("0.01"));
    QVERIFY(failures_.isEmpty());
}

// While the radius edit holds no number, a click or a key on the plot sets nothing and brings
// no failure box: the window says why instead.
void CurveViewsTest::setsNothingWhileTheRadiusDoesNotRead() {
    form_->CheckBoxRosso->setChecked(true);
    CurveWindow* window = openCurveWindowRecordingFailures();
    CurvePlot* plot = window->plot();
    form_->LabeledEditR->setText(QStringLiteral("15x"));
    failures_.clear(); // the radius edit's own pass fails, once, as typing it does
    plot->setFocus();
    for (int press = 0; press < 5; ++press)
        QTest::keyClick(plot, Qt::Key_Right);
    QTest::mouseClick(plot->viewport(), Qt::LeftButton, Qt::NoModifier,
                      plot->positionOf(QPointF(30, 20)).toPoint());
    QCOMPARE(form_->LabeledEditAI->text(), QStringLiteral("60"));
    QVERIFY(failures_.isEmpty());
    QVERIFY(window->angleNotice()->isVisibleTo(window));
    QVERIFY(window->angleNotice()->text().contains(QStringLiteral("raggio")));
    // Mended, the radius lets the plot set the angle again, and the notice goes.
    form_->LabeledEditR->setText(QStringLiteral("150"));
    QTest::keyClick(plot, Qt::Key_Right);
    QCOMPARE(form_->LabeledEditAI->text(), QStringLiteral("61.00"));
    QVERIFY(window->angleNotice()->isHidden());
}

// The drop is the picture's own, whatever the main window's radius (at 100 000 it filled the
// picture); "Raggi disegnati" changes the rays drawn, not the light, which is not counted again.
void CurveViewsTest::bundlePictureFitsItsViewAndDrawnRaysAreNotCounted() {
    form_->CheckBoxRosso->setChecked(true);
    form_->LabeledEditR->setText(QStringLiteral("100000"));
    CurveWindow* window = openCurveWindowRecordingFailures();
    window->views()->setCurrentWidget(window->bundle());
    BundleTab* bundle = window->bundle();
    BundlePicture* picture = bundle->pictureLabel();
    const int side = std::min(picture->width(), picture->height());
    QCOMPARE(picture->sketch().dropRadius, static_cast<int>(passes::kSketchDropShare * side));
    QVERIFY(bundle->rayCountBox()->accessibleDescription().contains(QStringLiteral("disegnati")));
    QTRY_VERIFY_WITH_TIMEOUT(bundle->light() != nullptr, 20000);
    const passes::BundleLight* light = bundle->light();
    bundle->rayCountBox()->setValue(200);
    QCOMPARE(picture->sketch().rays.size(), 200u);
    QVERIFY(!bundle->lightPending());
    QCOMPARE(bundle->light(), light);
    // The sunlight comes from the picture's edge to the drop, not across it.
    QCOMPARE(picture->sketch().sunlight.size(), 200u);
    for (const std::array<passes::SketchPoint, 2>& line : picture->sketch().sunlight) {
        QCOMPARE(line[0].x, 0.0);
        QVERIFY(line[1].x < picture->sketch().centre.x);
    }
    QVERIFY(picture->sketch().opacity < 1);
}

// Made on a thread of its own: the window takes events meanwhile. Its axes are titled whole and
// ticked at round values, and the tab says what the light is of: a slice, or the sphere.
void CurveViewsTest::lightIsMadeOffTheEventLoopWithRoundTicks() {
    form_->CheckBoxRosso->setChecked(true);
    form_->CheckBoxViola->setChecked(true);
    CurveWindow* window = openCurveWindowRecordingFailures();
    window->views()->setCurrentWidget(window->bundle());
    BundleTab* bundle = window->bundle();
    QVERIFY(bundle->lightPending());
    QVERIFY(bundle->light() == nullptr);
    QVERIFY(bundle->histogramView()->accessibleDescription().startsWith(QStringLiteral("Calcolo")));
    QTRY_VERIFY_WITH_TIMEOUT(bundle->light() != nullptr, 20000);
    QChart* chart = bundle->histogramView()->chart();
    for (QAbstractAxis* any : chart->axes()) {
        auto* valueAxis = static_cast<QValueAxis*>(any);
        QVERIFY(!valueAxis->titleText().isEmpty());
        QCOMPARE(valueAxis->tickType(), QValueAxis::TicksDynamic);
        QVERIFY(roundStep(valueAxis->tickInterval()));
    }
    QCOMPARE(chart->series().size(), 2);
    QVERIFY(bundle->lightNote()->text().contains(QStringLiteral("fetta della goccia")));
    QVERIFY(bundle->histogramView()->accessibleDescription().contains(QStringLiteral("fetta")));
    QCOMPARE(axis(chart, Qt::Vertical)->titleText(), QStringLiteral("Luce per grado"));

    // The drop as a sphere: light per solid angle, made again, and the tab says so.
    bundle->sphereBox()->setChecked(true);
    QVERIFY(bundle->lightPending());
    QTRY_VERIFY_WITH_TIMEOUT(bundle->light() != nullptr, 20000);
    QCOMPARE(bundle->light()->weighting, optics::Weighting::Sphere);
    QCOMPARE(axis(chart, Qt::Vertical)->titleText(), QStringLiteral("Luce per steradiante"));
    QVERIFY(bundle->lightNote()->text().contains(QStringLiteral("goccia intera")));
}

void CurveViewsTest::copiesEachViewsOwnTable() {
    form_->CheckBoxRosso->setChecked(true);
    CurveWindow* window = openCurveWindowRecordingFailures();
    window->copyValues();
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(
        QStringLiteral("Angolo di incidenza (°)\tRosso (°)\n")));
    window->views()->setCurrentWidget(window->bundle());
    QTRY_VERIFY_WITH_TIMEOUT(window->bundle()->light() != nullptr, 20000);
    window->copyValues();
    const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
    QCOMPARE(lines.front(), QStringLiteral("Banda\tDa (°)\tA (°)\tLuce per grado"));
    QCOMPARE(lines.size(), 1 + 424 + 1); // the bins up to Rosso's bow at 42.43°
    QVERIFY(lines[1].startsWith(QStringLiteral("Rosso\t0\t0.1")));
}

QTEST_MAIN(CurveViewsTest)
#include "window_curve_views_test.moc"
