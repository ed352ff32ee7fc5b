# SPDX-License-Identifier: MIT
# Defines final_value_loaded_helpers(), which reads from a bats test file the helpers that
# its tests load, so that they get the properties that those helpers imply.

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/lines.cmake)

# final_value_loaded_helpers(<test-file> <helpers-dir> <out-var>)
#
# Sets <out-var> to the files under <helpers-dir> that <test-file> loads, and those
# that they load in turn, whichever way bash or bats lets it: bash's `source` and `.`,
# and bats' `load`, `bats_load_safe` and `bats_load_library`, each with the path or name
# of a file, ".bash" left out or not, in a command of any line that is not a comment.
# A path is read as bats reads it, from the test file's directory, where it is relative
# and the command is bats'; it may start at $BATS_TEST_DIRNAME or $(dirname
# "$BATS_TEST_FILENAME"), or in a helper at ${BASH_SOURCE[0]%/*} or $(dirname
# "${BASH_SOURCE[0]}"), the helper's directory. Where configure cannot tell which file a
# command loads, or the file is not there, it stops, naming the file and the line, and
# the form that works there. A file outside <helpers-dir> is no helper of the tests, and
# is not read.
function(final_value_loaded_helpers test_file helpers_dir out_var)
    get_filename_component(test_dir ${test_file} DIRECTORY)
    set(to_read ${test_file})
    set(loaded "")
    set(command_regex "(^|[;&|({!]|then|do|else)[ \t]*(source|[.]|load|bats_load_safe|bats_load_library(_safe)?)[ \t]+")
    # A path may start at $(dirname "..."), whose own quotes are within the path's.
    string(APPEND command_regex "(\"[$][(]dirname \"[^\"]*\"[)][^\"]*\"|\"[^\"]*\"|'[^']*'|[^ \t;&|)]+)")
    while(to_read)
        list(POP_FRONT to_read file)
        get_filename_component(file_dir ${file} DIRECTORY)
        # A helper's change may change what the tests need, as the test file's does.
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
        file(READ ${file} text)
        set(line_number 0)
        while(NOT text STREQUAL "")
            final_value_next_line(text line line_number)
            # A ';' would split the line where it is a list.
            string(REPLACE ";" "&" commands "${line}")
            if(commands MATCHES "^[ \t]*#")
                continue()
            endif()
            string(REGEX MATCHALL "${command_regex}" commands "${commands}")
            foreach(command IN LISTS commands)
                string(REGEX MATCH "${command_regex}" command "${command}")
                set(loader "${CMAKE_MATCH_2}")
                string(REGEX REPLACE "^[\"']|[\"']$" "" path "${CMAKE_MATCH_4}")
                string(REGEX REPLACE "^[$][(]dirname \"[$]{?BATS_TEST_FILENAME}?\"[)]" "$BATS_TEST_DIRNAME" path "${path}")
                string(REGEX REPLACE "^[$][(]dirname \"[$]{?BASH_SOURCE(\\[0\\])?}?\"[)]" "\${BASH_SOURCE[0]%/*}"
                    path "${path}")
                # The directory that a path starts at is spelled out last: it may hold a '$'.
                set(base ${test_dir})
                set(known ON)
                if(path MATCHES "^[$]{?BATS_TEST_DIRNAME}?(/|$)")
                    string(REGEX REPLACE "^[$]{?BATS_TEST_DIRNAME}?/?" "" path "${path}")
                elseif(file MATCHES "[.]bash$" AND path MATCHES "^[$]{BASH_SOURCE(\\[0\\])?%/[*]}(/|$)")
                    string(REGEX REPLACE "^[$]{BASH_SOURCE(\\[0\\])?%/[*]}/?" "" path "${path}")
                    set(base ${file_dir})
                elseif(loader MATCHES "^(source|[.])$" AND NOT IS_ABSOLUTE "${path}")
                    set(known OFF)
                endif()
                # In a helper, $BATS_TEST_DIRNAME is the directory of whichever test file loads it.
                if(file MATCHES "[.]bash$")
                    set(advice "from a helper by a path from \${BASH_SOURCE[0]%/*}, its own directory")
                else()
                    set(advice "by a path from $BATS_TEST_DIRNAME, or by bats' `load NAME`")
                endif()
                if(NOT known OR path MATCHES "[$`]")
                    message(FATAL_ERROR "${file}:${line_number}: configure cannot tell which file this loads, and "
                        "so what its tests need; load a helper ${advice}:\n  ${line}")
                endif()
                cmake_path(ABSOLUTE_PATH path BASE_DIRECTORY "${base}" NORMALIZE)
                if(NOT loader MATCHES "^(source|[.])$" AND EXISTS "${path}.bash")
                    string(APPEND path ".bash")
                endif()
                cmake_path(IS_PREFIX helpers_dir "${path}" NORMALIZE in_tests)
                # bats_load_safe and bats_load_library may look for what is not there, or elsewhere.
                if(in_tests AND NOT EXISTS "${path}" AND loader MATCHES "^(source|[.]|load)$")
                    message(FATAL_ERROR "${file}:${line_number}: this loads ${path}, which does not exist; load a "
                        "helper ${advice}:\n  ${line}")
                endif()
                if(in_tests AND EXISTS "${path}" AND NOT IS_DIRECTORY "${path}" AND NOT path IN_LIST loaded)
                    list(APPEND loaded "${path}")
                    list(APPEND to_read "${path}")
                endif()
            endforeach()
        endwhile()
    endwhile()
    set(${out_var} "${loaded}" PARENT_SCOPE)
endfunction()

