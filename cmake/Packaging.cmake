# Installs the program with its desktop launcher, AppStream metainfo and icon, and describes the
# Debian package that CPack builds from that installed tree (scripts/package).
include(GNUInstallDirs)

set(QUORVEX_APP_ID org.quorvex.Quorvex)
set(QUORVEX_DATA_DIR ${PROJECT_SOURCE_DIR}/data)

install(TARGETS quorvex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${QUORVEX_DATA_DIR}/${QUORVEX_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUORVEX_DATA_DIR}/${QUORVEX_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${QUORVEX_DATA_DIR}/${QUORVEX_APP_ID}.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvex)
set(CPACK_PACKAGE_VENDOR "The Quorvex developers")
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
# Added to that: libcups is loaded at the first print, not linked, and the window's captions are
# set in Liberation Sans.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcups2, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
