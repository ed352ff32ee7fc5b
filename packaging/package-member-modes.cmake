# SPDX-License-Identifier: MIT
# Run by CPack after it builds the package. The .deb is an ar archive whose member
# headers record each member's mode, and CPack takes it from the umask of whoever
# packs: mode 100644 in every header, as dpkg-deb writes them, makes the same bytes
# for every packager. Each header is 60 bytes of text, the mode at byte 40 (8 bytes)
# and the member's size at byte 48 (10 bytes); members start on even offsets.
find_program(DD_EXECUTABLE dd REQUIRED)
find_program(PRINTF_EXECUTABLE printf REQUIRED)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    file(READ "${package}" magic LIMIT 8)
    if(NOT magic STREQUAL "!<arch>\n")
        message(FATAL_ERROR "${package}: not an ar archive")
    endif()
    file(SIZE "${package}" package_size)
    set(offset 8)
    while(offset LESS package_size)
        file(READ "${package}" header OFFSET ${offset} LIMIT 60)
        string(SUBSTRING "${header}" 48 10 member_size)
        string(STRIP "${member_size}" member_size)
        if(NOT member_size MATCHES "^[0-9]+$")
            message(FATAL_ERROR "${package}: no member size in the ar header at byte ${offset}")
        endif()
        math(EXPR mode_offset "${offset} + 40")
        execute_process(
            COMMAND "${PRINTF_EXECUTABLE}" "100644  "
            COMMAND "${DD_EXECUTABLE}" "of=${package}" bs=1 seek=${mode_offset} conv=notrunc status=none
            COMMAND_ERROR_IS_FATAL ANY)
        math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
    endwhile()
endforeach()
