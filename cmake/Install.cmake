# What `cmake --install` puts where, and the Debian package `cpack -G DEB` makes of it. The world
# is not a build target (it takes the world builder and, at final quality, a long render): the
# install takes the build tree's data as it is and refuses to install without one.

install(CODE "
  if(NOT EXISTS \"${CMAKE_BINARY_DIR}/data/.worldbuild-files\")
    message(FATAL_ERROR \"no world in ${CMAKE_BINARY_DIR}/data: make it first with \"
                        \"${CMAKE_BINARY_DIR}/tools/worldbuild/worldbuild --quality final --out ${CMAKE_BINARY_DIR}/data ${CMAKE_SOURCE_DIR}/content\")
  endif()")
# The manifest comes along: the game checks an installed world against it.
install(DIRECTORY ${CMAKE_BINARY_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/korvath
        PATTERN ".worldbuild-key" EXCLUDE)
install(FILES ${CMAKE_BINARY_DIR}/data/korvath.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/korvath.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/org.korvath.Korvath.metainfo.xml
               ${CMAKE_BINARY_DIR}/packaging/org.korvath.Korvath.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/org.korvath.Korvath.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The install (and cpack) takes what is built; it does not build the tests first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
set(CPACK_PACKAGE_NAME korvath)
set(CPACK_PACKAGE_VENDOR "The Korvath developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "The Korvath developers <korvath@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the binary links come from dpkg-shlibdeps; the text face is read by path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, libgl1")
# CPack puts the summary first; this is the text under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A single-player point-and-click adventure: fixed cameras show the pre-rendered rooms of a mining colony gone quiet, and its people walk through them.")
include(CPack)
