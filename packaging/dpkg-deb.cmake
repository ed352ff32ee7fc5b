# SPDX-License-Identifier: MIT
# Run by CPack after it writes the package, which dpkg-deb, Debian's own writer of the
# format, then builds again from its contents: CPack cannot write Static-Built-Using,
# and dpkg-deb writes the archive's members as dpkg does, owned by root and with the
# same modes whatever the packager's umask.
#
# Static-Built-Using names, for a static program (CPACK_FINAL_VALUE_STATIC_INPUTS, the
# static libraries and start files that its link reads), the source package and version
# of each installed package that holds one of them, in the order the link reads them.
# CPACK_DEBIAN_PACKAGE_STATIC_BUILT_USING, set when configuring, stands instead.

# A package that cannot be written as it should is not left behind.
function(stop_packaging reason)
    file(REMOVE ${CPACK_PACKAGE_FILES})
    message(FATAL_ERROR "${reason}")
endfunction()

find_program(DPKG_DEB_EXECUTABLE dpkg-deb)
find_program(DPKG_QUERY_EXECUTABLE dpkg-query)
if(NOT DPKG_DEB_EXECUTABLE OR NOT DPKG_QUERY_EXECUTABLE)
    stop_packaging("dpkg-deb and dpkg-query (Debian: dpkg) are needed to write the Debian package")
endif()

set(static_built_using "${CPACK_DEBIAN_PACKAGE_STATIC_BUILT_USING}")
if(CPACK_FINAL_VALUE_STATIC_INPUTS AND static_built_using STREQUAL "")
    set(sources "")
    foreach(input IN LISTS CPACK_FINAL_VALUE_STATIC_INPUTS)
        # Lines "package[:architecture][, package...]: path", or none.
        execute_process(COMMAND ${DPKG_QUERY_EXECUTABLE} --search "${input}"
            OUTPUT_VARIABLE search ERROR_QUIET RESULT_VARIABLE status)
        string(REGEX MATCHALL "[^\n]+" search "${search}")
        set(owners "")
        foreach(line IN LISTS search)
            string(FIND "${line}" ": ${input}" path_at REVERSE)
            if(path_at GREATER 0)
                string(SUBSTRING "${line}" ${path_at} -1 path)
                if(path STREQUAL ": ${input}")
                    string(SUBSTRING "${line}" 0 ${path_at} owners)
                endif()
            endif()
        endforeach()
        if(NOT status EQUAL 0 OR owners STREQUAL "")
            stop_packaging("${input}, which the static link of final-value reads, is in no installed \
package, so Static-Built-Using cannot name its source (if it has moved, configure again; else \
configure with -DCPACK_DEBIAN_PACKAGE_STATIC_BUILT_USING=<field>)")
        endif()
        string(REPLACE ", " ";" owners "${owners}")
        foreach(owner IN LISTS owners)
            execute_process(COMMAND ${DPKG_QUERY_EXECUTABLE} --show "--showformat=\${source:Package} (= \${source:Version})"
                "${owner}" OUTPUT_VARIABLE source RESULT_VARIABLE status)
            if(NOT status EQUAL 0)
                stop_packaging("dpkg-query cannot name the source of ${owner}, which holds ${input}")
            endif()
            if(NOT source IN_LIST sources)
                list(APPEND sources "${source}")
            endif()
        endforeach()
    endforeach()
    list(JOIN sources ", " static_built_using)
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
