# SPDX-License-Identifier: MIT
# The program's link, made for start-up (docs/design.md): static where the toolchain
# can, without unused sections, with lld the start-up code laid out in one place, and
# without the start files' frame registration where the unwinder does not need it.
# Each decision prints one status line, and each has an option that turns it off
# (CMakeLists.txt), with which bench/run builds what it is measured against. Adds to
# final-value-startup-and-hardening (CMakeLists.txt). Reads FINAL_VALUE_STATIC,
# FINAL_VALUE_STATIC_PIE, FINAL_VALUE_LLD, FINAL_VALUE_STARTUP_ORDER and
# cmake/startup-order.txt; sets links_statically, static_compile_options,
# static_link_options and lld_check_options, which cmake/package.cmake and the tests
# read.

target_compile_options(final-value-startup-and-hardening INTERFACE -ffunction-sections -fdata-sections)
# No -s: the build keeps the symbols (docs/design.md).
target_link_options(final-value-startup-and-hardening INTERFACE LINKER:--gc-sections)

include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)

# static_compile_options and static_link_options: how the program is built to link
# statically, for its own build and for each check of a static link. A static-pie
# link needs position-independent code.
set(links_statically OFF)
set(static_compile_options "")
set(static_link_options "")
if(FINAL_VALUE_STATIC)
    if(FINAL_VALUE_STATIC_PIE)
        set(static_compile_options -fPIE)
        set(static_link_options -static-pie)
        set(static_kind "statically, position-independent (-static-pie), as FINAL_VALUE_STATIC_PIE is ON")
    else()
        set(static_link_options -static)
        set(static_kind statically)
    endif()
    set(CMAKE_REQUIRED_FLAGS ${static_compile_options})
    set(CMAKE_REQUIRED_LINK_OPTIONS ${static_link_options})
    string(MAKE_C_IDENTIFIER "FINAL_VALUE_CAN_LINK${static_link_options}" can_link)
    check_cxx_source_compiles("#include <iostream>\nint main() { std::cout << 1 << std::endl; }" ${can_link})
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    unset(CMAKE_REQUIRED_FLAGS)
    if(${can_link})
        set(links_statically ON)
        message(STATUS "final-value: linking ${static_kind}")
        target_compile_options(final-value-startup-and-hardening INTERFACE ${static_compile_options})
        target_link_options(final-value-startup-and-hardening INTERFACE ${static_link_options})
    else()
        message(STATUS "final-value: this toolchain cannot link a C++ program with ${static_link_options} "
            "(is the static C library installed?); linking dynamically")
        set(static_compile_options "")
        set(static_link_options "")
    endif()
else()
    message(STATUS "final-value: linking dynamically, as FINAL_VALUE_STATIC is OFF")
endif()

# The link names what it reads in the build directory by its path from the directory that
# the link runs in (the target's with Makefiles, the top one with Ninja): CMake does
# not pass a space, a comma or a $ in a link option through intact, and a source or
# build directory's name may have any of them.
if(CMAKE_GENERATOR MATCHES "Makefiles")
    set(link_dir "$<TARGET_PROPERTY:BINARY_DIR>")
else()
    string(REPLACE "," "$<COMMA>" link_dir "${PROJECT_BINARY_DIR}")
endif()
function(path_from_link_dir var path)
    string(REPLACE "," "$<COMMA>" path "${path}")
    set(${var} "$<PATH:RELATIVE_PATH,${path},${link_dir}>" PARENT_SCOPE)
endfunction()

# The options that select lld: lld_check_options for configure's checks, which run
# elsewhere, and lld_link_options for the program's link.
set(lld_check_options "")
if(FINAL_VALUE_LLD)
    set(lld_check_options -fuse-ld=lld)
    check_linker_flag(CXX ${lld_check_options} FINAL_VALUE_HAVE_LLD)
    set(lld_link_options ${lld_check_options})
    # A cross g++ looks for lld under its target's name (aarch64-linux-gnu-ld.lld), which
    # Debian's lld does not install; a directory that holds ld.lld, given to it with -B, serves.
    if(NOT FINAL_VALUE_HAVE_LLD AND CMAKE_CROSSCOMPILING AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        find_program(LLD_EXECUTABLE ld.lld)
        if(LLD_EXECUTABLE)
            set(lld_dir ${PROJECT_BINARY_DIR}/CMakeFiles/lld)
            file(MAKE_DIRECTORY ${lld_dir})
            file(CREATE_LINK ${LLD_EXECUTABLE} ${lld_dir}/ld.lld SYMBOLIC)
            set(lld_check_options -B${lld_dir}/ -fuse-ld=lld)
            check_linker_flag(CXX "${lld_check_options}" FINAL_VALUE_HAVE_LLD_BY_PATH)
            path_from_link_dir(lld_dir_from_link ${lld_dir})
            set(lld_link_options -B${lld_dir_from_link}/ -fuse-ld=lld)
        endif()
    endif()
    if(NOT FINAL_VALUE_HAVE_LLD AND NOT FINAL_VALUE_HAVE_LLD_BY_PATH)
        set(lld_check_options "")
    endif()
endif()
if(NOT FINAL_VALUE_LLD)
    message(STATUS "final-value: linking with the compiler's default linker, as FINAL_VALUE_LLD is OFF, "
        "so without start-up code ordering")
elseif(NOT lld_check_options)
    message(STATUS "final-value: no lld that this compiler can use; linking without start-up code ordering")
elseif(NOT FINAL_VALUE_STARTUP_ORDER)
    target_link_options(final-value-startup-and-hardening INTERFACE ${lld_link_options})
    message(STATUS "final-value: linking with lld, without start-up code ordering, as "
        "FINAL_VALUE_STARTUP_ORDER is OFF")
else()
    # The list is made where callgrind runs; a link passes over the names it lacks.
    set(startup_order ${PROJECT_BINARY_DIR}/CMakeFiles/startup-order.txt)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/startup-order.txt ${startup_order} COPYONLY)
    path_from_link_dir(startup_order_from_link ${startup_order})
    target_link_options(final-value-startup-and-hardening INTERFACE ${lld_link_options}
        LINKER:--symbol-ordering-file=${startup_order_from_link} LINKER:--no-warn-symbol-ordering)
    set_property(TARGET final-value-startup-and-hardening APPEND PROPERTY INTERFACE_LINK_DEPENDS ${startup_order})
    message(STATUS "final-value: linking with lld, the start-up code laid out in one place")
endif()

# A dynamic program's start files register no frame table: the unwinder finds frames
# through the PT_GNU_EH_FRAME header, so there is nothing to skip.
if(NOT links_statically)
    return()
endif()

# Where the static libraries define no registration function, as ARM's unwinder, which
# reads ARM's own tables, does not, the start files call nothing already.
set(CMAKE_REQUIRED_FLAGS ${static_compile_options})
set(CMAKE_REQUIRED_LINK_OPTIONS ${static_link_options})
check_cxx_source_compiles([[
extern "C" void __register_frame_info(const void*, void*);
int main() { __register_frame_info(nullptr, nullptr); }]] FINAL_VALUE_HAVE_FRAME_REGISTRATION)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT FINAL_VALUE_HAVE_FRAME_REGISTRATION)
    message(STATUS "final-value: the unwinder here has no frame registration; nothing to skip")
    return()
endif()

# The start files' weak references to the registration calls go to symbols fixed at 0,
# which they test before each call, and --eh-frame-hdr gives the unwinder the header
# it finds frames by instead. Only where a program linked so, tests/exceptions.cpp,
# catches what it throws when configure runs it. 32-bit x86's start files call the
# _bases forms, the others the plain ones.
set(skip_frame_registration LINKER:--eh-frame-hdr)
foreach(call __register_frame_info __deregister_frame_info
        __register_frame_info_bases __deregister_frame_info_bases)
    list(APPEND skip_frame_registration LINKER:--wrap=${call} LINKER:--defsym=__wrap_${call}=0)
endforeach()
# A value given with -D when configuring takes precedence over the check, as a try_run
# result given so does in a cross build: without an emulator to run the check, that is
# how a cross builder gets the link that CI tests. The check's own result is cached as
# INTERNAL, which tells the two apart.
get_property(unwinds_type CACHE FINAL_VALUE_UNWINDS_UNREGISTERED PROPERTY TYPE)
if(DEFINED FINAL_VALUE_UNWINDS_UNREGISTERED AND NOT unwinds_type STREQUAL "INTERNAL")
    set(unwinds_reason "as FINAL_VALUE_UNWINDS_UNREGISTERED is given as ${FINAL_VALUE_UNWINDS_UNREGISTERED}")
elseif(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    message(STATUS "final-value: no emulator to run a test program for ${CMAKE_SYSTEM_PROCESSOR}; "
        "the start files keep registering the frame table (-DFINAL_VALUE_UNWINDS_UNREGISTERED=ON skips it)")
    return()
else()
    if(NOT DEFINED FINAL_VALUE_UNWINDS_UNREGISTERED)
        try_run(run_status compiles ${PROJECT_BINARY_DIR}/CMakeFiles/unwinds-unregistered
            ${PROJECT_SOURCE_DIR}/tests/exceptions.cpp
            COMPILE_DEFINITIONS ${static_compile_options}
            LINK_OPTIONS ${static_link_options} ${lld_check_options} ${skip_frame_registration}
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
        set(unwinds_reason "as a program linked so catches its exceptions")
    else()
        set(unwinds_reason "as a program linked without it fails (CMakeFiles/unwinds-unregistered.log says why)")
    endif()
endif()
if(FINAL_VALUE_UNWINDS_UNREGISTERED)
    target_link_options(final-value-startup-and-hardening INTERFACE ${skip_frame_registration})
    message(STATUS "final-value: the start files skip the frame registration, ${unwinds_reason}; "
        "the unwinder finds frames through the PT_GNU_EH_FRAME header")
else()
    message(STATUS "final-value: the start files keep registering the frame table, ${unwinds_reason}")
endif()
