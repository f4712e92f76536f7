// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// iridella-render's --help text.
#pragma once

#include <string>

namespace render {

std::string usageText();

} // namespace render
