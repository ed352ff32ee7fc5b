# SPDX-License-Identifier: MIT
# Writes the words of the command with which a build compiles a source, one a line, as
# CMake gives it in the build's compile_commands.json, per-source options and all:
#   cmake -DBUILD_DIR=<dir> -DSOURCE=<file> [-DCONFIG=<config>] -DOUTPUT=<file> -P compile-command.cmake
# A multi-config build compiles the source once for each configuration, into an object
# in a directory named for it; CONFIG chooses among those.
cmake_policy(VERSION 3.25)

file(READ "${BUILD_DIR}/compile_commands.json" commands)
string(JSON count LENGTH "${commands}")
set(chosen "")
set(all "")
foreach(index RANGE 1 ${count})
    math(EXPR index "${index} - 1")
    string(JSON file GET "${commands}" ${index} file)
    if(NOT file STREQUAL SOURCE)
        continue()
    endif()
    string(JSON command GET "${commands}" ${index} command)
    list(APPEND all "${command}")
    separate_arguments(words UNIX_COMMAND "${command}")
    list(FIND words -o output_at)
    math(EXPR output_at "${output_at} + 1")
    list(GET words ${output_at} object)
    if(object MATCHES "/${CONFIG}/")
        list(APPEND chosen "${command}")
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
list(JOIN words "\n" text)
file(WRITE "${OUTPUT}" "${text}\n")
