# SPDX-License-Identifier: MIT
# Defines final_value_check_inputs(), which keeps a configure check's cached result
# only while what the check was made with stays the same.

# final_value_check_inputs(<result-var> [<input>...])
#
# CMake runs a check only where its result is not in the cache yet, so a configure
# with other flags would keep a result that no longer holds, and act on it. So each
# check's inputs, the flags that it compiles with, are recorded beside its result, and
# where they differ from the last configure's, the result is dropped and the check
# runs again.
function(final_value_check_inputs result_var)
    set(inputs "${ARGN}")
    if(DEFINED CACHE{${result_var}_INPUTS} AND NOT "$CACHE{${result_var}_INPUTS}" STREQUAL "${inputs}")
        unset(${result_var} CACHE)
    endif()
    set(${result_var}_INPUTS "${inputs}" CACHE INTERNAL "The inputs that ${result_var} was checked with")
endfunction()
