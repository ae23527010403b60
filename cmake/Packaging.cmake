# The Debian package (cpack -G DEB, `make package`): both programs in /usr/bin, their data in
# /usr/share/kaveltra, the desktop entry and icons, copyright, changelog and manual pages.
include(GNUInstallDirs)

set(KV_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(KV_PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)
set(KV_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/kaveltra)

install(TARGETS kaveltra kaveltra-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The web engine module, loaded by the program from <prefix>/lib/kaveltra on the first page shown inside.
if(TARGET kaveltra-webengine)
  install(TARGETS kaveltra-webengine LIBRARY DESTINATION lib/kaveltra)
endif()
# The marker that tells the program its folder belongs to the package manager.
install(FILES ${KV_PACKAGING}/package-managed DESTINATION ${CMAKE_INSTALL_DATADIR}/kaveltra)
# The shipped printout templates, for a distributor to copy into a home folder and edit.
file(GLOB KV_REPORT_TEMPLATES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*/reports/*.json)
install(FILES ${KV_REPORT_TEMPLATES} DESTINATION ${CMAKE_INSTALL_DATADIR}/kaveltra/reports)
install(FILES ${KV_PACKAGING}/kaveltra.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KV_PACKAGING}/kaveltra.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${KV_PACKAGING}/copyright DESTINATION ${KV_DOC_DIR})

# Generated files: the icon in the hicolor sizes, the gzipped changelog and manual pages
# (gzip -n: no time stamp, so the package is the same for the same sources).
find_program(KV_RSVG_CONVERT rsvg-convert)
find_program(KV_GZIP gzip REQUIRED)
set(KV_ICON_SIZES 16 22 24 32 48 64 128 256)
set(KV_PACKAGE_FILES)
if(KV_RSVG_CONVERT)
  foreach(size ${KV_ICON_SIZES})
    set(png ${KV_PACKAGING_OUT}/icons/${size}x${size}/kaveltra.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${KV_PACKAGING_OUT}/icons/${size}x${size}
      COMMAND ${KV_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${KV_PACKAGING}/kaveltra.svg
      DEPENDS ${KV_PACKAGING}/kaveltra.svg VERBATIM)
    list(APPEND KV_PACKAGE_FILES ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  message(STATUS "rsvg-convert not found: the package carries the scalable icon only")
endif()

function(kv_gzipped source target destination)
  configure_file(${source} ${KV_PACKAGING_OUT}/${target} @ONLY)
  add_custom_command(OUTPUT ${KV_PACKAGING_OUT}/${target}.gz
    COMMAND ${KV_GZIP} -9nf -k ${KV_PACKAGING_OUT}/${target}
    DEPENDS ${KV_PACKAGING_OUT}/${target} VERBATIM)
  set(KV_PACKAGE_FILES ${KV_PACKAGE_FILES} ${KV_PACKAGING_OUT}/${target}.gz PARENT_SCOPE)
  install(FILES ${KV_PACKAGING_OUT}/${target}.gz DESTINATION ${destination})
endfunction()
kv_gzipped(${KV_PACKAGING}/changelog.in changelog ${KV_DOC_DIR})
kv_gzipped(${KV_PACKAGING}/kaveltra.1 kaveltra.1 ${CMAKE_INSTALL_MANDIR}/man1)
kv_gzipped(${KV_PACKAGING}/kaveltra-server.1 kaveltra-server.1 ${CMAKE_INSTALL_MANDIR}/man1)
add_custom_target(kv_package_files ALL DEPENDS ${KV_PACKAGE_FILES})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kaveltra)
set(CPACK_PACKAGE_VENDOR Kaveltra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Kaveltra <destek@kaveltra.com.tr>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "spare-parts catalogue, basket and order client of a distributor")
# The long description below the summary, wrapped for dpkg; an empty line parts paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Kaveltra is the desktop client of a spare-parts distributor. Its dealers,
workshops and sales representatives search the catalogue with their own
prices and stock, fill a basket and send orders; the distributor's office
approves, dispatches and closes them. The user interface is Turkish.

The package also holds kaveltra-server, a stand-in for the distributor's
SQL Server databases on one machine, for demonstrations and training.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.kaveltra.com.tr")
# The libraries the programs link come from dpkg-shlibdeps; what they load at run time
# (the ODBC driver of Qt SQL, Qt's Turkish translations) is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-odbc, qt6-translations-l10n")
if(Qt6WebEngineWidgets_FOUND)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libqt6webenginecore6-bin")  # the web view's helper process
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "tdsodbc, fonts-dejavu-core")
include(CPack)
