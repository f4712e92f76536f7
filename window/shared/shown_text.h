// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// A user's text shown inside the program's own messages and descriptions. A pasted text can be
// megabytes long and hold line breaks; a message box lays out every character it is given, and
// a screen reader reads every one, so such a text is shown shortened, on one line.
#pragma once

#include <QString>

// Texts up to this many characters are shown whole.
inline constexpr qsizetype kShownTextLimit = 200;

// The text whole up to kShownTextLimit characters; a longer one as its first and its last
// kShownTextLimit / 2 characters around "…", never splitting a surrogate pair.
QString shortenedInMiddle(const QString& text);

// The text with a blank wherever the edits show one: for control characters other than the tab,
// and for the line and paragraph separators.
QString asEditShowsIt(const QString& text);

// Both: the text as a user reads it back in a message.
QString shownText(const QString& text);
