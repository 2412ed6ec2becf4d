# Installing and packaging the desktop game: `cmake --install BUILD --prefix X` lays out
#   X/bin/clubdoor
#   X/share/clubdoor/            the content (assets/, with fonts/DejaVuSans.ttf)
#   X/share/applications/        the menu entry
#   X/share/icons/hicolor/       the icon: PNG sizes and SVG, drawn by the build (icon_maker)
#   X/share/metainfo/            the AppStream description
#   X/share/doc/clubdoor/        LICENSE and the third-party notices
# and `cpack` (in BUILD) makes a .deb of it. The program finds its content from where it runs
# (src/app/content_location.h), so the tree works under any prefix.
include(GNUInstallDirs)

set(CLUBDOOR_APP_ID "org.clubdoor.ClubDoor" CACHE STRING "The desktop's id of the game")
set(CLUBDOOR_HOMEPAGE "https://clubdoor.example" CACHE STRING
    "Where the game's page and its screenshots (docs/images as /screenshots) are published")

# Where the program looks for its content (src/app/content_location.h): beside itself as
# installed, else, run from this build folder, in the checkout.
file(RELATIVE_PATH CONTENT_FROM_PROGRAM "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/clubdoor")
set(CLUBDOOR_INSTALLED_CONTENT "${CMAKE_INSTALL_DATADIR}/clubdoor")
target_compile_definitions(clubdoor_app PRIVATE
  CLUBDOOR_CONTENT_FROM_PROGRAM="${CONTENT_FROM_PROGRAM}"
  CLUBDOOR_BUILD_FOLDER="${CMAKE_BINARY_DIR}")

install(TARGETS clubdoor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The content as the checkout holds it (with its font), so a recording made on a clone replays
# on the installed game.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CLUBDOOR_INSTALLED_CONTENT})

set(PACKAGING_OUT "${CMAKE_BINARY_DIR}/packaging")
configure_file(${CMAKE_SOURCE_DIR}/packaging/linux/clubdoor.desktop.in
               ${PACKAGING_OUT}/${CLUBDOOR_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/linux/clubdoor.metainfo.xml.in
               ${PACKAGING_OUT}/${CLUBDOOR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PACKAGING_OUT}/${CLUBDOOR_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PACKAGING_OUT}/${CLUBDOOR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon theme's files, drawn from the game's look by the build.
if(TARGET icon_maker)
  set(ICON_OUT "${PACKAGING_OUT}/icons")
  add_custom_command(
    OUTPUT "${ICON_OUT}/scalable/apps/${CLUBDOOR_APP_ID}.svg"
    COMMAND icon_maker "${ICON_OUT}" "${CLUBDOOR_APP_ID}"
    DEPENDS icon_maker
    COMMENT "Drawing the icon")
  add_custom_target(clubdoor_icons ALL DEPENDS "${ICON_OUT}/scalable/apps/${CLUBDOOR_APP_ID}.svg")
  install(DIRECTORY "${ICON_OUT}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()

install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/THIRD_PARTY_NOTICES
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME clubdoor)
set(CPACK_PACKAGE_VENDOR "The Club Door developers")
set(CPACK_PACKAGE_CONTACT "The Club Door developers <clubdoor@clubdoor.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual runner: steer the club's door, let the cool crowd in")
set(CPACK_PACKAGE_DESCRIPTION "You are the door of a night club sliding down a track: steer it \
so that the cool characters walk in and the lame ones hit the walls; the coolness bar decides \
each level.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY clubdoor)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CLUBDOOR_HOMEPAGE}")
# The libraries the program links, as dpkg-shlibdeps finds them, and the GL driver it draws
# with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri | libgl1")
include(CPack)
