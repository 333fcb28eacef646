# What `cmake --install` puts in place (the programs, desktop entry, icons,
# MIME types, man pages and thumbnailer) and the Debian package CPack makes
# of it (`cpack -G DEB` in the build folder).
include(GNUInstallDirs)

set(PRISMET_RESOURCES "${PROJECT_SOURCE_DIR}/resources")

install(TARGETS prismet-render RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
if(TARGET prismet)
  install(TARGETS prismet RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()

install(FILES "${PRISMET_RESOURCES}/prismet.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${PRISMET_RESOURCES}/prismet.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages")
install(FILES "${PRISMET_RESOURCES}/prismet.thumbnailer" DESTINATION "${CMAKE_INSTALL_DATADIR}/thumbnailers")
foreach(page prismet prismet-render)
  configure_file("${PROJECT_SOURCE_DIR}/docs/man/${page}.1.in" "${PROJECT_BINARY_DIR}/man/${page}.1" @ONLY)
  install(FILES "${PROJECT_BINARY_DIR}/man/${page}.1" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
endforeach()

# The hicolor theme: the SVG, and PNGs rendered from it (scripts/render-icons.sh).
install(FILES "${PRISMET_RESOURCES}/icons/prismet.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
file(GLOB prismet_icon_sizes RELATIVE "${PRISMET_RESOURCES}/icons/hicolor" "${PRISMET_RESOURCES}/icons/hicolor/*")
foreach(size IN LISTS prismet_icon_sizes)
  install(FILES "${PRISMET_RESOURCES}/icons/hicolor/${size}/prismet.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps")
endforeach()

set(CPACK_PACKAGE_NAME prismet)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Prismet")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fast viewer for STL, OBJ and 3MF solid models")
set(CPACK_PACKAGE_DESCRIPTION
    "Prismet shows binary and ASCII STL, Wavefront and vertex/facet .obj and 3MF models, drawn by its own software renderer. prismet-render gives model facts, pictures and file-manager thumbnails without a window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Prismet developers <prismet@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends comes from the binaries' libraries, through dpkg-shlibdeps, and
# names libzip's package by hand, since the readers load it with dlopen.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${PRISMET_LIBZIP_PACKAGE}")
include(CPack)
