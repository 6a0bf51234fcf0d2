# The Debian package of the program: cmake --build build/cmake --target package writes
# zamlora_<version>_amd64.deb into build/cmake. It holds what `cmake --install` puts under /usr
# (the program, its desktop entry, its icons); its run-time dependencies are the Debian
# packages of the libraries the program links, as dpkg-shlibdeps finds them. The icon and
# desktop-entry caches are refreshed by the triggers of Debian's own packages, so the package
# needs no scripts of its own and its removal leaves nothing behind.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zamlora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arabic Python for learners")
# Lines of at most 80 characters, as Debian's tools read them.
set(CPACK_PACKAGE_DESCRIPTION "A programming environment for Arabic-speaking learners: Python with
Arabic keywords in a right-to-left editor, run by an interpreter inside the
program's own page, and twenty lessons with missions and quizzes.")
# The build setting PACKAGE_MAINTAINER (config/build-settings.json).
set(CPACK_PACKAGE_CONTACT "${PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The page's own fonts are built in; Arabic text outside them falls back to Noto.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-noto-core)
set(CPACK_STRIP_FILES ON)
# Only the program's own install rules: GoogleTest's, pulled in for the tests, stay out.
set(CPACK_COMPONENTS_ALL Unspecified)
include(CPack)
include(cmake/package-docs.cmake)

# The package built from this tree, installed into a throwaway root and removed again.
if(ZAMLORA_TESTS)
  add_test(NAME DebianPackage.InstallsItsFilesAndRemovesThemAll
           COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/check-package.sh" "${CMAKE_BINARY_DIR}")
endif()
