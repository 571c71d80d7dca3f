# Run by CPack on its staging folder before it builds the .deb: what Debian
# asks of a package's documents and a plain `cmake --install` leaves out.
# The man pages and the changelog are compressed with gzip -9n (no name, no
# time stamp, so that the package is reproducible), and the licence is
# written out as the machine-readable copyright file in its place.

find_program(GZIP gzip REQUIRED)
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(docdir "${root}/${CPACK_TOLVIK_DOCDIR}")
file(GLOB pages "${root}/${CPACK_TOLVIK_MANDIR}/man[1-9]/*.[1-9]")
foreach(file IN LISTS pages ITEMS "${docdir}/changelog")
  execute_process(COMMAND ${GZIP} -9nf ${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

file(READ "${CPACK_TOLVIK_LICENSE_FILE}" licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" _ "${licence}")
set(holder "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^.*Copyright [^\n]*\n\n" "" body "${licence}")
string(STRIP "${body}" body)
string(REPLACE "\n\n" "\n.\n" body "${body}")
string(REPLACE "\n" "\n " body "${body}")
# The copyright file holds the licence; Debian wants no second copy.
file(REMOVE "${docdir}/LICENSE")
file(WRITE "${docdir}/copyright"
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: tolvik\n"
     "\n"
     "Files: *\n"
     "Copyright: ${holder}\n"
     "License: Expat\n"
     " ${body}\n")
