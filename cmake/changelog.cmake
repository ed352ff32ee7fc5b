# SPDX-License-Identifier: MIT
# Defines final_value_debian_changelog(), which turns CHANGELOG.md into a Debian
# changelog. It reads only the file it is handed and sets only the variables it is
# asked for, so that a test can run it in script mode (cmake -P) on a fixture.

# final_value_debian_changelog(<file> <package> <maintainer> <text-var> <version-var> <date-var>)
#
# <file> is a preamble, which is skipped, then release entries, newest first:
#
#     ## VERSION - YYYY-MM-DD
#
#     - an item, which goes on
#       in lines indented by two blanks
#
# Sets <text-var> to the Debian changelog for <package>, signed by <maintainer>, and
# <version-var> and <date-var> to the top entry's version and date. Anything else
# stops with an error that names the file and line and quotes the line: a package
# with a wrong changelog, or a manual page with a day that never was, is worse than
# no build.
function(final_value_debian_changelog file package maintainer text_var version_var date_var)
    file(READ "${file}" markdown)
    set(debian "")
    set(line_number 0)
    # What the last line was: preamble, heading, item or blank (after an item).
    set(previous preamble)

    while(NOT markdown STREQUAL "")
        # One line at a time, by position: a list would split at every ';' and
        # not at all inside '[...]'.
        string(FIND "${markdown}" "\n" end)
        if(end EQUAL -1)
            set(line "${markdown}")
            set(markdown "")
        else()
            string(SUBSTRING "${markdown}" 0 ${end} line)
            math(EXPR end "${end} + 1")
            string(SUBSTRING "${markdown}" ${end} -1 markdown)
        endif()
        math(EXPR line_number "${line_number} + 1")
        # The line follows the reason, indented, so that CMake prints it as it stands.
        set(at "${file}:${line_number}")
        set(quoted "\n  ${line}")

        if(previous STREQUAL "preamble" AND NOT line MATCHES "^## ")
            continue()
        endif()
        string(LENGTH "${line}" width)
        if(width GREATER 78)
            message(FATAL_ERROR "${at}: ${width} characters; a line may have at most 78, "
                "so that the package's changelog keeps within 80${quoted}")
        endif()

        if(line MATCHES "^## ")
            if(previous STREQUAL "heading")
                message(FATAL_ERROR "${heading_at}: the entry has no items${heading_quoted}")
            endif()
            if(NOT line MATCHES "^## ([0-9][0-9A-Za-z.+~]*) - (([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9]))$")
                message(FATAL_ERROR "${at}: a release heading must read \"## VERSION - YYYY-MM-DD\", "
                    "the version a digit followed by letters, digits and . + ~${quoted}")
            endif()
            if(NOT debian STREQUAL "")
                string(APPEND debian "\n\n${signature}\n\n")
            endif()
            set(version "${CMAKE_MATCH_1}")
            set(date "${CMAKE_MATCH_2}")
            _final_value_debian_date(${CMAKE_MATCH_3} ${CMAKE_MATCH_4} ${CMAKE_MATCH_5} "${at}" "${quoted}"
                debian_date)
            if(NOT DEFINED top_version)
                set(top_version "${version}")
                set(top_date "${date}")
            endif()
            set(signature " -- ${maintainer}  ${debian_date} 00:00:00 +0000")
            string(APPEND debian "${package} (${version}) unstable; urgency=medium\n")
            set(heading_at "${at}")
            set(heading_quoted "${quoted}")
            set(blank_lines 0)
            set(previous heading)
        elseif(line STREQUAL "")
            if(NOT previous STREQUAL "heading")
                math(EXPR blank_lines "${blank_lines} + 1")
                set(previous blank)
            endif()
        elseif(line MATCHES "^- ([^ ].*)$")
            # Blank lines between items are kept as written.
            string(REPEAT "\n" ${blank_lines} blanks)
            string(APPEND debian "${blanks}\n  * ${CMAKE_MATCH_1}")
            set(blank_lines 0)
            set(previous item)
        elseif(line MATCHES "^  ([^ ].*)$" AND previous STREQUAL "item")
            string(APPEND debian "\n    ${CMAKE_MATCH_1}")
        else()
            message(FATAL_ERROR "${at}: expected a release heading (\"## \"), an item (\"- \"), "
                "a line that goes on with an item (indented by two blanks) or a blank line${quoted}")
        endif()
    endwhile()

    if(previous STREQUAL "preamble")
        message(FATAL_ERROR "${file}: no release entry (\"## VERSION - YYYY-MM-DD\")")
    endif()
    if(previous STREQUAL "heading")
        message(FATAL_ERROR "${heading_at}: the entry has no items${heading_quoted}")
    endif()
    string(APPEND debian "\n\n${signature}\n")

    set(${text_var} "${debian}" PARENT_SCOPE)
    set(${version_var} "${top_version}" PARENT_SCOPE)
    set(${date_var} "${top_date}" PARENT_SCOPE)
endfunction()

# Sets <out-var> to the date as Debian writes it, "Sun, 20 Dec 2026". If the calendar
# has no such day, stops with the reason between <at> and <quoted>.
function(_final_value_debian_date year month_digits day_digits at quoted out_var)
    math(EXPR month "${month_digits} + 0")
    math(EXPR day "${day_digits} + 0")
    if(month LESS 1 OR month GREATER 12)
        message(FATAL_ERROR "${at}: there is no month ${month_digits}${quoted}")
    endif()
    math(EXPR month_index "${month} - 1")
    math(EXPR by_4 "${year} % 4")
    math(EXPR by_100 "${year} % 100")
    math(EXPR by_400 "${year} % 400")
    set(february 28)
    if(by_4 EQUAL 0 AND (NOT by_100 EQUAL 0 OR by_400 EQUAL 0))
        set(february 29)
    endif()
    set(month_lengths 31 ${february} 31 30 31 30 31 31 30 31 30 31)
    set(month_names January February March April May June July August September October
        November December)
    list(GET month_lengths ${month_index} month_length)
    list(GET month_names ${month_index} month_name)
    if(day LESS 1 OR day GREATER month_length)
        message(FATAL_ERROR "${at}: ${month_name} ${year} has no day ${day_digits}${quoted}")
    endif()

    # Sakamoto's rule for the day of the week, counting January and February with
    # the year before.
    set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    list(GET month_offsets ${month_index} month_offset)
    set(y ${year})
    if(month LESS 3)
        math(EXPR y "${y} - 1")
    endif()
    math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${month_offset} + ${day}) % 7")
    set(weekday_names Sun Mon Tue Wed Thu Fri Sat)
    list(GET weekday_names ${weekday} weekday_name)
    string(SUBSTRING "${month_name}" 0 3 month_abbreviation)
    set(${out_var} "${weekday_name}, ${day_digits} ${month_abbreviation} ${year}" PARENT_SCOPE)
endfunction()
