// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main form as screen readers see it, through the one factory of window/shared/: the
// interfaces of its own widgets, which Qt cannot know. The spin buttons are spin buttons with a
// value and steps, the picture an image with a description of what it shows, the panel's
// controls come in the order a reader meets them, and the window is a frame.
#pragma once

#include <QString>

// Adds these interfaces to the factory; more calls do nothing. It must come before any interface
// of the form's widgets is asked for: the form calls it first thing, and it runs again when the
// application object is made.
void installAccessibleInterfaces();

// The picture's accessible name.
inline const QString kPictureName = QStringLiteral("Immagine della goccia");
