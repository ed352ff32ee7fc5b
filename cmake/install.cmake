# SPDX-License-Identifier: MIT
# What `cmake --install` puts under its prefix: the program, its manual page, and its
# changelog and license where Debian keeps a package's documents.
# Reads doc_dir (cmake/documents.cmake).

include(GNUInstallDirs)
install(TARGETS final-value RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${doc_dir}/final-value.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${doc_dir}/copyright ${doc_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
