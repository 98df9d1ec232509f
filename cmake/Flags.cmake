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
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(tervalon_flags INTERFACE
    $<$<CONFIG:Release>:-Wno-restrict -Wno-stringop-overflow>)
endif()
# Link only the shared libraries a program really uses (test programs start faster).
target_link_options(tervalon_flags INTERFACE -Wl,--as-needed)
if(TERVALON_SANITIZE)
  target_compile_options(tervalon_flags INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(tervalon_flags INTERFACE -fsanitize=address,undefined)
endif()
