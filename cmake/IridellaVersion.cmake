# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

# The version and the copyright notice that both programs print for --version, and the window's
# desktop id, in a generated header.
set(IRIDELLA_COPYRIGHT "2026 Seed f956c0a2 maintainers")
# The reverse-DNS name of the desktop entry, the AppStream component and the icon.
set(IRIDELLA_DESKTOP_ID org.iridella.iridella)

configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${PROJECT_BINARY_DIR}/generated/iridella_version.h
               @ONLY)
add_library(iridella_version INTERFACE)
target_include_directories(iridella_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
