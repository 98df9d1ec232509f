# Libraries from Debian's packages (scripts/install-deps installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(OpenGL REQUIRED)
find_package(CURL REQUIRED)
pkg_check_modules(LUA51 REQUIRED IMPORTED_TARGET lua5.1)
pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(LIBEOT REQUIRED IMPORTED_TARGET libeot)
# The web view that shows pages inside the game. Optional: without it (or with
# TERVALON_WEBKIT off) the client opens pages in the desktop's browser.
option(TERVALON_WEBKIT "Show web pages inside the game with WebKitGTK when it is installed" ON)
if(TERVALON_WEBKIT)
  pkg_check_modules(WEBKITGTK IMPORTED_TARGET webkit2gtk-4.1 gtk+-3.0)
endif()

# What the platform layers are written over.
add_library(tervalon_platform_deps INTERFACE)
target_link_libraries(tervalon_platform_deps INTERFACE
  Threads::Threads ZLIB::ZLIB PNG::PNG JPEG::JPEG OpenGL::GL
  PkgConfig::SDL2 PkgConfig::FREETYPE PkgConfig::FONTCONFIG PkgConfig::OPENAL
  PkgConfig::SNDFILE PkgConfig::MPG123 PkgConfig::FFMPEG PkgConfig::JSONCPP PkgConfig::LIBEOT
  ${CMAKE_DL_LIBS})

# The desktop's input method through IBus, where its library is installed:
# the engine's candidates and reading come to the game's own windows. Without
# it (or with TERVALON_IBUS off) typed text comes through SDL only. Only the
# context's own source sees the library's headers and the switch.
option(TERVALON_IBUS "Read the input method's candidates through IBus when libibus-1.0 is present" ON)
set(TERVALON_HAVE_IBUS 0)
if(TERVALON_IBUS)
  pkg_check_modules(IBUS QUIET ibus-1.0)
  if(IBUS_FOUND)
    set(TERVALON_HAVE_IBUS 1)
    target_link_libraries(tervalon_platform_deps INTERFACE ${IBUS_LINK_LIBRARIES})
  endif()
endif()
set(IBUS_CONTEXT_OPTIONS "")
foreach(dir IN LISTS IBUS_INCLUDE_DIRS)
  list(APPEND IBUS_CONTEXT_OPTIONS "-isystem${dir}")
endforeach()
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/ibus_context.cpp PROPERTIES
  COMPILE_DEFINITIONS "TERVALON_HAVE_IBUS=${TERVALON_HAVE_IBUS}"
  COMPILE_OPTIONS "${IBUS_CONTEXT_OPTIONS}"
  SKIP_UNITY_BUILD_INCLUSION ON)

# What the client uses directly (beside the platform layers).
add_library(tervalon_client_deps INTERFACE)
target_link_libraries(tervalon_client_deps INTERFACE
  Threads::Threads ZLIB::ZLIB PNG::PNG PkgConfig::LUA51 PkgConfig::JSONCPP CURL::libcurl PkgConfig::LIBZIP)

# Header-only readers of the model runtime layer (tinygltf with nlohmann json and stb).
find_path(TINYGLTF_INCLUDE_DIR tiny_gltf.h REQUIRED)
find_path(NLOHMANN_JSON_INCLUDE_DIR nlohmann/json.hpp REQUIRED)
find_path(STB_INCLUDE_DIR stb/stb_image.h REQUIRED)
target_include_directories(tervalon_platform_deps SYSTEM INTERFACE
  ${TINYGLTF_INCLUDE_DIR} ${NLOHMANN_JSON_INCLUDE_DIR} ${STB_INCLUDE_DIR})

# The allocator of the programs (the client and the benchmarks, which measure
# it as it runs). mimalloc keeps freed memory per size and thread and gives it
# out again without glibc's merging of free neighbours, which was a third of
# the cost of an actor leaving the world; first in the link, so that every
# library of the process allocates through it. The sanitizers replace the
# allocator with their own, so their builds keep the C library's.
add_library(tervalon_allocator INTERFACE)
if(TERVALON_MIMALLOC AND NOT TERVALON_SANITIZE)
  find_library(MIMALLOC_LIBRARY mimalloc REQUIRED)
  target_link_libraries(tervalon_allocator INTERFACE ${MIMALLOC_LIBRARY})
  target_sources(tervalon_allocator INTERFACE ${CMAKE_SOURCE_DIR}/src/platform/allocator/allocatorsettings.cpp)
endif()
