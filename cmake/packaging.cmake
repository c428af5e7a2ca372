# Installation and packages: the program, its menu entry, its icon and the file kinds it opens.

include(GNUInstallDirs)

# Who answers for the package: the Maintainer of the Debian package, the change log's signature
# and the copyright file's contact. A school or distributor sets its own name and address.
set(BLANKOVED_PACKAGE_MAINTAINER "Blankoved Maintainers <${BLANKOVED_EMAIL}>"
    CACHE STRING "Maintainer of the Debian package: a name and an e-mail address in <>")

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

    # The manual pages (English and Russian), the copyright notice and the change log, as
    # Debian keeps them: the pages and the log compressed with gzip -9n, so the same sources
    # give the same package.
    set(docs_src ${PROJECT_SOURCE_DIR}/packaging/linux)
    set(docs_out ${PROJECT_BINARY_DIR}/packaging)
    configure_file(${docs_src}/blankoved.1.in ${docs_out}/man/blankoved.1 @ONLY)
    configure_file(${docs_src}/blankoved.ru.1.in ${docs_out}/man/ru/blankoved.1 @ONLY)
    configure_file(${docs_src}/changelog.in ${docs_out}/doc/changelog @ONLY)
    configure_file(${docs_src}/copyright.in ${docs_out}/doc/copyright @ONLY)
    configure_file(${docs_src}/blankoved.metainfo.xml.in
                   ${docs_out}/metainfo/org.example.blankoved.metainfo.xml @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/docs/file-formats.md ${docs_out}/doc/file-formats.md
                   COPYONLY)
    find_program(BLANKOVED_GZIP gzip REQUIRED)
    set(compressed)
    foreach(file man/blankoved.1 man/ru/blankoved.1 doc/changelog doc/file-formats.md)
        add_custom_command(
            OUTPUT ${docs_out}/${file}.gz
            COMMAND ${BLANKOVED_GZIP} -9nkf ${docs_out}/${file}
            DEPENDS ${docs_out}/${file}
            VERBATIM)
        list(APPEND compressed ${docs_out}/${file}.gz)
    endforeach()
    add_custom_target(blankoved_docs ALL DEPENDS ${compressed})

    install(FILES ${docs_out}/man/blankoved.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${docs_out}/man/ru/blankoved.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)
    install(FILES ${docs_out}/doc/changelog.gz ${docs_out}/doc/copyright
                  ${docs_out}/doc/file-formats.md.gz
            DESTINATION ${CMAKE_INSTALL_DOCDIR})
    # The entry of the software centres (GNOME Software, KDE Discover).
    install(FILES ${docs_out}/metainfo/org.example.blankoved.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

set(CPACK_PACKAGE_NAME "blankoved")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Бланковед")
set(CPACK_PACKAGE_CONTACT "${BLANKOVED_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Заполнение школьных аттестатов и приложений к ним на бланках")
set(CPACK_PACKAGE_HOMEPAGE_URL "${BLANKOVED_SITE_URL}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Бланковед")
set(CPACK_PACKAGE_EXECUTABLES "blankoved" "Бланковед")

# Debian package: blankoved_1.3.4_amd64.deb. The shared-mime-info and desktop-file-utils triggers
# register the file kinds and the menu entry, so no maintainer scripts are needed.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
# The long description, in Russian and English, follows the summary line.
file(READ ${PROJECT_SOURCE_DIR}/packaging/linux/description.txt CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-urw-base35")
# The print server (a computer without one has no printer to choose) beside its client, and Qt's
# own Russian texts: the print and file dialogs and the buttons of every question.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups, cups-client, qt6-translations-l10n")
# The program without its symbol table; a Release build carries no debug information to split.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")

# The Debian package; the Windows installer is made by NSIS from packaging/windows/ (windows.sh).
set(CPACK_GENERATOR "DEB")

include(CPack)

if(WIN32)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/blankoved.rc.in
                   ${CMAKE_BINARY_DIR}/packaging/windows/blankoved.rc @ONLY)
    target_sources(blankoved PRIVATE ${CMAKE_BINARY_DIR}/packaging/windows/blankoved.rc)
    set_target_properties(blankoved PROPERTIES WIN32_EXECUTABLE ON)
endif()
