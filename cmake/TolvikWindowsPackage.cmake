# The Windows build's package, `cpack -G ZIP` in the build folder:
# tolvik-VERSION-win64.zip with TOLVIK.EXE, MNU.EXE and MENU.BAT side by
# side, a README.txt, the licence, and the demo menus in DEMO\.
set(TOLVIK_WINDOWS_PROGRAMS tolvik mnu)
foreach(program IN LISTS TOLVIK_WINDOWS_PROGRAMS)
  string(TOUPPER ${program} upper)
  set_target_properties(${program} PROPERTIES OUTPUT_NAME ${upper} SUFFIX .EXE)
  target_link_options(${program} PRIVATE LINKER:--gc-sections)
endforeach()
install(TARGETS ${TOLVIK_WINDOWS_PROGRAMS} RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/windows/MENU.BAT DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/windows/README.txt DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

# The demo menus, written at build time by the Windows make-demo-menu under
# the emulator the toolchain names (Wine); without one they are left out.
if(CMAKE_CROSSCOMPILING_EMULATOR OR NOT CMAKE_CROSSCOMPILING)
  set(TOLVIK_EXAMPLES ${PROJECT_BINARY_DIR}/examples)
  add_custom_command(
    OUTPUT ${TOLVIK_EXAMPLES}/MAIN.MNU ${TOLVIK_EXAMPLES}/TOOLS.MNU
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${TOLVIK_EXAMPLES}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TOLVIK_EXAMPLES}
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:make-demo-menu> ${TOLVIK_EXAMPLES}
    DEPENDS make-demo-menu
    COMMENT "Writing the example menus"
    VERBATIM)
  add_custom_target(example-menus ALL DEPENDS ${TOLVIK_EXAMPLES}/MAIN.MNU ${TOLVIK_EXAMPLES}/TOOLS.MNU)
  install(DIRECTORY ${TOLVIK_EXAMPLES}/ DESTINATION DEMO)
else()
  message(STATUS "No emulator for the Windows programs: the package has no demo menus")
endif()

set(CPACK_PACKAGE_NAME tolvik)
set(CPACK_PACKAGE_VENDOR "Tolvik developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen menu shell on an emulated 80x25 PC text screen")
set(CPACK_GENERATOR ZIP)
set(CPACK_SYSTEM_NAME win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
include(CPack)
