# SPDX-License-Identifier: MIT
# The program's link (docs/design.md): static where the toolchain can, else
# position-independent, and without the sections that nothing uses, with one status
# message that says which link configure chose. Adds to
# final-value-startup-and-hardening (CMakeLists.txt). Reads FINAL_VALUE_STATIC; sets
# links_statically, which cmake/package.cmake, cmake/install.cmake and the tests read,
# and, where it is ON, static_link_trace and static_program (below).

target_compile_options(final-value-startup-and-hardening INTERFACE -ffunction-sections -fdata-sections)
# No -s: the build keeps the symbols (docs/design.md).
target_link_options(final-value-startup-and-hardening INTERFACE LINKER:--gc-sections)

set(links_statically OFF)
if(FINAL_VALUE_STATIC)
    # Some systems ship no static C or C++ library until a package is added, so configure
    # links a program that writes through std::cout, as final-value does, statically,
    # with the linker tracing what it reads, and links the release so only where that
    # works. The static libraries and startup files that a link reads are those that the
    # compiler driver hands the linker, whatever the source, so the trace gives
    # cmake/package.cmake those that the package names, and the program gives
    # cmake/install.cmake one to check its strip on. The link runs at every configure, so
    # its result never outlives the flags it was made with; its source is written here,
    # so that editing main.cpp does not configure again.
    set(static_program ${PROJECT_BINARY_DIR}/CMakeFiles/static-probe)
    try_compile(static_link_works
        SOURCE_FROM_CONTENT static-probe.cpp "#include <iostream>\nint main() { std::cout << 6 << std::endl; }\n"
        LINK_OPTIONS -static LINKER:--gc-sections LINKER:--trace
        NO_CACHE
        OUTPUT_VARIABLE static_link_trace
        COPY_FILE ${static_program})
    if(static_link_works)
        set(links_statically ON)
        target_link_options(final-value-startup-and-hardening INTERFACE -static)
        message(STATUS "final-value: linking statically")
        return()
    endif()
    set(why "this toolchain cannot link final-value statically (are the static C and C++ libraries installed?)")
else()
    set(why "FINAL_VALUE_STATIC is OFF")
endif()

# A dynamic program is position-independent, as Debian builds every program, whatever
# the compiler's default: its own image is randomised with the libraries it loads.
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set_property(TARGET final-value PROPERTY POSITION_INDEPENDENT_CODE ON)
if(CMAKE_CXX_LINK_PIE_SUPPORTED)
    message(STATUS "final-value: linking dynamically, position-independent (PIE), as ${why}")
else()
    message(STATUS "final-value: linking dynamically, as ${why}; this toolchain cannot link a PIE")
endif()
