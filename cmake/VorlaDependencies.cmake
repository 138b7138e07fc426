# wxWidgets through wx-config: one target for the headless libraries (base and
# sockets, no GUI), one for the window code.
find_program(WX_CONFIG wx-config REQUIRED)

function(vorla_wx_target target libs cxxflag_set)
  execute_process(COMMAND ${WX_CONFIG} --cxxflags ${cxxflag_set}
                  OUTPUT_VARIABLE _cflags OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${WX_CONFIG} --libs ${libs}
                  OUTPUT_VARIABLE _libs OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(_cflags UNIX_COMMAND "${_cflags}")
  separate_arguments(_libs UNIX_COMMAND "${_libs}")
  set(_incs "")
  set(_defs "")
  set(_opts "")
  foreach(flag IN LISTS _cflags)
    if(flag MATCHES "^-I(.*)")
      list(APPEND _incs "${CMAKE_MATCH_1}")
    elseif(flag MATCHES "^-DwxUSE_GUI=")
      # Set per target: see vorla_headless().
    elseif(flag MATCHES "^-D(.*)")
      list(APPEND _defs "${CMAKE_MATCH_1}")
    else()
      list(APPEND _opts "${flag}")
    endif()
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${_incs})
  target_compile_definitions(${target} INTERFACE ${_defs})
  target_compile_options(${target} INTERFACE ${_opts})
  target_link_libraries(${target} INTERFACE ${_libs})
endfunction()

vorla_wx_target(vorla_wx_base "base,net" "base")
vorla_wx_target(vorla_wx_gui "std,stc,aui,html,net" "std,stc,aui,html,net")

# Code that needs no display compiles without the toolkit's GUI classes; its
# headers stay usable from window code.
function(vorla_headless target)
  target_compile_definitions(${target} PRIVATE wxUSE_GUI=0)
  target_link_libraries(${target} PRIVATE vorla_wx_base)
endfunction()

# ANTLR 2.7.7: Debian ships the tool as runantlr and the runtime as a static
# library without a CMake package.
find_program(RUNANTLR runantlr REQUIRED)
find_path(ANTLR_INCLUDE_DIR antlr/CommonAST.hpp REQUIRED)
find_library(ANTLR_LIBRARY NAMES antlr-pic antlr REQUIRED)
add_library(vorla_antlr INTERFACE IMPORTED GLOBAL)
target_include_directories(vorla_antlr SYSTEM INTERFACE ${ANTLR_INCLUDE_DIR})
target_link_libraries(vorla_antlr INTERFACE ${ANTLR_LIBRARY})

find_package(GTest REQUIRED)
include(GoogleTest)
