# What `cmake --install` lays out, where Linux desktops look for it, and the Debian package of it:
#   bin/inkguard                                          the game
#   share/inkguard/assets/                                the authored assets and the synthesised sounds
#   share/applications/com.inkguard.game.desktop         the menu entry
#   share/icons/hicolor/{NxN,scalable}/apps/              the icon, drawn at every size in INK_ICON_SIZES
#   share/metainfo/com.inkguard.game.metainfo.xml        the AppStream description software centres show
# The game finds its assets relative to its own binary (INK_INSTALLED_ASSETS), so the tree can be
# installed under any prefix, or unpacked from the package anywhere, and still run.
include(GNUInstallDirs)

set(INK_RELEASE_DATE "2027-01-05" CACHE STRING "Release date of this version, for the AppStream metadata")
set(INK_DESKTOP_ID ${INK_APP_ID})
set(INK_ASSETS_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/inkguard/assets)
file(RELATIVE_PATH INK_INSTALLED_ASSETS /${CMAKE_INSTALL_BINDIR} /${INK_ASSETS_INSTALL_DIR})
target_compile_definitions(inkguard_app PRIVATE INK_INSTALLED_ASSETS="${INK_INSTALLED_ASSETS}")

install(TARGETS inkguard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${INK_ASSETS_INSTALL_DIR} COMPONENT game)
install(DIRECTORY ${PROJECT_BINARY_DIR}/assets/ DESTINATION ${INK_ASSETS_INSTALL_DIR} COMPONENT game)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${INK_DESKTOP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${INK_DESKTOP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT game)
foreach(size ${INK_ICON_SIZES})
  install(FILES ${INK_ICON_DIR}/${size}x${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${INK_DESKTOP_ID}.png COMPONENT game)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/packaging/${INK_DESKTOP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${INK_DESKTOP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${INK_DESKTOP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)

# `cpack -G DEB` in the build directory: inkguard_<version>_<arch>.deb. The libraries the game links are
# found by dpkg-shlibdeps; the ones it opens at run time are named here.
set(CPACK_PACKAGE_NAME inkguard)
set(CPACK_PACKAGE_VENDOR "Inkguard")
set(CPACK_PACKAGE_VERSION ${INK_APP_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Draw lines of ink to shield the dog from the bees")
set(CPACK_PACKAGE_DESCRIPTION
    "A portrait, one-finger physics puzzle game: every stroke of ink becomes a solid body; keep the pup safe from the bees.")
set(CPACK_PACKAGE_CONTACT "Inkguard team <team@inkguard.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-mixer-2.0-0, libsdl2-image-2.0-0, libsdl2-ttf-2.0-0, librsvg2-2, libcairo2, libfontconfig1, libcurl4 | libcurl3-gnutls, fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
