# Compile flags shared by every target.
add_library(tervalon_flags INTERFACE)
target_compile_options(tervalon_flags INTERFACE
  -Wall -Wextra -Wno-unused-parameter
  # A printf-style call whose arguments do not fit its format is an error, not a warning.
  -Werror=format
  # Floating point as the client expects it: no fused multiply-add, no fast-math.
  -ffp-contract=off -fno-fast-math)
target_compile_definitions(tervalon_flags INTERFACE _FILE_OFFSET_BITS=64)
# g++ 12 at -O3 warns about copies inside its own string and vector code that
# cannot happen (overlaps of exabytes, writes past a region it just sized);
# those checks stay on for every other compiler and optimisation level.
# -Warray-bounds: through the precompiled header, whose standard headers g++ 12
# no longer treats as system headers, it reports copies of impossible sizes
# (negative, or 2^64 - 1) in std::string's replace wherever a string is given,
# prefixed or partly replaced with a short literal (`s = "/"`,
# `"(" + std::to_string(n)`, `s.replace(i, 2, "__")`; the same files with the
# headers read as text give none); with or without it, a write past the end in
# std::vector's range insert on the branch taken only when the capacity
# already holds the new bytes (5 bytes appended to a full 8-byte buffer).
# -Wnonnull (an error here, as -Werror=format takes it along): in unity batches
# it reports null pointers given to memmove in std::vector's range insert, on
# the same branch, reached by appending to a fresh empty buffer (null data,
# capacity 0, so that branch is never taken; each file alone gives none).
# The optimised test build (the `nosan` preset, RelWithDebInfo at -O2) meets them too.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  if(TERVALON_SANITIZE)
    set(TERVALON_FALSE_WARNING_CONFIGS Release)
  else()
    set(TERVALON_FALSE_WARNING_CONFIGS Release,RelWithDebInfo)
  endif()
  target_compile_options(tervalon_flags INTERFACE
    $<$<CONFIG:${TERVALON_FALSE_WARNING_CONFIGS}>:-Wno-restrict -Wno-stringop-overflow -Wno-array-bounds -Wno-nonnull>)
endif()
# The test builds link with lld: the sanitizer programs are large, and GNU ld
# took three times the CPU for each of the twenty of them.
option(TERVALON_LLD "Link with lld" OFF)
if(TERVALON_LLD)
  target_link_options(tervalon_flags INTERFACE -fuse-ld=lld)
endif()
# Link only the shared libraries a program really uses (test programs start faster).
target_link_options(tervalon_flags INTERFACE -Wl,--as-needed)
# Programs keep their debug information compressed: a build with it holds some
# thirty programs of several hundred megabytes each, and the test machines'
# disks are shared.
target_link_options(tervalon_flags INTERFACE
  $<$<CONFIG:Debug,RelWithDebInfo>:-Wl,--compress-debug-sections=zlib>)
if(TERVALON_SANITIZE)
  target_compile_options(tervalon_flags INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(tervalon_flags INTERFACE -fsanitize=address,undefined)
endif()
# ThreadSanitizer: the drawing pass split over workers is run under it
# (scripts/tsan-drawlist).
if(TERVALON_TSAN)
  if(TERVALON_SANITIZE)
    message(FATAL_ERROR "TERVALON_TSAN and TERVALON_SANITIZE cannot be combined")
  endif()
  target_compile_options(tervalon_flags INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(tervalon_flags INTERFACE -fsanitize=thread)
endif()
