# Compile flags shared by every target.
add_library(tervalon_flags INTERFACE)
target_compile_options(tervalon_flags INTERFACE
  -Wall -Wextra -Wno-unused-parameter
  # A printf-style call whose arguments do not fit its format is an error, not a warning.
  -Werror=format
  # Floating point as the client expects it: no fused multiply-add, no fast-math.
  -ffp-contract=off -fno-fast-math)
target_compile_definitions(tervalon_flags INTERFACE _FILE_OFFSET_BITS=64)
# Link only the shared libraries a program really uses (test programs start faster).
target_link_options(tervalon_flags INTERFACE -Wl,--as-needed)
if(TERVALON_SANITIZE)
  target_compile_options(tervalon_flags INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(tervalon_flags INTERFACE -fsanitize=address,undefined)
endif()
