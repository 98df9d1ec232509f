#include "platform/directdraw.h"

namespace platform {

std::shared_ptr<Rasterizer> CreateGlRasterizer(SDL_Window* window, D3DDEVICEDESC7* caps) { return nullptr; }

}  // namespace platform
