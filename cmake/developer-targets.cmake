# SPDX-License-Identifier: MIT
# Targets for whoever works on the code: format-check and format-fix run clang-format
# on the C and C++ sources and headers of the tree, in any directory, as
# .clang-format says; spell-check runs codespell on the tree, as .codespellrc says.
# Where a tool is missing, its targets fail and name the package; nothing else in the
# build needs them. Reads nothing from the other modules.

find_program(CLANG_FORMAT_EXECUTABLE clang-format)
find_program(CODESPELL_EXECUTABLE codespell)

# add_tool_target(<name> <tool variable> <Debian package> <command>...)
function(add_tool_target name tool package)
    if(${tool})
        add_custom_target(${name} COMMAND ${ARGN} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)
    else()
        add_custom_target(${name}
            COMMAND ${CMAKE_COMMAND} -E echo "${name}: ${package} is not installed (Debian: ${package})"
            COMMAND ${CMAKE_COMMAND} -E false
            VERBATIM)
    endif()
endfunction()

# The tree's files (tests/tree-files.bash), listed as a target runs, so that a new
# file is checked without a new configure; git ignores every build directory, wherever it is.
file(WRITE ${PROJECT_BINARY_DIR}/.gitignore "*\n")
set(on_tree_files "set -o pipefail && source tests/tree-files.bash && tree_files")
set(on_sources bash -c "${on_tree_files} '*.[ch]' '*.[ch]pp' '*.[ch]xx' '*.cc' '*.hh' | xargs -0r \"$0\" \"$@\""
    ${CLANG_FORMAT_EXECUTABLE})
add_tool_target(format-check CLANG_FORMAT_EXECUTABLE clang-format ${on_sources} --dry-run -Werror)
add_tool_target(format-fix CLANG_FORMAT_EXECUTABLE clang-format ${on_sources} -i)
add_tool_target(spell-check CODESPELL_EXECUTABLE codespell bash -c "${on_tree_files} | xargs -0r \"$0\"" ${CODESPELL_EXECUTABLE})
