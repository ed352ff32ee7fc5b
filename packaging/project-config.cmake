# SPDX-License-Identifier: MIT
# CPack's project config file, which cpack reads before it generates each package: the
# source package, from the source configuration (CPackSourceConfig.cmake), and the
# Debian package.

# The source package holds the files that git tracks, as the work tree has them, under
# final-value-VERSION/, and nothing else: no build directory, whatever its name or place.
# They are copied to a directory of their own, and CPack packs that.
if(DEFINED CPACK_INSTALLED_DIRECTORIES)
    find_program(GIT_EXECUTABLE git)
    if(NOT GIT_EXECUTABLE)
        message(FATAL_ERROR "git (Debian: git) is needed to list the files of the source package")
    endif()
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${CPACK_FINAL_VALUE_SOURCE_DIR} ls-files --error-unmatch CMakeLists.txt
        RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE said)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "git lists no tracked ${CPACK_FINAL_VALUE_SOURCE_DIR}/CMakeLists.txt: the source package "
            "is made from a git work tree, as a clone is, and not from an unpacked source package; git says:\n${said}")
    endif()
    set(tracked "${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/tracked-files")
    file(REMOVE_RECURSE "${tracked}")
    file(MAKE_DIRECTORY "${tracked}")
    execute_process(
        COMMAND ${GIT_EXECUTABLE} -C ${CPACK_FINAL_VALUE_SOURCE_DIR} ls-files -z
        COMMAND tar -C ${CPACK_FINAL_VALUE_SOURCE_DIR} -c --null -T - -f -
        COMMAND tar -x -C "${tracked}" -f -
        RESULTS_VARIABLE statuses ERROR_VARIABLE complaint)
    if(NOT statuses MATCHES "^0;0;0$")
        message(FATAL_ERROR "The files that git tracks in ${CPACK_FINAL_VALUE_SOURCE_DIR} cannot be copied "
            "for the source package (is every tracked file in place?):\n${complaint}")
    endif()
    set(CPACK_INSTALLED_DIRECTORIES "${tracked};/")
    # The Debian package's own, which a source package has no use for.
    unset(CPACK_POST_BUILD_SCRIPTS)
    return()
endif()

# CPack reads a dynamic program's dependencies with dpkg-shlibdeps, and where it finds
# none, writes a package with no Depends at all. SHLIBDEPS_EXECUTABLE is CPack's own
# name for it, which it finds, or is given, the same way.
if(NOT CPACK_FINAL_VALUE_LINKS_STATICALLY)
    find_program(SHLIBDEPS_EXECUTABLE dpkg-shlibdeps)
    if(NOT EXISTS "${SHLIBDEPS_EXECUTABLE}")
        message(FATAL_ERROR "final-value is linked dynamically, and its package's dependencies are read with "
            "dpkg-shlibdeps, which is not installed: install dpkg-dev, or link statically "
            "(-DFINAL_VALUE_STATIC=ON, the default)")
    endif()
endif()

# A cross build's package (CPACK_FINAL_VALUE_TARGET, the compiler's triplet) is labelled
# with the Debian architecture of its target, not that of the build machine; in
# Debian's name for it, which dpkg-architecture knows. CPACK_DEBIAN_PACKAGE_ARCHITECTURE,
# set at configure time, takes precedence.
if(NOT CPACK_FINAL_VALUE_TARGET)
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
if(CPACK_FINAL_VALUE_LINKS_STATICALLY)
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
