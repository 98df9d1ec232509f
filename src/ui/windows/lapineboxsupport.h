#pragma once
// What the two Lapine boxes (the synthesis box, window 290, and the upgrade
// box, window 302) share: their script calls, the shown text of an item put
// in, the notice line at the bottom, the buttons of their layout, the
// skinned bar of their lists, the refusal checks of a candidate item and the
// requests they send.
#include <cstdint>
#include <string>

#include "ui/controls/uiscrollbar.h"

class UIBitmapButton;
class UIFrameWnd;
class UIScrollWnd;
class UIWindow;
struct ITEM_RECORD;

namespace lapinebox {

constexpr int32_t kSynthesisWnd = 290, kUpgradeWnd = 302;
constexpr int32_t kBoxWidth = 400, kBoxHeight = 250;
// Controls: close and cancel, make (synthesis, upgrade) and the move arrow.
constexpr int32_t kCancelId = 185, kMakeId = 487, kUpgradeMakeId = 493, kMoveId = 489;
// The drags: an item of the box on its way out, a list row on its way in.
constexpr int32_t kBoxItemDrag = 26, kRowDrag = 27;
// Messages of the boxes and their lists.
enum : int32_t {
    MSG_COMMAND = 6,
    MSG_SCROLL = 7,
    MSG_FILL = 23,
    MSG_TAKE_TARGET = 31,
    MSG_LAYOUT = 87,
    MSG_TAKE_BACK = 104,
    MSG_NOTICE = 111,
};
// How long a notice stays, and the most items the synthesis box holds.
constexpr uint32_t kNoticeMs = 3000;
constexpr int32_t kMostEntries = 10;
// The list of candidates inside a box, and its rows.
constexpr int32_t kListX = 241, kListY = 17, kListW = 150, kListH = 204;
constexpr int32_t kRowW = 136, kRowH = 30, kRowTop = 7;
constexpr int32_t kBarWidth = 9;
constexpr uint32_t kListColour = 0xFFF7F7;
// Refine levels a list takes until the script says otherwise.
constexpr int32_t kDefaultMaxRefine = 20;

// "유저인터페이스\lapine\" + name.
std::string Picture(const char* name);

// The box's script table ("tblLapineDdukddakBox" or "tblLapineUpgradeBox"):
// a number or a text answered for the box item; 0 or "" when the script
// gives none (or there is no script).
int32_t ScriptNumber(const char* table, const char* function, int32_t boxItemId);
std::string ScriptText(const char* table, const char* function, int32_t boxItemId);
// Runs a function whose answer comes through the C functions it calls.
void ScriptCall(const char* table, const char* function, int32_t boxItemId);

// The text a box shows for an item: its name, or for an identified item
// with options message 2600 made of the name and the option count.
std::string ShownText(UIWindow& window, const ITEM_RECORD& item);
// The plain name of an item, as the title bars show it.
std::string NameOf(UIWindow& window, const ITEM_RECORD& item);

// The inventory item at an index; an empty record when there is none.
ITEM_RECORD InventoryItem(int32_t index);

// Whether an item may never go into a box: the egg of the pet that is out,
// or an item of the swap sets.
bool IsBarredItem(const ITEM_RECORD& item);
// The warnings of an item about to be used up: its refine above the
// script's lowest (3645), cards in its slots (3646). Each goes to the box as
// a notice.
void WarnOfLoss(UIWindow& box, const ITEM_RECORD& item, int32_t minRefine);

// The notice line: the box keeps the text and its time; drawn while young.
struct Notice {
    std::string text;
    uint32_t time = 0;
    bool Young(uint32_t now) const { return !text.empty() && now - time < kNoticeMs; }
    void Set(const char* message, uint32_t now) {
        text = message ? message : "";
        time = now;
    }
    // Clears an aged notice; true when it did, and the box repaints.
    bool Expire(uint32_t now) {
        if (text.empty() || Young(now)) return false;
        text.clear();
        return true;
    }
};
void DrawNotice(UIWindow& box, const Notice& notice);

// The frame's base and close buttons, cancel, make and move; `make` and
// `move` get the made buttons.
void MakeButtons(UIFrameWnd& box, int32_t makeId, UIBitmapButton** make, UIBitmapButton** move);
// Sets a button's disabled flag when it differs; the button and the box
// repaint. True when it changed.
bool SetDisabled(UIBitmapButton* button, UIWindow& box, bool disabled);
// The move arrow on every frame: enabled once a row is selected and the box
// has room for it, disabled while no row is selected.
void UpdateMoveButton(UIBitmapButton* move, UIWindow& box, bool rowSelected, bool hasRoom);

// The item information window shows the item.
void ShowItemInfo(const ITEM_RECORD& item);
// A balloon with the text at the window's point.
void ShowBalloon(UIWindow& window, const std::string& text, int32_t x, int32_t y);
// The game mode starts a drag of the item.
void BeginDrag(int32_t kind, const ITEM_RECORD& item, int32_t count);
// The game mode's message 18: the drag ends.
void EndDrag();
// A notice message to an open box.
void SendNotice(UIWindow* box, const std::string& text);
// The window by id, or null.
UIWindow* Window(int32_t id);
// A request of the packet id alone (the close notices).
void SendIdOnly(uint16_t id);

}  // namespace lapinebox

// The skinned vertical bar of the Lapine lists: a track and a thumb of three
// pieces each, the thumb in its normal, hover or pressed pictures.
class UILapineScrollBar : public UIScrollBar {
public:
    ~UILapineScrollBar() override;
    void OnDraw() override;
};
