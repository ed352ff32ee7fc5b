# SPDX-License-Identifier: MIT
# What `cmake --install` puts under its prefix: the program, its manual page, and its
# changelog and license where Debian keeps a package's documents.
# Reads doc_dir (cmake/documents.cmake).

include(GNUInstallDirs)
install(TARGETS final-value RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (`--strip`, and the package) drops the .comment section as well
# (docs/design.md).
if(CMAKE_OBJCOPY)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/final-value\"
                COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endif()
install(FILES ${doc_dir}/final-value.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${doc_dir}/copyright ${doc_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
