// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as a screen reader sees it through Qt's accessibility layer, on the offscreen
// platform: the role and name of every control in reading order, the spin buttons' values and
// steps, the value labels' names and states, the command buttons' actions and the picture's
// description. The events that tell a reader of changes need a platform with a reader
// attached: tests/e2e/run_accessibility.py.
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "tests/window/form_under_test.h"
#include "tests/window/window_under_test.h"
#include "window/form/labeled_edit.h"
#include "window/form/picture_control.h"
#include "window/form/up_down.h"

namespace {

QAccessibleInterface* interfaceOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// ExitAngle at the angle of incidence α for the relative index n by geometric optics: the ray
// refracted at β (sin α = n sin β), reflected once inside, leaves at 2β − α to the axis.
long double exitAngleByOptics(long double alphaDegrees, long double n) {
    const long double alpha = alphaDegrees * std::acos(-1.0L) / 180;
    return 2 * std::asin(std::sin(alpha) / n) - alpha;
}

} // namespace

Q_DECLARE_METATYPE(QAccessible::Role)

class AccessibilityTest : public QObject, protected WindowUnderTest {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void windowIsAFrameWithThePictureAndThePanel();
    void panelControlsInReadingOrder();
    void editsAreNamedAndLabelledByTheirCaptions();
    void spinButtonValues_data();
    void spinButtonValues();
    void spinActionsStepAsAnArrowDoes_data();
    void spinActionsStepAsAnArrowDoes();
    void spinValueSetInOneChange();
    void valueLabelsAreNamedWithBandAndValue();
    void valueLabelsShowOnlyWhileTheyHoldAValue();
    void spinButtonsAreFocusableAsTheyTakeTheFocus();
    void commandButtonsTellTheirAcceleratorOnPress_data();
    void commandButtonsTellTheirAcceleratorOnPress();
    void pictureDescribesWhatItShows_data();
    void pictureDescribesWhatItShows();
    void pictureKeepsItsDescriptionWhenNoNewPictureIsMade();

  private:
    std::unique_ptr<FormUnderTest> makeTwin();
};

std::unique_ptr<FormUnderTest> AccessibilityTest::makeTwin() {
    auto twin = std::make_unique<FormUnderTest>();
    twin->setFailureDisplay([](QWidget*, const QString&, const QString&) {});
    twin->show();
    return twin;
}

void AccessibilityTest::init() {
    QVERIFY(openWindow());
    recordFailures();
}

void AccessibilityTest::cleanup() {
    closeWindow();
}

void AccessibilityTest::windowIsAFrameWithThePictureAndThePanel() {
    QAccessibleInterface* window = interfaceOf(form_.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Iridella"));
    QCOMPARE(window->childCount(), 2);
    QCOMPARE(window->child(0)->role(), QAccessible::Graphic);
    QCOMPARE(window->child(0)->text(QAccessible::Name), QStringLiteral("Immagine della goccia"));
    QCOMPARE(window->child(0)->object(), form_->Image);
    QCOMPARE(window->child(1)->role(), QAccessible::Pane);
    QCOMPARE(window->child(1)->object(), form_->Panel1);
}

void AccessibilityTest::panelControlsInReadingOrder() {
    struct Expected {
        QAccessible::Role role;
        const char* name;
    };
    std::vector<Expected> expected = {
        {QAccessible::StaticText, "Angolo di Incidenza"},
        {QAccessible::EditableText, "Angolo di Incidenza"},
        {QAccessible::SpinBox, "Angolo di Incidenza"},
        {QAccessible::StaticText, "Raggio della Goccia"},
        {QAccessible::EditableText, "Raggio della Goccia"},
        {QAccessible::SpinBox, "Raggio della Goccia"},
    };
    for (const char* band : {"Rosso", "Arancione", "Giallo", "Verde", "Blu", "Indaco", "Viola"}) {
        expected.push_back({QAccessible::CheckBox, band});
        expected.push_back({QAccessible::StaticText, "Angolo di Uscita:"});
        expected.push_back({QAccessible::StaticText, ""});
    }
    expected.push_back({QAccessible::Button, "Start"});
    expected.push_back({QAccessible::Button, "Cancella"});

    QAccessibleInterface* panel = interfaceOf(form_->Panel1);
    QCOMPARE(panel->childCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < panel->childCount(); ++i) {
        QAccessibleInterface* child = panel->child(i);
        const QString where =
            QStringLiteral("child %1 (%2)").arg(i).arg(child->object()->objectName());
        QVERIFY2(child->role() == expected[i].role, qPrintable(where));
        QVERIFY2(child->text(QAccessible::Name) == QString::fromUtf8(expected[i].name),
                 qPrintable(where + ": " + child->text(QAccessible::Name)));
        // A reader walking up and down the tree meets the same order.
        QCOMPARE(child->parent(), panel);
        QCOMPARE(panel->indexOfChild(child), i);
    }
    // The caption and value label of a row belong to the row's band.
    QCOMPARE(panel->child(6 + 3 * 1 + 1)->object(), form_->Label2);
    QCOMPARE(panel->child(6 + 3 * 1 + 2)->object(), form_->LAbelArancio);
    QCOMPARE(panel->child(6 + 3 * 5 + 1)->object(), form_->Label6);
    QCOMPARE(panel->child(6 + 3 * 5 + 2)->object(), form_->LabelIndaco);
}

void AccessibilityTest::editsAreNamedAndLabelledByTheirCaptions() {
    for (LabeledEdit* edit : {form_->LabeledEditAI, form_->LabeledEditR}) {
        QAccessibleInterface* iface = interfaceOf(edit);
        QCOMPARE(iface->text(QAccessible::Name), edit->editLabel()->text());
        const auto labels = iface->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[0].first->object(), edit->editLabel());
        QCOMPARE(iface->text(QAccessible::Value), edit->text());
    }
    form_->LabeledEditR->setText(QStringLiteral("12a"));
    QCOMPARE(interfaceOf(form_->LabeledEditR)->text(QAccessible::Value), QStringLiteral("12a"));
}

void AccessibilityTest::spinButtonValues_data() {
    QTest::addColumn<QString>("spin");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("maximum");
    QTest::newRow("angle as built") << "UpDownAI"
                                    << "60" << 60 << 90;
    QTest::newRow("radius as built") << "UpDown1"
                                     << "150" << 150 << 300;
    QTest::newRow("typed beyond the range") << "UpDownAI"
                                            << "95" << 90 << 90;
    QTest::newRow("typed below the range") << "UpDown1"
                                           << "-4" << 0 << 300;
    QTest::newRow("typed text not a number: the last position") << "UpDown1"
                                                                << "abc" << 150 << 300;
}

void AccessibilityTest::spinButtonValues() {
    QFETCH(QString, spin);
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(int, maximum);
    auto* upDown = form_->findChild<UpDown*>(spin);
    upDown->buddy()->setText(text);
    QAccessibleValueInterface* values = interfaceOf(upDown)->valueInterface();
    QVERIFY(values);
    QCOMPARE(values->currentValue().toInt(), value);
    QCOMPARE(values->minimumValue().toInt(), 0);
    QCOMPARE(values->maximumValue().toInt(), maximum);
    QCOMPARE(values->minimumStepSize().toInt(), 1);
    QCOMPARE(interfaceOf(upDown)->text(QAccessible::Value), QString::number(value));
}

void AccessibilityTest::spinActionsStepAsAnArrowDoes_data() {
    QTest::addColumn<QString>("spin");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("increase");
    QTest::addColumn<QString>("expected");
    QTest::newRow("angle up") << "UpDownAI"
                              << "60" << true << "61";
    QTest::newRow("angle up at 90") << "UpDownAI"
                                    << "90" << true << "90";
    QTest::newRow("angle down at 0") << "UpDownAI"
                                     << "0" << false << "0";
    QTest::newRow("radius down") << "UpDown1"
                                 << "150" << false << "149";
    QTest::newRow("radius down from beyond") << "UpDown1"
                                             << "999" << false << "299";
    QTest::newRow("radius up from a text not a number") << "UpDown1"
                                                        << "x" << true << "151";
}

void AccessibilityTest::spinActionsStepAsAnArrowDoes() {
    QFETCH(QString, spin);
    QFETCH(QString, text);
    QFETCH(bool, increase);
    QFETCH(QString, expected);
    // The same state in two windows: an action in one, a click on the arrow in the other.
    std::unique_ptr<FormUnderTest> twin = makeTwin();
    auto* byAction = form_->findChild<UpDown*>(spin);
    auto* byArrow = twin->findChild<UpDown*>(spin);
    for (FormUnderTest* form : {form_.get(), twin.get()}) {
        form->CheckBoxVerde->setChecked(true);
        form->findChild<UpDown*>(spin)->buddy()->setText(text);
    }
    QSignalSpy actionChanges(byAction->buddy(), &QLineEdit::textChanged);
    QSignalSpy arrowChanges(byArrow->buddy(), &QLineEdit::textChanged);

    QAccessibleActionInterface* actions = interfaceOf(byAction)->actionInterface();
    QCOMPARE(actions->actionNames(), QStringList({QAccessibleActionInterface::increaseAction(),
                                                  QAccessibleActionInterface::decreaseAction()}));
    actions->doAction(increase ? QAccessibleActionInterface::increaseAction()
                               : QAccessibleActionInterface::decreaseAction());
    QTRY_COMPARE(byAction->buddy()->text(), expected);
    QTest::mouseClick(byArrow, Qt::LeftButton, {},
                      increase ? upperArrow(byArrow) : lowerArrow(byArrow));
    QCoreApplication::processEvents();

    QCOMPARE(byArrow->buddy()->text(), expected);
    QCOMPARE(actionChanges.count(), arrowChanges.count());
    QCOMPARE(form_->LabelVerde->text(), twin->LabelVerde->text());
    QCOMPARE(actionChanges.count(), expected != text ? 1 : 0);
    QCOMPARE(interfaceOf(byAction)->valueInterface()->currentValue().toInt(), expected.toInt());
}

void AccessibilityTest::spinValueSetInOneChange() {
    QSignalSpy changes(form_->LabeledEditR, &QLineEdit::textChanged);
    QAccessibleValueInterface* values = interfaceOf(form_->UpDown1)->valueInterface();
    values->setCurrentValue(200);
    QTRY_COMPARE(form_->LabeledEditR->text(), QStringLiteral("200"));
    QCOMPARE(changes.count(), 1);
    values->setCurrentValue(1000);
    QTRY_COMPARE(form_->LabeledEditR->text(), QStringLiteral("300"));
    values->setCurrentValue(300);
    QCoreApplication::processEvents();
    QCOMPARE(changes.count(), 2);
}

void AccessibilityTest::valueLabelsAreNamedWithBandAndValue() {
    form_->CheckBoxRosso->setChecked(true);
    form_->CheckBoxViola->setChecked(true);
    form_->BitBtnStartClick(nullptr);
    const QRegularExpression named(
        QStringLiteral("^(Rosso|Viola), Angolo di Uscita: (0\\.3[0-9]{13,14})$"));
    for (QLabel* label : {form_->LabelRosso, form_->LabelViola}) {
        const QString name = interfaceOf(label)->text(QAccessible::Name);
        const QRegularExpressionMatch match = named.match(name);
        QVERIFY2(match.hasMatch(), qPrintable(name));
        QCOMPARE(match.captured(1), label == form_->LabelRosso ? "Rosso" : "Viola");
        QCOMPARE(match.captured(2), label->text());
    }
    QCOMPARE(interfaceOf(form_->LabelVerde)->text(QAccessible::Name), QString());

    // A step writes new values.
    const QString before = form_->LabelRosso->text();
    form_->UpDownAI->step(+1);
    QVERIFY(form_->LabelRosso->text() != before);
    QCOMPARE(interfaceOf(form_->LabelRosso)->text(QAccessible::Name),
             "Rosso, Angolo di Uscita: " + form_->LabelRosso->text());

    form_->BitBtnCancellaClick(nullptr);
    QCOMPARE(interfaceOf(form_->LabelRosso)->text(QAccessible::Name), QString());
}

void AccessibilityTest::valueLabelsShowOnlyWhileTheyHoldAValue() {
    // Role, name and whether a reader is told it shows, for each value label: before any pass,
    // after a pass at 60° with Rosso and Viola ticked (their relative indices 1.331 and 1.3448
    // over 1.000292), and after Cancella.
    struct Row {
        QLabel* label;
        const char* caption;
        long double index;
    };
    const Row rows[] = {{form_->LabelRosso, "Rosso", 1.331L / 1.000292L},
                        {form_->LAbelArancio, "Arancione", 0},
                        {form_->LabelGiallo, "Giallo", 0},
                        {form_->LabelVerde, "Verde", 0},
                        {form_->LabelBlu, "Blu", 0},
                        {form_->LabelIndaco, "Indaco", 0},
                        {form_->LabelViola, "Viola", 1.3448L / 1.000292L}};
    auto checkRows = [&](bool traced, const char* when) {
        for (const Row& row : rows) {
            QAccessibleInterface* label = interfaceOf(row.label);
            const QString where = QStringLiteral("%1 %2").arg(row.caption, when);
            QVERIFY2(label->role() == QAccessible::StaticText, qPrintable(where));
            const bool holdsValue = traced && row.index != 0;
            QVERIFY2(label->state().invisible == !holdsValue, qPrintable(where));
            const QString name = label->text(QAccessible::Name);
            if (!holdsValue) {
                QVERIFY2(name.isEmpty(), qPrintable(where + ": " + name));
                continue;
            }
            const QRegularExpressionMatch match =
                QRegularExpression(
                    QStringLiteral("^%1, Angolo di Uscita: (0\\.[0-9]{14,15})$").arg(row.caption))
                    .match(name);
            QVERIFY2(match.hasMatch(), qPrintable(where + ": " + name));
            const long double shown = numberIn(match.captured(1), u'.');
            QVERIFY2(std::fabs(shown - exitAngleByOptics(60, row.index)) < 1e-14L,
                     qPrintable(where + ": " + name));
        }
    };
    checkRows(false, "before any pass");
    form_->CheckBoxRosso->setChecked(true);
    form_->CheckBoxViola->setChecked(true);
    form_->BitBtnStartClick(nullptr);
    checkRows(true, "after a pass");
    form_->BitBtnCancellaClick(nullptr);
    checkRows(false, "after Cancella");
}

void AccessibilityTest::spinButtonsAreFocusableAsTheyTakeTheFocus() {
    for (UpDown* spin : {form_->UpDownAI, form_->UpDown1})
        QVERIFY(interfaceOf(spin)->state().focusable);
    // The arrow keys on the last check box reach the angle's spin button.
    form_->CheckBoxViola->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(form_->CheckBoxViola, Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), form_->UpDownAI);
    const QAccessible::State state = interfaceOf(form_->UpDownAI)->state();
    QVERIFY(state.focused);
    QVERIFY(state.focusable);
}

void AccessibilityTest::commandButtonsTellTheirAcceleratorOnPress_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accelerator");
    QTest::newRow("Start") << "BitBtnStart"
                           << "Start"
                           << "Alt+S";
    QTest::newRow("Cancella") << "BitBtnCancella"
                              << "Cancella"
                              << "Alt+C";
}

void AccessibilityTest::commandButtonsTellTheirAcceleratorOnPress() {
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(QString, accelerator);
    prepare(true);
    QAccessibleInterface* iface = interfaceOf(control(button));
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QAccessibleActionInterface* actions = iface->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), QStringList({QAccessibleActionInterface::pressAction(),
                                                  QAccessibleActionInterface::setFocusAction()}));
    QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             QStringList({accelerator}));
    QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::setFocusAction()),
             QStringList());
    // Where a reader finds no binding of an action's own it would take this one for every action.
    QCOMPARE(iface->text(QAccessible::Accelerator), QString());
    // Press does what a click does.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(outcome(), button == u"BitBtnStart" ? Outcome::Recompute : Outcome::Clear);
}

void AccessibilityTest::pictureDescribesWhatItShows_data() {
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("description"); // a regular expression
    QTest::newRow("at start") << Action([](FormUnderTest&) {}) << "^Nessuna immagine$";
    QTest::newRow("cleared") << Action([](FormUnderTest& f) { f.BitBtnCancellaClick(nullptr); })
                             << "^Goccia di raggio 150 pixel con i due assi$";
    QTest::newRow("no band ticked")
        << Action([](FormUnderTest& f) { f.LabeledEditR->setText("90"); })
        << "^Goccia di raggio 90 pixel con i due assi; nessuna banda "
           "scelta$";
    QTest::newRow("two bands")
        << Action([](FormUnderTest& f) {
               f.CheckBoxArancio->setChecked(true);
               f.CheckBoxBlu->setChecked(true);
               f.UpDownAI->step(-1);
           })
        << "^Goccia di raggio 150 pixel con i due assi; raggi delle bande Arancione, Blu con "
           "angolo di incidenza 59°$";
    QTest::newRow("angle not a number")
        << Action([](FormUnderTest& f) {
               f.CheckBoxVerde->setChecked(true);
               f.LabeledEditAI->setText("6x");
           })
        << "^Goccia di raggio 150 pixel con i due assi; disegno interrotto alla banda Verde: "
           "'6x' is not a valid floating point value\\.$";
    QTest::newRow("ray path overflows after a band") << Action([](FormUnderTest& f) {
        f.CheckBoxRosso->setChecked(true);
        f.LabeledEditAI->setText("1e400");
    }) << "disegno interrotto alla banda Rosso: Floating point overflow\\.$";
    QTest::newRow("a megabyte of angle, shortened")
        << Action([](FormUnderTest& f) {
               f.CheckBoxIndaco->setChecked(true);
               f.LabeledEditAI->setText(QString(1 << 20, u'7'));
           })
        << "^Goccia di raggio 150 pixel con i due assi; disegno interrotto alla banda Indaco: "
           "'7{100}…7{100}' is not a valid floating point value\\.$";
}

void AccessibilityTest::pictureDescribesWhatItShows() {
    QFETCH(Action, action);
    QFETCH(QString, description);
    action(*form_);
    QAccessibleInterface* picture = interfaceOf(form_->Image);
    const QString described = picture->text(QAccessible::Description);
    QVERIFY2(QRegularExpression(description).match(described).hasMatch(), qPrintable(described));
    QCOMPARE(picture->imageInterface()->imageDescription(), described);
    const bool made = form_->Image->scene().picture() != nullptr;
    QCOMPARE(picture->imageInterface()->imageSize(), made ? QSize(560, 536) : QSize());
}

void AccessibilityTest::pictureKeepsItsDescriptionWhenNoNewPictureIsMade() {
    form_->CheckBoxGiallo->setChecked(true);
    form_->BitBtnStartClick(nullptr);
    QAccessibleInterface* picture = interfaceOf(form_->Image);
    const QString drawn = picture->text(QAccessible::Description);
    QVERIFY(drawn.contains(QStringLiteral("Giallo")));
    // A radius that cannot be read fails before the picture is replaced: it still shows Giallo.
    form_->LabeledEditR->setText(QStringLiteral("r"));
    QCOMPARE(failures_.size(), 1);
    QCOMPARE(picture->text(QAccessible::Description), drawn);
}

QTEST_MAIN(AccessibilityTest)
#include "window_accessibility_test.moc"
