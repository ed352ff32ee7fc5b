# SPDX-License-Identifier: MIT
# The hardening of the program's build, all of which costs start-up nothing
# (docs/design.md). Adds to final-value-startup-and-hardening (CMakeLists.txt).

target_compile_options(final-value-startup-and-hardening INTERFACE -fstack-protector-strong)
target_link_options(final-value-startup-and-hardening INTERFACE LINKER:-z,relro,-z,now LINKER:-z,noexecstack)

# Where the compiler or the builder's flags already fortify (Ubuntu's GCC defaults to
# level 3, dpkg-buildflags sets 2), that level is kept; else level 2, which needs the
# optimiser.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS -O2)
check_cxx_source_compiles("#ifndef _FORTIFY_SOURCE\n#error not fortified\n#endif\nint main() {}"
    FINAL_VALUE_FORTIFIED_ALREADY)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT FINAL_VALUE_FORTIFIED_ALREADY)
    target_compile_options(final-value-startup-and-hardening INTERFACE $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
endif()

# As Debian 13's dpkg-buildflags has them, where the compiler knows them: stack clash
# probes, and on x86-64 the control-flow markers (endbr64) for indirect branch
# tracking and shadow stacks. The markers take effect only if every object in the link
# has them, and Debian's glibc start files and libc.a do not, so the linked program
# carries no .note.gnu.property and the kernel enables neither (docs/design.md).
include(CheckCXXCompilerFlag)
foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "FINAL_VALUE_HAVE${flag}" have_flag)
    check_cxx_compiler_flag(${flag} ${have_flag})
    if(${have_flag})
        target_compile_options(final-value-startup-and-hardening INTERFACE ${flag})
    endif()
endforeach()
