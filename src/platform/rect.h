#pragma once
// A rectangle in pixels: left and top inside, right and bottom outside.
#include <cstdint>

namespace platform {

struct RECT {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

}  // namespace platform
