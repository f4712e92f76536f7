#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

# The layer check on small trees of its own: the includes it must let through and each kind of
# include it must refuse, named in its message. Usage: layers_test.sh CHECK_SCRIPT
source "$(dirname "$0")/checks.sh"
script=$1

# One tree a case: "folder/file: included header", then whether the check refuses it.
run_case() { # name, source file, include line, expected status (0 let through, 1 refused)
    local tree="$work/$1"
    mkdir -p "$tree/$(dirname "$2")" "$tree/raster" "$tree/optics"
    touch "$tree/raster/plot_sink.h" "$tree/raster/scene.h" "$tree/optics/ray_steps.h"
    printf '%s\n' "$3" >"$tree/$2"
    local output status=0
    output=$(cmake -DSOURCE_DIR="$tree" -P "$script" 2>&1) || status=1
    check "$1: status" "$4" "$status"
    if [ "$4" -eq 1 ]; then
        case "$output" in
        *"$2"*) ;;
        *) check "$1: names the file" "$2" "$output" ;;
        esac
    fi
}

run_case "optics takes the plot sink" optics/path.cpp '#include "raster/plot_sink.h"' 0
run_case "optics takes the scene" optics/path.cpp '#include "raster/scene.h"' 1
run_case "raster takes the optics" raster/picture.cpp '#include "optics/band_table.h"' 1
run_case "numbers takes the raster" numbers/digits.cpp '#include "raster/picture.h"' 1
run_case "water takes the numbers" water/index.cpp '#include "numbers/extended.h"' 0
run_case "water takes the optics" water/index.cpp '#include "optics/band_table.h"' 1
run_case "colour takes the optics" colour/sky.cpp '#include "optics/band_table.h"' 1
run_case "Qt in the colour" colour/sky.cpp '#include <QColor>' 1
run_case "passes take the colour" passes/sky.cpp '#include "colour/colour.h"' 0
run_case "optics takes the water" optics/path.cpp '#include "water/air.h"' 0
run_case "passes take every layer below" passes/pass.cpp '#include "optics/band_table.h"' 0
run_case "passes take the window" passes/pass.cpp '#include "window/main_window.h"' 1
run_case "the waves take the optics" waves/mie.cpp '#include "optics/band_table.h"' 0
run_case "the waves take the passes" waves/mie.cpp '#include "passes/ordered_chunks.h"' 1
run_case "the passes take the waves" passes/pass.cpp '#include "waves/mie.h"' 0
run_case "Qt in the waves" waves/mie.cpp '#include <QImage>' 1
run_case "Qt below the window" passes/pass.cpp '#include <QImage>' 1
run_case "Qt in the window" window/form.cpp '#include <QImage>' 0
run_case "the steps within the optics" optics/path.cpp '#include "optics/ray_steps.h"' 0
run_case "the steps from the passes" passes/pass.cpp '#include "optics/ray_steps.h"' 1
run_case "the steps from a test" tests/path_test.cpp '#include "optics/ray_steps.h"' 1
run_case "a test takes the window" tests/form_test.cpp '#include "window/main_window.h"' 0
run_case "the form takes the curve window" window/form/form.cpp '#include "window/curve/plot.h"' 0
run_case "the curve window takes the shared helpers" window/curve/plot.cpp \
    '#include "window/shared/form_link.h"' 0
run_case "the curve window takes the form" window/curve/plot.cpp '#include "window/form/form.h"' 1
run_case "the shared helpers take the form" window/shared/image.cpp '#include "window/form/form.h"' 1
run_case "the shared helpers take the curve window" window/shared/image.cpp \
    '#include "window/curve/plot.h"' 1

finish "layers"
