# The version and the copyright notice that both programs print for --version, in a generated
# header, from the project's version.
set(IRIDELLA_COPYRIGHT "2026 Seed f956c0a2 maintainers")

configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${PROJECT_BINARY_DIR}/generated/iridella_version.h
               @ONLY)
add_library(iridella_version INTERFACE)
target_include_directories(iridella_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
