# The Debian package, made by CPack's DEB generator (scripts/package.sh runs it): the install
# rules of the programs, plus the package's own documents. Dependencies are computed from the
# binaries with dpkg-shlibdeps; the desktop's caches (MIME types, menu, icons) are refreshed by
# the triggers of the packages that own them, so the package has no maintainer scripts.
include(GNUInstallDirs)

set(TABRINO_MAINTAINER "Velmor Software <tabrino@velmorsoftware.example>")
set(TABRINO_HOMEPAGE "https://tabrino.velmorsoftware.example/")

# /usr/share/doc/tabrino: the copyright file and the changelog, compressed as Debian wants it
# (gzip -9n: no name or time stamp, so the same sources give the same bytes).
execute_process(COMMAND date -u -R -d "${TABRINO_RELEASE_DATE} 12:00:00"
                OUTPUT_VARIABLE TABRINO_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${CMAKE_CURRENT_LIST_DIR}/package/changelog.in
               ${PROJECT_BINARY_DIR}/package-docs/changelog @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/package-docs/changelog.gz
  COMMAND gzip -9nc changelog > changelog.gz
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/package-docs
  DEPENDS ${PROJECT_BINARY_DIR}/package-docs/changelog)
add_custom_target(tabrino-package-docs ALL DEPENDS ${PROJECT_BINARY_DIR}/package-docs/changelog.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/package/copyright
              ${PROJECT_BINARY_DIR}/package-docs/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tabrino)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tabrino)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmor Software")
set(CPACK_PACKAGE_CONTACT "${TABRINO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "grid database editor for small tabular databases")
set(CPACK_PACKAGE_DESCRIPTION
"Tabrino Database Manager keeps small tabular databases in .tabrino documents:
a grid of styled cells under titled columns, with logic codes worked out as
cells are shown, undo and redo, sort, search, statistics, a command console,
interface styles, and import and export of workbooks and delimited text.

The package holds the editor (tabrino), the same document engine without a
window for scripts (tabrino-cli) and Velsweep, the uninstaller of the
self-contained Tabrino bundle (not needed for this package, which the package
manager removes).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TABRINO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TABRINO_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
