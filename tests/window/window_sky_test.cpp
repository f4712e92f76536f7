// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The curve window's sky view: its tab, a sky computed off the event loop and stopped when its
// settings change, the current rays following a typed angle, and its saved picture's texts.

#include <cmath>
#include <numbers>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QProgressBar>
#include <QSpinBox>
#include <QStringList>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "tests/window/form_under_test.h"
#include "tests/window/window_under_test.h"
#include "window/curve/curve_window.h"
#include "window/curve/sky_view.h"
#include "window/form/labeled_edit.h"

namespace {

// The angle in degrees that a value label shows in radians, doubled: the ray's distance from
// the antisolar point after one reflection.
double skyAngleOfLabel(const QLabel* label) {
    return static_cast<double>(2 * numberIn(label->text(), u'.') * 180 /
                               std::numbers::pi_v<long double>);
}

// A sky takes a second or two on this machine's threads.
constexpr int kSkyWait = 60000;

} // namespace

class SkyViewTest : public QObject, protected WindowUnderTest {
    Q_OBJECT

  private slots:
    void init() {
        QVERIFY(openWindow());
        recordFailures();
    }
    void cleanup() { closeWindow(); }

    void tabShowsTheSkyComputedOffTheEventLoop();
    void aChangedSettingStopsTheSkyInHand();
    void currentRaysFollowATypedAngle();
    void savesTheSkyWithItsSettings();

  private:
    // The curve window with its sky view shown, the first sky computed.
    SkyView* openSky(CurveWindow*& window) {
        window = openCurveWindow(form_.get());
        window->views()->setCurrentWidget(window->sky());
        return window->sky();
    }
};

void SkyViewTest::tabShowsTheSkyComputedOffTheEventLoop() {
    CurveWindow* window = nullptr;
    SkyView* sky = openSky(window);
    QCOMPARE(window->views()->tabText(window->views()->indexOf(sky)), QStringLiteral("C&ielo"));
    // Every accelerator of the window once, whichever view is shown.
    QStringList accelerators;
    for (int tab = 0; tab < window->views()->count(); ++tab)
        accelerators << window->views()->tabText(tab).section(u'&', 1).left(1).toLower();
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        const QString text = control->property("text").toString();
        if (text.contains(u'&') && !window->views()->isAncestorOf(control))
            accelerators << text.section(u'&', 1).left(1).toLower();
    }
    for (const QWidget* control : sky->findChildren<QWidget*>()) {
        const QString text = control->property("text").toString();
        if (text.contains(u'&'))
            accelerators << text.section(u'&', 1).left(1).toLower();
    }
    QCOMPARE(accelerators.removeDuplicates(), 0);
    // Like the other views, it fits a small screen.
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    QVERIFY2(least.width() <= 480 && least.height() <= 400,
             qPrintable(QStringLiteral("%1x%2").arg(least.width()).arg(least.height())));
    // Shown, the view has started its sky and returned to the event loop at once.
    QVERIFY(sky->isComputing());
    QVERIFY(!sky->numbers());
    QVERIFY(sky->canvas()->accessibleDescription().contains(QStringLiteral("si sta calcolando")));
    QTRY_VERIFY_WITH_TIMEOUT(!sky->isComputing(), kSkyWait);
    QVERIFY(sky->numbers());
    QCOMPARE(sky->progressBar()->value(), sky->progressBar()->maximum());
    QCOMPARE(sky->numbers()->settings.orders, (std::vector<int>{1, 2}));
    QCOMPARE(sky->numbers()->bows.size(), 2u);
    QVERIFY(std::abs(sky->numbers()->bows[0].peak - 41.74) < 0.05);
    const QString description = sky->canvas()->accessibleDescription();
    QVERIFY2(description.contains(QStringLiteral("Primario: più luminoso a 41.7")),
             qPrintable(description));
    QVERIFY2(description.contains(QStringLiteral("rosso al bordo esterno")),
             qPrintable(description));
    QVERIFY2(description.contains(QStringLiteral("Banda scura")), qPrintable(description));
    QCOMPARE(sky->drawingDescription(), description);

    // The painted sky: bright yellow to orange across the primary, whatever pixel of the
    // scaled picture falls on its narrow peak, and black in the dark band.
    const QImage shown = sky->canvas()->grab().toImage();
    const double scale = shown.devicePixelRatio();
    const QRectF square = sky->skyRect();
    QVERIFY(square.width() >= 100);
    const auto at = [&](double degrees) {
        return shown.pixelColor(
            ((square.center() + QPointF(degrees / 60 * square.width() / 2, 0)) * scale).toPoint());
    };
    const auto yellowness = [](const QColor& c) { return c.red() + c.green() - 2 * c.blue(); };
    QColor brightest = at(40);
    for (double degrees = 40; degrees <= 43; degrees += 0.05)
        if (yellowness(at(degrees)) > yellowness(brightest))
            brightest = at(degrees);
    QVERIFY2(brightest.red() > 200 && brightest.green() > 80 && brightest.blue() < 60,
             qPrintable(brightest.name()));
    QCOMPARE(at(47).rgb(), QColor(Qt::black).rgb());

    // A setting changed: the view computes again, off the event loop, and shows the new sky.
    sky->orderBox(0)->setChecked(true);
    QVERIFY(sky->isComputing());
    QCOMPARE(sky->numbers()->settings.orders, (std::vector<int>{1, 2}));
    QTRY_VERIFY_WITH_TIMEOUT(!sky->isComputing(), kSkyWait);
    QCOMPARE(sky->numbers()->settings.orders, (std::vector<int>{0, 1, 2}));
    QVERIFY(sky->numbers()->darkBand->leastLuminance > 0);

    // Copia valori copies the sky's table.
    window->copyValues();
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(
        QStringLiteral("Angolo dal punto antisolare (°)\tX\tY\tZ\tx\ty\tR\tG\tB\n0\t")));
}

void SkyViewTest::aChangedSettingStopsTheSkyInHand() {
    CurveWindow* window = nullptr;
    SkyView* sky = openSky(window);
    QTRY_VERIFY_WITH_TIMEOUT(!sky->isComputing(), kSkyWait);
    // Typed quickly, each temperature supersedes the last: only the last is shown, and those
    // before it stop early.
    for (const int temperature : {21, 22, 23, 24, 0})
        sky->temperatureBox()->setValue(temperature);
    QVERIFY(sky->isComputing());
    QTRY_VERIFY_WITH_TIMEOUT(!sky->isComputing(), kSkyWait);
    QCOMPARE(sky->numbers()->settings.temperatureC, 0);
    QTRY_COMPARE_WITH_TIMEOUT(sky->stoppedComputations(), 4, kSkyWait);
    // Colder water, a smaller bow.
    QVERIFY(sky->numbers()->bows[0].peak < 41.74);
    // No order: a dark sky, at once.
    for (int order = 0; order <= 5; ++order)
        sky->orderBox(order)->setChecked(false);
    QVERIFY(!sky->isComputing());
    QVERIFY(!sky->numbers());
    QVERIFY(sky->canvas()->accessibleDescription().contains(QStringLiteral("buio")));
}

void SkyViewTest::currentRaysFollowATypedAngle() {
    form_->CheckBoxRosso->setChecked(true);
    CurveWindow* window = nullptr;
    SkyView* sky = openSky(window);
    window->secondaryBox()->setChecked(true);
    // No picture yet, so no current ray.
    QVERIFY(sky->rayMarks().empty());
    form_->LabeledEditAI->setText(QStringLiteral("59.5"));
    QCOMPARE(sky->rayMarks().size(), 2u);
    QCOMPARE(sky->rayMarks()[0].bow, passes::Bow::Primary);
    QVERIFY(std::abs(sky->rayMarks()[0].skyAngle - skyAngleOfLabel(form_->LabelRosso)) < 1e-12);
    const double at595 = sky->rayMarks()[1].skyAngle;
    form_->LabeledEditAI->setText(QStringLiteral("70"));
    QVERIFY(std::abs(sky->rayMarks()[0].skyAngle - skyAngleOfLabel(form_->LabelRosso)) < 1e-12);
    QVERIFY(sky->rayMarks()[1].skyAngle != at595);
    QTRY_VERIFY_WITH_TIMEOUT(!sky->isComputing(), kSkyWait);
    QVERIFY2(sky->canvas()->accessibleDescription().contains(
                 QStringLiteral("Raggio attuale Rosso secondario a ")),
             qPrintable(sky->canvas()->accessibleDescription()));
    // The clear command leaves no ray in the picture.
    form_->BitBtnCancellaClick(nullptr);
    QVERIFY(sky->rayMarks().empty());
}

void SkyViewTest::savesTheSkyWithItsSettings() {
    CurveWindow* window = nullptr;
    SkyView* sky = openSky(window);
    sky->temperatureBox()->setValue(5);
    sky->sunDiscBox()->setChecked(false);
    sky->polarisationBox()->setCurrentIndex(2);
    QTRY_VERIFY_WITH_TIMEOUT(!sky->isComputing(), kSkyWait);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("cielo.png"));
    window->setFileChooser([&](QWidget*, const QString& suffix) {
        return suffix == u"png" ? path : folder.filePath(QStringLiteral("cielo.svg"));
    });
    window->saveCurveAsPng();
    QImageReader reader(path);
    const QImage image = reader.read();
    QVERIFY(!image.isNull());
    QCOMPARE(image.text(QStringLiteral("Title")), QStringLiteral("Cielo"));
    QCOMPARE(image.text(QStringLiteral("Orders")), QStringLiteral("1,2"));
    QCOMPARE(image.text(QStringLiteral("Temperature")), QStringLiteral("5 C"));
    QCOMPARE(image.text(QStringLiteral("Sun")), QStringLiteral("point"));
    QCOMPARE(image.text(QStringLiteral("Spectrum")), QStringLiteral("d65"));
    QCOMPARE(image.text(QStringLiteral("Polarisation")), QStringLiteral("p"));
    QCOMPARE(image.text(QStringLiteral("Size")),
             QStringLiteral("%1x%2").arg(image.width()).arg(image.height()));
    window->saveCurveAsSvg();
    QFile svg(folder.filePath(QStringLiteral("cielo.svg")));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray drawing = svg.readAll();
    QVERIFY(drawing.contains("<title>Cielo</title>"));
    QVERIFY(drawing.contains("<image"));
    QVERIFY(failures_.isEmpty());
}

QTEST_MAIN(SkyViewTest)
#include "window_sky_test.moc"
