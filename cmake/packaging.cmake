# Installation and packages: the program, its menu entry, its icon and the file kinds it opens.

include(GNUInstallDirs)

set(BLANKOVED_ICON_DIR ${PROJECT_SOURCE_DIR}/packaging/icons)

# The window icon comes from the same drawing as the desktop icon.
qt_add_resources(blankoved_ui blankoved_icons
    PREFIX "/icons"
    BASE ${BLANKOVED_ICON_DIR}
    FILES
        ${BLANKOVED_ICON_DIR}/blankoved.svg
        ${BLANKOVED_ICON_DIR}/blankoved-32.png
        ${BLANKOVED_ICON_DIR}/blankoved-64.png
        ${BLANKOVED_ICON_DIR}/blankoved-256.png)

install(TARGETS blankoved RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(UNIX AND NOT APPLE)
    install(FILES packaging/linux/blankoved.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES packaging/linux/blankoved-mime.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME blankoved.xml)
    install(FILES ${BLANKOVED_ICON_DIR}/blankoved.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    foreach(size 16 32 48 64 128 256)
        install(FILES ${BLANKOVED_ICON_DIR}/blankoved-${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME blankoved.png)
    endforeach()
endif()

set(CPACK_PACKAGE_NAME "blankoved")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Бланковед")
set(CPACK_PACKAGE_CONTACT "${BLANKOVED_EMAIL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Заполнение школьных аттестатов и приложений к ним на бланках")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Бланковед")
set(CPACK_PACKAGE_EXECUTABLES "blankoved" "Бланковед")

# Debian package: blankoved_1.3.4_amd64.deb. The shared-mime-info and desktop-file-utils triggers
# register the file kinds and the menu entry, so no maintainer scripts are needed.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-urw-base35")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")

# Windows installer (see docs/windows.md): built on a Windows machine only.
if(WIN32)
    set(CPACK_GENERATOR "NSIS")
    set(CPACK_NSIS_DISPLAY_NAME "Бланковед")
    set(CPACK_NSIS_PACKAGE_NAME "Бланковед ${PROJECT_VERSION}")
    set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/packaging/windows/blankoved.ico)
    set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
else()
    set(CPACK_GENERATOR "DEB")
endif()

include(CPack)

if(WIN32)
    target_sources(blankoved PRIVATE ${PROJECT_SOURCE_DIR}/packaging/windows/blankoved.rc)
    set_target_properties(blankoved PROPERTIES WIN32_EXECUTABLE ON)
endif()
