# SPDX-License-Identifier: MIT
# The documents made from the tree: the manual page, the Debian changelog and the
# copyright file, each compressed where Debian wants it so.
# Reads CHANGELOG.md, LICENSE, final-value.1 and released_by (CMakeLists.txt); sets doc_dir,
# the directory that holds them, and defines the target final-value-docs, which makes them.

include(${CMAKE_CURRENT_LIST_DIR}/changelog.cmake)

set(doc_dir ${PROJECT_BINARY_DIR}/doc)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/LICENSE)

# The package is native, so lintian reads its changelog in Debian's format. The top
# entry names the release, and its date is the manual page's, so that the build never
# reads the clock and gives byte-for-byte identical files on every machine.
final_value_debian_changelog(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_NAME} "${released_by}"
    debian_changelog release_version release_date)
# A package must never carry two versions: its changelog's and its manual page's.
if(NOT release_version STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "CHANGELOG.md's top entry is version ${release_version}, but project(VERSION) in "
        "CMakeLists.txt is ${PROJECT_VERSION}: make them the same")
endif()
# Written through a copy so that an unchanged text keeps its time stamp, and is not
# compressed again.
file(WRITE ${PROJECT_BINARY_DIR}/CMakeFiles/changelog "${debian_changelog}")
configure_file(${PROJECT_BINARY_DIR}/CMakeFiles/changelog ${doc_dir}/changelog COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/final-value.1 ${doc_dir}/final-value.1 @ONLY)

# Debian's machine-readable form: the license text indented, its empty lines as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "\nCopyright \\(c\\) ([^\n]+)\n")
    message(FATAL_ERROR "LICENSE has no \"Copyright (c) YEAR HOLDER\" line")
endif()
set(copyright_holder "${CMAKE_MATCH_1}")
string(FIND "${license}" "Permission is hereby granted" license_terms_start)
if(license_terms_start EQUAL -1)
    message(FATAL_ERROR "LICENSE does not hold the MIT terms (\"Permission is hereby granted ...\")")
endif()
string(SUBSTRING "${license}" ${license_terms_start} -1 license)
string(STRIP "${license}" license)
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " license "${license}")
file(WRITE ${doc_dir}/copyright
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: ${PROJECT_NAME}\n"
    "\n"
    "Files: *\n"
    "Copyright: ${copyright_holder}\n"
    "License: MIT\n"
    " ${license}\n")

# gzip -9n: the smallest file, and no name or time stamp in it to differ between builds.
find_program(GZIP_EXECUTABLE gzip)
if(NOT GZIP_EXECUTABLE)
    message(FATAL_ERROR "gzip is needed to compress the manual page and the changelog (Debian: gzip)")
endif()
set(compressed_docs "")
foreach(file final-value.1 changelog)
    add_custom_command(OUTPUT ${doc_dir}/${file}.gz
        COMMAND ${GZIP_EXECUTABLE} -9nkf ${doc_dir}/${file}
        DEPENDS ${doc_dir}/${file}
        VERBATIM)
    list(APPEND compressed_docs ${doc_dir}/${file}.gz)
endforeach()
add_custom_target(final-value-docs ALL DEPENDS ${compressed_docs})
