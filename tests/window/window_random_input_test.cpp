// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window driven by a long run of random user input on the offscreen platform: typing,
// deleting, pasting texts of up to a megabyte, spin steps by key, by click and by the wheel,
// ticks, Start, Esc, resizes, the picture's menu and its entries. After every event the
// picture, the value labels, the caption labels and Start are those of a headless form that
// has run the commands the event asked for, with the same texts and ticks, and each failure
// that ended one of them has been shown; the process's memory stays within 50 MB of where it
// stood after the first thousand events.
//
// IRIDELLA_RANDOM_EVENTS  the number of events (default 3000)
// IRIDELLA_RANDOM_SEED    replays the run that printed this seed
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "passes/command_passes.h"
#include "passes/headless_form.h"
#include "tests/support/bare_drop.h"
#include "tests/support/process_memory.h"
#include "tests/window/form_under_test.h"
#include "tests/window/window_under_test.h"
#include "window/curve/curve_window.h"
#include "window/form/labeled_edit.h"
#include "window/form/picture_control.h"
#include "window/form/picture_menu.h"
#include "window/form/up_down.h"
#include "window/memory_release.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define IRIDELLA_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define IRIDELLA_ADDRESS_SANITIZER 1
#endif
#if defined(IRIDELLA_ADDRESS_SANITIZER)
#include <sanitizer/allocator_interface.h>
#endif

namespace {

// The memory the process holds, in MB. Under AddressSanitizer the resident memory also holds
// the sanitizer's quarantine of freed blocks and its shadow, which grow with what was freed,
// not with what is held: there the blocks still allocated are counted instead.
double heldMegabytes() {
#if defined(IRIDELLA_ADDRESS_SANITIZER)
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / 1e6;
#else
    return testing_support::residentMegabytes();
#endif
}

// What an event asks of the window beside the recompute that a change of an edit's text runs.
enum class Asked { Nothing, Start, Clear };

std::uint64_t environmentNumber(const char* name, std::uint64_t fallback) {
    const QByteArray text = qgetenv(name);
    bool ok = false;
    const std::uint64_t value = text.toULongLong(&ok);
    return ok ? value : fallback;
}

} // namespace

class RandomInputTest : public QObject, protected WindowUnderTest {
    Q_OBJECT

  private slots:
    void initTestCase() { releaseLargeBlocksWhenFreed(); } // as the program does
    void init();
    void cleanup();

    void everyEventLeavesTheWindowAsTheHeadlessCommands();

  private:
    // One random event; returns what it asked besides text changes, and describes itself.
    Asked sendEvent(QString& described);
    Asked typeKey(QString& described);
    Asked pressCommandKey(QString& described);
    Asked clickControl(QString& described);
    void paste(QString& described);
    // The first four events: a megabyte into each edit, then a number back in each.
    Asked pasteLargest(std::uint64_t event, QString& described);
    void wheel(QString& described);
    void resize(QString& described);
    void useMenu(QString& described);

    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }
    QString randomText(int length);
    QString plausibleNumber(bool angle);
    QWidget* focusedControl() const;
    // The command a key asks for with the focus where it is now; a key that ticks or clears a
    // check box does so in the model.
    Asked expectKey(Qt::Key key, Qt::KeyboardModifiers modifiers);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, char text = 0);
    // False, and nothing clicked, where the window is too small to show that point.
    bool click(QWidget* control, QPoint at, Qt::MouseButton button = Qt::LeftButton);

    // The headless form's commands, with the window's texts and the picture control's size.
    void runOnModel(void (*command)(passes::FormOperations&));
    // The commands an event ran, on the model: a recompute for every change of an edit's text,
    // in order, then what the event asked for.
    void followOnModel(const std::vector<std::pair<QLineEdit*, QString>>& changes, Asked asked);
    // Empty when the window shows what the model holds, else what differs.
    QString differences() const;
    // The memory held against where it stood after the first thousand events.
    void checkMemory(std::uint64_t seed, std::uint64_t event);

    std::mt19937_64 random_;
    std::optional<passes::HeadlessForm> model_;
    int expectedFailures_ = 0;
    QString lastModelFailure_;
    QTemporaryDir saveFolder_;
    double settledMegabytes_ = 0;
    double peakMegabytes_ = 0;
};

void RandomInputTest::init() {
    QVERIFY(openWindow());
    recordFailures();
    auto* menu = form_->findChild<PictureMenu*>();
    int saves = 0;
    // Every other save is cancelled; the rest write into a folder of the test's own.
    menu->setFileChooser([this, saves](QWidget*, const QString&) mutable {
        return ++saves % 2 ? saveFolder_.filePath(QStringLiteral("random.png")) : QString();
    });
    menu->setSvgFileChooser([this, saves](QWidget*, const QString&) mutable {
        return ++saves % 2 ? saveFolder_.filePath(QStringLiteral("random.svg")) : QString();
    });
    menu->setErrorDisplay([](QWidget*, const QString& caption, const QString& text) {
        QFAIL(qPrintable(caption + ": " + text));
    });
    model_.emplace(form_->Image->width(), form_->Image->height());
    model_->separator = form_->decimalSeparator();
    expectedFailures_ = 0;
}

void RandomInputTest::cleanup() {
    closeWindow();
    model_.reset();
}

QWidget* RandomInputTest::focusedControl() const {
    // The window's, which its keys go to, whether or not the window is active.
    QWidget* focus = form_->focusWidget();
    return focus ? focus : form_.get();
}

void RandomInputTest::key(Qt::Key key, Qt::KeyboardModifiers modifiers, char text) {
    // Through the window, as the platform delivers a key: to the focus, shortcuts first.
    if (text != 0)
        QTest::keyClick(form_->windowHandle(), text, modifiers);
    else
        QTest::keyClick(form_->windowHandle(), key, modifiers);
}

bool RandomInputTest::click(QWidget* control, QPoint at, Qt::MouseButton button) {
    const QPoint inWindow = control->mapTo(form_.get(), at);
    if (!form_->rect().contains(inWindow))
        return false;
    QTest::mouseClick(form_->windowHandle(), button, Qt::NoModifier, inWindow);
    return true;
}

Asked RandomInputTest::expectKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // The window's keyboard as a user is told it: Esc and the Alt accelerators anywhere, the
    // bare letters on a button or a check box, Space and Enter on a button click it, Space on a
    // check box ticks or clears it.
    QWidget* focus = focusedControl();
    const bool onButton = focus == form_->BitBtnStart || focus == form_->BitBtnCancella;
    const bool onBox = qobject_cast<QCheckBox*>(focus) != nullptr;
    if (onBox && key == Qt::Key_Space && modifiers == Qt::NoModifier)
        for (std::size_t band = 0; band < optics::kBandCount; ++band)
            if (focus->objectName().endsWith(QString::fromLatin1(
                    optics::kBandTable[band].key.data(), optics::kBandTable[band].key.size())))
                model_->ticked[band] = !model_->ticked[band];
    if (key == Qt::Key_Escape && modifiers == Qt::NoModifier)
        return Asked::Clear;
    if ((modifiers == Qt::AltModifier || (modifiers == Qt::NoModifier && (onButton || onBox))) &&
        (key == Qt::Key_S || key == Qt::Key_C))
        return key == Qt::Key_S ? Asked::Start : Asked::Clear;
    if (onButton && modifiers == Qt::NoModifier &&
        (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter))
        return focus == form_->BitBtnStart ? Asked::Start : Asked::Clear;
    return Asked::Nothing;
}

QString RandomInputTest::randomText(int length) {
    // Mostly what numbers are written with, and some of what they are not.
    static const QString kAlphabet =
        QStringLiteral("0123456789012345678901234567.,eE+-  $xX\tazè…€");
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text.append(kAlphabet.at(below(static_cast<int>(kAlphabet.size()))));
    return text;
}

QString RandomInputTest::plausibleNumber(bool angle) {
    static const char* const kOdd[] = {"",   "-1",   "0",     "1e400", "2147483647", "$96",
                                       "90", "1E-5", "-45.5", "0x7F",  "400000",     "."};
    if (below(8) == 0)
        return QString::fromLatin1(kOdd[below(std::size(kOdd))]);
    if (!angle)
        return QString::number(below(320) - 10);
    QString text = QString::number(below(95) - 2) + u'.' + QString::number(below(100));
    return text.replace(u'.', QChar::fromLatin1(form_->decimalSeparator()));
}

Asked RandomInputTest::typeKey(QString& described) {
    static const char kTyped[] = "0123456789.,eE-+ xsca";
    switch (below(6)) {
    case 0: {
        const char typed = kTyped[below(sizeof kTyped - 1)];
        described = QStringLiteral("type '%1'").arg(QChar::fromLatin1(typed));
        const Asked asked = expectKey(typed == 's'   ? Qt::Key_S
                                      : typed == 'c' ? Qt::Key_C
                                      : typed == ' ' ? Qt::Key_Space
                                                     : Qt::Key_unknown,
                                      Qt::NoModifier);
        key(Qt::Key_unknown, Qt::NoModifier, typed);
        return asked;
    }
    case 1:
        described = QStringLiteral("Backspace");
        key(Qt::Key_Backspace);
        return Asked::Nothing;
    case 2:
        described = QStringLiteral("Delete");
        key(Qt::Key_Delete);
        return Asked::Nothing;
    case 3:
    case 4: {
        const Qt::Key arrow = below(2) ? Qt::Key_Up : Qt::Key_Down;
        described = arrow == Qt::Key_Up ? QStringLiteral("Up") : QStringLiteral("Down");
        key(arrow);
        return Asked::Nothing;
    }
    default:
        described = QStringLiteral("Ctrl+Z");
        key(Qt::Key_Z, Qt::ControlModifier);
        return Asked::Nothing;
    }
}

Asked RandomInputTest::pressCommandKey(QString& described) {
    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
    };
    static const Press kPresses[] = {
        {Qt::Key_Escape, Qt::NoModifier, "Esc"},
        {Qt::Key_S, Qt::AltModifier, "Alt+S"},
        {Qt::Key_C, Qt::AltModifier, "Alt+C"},
        {Qt::Key_Return, Qt::NoModifier, "Enter"},
        {Qt::Key_Space, Qt::NoModifier, "Space"},
        {Qt::Key_Tab, Qt::NoModifier, "Tab"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
        {Qt::Key_Left, Qt::NoModifier, "Left"},
        {Qt::Key_Right, Qt::NoModifier, "Right"},
        {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
    };
    const Press& press = kPresses[below(std::size(kPresses))];
    described = QString::fromLatin1(press.name);
    const Asked asked = expectKey(press.key, press.modifiers);
    key(press.key, press.modifiers);
    return asked;
}

Asked RandomInputTest::clickControl(QString& described) {
    switch (below(5)) {
    case 0: {
        LabeledEdit* edit = below(2) ? form_->LabeledEditAI : form_->LabeledEditR;
        described = QStringLiteral("click into ") + edit->objectName();
        if (!click(edit, QPoint(below(edit->width()), edit->height() / 2)))
            described += QStringLiteral(", out of sight");
        return Asked::Nothing;
    }
    case 1: {
        const std::size_t band = static_cast<std::size_t>(below(optics::kBandCount));
        std::array<QCheckBox*, optics::kBandCount> boxes = {
            form_->CheckBoxRosso, form_->CheckBoxArancio, form_->CheckBoxGiallo,
            form_->CheckBoxVerde, form_->CheckBoxBlu,     form_->CheckBoxIndaco,
            form_->CheckBoxViola};
        described = QStringLiteral("click ") + boxes[band]->objectName();
        if (click(boxes[band], QPoint(6, boxes[band]->height() / 2)))
            model_->ticked[band] = !model_->ticked[band];
        else
            described += QStringLiteral(", out of sight");
        return Asked::Nothing;
    }
    case 2: {
        UpDown* spin = below(2) ? form_->UpDownAI : form_->UpDown1;
        const bool up = below(2);
        described =
            QStringLiteral("click %1 arrow of %2")
                .arg(up ? QStringLiteral("upper") : QStringLiteral("lower"), spin->objectName());
        if (!click(spin, up ? upperArrow(spin) : lowerArrow(spin)))
            described += QStringLiteral(", out of sight");
        return Asked::Nothing;
    }
    default: {
        QPushButton* button = below(2) ? form_->BitBtnStart : form_->BitBtnCancella;
        described = QStringLiteral("click ") + button->objectName();
        if (!click(button, button->rect().center())) {
            described += QStringLiteral(", out of sight");
            return Asked::Nothing;
        }
        return button == form_->BitBtnStart ? Asked::Start : Asked::Clear;
    }
    }
}

void RandomInputTest::paste(QString& described) {
    QString text;
    const int kind = below(40);
    if (kind == 0) // up to a megabyte, each size as likely as twice it
        text = randomText(1 << below(21));
    else if (kind < 12)
        text = randomText(1 + below(24));
    else
        text = plausibleNumber(focusedControl() == form_->LabeledEditAI);
    described = QStringLiteral("paste %1 characters").arg(text.size());
    if (text.size() < 40)
        described += QStringLiteral(" '%1'").arg(text);
    QGuiApplication::clipboard()->setText(text);
    // Over the whole text, more often than not, so that edits get back to numbers.
    if (below(3))
        key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_V, Qt::ControlModifier);
}

Asked RandomInputTest::pasteLargest(std::uint64_t event, QString& described) {
    // Qt's line edit keeps the room its largest change took for undo records (some 24 bytes a
    // character removed or inserted) until the edit goes. Made first in each edit, a pasted
    // megabyte's room is part of where the memory stands after the first thousand events, and
    // the bound is left to what grows.
    LabeledEdit* edit = event % 2 ? form_->LabeledEditAI : form_->LabeledEditR;
    click(edit, QPoint(edit->width() / 2, edit->height() / 2));
    // Digits, which lay out fast: the room does not depend on the characters.
    const QString text = event <= 2 ? QString(1 << 20, u'5') : plausibleNumber(event == 3);
    QGuiApplication::clipboard()->setText(text);
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_V, Qt::ControlModifier);
    described = QStringLiteral("paste %1 characters over the whole text of %2")
                    .arg(text.size())
                    .arg(edit->objectName());
    return Asked::Nothing;
}

void RandomInputTest::wheel(QString& described) {
    UpDown* spin = below(2) ? form_->UpDownAI : form_->UpDown1;
    // Whole notches and parts of one, as a fine wheel sends them.
    const int delta = (below(2) ? 1 : -1) * (below(3) ? 120 * (1 + below(3)) : 15 * (1 + below(8)));
    described = QStringLiteral("wheel %1 over %2").arg(delta).arg(spin->objectName());
    const QPointF at(spin->width() / 2.0, spin->height() / 2.0);
    QWheelEvent event(at, spin->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(spin, &event);
}

void RandomInputTest::resize(QString& described) {
    // Now and then narrower than the panel, so that the picture control has no width.
    const QSize size(below(10) == 0 ? 120 + below(120) : 300 + below(700), 120 + below(700));
    described = QStringLiteral("resize to %1x%2").arg(size.width()).arg(size.height());
    form_->resize(size);
}

void RandomInputTest::useMenu(QString& described) {
    const bool byClick = below(4) == 0;
    const int pick = below(13); // an entry of the six, or of the submenu's seven
    auto choose = [this, pick](QMenu& menu) -> QString {
        QList<QAction*> entries;
        QMenu* rays = nullptr;
        for (QAction* action : menu.actions())
            if (action->menu() != nullptr)
                rays = action->menu();
            else if (!action->isSeparator())
                entries << action;
        QAction* chosen = pick < 6 ? entries.value(pick) : rays->actions().value(pick - 6);
        if (chosen == nullptr || !chosen->isEnabled())
            return QStringLiteral("nothing");
        chosen->trigger();
        // The curve window opens in front; the keys of this test are the main window's.
        if (auto* curves = findCurveWindow(form_.get()); curves != nullptr && curves->isVisible()) {
            form_->activateWindow();
            if (!QTest::qWaitForWindowActive(form_.get()))
                qWarning("the main window did not become active again");
        }
        return chosen->text();
    };
    if (!byClick) {
        const std::unique_ptr<QMenu> menu = form_->findChild<PictureMenu*>()->makeMenu();
        described = QStringLiteral("menu entry ") + choose(*menu);
        return;
    }
    // A right click on the picture runs the menu in a loop of its own: chosen from in there.
    QString chosen = QStringLiteral("no menu");
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        poll.stop();
        chosen = choose(*menu);
        menu->close();
    });
    poll.start(0);
    if (form_->Image->width() > 0 && form_->Image->height() > 0)
        click(form_->Image, QPoint(below(form_->Image->width()), below(form_->Image->height())),
              Qt::RightButton);
    described = QStringLiteral("right click, menu entry ") + chosen;
}

Asked RandomInputTest::sendEvent(QString& described) {
    const int kind = below(100);
    if (kind < 40)
        return typeKey(described);
    if (kind < 58)
        return pressCommandKey(described);
    if (kind < 80)
        return clickControl(described);
    if (kind < 90) {
        paste(described);
        return Asked::Nothing;
    }
    if (kind < 95)
        wheel(described);
    else if (kind < 97)
        resize(described);
    else
        useMenu(described);
    return Asked::Nothing;
}

void RandomInputTest::runOnModel(void (*command)(passes::FormOperations&)) {
    const qreal ratio = form_->devicePixelRatio();
    model_->scene.setPictureSize(qRound(form_->Image->width() * ratio),
                                 qRound(form_->Image->height() * ratio));
    try {
        command(*model_);
    } catch (const std::exception& failure) {
        ++expectedFailures_;
        lastModelFailure_ = QString::fromUtf8(failure.what());
    }
}

QString RandomInputTest::differences() const {
    QString found;
    if (!testing_support::samePicture(model_->scene, std::as_const(*form_->Image).scene()))
        found += QStringLiteral("the picture; ");
    const std::array<QLabel*, optics::kBandCount> values = {
        form_->LabelRosso, form_->LAbelArancio, form_->LabelGiallo, form_->LabelVerde,
        form_->LabelBlu,   form_->LabelIndaco,  form_->LabelViola};
    const std::array<QLabel*, optics::kBandCount> captions = {
        form_->Label1, form_->Label2, form_->Label3, form_->Label4,
        form_->Label5, form_->Label6, form_->Label7};
    for (std::size_t band = 0; band < optics::kBandCount; ++band) {
        if (values[band]->text() != QString::fromStdString(model_->valueText[band]))
            found += QStringLiteral("%1 '%2', not '%3'; ")
                         .arg(values[band]->objectName(), values[band]->text(),
                              QString::fromStdString(model_->valueText[band]));
        if (captions[band]->isVisibleTo(form_.get()) != model_->captionVisible[band])
            found += captions[band]->objectName() + QStringLiteral(" shown or hidden; ");
        if (form_->isTicked(band) != model_->ticked[band])
            found += QStringLiteral("the tick of band %1; ").arg(band);
    }
    if (form_->BitBtnStart->isEnabled() != model_->startEnabled)
        found += QStringLiteral("Start enabled or not; ");
    if (failures_.size() != expectedFailures_)
        found += QStringLiteral("%1 failures shown, not %2; ")
                     .arg(failures_.size())
                     .arg(expectedFailures_);
    else if (!failures_.isEmpty() && lastModelFailure_.size() < 100 &&
             !lastModelFailure_.contains(u'\t') && !lastModelFailure_.contains(u'…')) {
        // A short message is shown whole, with a full stop, its line breaks unseen.
        const QString shown = QString(failures_.last().text).remove(QChar(0x200B));
        if (shown != lastModelFailure_ + u'.')
            found += QStringLiteral("the failure shown as '%1'; ").arg(shown);
    }
    return found;
}

void RandomInputTest::followOnModel(const std::vector<std::pair<QLineEdit*, QString>>& changes,
                                    Asked asked) {
    for (const auto& [edit, text] : changes) {
        (edit == form_->LabeledEditAI ? model_->angle : model_->radius) = text.toStdString();
        runOnModel(passes::BitBtnStartClick);
    }
    // Start runs the recompute only while it is enabled.
    if (asked == Asked::Start && model_->startEnabled)
        runOnModel(passes::BitBtnStartClick);
    else if (asked == Asked::Clear)
        runOnModel(passes::BitBtnCancellaClick);
}

void RandomInputTest::checkMemory(std::uint64_t seed, std::uint64_t event) {
    // Measured while both edits hold texts of everyday length: a megabyte held in an edit takes
    // tens of MB of layout for as long as it is there.
    const bool everydayTexts =
        form_->LabeledEditAI->text().size() < 10000 && form_->LabeledEditR->text().size() < 10000;
    if (!everydayTexts || event < 1000)
        return;
    if (settledMegabytes_ == 0) {
        settledMegabytes_ = heldMegabytes();
        return;
    }
    if (event % 100 != 0)
        return;
    const double now = heldMegabytes();
    if (event % 10000 == 0) {
        std::printf("random input: %llu events, %.0f MB held\n",
                    static_cast<unsigned long long>(event), now);
        std::fflush(stdout);
    }
    peakMegabytes_ = std::max(peakMegabytes_, now);
    QVERIFY2(now <= settledMegabytes_ + 50,
             qPrintable(QStringLiteral("seed %1, after event %2: %3 MB held, %4 MB after the "
                                       "first thousand")
                            .arg(seed)
                            .arg(event)
                            .arg(now)
                            .arg(settledMegabytes_)));
}

void RandomInputTest::everyEventLeavesTheWindowAsTheHeadlessCommands() {
    const std::uint64_t seed = environmentNumber("IRIDELLA_RANDOM_SEED", std::random_device{}());
    const std::uint64_t events = environmentNumber("IRIDELLA_RANDOM_EVENTS", 3000);
    std::printf("random input: seed %llu (IRIDELLA_RANDOM_SEED=%llu replays it), %llu events\n",
                static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(events));
    std::fflush(stdout);
    random_.seed(seed);
    QVERIFY(saveFolder_.isValid());

    std::deque<QString> recent; // the last events, told when one goes wrong
    QElapsedTimer clock;
    clock.start();
    // Every change of an edit's text, in order, each of which runs one recompute.
    std::vector<std::pair<QLineEdit*, QString>> changes;
    for (QLineEdit* edit : {static_cast<QLineEdit*>(form_->LabeledEditAI),
                            static_cast<QLineEdit*>(form_->LabeledEditR)})
        connect(edit, &QLineEdit::textChanged, this,
                [&changes, edit](const QString& text) { changes.emplace_back(edit, text); });
    for (std::uint64_t event = 1; event <= events; ++event) {
        changes.clear();
        const QString focus = focusedControl()->objectName();
        QString described;
        const Asked asked = event <= 4 ? pasteLargest(event, described) : sendEvent(described);
        QCoreApplication::processEvents();
        recent.push_back(QStringLiteral("%1: %2 on %3, then the texts '%4' and '%5'")
                             .arg(event)
                             .arg(described, focus, form_->LabeledEditAI->text().left(30),
                                  form_->LabeledEditR->text().left(30)));
        if (recent.size() > 12)
            recent.pop_front();

        followOnModel(changes, asked);
        const QString wrong = differences();
        if (!wrong.isEmpty()) {
            QStringList told(recent.begin(), recent.end());
            QFAIL(qPrintable(QStringLiteral("seed %1, after event %2: %3\nthe last events:\n%4")
                                 .arg(seed)
                                 .arg(event)
                                 .arg(wrong, told.join(u'\n'))));
        }
        checkMemory(seed, event);
        if (QTest::currentTestFailed()) // in a helper, or in the menu's error display
            return;
    }
    std::printf("random input: %llu events in %.1f s, %.0f a second; %lld failures shown; "
                "at most %.0f MB held, %.0f MB after the first thousand\n",
                static_cast<unsigned long long>(events), clock.elapsed() / 1000.0,
                events * 1000.0 / std::max<qint64>(1, clock.elapsed()),
                static_cast<long long>(failures_.size()), peakMegabytes_, settledMegabytes_);
}

QTEST_MAIN(RandomInputTest)
#include "window_random_input_test.moc"
