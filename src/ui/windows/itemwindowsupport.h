#pragma once
// What the item windows share: the game mode that keeps the drag record, and
// the item cell grid they draw and hit-test.
#include <cstdint>

class CClientData;
class CGameMode;
struct DragState;
struct ITEM_RECORD;

namespace itemwindows {

// Item cells are 32 pixels square; an icon sits 4 pixels inside its cell.
constexpr int32_t kCell = 32;
constexpr int32_t kIconInset = 4;

// The current mode when it is the game mode; null otherwise.
CGameMode* CurrentGameMode();
// The game mode's drag record; null outside the game mode.
DragState* CurrentDrag();
// Mode message 18: the drag ends (nothing is dropped).
void EndDrag();
// A press with Shift held on an identified item puts its link into the
// focused text field that takes links, known by its id: the whisper and
// chat-room lines, the main chat line, the mail text and the NPC's text
// question. Other focus, or none, gets nothing.
void LinkItemOnShift(const ITEM_RECORD& item);
// A storage window's press on a shown entry drags it out as the storage
// holds it; not during a replay's playback, nor while its move is pending.
void DragStorageEntry(const ITEM_RECORD& shown);
// A shop window's press on a shown row drags the entry as the client data
// holds it (found by its index through byIndex), as a drag of the given kind;
// not during a replay's playback, nor for a row the client data no longer has.
using EntryByIndex = ITEM_RECORD (CClientData::*)(int32_t) const;
void DragShownEntry(const ITEM_RECORD& shown, EntryByIndex byIndex, int32_t kind);
// A drag of the worn ammunition out of the inventory ends with the refusal
// box (the game mode's locked-item check); true when it was refused.
bool RefuseWornAmmunition();
// The colour an item's name is drawn in on the light rows of the item
// lists: black, or the colour its cards give it (the pale green darkened so
// that it reads on them). Balloons take the client data's colour instead.
uint32_t ListedNameColour(const ITEM_RECORD& item);

}  // namespace itemwindows

// The item windows of the factory: inventory, equipment (own and viewed),
// count box, storage and the merchant cart.
void RegisterItemWindows();
