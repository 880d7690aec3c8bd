# The Windows build's tests, run under wine (CMAKE_CROSSCOMPILING_EMULATOR): the unit tests of
# everything that is not POSIX, the Windows forms of the platform tests (unit/windows/), and the
# batch command's golden pages.

# GoogleTest from the source Debian ships with libgtest-dev, built for Windows.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

add_library(velmora_test_system STATIC ${CMAKE_CURRENT_SOURCE_DIR}/support/windows/TestSystem.cpp)
target_include_directories(velmora_test_system PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(velmora_test_system PUBLIC velmora_platform)

# The unit tests that hold on any system; the rest of unit/ tests POSIX forms.
set(portable_unit_tests
  command_line_test cp932_codec_test cp932_lookalikes_test editor_font_test editor_search_test
  handset_page_test jsp_converter_test line_position_test module_directory_test page_check_test
  page_export_test pictogram_catalog_test pictogram_replacer_test pictogram_search_test
  preview_command_line_test preview_link_test preview_refresh_test
  profile_document_test recent_files_test resources_test shift_jis_text_test site_export_test
  site_link_test site_names_test temp_file_name_test
)
set(unit_test_sources "")
foreach(name IN LISTS portable_unit_tests)
  list(APPEND unit_test_sources ${CMAKE_CURRENT_SOURCE_DIR}/unit/${name}.cpp)
endforeach()
file(GLOB windows_unit_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/unit/windows/*_test.cpp)
add_executable(velmora_unit_tests ${unit_test_sources} ${windows_unit_test_sources}
               ${CMAKE_CURRENT_SOURCE_DIR}/unit/windows/ExecutableResources.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/unit/windows/RegistryValues.cpp)
target_link_libraries(velmora_unit_tests PRIVATE version)
target_link_libraries(velmora_unit_tests PRIVATE velmora_core velmora_test_system gtest gtest_main)
target_compile_definitions(velmora_unit_tests PRIVATE
  VELMORA_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
  VELMORA_BINARY_DIR="${CMAKE_BINARY_DIR}")
# One run of the whole binary: every start of a program under wine costs time.
add_test(NAME unit.windows COMMAND velmora_unit_tests --gtest_brief=1)
set_tests_properties(unit.windows PROPERTIES LABELS "unit;windows" TIMEOUT 600)

# The batch command as a command line runs it: under wine, from a script.
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/velmora-preview-under-wine
     CONTENT "#!/bin/sh\nexec '${CMAKE_CROSSCOMPILING_EMULATOR}' '$<TARGET_FILE:velmora-preview>' \"$@\"\n"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
add_test(NAME preview.golden.windows
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/check-preview-golden.sh ${CMAKE_BINARY_DIR}/velmora-preview-under-wine
                 ${CMAKE_CURRENT_SOURCE_DIR}/data/preview)
set_tests_properties(preview.golden.windows PROPERTIES LABELS "unit;windows")
add_test(NAME preview.cli.windows
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/check-preview-cli.sh ${CMAKE_BINARY_DIR}/velmora-preview-under-wine)
set_tests_properties(preview.cli.windows PROPERTIES LABELS "unit;windows")
add_test(NAME page_check.cli.windows
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/check-page-check.sh ${CMAKE_BINARY_DIR}/velmora-preview-under-wine
                 ${CMAKE_CURRENT_SOURCE_DIR}/data/check)
set_tests_properties(page_check.cli.windows PROPERTIES LABELS "unit;windows")
# The same bytes as the Linux build's (tools/test.sh names it): the batch command's output, the
# editor's saves.
set(VELMORA_LINUX_BUILD "" CACHE PATH "The Linux build, to compare the Windows programs with")
if(VELMORA_LINUX_BUILD)
  add_test(NAME preview.same_as_linux
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/check-preview-matches-linux.sh
                   ${CMAKE_BINARY_DIR}/velmora-preview-under-wine ${VELMORA_LINUX_BUILD}/velmora-preview ${CMAKE_SOURCE_DIR})
  set_tests_properties(preview.same_as_linux PROPERTIES LABELS "unit;windows" TIMEOUT 600)
endif()

# The editor end to end under wine, on the X server the run gives (DISPLAY).
if(VELMORA_GUI)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME e2e.windows_editor
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/windows/test_windows_editor.py ${CMAKE_BINARY_DIR}
                   ${VELMORA_LINUX_BUILD})
  set_tests_properties(e2e.windows_editor PROPERTIES LABELS "e2e;windows" TIMEOUT 600 RUN_SERIAL TRUE)
  # The ZIP and the installer, as the windows-package target makes them.
  add_test(NAME e2e.windows_package
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/windows/test_windows_package.py ${CMAKE_BINARY_DIR})
  set_tests_properties(e2e.windows_package PROPERTIES LABELS "e2e;windows" TIMEOUT 600 RUN_SERIAL TRUE)
endif()
