# What `cmake --install` puts where, in the GNU layout: the programs,
# the menu tool, the man pages, the documents, and the demo menus as an example.
include(GNUInstallDirs)

set(TOLVIK_INSTALLED_PROGRAMS tolvik menu mnu)
install(TARGETS ${TOLVIK_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The programs are started again after every command: the C++ runtime is
# linked in, which spares the loader libstdc++, libm and libgcc_s at each
# start (and their pages). The C library and the terminal database stay
# shared, as a Debian package must have them. Unused code is left out, so
# that what runs is on fewer pages.
option(TOLVIK_STATIC_CXX_RUNTIME "Link libstdc++ and libgcc into the installed programs" ON)
if(TOLVIK_STATIC_CXX_RUNTIME AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  foreach(program IN LISTS TOLVIK_INSTALLED_PROGRAMS)
    target_link_options(${program} PRIVATE -static-libstdc++ -static-libgcc LINKER:--as-needed LINKER:--gc-sections)
  endforeach()
endif()

install(FILES man/menu.1 man/tolvik.1 man/mnu.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES man/tolvik-menu.5 man/tolvik-locked.toml.5 DESTINATION ${CMAKE_INSTALL_MANDIR}/man5)
# The programs that `mnu check --locked` names: found from mnu's own folder.
install(FILES data/shell-escapes DESTINATION ${CMAKE_INSTALL_DATADIR}/tolvik)

install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES CHANGELOG DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME changelog)

# The demo menu maker's output, made afresh at build time.
set(TOLVIK_EXAMPLES ${PROJECT_BINARY_DIR}/examples)
add_custom_command(
  OUTPUT ${TOLVIK_EXAMPLES}/MAIN.MNU ${TOLVIK_EXAMPLES}/TOOLS.MNU ${TOLVIK_EXAMPLES}/DOS/GREET/HELLO.BAT
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${TOLVIK_EXAMPLES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TOLVIK_EXAMPLES}
  COMMAND make-demo-menu ${TOLVIK_EXAMPLES}
  DEPENDS make-demo-menu
  COMMENT "Writing the example menus"
  VERBATIM)
add_custom_target(example-menus ALL DEPENDS ${TOLVIK_EXAMPLES}/MAIN.MNU ${TOLVIK_EXAMPLES}/TOOLS.MNU)
install(FILES ${TOLVIK_EXAMPLES}/MAIN.MNU ${TOLVIK_EXAMPLES}/TOOLS.MNU man/examples/README
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES ${TOLVIK_EXAMPLES}/DOS/GREET/HELLO.BAT DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples/DOS/GREET)
