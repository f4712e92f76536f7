# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package iridella, made by CPack's DEB generator from the install tree:
# `cpack -G DEB` in a build folder, or scripts/package.sh, which builds it with Debian's flags.

set(IRIDELLA_MAINTAINER
    "Seed f956c0a2 maintainers <maintainers@users.noreply.c-seed-f956c0a2.example>")

# The package is built for the Debian release it is built on, whose libraries it depends on: its
# version says which (1.0.0~deb12u1, 1.0.0~deb13u1), so that the two cannot be confused, and the
# newer release's sorts after the older's.
set(debian_version "")
set(debian_codename unstable)
if(EXISTS /etc/os-release)
    file(STRINGS /etc/os-release os_release REGEX "^(ID|VERSION_ID|VERSION_CODENAME)=")
    if("ID=debian" IN_LIST os_release)
        foreach(line IN LISTS os_release)
            if(line MATCHES "^VERSION_ID=\"?([0-9]+)")
                set(debian_version ${CMAKE_MATCH_1})
            elseif(line MATCHES "^VERSION_CODENAME=([a-z]+)")
                set(debian_codename ${CMAKE_MATCH_1})
            endif()
        endforeach()
    endif()
endif()
if(debian_version)
    set(IRIDELLA_PACKAGE_VERSION ${PROJECT_VERSION}~deb${debian_version}u1)
else()
    set(IRIDELLA_PACKAGE_VERSION ${PROJECT_VERSION})
endif()

# Debian's policy wants the copyright file and the changelog, gzipped, in the package's own
# documentation folder. The changelog's newest entry names the package's version and release.
find_program(GZIP gzip REQUIRED)
set(package_doc ${CMAKE_INSTALL_DATADIR}/doc/iridella)
set(changelog ${PROJECT_BINARY_DIR}/packaging/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
file(READ ${PROJECT_SOURCE_DIR}/packaging/changelog changelog_text)
string(REGEX REPLACE "^iridella \\(${PROJECT_VERSION}\\) [a-z-]+;"
       "iridella (${IRIDELLA_PACKAGE_VERSION}) ${debian_codename};" changelog_text "${changelog_text}")
file(CONFIGURE OUTPUT ${changelog}.in CONTENT "${changelog_text}" @ONLY)
add_custom_command(OUTPUT ${changelog}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${changelog}.in ${changelog}
    # -n: no name or time stamp in the gzip header, so that the package builds the same twice.
    COMMAND ${GZIP} -9nf ${changelog}
    DEPENDS ${changelog}.in
    VERBATIM)
add_custom_target(iridella_changelog ALL DEPENDS ${changelog}.gz)
install(FILES ${changelog}.gz ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${package_doc})
if(debian_version GREATER_EQUAL 13)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME iridella)
endif()

# Stripped as Debian strips, without the compiler's notes that a plain strip keeps. Install rules
# run in the order they are declared, so this comes after the programs are in place.
install(CODE "set(strip \"${CMAKE_STRIP}\")\nset(bindir \"${CMAKE_INSTALL_BINDIR}\")")
install(CODE [[
    if(CMAKE_INSTALL_DO_STRIP)
        foreach(program iridella iridella-render)
            set(file "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${bindir}/${program}")
            if(EXISTS "${file}")
                execute_process(COMMAND "${strip}" --remove-section=.comment
                                        --remove-section=.note "${file}" COMMAND_ERROR_IS_FATAL ANY)
            endif()
        endforeach()
    endif()
]])

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME iridella)
set(CPACK_PACKAGE_VERSION ${IRIDELLA_PACKAGE_VERSION})
set(CPACK_PACKAGE_CONTACT ${IRIDELLA_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Folders 0755 whatever the umask of the one who builds.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_NAME iridella)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${IRIDELLA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "geometry of the primary rainbow, ray by ray")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[
Iridella shows how a ray of sunlight passes through a spherical water drop
and splits into colours. Set an angle of incidence and a drop radius, tick
any of seven colour bands and press Start: for every band the picture shows
the ray refracted into the drop, reflected at its back and refracted out
again, with the normals where it meets the surface, and the panel shows the
band's exit angle in radians.

The ray paths are computed in x87 extended precision, so the pixels and the
printed values are the same to the last digit on every x86-64 machine.

The package also contains iridella-render, which runs the same computation
without a window, prints the exit angles and writes the picture as a PNG.]])
# The libraries the programs link come from dpkg-shlibdeps. Qt's platform plugins are loaded at
# run time, so no linker records them: the X11 one comes with libqt6gui6, which the window links
# (qt6-qpa-plugins holds only others), and the Wayland one with qt6-wayland, which a session
# without X needs and an X11 one can do without.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (the edits' menu, the message box's button, the file dialog) in the user's
# language; without them they stay English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")

include(CPack)
