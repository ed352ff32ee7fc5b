# SPDX-License-Identifier: MIT
# The release link: static where the toolchain can, without unused sections, with lld
# the code that start-up runs laid out in one place, and without registering the frame
# table at start-up where the unwinder does not need it.
# Adds to final-value-build (CMakeLists.txt). Reads FINAL_VALUE_STATIC and
# cmake/startup-order.txt; sets links_statically, which the package and the tests read.

# Starting up is all the program does, and most of that is mapping and touching the
# binary: a static link skips loading and relocating libstdc++, and dropping unused
# sections leaves less to map. Plain static rather than static-pie, which would
# relocate itself at every start; the program reads no input an attacker could use.
target_compile_options(final-value-build INTERFACE -ffunction-sections -fdata-sections)
# No -s: the symbols stay for debuggers and checksec, and cost start-up nothing, as
# no segment that is loaded holds them. `cmake --install --strip` and the package
# drop them.
target_link_options(final-value-build INTERFACE LINKER:--gc-sections)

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
target_link_options(final-value-build INTERFACE -static)

# The functions that start-up and exit run, listed by cmake/startup-order. The list
# is made on x86-64; on another architecture the names it does not have are passed
# over, and the rest, most of them, are still laid out together.
include(CheckLinkerFlag)
# The link names what it reads in the build folder by its path from the folder that
# the link runs in (the target's with Makefiles, the top one with Ninja): CMake does
# not pass a blank, a comma or a $ in a link option through intact, and a source or
# build folder's name may have any of them.
if(CMAKE_GENERATOR MATCHES "Makefiles")
    set(link_dir "$<TARGET_PROPERTY:BINARY_DIR>")
else()
    string(REPLACE "," "$<COMMA>" link_dir "${PROJECT_BINARY_DIR}")
endif()
function(path_from_link_dir var path)
    string(REPLACE "," "$<COMMA>" path "${path}")
    set(${var} "$<PATH:RELATIVE_PATH,${path},${link_dir}>" PARENT_SCOPE)
endfunction()

set(use_lld -fuse-ld=lld)
check_linker_flag(CXX ${use_lld} FINAL_VALUE_HAVE_LLD)
set(link_with_lld ${use_lld})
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
        path_from_link_dir(lld_dir_from_link ${lld_dir})
        set(link_with_lld -B${lld_dir_from_link}/ -fuse-ld=lld)
    endif()
endif()
if(FINAL_VALUE_HAVE_LLD OR FINAL_VALUE_HAVE_LLD_BY_PATH)
    set(startup_order ${PROJECT_BINARY_DIR}/CMakeFiles/startup-order.txt)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/startup-order.txt ${startup_order} COPYONLY)
    path_from_link_dir(startup_order_from_link ${startup_order})
    target_link_options(final-value-build INTERFACE ${link_with_lld}
        LINKER:--symbol-ordering-file=${startup_order_from_link} LINKER:--no-warn-symbol-ordering)
    set_property(TARGET final-value-build APPEND PROPERTY INTERFACE_LINK_DEPENDS ${startup_order})
else()
    set(use_lld "")
    message(STATUS "final-value: no lld that this compiler can use; linking without start-up code ordering")
endif()

# A static link's start files (crtbeginT.o) register the whole .eh_frame with the
# unwinder at start-up, and from GCC 13 on the unwinder walks every FDE in it there and
# then, to learn the range of addresses it covers: that walk alone is four fifths of
# start-up. A dynamic program registers nothing; the unwinder finds its FDEs when it
# needs them through dl_iterate_phdr and the PT_GNU_EH_FRAME header, which works in a
# static glibc program too. So the start files' weak references to the registration
# calls are sent to symbols fixed at 0, which they test before each call, and
# --eh-frame-hdr adds the header. That relies on the unwinder looking there for a frame
# nothing registered, so a program that throws, linked this way, must catch its
# exceptions here first; where it cannot be run, or fails, registration stays.
set(skip_frame_registration LINKER:--eh-frame-hdr
    LINKER:--wrap=__register_frame_info LINKER:--wrap=__deregister_frame_info
    LINKER:--defsym=__wrap___register_frame_info=0 LINKER:--defsym=__wrap___deregister_frame_info=0)
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    message(STATUS "final-value: no emulator to run a test program for ${CMAKE_SYSTEM_PROCESSOR}; "
        "the start files keep registering the frame table")
    return()
endif()
if(NOT DEFINED FINAL_VALUE_UNWINDS_UNREGISTERED)
    try_run(run_status compiles ${PROJECT_BINARY_DIR}/CMakeFiles/unwinds-unregistered
        ${PROJECT_SOURCE_DIR}/tests/exceptions.cpp
        LINK_OPTIONS -static ${use_lld} ${skip_frame_registration}
        COMPILE_OUTPUT_VARIABLE compile_output RUN_OUTPUT_VARIABLE run_output)
    if(compiles AND run_status EQUAL 0)
        set(unwinds ON)
    else()
        set(unwinds OFF)
        file(WRITE ${PROJECT_BINARY_DIR}/CMakeFiles/unwinds-unregistered.log
            "${compile_output}\n${run_output}")
    endif()
    set(FINAL_VALUE_UNWINDS_UNREGISTERED ${unwinds} CACHE INTERNAL
        "A static program that skips frame registration still catches its exceptions")
endif()
if(FINAL_VALUE_UNWINDS_UNREGISTERED)
    target_link_options(final-value-build INTERFACE ${skip_frame_registration})
else()
    message(STATUS "final-value: a static program that skips frame registration does not catch "
        "its exceptions here (CMakeFiles/unwinds-unregistered.log); the start files keep registering")
endif()
