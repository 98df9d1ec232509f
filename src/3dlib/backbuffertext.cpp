#include "3dlib/backbuffertext.h"

#include <cstring>

// The text layer of the drawing surfaces is not part of the client yet: until
// it is, the back buffer gets no text and texts measure as empty.
int DrawTextOnBackBuffer(int, int, const char*, uint32_t) { return 0; }

TextExtent* MeasureTextOnBackBuffer(TextExtent* size, const char* text, int length, int, int, bool) {
    if (!size) return size;
    *size = TextExtent{};
    if (!text || (length == 0 && text[0] == '\0')) return size;
    return size;
}
