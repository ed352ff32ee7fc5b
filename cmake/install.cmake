# SPDX-License-Identifier: MIT
# What `cmake --install` puts under its prefix: the program, its manual page, and its
# changelog and license where Debian keeps a package's documents; and the strip that a
# stripped install (`--strip`, and the package) runs. Reads doc_dir
# (cmake/documents.cmake) and links_statically (cmake/link.cmake).

include(${CMAKE_CURRENT_LIST_DIR}/checks.cmake)
include(GNUInstallDirs)

# CMake picks llvm-strip for clang, and LLVM 14's refuses a static program that GNU ld
# links, whose .rela.plt names .symtab as its symbol table. So configure strips such a
# program as the install does, and where CMAKE_STRIP fails, takes binutils' strip,
# which reads whatever GNU ld and lld write.
if(links_statically)
    set(strip_check ${PROJECT_BINARY_DIR}/CMakeFiles/strip-check)
    final_value_check_inputs(FINAL_VALUE_STRIP_WORKS ${CMAKE_STRIP} ${CMAKE_CXX_FLAGS} ${CMAKE_EXE_LINKER_FLAGS})
    if(NOT DEFINED FINAL_VALUE_STRIP_WORKS)
        try_compile(linked ${strip_check} SOURCES ${PROJECT_SOURCE_DIR}/main.cpp
            LINK_OPTIONS -static LINKER:--gc-sections COPY_FILE ${strip_check}/program)
        set(status 1)
        if(linked)
            execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment -o ${strip_check}/stripped
                ${strip_check}/program RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
        endif()
        if(status EQUAL 0)
            set(FINAL_VALUE_STRIP_WORKS ON CACHE INTERNAL "CMAKE_STRIP strips a static program")
        else()
            set(FINAL_VALUE_STRIP_WORKS OFF CACHE INTERNAL "CMAKE_STRIP strips a static program")
        endif()
    endif()
    if(NOT FINAL_VALUE_STRIP_WORKS)
        find_program(FINAL_VALUE_BINUTILS_STRIP strip DOC "binutils' strip, where CMAKE_STRIP cannot strip the program")
        if(NOT FINAL_VALUE_BINUTILS_STRIP)
            message(FATAL_ERROR "${CMAKE_STRIP} cannot strip a static program that this toolchain links, and "
                "binutils' strip is not found (Debian: binutils)")
        endif()
        message(STATUS "final-value: stripping with ${FINAL_VALUE_BINUTILS_STRIP}, as ${CMAKE_STRIP} cannot "
            "strip a static program that this toolchain links")
        set(CMAKE_STRIP ${FINAL_VALUE_BINUTILS_STRIP})
    endif()
endif()

install(TARGETS final-value RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install drops the .comment section as well (docs/design.md).
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/final-value\"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()")
install(FILES ${doc_dir}/final-value.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${doc_dir}/copyright ${doc_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
