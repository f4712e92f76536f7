// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// A band's caption as the window shows it: its check box, its menu entries, its value label's
// name and the texts that the picture's menu copies and saves.
#pragma once

#include <cstddef>
#include <string_view>

#include <QString>

#include "optics/band_table.h"

inline QString bandCaption(std::size_t band) {
    const std::string_view caption = optics::kBandTable.at(band).caption;
    return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}
