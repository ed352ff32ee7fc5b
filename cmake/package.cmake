# SPDX-License-Identifier: MIT
# The Debian package, built by `cpack`: what cmake/install.cmake installs, the
# program stripped, and for a static build the lintian override that the design needs
# and the Static-Built-Using field. Reads links_statically and static_link_trace
# (cmake/link.cmake), CPACK_PACKAGE_CONTACT and the files under packaging/.

# For the package only, so `cmake --install` leaves it out.
if(links_statically)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
        RENAME final-value COMPONENT debian EXCLUDE_FROM_ALL)
endif()

set(CPACK_PACKAGE_NAME final-value)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION [[
final-value creates two Number objects, holding 6 and 2, and writes one line
about them to standard output: "The final value of 6 times 2 is 6".

It ignores its arguments, standard input and environment, reads no files,
and writes the line in a single write(2). If the line cannot be written, it
names the reason on standard error and exits with status 1.]])
if(links_statically)
    string(APPEND CPACK_PACKAGE_DESCRIPTION [[


It is linked statically, so that no start loads and relocates the C++
library.]])
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION utils)

# A static program carries code of the C and C++ libraries, so its package names their
# source packages in Static-Built-Using, as Debian asks, for a security update to them
# to show that it must be rebuilt. The static libraries and startup files that the link
# reads are taken from the link that configure traces (cmake/link.cmake); the packages
# that hold them, and their versions, at each build, and the program is linked again when
# they change (packaging/static-built-using.cmake). cpack brings the build up to date
# before it packs, so the versions it writes (packaging/dpkg-deb.cmake) are those the
# program was linked with.
find_program(DPKG_QUERY_EXECUTABLE dpkg-query)
if(links_statically)
    # Each file the linker read is a line of its own, an archive member as archive(member);
    # the program's own objects are in the build directory.
    string(REGEX MATCHALL "[^\n]+" trace_lines "${static_link_trace}")
    set(CPACK_FINAL_VALUE_STATIC_INPUTS "")
    foreach(line IN LISTS trace_lines)
        string(REGEX REPLACE "\\([^()]*\\)$" "" input "${line}")
        string(STRIP "${input}" input)
        if(input MATCHES "^/.*[.][ao]$" AND EXISTS "${input}" AND NOT IS_DIRECTORY "${input}")
            file(REAL_PATH "${input}" input)
            cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${input}" NORMALIZE own)
            if(NOT own AND NOT input IN_LIST CPACK_FINAL_VALUE_STATIC_INPUTS)
                list(APPEND CPACK_FINAL_VALUE_STATIC_INPUTS "${input}")
            endif()
        endif()
    endforeach()
    if(NOT CPACK_FINAL_VALUE_STATIC_INPUTS)
        message(FATAL_ERROR "The traced static link (cmake/link.cmake) names no static library or startup file:\n"
            "${static_link_trace}")
    endif()

    set(CPACK_FINAL_VALUE_STATIC_SOURCES ${PROJECT_BINARY_DIR}/CMakeFiles/static-built-using.cmake)
    if(DPKG_QUERY_EXECUTABLE)
        add_custom_target(final-value-static-sources
            COMMAND ${CMAKE_COMMAND} -DDPKG_QUERY=${DPKG_QUERY_EXECUTABLE}
                "-DINPUTS=${CPACK_FINAL_VALUE_STATIC_INPUTS}" -DOUTPUT=${CPACK_FINAL_VALUE_STATIC_SOURCES}
                -P ${PROJECT_SOURCE_DIR}/packaging/static-built-using.cmake
            BYPRODUCTS ${CPACK_FINAL_VALUE_STATIC_SOURCES}
            COMMENT "Reading the versions of the static libraries' packages"
            VERBATIM)
        add_dependencies(final-value final-value-static-sources)
        set_property(TARGET final-value APPEND PROPERTY LINK_DEPENDS ${CPACK_FINAL_VALUE_STATIC_SOURCES})
    endif()
endif()
# What cpack decides as it runs (packaging/project-config.cmake): a cross build's
# package is labelled with its target's Debian architecture, which dpkg-architecture
# names; a dynamic build's needs dpkg-shlibdeps; the source package is the files that
# git tracks.
if(CMAKE_CXX_COMPILER_TARGET)
    set(CPACK_FINAL_VALUE_TARGET ${CMAKE_CXX_COMPILER_TARGET})
elseif(CMAKE_CROSSCOMPILING)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
        OUTPUT_VARIABLE CPACK_FINAL_VALUE_TARGET OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
set(CPACK_FINAL_VALUE_LINKS_STATICALLY ${links_statically})
set(CPACK_FINAL_VALUE_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/project-config.cmake)
# Plain `cpack` and the package target generate the Debian package, and only that;
# `cpack --config CPackSourceConfig.cmake` and the package_source target, the source
# package, final-value-VERSION.tar.gz.
set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})
# What the source package holds is chosen by packaging/project-config.cmake alone.
set(CPACK_SOURCE_IGNORE_FILES "")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Dependencies come from what the binary actually links: none when static.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/package-directory-modes.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/dpkg-deb.cmake)
set(CPACK_VERBATIM_VARIABLES ON)
# One package, holding the files that `cmake --install` leaves out as well.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL ${CMAKE_INSTALL_DEFAULT_COMPONENT_NAME} debian)
include(CPack)
