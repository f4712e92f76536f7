// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The submenu "Raggio dell'arcobaleno" of the picture's menu, whose entries set the angle of
// incidence to a band's rainbow ray (passes/rainbow_rays.h).
#pragma once

#include <functional>

#include "window/form/picture_menu.h"

class QLineEdit;

// The section of the picture's menu with the submenu: one entry per band caption, which writes
// that band's angle into `angleEdit`, so that the text change recomputes as typing does.
PictureMenu::Section rainbowRaySection(QLineEdit* angleEdit,
                                       std::function<char()> decimalSeparator);
