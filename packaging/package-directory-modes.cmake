# SPDX-License-Identifier: MIT
# Run by CPack before it builds the package. The directories that the install makes take
# their modes from the umask; in the package they are 755 whatever it is, as
# dpkg-buildpackage would make them: byte-for-byte identical for every packager, and never a
# /usr that only root may enter.
file(GLOB_RECURSE directories LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(directory IN LISTS directories)
    if(IS_DIRECTORY "${directory}")
        file(CHMOD "${directory}" PERMISSIONS
            OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()
