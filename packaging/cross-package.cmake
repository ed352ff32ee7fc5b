# SPDX-License-Identifier: MIT
# Included by cpack before it packs a cross build (CPACK_FINAL_VALUE_TARGET, the
# compiler's triplet). CPack labels a package with the architecture of the machine that
# packs it; a cross build's is its target's, in Debian's name for it, which
# dpkg-architecture knows. CPACK_DEBIAN_PACKAGE_ARCHITECTURE, set when configuring,
# takes precedence.
if(NOT CPACK_GENERATOR STREQUAL "DEB" OR NOT CPACK_FINAL_VALUE_TARGET)
    return()
endif()
if(NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
    find_program(DPKG_ARCHITECTURE_EXECUTABLE dpkg-architecture)
    if(NOT DPKG_ARCHITECTURE_EXECUTABLE)
        message(FATAL_ERROR "dpkg-architecture (Debian: dpkg-dev) is needed to name the Debian architecture "
            "of ${CPACK_FINAL_VALUE_TARGET}; or configure with -DCPACK_DEBIAN_PACKAGE_ARCHITECTURE=<name>")
    endif()
    execute_process(COMMAND ${DPKG_ARCHITECTURE_EXECUTABLE} -t ${CPACK_FINAL_VALUE_TARGET} -qDEB_HOST_ARCH
        OUTPUT_VARIABLE architecture ERROR_VARIABLE complaint RESULT_VARIABLE status
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0 OR architecture STREQUAL "")
        message(FATAL_ERROR "dpkg-architecture knows no Debian architecture for ${CPACK_FINAL_VALUE_TARGET}: "
            "${complaint}configure with -DCPACK_DEBIAN_PACKAGE_ARCHITECTURE=<name>")
    endif()
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${architecture})
endif()

# dpkg-shlibdeps finds a dynamic program's dependencies in the packages of the target's
# architecture that hold its libraries; the cross compiler's own copies of them are in
# no such package. libstdc++6 depends on the rest that g++ links.
if(CPACK_FINAL_VALUE_LINKS_STATICALLY OR NOT CPACK_DEBIAN_PACKAGE_SHLIBDEPS)
    return()
endif()
set(libraries libstdc++6:${CPACK_DEBIAN_PACKAGE_ARCHITECTURE})
execute_process(COMMAND dpkg-query --show --showformat=\${db:Status-Status} ${libraries}
    OUTPUT_VARIABLE library_status ERROR_QUIET)
if(NOT library_status STREQUAL "installed")
    message(FATAL_ERROR "final-value is linked dynamically for ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}, and \
dpkg-shlibdeps reads its dependencies from the ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE} packages of the \
libraries it links, which are not installed. Install them, as root:\n\
  dpkg --add-architecture ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE} && apt-get update && apt-get install ${libraries}\n\
or link statically (-DFINAL_VALUE_STATIC=ON, the default).")
endif()
