# SPDX-License-Identifier: MIT
# Targets for whoever works on the code: format-check and format-fix run clang-format
# on the C and C++ sources and headers that git tracks, in any directory, as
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

# Listed as the target runs, so that a new file is formatted without a new configure.
set(tracked_sources "git ls-files -z -- '*.[ch]' '*.[ch]pp' '*.[ch]xx' '*.cc' '*.hh'")
set(on_tracked_sources bash -c "set -o pipefail && ${tracked_sources} | xargs -0 \"$0\" \"$@\"" ${CLANG_FORMAT_EXECUTABLE})
add_tool_target(format-check CLANG_FORMAT_EXECUTABLE clang-format ${on_tracked_sources} --dry-run -Werror)
add_tool_target(format-fix CLANG_FORMAT_EXECUTABLE clang-format ${on_tracked_sources} -i)
add_tool_target(spell-check CODESPELL_EXECUTABLE codespell ${CODESPELL_EXECUTABLE})
