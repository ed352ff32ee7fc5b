# SPDX-License-Identifier: MIT
# Run by CPack after it writes the package, which dpkg-deb, Debian's own writer of the
# format, then builds again from its contents: CPack cannot write Static-Built-Using,
# and dpkg-deb writes the archive's members as dpkg does, owned by root and with the
# same modes whatever the packager's umask.
#
# Static-Built-Using names, for a static program, the sources of the packages that hold
# its static libraries and startup files, with the versions that the build, which cpack
# has just brought up to date, linked it with (packaging/static-built-using.cmake).
# CPACK_DEBIAN_PACKAGE_STATIC_BUILT_USING, set at configure time, takes precedence.

# A package that cannot be written as it should is not left behind.
function(stop_packaging reason)
    file(REMOVE ${CPACK_PACKAGE_FILES})
    message(FATAL_ERROR "${reason}")
endfunction()

find_program(DPKG_DEB_EXECUTABLE dpkg-deb)
if(NOT DPKG_DEB_EXECUTABLE)
    stop_packaging("dpkg-deb (Debian: dpkg) is needed to write the Debian package")
endif()

set(static_built_using "${CPACK_DEBIAN_PACKAGE_STATIC_BUILT_USING}")
if(CPACK_FINAL_VALUE_STATIC_INPUTS AND static_built_using STREQUAL "")
    if(NOT EXISTS ${CPACK_FINAL_VALUE_STATIC_SOURCES})
        stop_packaging("${CPACK_FINAL_VALUE_STATIC_SOURCES} does not say what the static link of final-value \
read: each build writes it, if dpkg-query (Debian: dpkg) was found at configure time")
    endif()
    include(${CPACK_FINAL_VALUE_STATIC_SOURCES})
    if(DEFINED CPACK_FINAL_VALUE_STATIC_BUILT_USING_ERROR)
        stop_packaging("${CPACK_FINAL_VALUE_STATIC_BUILT_USING_ERROR}")
    endif()
    set(static_built_using "${CPACK_FINAL_VALUE_STATIC_BUILT_USING}")
endif()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    set(contents "${CPACK_TEMPORARY_DIRECTORY}/../dpkg-deb")
    file(REMOVE_RECURSE "${contents}")
    execute_process(COMMAND ${DPKG_DEB_EXECUTABLE} --raw-extract "${package}" "${contents}" COMMAND_ERROR_IS_FATAL ANY)
    if(NOT static_built_using STREQUAL "")
        file(READ "${contents}/DEBIAN/control" control)
        string(STRIP "${control}" control)
        file(WRITE "${contents}/DEBIAN/control" "${control}\nStatic-Built-Using: ${static_built_using}\n")
    endif()
    execute_process(COMMAND ${DPKG_DEB_EXECUTABLE} --root-owner-group --build "${contents}" "${package}"
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${contents}")
endforeach()
