#pragma once
// GDI text straight on the back buffer (the screenshot stamp) and text
// measured with the back buffer's device context.
#include <cstdint>

struct TextExtent {
    int32_t cx = 0;
    int32_t cy = 0;
};

// Draws a whole zero-terminated text at (x, y) in the default face of the
// language at height 12 with a transparent background; colour is a GDI
// colour value (0x00BBGGRR). No escapes are interpreted. Returns 0.
int DrawTextOnBackBuffer(int x, int y, const char* text, uint32_t colour);
// The extent of a text (length 0: up to the terminating zero); (0, 0) for a
// null or empty text.
TextExtent* MeasureTextOnBackBuffer(TextExtent* size, const char* text, int length, int face, int height, bool bold);
