# SPDX-License-Identifier: MIT
# Converts one changelog as the build does:
#   cmake -DCHANGELOG=<file> -DOUTPUT=<file> -P convert.cmake
# and prints the top entry's version and date.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/changelog.cmake)
final_value_debian_changelog("${CHANGELOG}" final-value "final-value developers <final-value@example.org>"
    text version date)
file(WRITE "${OUTPUT}" "${text}")
message(STATUS "top entry: ${version} ${date}")
