#pragma once
// The replay records of what the player did in windows that the server never
// sees: an item dropped on an item window (901) and the texts typed into a
// window's edit controls (902), with the playback side of each.
#include <cstddef>
#include <cstdint>
#include <vector>

class UIWindow;
struct DragState;
using DRAG_INFO = DragState;

// Writes record 902 for the window when a recording runs and flag 6 of its id
// is set: the record's length, 14 when it has no edit control (nothing
// written), 0 when nothing is recorded. A masked field is recorded empty.
int32_t RecordEditTexts(UIWindow& window);
// Gives the window's edit controls the recorded texts; block points at the
// recorded count (offset 10 of the record). The bytes read.
int32_t RestoreEditTexts(UIWindow& window, const uint8_t* block, size_t size);

// Writes record 901 of a drop at (x, y) (window coordinates) when a recording
// runs and flag 5 of the window id is set; windowId -1 means the window's own.
bool RecordItemAction(UIWindow& window, int32_t x, int32_t y, const DRAG_INFO& drag, int32_t windowId);
// The drop of a record 901: false when the record is too short.
bool ReadItemAction(const std::vector<uint8_t>& record, int32_t* windowId, int32_t* x, int32_t* y, DRAG_INFO* drag);
