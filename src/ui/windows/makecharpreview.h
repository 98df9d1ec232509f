#pragma once
// The preview of both make-character windows: the new character's body and
// head, each at its place in the character's layer file (.imf), the head on
// the body's anchor.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/funcdrawwndchar.h"

class UIWindow;

namespace makecharpreview {

// What a window keeps for its preview: the action and sprite names of the
// body (0) and the head (1), the layer file, and the palettes (a palette
// number of 0 draws the sprite's own colours).
struct Names {
    const std::array<std::string, 5>& actNames;
    const std::array<std::string, 5>& sprNames;
    const std::string& imfName;
    int32_t bodyPalette, hairPalette;
    const std::string& bodyPaletteName;
    const std::string& hairPaletteName;
};

// The body and the head placed for the direction and motion index, the
// preview's origin at (x, y); a layer whose files are missing or whose clip
// shows nothing is left out.
std::vector<FuncDrawWNDChar::PlacedLayer> Place(const Names& names, int32_t direction, int32_t motionIndex, int32_t x,
                                                int32_t y);

// Copies a placed layer into the window's back buffer at the layer's place
// plus its clip's, scaled by the clip's zoom and the image's doubling, with
// the clip's mirror flag.
void CopyZoomed(UIWindow& target, const FuncDrawWNDChar::PlacedLayer& layer);

}  // namespace makecharpreview
