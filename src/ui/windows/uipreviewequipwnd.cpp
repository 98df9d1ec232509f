/*
 * Shows the player's character in a window where equipment can be tried on without changing what
 * is worn. CopyPlayerAppearance fills a private CCharacterRender from the player, TryOn changes
 * only that copy, and the reset button copies the player again. Beside the view number of each
 * headgear slot the renderer holds a location, the full wear mask of the item that occupies the
 * slot; TryOn relies on it to remove items that clash. That is why SetSlotOwnersFromWornItems must
 * rebuild the locations after each copy. Without a player there is no renderer, and the window
 * shows just its background and title.
 */
#include "ui/windows/uipreviewequipwnd.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "clientdata/itemtables.h"
#include "gamemode/gamemode.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uistatic.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/characterrender.h"
#include "ui/windows/itemwindowsupport.h"

namespace {

using PreviewWnd = UIPreviewEquipWnd;

constexpr int32_t kPreviewMsgTitle = 2960, kPreviewMsgReset = 2975;
constexpr const char* kPreviewFolder = "equip_preview\\";
constexpr float kPreviewOffsetX = -5.0f, kPreviewOffsetY = 136.0f;
// Directions in one action: the action index modulo this number is the way the character faces.
constexpr int32_t kPreviewDirections = 8;
// Worn positions of the three headgears in both equipment tables.
constexpr int32_t kPreviewLowerPos = 0, kPreviewTopPos = 8, kPreviewMiddlePos = 9;
// Wear locations: the single slots and their combinations; costumes map to them.
enum : uint32_t {
    // The combinations are sums of the single bits, such as 256 + 512 + 1 = 769, so TryOn can ask
    // with & whether an item covers one slot.
    kWearLower = 1, kWearTop = 256, kWearMiddle = 512, kWearTopLower = 257, kWearMiddleLower = 513, kWearTopMiddle = 768, kWearAll = 769, kWearRobe = 4
};

// A costume location as its ordinary twin; 0 for a location the preview does not know.
uint32_t PreviewLocation(uint32_t mask) {
    // Compares whole masks, not bits. Costume bits are 4096 lower, 1024 top and 2048 middle, so
    // 5120 (4096 + 1024) becomes 257. A mix outside the list, such as 5 (lower and robe), gives 0,
    // and TryOn then ignores the item.
    switch (mask) {
        case kWearLower: case 4096: return kWearLower;
        case kWearTop: case 1024: return kWearTop;
        case kWearMiddle: case 2048: return kWearMiddle;
        case kWearTopLower: case 5120: return kWearTopLower;
        case kWearMiddleLower: case 6144: return kWearMiddleLower;
        case kWearTopMiddle: case 3072: return kWearTopMiddle;
        case kWearAll: case 7168: return kWearAll;
        case kWearRobe: case 8192: return kWearRobe;
        default: return 0;
    }
}

int32_t PreviewViewOf(const ITEM_RECORD& item) { return GetItemDesc(item.GetItemId()).viewNumber; }

std::string PreviewPath(const char* name) { return controls::UIPath((std::string(kPreviewFolder) + name).c_str()); }

// Null while the game mode, its world or the player is missing; callers must test for it.
CPlayer* PreviewPlayer() {
    CGameMode* mode = itemwindows::CurrentGameMode();
    return mode && mode->m_world ? mode->m_world->m_player : nullptr;
}

}  // namespace

UIPreviewEquipWnd::UIPreviewEquipWnd() : UIFrameWnd(true) {}

UIPreviewEquipWnd::~UIPreviewEquipWnd() = default;

// Writes the position into the record received with kMsgLayout; X() and Y() return references, so
// the assignments change the record itself. Without a record nothing is stored.
void UIPreviewEquipWnd::StoreInfo() {
    if (!m_layout) return;
    m_layout->X() = m_x;
    m_layout->Y() = m_y;
}

void UIPreviewEquipWnd::OnCreate(int32_t w, int32_t h) {
    MakeBaseButton();
    MakeCloseButton("", w);
    const char* title = MsgStr(kPreviewMsgTitle);
    // At least 1, so an empty title does not create a text control of zero width.
    const int32_t titleWidth = std::max(1, GetTextWidth(title, static_cast<int32_t>(std::strlen(title)), 0, 12, false));
    // Adds the title twice, first in white at (19, 4) and then in the default colour at (18, 3),
    // one pixel up and to the left.
    for (int32_t pass = 0; pass < 2; ++pass) {
        auto text = std::make_unique<UIStaticText>();
        text->Create(titleWidth, 14);
        text->SetText(title, 0);
        if (pass == 0) text->SetTextColor(255, 255, 255);
        text->Move(pass == 0 ? 19 : 18, pass == 0 ? 4 : 3);
        AddChild(std::move(text));
    }
    // Without a world there is no character to dress: background and title only.
    if (!PreviewPlayer()) return;
    // Must exist before CopyPlayerAppearance, which returns at once without a renderer.
    m_renderer = std::make_unique<CCharacterRender>(w, h);
    CopyPlayerAppearance();
    UIBitmapButton* left = AddBitmapButton(*this, ID_LEFT, PreviewPath("chr_arrow_rotate_l_out.bmp"),
                                           PreviewPath("chr_arrow_rotate_l_over.bmp"),
                                           PreviewPath("chr_arrow_rotate_l_press.bmp"), nullptr);
    left->Move(13, 151);
    UIBitmapButton* right = AddBitmapButton(*this, ID_RIGHT, PreviewPath("chr_arrow_rotate_r_out.bmp"),
                                            PreviewPath("chr_arrow_rotate_r_over.bmp"),
                                            PreviewPath("chr_arrow_rotate_r_press.bmp"), nullptr);
    // Mirrors the left arrow: both stand 13 pixels from their edge.
    right->Move(w - right->GetWidth() - 13, 151);
    auto reset = std::make_unique<UIBasicButton>();
    reset->SetCaption(80, MsgStr(kPreviewMsgReset));
    reset->Move(static_cast<int32_t>((w - reset->GetWidth()) * 0.5), h - 30);
    reset->SetId(ID_RESET);
    AddChild(std::move(reset));
}

// The second modulo is there for negative indexes, since % keeps the sign in C++: -3 % 8 is -3,
// plus 8 is 5. The result is 0 to 7, or 0 without a renderer.
int32_t UIPreviewEquipWnd::GetDirection() const {
    return m_renderer ? ((m_renderer->m_actionIndex % kPreviewDirections) + kPreviewDirections) % kPreviewDirections : 0;
}

// Serves both the first display and the reset. It leaves m_actionIndex alone, so a reset undresses
// what was tried on but keeps the direction the character was turned to.
void UIPreviewEquipWnd::CopyPlayerAppearance() {
    if (!m_renderer) return;
    CCharacterRender& r = *m_renderer;
    r.m_shadow = 0;
    if (CPlayer* player = PreviewPlayer()) {
        r.m_renderJob = player->GetDisplayJob();
        r.m_headJob = player->GetJob();
        r.m_sex = player->GetSex();
        r.m_hairStyle = player->m_head;
        r.m_bodyPalette = player->m_usePaletteName;
        r.m_hairPalette = player->m_headPalette;
        r.m_headgearBottom = player->m_accessoryBottom;
        r.m_headgearTop = player->m_accessoryTop;
        r.m_headgearMid = player->m_accessoryMid;
        // A negative garment id counts as no robe.
        r.SetRobe(std::max(player->m_garmentId, 0));
        r.m_alternateForm = player->m_altForm == 1 ? 1 : 0;
        r.m_bodyCostume = player->m_bodyStyle;
        r.m_screenOffsetX = kPreviewOffsetX;
        r.m_screenOffsetY = kPreviewOffsetY;
    }
    // Owners a try-on left would clear a real headgear at the next try-on:
    // the worn items alone decide them again.
    r.m_locationBottom = r.m_locationTop = r.m_locationMid = 0;
    SetSlotOwnersFromWornItems();
    Invalidate();
}

// Finds which worn item each displayed headgear comes from and records that item's full location.
// Items are matched by view number because the renderer knows only views. A slot that matches
// nothing keeps the 0 set by the caller.
void UIPreviewEquipWnd::SetSlotOwnersFromWornItems() {
    const CClientData* data = InstanceCClientData();
    if (!m_renderer || !data) return;
    CCharacterRender& r = *m_renderer;
    const auto worn = [&](int32_t position, bool second) {
        return second ? data->GetEquipItem2(position) : data->GetEquipItem(position);
    };
    const auto matches = [&](int32_t view, const ITEM_RECORD& item) {
        // View 0 is an empty slot on the character and index 0 an empty place in the equipment;
        // without these tests the two could match each other.
        return view != 0 && item.index != 0 && PreviewViewOf(item) == view;
    };
    const auto all = [&] { r.m_locationBottom = r.m_locationTop = r.m_locationMid = kWearAll; };
    // Both equipment tables are searched; the second comes later, so where both match, its
    // locations replace those of the first.
    for (const bool second : {false, true}) {
        const ITEM_RECORD lower = worn(kPreviewLowerPos, second);
        if (matches(r.m_headgearBottom, lower)) {
            // A matching item at the lower position owns at least that slot. Only one that covers
            // all three is widened here; the other combinations are found at the top and middle
            // positions below.
            r.m_locationBottom = kWearLower;
            if (PreviewLocation(lower.wearLocation) == kWearAll) all();
        }
        const ITEM_RECORD top = worn(kPreviewTopPos, second);
        if (matches(r.m_headgearTop, top)) switch (PreviewLocation(top.wearLocation)) {
                case kWearTop: r.m_locationTop = kWearTop; break;
                // Both slots get the whole mask 257, so an item tried on later in either slot can
                // tell that this one reaches into it.
                case kWearTopLower: r.m_locationTop = r.m_locationBottom = kWearTopLower; break;
                case kWearTopMiddle: r.m_locationTop = r.m_locationMid = kWearTopMiddle; break;
                case kWearAll: all(); break;
                default: break;
            }
        const ITEM_RECORD middle = worn(kPreviewMiddlePos, second);
        if (matches(r.m_headgearMid, middle)) switch (PreviewLocation(middle.wearLocation)) {
                case kWearMiddle: r.m_locationMid = kWearMiddle; break;
                case kWearMiddleLower: r.m_locationMid = r.m_locationBottom = kWearMiddleLower; break;
                default: break;
            }
    }
}

// Puts the item's view into the renderer and removes what it clashes with. An item that covers
// several slots is drawn through one of them; the others get view 0 but the same location, which
// marks them as taken.
void UIPreviewEquipWnd::TryOn(const ITEM_RECORD& item) {
    if (!m_renderer) return;
    CCharacterRender& r = *m_renderer;
    const int32_t v = PreviewViewOf(item);
    const auto clearLower = [&] { r.m_headgearBottom = 0, r.m_locationBottom = 0; };
    const auto clearTop = [&] { r.m_headgearTop = 0, r.m_locationTop = 0; };
    const auto clearMiddle = [&] { r.m_headgearMid = 0, r.m_locationMid = 0; };
    switch (PreviewLocation(item.wearLocation)) {
        // With a top and lower item on, both locations are 257. A new lower item sets the bottom
        // to 1; then 257 & 1 is not 0, so the top is cleared as well. A plain top item has 256,
        // and 256 & 1 leaves it on.
        case kWearLower:
            r.m_headgearBottom = v, r.m_locationBottom = kWearLower;
            if (r.m_locationTop & kWearLower) clearTop();
            if (r.m_locationMid & kWearLower) clearMiddle();
            break;
        case kWearTop:
            r.m_headgearTop = v, r.m_locationTop = kWearTop;
            if (r.m_locationBottom & kWearTop) clearLower();
            if (r.m_locationMid & kWearTop) clearMiddle();
            break;
        case kWearMiddle:
            r.m_headgearMid = v, r.m_locationMid = kWearMiddle;
            if (r.m_locationBottom & kWearMiddle) clearLower();
            if (r.m_locationTop & kWearMiddle) clearTop();
            break;
        case kWearTopLower:
            r.m_headgearTop = v, r.m_headgearBottom = 0;
            r.m_locationTop = r.m_locationBottom = kWearTopLower;
            // The middle headgear stays only if it covers the middle slot alone. One with 513 also
            // needs the lower slot, which has just been taken, so it goes. The next two cases
            // apply the same rule to the top and the lower slot.
            if (r.m_locationMid != kWearMiddle) clearMiddle();
            break;
        case kWearMiddleLower:
            r.m_headgearMid = v, r.m_headgearBottom = 0;
            r.m_locationMid = r.m_locationBottom = kWearMiddleLower;
            if (r.m_locationTop != kWearTop) clearTop();
            break;
        case kWearTopMiddle:
            r.m_headgearTop = v, r.m_headgearMid = 0;
            r.m_locationTop = r.m_locationMid = kWearTopMiddle;
            if (r.m_locationBottom != kWearLower) clearLower();
            break;
        case kWearAll:
            // An item for all three slots is drawn through the lower one, the position where
            // SetSlotOwnersFromWornItems looks for it first.
            r.m_headgearBottom = v, r.m_headgearTop = 0, r.m_headgearMid = 0;
            r.m_locationBottom = r.m_locationTop = r.m_locationMid = kWearAll;
            break;
        // The robe has no part in the headgear locations, so nothing else is removed.
        case kWearRobe: r.SetRobe(v); break;
        // An unknown location leaves the character as it is and needs no repaint.
        default: return;
    }
    Invalidate();
}

// Paints the background first and then puts the character's quads at the end of m_quads, so the
// character comes after the background.
void UIPreviewEquipWnd::OnDraw() {
    SetColorQuad(m_w, m_h, 0);
    // The background at its own size.
    AddTextureQuad(0, 0, PreviewPath("bg_mounting2.bmp").c_str(), 0xFFFFFFFFu, 0, 0);
    if (!m_renderer) return;
    std::vector<RenderQuadPrim*> prims;
    m_renderer->RenderForWindow(prims);
    m_quads.insert(m_quads.end(), prims.begin(), prims.end());
}

intptr_t UIPreviewEquipWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                    intptr_t y) {
    if (message == kCommandMsg) {
        switch (wparam) {
            case ID_CLOSE:
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
                break;
            case ID_RESET: CopyPlayerAppearance(); break;
            case ID_LEFT:
            case ID_RIGHT:
                if (m_renderer) {
                    // Left adds 1 and right adds 7, which modulo 8 is one step back without going
                    // negative: from 0, right gives (0 + 7) % 8 = 7.
                    const int32_t turn = wparam == ID_LEFT ? 1 : kPreviewDirections - 1;
                    // Built from the direction, not from the old index, so the result stays within
                    // 0 to 7: an index of 10 faces 2, and a left turn stores 3.
                    m_renderer->m_actionIndex = (GetDirection() + turn) % kPreviewDirections;
                    Invalidate();
                }
                break;
            default: break;
        }
    } else if (message == kMsgTryOn && wparam != 0) {
        // wparam must point to a live ITEM_RECORD, but only for this call; TryOn reads it and
        // keeps no pointer.
        TryOn(*reinterpret_cast<const ITEM_RECORD*>(wparam));
    } else if (message == kMsgLayout && wparam != 0) {
        // The pointer is kept and StoreInfo writes through it later, so the record has to outlive
        // its use by this window.
        m_layout = reinterpret_cast<LayoutRecord*>(wparam);
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
            const int32_t sw = windows->GetScreenWidth(), sh = windows->GetScreenHeight();
            // References into the record, so a corrected position is stored there and not just
            // used for this Move.
            int32_t& lx = m_layout->X();
            int32_t& ly = m_layout->Y();
            // The whole window must fit on the screen. If one coordinate is out of range both are
            // centred: ly = -1 also replaces a valid lx.
            if (lx < 0 || lx > sw - kWidth || ly < 0 || ly > sh - kHeight) {
                lx = static_cast<int32_t>((sw - kWidth) * 0.5);
                ly = static_cast<int32_t>((sh - kHeight) * 0.5);
            }
        }
        Move(m_layout->X(), m_layout->Y());
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterPreviewEquipWindow() {
    UIWindowMgr::RegisterWindow(PreviewWnd::kWindowId, [] { return std::make_unique<UIPreviewEquipWnd>(); });
}
