// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's own texts follow the user's language once its translation is installed; the program's
// own captions stay Italian whatever the language.
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "tests/window/form_under_test.h"
#include "window/form/labeled_edit.h"
#include "window/qt_translations.h"

namespace {

QStringList editMenuEntries(QLineEdit& edit) {
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList entries;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            entries << action->text().section(u'\t', 0, 0);
    return entries;
}

} // namespace

class QtTranslationsTest : public QObject {
    Q_OBJECT

  private slots:
    void aLanguageQtHasNoTextsFor();
    void italianQtTextsAndTheProgramsOwnUnchanged();
};

// First, while no translation is installed.
void QtTranslationsTest::aLanguageQtHasNoTextsFor() {
    QVERIFY(!installQtTranslations(*qApp, QLocale(QLocale::Zulu, QLocale::SouthAfrica)));
    QVERIFY(!installQtTranslations(*qApp, QLocale::c()));
    QLineEdit edit;
    QVERIFY(editMenuEntries(edit).contains(QStringLiteral("&Paste")));
}

void QtTranslationsTest::italianQtTextsAndTheProgramsOwnUnchanged() {
    if (!installQtTranslations(*qApp, QLocale(QLocale::Italian, QLocale::Italy)))
        QFAIL("Qt's Italian translation is not installed (Debian: qt6-translations-l10n)");
    FormUnderTest form;
    const QStringList entries = editMenuEntries(*form.LabeledEditAI);
    QVERIFY2(entries.contains(QStringLiteral("&Incolla")) &&
                 entries.contains(QStringLiteral("Seleziona tutto")),
             qPrintable(entries.join(u'|')));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "&Save"), QStringLiteral("&Salva"));
    // The window's own captions.
    QCOMPARE(form.LabeledEditAI->editLabel()->text(), QStringLiteral("Angolo di Incidenza"));
    QCOMPARE(form.LabeledEditR->editLabel()->text(), QStringLiteral("Raggio della Goccia"));
    QCOMPARE(form.BitBtnStart->text(), QStringLiteral("&Start"));
    QCOMPARE(form.BitBtnCancella->text(), QStringLiteral("&Cancella"));
    QCOMPARE(form.Label1->text(), QStringLiteral("Angolo di Uscita:"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Iridella"));
}

QTEST_MAIN(QtTranslationsTest)
#include "window_translations_test.moc"
