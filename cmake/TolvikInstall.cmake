# What `cmake --install` puts where, in the GNU layout: the programs,
# the menu tool, the man pages, the documents, and the demo menus as an example.
include(GNUInstallDirs)

install(TARGETS tolvik menu mnu RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES man/menu.1 man/tolvik.1 man/mnu.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES man/tolvik-menu.5 DESTINATION ${CMAKE_INSTALL_MANDIR}/man5)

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
