# SPDX-License-Identifier: MIT
# The program's link (docs/design.md): static where the toolchain can, and without the
# sections that nothing uses, with one status message that says which link configure
# chose. Adds to final-value-startup-and-hardening (CMakeLists.txt). Reads
# FINAL_VALUE_STATIC; sets links_statically, which cmake/package.cmake and the tests
# read.

include(${CMAKE_CURRENT_LIST_DIR}/checks.cmake)
include(CheckCXXSourceCompiles)

target_compile_options(final-value-startup-and-hardening INTERFACE -ffunction-sections -fdata-sections)
# No -s: the build keeps the symbols (docs/design.md).
target_link_options(final-value-startup-and-hardening INTERFACE LINKER:--gc-sections)

set(links_statically OFF)
if(NOT FINAL_VALUE_STATIC)
    message(STATUS "final-value: linking dynamically, as FINAL_VALUE_STATIC is OFF")
    return()
endif()

# Some systems ship no static C or C++ library until a package is added.
final_value_check_inputs(FINAL_VALUE_CAN_LINK_STATICALLY ${CMAKE_CXX_FLAGS} ${CMAKE_EXE_LINKER_FLAGS})
set(CMAKE_REQUIRED_LINK_OPTIONS -static)
set(CMAKE_REQUIRED_QUIET ON)
check_cxx_source_compiles("#include <iostream>\nint main() { std::cout << 1 << std::endl; }"
    FINAL_VALUE_CAN_LINK_STATICALLY)
unset(CMAKE_REQUIRED_QUIET)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(FINAL_VALUE_CAN_LINK_STATICALLY)
    set(links_statically ON)
    target_link_options(final-value-startup-and-hardening INTERFACE -static)
    message(STATUS "final-value: linking statically")
else()
    message(STATUS "final-value: this toolchain cannot link a C++ program statically (are the static C and "
        "C++ libraries installed?); linking dynamically")
    # Not kept, so that the next configure looks again, as once they are installed.
    unset(FINAL_VALUE_CAN_LINK_STATICALLY CACHE)
endif()
