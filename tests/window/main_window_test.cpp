// The main window driven as the user drives it, on Qt's offscreen platform: its wiring, its
// keyboard, its focus rules, the display of failures and the clear command.
#include <clocale>
#include <functional>
#include <locale.h>
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QThread>

#include "window/mouse_capture.h"
#include "window/labeled_edit.h"
#include "window/main_window.h"
#include "window/picture_control.h"
#include "window/show_failure.h"
#include "window/up_down.h"
#include "raster/scene.h"

namespace {

// What one user action made the window do.
enum class Outcome { Nothing, Recompute, Clear };

using Action = std::function<void(TForm1&)>;

// A failure display that records instead of showing a box.
struct ShownFailure {
    QString caption;
    QString text;
    bool spinArrowHeld = false;
    bool mouseCaptured = false;
};

constexpr raster::Colour kMarker = raster::Colour::fromRgb(1, 2, 3);

QPoint upperArrow(const UpDown* spin) {
    return QPoint(spin->width() / 2, 3);
}
QPoint lowerArrow(const UpDown* spin) {
    return QPoint(spin->width() / 2, spin->height() - 3);
}

} // namespace

Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Action)

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void startsInItsInitialState();
    void controlsStandWhereTheLayoutPutsThem_data();
    void controlsStandWhereTheLayoutPutsThem();
    void eventsRunTheirCommands_data();
    void eventsRunTheirCommands();
    void keyboard_data();
    void keyboard();
    void spinButtonsStopAtTheirBounds_data();
    void spinButtonsStopAtTheirBounds();
    void editEnteredOtherThanByClickSelectsAll_data();
    void editEnteredOtherThanByClickSelectsAll();
    void startDisabledUnderTheFocusLeavesItWithTheWindow();
    void failureText_data();
    void failureText();
    void applicationTitle_data();
    void applicationTitle();
    void failuresAreShownAndTheFocusComesBack_data();
    void failuresAreShownAndTheFocusComesBack();
    void heldSpinArrowStopsBeforeTheFailureIsShown();
    void heldSpinArrowNeverQueuesStepsBehindRepaints();
    void clearCommandTakesTheWindowBackToTheBareDrop();
    void pictureShownUnscaledAtTopLeft();
    void screenShowsThePictureAfterEveryStep();
    void localeChangeRereadsTheDecimalSeparator();

  private:
    QWidget* control(const QString& name) const;
    // A window that has run a recompute with Rosso ticked, then (for an enabled Start) a clear;
    // then Giallo is ticked and a marker pixel set, so that each command shows in its own way.
    void prepare(bool startEnabled);
    Outcome outcome() const;
    QList<ShownFailure>& recordFailures();

    std::unique_ptr<TForm1> form_;
    QList<ShownFailure> failures_;
};

void MainWindowTest::init() {
    failures_.clear();
    form_ = std::make_unique<TForm1>();
    form_->show();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void MainWindowTest::cleanup() {
    form_.reset();
}

QWidget* MainWindowTest::control(const QString& name) const {
    return name == u"Form1" ? form_.get() : form_->findChild<QWidget*>(name);
}

QList<ShownFailure>& MainWindowTest::recordFailures() {
    form_->setFailureDisplay([this](QWidget*, const QString& caption, const QString& text) {
        failures_.append({caption, text, form_->UpDownAI->isHeld() || form_->UpDown1->isHeld(),
                          mouseCaptureHolder() != nullptr || QWidget::mouseGrabber() != nullptr});
    });
    return failures_;
}

void MainWindowTest::prepare(bool startEnabled) {
    form_->CheckBoxRosso->setChecked(true);
    form_->BitBtnStartClick(nullptr);
    if (startEnabled)
        form_->BitBtnCancellaClick(nullptr);
    form_->CheckBoxGiallo->setChecked(true);
    raster::Scene& scene = form_->image();
    scene.plotPoint(-(scene.controlWidth() / 2), scene.controlHeight() / 2, kMarker);
    QCOMPARE(form_->BitBtnStart->isEnabled(), startEnabled);
}

Outcome MainWindowTest::outcome() const {
    if (form_->Label3->isVisibleTo(form_.get()))
        return Outcome::Recompute;
    const raster::Picture* picture = form_->Image->scene().picture();
    if (picture && picture->colourAt(0, 0) != kMarker)
        return Outcome::Clear;
    return Outcome::Nothing;
}

void MainWindowTest::startsInItsInitialState() {
    TForm1& form = *form_;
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

void MainWindowTest::controlsStandWhereTheLayoutPutsThem_data() {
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
    const char* keys[] = {"Rosso", "Arancio", "Giallo", "Verde", "Blu", "Indaco", "Viola"};
    const char* values[] = {"LabelRosso", "LAbelArancio", "LabelGiallo", "LabelVerde",
                            "LabelBlu",   "LabelIndaco",  "LabelViola"};
    const int captionOfBand[] = {1, 2, 3, 4, 5, 6, 7};
    for (int band = 0; band < 7; ++band) {
        const int top = 128 + 24 * band;
        const QString box = QStringLiteral("CheckBox") + QString::fromLatin1(keys[band]);
        QTest::newRow(qPrintable(box)) << box << "Panel1" << QRect(16, top, -1, 17);
        const QString caption = QStringLiteral("Label%1").arg(captionOfBand[band]);
        QTest::newRow(qPrintable(caption)) << caption << "Panel1" << QRect(96, top, -1, 13);
        QTest::newRow(values[band]) << values[band] << "Panel1" << QRect(184, top, -1, 13);
    }
}

void MainWindowTest::controlsStandWhereTheLayoutPutsThem() {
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

void MainWindowTest::eventsRunTheirCommands_data() {
    QTest::addColumn<bool>("startEnabled");
    QTest::addColumn<Action>("action");
    QTest::addColumn<Outcome>("expected");
    QTest::newRow("angle text changed")
        << true << Action([](TForm1& f) { f.LabeledEditAI->setText("61"); }) << Outcome::Recompute;
    QTest::newRow("radius text changed, Start disabled")
        << false << Action([](TForm1& f) { f.LabeledEditR->setText("151"); }) << Outcome::Recompute;
    QTest::newRow("typing into the radius") << true << Action([](TForm1& f) {
        f.LabeledEditR->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(f.LabeledEditR, Qt::Key_5);
    }) << Outcome::Recompute;
    QTest::newRow("same angle text set again")
        << true << Action([](TForm1& f) { f.LabeledEditAI->setText(f.LabeledEditAI->text()); })
        << Outcome::Nothing;
    QTest::newRow("Start clicked")
        << true << Action([](TForm1& f) { QTest::mouseClick(f.BitBtnStart, Qt::LeftButton); })
        << Outcome::Recompute;
    QTest::newRow("disabled Start clicked")
        << false << Action([](TForm1& f) { QTest::mouseClick(f.BitBtnStart, Qt::LeftButton); })
        << Outcome::Nothing;
    QTest::newRow("Cancella clicked")
        << false << Action([](TForm1& f) { QTest::mouseClick(f.BitBtnCancella, Qt::LeftButton); })
        << Outcome::Clear;
    QTest::newRow("check box ticked")
        << true << Action([](TForm1& f) { QTest::mouseClick(f.CheckBoxVerde, Qt::LeftButton); })
        << Outcome::Nothing;
    QTest::newRow("angle spin button stepped") << false << Action([](TForm1& f) {
        QTest::mouseClick(f.UpDownAI, Qt::LeftButton, {}, upperArrow(f.UpDownAI));
    }) << Outcome::Recompute;
    QTest::newRow("radius spin button stepped") << true << Action([](TForm1& f) {
        QTest::mouseClick(f.UpDown1, Qt::LeftButton, {}, lowerArrow(f.UpDown1));
    }) << Outcome::Recompute;
}

void MainWindowTest::eventsRunTheirCommands() {
    QFETCH(bool, startEnabled);
    QFETCH(Action, action);
    QFETCH(Outcome, expected);
    prepare(startEnabled);
    QSignalSpy angleChanges(form_->LabeledEditAI, &QLineEdit::textChanged);
    QSignalSpy radiusChanges(form_->LabeledEditR, &QLineEdit::textChanged);
    action(*form_);
    QCOMPARE(outcome(), expected);
    // One report of a change per changed text, never more.
    QVERIFY(angleChanges.count() + radiusChanges.count() <= 1);
}

void MainWindowTest::keyboard_data() {
    QTest::addColumn<QString>("focus"); // the control with the focus, or Form1 for none
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("startEnabled");
    QTest::addColumn<Outcome>("expected");
    QTest::addColumn<QString>("focusAfter");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;

    QTest::newRow("Esc in an edit") << "LabeledEditAI" << int(Qt::Key_Escape) << none << false
                                    << Outcome::Clear << "LabeledEditAI";
    QTest::newRow("Esc with no control focused")
        << "Form1" << int(Qt::Key_Escape) << none << false << Outcome::Clear << "Form1";
    QTest::newRow("Enter on Start")
        << "BitBtnStart" << int(Qt::Key_Return) << none << true << Outcome::Recompute << "Form1";
    QTest::newRow("keypad Enter on Cancella")
        << "BitBtnCancella" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
        << false << Outcome::Clear << "BitBtnCancella";
    QTest::newRow("Enter in an edit") << "LabeledEditR" << int(Qt::Key_Return) << none << true
                                      << Outcome::Nothing << "LabeledEditR";
    QTest::newRow("Enter on a check box") << "CheckBoxBlu" << int(Qt::Key_Return) << none << true
                                          << Outcome::Nothing << "CheckBoxBlu";
    QTest::newRow("Space on Cancella") << "BitBtnCancella" << int(Qt::Key_Space) << none << false
                                       << Outcome::Clear << "BitBtnCancella";
    QTest::newRow("Space on a check box") << "CheckBoxViola" << int(Qt::Key_Space) << none << true
                                          << Outcome::Nothing << "CheckBoxViola";
    QTest::newRow("Alt+S in an edit") << "LabeledEditAI" << int(Qt::Key_S) << alt << true
                                      << Outcome::Recompute << "LabeledEditAI";
    QTest::newRow("Alt+S, Start disabled")
        << "LabeledEditAI" << int(Qt::Key_S) << alt << false << Outcome::Nothing << "LabeledEditAI";
    QTest::newRow("Alt+C in an edit")
        << "LabeledEditR" << int(Qt::Key_C) << alt << false << Outcome::Clear << "LabeledEditR";
    QTest::newRow("Alt+C with no control focused")
        << "Form1" << int(Qt::Key_C) << alt << false << Outcome::Clear << "Form1";
    QTest::newRow("S on Cancella") << "BitBtnCancella" << int(Qt::Key_S) << none << true
                                   << Outcome::Recompute << "BitBtnCancella";
    QTest::newRow("S on a check box, Start disabled")
        << "CheckBoxRosso" << int(Qt::Key_S) << none << false << Outcome::Nothing
        << "CheckBoxRosso";
    QTest::newRow("C on a check box") << "CheckBoxIndaco" << int(Qt::Key_C) << none << false
                                      << Outcome::Clear << "CheckBoxIndaco";
    QTest::newRow("Up in the angle edit") << "LabeledEditAI" << int(Qt::Key_Up) << none << false
                                          << Outcome::Recompute << "LabeledEditAI";
    QTest::newRow("Down in the radius edit") << "LabeledEditR" << int(Qt::Key_Down) << none << false
                                             << Outcome::Recompute << "LabeledEditR";
    QTest::newRow("Left on Cancella") << "BitBtnCancella" << int(Qt::Key_Left) << none << true
                                      << Outcome::Nothing << "BitBtnStart";
    QTest::newRow("Up on Cancella, Start disabled") << "BitBtnCancella" << int(Qt::Key_Up) << none
                                                    << false << Outcome::Nothing << "LabeledEditR";
    QTest::newRow("Down on Start") << "BitBtnStart" << int(Qt::Key_Down) << none << true
                                   << Outcome::Nothing << "BitBtnCancella";
    QTest::newRow("Right on the last check box")
        << "CheckBoxViola" << int(Qt::Key_Right) << none << true << Outcome::Nothing << "UpDownAI";
    QTest::newRow("Up on the first check box") << "CheckBoxRosso" << int(Qt::Key_Up) << none << true
                                               << Outcome::Nothing << "BitBtnCancella";
    QTest::newRow("Tab from the angle edit") << "LabeledEditAI" << int(Qt::Key_Tab) << none << true
                                             << Outcome::Nothing << "LabeledEditR";
    QTest::newRow("Tab to Start") << "LabeledEditR" << int(Qt::Key_Tab) << none << true
                                  << Outcome::Nothing << "BitBtnStart";
    QTest::newRow("Tab past a disabled Start") << "LabeledEditR" << int(Qt::Key_Tab) << none
                                               << false << Outcome::Nothing << "BitBtnCancella";
    QTest::newRow("Tab from the last tab stop") << "CheckBoxViola" << int(Qt::Key_Tab) << none
                                                << true << Outcome::Nothing << "LabeledEditAI";
    QTest::newRow("Tab with no control focused")
        << "Form1" << int(Qt::Key_Tab) << none << false << Outcome::Nothing << "LabeledEditAI";
    QTest::newRow("Tab from a spin button")
        << "UpDownAI" << int(Qt::Key_Tab) << none << true << Outcome::Nothing << "LabeledEditAI";
    QTest::newRow("Shift+Tab from the first tab stop")
        << "LabeledEditAI" << int(Qt::Key_Backtab) << shift << true << Outcome::Nothing
        << "CheckBoxViola";
    QTest::newRow("Shift+Tab from a spin button") << "UpDown1" << int(Qt::Key_Backtab) << shift
                                                  << true << Outcome::Nothing << "CheckBoxViola";
    QTest::newRow("Shift+Tab past a disabled Start")
        << "BitBtnCancella" << int(Qt::Key_Backtab) << shift << false << Outcome::Nothing
        << "LabeledEditR";
}

void MainWindowTest::keyboard() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, startEnabled);
    QFETCH(Outcome, expected);
    QFETCH(QString, focusAfter);
    prepare(startEnabled);
    control(focus)->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), control(focus));
    const QString angle = form_->LabeledEditAI->text();
    const QString radius = form_->LabeledEditR->text();
    const bool violaTicked = form_->CheckBoxViola->isChecked();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);

    QCOMPARE(outcome(), expected);
    QCOMPARE(QApplication::focusWidget(), control(focusAfter));
    QVERIFY(form_->isVisible());
    // Only the arrows in an edit change its text, by one step; only Space ticks a box.
    const int angleStep = focus == u"LabeledEditAI" && key == Qt::Key_Up ? 1 : 0;
    const int radiusStep = focus == u"LabeledEditR" && key == Qt::Key_Down ? -1 : 0;
    QCOMPARE(form_->LabeledEditAI->text().toInt(), angle.toInt() + angleStep);
    QCOMPARE(form_->LabeledEditR->text().toInt(), radius.toInt() + radiusStep);
    QCOMPARE(form_->CheckBoxViola->isChecked(),
             violaTicked != (focus == u"CheckBoxViola" && key == Qt::Key_Space));
}

void MainWindowTest::spinButtonsStopAtTheirBounds_data() {
    QTest::addColumn<QString>("spin");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("expected");
    QTest::newRow("angle up at 90") << "UpDownAI"
                                    << "90" << +1 << "90";
    QTest::newRow("angle down at 0") << "UpDownAI"
                                     << "0" << -1 << "0";
    QTest::newRow("angle up at 89") << "UpDownAI"
                                    << "89" << +1 << "90";
    QTest::newRow("radius up at 300") << "UpDown1"
                                      << "300" << +1 << "300";
    QTest::newRow("radius down at 0") << "UpDown1"
                                      << "0" << -1 << "0";
    QTest::newRow("radius down at 1") << "UpDown1"
                                      << "1" << -1 << "0";
    QTest::newRow("typed beyond the range") << "UpDownAI"
                                            << "95" << -1 << "89";
    QTest::newRow("typed text not a number") << "UpDown1"
                                             << "abc" << +1 << "151";
}

void MainWindowTest::spinButtonsStopAtTheirBounds() {
    QFETCH(QString, spin);
    QFETCH(QString, text);
    QFETCH(int, direction);
    QFETCH(QString, expected);
    recordFailures();
    auto* upDown = static_cast<UpDown*>(control(spin));
    upDown->buddy()->setText(text);
    QTest::mouseClick(upDown, Qt::LeftButton, {},
                      direction > 0 ? upperArrow(upDown) : lowerArrow(upDown));
    QCOMPARE(upDown->buddy()->text(), expected);
}

void MainWindowTest::editEnteredOtherThanByClickSelectsAll_data() {
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("selectsAll");
    QTest::newRow("Tab") << int(Qt::TabFocusReason) << true;
    QTest::newRow("Shift+Tab") << int(Qt::BacktabFocusReason) << true;
    QTest::newRow("accelerator") << int(Qt::ShortcutFocusReason) << true;
    QTest::newRow("mouse click") << int(Qt::MouseFocusReason) << false;
}

void MainWindowTest::editEnteredOtherThanByClickSelectsAll() {
    QFETCH(int, reason);
    QFETCH(bool, selectsAll);
    form_->CheckBoxRosso->setFocus(Qt::OtherFocusReason);
    QVERIFY(!form_->LabeledEditR->hasSelectedText());
    form_->LabeledEditR->setFocus(Qt::FocusReason(reason));
    QCOMPARE(form_->LabeledEditR->selectedText(), selectsAll ? QStringLiteral("150") : QString());
}

void MainWindowTest::startDisabledUnderTheFocusLeavesItWithTheWindow() {
    form_->BitBtnStart->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form_->BitBtnStart, Qt::Key_Space);
    QVERIFY(!form_->BitBtnStart->isEnabled());
    QCOMPARE(QApplication::focusWidget(), form_.get());
    QTest::keyClick(form_.get(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->LabeledEditAI);
    QCOMPARE(form_->LabeledEditAI->selectedText(), QStringLiteral("60"));
}

void MainWindowTest::failureText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("letter") << "Invalid floating point operation"
                            << "Invalid floating point operation.";
    QTest::newRow("full stop") << "'abc' is not a valid integer value."
                               << "'abc' is not a valid integer value.";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("quote") << "'' is not a valid integer value"
                           << "'' is not a valid integer value.";
    QTest::newRow("closing quote, code 39") << "'x'"
                                            << "'x'";
    QTest::newRow("slash, code 47") << "a/"
                                    << "a/.";
    QTest::newRow("digit") << "error 7"
                           << "error 7.";
    QTest::newRow("hyphen, code 45") << "a-"
                                     << "a-";
    QTest::newRow("comma") << "a,"
                           << "a,";
    QTest::newRow("bracket") << "(a)"
                             << "(a)";
    QTest::newRow("exclamation") << "a!"
                                 << "a!";
    QTest::newRow("blank") << "a "
                           << "a ";
    QTest::newRow("non-ASCII letter") << QStringLiteral("perché") << QStringLiteral("perché.");
}

void MainWindowTest::failureText() {
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(FailureText(message), text);
}

void MainWindowTest::applicationTitle_data() {
    QTest::addColumn<QString>("programFile");
    QTest::addColumn<QString>("title");
    QTest::newRow("lower case") << "/usr/bin/iridella"
                                << "iridella";
    QTest::newRow("capitalised") << "/opt/Iridella"
                                 << "Iridella";
    QTest::newRow("all capitals") << "IRIDELLA"
                                  << "Iridella";
    QTest::newRow("extension") << "/tmp/IRIDELLA.EXE"
                               << "Iridella";
    QTest::newRow("cut at the first dot") << "iri.della.bin"
                                          << "iri";
    QTest::newRow("first left alone") << "iRIDELLA"
                                      << "iridella";
    QTest::newRow("dot first") << "/x/.Iridella"
                               << "";
    QTest::newRow("non-ASCII") << QStringLiteral("ÈRIDE") << QStringLiteral("Èride");
}

void MainWindowTest::applicationTitle() {
    QFETCH(QString, programFile);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitleFromFile(programFile), title);
}

void MainWindowTest::failuresAreShownAndTheFocusComesBack_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("startEnabledAfter");
    QTest::newRow("radius not a number, clear") << "BitBtnCancella" << Action([](TForm1& f) {
        f.LabeledEditR->blockSignals(true);
        f.LabeledEditR->setText("abc");
        f.LabeledEditR->blockSignals(false);
        f.BitBtnCancella->click();
    }) << "'abc' is not a valid integer value." << false;
    QTest::newRow("radius emptied while typing") << "LabeledEditR" << Action([](TForm1& f) {
        f.LabeledEditR->setCursorPosition(3);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(f.LabeledEditR, Qt::Key_Backspace);
    }) << "'' is not a valid integer value." << false;
    QTest::newRow("angle not a number") << "LabeledEditAI" << Action([](TForm1& f) {
        f.LabeledEditAI->end(false);
        QTest::keyClicks(f.LabeledEditAI, "x");
    }) << "'60x' is not a valid floating point value."
                                        << false;
    QTest::newRow("angle overflows the ray path")
        << "Form1" << Action([](TForm1& f) { f.LabeledEditAI->setText("1e400"); })
        << "Floating point overflow." << false;
}

void MainWindowTest::failuresAreShownAndTheFocusComesBack() {
    QFETCH(QString, focus);
    QFETCH(Action, action);
    QFETCH(QString, text);
    QFETCH(bool, startEnabledAfter);
    prepare(false);
    QList<ShownFailure>& shown = recordFailures();
    control(focus)->setFocus(Qt::MouseFocusReason);
    const int cursor = form_->LabeledEditAI->cursorPosition();
    action(*form_);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].caption, ApplicationTitle());
    QCOMPARE(shown[0].text, text);
    QCOMPARE(form_->BitBtnStart->isEnabled(), startEnabledAfter);
    QCOMPARE(QApplication::focusWidget(), control(focus));
    if (focus == u"LabeledEditAI") // the user goes on typing where they were
        QCOMPARE(form_->LabeledEditAI->cursorPosition(), cursor + 1);
}

void MainWindowTest::heldSpinArrowStopsBeforeTheFailureIsShown() {
    QList<ShownFailure>& shown = recordFailures();
    form_->LabeledEditR->setText("abc");
    shown.clear();
    QTest::mousePress(form_->UpDownAI, Qt::LeftButton, {}, upperArrow(form_->UpDownAI));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QStringLiteral("'abc' is not a valid integer value."));
    QVERIFY(!shown[0].spinArrowHeld);
    QVERIFY(!shown[0].mouseCaptured);
    // Nothing repeats afterwards, though the button was never released.
    QTest::qWait(2 * QApplication::style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold));
    QCOMPARE(form_->LabeledEditAI->text(), QStringLiteral("61"));
    QCOMPARE(shown.size(), 1);
}

void MainWindowTest::heldSpinArrowNeverQueuesStepsBehindRepaints() {
    form_->CheckBoxRosso->setChecked(true);
    int paints = 0;
    int paintsAtLastStep = 0;
    int stepsWithoutPaint = 0;
    struct PaintCounter : QObject {
        int* count;
        explicit PaintCounter(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* e) override {
            // Each repaint slower than the arrow's repeat.
            if (e->type() == QEvent::Paint) {
                ++*count;
                QThread::msleep(200);
            }
            return false;
        }
    } counter(&paints);
    form_->Image->installEventFilter(&counter);
    QSignalSpy steps(form_->LabeledEditAI, &QLineEdit::textChanged);
    connect(form_->LabeledEditAI, &QLineEdit::textChanged, this, [&] {
        if (steps.count() > 1 && paints == paintsAtLastStep)
            ++stepsWithoutPaint;
        paintsAtLastStep = paints;
    });
    QTest::mousePress(form_->UpDownAI, Qt::LeftButton, {}, upperArrow(form_->UpDownAI));
    QTRY_VERIFY_WITH_TIMEOUT(steps.count() >= 5, 5000);
    QTest::mouseRelease(form_->UpDownAI, Qt::LeftButton, {}, upperArrow(form_->UpDownAI));
    const int stepsHeld = steps.count();
    QTest::qWait(300);
    QCOMPARE(steps.count(), stepsHeld);
    QCOMPARE(stepsWithoutPaint, 0);
    QCOMPARE(form_->LabeledEditAI->text().toInt(), 60 + stepsHeld);
}

void MainWindowTest::clearCommandTakesTheWindowBackToTheBareDrop() {
    TForm1& form = *form_;
    form.CheckBoxRosso->setChecked(true);
    form.CheckBoxBlu->setChecked(true);
    form.BitBtnStart->click();
    QVERIFY(form.Label1->isVisible() && form.Label5->isVisible());
    const QString red = form.LabelRosso->text();
    QVERIFY(!red.isEmpty());

    raster::Scene bare;
    bare.setControlSize(form.Image->scene().controlWidth(), form.Image->scene().controlHeight());
    bare.resetScene(150);
    bare.drawAxes();
    for (int round = 0; round < 2; ++round) { // clearing twice gives what clearing once gives
        QTest::keyClick(&form, Qt::Key_C, Qt::AltModifier);
        const raster::Picture* picture = form.Image->scene().picture();
        QVERIFY(picture);
        QCOMPARE(picture->width(), bare.picture()->width());
        QCOMPARE(picture->height(), bare.picture()->height());
        QVERIFY(std::equal(picture->data(), picture->data() + picture->width() * picture->height(),
                           bare.picture()->data()));
        QVERIFY(!form.Label1->isVisible() && !form.Label5->isVisible());
        QVERIFY(form.LabelRosso->text().isEmpty() && form.LabelBlu->text().isEmpty());
        QVERIFY(form.CheckBoxRosso->isChecked() && form.CheckBoxBlu->isChecked());
        QVERIFY(form.BitBtnStart->isEnabled());
        QCOMPARE(form.LabeledEditAI->text(), QStringLiteral("60"));
        QCOMPARE(form.LabeledEditR->text(), QStringLiteral("150"));
    }
    form.BitBtnStart->click();
    QVERIFY(form.Label1->isVisible() && form.Label5->isVisible());
    QCOMPARE(form.LabelRosso->text(), red);
}

void MainWindowTest::pictureShownUnscaledAtTopLeft() {
    TForm1& form = *form_;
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

void MainWindowTest::screenShowsThePictureAfterEveryStep() {
    TForm1& form = *form_;
    for (QCheckBox* box : form.Panel1->findChildren<QCheckBox*>())
        box->setChecked(true);
    // Each step repaints only where bands were or are drawn; what reaches the screen must still
    // be the whole new picture.
    const std::vector<Action> steps = {
        [](TForm1& f) { f.BitBtnStart->click(); },
        [](TForm1& f) { f.UpDownAI->step(+1); },
        [](TForm1& f) { f.UpDownAI->step(+1); },
        [](TForm1& f) { f.LabeledEditAI->setText("5"); },
        [](TForm1& f) { f.UpDown1->step(-1); },
        [](TForm1& f) { f.BitBtnCancella->click(); },
        [](TForm1& f) { f.LabeledEditAI->setText("89"); },
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i](form);
        QCoreApplication::processEvents();
        const QImage screen = form.screen()->grabWindow(form.winId()).toImage();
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

void MainWindowTest::localeChangeRereadsTheDecimalSeparator() {
    locale_t italian = newlocale(LC_NUMERIC_MASK, "it_IT.UTF-8", static_cast<locale_t>(nullptr));
    if (italian == static_cast<locale_t>(nullptr))
        QSKIP("the it_IT.UTF-8 locale is not installed");
    freelocale(italian);
    TForm1& form = *form_;
    form.CheckBoxRosso->setChecked(true);
    form.BitBtnStart->click();
    const QString withPoint = form.LabelRosso->text();
    QVERIFY(withPoint.contains(u'.'));

    qputenv("LC_NUMERIC", "it_IT.UTF-8");
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(&form, &change);
    form.LabeledEditAI->setText("60,0");
    qputenv("LC_NUMERIC", "C");
    QCOMPARE(form.LabelRosso->text(), QString(withPoint).replace(u'.', u','));

    QApplication::sendEvent(&form, &change);
    form.LabeledEditAI->setText("60");
    QCOMPARE(form.LabelRosso->text(), withPoint);
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
