# Installing the program as Debian expects it (`cmake --install`), and the .deb
# that CPack makes of the same files (`cpack --config CPackConfig.cmake` in a
# release build folder). The font is embedded, so only its licence is installed.

include(GNUInstallDirs)

set(BRINELL_PACKAGE brinell-virtual-test)

install(TARGETS brinell-virtual-test RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/brinell-virtual-test.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The tester as the art pipeline renders it for the menus.
install(FILES ${PROJECT_SOURCE_DIR}/art/photos/icon_tester.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME ${BRINELL_PACKAGE}.png)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright
              ${PROJECT_SOURCE_DIR}/assets/fonts/LICENSE-LiberationFonts.txt
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${BRINELL_PACKAGE})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${BRINELL_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Virtual Test authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Virtual Test: a guided Brinell hardness test for students")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "The student reads the task, chooses the test load, the ball diameter and the dwell time, "
    "watches photographic sequences of a bench hardness tester doing the test, and ends on a "
    "microscope photograph of the imprint with a measuring scale, to measure its diameter and "
    "fill in the test report. The lettering is Bulgarian; an English edition starts with "
    "--language en or from the desktop entry's action \"Virtual Test (English)\".")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Virtual Test authors <virtual-test@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The Qt libraries it links, found by dpkg-shlibdeps; their packages carry the
# xcb platform and the JPEG plugin too.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
