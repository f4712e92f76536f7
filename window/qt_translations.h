// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's own texts in the user's language: the edits' context menu, the message box's button and
// the file dialog, from the translations Qt ships (on Debian, qt6-translations-l10n). The
// program's own captions and messages are Italian whatever the language, and stay so.
#pragma once

#include <QLocale>

class QCoreApplication;

// Installs Qt's translation for the locale's languages, the user's by default; false where Qt
// has none for them, which leaves Qt's texts in English.
bool installQtTranslations(QCoreApplication& application,
                           const QLocale& locale = QLocale::system());
