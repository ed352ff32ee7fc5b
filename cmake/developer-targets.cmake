# SPDX-License-Identifier: MIT
# Targets for whoever works on the code: format-check and format-fix run clang-format
# on the C and C++ sources, as .clang-format says; spell-check runs codespell on the
# tree, as .codespellrc says. Where a tool is missing, its targets fail and name the
# package; nothing else in the build needs them.
# Reads nothing from the other modules.

file(GLOB c_sources CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/*.cpp ${PROJECT_SOURCE_DIR}/tests/*.cpp ${PROJECT_SOURCE_DIR}/bench/*.c)

find_program(CLANG_FORMAT_EXECUTABLE clang-format)
find_program(CODESPELL_EXECUTABLE codespell)

# add_tool_target(<name> <tool variable> <Debian package> <tool arguments>...)
function(add_tool_target name tool package)
    if(${tool})
        add_custom_target(${name} COMMAND ${${tool}} ${ARGN} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)
    else()
        add_custom_target(${name}
            COMMAND ${CMAKE_COMMAND} -E echo "${name}: ${package} is not installed (Debian: ${package})"
            COMMAND ${CMAKE_COMMAND} -E false
            VERBATIM)
    endif()
endfunction()

add_tool_target(format-check CLANG_FORMAT_EXECUTABLE clang-format --dry-run -Werror ${c_sources})
add_tool_target(format-fix CLANG_FORMAT_EXECUTABLE clang-format -i ${c_sources})
add_tool_target(spell-check CODESPELL_EXECUTABLE codespell)
