# What keeps the build cheap as the code grows: precompiled headers and the
# rules of the unity build.
#
# The unity build (Unity.cmake) is switched on by the `ci` preset
# (TERVALON_UNITY_BUILD and the batch sizes live there and only there).
# Developers may configure with -DTERVALON_UNITY_BUILD=OFF, so every source still
# compiles on its own (scripts/check-clang, run by CI, compiles each alone); a
# file that cannot share a batch is listed below with the reason.

option(TERVALON_PCH "Precompile the standard and test framework headers" ON)
# See tests/CMakeLists.txt.
set(TERVALON_TEST_CODE_FLAGS "" CACHE STRING "Compile options of the test and benchmark programs' own code")

# The standard headers nearly every file parses; in C++20 they are most of
# what a translation unit reads.
set(TERVALON_PCH_STD_HEADERS
  <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <deque> <functional> <map> <memory> <mutex> <optional> <set> <span> <string> <string_view>
  <unordered_map> <utility> <vector>)

# Precompiles the standard headers for a target of the client.
function(tervalon_precompile_std target)
  if(TERVALON_PCH)
    target_precompile_headers(${target} PRIVATE ${TERVALON_PCH_STD_HEADERS})
  endif()
endfunction()

# Precompiles the standard headers with the test framework; test and benchmark
# programs reuse it when their flags match.
function(tervalon_precompile_tests target)
  if(TERVALON_PCH)
    target_precompile_headers(${target} PRIVATE
      ${TERVALON_PCH_STD_HEADERS} <filesystem> <gtest/gtest.h> <gmock/gmock.h>)
  endif()
endfunction()

function(tervalon_reuse_precompiled target from)
  if(TERVALON_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()

# The compiler cache serves every checkout of the same commit, wherever it
# lies: paths under the checkout reach the cache relative to it (base folder),
# the checkout's folder is left out of the hash and mapped out of what the
# compiler writes (file names in debug information and in __FILE__), and the
# unity batches name their sources by relative paths (Unity.cmake). Compiles
# that use a precompiled header are cached only with the sloppiness below; clang
# must also leave the timestamp out of the header.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(TERVALON_CCACHE_ENV CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1)
  if(TERVALON_PCH)
    list(APPEND TERVALON_CCACHE_ENV
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime)
  endif()
  set(CMAKE_CXX_COMPILER_LAUNCHER /usr/bin/env ${TERVALON_CCACHE_ENV} ${CMAKE_CXX_COMPILER_LAUNCHER})
  set(CMAKE_C_COMPILER_LAUNCHER /usr/bin/env ${TERVALON_CCACHE_ENV} ${CMAKE_C_COMPILER_LAUNCHER})
endif()
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.)
if(TERVALON_PCH AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-Xclang -fno-pch-timestamp>")
endif()

# Files that cannot share a unity batch.
set_source_files_properties(
  # Emits the single-header image and model readers: their implementation
  # switches are macros that must not reach, or follow, another file.
  ${CMAKE_SOURCE_DIR}/src/platform/gltfimage.cpp
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# The embedded-font expander's C header names the charsets at global scope,
# as the font layer names them in its namespace.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/eotexpand.cpp
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

# The effect shapes below name their helpers alike at file scope (the quad
# looks of three families, each file's `using` of its own): they compile on
# their own until those names are made specific.
set_source_files_properties(
  ${CMAKE_SOURCE_DIR}/src/effect/effectprim_glowmarks.cpp
  ${CMAKE_SOURCE_DIR}/src/effect/effectprim_ringwalls.cpp
  ${CMAKE_SOURCE_DIR}/src/effect/effectprim_billboards.cpp
  ${CMAKE_SOURCE_DIR}/src/effect/effectprim_envelopes.cpp
  ${CMAKE_SOURCE_DIR}/src/effect/effectprim_trails.cpp
  ${CMAKE_SOURCE_DIR}/src/effect/effectprim_wander.cpp
  ${CMAKE_SOURCE_DIR}/src/effect/effectprim_creatures.cpp
  ${CMAKE_SOURCE_DIR}/src/effect/effectprim_imagequads.cpp
  ${CMAKE_SOURCE_DIR}/src/effect/effectprim_pulsing.cpp
  ${CMAKE_SOURCE_DIR}/src/effect/effectprim_facingquads.cpp
  ${CMAKE_SOURCE_DIR}/src/effect/classic/groundsigns.cpp
  ${CMAKE_SOURCE_DIR}/src/effect/classic/statusmarks.cpp
  ${CMAKE_SOURCE_DIR}/src/effect/effectprim_arctubes.cpp
  ${CMAKE_SOURCE_DIR}/src/effect/effectprim_arrows.cpp
  ${CMAKE_SOURCE_DIR}/src/effect/effectprim_boards.cpp
  ${CMAKE_SOURCE_DIR}/src/effect/effectprim_orbs.cpp
  ${CMAKE_SOURCE_DIR}/src/effect/effectprim_ripples.cpp
  ${CMAKE_SOURCE_DIR}/src/effect/effectprim_skilldispatch.cpp
  ${CMAKE_SOURCE_DIR}/src/effect/effectprim_sparks.cpp
  ${CMAKE_SOURCE_DIR}/src/effect/effectprim_spritecopies.cpp
  ${CMAKE_SOURCE_DIR}/src/effect/teveffect_standingsprite.cpp
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

# In a batch every source is an included file, so GCC would take the fixtures
# and helpers in each file's anonymous namespace for types of a header.
if(TERVALON_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(tervalon_flags INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()
