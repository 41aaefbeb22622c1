# SPDX-FileCopyrightText: 2026 KEZ Genwright developers
# SPDX-License-Identifier: MIT
# cmake -DCHANGELOG=... -DVERSION=... -DPACKAGE=... -DMAINTAINER=... -DOUTPUT=... -P debian-changelog.cmake
#
# Writes the Debian package's changelog (OUTPUT, gzip-compressed as the package installs it)
# from the section of CHANGELOG.md for VERSION, "## VERSION - YYYY-MM-DD": its list items
# become the items of the one entry, dated by the section's heading.
file(READ ${CHANGELOG} text)
string(REPLACE "." "\\." version_pattern "${VERSION}")
if(NOT text MATCHES "\n## ${version_pattern} - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\n(.*)$")
  message(FATAL_ERROR "CHANGELOG.md has no section \"## ${VERSION} - YYYY-MM-DD\" for the version of "
                      "project(VERSION); add one that says what this version changes")
endif()
set(day ${CMAKE_MATCH_1})
set(section "\n${CMAKE_MATCH_2}")
# The section ends where the next one starts.
string(REGEX REPLACE "\n## .*$" "\n" section "${section}")
string(REGEX REPLACE "\n  ([^ \n])" "\n    \\1" section "${section}")
string(REGEX REPLACE "\n- " "\n  * " section "${section}")
string(REGEX REPLACE "\n\n+" "\n" section "${section}")
string(STRIP "${section}" section)
execute_process(COMMAND date -u -R -d ${day} OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "date could not read the day ${day} of CHANGELOG.md")
endif()
string(REGEX REPLACE "\\.gz$" "" plain ${OUTPUT})
file(WRITE ${plain} "${PACKAGE} (${VERSION}) unstable; urgency=medium\n\n  ${section}\n\n -- ${MAINTAINER}  ${date}\n")
execute_process(COMMAND gzip -9 -n -f ${plain} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip could not compress ${plain}")
endif()
