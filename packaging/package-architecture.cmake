# SPDX-License-Identifier: MIT
# Included by cpack before it packs. CPack labels a package with the architecture of
# the machine that packs it; a cross build's is its target's (CPACK_FINAL_VALUE_TARGET,
# the compiler's triplet), in Debian's name for it, which dpkg-architecture knows.
# CPACK_DEBIAN_PACKAGE_ARCHITECTURE, set when configuring, stands.
if(NOT CPACK_GENERATOR STREQUAL "DEB" OR NOT CPACK_FINAL_VALUE_TARGET OR CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
    return()
endif()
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
