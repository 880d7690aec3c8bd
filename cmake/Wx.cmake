# wxWidgets through wx-config, as two imported targets:
#   wx::base  wxBase only (no display needed)
#   wx::gui   the toolkit with the editor control and the browser pane
# The Windows build names the wx-config of its own static MSW build (tools/build-windows.sh).
find_program(WX_CONFIG wx-config REQUIRED)

function(velmora_wx_target name libs)
  execute_process(COMMAND ${WX_CONFIG} --cxxflags ${libs}
                  OUTPUT_VARIABLE cxxflags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${WX_CONFIG} --libs ${libs}
                  OUTPUT_VARIABLE ldflags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(cxxflags UNIX_COMMAND "${cxxflags}")
  separate_arguments(ldflags UNIX_COMMAND "${ldflags}")
  # A console program (the batch command, the tests) may link wxBase: the window subsystem is the
  # editor's own choice (app/).
  list(REMOVE_ITEM ldflags "-mwindows" "-Wl,--subsystem,windows")
  set(includes "")
  set(options "")
  foreach(flag IN LISTS cxxflags)
    if(flag MATCHES "^-I(.*)")
      list(APPEND includes "${CMAKE_MATCH_1}")
    else()
      list(APPEND options "${flag}")
    endif()
  endforeach()
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  # System includes keep wx's own warnings out of ours.
  target_include_directories(${name} SYSTEM INTERFACE ${includes})
  target_compile_options(${name} INTERFACE ${options})
  target_link_libraries(${name} INTERFACE ${ldflags})
endfunction()

velmora_wx_target(wx::base "base")
if(VELMORA_GUI AND WIN32)
  # The handset renderer (html) is the preview pane wherever no web view can be made.
  velmora_wx_target(wx::gui "std,stc,webview,aui,html")
elseif(VELMORA_GUI)
  velmora_wx_target(wx::gui "std,stc,webview,aui")
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.0)
  # gmodule asks for --export-dynamic (for toolkits that look up signal handlers in the program),
  # which we never use: our programs export only what the libraries they load refer to.
  get_target_property(webkit_link_options PkgConfig::WEBKIT INTERFACE_LINK_OPTIONS)
  if(webkit_link_options)
    list(REMOVE_ITEM webkit_link_options "-Wl,--export-dynamic")
    set_target_properties(PkgConfig::WEBKIT PROPERTIES INTERFACE_LINK_OPTIONS "${webkit_link_options}")
  endif()
endif()
