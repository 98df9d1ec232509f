# What keeps the build cheap as the code grows: precompiled headers and the
# rules of the unity build.
#
# The unity build is switched on by the `ci` preset (CMAKE_UNITY_BUILD and
# CMAKE_UNITY_BUILD_BATCH_SIZE live there and only there). Developers may
# configure with -DCMAKE_UNITY_BUILD=OFF, so every source still compiles on its
# own; a file that cannot share a batch is listed below with the reason.

option(TERVALON_PCH "Precompile the standard and test framework headers" ON)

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

# ccache caches compiles that use a precompiled header only with this
# sloppiness; clang must also leave the timestamp out of the header.
if(TERVALON_PCH AND CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER /usr/bin/env
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
if(TERVALON_PCH AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-Xclang -fno-pch-timestamp>")
endif()

# Files that cannot share a unity batch.
set_source_files_properties(
  # Emits the single-header image and model readers: their implementation
  # switches are macros that must not reach, or follow, another file.
  ${CMAKE_SOURCE_DIR}/src/platform/gltfimage.cpp
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

# Sources added after the batches were laid out compile on their own: placed
# in a batch they would move every later file into the next batch, and the
# compiler cache would serve none of those batches again.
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
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

# The skill-effect shapes from id 135 on, added later likewise.
set_source_files_properties(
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
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(tervalon_flags INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()
