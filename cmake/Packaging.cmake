# Install layout and the Debian package.
#
# The Debian games layout, relative to the prefix so that a user install
# (--prefix ~/.local) looks the same: the binary in <prefix>/games, its data in
# <prefix>/share/games/trapwise. The game finds its assets from the binary's
# own place (HostServices::FindAssetsDir), so nothing here is baked into it.
include(GNUInstallDirs)

set(TRAPWISE_INSTALL_GAMESDIR "games" CACHE STRING "Where the game binary goes, relative to the prefix")
set(TRAPWISE_INSTALL_GAMEDATADIR "${CMAKE_INSTALL_DATADIR}/games/trapwise"
    CACHE STRING "Where the game's data goes, relative to the prefix")
set(TRAPWISE_HOMEPAGE "https://trapwise.example/" CACHE STRING "Home page named in the package metadata")

# The build's date (SOURCE_DATE_EPOCH when set, for reproducible packages).
string(TIMESTAMP TRAPWISE_RELEASE_DATE "%Y-%m-%d" UTC)
configure_file(${CMAKE_SOURCE_DIR}/packaging/trapwise.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${TRAPWISE_APP_ID}.metainfo.xml @ONLY)

# The man page, from the option table that --help prints, and the Debian
# changelog, compressed the way Debian keeps them (no time in the header).
set(_pkg ${CMAKE_BINARY_DIR}/packaging)
add_custom_command(OUTPUT ${_pkg}/trapwise.6 ${_pkg}/trapwise.6.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_pkg}
    COMMAND trapwise-manpage > ${_pkg}/trapwise.6
    COMMAND gzip -9nf -k ${_pkg}/trapwise.6
    DEPENDS trapwise-manpage VERBATIM)
add_custom_command(OUTPUT ${_pkg}/changelog.Debian.gz
    COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/changelog > ${_pkg}/changelog.Debian.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog VERBATIM)
add_custom_target(manpage ALL DEPENDS ${_pkg}/trapwise.6.gz ${_pkg}/changelog.Debian.gz)
# The package's version must be the changelog's newest entry.
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog _changelog_top LIMIT_COUNT 1)
if(NOT _changelog_top MATCHES "^trapwise \\(${TRAPWISE_VERSION_NAME}-1\\)")
    message(WARNING "packaging/changelog does not start with trapwise (${TRAPWISE_VERSION_NAME}-1): add an entry")
endif()

install(TARGETS trapwise RUNTIME DESTINATION ${TRAPWISE_INSTALL_GAMESDIR} COMPONENT game)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${TRAPWISE_INSTALL_GAMEDATADIR}/assets
        COMPONENT game PATTERN ".*" EXCLUDE)
# The desktop entry names the binary by its full installed path (~/.local/games
# is on no PATH, /usr/games not on every session's), so it is written at
# install time, when the prefix is known.
install(CODE "
    set(TRAPWISE_APP_ID \"${TRAPWISE_APP_ID}\")
    set(TRAPWISE_INSTALLED_BINARY \"\${CMAKE_INSTALL_PREFIX}/${TRAPWISE_INSTALL_GAMESDIR}/trapwise\")
    configure_file(\"${CMAKE_SOURCE_DIR}/packaging/trapwise.desktop.in\"
                   \"${CMAKE_BINARY_DIR}/packaging/install/${TRAPWISE_APP_ID}.desktop\" @ONLY)
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\" TYPE FILE
         FILES \"${CMAKE_BINARY_DIR}/packaging/install/${TRAPWISE_APP_ID}.desktop\")
" COMPONENT game)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${TRAPWISE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/scalable/trapwise.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${TRAPWISE_APP_ID}.svg
        COMPONENT game)
foreach(size 48 64 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/${size}x${size}/trapwise.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${TRAPWISE_APP_ID}.png COMPONENT game)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_SOURCE_DIR}/README.md
              ${_pkg}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/trapwise COMPONENT game)
install(FILES ${_pkg}/trapwise.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME trapwise COMPONENT game)

# CPack: a .deb whose library dependencies dpkg-shlibdeps computes. The fonts
# are found through fontconfig at run time, and libcurl is opened then, so no
# library names them.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "trapwise")
set(CPACK_PACKAGE_VENDOR "Trapwise developers")
set(CPACK_PACKAGE_CONTACT "${TRAPWISE_SUPPORT_EMAIL}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Trapwise developers <${TRAPWISE_SUPPORT_EMAIL}>")
set(CPACK_PACKAGE_VERSION "${TRAPWISE_VERSION_NAME}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "trick-level puzzle platformer")
set(CPACK_PACKAGE_DESCRIPTION
    "Steer a small character left and right and jump through short levels full of\n"
    "traps: spikes and water, floors that fall or vanish, moving platforms, springs,\n"
    "pressure plates, a rival racing you to the finish and controls that disappear.\n"
    "Each level is one joke told with a level.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${TRAPWISE_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL game)
set(CPACK_DEB_COMPONENT_INSTALL OFF)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, fonts-dejavu-core, libcurl4 | libcurl4t64")
set(CPACK_DEBIAN_PACKAGE_RELEASE "1")
include(CPack)
