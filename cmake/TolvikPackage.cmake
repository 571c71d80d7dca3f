# `cpack -G DEB` in the build folder: a Debian package of what
# TolvikInstall.cmake installs, its dependencies found by dpkg-shlibdeps.

set(TOLVIK_MAINTAINER "Tolvik maintainers <maintainers@tolvik.invalid>"
    CACHE STRING "Maintainer field of the Debian package")
set(TOLVIK_HOMEPAGE "https://tolvik.invalid/" CACHE STRING "Homepage field of the Debian package")

set(CPACK_PACKAGE_NAME tolvik)
set(CPACK_PACKAGE_VENDOR "Tolvik developers")
set(CPACK_PACKAGE_CONTACT "${TOLVIK_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${TOLVIK_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen menu shell on an emulated 80x25 PC text screen")
# Debian's extended description: lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "Tolvik starts programs picked from menus instead of typed commands, and keeps
the menus up to date from inside the shell: add, modify, move and delete
entries with the function keys. It draws the 80 x 25 colour text screen of a
DOS PC in any terminal, and its menu files are byte for byte those of that
platform. The loop driver menu runs the commands the shell chooses.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tolvik)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Debian wants compressed man pages and changelog and a copyright file;
# a plain `cmake --install` keeps them as they are.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebianDocs.cmake)
# Read by DebianDocs.cmake, which sees only the CPACK_ variables.
set(CPACK_TOLVIK_LICENSE_FILE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_TOLVIK_MANDIR ${CMAKE_INSTALL_MANDIR})
set(CPACK_TOLVIK_DOCDIR ${CMAKE_INSTALL_DOCDIR})

include(CPack)
