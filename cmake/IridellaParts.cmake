# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

# The parts of the build beyond the two programs, each needing a tool or a library that a plain
# machine with the compiler, CMake, Qt and libpng may lack. Each part's setting is AUTO (built
# when what it needs is found, else left out and said so), ON (what it needs is required) or OFF.
set(IRIDELLA_PARTS_LEFT_OUT "")

function(iridella_part variable help)
    set(${variable} AUTO CACHE STRING "${help}: AUTO (when found), ON or OFF")
    set_property(CACHE ${variable} PROPERTY STRINGS AUTO ON OFF)
endfunction()

# Sets `variable` to ON or OFF for the directories below, from its setting and whether `found`.
macro(iridella_resolve_part variable found part need)
    if("${${variable}}" STREQUAL "AUTO")
        if(${found})
            set(${variable} ON)
        else()
            set(${variable} OFF)
            list(APPEND IRIDELLA_PARTS_LEFT_OUT "${part} (no ${need})")
        endif()
    elseif(${variable})
        if(NOT ${found})
            message(FATAL_ERROR "${variable} is ON, but the ${part} need ${need}")
        endif()
        set(${variable} ON)
    else()
        set(${variable} OFF)
    endif()
endmacro()

iridella_part(IRIDELLA_BUILD_TESTS "Build the tests (GoogleTest)")
iridella_part(IRIDELLA_BUILD_BENCHMARKS "Build the benchmarks (Google Benchmark)")
iridella_part(IRIDELLA_BUILD_MAN_PAGES "Write the manual pages (help2man)")
iridella_part(IRIDELLA_BUILD_ICONS "Draw the icons from their SVG (rsvg-convert)")

if(NOT IRIDELLA_BUILD_TESTS STREQUAL "OFF")
    find_package(GTest QUIET)
endif()
iridella_resolve_part(IRIDELLA_BUILD_TESTS GTest_FOUND "tests"
                      "GoogleTest: Debian package libgtest-dev")
if(NOT IRIDELLA_BUILD_BENCHMARKS STREQUAL "OFF")
    find_package(benchmark QUIET)
endif()
iridella_resolve_part(IRIDELLA_BUILD_BENCHMARKS benchmark_FOUND "benchmarks"
                      "Google Benchmark: Debian package libbenchmark-dev")
find_program(HELP2MAN help2man)
iridella_resolve_part(IRIDELLA_BUILD_MAN_PAGES HELP2MAN "manual pages"
                      "help2man: Debian package help2man")
find_program(RSVG_CONVERT rsvg-convert)
iridella_resolve_part(IRIDELLA_BUILD_ICONS RSVG_CONVERT "icons"
                      "rsvg-convert: Debian package librsvg2-bin")

# Said once the directories are configured, where a reader of the output sees it last.
function(iridella_report_parts)
    set(built iridella-render)
    if(IRIDELLA_BUILD_WINDOW)
        list(APPEND built iridella)
    endif()
    foreach(part TESTS BENCHMARKS MAN_PAGES ICONS FUZZERS)
        if(IRIDELLA_BUILD_${part})
            string(TOLOWER "${part}" name)
            string(REPLACE "_" " " name "${name}")
            list(APPEND built "${name}")
        endif()
    endforeach()
    list(JOIN built ", " built)
    message(STATUS "Iridella builds: ${built}")
    if(IRIDELLA_PARTS_LEFT_OUT)
        list(JOIN IRIDELLA_PARTS_LEFT_OUT "; " left_out)
        message(WARNING "Iridella leaves out: ${left_out}. "
                        "bash scripts/setup-deps.sh installs them all.")
    endif()
endfunction()
