#pragma once
// Ground cells the input pass asks to tint for this frame (the bot report's
// area around the pointer); the view draws them on the ground and the next
// input pass starts the list again.
#include <cstdint>
#include <vector>

struct CellHighlight {
    int32_t x = 0, y = 0;
    uint32_t colour = 0;
};

extern std::vector<CellHighlight> g_cellHighlights;
