# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the definitions of colour/cie_tables.h from colord-data's tables, the numbers copied as
# the files print them, so that nothing is rounded on the way. Run at build time as
# `cmake -DOBSERVER=….cmf -DILLUMINANT=….sp -DOUTPUT=….cpp -P cie_tables.cmake`.
#
# The files are colord's CGATS text: the wavelengths are the names SPEC_<nm> between
# BEGIN_DATA_FORMAT and END_DATA_FORMAT, and each of NUMBER_OF_SETS sets of values (x̄, ȳ, z̄ for
# the observer; the power for the illuminant) follows between BEGIN_DATA and END_DATA, one value
# per name in their order.
cmake_minimum_required(VERSION 3.25)

set(first_nm 380)
set(last_nm 780)
set(step_nm 5)

# The sets of `file`, each a list of the values at first_nm … last_nm; `sets` must be its count.
function(read_sets file sets out)
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "${file} is missing (Debian package colord-data)")
    endif()
    file(READ "${file}" text)
    if(NOT text MATCHES "BEGIN_DATA_FORMAT(.*)END_DATA_FORMAT(.*)")
        message(FATAL_ERROR "${file}: no BEGIN_DATA_FORMAT … END_DATA_FORMAT")
    endif()
    set(names "${CMAKE_MATCH_1}")
    set(rest "${CMAKE_MATCH_2}")
    if(NOT rest MATCHES "BEGIN_DATA(.*)END_DATA")
        message(FATAL_ERROR "${file}: no BEGIN_DATA … END_DATA")
    endif()
    set(values "${CMAKE_MATCH_1}")
    string(STRIP "${names}" names)
    string(STRIP "${values}" values)
    string(REGEX REPLACE "[ \t\r\n]+" ";" names "${names}")
    string(REGEX REPLACE "[ \t\r\n]+" ";" values "${values}")
    list(LENGTH names name_count)
    list(LENGTH values value_count)
    math(EXPR expected "${name_count} * ${sets}")
    if(NOT value_count EQUAL expected)
        message(FATAL_ERROR "${file}: ${value_count} values for ${sets} sets of ${name_count}")
    endif()
    foreach(value IN LISTS values)
        if(NOT value MATCHES "^[0-9]+(\\.[0-9]*)?([eE][-+]?[0-9]+)?$")
            message(FATAL_ERROR "${file}: '${value}' is not a number")
        endif()
    endforeach()
    set(all_sets "")
    math(EXPR last_set "${sets} - 1")
    foreach(set_index RANGE ${last_set})
        set(chosen "")
        foreach(nm RANGE ${first_nm} ${last_nm} ${step_nm})
            list(FIND names "SPEC_${nm}" at)
            if(at LESS 0)
                message(FATAL_ERROR "${file}: no value at ${nm} nm")
            endif()
            math(EXPR at "${set_index} * ${name_count} + ${at}")
            list(GET values ${at} value)
            list(APPEND chosen "${value}")
        endforeach()
        list(JOIN chosen "|" chosen)
        list(APPEND all_sets "${chosen}")
    endforeach()
    set(${out} "${all_sets}" PARENT_SCOPE)
endfunction()

read_sets("${OBSERVER}" 3 observer)
read_sets("${ILLUMINANT}" 1 illuminant)
list(GET observer 0 x_bar)
list(GET observer 1 y_bar)
list(GET observer 2 z_bar)
string(REPLACE "|" ";" x_bar "${x_bar}")
string(REPLACE "|" ";" y_bar "${y_bar}")
string(REPLACE "|" ";" z_bar "${z_bar}")
string(REPLACE "|" ";" illuminant "${illuminant}")

set(observer_rows "")
set(illuminant_rows "")
set(nm ${first_nm})
foreach(x y z power IN ZIP_LISTS x_bar y_bar z_bar illuminant)
    string(APPEND observer_rows "    {${x}, ${y}, ${z}}, // ${nm} nm\n")
    string(APPEND illuminant_rows "    ${power}, // ${nm} nm\n")
    math(EXPR nm "${nm} + ${step_nm}")
endforeach()

file(CONFIGURE OUTPUT "${OUTPUT}" @ONLY CONTENT [[
// Written by colour/cie_tables.cmake from @OBSERVER@ and @ILLUMINANT@ (colord-data).
#include "colour/cie_tables.h"

namespace colour {

const std::array<Xyz, kSampleCount> kCie1931Observer{{
@observer_rows@}};

const Spectrum kCieD65{{
@illuminant_rows@}};

} // namespace colour
]])
