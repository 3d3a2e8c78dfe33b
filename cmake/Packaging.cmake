# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
# Installs the program with its desktop launcher, AppStream metainfo, icon, manual page, changelog
# and copyright file, and describes the Debian package that CPack builds from that installed tree
# (scripts/package).
include(GNUInstallDirs)

set(CPACK_PACKAGE_VENDOR "The Quorvex developers")
set(QUORVEX_DATA_DIR ${PROJECT_SOURCE_DIR}/data)
# The data files are named by the application id (CMakeLists.txt) and given it to name the icon and
# the launcher; the developer's id is the application id without its last part.
set(QUORVEX_DATA_BUILD_DIR ${PROJECT_BINARY_DIR}/data)
string(REGEX REPLACE "\\.[^.]*$" "" QUORVEX_DEVELOPER_ID ${QUORVEX_APP_ID})

install(TARGETS quorvex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(QUORVEX_DESKTOP_FILE ${QUORVEX_DATA_BUILD_DIR}/${QUORVEX_APP_ID}.desktop)
configure_file(${QUORVEX_DATA_DIR}/quorvex.desktop.in ${QUORVEX_DESKTOP_FILE} @ONLY)
install(FILES ${QUORVEX_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The metainfo names its developer in the form that the AppStream of the system it is built for
# reads. AppStream 1.0 (Debian 13) wants <developer id> with a <name> and reports <developer_name>
# as deprecated; AppStream 0.16 (Debian 12) knows only <developer_name> and skips <developer> as
# an unknown tag, so no one file is right for both. Without appstreamcli the newer form is written.
find_program(QUORVEX_APPSTREAMCLI appstreamcli)
set(QUORVEX_APPSTREAM_VERSION 1.0)
if(QUORVEX_APPSTREAMCLI)
    execute_process(COMMAND ${QUORVEX_APPSTREAMCLI} --version
        OUTPUT_VARIABLE appstream_says RESULT_VARIABLE appstream_status)
    if(NOT appstream_status EQUAL 0 OR NOT appstream_says MATCHES "version: ([0-9.]+)")
        message(FATAL_ERROR "appstreamcli --version gave no version: ${appstream_says}")
    endif()
    set(QUORVEX_APPSTREAM_VERSION ${CMAKE_MATCH_1})
endif()
if(QUORVEX_APPSTREAM_VERSION VERSION_LESS 1.0)
    set(QUORVEX_METAINFO_DEVELOPER "<developer_name>${CPACK_PACKAGE_VENDOR}</developer_name>")
else()
    set(QUORVEX_METAINFO_DEVELOPER
        "<developer id=\"${QUORVEX_DEVELOPER_ID}\">\n    <name>${CPACK_PACKAGE_VENDOR}</name>\n  </developer>")
endif()
message(STATUS "Metainfo written for AppStream ${QUORVEX_APPSTREAM_VERSION}")
set(QUORVEX_METAINFO ${QUORVEX_DATA_BUILD_DIR}/${QUORVEX_APP_ID}.metainfo.xml)
configure_file(${QUORVEX_DATA_DIR}/quorvex.metainfo.xml.in ${QUORVEX_METAINFO} @ONLY)
install(FILES ${QUORVEX_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${QUORVEX_DATA_DIR}/quorvex.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${QUORVEX_APP_ID}.svg)

# The manual page and the changelog, gzipped at build time as Debian installs them; -n leaves out
# the file name and time, so that the same sources give the same bytes.
set(QUORVEX_DOC_BUILD_DIR ${PROJECT_BINARY_DIR}/doc)
set(QUORVEX_CHANGELOG ${PROJECT_SOURCE_DIR}/CHANGELOG)
find_program(QUORVEX_GZIP gzip REQUIRED)

# The manual page carries the date of the newest changelog entry, read from its trailer line
# (" -- NAME <ADDRESS>  Sun, 20 Dec 2026 12:00:00 +0000"), so a rebuild does not change it.
file(STRINGS ${QUORVEX_CHANGELOG} trailers REGEX "^ -- ")
list(GET trailers 0 newest_trailer)
if(NOT newest_trailer MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "CHANGELOG: no date in the newest entry's trailer: ${newest_trailer}")
endif()
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
math(EXPR day "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^([0-9])$" "0\\1" month ${month})
string(REGEX REPLACE "^([0-9])$" "0\\1" day ${day})
set(QUORVEX_RELEASE_DATE ${year}-${month}-${day})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUORVEX_CHANGELOG})

configure_file(${QUORVEX_DATA_DIR}/quorvex.1.in ${QUORVEX_DOC_BUILD_DIR}/quorvex.1 @ONLY)
configure_file(${QUORVEX_CHANGELOG} ${QUORVEX_DOC_BUILD_DIR}/changelog COPYONLY)
set(quorvex_gzipped_docs)
foreach(doc quorvex.1 changelog)
    set(doc ${QUORVEX_DOC_BUILD_DIR}/${doc})
    add_custom_command(OUTPUT ${doc}.gz
        COMMAND ${QUORVEX_GZIP} -9nkf ${doc}
        DEPENDS ${doc}
        COMMENT "Compressing ${doc}"
        VERBATIM)
    list(APPEND quorvex_gzipped_docs ${doc}.gz)
endforeach()
add_custom_target(quorvex_docs ALL DEPENDS ${quorvex_gzipped_docs})
# Whatever builds the program builds what installs with it, so that the install never lacks them.
add_dependencies(quorvex quorvex_docs)

install(FILES ${QUORVEX_DOC_BUILD_DIR}/quorvex.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The machine-readable copyright file names the licence; Debian keeps the full text of the GPL in
# /usr/share/common-licenses, so the package does not carry another copy.
install(FILES ${QUORVEX_DATA_DIR}/copyright ${QUORVEX_DOC_BUILD_DIR}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvex)
set(CPACK_PACKAGE_CONTACT "Quorvex Maintainers <maintainers@quorvex.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Plan the subnetting of classful IPv4 networks")
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvex is a small desktop tool for dividing a classful IPv4 network into
subnets. Type a network address octet by octet: Quorvex finds the address
class, shows the default subnet mask and offers a slider for the number of
subnet bits. For every position it shows the subnet mask, the number of usable
subnets and the usable hosts per subnet. For a class C network it lists the
first and last host address of every subnet and prints that list on the
default printer.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends is computed from the shared libraries the program links (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Added to that: libcups is loaded at the first print, not linked; and the window's captions are
# set in Liberation Sans. The window's icon is built in as PNGs, so Qt's SVG plugins are not needed.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcups2, fonts-liberation2")
# A Wayland desktop runs the program natively only with Qt's Wayland plugin; without it Qt falls
# back to X11 through XWayland, which works but is scaled up blurred under fractional scaling.
# apt installs recommended packages by default, so a desktop gets the plugin, while an X11-only
# or minimal system is not made to take it. The beep on Wayland plays the sound theme's bell on
# the user's sound server through libcanberra's PulseAudio backend (PipeWire serves that too).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, libcanberra-pulse, sound-theme-freedesktop")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
