# What `cmake --install` puts in place and the Debian packages CPack makes of
# it (`cpack -G DEB` in the build folder), in components: runtime (the
# programs, libprismet.so.N, desktop entry, icons, MIME types, man pages and
# thumbnailer) in the package prismet, development (the headers, the
# libprismet.so link and the CMake package) in prismet-dev, and, when the
# Python module is built, python (python/CMakeLists.txt installs it) in
# python3-prismet.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME runtime)

set(PRISMET_RESOURCES "${PROJECT_SOURCE_DIR}/resources")

install(TARGETS prismet-render RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

# The library, its headers and its CMake package.
set(PRISMET_CMAKE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/Prismet")
install(TARGETS prismet_api EXPORT PrismetTargets
        LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT runtime NAMELINK_COMPONENT development)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/include/prismet" DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}"
        COMPONENT development)
install(EXPORT PrismetTargets NAMESPACE Prismet:: DESTINATION "${PRISMET_CMAKE_DIR}" COMPONENT development)
configure_package_config_file("${PROJECT_SOURCE_DIR}/cmake/PrismetConfig.cmake.in"
                              "${PROJECT_BINARY_DIR}/PrismetConfig.cmake" INSTALL_DESTINATION "${PRISMET_CMAKE_DIR}")
write_basic_package_version_file("${PROJECT_BINARY_DIR}/PrismetConfigVersion.cmake"
                                 VERSION "${PROJECT_VERSION}" COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_BINARY_DIR}/PrismetConfig.cmake" "${PROJECT_BINARY_DIR}/PrismetConfigVersion.cmake"
        DESTINATION "${PRISMET_CMAKE_DIR}" COMPONENT development)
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

# One package per component; prismet-dev needs the very prismet it was built with.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime development)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME prismet)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME prismet-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "prismet (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SHLIBDEPS OFF)
# CPack gives every package the one summary line; the text says what this one holds.
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
    "The development files of Prismet's library: the C++ headers, the libprismet.so link and the CMake package (find_package(Prismet), target Prismet::prismet) for programs that load, measure and draw STL, OBJ and 3MF models with Prismet's library.")
# The Python package, for the one Python version it was built for.
if(TARGET prismet_python)
  list(APPEND CPACK_COMPONENTS_ALL python)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-prismet)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
      "prismet (= ${PROJECT_VERSION}), python3-numpy, python3 (>= ${PRISMET_PYTHON_VERSION}), python3 (<< ${PRISMET_PYTHON_NEXT_VERSION})")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SUGGESTS python3-distributed)  # python3 -m prismet.batch
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SHLIBDEPS OFF)
  # CPack asks every package's shared objects for a soname for the shlibs
  # file; the module has none and is skipped with an author warning.
  set(CPACK_DEBIAN_PYTHON_DESCRIPTION
      "The Python 3 package prismet: read STL, OBJ and 3MF models into numpy arrays or make them from arrays, measure them as prismet-render --info does, and draw them with Prismet's renderer into numpy pictures, thumbnails and PNG files.")
endif()
# libprismet.so.N is in the package itself: a shlibs file for programs built on it.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
include(CPack)
