# Installation: the editor and its data live together in <prefix>/lib/velmora (it finds img/,
# fonts/, help.html and its icons beside its own executable), with launchers in <prefix>/bin and the
# desktop entry, page type and icons in the freedesktop places. `cpack -G DEB` packages it.
include(GNUInstallDirs)

set(VELMORA_INSTALL_DIR lib/velmora)

install(TARGETS velmora-preview RUNTIME DESTINATION ${VELMORA_INSTALL_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/img/ DESTINATION ${VELMORA_INSTALL_DIR}/img
        FILES_MATCHING PATTERN "*.gif" PATTERN "*.txt")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/fonts/ DESTINATION ${VELMORA_INSTALL_DIR}/fonts
        FILES_MATCHING PATTERN "*.ttf")
# The pictogram names compiled into the editor come with their data set's licence.
install(FILES ${CMAKE_SOURCE_DIR}/res/LICENSE-emojibase-data.txt DESTINATION ${VELMORA_INSTALL_DIR})
install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")")
install(CODE "file(CREATE_LINK ../${VELMORA_INSTALL_DIR}/velmora-preview
                   \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/velmora-preview\" SYMBOLIC)")

if(TARGET velmora)
  install(TARGETS velmora RUNTIME DESTINATION ${VELMORA_INSTALL_DIR})
  install(TARGETS velmora-web-process LIBRARY DESTINATION ${VELMORA_INSTALL_DIR}/web-process)
  install(FILES ${CMAKE_SOURCE_DIR}/help.html ${CMAKE_BINARY_DIR}/fonts.conf DESTINATION ${VELMORA_INSTALL_DIR})
  # The copies beside the executable are what the per-user registration installs for the user;
  # the ones in the system theme serve the system-wide desktop entry.
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/res/icons/ DESTINATION ${VELMORA_INSTALL_DIR}/icons)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/res/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
  install(CODE "file(CREATE_LINK ../${VELMORA_INSTALL_DIR}/velmora
                     \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/velmora\" SYMBOLIC)")

  set(VELMORA_LAUNCHER ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/velmora)
  configure_file(${CMAKE_SOURCE_DIR}/res/desktop/velmora.desktop.in ${CMAKE_BINARY_DIR}/velmora.desktop @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/velmora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/res/desktop/velmora-mime.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME velmora.xml)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR Trellan)
set(CPACK_PACKAGE_CONTACT "Trellan <velmora@trellan.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for JSP pages of i-mode sites, with a live preview")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/res/desktop/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
