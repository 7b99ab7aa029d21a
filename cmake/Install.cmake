# Installing the game as a desktop program: the binary in bin, the assets and the rendered clips in
# share/lanternfall (the game looks there beside its binary), the desktop entry, the hicolor icons
# and the AppStream metainfo. `cpack -G DEB` in a release build makes the Debian package.
include(GNUInstallDirs)

install(TARGETS lanternfall RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY ${LF_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lanternfall COMPONENT game)
install(DIRECTORY ${LF_GENERATED_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lanternfall COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/dist/linux/${LF_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/dist/linux/${LF_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
install(DIRECTORY ${LF_GENERATED_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor COMPONENT game)

set(CPACK_PACKAGE_NAME lanternfall)
set(CPACK_PACKAGE_VENDOR "Lanternfall")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle battle game of towers and rooms")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Lanternfall developers <dev@lanternfall.invalid>")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_COMPONENTS_ALL game)
set(CPACK_DEB_COMPONENT_INSTALL OFF)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://lanternfall.invalid")
# The run-time libraries from what the binary links (dpkg-shlibdeps), not a hand-kept list.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The labels' fonts are the system's (engine/render/Font.cpp); shlibdeps cannot see those.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-quicksand, fonts-dejavu-core")
# The extended description (the summary above is its first line).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Drag the hero into the rooms of the enemy towers: he beats a foe only when his
 power is strictly greater, and absorbs it. The order of the rooms is the puzzle.")
include(CPack)
