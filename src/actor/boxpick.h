#pragma once
// The pick entry of a small object that draws as one point on the ground (a
// ground item, a skill unit): its screen box, grown to a minimum size so that
// a click near it still finds it, a little in front of its anchor's depth.
#include <cstdint>

#include "actor/renderobject.h"

struct BoxPickEntry {
    uint32_t objectId = 0;
    int32_t classValue = 0;
    int32_t pickCategory = 0;
    float depthBias = 0.0f;
    int32_t minimumSize = 0;  // pixels each way
};

// Widens [low, high] evenly to at least `minimum` pixels.
void WidenPickSpan(float& low, float& high, int32_t minimum);

// Puts the entry into the frame's pick tree.
void InsertBoxPick(const PickBox& box, const BoxPickEntry& entry);
