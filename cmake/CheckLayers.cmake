# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails when a source includes across the layers the wrong way. Each layer may include itself and
# the layers named for it here; the optics see of the raster only the plot sink and the colours,
# and nothing below the window includes Qt. Run as `cmake -DSOURCE_DIR=… -P CheckLayers.cmake`.
cmake_minimum_required(VERSION 3.25)

set(allowed_platform "platform")
set(allowed_raster "platform;raster")
set(allowed_numbers "platform;numbers")
set(allowed_water "platform;numbers")
set(allowed_colour "platform;numbers")
set(allowed_optics "platform;numbers;water;raster/plot_sink.h;raster/colour.h")
set(allowed_waves "platform;numbers;water;colour;optics")
set(allowed_passes "platform;raster;numbers;water;colour;optics;waves")
set(allowed_tools "platform;raster;numbers;water;colour;optics;waves;passes;iridella_version.h")
set(allowed_window "platform;raster;numbers;water;colour;optics;waves;passes;iridella_version.h")
set(plain_layers platform raster numbers water colour optics waves passes tools)
# Headers that only their own folder includes: the ray construction's steps are the optics' own,
# reached from outside through the paths they build, and so are the column culling and the parts
# of the kernels that their paths choose between.
set(private_headers "optics/ray_steps.h;optics/column_culling.h;optics/column_culling_avx2.h"
    "optics/row_kernel_avx2.h;optics/row_kernel_x87.h;raster/run_rows_avx2.h")
# The window's rooms: the curve window and its views talk to the main form through the link in
# window/shared/, never its room; the helpers in window/shared/ include neither window's.
set(closed_to_window/curve "window/form")
set(closed_to_window/shared "window/form;window/curve")

set(faults "")
foreach(layer platform raster numbers water colour optics waves passes tools window)
    file(GLOB_RECURSE sources "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
    foreach(source ${sources})
        file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
        get_filename_component(own_folder "${shown}" DIRECTORY)
        foreach(line ${includes})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*" "\\1" path "${line}")
            if(line MATCHES "<Q" AND layer IN_LIST plain_layers)
                list(APPEND faults "${shown}: ${path} (no Qt below the window)")
                continue()
            endif()
            if(NOT line MATCHES "\"")
                continue()
            endif()
            # A header beside the source, named without a folder, is the source's own.
            if(NOT path MATCHES "/" AND EXISTS "${SOURCE_DIR}/${own_folder}/${path}")
                if(NOT layer STREQUAL "tools" OR NOT path STREQUAL "iridella_version.h")
                    continue()
                endif()
            endif()
            string(REGEX MATCH "^[^/]*" folder "${path}")
            string(REGEX MATCH "^[^/]*/[^/]*" room "${path}")
            if(room IN_LIST closed_to_${own_folder})
                list(APPEND faults "${shown}: ${path} (${own_folder}/ does not include ${room}/)")
                continue()
            endif()
            if(path IN_LIST private_headers AND NOT folder STREQUAL layer)
                list(APPEND faults "${shown}: ${path} (private to ${folder}/)")
                continue()
            endif()
            if(folder STREQUAL layer OR path IN_LIST allowed_${layer} OR folder IN_LIST allowed_${layer})
                continue()
            endif()
            list(APPEND faults "${shown}: ${path}")
        endforeach()
    endforeach()
endforeach()

# The tests, benchmarks and fuzzers may include any layer, but no folder's private headers.
foreach(folder tests bench fuzz)
    file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    foreach(source ${sources})
        file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
        foreach(line ${includes})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" path "${line}")
            if(path IN_LIST private_headers)
                list(APPEND faults "${shown}: ${path} (private to its folder)")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " shown_faults)
    message(FATAL_ERROR "Includes across the layers the wrong way:\n  ${shown_faults}")
endif()
