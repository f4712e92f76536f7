// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's first place: centred on the desktop by its outer frame, never past the desktop's
// top-left corner. The offscreen platform frames its windows as a window manager would (2 px
// each side), so the frame shows here; tests/e2e/run_centring.py does the same under a real
// window manager.
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "tests/window/form_under_test.h"
#include "window/placement.h"

class PlacementTest : public QObject {
    Q_OBJECT

  private slots:
    void centredPosition_data();
    void centredPosition();
    void windowIsCentredByItsFrame_data();
    void windowIsCentredByItsFrame();
};

void PlacementTest::centredPosition_data() {
    QTest::addColumn<QRect>("desktop");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("full HD, a thin frame")
        << QRect(0, 0, 1920, 1080) << QSize(798, 561) << QPoint(561, 259);
    QTest::newRow("div truncates") << QRect(0, 0, 1281, 801) << QSize(812, 572) << QPoint(234, 114);
    QTest::newRow("wider than the desktop")
        << QRect(0, 0, 800, 600) << QSize(812, 572) << QPoint(0, 14);
    QTest::newRow("larger both ways") << QRect(0, 0, 640, 480) << QSize(812, 572) << QPoint(0, 0);
    QTest::newRow("desktop not at the origin")
        << QRect(-1920, -200, 3840, 1280) << QSize(800, 600) << QPoint(-1920 + 1520, -200 + 340);
}

void PlacementTest::centredPosition() {
    QFETCH(QRect, desktop);
    QFETCH(QSize, frame);
    QFETCH(QPoint, position);
    QCOMPARE(::centredPosition(desktop, frame), position);
}

void PlacementTest::windowIsCentredByItsFrame_data() {
    QTest::addColumn<QSize>("size"); // the client area, 0 × 0 for the window's own
    QTest::newRow("as built") << QSize();
    QTest::newRow("larger than the desktop") << QSize(3000, 3000);
}

void PlacementTest::windowIsCentredByItsFrame() {
    QFETCH(QSize, size);
    FormUnderTest form;
    if (size.isValid())
        form.resize(size);
    centreOnDesktop(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect desktop = form.screen()->virtualGeometry();
    QTRY_VERIFY(!form.windowHandle()->frameMargins().isNull());
    const QSize frame = form.frameGeometry().size();
    QVERIFY(frame.width() > form.width() && frame.height() > form.height());
    const int left = std::max(0, (desktop.width() - frame.width()) / 2);
    const int top = std::max(0, (desktop.height() - frame.height()) / 2);
    QTRY_COMPARE(form.frameGeometry().topLeft(), desktop.topLeft() + QPoint(left, top));
    QCOMPARE(form.frameGeometry().size(), frame);
}

QTEST_MAIN(PlacementTest)
#include "window_placement_test.moc"
