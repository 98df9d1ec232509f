#pragma once
// The texture pixel formats the device layer can draw with, in the order a
// device enumeration offers them. Textures are memory surfaces the back end
// converts when it uploads them, so the list does not depend on the display.
#include <vector>

#include "platform/d3dtypes.h"

namespace platform {

std::vector<DDPIXELFORMAT> EnumTextureFormats();

}  // namespace platform
