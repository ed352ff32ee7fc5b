# SPDX-License-Identifier: MIT
# Cross build with one of Debian's cross compilers, for the target that
# -DFINAL_VALUE_TARGET=<triplet> names: the triplet of the package g++-<triplet>
# (aarch64-linux-gnu, arm-linux-gnueabihf, i686-linux-gnu, s390x-linux-gnu, ...).
# The target's libraries live under /usr/<triplet>. The tests run the programs
# through qemu-user, which the machine that builds need not have: without it, a test
# says it is missing and fails.

# CMake reads this file again for each check it compiles; the target must go with it.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES FINAL_VALUE_TARGET)
if(NOT FINAL_VALUE_TARGET MATCHES "^([a-z0-9_]+)-linux-gnu[a-z0-9_]*$")
    message(FATAL_ERROR "debian-cross.cmake: set -DFINAL_VALUE_TARGET=<triplet> to the target of one of "
        "Debian's g++-<triplet> packages, such as aarch64-linux-gnu (given: \"${FINAL_VALUE_TARGET}\")")
endif()
set(target_cpu ${CMAKE_MATCH_1})

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${target_cpu})

find_program(FINAL_VALUE_TARGET_CXX ${FINAL_VALUE_TARGET}-g++ NO_CACHE)
if(NOT FINAL_VALUE_TARGET_CXX)
    message(FATAL_ERROR "debian-cross.cmake: ${FINAL_VALUE_TARGET}-g++ not found "
        "(Debian: g++-${FINAL_VALUE_TARGET})")
endif()
set(CMAKE_CXX_COMPILER ${FINAL_VALUE_TARGET_CXX})

# Libraries, headers and packages for the target only; programs for the machine
# that builds.
set(CMAKE_FIND_ROOT_PATH /usr/${FINAL_VALUE_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# qemu-user names most targets as GNU does; these it names its own way.
set(qemu_cpu ${target_cpu})
if(target_cpu MATCHES "^i[3-6]86$")
    set(qemu_cpu i386)
elseif(target_cpu MATCHES "^powerpc(.*)$")
    set(qemu_cpu ppc${CMAKE_MATCH_1})
endif()
# -L gives the emulator the target's C library, for the tests that link dynamically.
# The emulator is cached, for whoever runs the build's programs by hand, as CI does.
find_program(FINAL_VALUE_QEMU qemu-${qemu_cpu} DOC "qemu-user for the target")
if(FINAL_VALUE_QEMU)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${FINAL_VALUE_QEMU} -L /usr/${FINAL_VALUE_TARGET})
endif()
