# The installed layout, as a Debian package has it, and the package CPack makes from it.
# The program sits with its lists/ and localization/ in one folder, because it finds them
# beside its own real path; bin/ holds only a link to it.
include(GNUInstallDirs)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(QUILLON_INSTALL_DIR lib/quillon)
set(QUILLON_DATA ${CMAKE_SOURCE_DIR}/data)
set(QUILLON_ICON_SIZES 48 64 128 256)

# Every library it needs is a system one: no search path of its own once installed.
set_target_properties(quillon PROPERTIES INSTALL_RPATH "")
install(TARGETS quillon RUNTIME DESTINATION ${QUILLON_INSTALL_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/lists DESTINATION ${QUILLON_INSTALL_DIR}
        FILES_MATCHING PATTERN "*.txt")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/localization DESTINATION ${QUILLON_INSTALL_DIR}
        FILES_MATCHING PATTERN "*.lng")
install(FILES ${QUILLON_QT_CATALOGUES} DESTINATION ${QUILLON_INSTALL_DIR}/localization)

# A relative link keeps working wherever the whole tree is unpacked.
file(RELATIVE_PATH QUILLON_LINK_TARGET /prefix/${CMAKE_INSTALL_BINDIR}
     /prefix/${QUILLON_INSTALL_DIR}/quillon)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install-link)
file(CREATE_LINK ${QUILLON_LINK_TARGET} ${CMAKE_BINARY_DIR}/install-link/quillon SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/install-link/quillon DESTINATION ${CMAKE_INSTALL_BINDIR})

# The list maker for users, who may have Bible modules installed: a Python script with its
# parts and tables, which the program never needs. Its command is a link, like the program's.
set(QUILLON_TOOLS ${CMAKE_SOURCE_DIR}/tools)
set(QUILLON_LISTMAKER_DIR ${CMAKE_INSTALL_DATADIR}/quillon/listmaker)
install(PROGRAMS ${QUILLON_TOOLS}/listmaker.py DESTINATION ${QUILLON_LISTMAKER_DIR})
install(FILES ${QUILLON_TOOLS}/references.txt DESTINATION ${QUILLON_LISTMAKER_DIR})
install(DIRECTORY ${QUILLON_TOOLS}/listmaking ${QUILLON_TOOLS}/booknames ${QUILLON_TOOLS}/corrections
        DESTINATION ${QUILLON_LISTMAKER_DIR} FILES_MATCHING PATTERN "*.py" PATTERN "*.txt")
file(RELATIVE_PATH QUILLON_LISTMAKER_TARGET /prefix/${CMAKE_INSTALL_BINDIR}
     /prefix/${QUILLON_LISTMAKER_DIR}/listmaker.py)
file(CREATE_LINK ${QUILLON_LISTMAKER_TARGET} ${CMAKE_BINARY_DIR}/install-link/quillon-listmaker
     SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/install-link/quillon-listmaker
        DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${QUILLON_DATA}/quillon.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUILLON_DATA}/org.example.quillon.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${QUILLON_DATA}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# With the prefix /usr this is the absolute /etc/xdg/autostart, where sessions look.
install(FILES ${QUILLON_DATA}/quillon-autostart.desktop
        DESTINATION ${CMAKE_INSTALL_FULL_SYSCONFDIR}/xdg/autostart RENAME quillon.desktop)
install(FILES ${QUILLON_DATA}/quillon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Debian ships manual pages compressed, without a time stamp in the gzip header.
set(QUILLON_GENERATED_DATA "")
foreach(page quillon quillon-listmaker)
    set(compressed ${CMAKE_BINARY_DIR}/data/${page}.1.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/data
        COMMAND sh -c "gzip -9n -c '${QUILLON_DATA}/${page}.1' > '${compressed}'"
        DEPENDS ${QUILLON_DATA}/${page}.1 VERBATIM)
    list(APPEND QUILLON_GENERATED_DATA ${compressed})
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The bitmap icons are drawn from the SVG, so there is one picture to edit.
find_program(QUILLON_RSVG_CONVERT rsvg-convert)
if(QUILLON_RSVG_CONVERT)
    foreach(size ${QUILLON_ICON_SIZES})
        set(icon ${CMAKE_BINARY_DIR}/data/icons/${size}x${size}/quillon.png)
        add_custom_command(OUTPUT ${icon}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/data/icons/${size}x${size}
            COMMAND ${QUILLON_RSVG_CONVERT} -w ${size} -h ${size} -o ${icon}
                    ${QUILLON_DATA}/quillon.svg
            DEPENDS ${QUILLON_DATA}/quillon.svg VERBATIM)
        list(APPEND QUILLON_GENERATED_DATA ${icon})
        install(FILES ${icon}
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
else()
    message(STATUS "rsvg-convert not found (package librsvg2-bin): only the SVG icon is installed")
endif()
add_custom_target(quillon_install_data ALL DEPENDS ${QUILLON_GENERATED_DATA})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillon)
set(CPACK_PACKAGE_VENDOR "The Quillon team")
# The contact is also the package's maintainer.
set(CPACK_PACKAGE_CONTACT "The Quillon team <quillon@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shows one verse of scripture at a time on the desktop")
# Lines as the control file shows them, wrapped short.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Quillon is a small desktop companion that shows one verse of scripture at a"
    "time: the verse in large white type with its reference, on a dark, nearly"
    "transparent panel with rounded corners. A click shows the next verse; the"
    "wheel and the menu change the look, the verse list and the timer."
    ""
    "Verse lists in English (King James Version), Spanish, German, French,"
    "Russian, Ukrainian, Chinese and Thai are included; quillon-listmaker makes"
    "more from installed Bible modules. Quillon starts at every login.")
set(CPACK_STRIP_FILES ON)
# The autostart entry has an absolute destination: staging with DESTDIR keeps it inside the
# package, and the package's paths are those of the configured prefix (/usr in package.sh).
set(CPACK_SET_DESTDIR ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/quillon/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own translations put its dialogs and buttons in the user's language; without them they
# are English. The Thai and Chinese lists need fonts with their letters. The list maker is a
# Python script that reads Bible modules through the SWORD library; the program does without
# either.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-comic-neue, qt6-translations-l10n, fonts-thai-tlwg, fonts-wqy-microhei | fonts-noto-cjk, python3, python3-sword")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
