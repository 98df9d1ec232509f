// Image decoders (BMP, TGA, JPEG, PNG) and the GIF decoder over arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "gifscreen.h"
#include "platform/messagebox.h"
#include "resource/bitmapres.h"
#include "resource/gifres.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static platform::RecordingMessageBoxes* boxes = new platform::RecordingMessageBoxes();
    boxes->Clear();
    if (size < 1) return 0;
    // The first byte picks the decoder (its top bit asks for an emblem's
    // 24 x 24); the rest is the file.
    static const char* const kNames[] = {"f.bmp", "f.tga", "f.jpg", "f.png", "f.gif"};
    const int decoder = data[0] % 5;
    if (decoder == 4 && !GifScreenWithinFuzzLimit(data + 1, size - 1)) return 0;
    CGifRes image;
    if (image.LoadFromMemory(kNames[decoder], data + 1, size - 1, (data[0] & 0x80) != 0)) {
        image.GetPixel(0, 0);
        image.MakeTintedCopy(data[0] & 3);
        image.UpdateAnimation();
    }
    image.Reset();
    return 0;
}
