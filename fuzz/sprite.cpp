// Sprite and action readers over arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/messagebox.h"
#include "resource/actres.h"
#include "resource/spritequality.h"
#include "resource/sprres.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made once and never deleted, so the recorder outlives every input; only its records are
    // cleared between runs.
    static platform::RecordingMessageBoxes* boxes = new platform::RecordingMessageBoxes();
    boxes->Clear();
    const std::span<const uint8_t> bytes(data, size);
    // The two low bits of the size choose the halving: size 2 halves the height only, size 3 both.
    g_sprHalveWidth = size & 1;
    g_sprHalveHeight = (size >> 1) & 1;
    CSprRes().LoadFromMemory("fuzz.spr", bytes);
    g_sprHalveWidth = g_sprHalveHeight = 0;
    CActRes act;
    if (act.LoadFromMemory("fuzz.act", bytes)) act.GetMotion(0, 0).GetClip(0);
    return 0;
}
