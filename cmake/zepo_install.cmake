# Installing ZEPO as a desktop program (cmake --install) and its Debian package (cpack -G DEB).
include(GNUInstallDirs)

set(ZEPO_APP_ID "org.example.zepo" CACHE STRING
    "AppStream id (reverse DNS); the desktop entry and the metadata are named after it")
set(ZEPO_HOMEPAGE "https://zepo.example.org/" CACHE STRING "Home page of the project")
set(ZEPO_SCREENSHOT_URL "${ZEPO_HOMEPAGE}screenshot.png" CACHE STRING
    "Where the AppStream screenshot (docs/screenshot.png) is published")
set(ZEPO_MAINTAINER "ZEPO developers <zepo@example.org>" CACHE STRING
    "Maintainer of the Debian package")

set(zepo_data ${PROJECT_SOURCE_DIR}/data)
set(zepo_generated ${PROJECT_BINARY_DIR}/data)

install(TARGETS zepo zepo-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Desktop entry, AppStream metadata, the MIME types of *.TAB tables and *.ZEP profiles, icons.
install(FILES ${zepo_data}/zepo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${ZEPO_APP_ID}.desktop)
configure_file(${zepo_data}/zepo.metainfo.xml.in ${zepo_generated}/${ZEPO_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${zepo_generated}/${ZEPO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${zepo_data}/zepo-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME zepo.xml)
install(FILES ${zepo_data}/icons/zepo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
    install(FILES ${zepo_data}/icons/hicolor/${size}x${size}/apps/zepo.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Manual pages and the changelog (changelog.gz, as the package is native) go compressed,
# without a time stamp, so that the package is reproducible.
configure_file(${zepo_data}/debian/changelog.in ${zepo_generated}/changelog @ONLY)
configure_file(${zepo_data}/debian/copyright.in ${zepo_generated}/copyright @ONLY)
set(zepo_compressed "")
foreach(source IN ITEMS ${zepo_data}/man/zepo.1 ${zepo_data}/man/zepo-sim.1
                        ${zepo_generated}/changelog)
    get_filename_component(name ${source} NAME)
    set(target ${zepo_generated}/compressed/${name})
    add_custom_command(OUTPUT ${target}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${target}
        COMMAND gzip -9nf ${target}
        DEPENDS ${source} VERBATIM)
    list(APPEND zepo_compressed ${target}.gz)
endforeach()
add_custom_target(zepo_compressed_docs ALL DEPENDS ${zepo_compressed})
# Built with the program, so that a tree built for running packs as it is.
add_dependencies(zepo zepo_compressed_docs)
install(FILES ${zepo_generated}/compressed/zepo.1.gz ${zepo_generated}/compressed/zepo-sim.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${zepo_generated}/copyright
              ${zepo_generated}/compressed/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: zepo_<version>_<arch>.deb, its dependencies read from the libraries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zepo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ZEPO_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "measure, edit, plot and evaluate measured values")
set(CPACK_PACKAGE_DESCRIPTION
    "ZEPO is a program for the science laboratory of a school. A teacher or pupil
connects a measurement interface (RS-BOX, PORBE or the COMPACT box on a plug-in
card), records voltages against time or against each other, sees them as a
table and as a diagram, fits regression curves, computes mean values, prints
the diagram and saves the data. The program's texts are German.
.
The package also holds zepo-sim, a simulated measurement interface on a
pseudo-terminal, for trying the program without hardware.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZEPO_HOMEPAGE})
# Beside the libraries, the faces the program draws with: nothing else pulls them, and
# fontconfig would give another face for the diagram's "Courier New" (Liberation Mono).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
