// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Each band's rainbow ray in the window: the submenu "Raggio dell'arcobaleno" of the picture's
// menu, whose entries set the angle of incidence to a band's ray, and the figures that the
// value labels' tooltips give of it.
#pragma once

#include <cstddef>
#include <functional>

#include <QString>

#include "optics/rainbow_ray.h"
#include "window/form/picture_menu.h"

class QLineEdit;

// The band's rainbow ray for the start-up radius, found for all bands when first asked for
// and kept: it takes some milliseconds a band, and within the digits the window shows it does
// not depend on the radius. Safe to ask from any thread.
const optics::RainbowRayAngles& bandRainbowRay(std::size_t band);

// The section of the picture's menu with the submenu: one entry per band caption, which writes
// that band's angle into `angleEdit`, so that the text change recomputes as typing does.
PictureMenu::Section rainbowRaySection(QLineEdit* angleEdit,
                                       std::function<char()> decimalSeparator);
