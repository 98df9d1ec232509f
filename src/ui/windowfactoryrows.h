#pragma once
// The rows of the window factory: for each window id its size, its first
// place on the screen, whether an open window is reused and its drawing
// layer. What a row does beyond that lives with the factory itself.
#include <cstdint>

namespace windowfactory {

// What asking for an id does while a window of the id is open.
enum class Reuse : uint8_t {
    kShow,        // shown again, follow-ups run again, returned
    kAsIs,        // returned untouched
    kNullIfOpen,  // null
    kAlwaysNew,   // another window; the id then names the newest
    kReplace,     // the open one is queued for deletion, a new one made
    kDeleteFirst, // the open one is deleted first, a new one made
};

enum class SizeKind : uint8_t {
    kFixed,
    kScreen,         // W x H
    kQuarterScreen,  // W/4 x H/4
    kOwn,            // the window sizes and places itself
    kSpecial,        // worked out by the factory
};

// Where a new window goes (W, H: screen size; w, h: window size).
enum class Place : uint8_t {
    kNone,         // not moved: the window places itself (often from its layout record)
    kAbs,          // (a, b)
    kL,            // (a + (W - 640) / 2, b * H / 480)
    kF,            // (a + (W - 640) / 2, b + (H - 480) / 2)
    kLX,           // (a + (W - 640) / 2, b)
    kCentred,      // ((W - w) / 2, (H - h) / 2)
    kRight,        // (W - a, b)
    kRightBottom,  // (W - a, H - b)
    kBottom,       // (a, H - b)
    kMid,          // (W / 2 + a, H / 2 + b)
    kSpecial,      // worked out by the factory
};

struct Row {
    int16_t id;
    Reuse reuse;
    SizeKind size;
    int16_t w, h;
    Place place;
    int16_t a, b;
    int16_t dy;    // added to y after the placement ("then y - 60")
    int8_t layer;  // drawing layer; 4 for most
};

// The row of an id; null for ids without one (including the script-placed ids).
const Row* FindRow(int32_t id);
// The ids whose place and size the data scripts give.
bool IsLuaPlacedId(int32_t id);
// The x and y of a row's placement for a window of w x h on a W x H screen.
void PlaceOf(const Row& row, int32_t screenW, int32_t screenH, int32_t w, int32_t h, int32_t* x, int32_t* y);

}  // namespace windowfactory
