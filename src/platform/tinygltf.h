#pragma once
// The glTF reader library, configured the one way every file here uses it:
// no file access beyond the bytes handed over, images decoded by our loader.
#include <fstream>  // the glTF writer needs it even without file access

#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_INCLUDE_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <stb/stb_image_write.h>
#pragma GCC diagnostic push
#if !defined(__clang__)  // a warning only g++ knows
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <tiny_gltf.h>
#pragma GCC diagnostic pop
