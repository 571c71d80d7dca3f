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
include(${CMAKE_CURRENT_LIST_DIR}/TolvikLayout.cmake)

# tolvik_install_naming_paths(DESTINATION FILE...): installs each FILE with
# the paths it names as a Debian package has them (/usr/share/doc/tolvik,
# /usr/bin/menu) turned into those of this install's prefix, as given at
# install time (cmake --install --prefix, or CPack's /usr).
function(tolvik_install_naming_paths destination)
  foreach(file IN LISTS ARGN)
    get_filename_component(name ${file} NAME)
    # One copy for each place installed to, so that two installs at once
    # (the tests') never share one.
    set(out ${PROJECT_BINARY_DIR}/installed/\${where}/${destination}/${name})
    install(CODE "
      string(MD5 where \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
      file(READ \"${PROJECT_SOURCE_DIR}/${file}\" text)
      string(REPLACE \"/usr/share/doc/tolvik\" \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}\" text \"\${text}\")
      string(REPLACE \"/usr/bin/menu\" \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/menu\" text \"\${text}\")
      file(WRITE \"${out}\" \"\${text}\")
      file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${destination}\" TYPE FILE FILES \"${out}\")
      file(REMOVE_RECURSE \"${PROJECT_BINARY_DIR}/installed/\${where}\")")
  endforeach()
endfunction()

# The programs that `mnu check --locked` names: found from mnu's own folder.
install(FILES data/shell-escapes DESTINATION ${CMAKE_INSTALL_DATADIR}/tolvik)

if(IS_ABSOLUTE "${CMAKE_INSTALL_DOCDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
  message(FATAL_ERROR "CMAKE_INSTALL_DOCDIR and CMAKE_INSTALL_BINDIR must be relative to the prefix")
endif()
tolvik_install_naming_paths(${CMAKE_INSTALL_MANDIR}/man1 man/menu.1 man/tolvik.1 man/mnu.1)
tolvik_install_naming_paths(${CMAKE_INSTALL_MANDIR}/man5 man/tolvik-menu.5 man/tolvik-locked.toml.5)

# bash completion for the three programs: one script under each name, in the
# folder where bash-completion looks for it (its pkg-config completionsdir,
# taken under this prefix, else share/bash-completion/completions).
set(completions ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_get_variable(found_completions bash-completion completionsdir)
  pkg_get_variable(found_prefix bash-completion prefix)
  if(found_completions AND found_prefix AND found_completions MATCHES "^${found_prefix}/(.+)$")
    set(completions ${CMAKE_MATCH_1})
  endif()
endif()
set(TOLVIK_BASH_COMPLETION_DIR ${completions} CACHE STRING "Where bash completion goes, under the prefix")
foreach(program IN LISTS TOLVIK_INSTALLED_PROGRAMS)
  install(FILES completion/tolvik.bash DESTINATION ${TOLVIK_BASH_COMPLETION_DIR} RENAME ${program})
endforeach()

install(FILES README.md LICENSE docs/security.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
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
install(FILES ${TOLVIK_EXAMPLES}/MAIN.MNU ${TOLVIK_EXAMPLES}/TOOLS.MNU DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
tolvik_install_naming_paths(${CMAKE_INSTALL_DOCDIR}/examples man/examples/README)
install(FILES ${TOLVIK_EXAMPLES}/DOS/GREET/HELLO.BAT DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples/DOS/GREET)

# `cmake --build build --target uninstall` removes what the last install put
# in place, as listed in install_manifest.txt (the folders stay).
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${PROJECT_BINARY_DIR}/install_manifest.txt
          -P ${PROJECT_SOURCE_DIR}/cmake/Uninstall.cmake
  COMMENT "Removing the files of install_manifest.txt"
  VERBATIM)
