# SPDX-License-Identifier: MIT
# Defines final_value_next_line(), for reading a text one line at a time, by position:
# a CMake list would split a line at every ';' and not at all inside '[...]'.

# final_value_next_line(<text-var> <line-var> <number-var>)
#
# Moves the first line of the text in <text-var>, without its line feed, to <line-var>,
# and adds one to the line number in <number-var>.
function(final_value_next_line text_var line_var number_var)
    string(FIND "${${text_var}}" "\n" end)
    if(end EQUAL -1)
        set(line "${${text_var}}")
        set(rest "")
    else()
        string(SUBSTRING "${${text_var}}" 0 ${end} line)
        math(EXPR end "${end} + 1")
        string(SUBSTRING "${${text_var}}" ${end} -1 rest)
    endif()
    math(EXPR number "${${number_var}} + 1")
    set(${line_var} "${line}" PARENT_SCOPE)
    set(${text_var} "${rest}" PARENT_SCOPE)
    set(${number_var} ${number} PARENT_SCOPE)
endfunction()
