# SPDX-License-Identifier: MIT
# Run at every build of a static final-value, before its link:
#   cmake -DDPKG_QUERY=<dpkg-query> -DINPUTS=<file;...> -DOUTPUT=<file> -P static-built-using.cmake
# INPUTS are the static libraries and startup files that the link reads. OUTPUT becomes a
# script that sets CPACK_FINAL_VALUE_STATIC_BUILT_USING to the field Static-Built-Using:
# the source package and version of each installed package that holds one of them, in
# the order the link reads them; or, where dpkg cannot tell, sets
# CPACK_FINAL_VALUE_STATIC_BUILT_USING_ERROR to why. OUTPUT is written only when that
# changes, and the program's link depends on it, so that an update of one of those
# packages relinks the program: dpkg keeps a packaged file's time stamp, which is older
# than the build, so the files' own times would not.
cmake_policy(VERSION 3.25)

# Lines "package[:architecture][, package...]: path", for paths that a package holds.
execute_process(COMMAND ${DPKG_QUERY} --search ${INPUTS}
    OUTPUT_VARIABLE search ERROR_QUIET)
string(REGEX MATCHALL "[^\n]+" search "${search}")

set(sources "")
set(error "")
foreach(input IN LISTS INPUTS)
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
    if(owners STREQUAL "")
        set(error "${input}, which the static link of final-value reads, is in no installed package, so \
Static-Built-Using cannot name its source (if it has moved, configure again; else configure with \
-DCPACK_DEBIAN_PACKAGE_STATIC_BUILT_USING=<field>)")
        break()
    endif()
    string(REPLACE ", " ";" owners "${owners}")
    foreach(owner IN LISTS owners)
        execute_process(COMMAND ${DPKG_QUERY} --show "--showformat=\${source:Package} (= \${source:Version})"
            "${owner}" OUTPUT_VARIABLE source RESULT_VARIABLE status)
        if(NOT status EQUAL 0 OR source STREQUAL "")
            set(error "dpkg-query cannot name the source of ${owner}, which holds ${input}")
            break()
        endif()
        if(NOT source IN_LIST sources)
            list(APPEND sources "${source}")
        endif()
    endforeach()
    if(NOT error STREQUAL "")
        break()
    endif()
endforeach()

if(error STREQUAL "")
    list(JOIN sources ", " field)
    set(script "set(CPACK_FINAL_VALUE_STATIC_BUILT_USING [==[${field}]==])\n")
else()
    set(script "set(CPACK_FINAL_VALUE_STATIC_BUILT_USING_ERROR [==[${error}]==])\n")
endif()
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" recorded)
    if(recorded STREQUAL script)
        return()
    endif()
endif()
file(WRITE "${OUTPUT}" "${script}")
