# SPDX-License-Identifier: MIT
# Writes the flags of the command with which a build compiles a source, one a line, as
# CMake gives the command in the build's compile_commands.json, per-source options and
# all: every word but the compiler and the files that it reads and writes.
#   cmake -DBUILD_DIR=<dir> -DSOURCE=<file> [-DCONFIG=<config>] -DOUTPUT=<file> -P compile-command.cmake
# A multi-config build compiles the source once for each configuration, into an object
# in a directory named for it; CONFIG chooses among those. CMake writes the file with the
# Makefile and Ninja generators alone: for a build of another, this writes no OUTPUT, and
# for one of theirs without the file, stops.
cmake_policy(VERSION 3.25)

if(NOT EXISTS "${BUILD_DIR}/compile_commands.json")
    load_cache("${BUILD_DIR}" READ_WITH_PREFIX build_ CMAKE_GENERATOR)
    if(build_CMAKE_GENERATOR MATCHES "Makefiles$|^Watcom WMake$|^Ninja")
        message(FATAL_ERROR "${BUILD_DIR}/compile_commands.json is missing, which the ${build_CMAKE_GENERATOR} "
            "generator writes for the targets whose EXPORT_COMPILE_COMMANDS is set: tests/CMakeLists.txt "
            "sets it on final-value, CMAKE_EXPORT_COMPILE_COMMANDS on every target")
    endif()
    return()
endif()
file(READ "${BUILD_DIR}/compile_commands.json" commands)
string(JSON count LENGTH "${commands}")
set(all "")
set(chosen "")
foreach(index RANGE 1 ${count})
    math(EXPR index "${index} - 1")
    string(JSON file GET "${commands}" ${index} file)
    if(file STREQUAL SOURCE)
        string(JSON command GET "${commands}" ${index} command)
        list(APPEND all "${command}")
        if(command MATCHES " -o [^ ]*/${CONFIG}/")
            list(APPEND chosen "${command}")
        endif()
    endif()
endforeach()
list(LENGTH all count)
if(count EQUAL 1)
    set(chosen "${all}")
endif()
list(LENGTH chosen count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "${BUILD_DIR}/compile_commands.json: ${count} commands compile ${SOURCE} for the "
        "configuration \"${CONFIG}\", not one:\n${all}")
endif()

separate_arguments(words UNIX_COMMAND "${chosen}")
list(POP_FRONT words)
set(flags "")
while(words)
    list(POP_FRONT words word)
    if(word MATCHES "^-(o|c|MT|MF)$")
        list(POP_FRONT words)
    elseif(NOT word STREQUAL "-MD")
        string(APPEND flags "${word}\n")
    endif()
endwhile()
file(WRITE "${OUTPUT}" "${flags}")
