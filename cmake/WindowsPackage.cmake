# The Windows package: velmora-<version>-win64.zip with both programs (stripped), img\, fonts\,
# help.html, the licences and a short README, and velmora-<version>-win64-setup.exe, the per-user
# installer made with NSIS from the same files.
#   cmake --build build-windows --target windows-package
if(NOT VELMORA_GUI)
  return()
endif()

set(velmora_package_name velmora-${PROJECT_VERSION}-win64)
set(velmora_stage ${CMAKE_BINARY_DIR}/package/Velmora)
set(velmora_zip ${CMAKE_BINARY_DIR}/${velmora_package_name}.zip)
set(VELMORA_INSTALLER ${CMAKE_BINARY_DIR}/${velmora_package_name}-setup.exe)
find_program(VELMORA_STRIP ${VELMORA_MINGW_TRIPLET}-strip REQUIRED)
find_program(VELMORA_MAKENSIS makensis REQUIRED)

# What the package holds besides the programs, as paths inside it and the files they come from.
file(GLOB velmora_pictures CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/img/*.gif)
file(GLOB velmora_fonts CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/fonts/*.ttf)
set(VELMORA_WX_DOCS ${CMAKE_BINARY_DIR}/wx/source/docs CACHE PATH "wx's documents, its licence among them")
set(velmora_package_files
  "help.html=${CMAKE_SOURCE_DIR}/help.html"
  "README.txt=${CMAKE_SOURCE_DIR}/res/windows/README.txt"
  # The pictures (CC BY 4.0), the pictograms' names, wx (the wxWindows Library Licence: the LGPL
  # with its exception), and the runtime linked in: GCC's (its runtime library exception),
  # mingw-w64's with winpthreads, and zlib.
  "licenses/pictures-twemoji.txt=${CMAKE_SOURCE_DIR}/img/LICENSE-twemoji.txt"
  "licenses/emojibase-data.txt=${CMAKE_SOURCE_DIR}/res/LICENSE-emojibase-data.txt"
  "licenses/wxwidgets.txt=${VELMORA_WX_DOCS}/licence.txt"
  "licenses/wxwidgets-lgpl.txt=${VELMORA_WX_DOCS}/lgpl.txt"
  "licenses/gcc-runtime.txt=/usr/share/doc/gcc-mingw-w64-base/copyright"
  "licenses/mingw-w64-runtime.txt=/usr/share/doc/mingw-w64-x86-64-dev/copyright"
  "licenses/zlib.txt=/usr/share/doc/libz-mingw-w64/copyright"
)
foreach(file IN LISTS velmora_pictures velmora_fonts)
  list(APPEND velmora_package_files "${file}=${CMAKE_SOURCE_DIR}/${file}")
endforeach()

set(stage_commands "")
set(stage_depends "")
set(uninstall_files "")
foreach(entry IN LISTS velmora_package_files)
  string(REPLACE "=" ";" parts "${entry}")
  list(GET parts 0 inside)
  list(GET parts 1 from)
  get_filename_component(folder ${velmora_stage}/${inside} DIRECTORY)
  list(APPEND stage_commands COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                             COMMAND ${CMAKE_COMMAND} -E copy ${from} ${velmora_stage}/${inside})
  list(APPEND stage_depends ${from})
  string(REPLACE "/" "\\" windows_inside "${inside}")
  string(APPEND uninstall_files "  Delete \"$INSTDIR\\${windows_inside}\"\n")
endforeach()
foreach(program IN ITEMS velmora velmora-preview)
  string(APPEND uninstall_files "  Delete \"$INSTDIR\\${program}.exe\"\n")
endforeach()
foreach(folder IN ITEMS img fonts licenses)
  string(APPEND uninstall_files "  RMDir \"$INSTDIR\\${folder}\"\n")
endforeach()

set(VELMORA_STAGE ${velmora_stage})
set(VELMORA_UNINSTALL_FILES "${uninstall_files}")
configure_file(${CMAKE_SOURCE_DIR}/res/windows/installer.nsi.in ${CMAKE_BINARY_DIR}/package/installer.nsi @ONLY)

add_custom_command(
  OUTPUT ${velmora_zip} ${VELMORA_INSTALLER}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${velmora_stage}
  ${stage_commands}
  COMMAND ${VELMORA_STRIP} -o ${velmora_stage}/velmora.exe $<TARGET_FILE:velmora>
  COMMAND ${VELMORA_STRIP} -o ${velmora_stage}/velmora-preview.exe $<TARGET_FILE:velmora-preview>
  COMMAND ${CMAKE_COMMAND} -E rm -f ${velmora_zip}
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/package ${CMAKE_COMMAND} -E tar cf ${velmora_zip} --format=zip Velmora
  COMMAND ${VELMORA_MAKENSIS} -V2 -NOCD ${CMAKE_BINARY_DIR}/package/installer.nsi
  DEPENDS velmora velmora-preview ${stage_depends} ${CMAKE_BINARY_DIR}/package/installer.nsi
  VERBATIM)
add_custom_target(windows-package DEPENDS ${velmora_zip} ${VELMORA_INSTALLER})
