// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one place where a failure that escaped an event handler is shown to the user.
#pragma once

#include <functional>

#include <QString>

class QWidget;

// The application title, the caption of its message boxes: the program file's name without its
// folder, cut before the first ".", every character after the first in lower case (the first is
// left as it is).
QString ApplicationTitleFromFile(const QString& programFile);
QString ApplicationTitle();

// The text a failure's message is shown with: a "." is appended when the last character's code
// is above that of "." (46); anything else, the empty message included, is shown as it comes.
QString FailureText(const QString& message);

// The failure's text as the user is shown it, the message itself staying exact: the quoted
// text (from the first "'" to the last, or the whole text where there is none) shortened in its
// middle past kShownTextLimit characters and with blanks where the edit shows blanks.
QString shownFailureText(const QString& text);

// As shownFailureText, with unseen places to wrap its lines, so that a pasted megabyte gives a
// box that is laid out at once and fits on the screen.
QString failureBoxText(const QString& text);

// Shows a failure's text under a caption. The program's own display is ShowFailureBox; the
// tests put one of their own in its place.
using FailureDisplay =
    std::function<void(QWidget* parent, const QString& caption, const QString& text)>;

// A message box modal to the whole program, with the error icon and one OK button.
void ShowFailureBox(QWidget* parent, const QString& caption, const QString& text);

// Stops a held spin arrow (any control with the mouse capture), shows the failure's box text
// under the application title, and gives the focus back to the window and the control that had it.
// `window` stands in for the active window when none is active.
void ShowFailure(const QString& message, QWidget* window,
                 const FailureDisplay& display = ShowFailureBox);
