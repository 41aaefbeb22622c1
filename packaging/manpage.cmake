# SPDX-FileCopyrightText: 2026 KEZ Genwright developers
# SPDX-License-Identifier: MIT
# cmake -DHELP2MAN=... -DPROGRAM=... -DNAME=... -DSOURCE=... -DINCLUDE=... -DOUTPUT=... -P manpage.cmake
#
# Writes the manual page OUTPUT (and OUTPUT.gz, as installed) from the program's own --help and
# --version through help2man, so the page lists the options the program has. The paragraphs
# that --help heads with a line in capitals (WRITING AND THE PLAN, EXIT STATUS, ...) become
# sections of the page.
execute_process(
  COMMAND ${HELP2MAN} --no-info --section=1 --name=${NAME} --source=${SOURCE} --include=${INCLUDE} ${PROGRAM}
  OUTPUT_VARIABLE page
  RESULT_VARIABLE status
  ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man could not write the manual page of ${PROGRAM}: ${errors}")
endif()
# help2man writes such a heading as a paragraph of its own: ".PP", the heading, then its text,
# indented when the heading's text is. A heading may carry a remark in parentheses, which stays
# as the section's first line.
set(heading "\n\\.PP\n([A-Z][A-Z ]*[A-Z])(( [(][^\n]*)?)\n")
string(REGEX REPLACE "${heading}\\.IP\n" "\n.SH \\1\n\\2\n" page "${page}")
string(REGEX REPLACE "${heading}" "\n.SH \\1\n\\2\n" page "${page}")
string(REGEX REPLACE "\n\\.SH ([^\n]*)\n \\(" "\n.SH \\1\n(" page "${page}")
string(REGEX REPLACE "\n\\.SH ([^\n]*)\n\n" "\n.SH \\1\n" page "${page}")
# A sample script (its lines start with "##") keeps its lines as --help shows them.
string(REGEX REPLACE "\n\\.IP\n(##[^\n]*\n([^.\n][^\n]*\n)*)" "\n.IP\n.nf\n\\1.fi\n" page "${page}")
# A usage line too long for one line of --help goes on in the next, indented: help2man ends the
# synopsis before it and starts the description with it.
string(REGEX REPLACE "\n\\.SH DESCRIPTION\n\\.IP\n(\\[[^\n]*)\n" "\n\\1\n.SH DESCRIPTION\n" page "${page}")
file(WRITE ${OUTPUT} "${page}")
execute_process(COMMAND gzip -9 -n -k -f ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip could not compress ${OUTPUT}")
endif()
