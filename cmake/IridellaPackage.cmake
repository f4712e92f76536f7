# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package iridella, made by CPack's DEB generator from the install tree:
# `cpack -G DEB` in a build folder, or scripts/package.sh, which builds it with Debian's flags.

set(IRIDELLA_MAINTAINER
    "Seed f956c0a2 maintainers <maintainers@users.noreply.c-seed-f956c0a2.example>")

# Debian's policy wants the copyright file and the changelog, gzipped, in the package's own
# documentation folder.
find_program(GZIP gzip REQUIRED)
set(package_doc ${CMAKE_INSTALL_DATADIR}/doc/iridella)
set(changelog ${PROJECT_BINARY_DIR}/packaging/changelog)
add_custom_command(OUTPUT ${changelog}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/changelog ${changelog}
    # -n: no name or time stamp in the gzip header, so that the package builds the same twice.
    COMMAND ${GZIP} -9nf ${changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
    VERBATIM)
add_custom_target(iridella_changelog ALL DEPENDS ${changelog}.gz)
install(FILES ${changelog}.gz ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${package_doc})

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
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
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
# The libraries the programs link come from dpkg-shlibdeps; Qt's platform plugins, which the
# window needs to open at all, are loaded at run time, so no linker records them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Qt's own texts (the edits' menu, the message box's button, the file dialog) in the user's
# language; without them they stay English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

include(CPack)
