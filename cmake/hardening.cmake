# SPDX-License-Identifier: MIT
# The hardening of the program's build, none of which costs start-up anything that
# shows (docs/design.md), with one status message that lists it. Adds to
# final-value-startup-and-hardening (CMakeLists.txt).

include(${CMAKE_CURRENT_LIST_DIR}/checks.cmake)
include(CheckCXXSourceCompiles)
include(CheckCXXCompilerFlag)
set(CMAKE_REQUIRED_QUIET ON)

# bench/run's `unhardened` build undoes each flag of this file by name.
set(hardening -fstack-protector-strong)

# Fortification keeps a level that is already set, by the compiler (Ubuntu's GCC
# defaults to 3) or in CMAKE_CXX_FLAGS, which the first configure takes from CXXFLAGS;
# else it is level 2, which needs the optimiser. dpkg-buildflags gives its level in
# CPPFLAGS, which CMake does not read: it is kept where the builder adds CPPFLAGS to
# CXXFLAGS, as debhelper's cmake build does.
final_value_check_inputs(FINAL_VALUE_FORTIFIED_ALREADY ${CMAKE_CXX_FLAGS})
set(CMAKE_REQUIRED_FLAGS -O2)
check_cxx_source_compiles("#ifndef _FORTIFY_SOURCE\n#error not fortified\n#endif\nint main() {}"
    FINAL_VALUE_FORTIFIED_ALREADY)
unset(CMAKE_REQUIRED_FLAGS)
if(FINAL_VALUE_FORTIFIED_ALREADY)
    set(fortification "the _FORTIFY_SOURCE level already set")
else()
    target_compile_options(final-value-startup-and-hardening INTERFACE $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
    set(fortification "-D_FORTIFY_SOURCE=2 except in Debug")
endif()

# As Debian 13's dpkg-buildflags has them, where the compiler knows them: stack clash
# probes, and on x86-64 the control-flow markers (endbr64) for indirect branch
# tracking and shadow stacks. The markers take effect only if every object in the link
# has them, and Debian's glibc startup files and libc.a do not, so the linked program
# is not marked for either, and the kernel enables neither (docs/design.md).
foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "FINAL_VALUE_HAVE${flag}" have_flag)
    final_value_check_inputs(${have_flag} ${CMAKE_CXX_FLAGS})
    check_cxx_compiler_flag(${flag} ${have_flag})
    if(${have_flag})
        list(APPEND hardening ${flag})
    endif()
endforeach()
unset(CMAKE_REQUIRED_QUIET)

target_compile_options(final-value-startup-and-hardening INTERFACE ${hardening})
target_link_options(final-value-startup-and-hardening INTERFACE LINKER:-z,relro,-z,now LINKER:-z,noexecstack)
list(JOIN hardening " " hardening)
message(STATUS "final-value: hardening with ${hardening}, ${fortification}, -z relro -z now, -z noexecstack")
