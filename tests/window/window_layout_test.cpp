// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window at start-up, where it lays out its controls and how it shows its picture, on
// Qt's offscreen platform and at any pixel density.
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include "tests/window/form_under_test.h"
#include "tests/window/window_under_test.h"
#include "window/form/labeled_edit.h"
#include "window/form/picture_control.h"
#include "window/form/up_down.h"

class WindowLayoutTest : public QObject, protected WindowUnderTest {
    Q_OBJECT

  private slots:
    void init() { QVERIFY(openWindow()); }
    void cleanup() { closeWindow(); }

    void startsInItsInitialState();
    void controlsStandWhereTheLayoutPutsThem_data();
    void controlsStandWhereTheLayoutPutsThem();
    void pictureShownUnscaledAtTopLeft();
    void screenShowsThePictureAfterEveryStep();
};

void WindowLayoutTest::startsInItsInitialState() {
    FormUnderTest& form = *form_;
    QCOMPARE(form.windowTitle(), QStringLiteral("Iridella"));
    QCOMPARE(form.size(), QSize(796, 536));
    QCOMPARE(QFontMetrics(form.font()).height(), 13);
    QCOMPARE(form.LabeledEditAI->text(), QStringLiteral("60"));
    QCOMPARE(form.LabeledEditR->text(), QStringLiteral("150"));
    QCOMPARE(form.UpDownAI->position(), 60);
    QCOMPARE(form.UpDown1->position(), 150);
    for (auto* box : form.Panel1->findChildren<QCheckBox*>())
        QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
    for (QLabel* label : {form.Label1, form.Label2, form.Label3, form.Label4, form.Label5,
                          form.Label6, form.Label7}) {
        QVERIFY2(!label->isVisibleTo(&form), qPrintable(label->objectName()));
        QCOMPARE(label->text(), QStringLiteral("Angolo di Uscita:"));
    }
    for (QLabel* label : {form.LabelRosso, form.LAbelArancio, form.LabelGiallo, form.LabelVerde,
                          form.LabelBlu, form.LabelIndaco, form.LabelViola})
        QVERIFY2(label->text().isEmpty() && label->isVisible(), qPrintable(label->objectName()));
    // Building ran no command: no picture yet, and Start usable.
    QVERIFY(form.BitBtnStart->isEnabled());
    QVERIFY(form.BitBtnCancella->isEnabled());
    QCOMPARE(form.Image->scene().picture(), nullptr);
    QCOMPARE(QApplication::focusWidget(), form.LabeledEditAI);
    QCOMPARE(form.LabeledEditAI->selectedText(), QStringLiteral("60"));
}

void WindowLayoutTest::controlsStandWhereTheLayoutPutsThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    // A width of -1: the control is as wide as its caption needs.
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("Image") << "Image"
                           << "Form1" << QRect(0, 0, 560, 536);
    QTest::newRow("Panel1") << "Panel1"
                            << "Form1" << QRect(560, 0, 236, 536);
    QTest::newRow("LabeledEditAI") << "LabeledEditAI"
                                   << "Panel1" << QRect(16, 24, 177, 21);
    QTest::newRow("UpDownAI") << "UpDownAI"
                              << "Panel1" << QRect(193, 24, 16, 21);
    QTest::newRow("LabeledEditR") << "LabeledEditR"
                                  << "Panel1" << QRect(16, 64, 177, 21);
    QTest::newRow("UpDown1") << "UpDown1"
                             << "Panel1" << QRect(193, 64, 16, 21);
    QTest::newRow("BitBtnStart") << "BitBtnStart"
                                 << "Panel1" << QRect(40, 328, 75, 25);
    QTest::newRow("BitBtnCancella") << "BitBtnCancella"
                                    << "Panel1" << QRect(40, 368, 75, 25);
    // The band rows, 24 px apart: check box, caption label and value label.
    const struct {
        const char* checkBox;
        const char* caption;
        const char* value;
        int top;
    } rows[] = {
        {"CheckBoxRosso", "Label1", "LabelRosso", 128},
        {"CheckBoxArancio", "Label2", "LAbelArancio", 152},
        {"CheckBoxGiallo", "Label3", "LabelGiallo", 176},
        {"CheckBoxVerde", "Label4", "LabelVerde", 200},
        {"CheckBoxBlu", "Label5", "LabelBlu", 224},
        {"CheckBoxIndaco", "Label6", "LabelIndaco", 248},
        {"CheckBoxViola", "Label7", "LabelViola", 272},
    };
    for (const auto& row : rows) {
        QTest::newRow(row.checkBox) << row.checkBox << "Panel1" << QRect(16, row.top, -1, 17);
        QTest::newRow(row.caption) << row.caption << "Panel1" << QRect(96, row.top, -1, 13);
        QTest::newRow(row.value) << row.value << "Panel1" << QRect(184, row.top, -1, 13);
    }
}

void WindowLayoutTest::controlsStandWhereTheLayoutPutsThem() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QWidget* widget = control(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget(), control(parent));
    QCOMPARE(widget->pos(), geometry.topLeft());
    QCOMPARE(widget->height(), geometry.height());
    if (geometry.width() >= 0)
        QCOMPARE(widget->width(), geometry.width());
    // The caption label of each edit stands 3 px above it, left-aligned with it.
    if (auto* edit = qobject_cast<LabeledEdit*>(widget)) {
        QCOMPARE(edit->editLabel()->x(), edit->x());
        QCOMPARE(edit->editLabel()->geometry().bottom() + 1 + 3, edit->y());
    }
}

void WindowLayoutTest::pictureShownUnscaledAtTopLeft() {
    FormUnderTest& form = *form_;
    form.CheckBoxVerde->setChecked(true);
    form.BitBtnStart->click();
    const qreal ratio = form.Image->devicePixelRatio();
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    const raster::Picture* picture = form.Image->scene().picture();
    QVERIFY(picture);
    // The raster has the control's size in device pixels.
    QCOMPARE(picture->width(), qRound(560 * ratio));
    QCOMPARE(picture->height(), qRound(536 * ratio));

    // Enlarged: no recompute, the old picture at the top-left, the background beyond it.
    QSignalSpy starts(form.BitBtnStart, &QPushButton::clicked);
    form.resize(896, 636);
    QTRY_COMPARE(form.Image->size(), QSize(660, 636));
    QCOMPARE(form.Panel1->geometry(), QRect(660, 0, 236, 636));
    QCOMPARE(form.Image->scene().picture()->width(), qRound(560 * ratio));
    const QImage shown = form.grab().toImage();
    QCOMPARE(shown.size(), QSize(qRound(896 * ratio), qRound(636 * ratio)));
    const QColor background = form.palette().color(QPalette::Button);
    for (const QPoint device : {QPoint(0, 0), QPoint(picture->width() - 1, picture->height() - 1),
                                QPoint(picture->width() / 2, picture->height() / 3),
                                QPoint(picture->width() / 3, picture->height() / 2)})
        QCOMPARE(shown.pixel(device) | 0xFF000000u, picture->pixel(device.x(), device.y()));
    QCOMPARE(shown.pixelColor(picture->width() + 5, 10), background);
    QCOMPARE(shown.pixelColor(10, picture->height() + 5), background);

    // The next command fills the whole control again.
    form.BitBtnCancella->click();
    QCOMPARE(form.Image->scene().picture()->width(), qRound(660 * ratio));
    QCOMPARE(form.Image->scene().picture()->height(), qRound(636 * ratio));
}

void WindowLayoutTest::screenShowsThePictureAfterEveryStep() {
    FormUnderTest& form = *form_;
    for (QCheckBox* box : form.Panel1->findChildren<QCheckBox*>())
        box->setChecked(true);
    // Each step repaints only where bands were or are drawn; what reaches the screen must still
    // be the whole new picture, also after steps whose pictures were never painted.
    const std::vector<Action> steps = {
        [](FormUnderTest& f) { f.BitBtnStart->click(); },
        [](FormUnderTest& f) { f.UpDownAI->step(+1); },
        [](FormUnderTest& f) { f.UpDownAI->step(+1); },
        [](FormUnderTest& f) { f.LabeledEditAI->setText("5"); },
        [](FormUnderTest& f) { f.UpDown1->step(-1); },
        [](FormUnderTest& f) { f.BitBtnCancella->click(); },
        [](FormUnderTest& f) { f.LabeledEditAI->setText("89"); },
        [](FormUnderTest& f) {
            f.UpDownAI->step(-1);
            f.UpDownAI->step(-1);
            f.UpDownAI->step(-1);
        },
        [](FormUnderTest& f) {
            f.LabeledEditAI->setText("30");
            f.LabeledEditAI->setText("31");
        },
        [](FormUnderTest& f) {
            f.UpDown1->step(+1);
            f.UpDownAI->step(+1);
        },
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i](form);
        QCoreApplication::processEvents();
        const QImage screen = form.screen()->grabWindow(form.winId()).toImage();
        if (screen.size() != form.size() * form.devicePixelRatio())
            QSKIP("this platform grabs the screen at the window's size, not pixel for pixel");
        const raster::Picture* picture = form.Image->scene().picture();
        QVERIFY(picture);
        for (int row = 0; row < picture->height(); ++row)
            for (int column = 0; column < picture->width(); ++column)
                if ((screen.pixel(column, row) | 0xFF000000u) != picture->pixel(column, row))
                    QFAIL(qPrintable(QStringLiteral("step %1: pixel %2,%3 not shown")
                                         .arg(i)
                                         .arg(column)
                                         .arg(row)));
    }
}

QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
