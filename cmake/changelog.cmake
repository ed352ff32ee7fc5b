# SPDX-License-Identifier: MIT
# Defines final_value_debian_changelog(), which turns CHANGELOG.md into a Debian
# changelog. It reads only the file it is handed and sets only the variables it is
# asked for, so that a test can run it in script mode (cmake -P) on a fixture.

include(${CMAKE_CURRENT_LIST_DIR}/lines.cmake)

# final_value_debian_changelog(<file> <package> <released-by> <text-var> <version-var> <date-var>)
#
# <file> is a preamble, which is skipped, then release entries, newest first, each of a
# higher version than the one below it, as project(VERSION) writes one, and a later day:
#
#     ## VERSION - YYYY-MM-DD
#
#     - an item, which goes on
#       in lines indented by two spaces
#
# The first entry may instead be headed "## Unreleased": the changes since the last
# release, whose items are held to the same form and left out of the Debian changelog.
#
# Sets <text-var> to the Debian changelog for <package>, each entry signed by <released-by>, and
# <version-var> and <date-var> to the top release entry's version and date. Anything else
# stops with an error that names the file and line and quotes the line: a package
# with a wrong changelog, or a manual page with a day that never was, is worse than
# no build.
function(final_value_debian_changelog file package released_by text_var version_var date_var)
    file(READ "${file}" markdown)
    set(debian "")
    set(line_number 0)
    # What the last line was: preamble, heading, item or blank (after an item).
    set(previous preamble)
    set(unreleased OFF)
    # The release entry above the line, once there is one.
    set(above_at "")

    while(NOT markdown STREQUAL "")
        final_value_next_line(markdown line line_number)
        # The line follows the reason, indented, so that CMake prints it as written.
        set(at "${file}:${line_number}")
        set(quoted "\n  ${line}")

        if(previous STREQUAL "preamble" AND NOT line MATCHES "^## ")
            continue()
        endif()
        # Characters, as Debian's tools read UTF-8: the bytes but those that go on one (10xxxxxx).
        string(HEX "${line}" bytes)
        string(REGEX MATCHALL ".." bytes "${bytes}")
        list(FILTER bytes EXCLUDE REGEX "^[89ab]")
        list(LENGTH bytes width)
        if(width GREATER 78)
            message(FATAL_ERROR "${at}: ${width} characters; a line may have at most 78, "
                "so that the package's changelog keeps within 80${quoted}")
        endif()

        if(line MATCHES "^## ")
            if(previous STREQUAL "heading")
                message(FATAL_ERROR "${heading_at}: the entry has no items${heading_quoted}")
            endif()
            if(line STREQUAL "## Unreleased" AND NOT previous STREQUAL "preamble")
                message(FATAL_ERROR "${at}: only the first entry may be \"## Unreleased\", the changes "
                    "since the last release${quoted}")
            endif()
            set(heading_at "${at}")
            set(heading_quoted "${quoted}")
            set(previous heading)
            if(line STREQUAL "## Unreleased")
                set(unreleased ON)
                continue()
            endif()
            set(unreleased OFF)
            if(NOT line MATCHES "^## ([0-9]+([.][0-9]+)*) - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")
                message(FATAL_ERROR "${at}: a release heading must read \"## VERSION - YYYY-MM-DD\", "
                    "the version numbers joined by dots, as project(VERSION) takes it${quoted}")
            endif()
            set(version "${CMAKE_MATCH_1}")
            set(date "${CMAKE_MATCH_3}")
            _final_value_debian_date(${date} "${at}" "${quoted}" debian_date)
            # Each entry was once the top one, so it is above the one below it in both
            # version and day: lintian rejects a top entry that is not of a later day.
            if(above_at STREQUAL "")
                set(top_version "${version}")
                set(top_date "${date}")
            elseif(NOT above_version VERSION_GREATER version)
                message(FATAL_ERROR "${above_at}: version ${above_version} is not above ${version}, the version "
                    "of the entry below it (line ${line_number})${above_quoted}")
            elseif(NOT above_date STRGREATER date)
                message(FATAL_ERROR "${above_at}: the entry's day, ${above_date}, is not after ${date}, the day "
                    "of the entry below it (line ${line_number})${above_quoted}")
            endif()
            set(above_version "${version}")
            set(above_date "${date}")
            set(above_at "${at}")
            set(above_quoted "${quoted}")
            if(NOT debian STREQUAL "")
                string(APPEND debian "\n\n${signature}\n\n")
            endif()
            set(signature " -- ${released_by}  ${debian_date} 00:00:00 +0000")
            string(APPEND debian "${package} (${version}) unstable; urgency=medium\n")
            set(blank_lines 0)
        elseif(line STREQUAL "")
            if(NOT previous STREQUAL "heading")
                math(EXPR blank_lines "${blank_lines} + 1")
                set(previous blank)
            endif()
        elseif(line MATCHES "^- ([^ ].*)$")
            if(NOT unreleased)
                # Blank lines between items are kept as written.
                string(REPEAT "\n" ${blank_lines} blanks)
                string(APPEND debian "${blanks}\n  * ${CMAKE_MATCH_1}")
            endif()
            set(blank_lines 0)
            set(previous item)
        elseif(line MATCHES "^  ([^ ].*)$" AND previous STREQUAL "item")
            if(NOT unreleased)
                string(APPEND debian "\n    ${CMAKE_MATCH_1}")
            endif()
        else()
            message(FATAL_ERROR "${at}: expected a release heading (\"## \"), an item (\"- \"), "
                "a line that goes on with an item (indented by two spaces) or a blank line${quoted}")
        endif()
    endwhile()

    if(previous STREQUAL "heading")
        message(FATAL_ERROR "${heading_at}: the entry has no items${heading_quoted}")
    endif()
    if(above_at STREQUAL "")
        message(FATAL_ERROR "${file}: no release entry (\"## VERSION - YYYY-MM-DD\")")
    endif()
    string(APPEND debian "\n\n${signature}\n")

    set(${text_var} "${debian}" PARENT_SCOPE)
    set(${version_var} "${top_version}" PARENT_SCOPE)
    set(${date_var} "${top_date}" PARENT_SCOPE)
endfunction()

# Sets <out-var> to <date> (YYYY-MM-DD) as Debian writes it, "Sun, 20 Dec 2026". If
# the calendar has no such day, stops with the reason between <at> and <quoted>. GNU
# date knows the calendar, and is on every system this builds on.
function(_final_value_debian_date date at quoted out_var)
    find_program(date_program date NO_CACHE)
    if(NOT date_program)
        message(FATAL_ERROR "${at}: date is needed to read the entry's date (Debian: coreutils)")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${date_program} -u -d ${date} "+%F|%a, %d %b %Y"
        OUTPUT_VARIABLE dates OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
    # The date must also come back as it was given, not as a day that date moved it to.
    if(NOT status EQUAL 0 OR NOT dates MATCHES "^${date}[|](.+)$")
        message(FATAL_ERROR "${at}: the calendar has no day ${date}${quoted}")
    endif()
    set(${out_var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
