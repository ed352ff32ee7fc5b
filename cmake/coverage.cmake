# SPDX-License-Identifier: MIT
# The coverage build, with FINAL_VALUE_COVERAGE on: the program and its tests built
# with --coverage, and the target coverage, which writes gcovr's report on the program's
# sources, every file outside tests/ that the build compiles or includes, to
# coverage/index.html in the build directory, and fails below full line and branch
# coverage. Branches that only an exception would take are not counted: the program
# neither throws nor catches, and the standard library throws only out of memory.
# Reads FINAL_VALUE_COVERAGE; the tests clear the counts before each run (tests/).

if(NOT FINAL_VALUE_COVERAGE)
    return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(FATAL_ERROR "The coverage build needs g++, whose gcov gcovr reads")
endif()
string(REGEX MATCH "^[0-9]+" gcc_major ${CMAKE_CXX_COMPILER_VERSION})
find_program(GCOV_EXECUTABLE NAMES gcov-${gcc_major} gcov)
find_program(GCOVR_EXECUTABLE gcovr)
foreach(tool GCOV GCOVR)
    if(NOT ${tool}_EXECUTABLE)
        string(TOLOWER ${tool} name)
        message(FATAL_ERROR "The coverage build needs ${name} (Debian: ${name})")
    endif()
endforeach()

target_compile_options(final-value-warnings-and-instrumentation INTERFACE --coverage)
target_link_options(final-value-warnings-and-instrumentation INTERFACE --coverage)

set(report_dir ${PROJECT_BINARY_DIR}/coverage)
add_custom_target(coverage
    COMMAND ${CMAKE_COMMAND} -E make_directory ${report_dir}
    COMMAND ${GCOVR_EXECUTABLE} --gcov-executable ${GCOV_EXECUTABLE}
        --root ${PROJECT_SOURCE_DIR} --exclude tests/
        --exclude-throw-branches --txt --html-details ${report_dir}/index.html
        --print-summary --fail-under-line 100 --fail-under-branch 100
        ${PROJECT_BINARY_DIR}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Writing the coverage report: ${report_dir}/index.html"
    VERBATIM)
