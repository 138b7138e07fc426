# Strict warnings for the project's own code; generated code gets none.
add_library(vorla_warnings INTERFACE)
target_compile_options(vorla_warnings INTERFACE
  -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion)

add_library(vorla_sanitize INTERFACE)
if(VORLA_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz targets need clang: configure with CXX=clang++")
  endif()
  # Coverage for the fuzzer in every library; the targets link the fuzzer.
  target_compile_options(vorla_sanitize INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(vorla_sanitize INTERFACE -fsanitize=address,undefined)
elseif(VORLA_SANITIZE)
  target_compile_options(vorla_sanitize INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(vorla_sanitize INTERFACE -fsanitize=address,undefined)
endif()

# Every target of the project links this one.
add_library(vorla_options INTERFACE)
target_link_libraries(vorla_options INTERFACE vorla_sanitize)
