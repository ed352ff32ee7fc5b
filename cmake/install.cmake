# SPDX-License-Identifier: MIT
# What `cmake --install` puts under its prefix: the program, its manual page, and its
# changelog and license where Debian keeps a package's documents; and the strip that a
# stripped install (`--strip`, and the package) runs. Reads doc_dir
# (cmake/documents.cmake), links_statically and static_program (cmake/link.cmake).

include(GNUInstallDirs)

# CMake picks llvm-strip for clang, and LLVM 14's refuses a static program that GNU ld
# links, whose .rela.plt names .symtab as its symbol table. So configure strips the
# program of its static link (cmake/link.cmake) as the install does, and where
# CMAKE_STRIP fails, takes binutils' strip, which reads whatever GNU ld and lld write.
if(links_statically)
    execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment -o ${static_program}.stripped
        ${static_program} RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(NOT status EQUAL 0)
        find_program(FINAL_VALUE_BINUTILS_STRIP strip DOC "binutils' strip, run where CMAKE_STRIP cannot strip")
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
