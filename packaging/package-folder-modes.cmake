# SPDX-License-Identifier: MIT
# Run by CPack before it builds the package. The folders that the install makes take
# their modes from the umask; in the package they are 755 whatever it is, as
# dpkg-buildpackage would make them: the same bytes for every packager, and never a
# /usr that only root may enter.
file(GLOB_RECURSE folders LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(folder IN LISTS folders)
    if(IS_DIRECTORY "${folder}")
        file(CHMOD "${folder}" PERMISSIONS
            OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()
