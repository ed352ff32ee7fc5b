# SPDX-License-Identifier: MIT
# The release link: static where the toolchain can, without unused sections, and with
# lld the code that start-up runs laid out in one place.
# Reads FINAL_VALUE_STATIC and cmake/startup-order.txt; sets links_statically, which
# the package and the tests read.

# Starting up is all the program does, and most of that is mapping and touching the
# binary: a static link skips loading and relocating libstdc++, and dropping unused
# sections leaves less to map. Plain static rather than static-pie, which would
# relocate itself at every start; the program reads no input an attacker could use.
target_compile_options(final-value PRIVATE -ffunction-sections -fdata-sections)
# No -s: the symbols stay for debuggers and checksec, and cost start-up nothing, as
# no segment that is loaded holds them. `cmake --install --strip` and the package
# drop them.
target_link_options(final-value PRIVATE LINKER:--gc-sections)

set(links_statically OFF)
if(NOT FINAL_VALUE_STATIC)
    return()
endif()

include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_LINK_OPTIONS -static)
check_cxx_source_compiles("#include <iostream>\nint main() { std::cout << 1 << std::endl; }"
    FINAL_VALUE_CAN_LINK_STATIC)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(NOT FINAL_VALUE_CAN_LINK_STATIC)
    message(STATUS "final-value: this toolchain cannot link a static C++ program "
        "(is the static C library installed?); linking dynamically")
    return()
endif()
set(links_statically ON)
target_link_options(final-value PRIVATE -static)

# The functions that start-up and exit run, listed by cmake/startup-order. The list
# is made on x86-64; on another architecture the names it does not have are passed
# over, and the rest, most of them, are still laid out together.
include(CheckLinkerFlag)
set(use_lld -fuse-ld=lld)
check_linker_flag(CXX ${use_lld} FINAL_VALUE_HAVE_LLD)
# A cross g++ looks for lld under its target's name (aarch64-linux-gnu-ld.lld), which
# Debian's lld does not install; a folder that holds ld.lld, given to it with -B, serves.
if(NOT FINAL_VALUE_HAVE_LLD AND CMAKE_CROSSCOMPILING AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    find_program(LLD_EXECUTABLE ld.lld)
    if(LLD_EXECUTABLE)
        set(lld_dir ${PROJECT_BINARY_DIR}/CMakeFiles/lld)
        file(MAKE_DIRECTORY ${lld_dir})
        file(CREATE_LINK ${LLD_EXECUTABLE} ${lld_dir}/ld.lld SYMBOLIC)
        set(use_lld -B${lld_dir}/ -fuse-ld=lld)
        check_linker_flag(CXX "${use_lld}" FINAL_VALUE_HAVE_LLD_BY_PATH)
    endif()
endif()
if(FINAL_VALUE_HAVE_LLD OR FINAL_VALUE_HAVE_LLD_BY_PATH)
    set(startup_order ${CMAKE_CURRENT_LIST_DIR}/startup-order.txt)
    target_link_options(final-value PRIVATE ${use_lld}
        LINKER:--symbol-ordering-file=${startup_order} LINKER:--no-warn-symbol-ordering)
    set_property(TARGET final-value APPEND PROPERTY LINK_DEPENDS ${startup_order})
else()
    message(STATUS "final-value: lld not found; linking without start-up code ordering")
endif()
