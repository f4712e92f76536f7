// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture's context menu on the offscreen platform: where it opens and where not, what it
// greys, and what its commands take out of the window: the picture, the picture as a PNG file
// with its inputs, and the values as a table for spreadsheets.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "iridella_version.h"
#include "passes/command_passes.h"
#include "passes/headless_form.h"
#include "raster/scene.h"
#include "tests/window/form_under_test.h"
#include "tests/window/window_under_test.h"
#include "window/form/labeled_edit.h"
#include "window/form/picture_control.h"
#include "window/form/picture_menu.h"
#include "window/form/up_down.h"

namespace {

// What a menu held while it was open: its name, and each entry's text and whether it could be
// chosen (a separator as an empty text).
struct SeenMenu {
    QString name;
    QStringList entries;
    QList<bool> enabled;
    QRect geometry;
};

// Runs `open`, which may pop up a menu; returns what the menu held, having closed it.
std::optional<SeenMenu> menuOpenedBy(const std::function<void()>& open) {
    std::optional<SeenMenu> seen;
    auto look = [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || seen)
            return;
        seen = SeenMenu{menu->objectName(), {}, {}, menu->geometry()};
        for (QAction* action : menu->actions()) {
            seen->entries << action->text();
            seen->enabled << action->isEnabled();
        }
        menu->close();
    };
    // A menu run with exec() is met by the timer inside its own loop; one shown with popup()
    // (an edit's own) is there as soon as `open` returns, whatever the timer managed.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, look);
    poll.start(5);
    open();
    look();
    QTest::qWait(20);
    return seen;
}

// A menu entry, chosen as the user chooses it.
void choose(PictureMenu& menu, const QString& entry) {
    const std::unique_ptr<QMenu> shown = menu.makeMenu();
    for (QAction* action : shown->actions())
        if (action->text() == entry) {
            QVERIFY(action->isEnabled());
            action->trigger();
            return;
        }
    QFAIL(qPrintable("no entry " + entry));
}

// An entry of the submenu `submenu`, chosen as the user chooses it.
void chooseIn(PictureMenu& menu, const QString& submenu, const QString& entry) {
    const std::unique_ptr<QMenu> shown = menu.makeMenu();
    for (QAction* action : shown->actions())
        if (action->text() == submenu && action->menu() != nullptr)
            for (QAction* inner : action->menu()->actions())
                if (inner->text() == entry) {
                    QVERIFY(inner->isEnabled());
                    inner->trigger();
                    return;
                }
    QFAIL(qPrintable("no entry " + submenu + " > " + entry));
}

const QStringList kEntries = {"Copia immagine",
                              QStringLiteral("Salva immagine…"),
                              QStringLiteral("Salva come SVG…"),
                              "",
                              "Copia valori",
                              "",
                              "Raggio dell'arcobaleno",
                              "",
                              QStringLiteral("Curva di deviazione…")};

} // namespace

class PictureMenuTest : public QObject, protected WindowUnderTest {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void greysWhatThereIsNothingToTake_data();
    void greysWhatThereIsNothingToTake();
    void opensOnARightClickOnThePicture();
    void menuKeyOpensItWhereNoControlHasAMenu_data();
    void menuKeyOpensItWhereNoControlHasAMenu();
    void copiesThePictureAsItStands();
    void savesThePictureWithItsInputs();
    void savesAnInterruptedDrawingWithItsFailure();
    void tellsOfAPictureThatCouldNotBeSaved();
    void cancelledSaveWritesNothing();
    void saveDialogStartsInTheFolderChosenLastInTheRun();
    void copiesTheValuesAsATable_data();
    void copiesTheValuesAsATable();
    void copiesOnlyTheValuesOfThePictureShown();
    void takesASectionAddedLater();
    void rainbowRayEntriesSetTheAngle_data();
    void rainbowRayEntriesSetTheAngle();

  private:
    PictureMenu& menu() { return *form_->findChild<PictureMenu*>(); }
    // The data rows of the two separators a user may have: the locale and its separator.
    static void addSeparatorRows();
    // The window made anew under the locale.
    void reopenUnder(const QByteArray& locale);
    QStringList errors_;
};

void PictureMenuTest::init() {
    errors_.clear();
    QVERIFY(openWindow());
    recordFailures();
    menu().setErrorDisplay(
        [this](QWidget*, const QString&, const QString& text) { errors_.append(text); });
}

void PictureMenuTest::cleanup() {
    closeWindow();
    qputenv("LC_NUMERIC", "C");
}

void PictureMenuTest::greysWhatThereIsNothingToTake_data() {
    QTest::addColumn<Action>("action");
    QTest::addColumn<QList<bool>>("enabled");
    // The rainbow rays do not depend on the picture: their submenu is always there.
    QTest::newRow("no picture yet")
        << Action([](FormUnderTest&) {})
        << QList<bool>{false, false, false, true, false, true, true, true, true};
    QTest::newRow("bare drop") << Action([](FormUnderTest& f) {
        f.BitBtnCancellaClick(nullptr);
    }) << QList<bool>{true, true, true, true, false, true, true, true, true};
    QTest::newRow("no band ticked")
        << Action([](FormUnderTest& f) { f.BitBtnStartClick(nullptr); })
        << QList<bool>{true, true, true, true, false, true, true, true, true};
    QTest::newRow("a band traced") << Action([](FormUnderTest& f) {
        f.CheckBoxRosso->setChecked(true);
        f.BitBtnStartClick(nullptr);
    }) << QList<bool>{true, true, true, true, true, true, true, true, true};
    QTest::newRow("the drawing stopped before its first band") << Action([](FormUnderTest& f) {
        f.CheckBoxRosso->setChecked(true);
        f.BitBtnStartClick(nullptr);
        f.LabeledEditAI->setText("x"); // the old values stay in the labels
    }) << QList<bool>{true, true, true, true, false, true, true, true, true};
    QTest::newRow("no new picture: the last one stays") << Action([](FormUnderTest& f) {
        f.CheckBoxRosso->setChecked(true);
        f.BitBtnStartClick(nullptr);
        f.LabeledEditR->setText("r");
    }) << QList<bool>{true, true, true, true, true, true, true, true, true};
}

void PictureMenuTest::greysWhatThereIsNothingToTake() {
    QFETCH(Action, action);
    QFETCH(QList<bool>, enabled);
    action(*form_);
    const std::unique_ptr<QMenu> shown = menu().makeMenu();
    QStringList entries;
    QList<bool> states;
    for (QAction* entry : shown->actions()) {
        entries << entry->text();
        states << (entry->isSeparator() || entry->isEnabled());
    }
    QCOMPARE(entries, kEntries);
    QCOMPARE(states, enabled);
}

void PictureMenuTest::opensOnARightClickOnThePicture() {
    // Where the whole menu fits on the offscreen screen also at twice the density (400 wide).
    const QPoint at(100, 120);
    // Through the window, as the platform delivers a click: so the right button makes a
    // context menu event.
    auto rightClick = [&](QWidget* on, QPoint where) {
        QTest::mouseClick(form_->windowHandle(), Qt::RightButton, Qt::NoModifier,
                          on->mapTo(form_.get(), where));
    };
    const std::optional<SeenMenu> seen = menuOpenedBy([&] { rightClick(form_->Image, at); });
    QVERIFY(seen);
    QCOMPARE(seen->name, QStringLiteral("PictureContextMenu"));
    QCOMPARE(seen->entries, kEntries);
    QCOMPARE(seen->geometry.topLeft(), form_->Image->mapToGlobal(at));
    // Nowhere else: not on the panel, nor on a check box.
    for (QWidget* elsewhere :
         {static_cast<QWidget*>(form_->Panel1), static_cast<QWidget*>(form_->CheckBoxBlu)})
        QVERIFY(!menuOpenedBy([&] { rightClick(elsewhere, QPoint(3, 3)); }));
}

void PictureMenuTest::menuKeyOpensItWhereNoControlHasAMenu_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("menu"); // the menu that opens; empty for one not the picture's
    QTest::newRow("the window itself") << "Form1"
                                       << "PictureContextMenu";
    QTest::newRow("a check box") << "CheckBoxVerde"
                                 << "PictureContextMenu";
    QTest::newRow("a button") << "BitBtnCancella"
                              << "PictureContextMenu";
    QTest::newRow("an edit, which has its own") << "LabeledEditR"
                                                << "";
}

void PictureMenuTest::menuKeyOpensItWhereNoControlHasAMenu() {
    QFETCH(QString, focus);
    QFETCH(QString, menu);
    QWidget* control = focus == u"Form1" ? form_.get() : form_->findChild<QWidget*>(focus);
    control->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), control);
    // What the platform sends for the Menu key: a keyboard context menu event to the focus.
    const QPoint centre = control->rect().center();
    const std::optional<SeenMenu> seen = menuOpenedBy([&] {
        QContextMenuEvent request(QContextMenuEvent::Keyboard, centre,
                                  control->mapToGlobal(centre));
        QApplication::sendEvent(control, &request);
    });
    QVERIFY(seen);
    if (menu.isEmpty()) {
        QVERIFY(seen->name != u"PictureContextMenu");
        QVERIFY(!seen->entries.contains(QStringLiteral("Copia immagine")));
    } else {
        QCOMPARE(seen->name, menu);
        // At the picture's centre, or as near as the screen lets it.
        const QRect picture(form_->Image->mapToGlobal(QPoint(0, 0)), form_->Image->size());
        QVERIFY(seen->geometry.intersects(picture));
        if (form_->screen()->geometry().contains(picture))
            QCOMPARE(seen->geometry.topLeft(), picture.center());
    }
}

void PictureMenuTest::copiesThePictureAsItStands() {
    form_->CheckBoxVerde->setChecked(true);
    form_->CheckBoxViola->setChecked(true);
    form_->BitBtnStartClick(nullptr);
    QGuiApplication::clipboard()->clear();
    choose(menu(), QStringLiteral("Copia immagine"));
    const QImage copied = QGuiApplication::clipboard()->image();
    const raster::Picture* picture = form_->Image->scene().picture();
    QCOMPARE(copied.size(), QSize(picture->width(), picture->height()));
    for (int row = 0; row < picture->height(); ++row)
        for (int column = 0; column < picture->width(); ++column)
            if ((copied.pixel(column, row) | 0xFF000000u) != picture->pixel(column, row))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(column).arg(row)));
}

void PictureMenuTest::savesThePictureWithItsInputs() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("arcobaleno.png"));
    menu().setFileChooser([&](QWidget*, const QString&) { return path; });
    form_->CheckBoxRosso->setChecked(true);
    form_->CheckBoxGiallo->setChecked(true);
    form_->UpDownAI->step(-1);
    form_->CheckBoxViola->setChecked(true); // ticked after the picture was made: not in it
    choose(menu(), QStringLiteral("Salva immagine…"));
    QVERIFY(errors_.isEmpty());

    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("png"));
    // Read from the image: the reader's own list of texts takes a key with a blank for part of
    // a description.
    const QImage saved = reader.read();
    const QList<QPair<QString, QString>> expected = {
        {"Software", QStringLiteral("iridella %1").arg(QString::fromLatin1(iridella::kVersion))},
        {"Angle", "59"},
        {"Radius", "150"},
        {"Bands", "Rosso,Giallo"},
        {"Size", QStringLiteral("%1x%2")
                     .arg(qRound(560 * form_->devicePixelRatio()))
                     .arg(qRound(536 * form_->devicePixelRatio()))},
        {"Decimal separator", "."},
        {"Exit angle Rosso", form_->LabelRosso->text()},
        {"Exit angle Giallo", form_->LabelGiallo->text()},
    };
    QCOMPARE(saved.textKeys().size(), expected.size());
    for (const auto& [key, text] : expected)
        QCOMPARE(saved.text(key), text);
    const raster::Picture* picture = form_->Image->scene().picture();
    QCOMPARE(saved.size(), QSize(picture->width(), picture->height()));
    for (const QPoint at : {QPoint(0, 0), QPoint(280, 268), QPoint(430, 268), QPoint(100, 400)})
        QCOMPARE(saved.pixel(at) | 0xFF000000u, picture->pixel(at.x(), at.y()));
}

void PictureMenuTest::savesAnInterruptedDrawingWithItsFailure() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fermato.png"));
    menu().setFileChooser([&](QWidget*, const QString&) { return path; });
    form_->CheckBoxBlu->setChecked(true);
    form_->LabeledEditAI->setText(QStringLiteral("1e400"));
    QCOMPARE(failures_.size(), 1);
    choose(menu(), QStringLiteral("Salva immagine…"));
    const QImage saved(path);
    QCOMPARE(saved.text("Angle"), QStringLiteral("1e400"));
    QCOMPARE(saved.text("Bands"), QStringLiteral("Blu"));
    // The band the failure stopped has no value to record.
    QVERIFY(!saved.textKeys().contains(QStringLiteral("Exit angle Blu")));
    QCOMPARE(saved.text("Failure"), QStringLiteral("Floating point overflow."));
}

void PictureMenuTest::tellsOfAPictureThatCouldNotBeSaved() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("no/such/folder/x.png"));
    menu().setFileChooser([&](QWidget*, const QString&) { return path; });
    form_->BitBtnCancellaClick(nullptr);
    choose(menu(), QStringLiteral("Salva immagine…"));
    QCOMPARE(errors_.size(), 1);
    QVERIFY2(errors_[0].startsWith("Impossibile salvare l'immagine in " + path + ": "),
             qPrintable(errors_[0]));
    QVERIFY(!QFile::exists(path));
}

void PictureMenuTest::cancelledSaveWritesNothing() {
    QTemporaryDir folder;
    int asked = 0;
    menu().setFileChooser([&](QWidget*, const QString&) {
        ++asked;
        return QString();
    });
    form_->BitBtnCancellaClick(nullptr);
    choose(menu(), QStringLiteral("Salva immagine…"));
    QCOMPARE(asked, 1);
    QVERIFY(errors_.isEmpty());
    QVERIFY(QDir(folder.path()).isEmpty());
}

namespace {

// Chooses "Salva immagine…" and answers the file dialog it opens: `path` chosen, or the dialog
// cancelled for an empty one. Returns the folder the dialog started in.
QString saveThroughDialog(PictureMenu& menu, const QString& path) {
    QString startedIn = QStringLiteral("no dialog");
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        poll.stop();
        startedIn = dialog->directory().absolutePath();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // The folder first, then the name typed into the name field, as a user does: selectFile
        // leaves that field as it is once it has the focus, which it takes soon after the dialog
        // shows.
        const QFileInfo chosen(path);
        dialog->setDirectory(chosen.absolutePath());
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(chosen.fileName());
        else
            dialog->selectFile(chosen.fileName());
        QMetaObject::invokeMethod(dialog, "accept"); // the Save button
    });
    poll.start(5);
    choose(menu, QStringLiteral("Salva immagine…"));
    return startedIn;
}

} // namespace

void PictureMenuTest::saveDialogStartsInTheFolderChosenLastInTheRun() {
    // Nothing of it is kept for a later run: the user's Qt settings, where Qt's file dialog
    // would note its history, stay as they were.
    const QString qtSettings =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/QtProject.conf");
    auto contentsOf = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    };
    const QByteArray settingsBefore = contentsOf(qtSettings);
    QTemporaryDir folders;
    const QString first = folders.filePath(QStringLiteral("primo"));
    const QString second = folders.filePath(QStringLiteral("secondo"));
    QVERIFY(QDir().mkpath(first) && QDir().mkpath(second));
    form_->BitBtnCancellaClick(nullptr);

    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString startedIn = saveThroughDialog(menu(), first + QStringLiteral("/uno.png"));
    if (QDir(pictures).exists())
        QCOMPARE(startedIn, QDir(pictures).absolutePath());
    QVERIFY(QFile::exists(first + QStringLiteral("/uno.png")));
    // Each save starts where the last chosen file went; a cancelled one changes nothing.
    QCOMPARE(saveThroughDialog(menu(), second + QStringLiteral("/due.png")), first);
    QVERIFY(QFile::exists(second + QStringLiteral("/due.png")));
    QCOMPARE(saveThroughDialog(menu(), QString()), second);
    QCOMPARE(saveThroughDialog(menu(), first + QStringLiteral("/tre.png")), second);
    QCOMPARE(saveThroughDialog(menu(), QString()), first);
    QVERIFY(errors_.isEmpty());
    QCOMPARE(contentsOf(qtSettings), settingsBefore);
}

void PictureMenuTest::addSeparatorRows() {
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QChar>("separator");
    QTest::newRow("point") << QByteArray("C") << QChar(u'.');
    QTest::newRow("comma, Italian") << QByteArray("it_IT.UTF-8") << QChar(u',');
}

void PictureMenuTest::reopenUnder(const QByteArray& locale) {
    qputenv("LC_NUMERIC", locale);
    form_ = std::make_unique<FormUnderTest>(); // reads the separator as it is built
    form_->show();
}

void PictureMenuTest::copiesTheValuesAsATable_data() {
    addSeparatorRows();
}

void PictureMenuTest::copiesTheValuesAsATable() {
    QFETCH(QByteArray, locale);
    QFETCH(QChar, separator);
    if (locale != "C" && !italianInstalled())
        QSKIP("the it_IT.UTF-8 locale is not installed");
    reopenUnder(locale);
    form_->CheckBoxArancio->setChecked(true);
    form_->CheckBoxIndaco->setChecked(true);
    form_->BitBtnStartClick(nullptr);
    choose(menu(), QStringLiteral("Copia valori"));

    const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
    QCOMPARE(lines.size(), 4); // the heading, two bands, and the end of the last line
    QCOMPARE(lines[0], QStringLiteral(
                           "Banda\tIndice relativo\tAngolo di Uscita (rad)\tAngolo di Uscita (°)"));
    QCOMPARE(lines[3], QString());
    // The refractive indices of water for the two bands, over that of air.
    const struct {
        const char* caption;
        long double water;
        QLabel* label;
    } rows[] = {{"Arancione", 1.332L, form_->LAbelArancio},
                {"Indaco", 1.3412L, form_->LabelIndaco}};
    for (int i = 0; i < 2; ++i) {
        const QStringList fields = lines[i + 1].split(u'\t');
        QCOMPARE(fields.size(), 4);
        QCOMPARE(fields[0], QString::fromLatin1(rows[i].caption));
        const QChar other = separator == u'.' ? u',' : u'.';
        for (int f = 1; f < 4; ++f)
            QVERIFY2(!fields[f].contains(other), qPrintable(fields[f]));
        QVERIFY(std::fabs(numberIn(fields[1], separator) - rows[i].water / 1.000292L) < 1e-14L);
        QCOMPARE(fields[2], rows[i].label->text());
        const long double radians = numberIn(fields[2], separator);
        const long double degrees = numberIn(fields[3], separator);
        QVERIFY(std::fabs(degrees - radians * 45 / std::atan(1.0L)) < 1e-9L * degrees);
    }
}

void PictureMenuTest::copiesOnlyTheValuesOfThePictureShown() {
    form_->CheckBoxRosso->setChecked(true);
    form_->BitBtnStartClick(nullptr);
    // Rosso untraced now; its label keeps its value for 60, the picture is for 61.
    form_->CheckBoxRosso->setChecked(false);
    form_->CheckBoxVerde->setChecked(true);
    form_->UpDownAI->step(+1);
    QVERIFY(!form_->LabelRosso->text().isEmpty());
    choose(menu(), QStringLiteral("Copia valori"));
    const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[1].startsWith(QStringLiteral("Verde\t")));
}

void PictureMenuTest::takesASectionAddedLater() {
    // As a submenu of one entry per band would be added: it sees the record of the picture.
    menu().addSection([](QMenu& shown, PictureControl& picture) {
        QMenu* radii = shown.addMenu(QStringLiteral("Raggio dell'arcobaleno"));
        for (const QString& value : picture.record().values)
            radii->addAction(value.isEmpty() ? QStringLiteral("-") : value);
    });
    form_->CheckBoxBlu->setChecked(true);
    form_->BitBtnStartClick(nullptr);
    const std::unique_ptr<QMenu> shown = menu().makeMenu();
    const QList<QAction*> entries = shown->actions();
    QCOMPARE(entries.size(), kEntries.size() + 2);
    QVERIFY(entries[kEntries.size()]->isSeparator());
    QCOMPARE(entries[kEntries.size() + 1]->text(), QStringLiteral("Raggio dell'arcobaleno"));
    const QList<QAction*> radii = entries[kEntries.size() + 1]->menu()->actions();
    QCOMPARE(radii.size(), 7);
    QCOMPARE(radii[4]->text(), form_->LabelBlu->text());
    QCOMPARE(radii[0]->text(), QStringLiteral("-"));
}

void PictureMenuTest::rainbowRayEntriesSetTheAngle_data() {
    addSeparatorRows();
}

void PictureMenuTest::rainbowRayEntriesSetTheAngle() {
    QFETCH(QByteArray, locale);
    QFETCH(QChar, separator);
    if (locale != "C" && !italianInstalled())
        QSKIP("the it_IT.UTF-8 locale is not installed");
    reopenUnder(locale);
    recordFailures();
    // α* of geometric optics, cos² α* = (n² − 1) / 3, to two decimals.
    const struct {
        const char* caption;
        const char* angle;
    } rays[] = {{"Rosso", "59.55"}, {"Arancione", "59.49"}, {"Giallo", "59.40"}, {"Verde", "59.28"},
                {"Blu", "59.14"},   {"Indaco", "58.96"},    {"Viola", "58.75"}};
    const std::unique_ptr<QMenu> shown = menu().makeMenu();
    QStringList captions;
    for (QAction* section : shown->actions())
        if (section->text() == u"Raggio dell'arcobaleno")
            for (QAction* entry : section->menu()->actions())
                captions << entry->text();
    QCOMPARE(captions.size(), 7);
    form_->CheckBoxRosso->setChecked(true);
    form_->CheckBoxBlu->setChecked(true);
    form_->BitBtnStartClick(nullptr);
    for (std::size_t band = 0; band < 7; ++band) {
        QCOMPARE(captions[band], QString::fromUtf8(rays[band].caption));
        chooseIn(menu(), QStringLiteral("Raggio dell'arcobaleno"), captions[band]);
        const QString angle = QString::fromLatin1(rays[band].angle).replace(u'.', separator);
        QCOMPARE(form_->LabeledEditAI->text(), angle);
        // The text change ran the pass at that angle: the picture and the values are its.
        passes::HeadlessForm pass(form_->Image->scene().picture()->width(),
                                  form_->Image->scene().picture()->height());
        pass.angle = angle.toStdString();
        pass.ticked[0] = pass.ticked[4] = true;
        pass.separator = separator.toLatin1();
        passes::BitBtnStartClick(pass);
        QCOMPARE(form_->LabelRosso->text(), QString::fromStdString(pass.valueText[0]));
        QCOMPARE(form_->LabelBlu->text(), QString::fromStdString(pass.valueText[4]));
        const raster::Picture& expected = *pass.scene.picture();
        const raster::Picture& picture = *form_->Image->scene().picture();
        QVERIFY(std::equal(expected.data(),
                           expected.data() + std::int64_t{expected.width()} * expected.height(),
                           picture.data()));
    }
    QVERIFY(failures_.isEmpty());
}

QTEST_MAIN(PictureMenuTest)
#include "window_picture_menu_test.moc"
