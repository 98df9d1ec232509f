/*
 * Shows one item's details: picture, name, description, option boxes and card row, with the worn
 * piece it would replace beside it. The same code serves four windows told apart by m_ownId: the
 * item window, its comparison, a card's window and that card's comparison. MSG_SHOW copies the
 * record into m_item, and ShowItem derives boxes, card row, texts and height from it in an order
 * that matters, since the height limits depend on the first two. MSG_LAYOUT places the window and
 * docks the comparison to its left. SetHeight and OnDraw split the height by the same sums and
 * must change together.
 */
#include "ui/windows/uiitemcollectionwnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "base/file.h"
#include "base/luabridge.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/inventoryoptions.h"
#include "clientdata/itemtables.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/iteminfowindows.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uispritebutton.h"
#include "ui/controls/uitextviewer.h"
#include "ui/controls/uitoggle.h"
#include "ui/language.h"
#include "ui/skinmgr.h"
#include "ui/controls/uitextbutton.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/itemnamesegments.h"
#include "ui/windows/localtimetext.h"
#include "ui/windows/npcwindowsupport.h"
#include "ui/windows/uibookwnd.h"

namespace {

// The title strip, the picture and the name.
constexpr int32_t kInfoPictureX = 10, kInfoPictureY = 11, kInfoNameX = 90, kInfoNameY = 10;
constexpr uint32_t kInfoUnidentifiedColour = 0x808080;
// The description: (91, 31), 98 narrower and 40 shorter than the window.
constexpr int32_t kInfoViewerX = 91, kInfoViewerY = 31, kInfoViewerMarginW = 98, kInfoViewerMarginH = 40;
// The viewer's and the grip's distance to the bottom with a card row.
constexpr int32_t kInfoViewerBottom = 69, kInfoGripBottom = 46, kInfoCardRow = 29;
// The wrap widths of the description lines (bytes) and of an option text (pixels).
constexpr int32_t kInfoWrap = 26, kInfoExpiryWrap = 32, kInfoOptionWrap = 254, kInfoNarrowWrap = 24;
// A box of n lines is 15 * n + 14 high, so two lines take 44. DrawCardRow steps down by the same
// amount in three parts.
constexpr int32_t kInfoOptionLine = 15, kInfoOptionBoxPad = 14;
// Buttons: the picture's corner, a place above the window for the hidden ones.
constexpr int32_t kInfoButtonX = 6, kInfoButtonY = 6, kInfoButtonAway = -94, kInfoButtonGone = -100;
constexpr int32_t kInfoPreviewX = 9, kInfoPreviewY = 117, kInfoPreviewWidth = 77;
constexpr int32_t kInfoGripSize = 16;
// A card slot: 25 wide from x 4, the row 50 above the bottom.
constexpr int32_t kInfoSlotWidth = 25, kInfoSlotRowFromBottom = 50, kInfoSlotHitFromBottom = 26;
constexpr int32_t kInfoCardSlots = 4;
// Cards 254 and 255 in a slot mark forged and signed pieces, not cards.
constexpr int32_t kInfoForgedMark = 254, kInfoSignedMark = 255;
constexpr int32_t kInfoMoveInfoText = 2796;
// Where the move-restriction button waits while the item may go anywhere.
constexpr int32_t kInfoMoveInfoGone = -1000;
// The lines of an egg's pet: "이름 변경됨" / "이름 변경되지않음", "레벨 : ",
// "만복도 : ", "친밀도 : ", "악세사리 : 장착됨" / "악세사리 : 장착안됨".
constexpr const char* kInfoEggRenamed = "\xc0\xcc\xb8\xa7 \xba\xaf\xb0\xe6\xb5\xca";
constexpr const char* kInfoEggNotRenamed = "\xc0\xcc\xb8\xa7 \xba\xaf\xb0\xe6\xb5\xc7\xc1\xf6\xbe\xca\xc0\xbd";
constexpr const char* kInfoEggLevel = "\xb7\xb9\xba\xa7 : ";
constexpr const char* kInfoEggFullness = "\xb8\xb8\xba\xb9\xb5\xb5 : ";
constexpr const char* kInfoEggIntimacy = "\xc4\xa3\xb9\xd0\xb5\xb5 : ";
constexpr const char* kInfoEggWorn = "\xbe\xc7\xbc\xbc\xbb\xe7\xb8\xae : \xc0\xe5\xc2\xf8\xb5\xca";
constexpr const char* kInfoEggNotWorn = "\xbe\xc7\xbc\xbc\xbb\xe7\xb8\xae : \xc0\xe5\xc2\xf8\xbe\xc8\xb5\xca";
// Message strings: the read buttons' tips, the preview caption, the expiry
// line and its date format, the pet egg's state line.
constexpr int32_t kInfoReadTip = 1294, kInfoAutoReadTip = 1295, kInfoPreviewText = 2922, kInfoExpiryLine = 1255,
                  kInfoExpiryFormat = 1260, kInfoEggLine = 2865, kInfoEggUnknown = 2866;
// Indexed by the egg's state less one, so state 3 takes 669.
constexpr int32_t kInfoEggStates[5] = {672, 673, 669, 674, 675};
// Other windows: the illustration, the book, the preview and the item
// parameter display, with the messages they take.
constexpr int32_t kInfoIllustrationWnd = 47, kInfoBookWnd = 106, kInfoPreviewWnd = 294, kInfoParamWnd = 50;
constexpr int32_t kInfoIllustrationMsg = 62, kInfoBookOpenMsg = 94, kInfoPreviewMsg = 23, kInfoParamMsg = 64;
// The chat window's "no such book" line: "책이 없습니다" in red.
constexpr const char* kInfoNoBook = "\xc3\xa5\xc0\xcc \xbe\xf8\xbd\xc0\xb4\xcf\xb4\xd9";
constexpr uint32_t kInfoChatRed = 0x0000FF;
constexpr int32_t kInfoOpenChatMsg = 3, kInfoChatLineMsg = 1;
// The read buttons' sprite below "book\": "책읽기".
constexpr const char* kInfoReadSprite = "book\\\xc3\xa5\xc0\xd0\xb1\xe2";
// The blink of the auto-read button: one frame every 100 ms.
constexpr uint32_t kInfoBlinkMs = 100;
// Wear masks that a preview on the character can show: headgear and robes.
constexpr uint32_t kInfoPreviewMasks[] = {1,    4,    256,  257,  512,  513,  768,  769,
                                          1024, 2048, 3072, 4096, 5120, 6144, 7168, 8192};

UIWindowMgr* InfoWindows() { return InstanceUIWindowMgr(); }

// The conversions that read an integer argument; 'c' belongs here because it takes a character
// code as an int.
bool IsIntegerConversion(char c) {
    return c == 'd' || c == 'i' || c == 'u' || c == 'x' || c == 'X' || c == 'o' || c == 'c';
}

// Where the scripts live: the client data's bridge.
CLuaBridge* InfoScripts() {
    CClientData* data = InstanceCClientData();
    return data ? data->GetLuaBridge() : nullptr;
}

// The game mode answers whether the player holds the item (an entry with a
// count above 0).
bool CarriesItem(int32_t itemId) {
    CModeMgr* modes = InstanceCModeMgr();
    const CGameMode* mode = modes ? modes->GetGameMode() : nullptr;
    return mode && mode->HasInventoryItem(itemId);
}

// A slot stores just a card's id, so a record is made up around it for the windows and name
// functions that expect a whole item. It is marked identified, since an unidentified one would
// show no options and a grey name.
ITEM_RECORD CardRecord(int32_t cardId) {
    ITEM_RECORD card;
    card.type = 6;
    card.isIdentified = 1;
    card.SetItemId(cardId);
    card.count = 1;
    return card;
}

}  // namespace

// Makes a script's text fit for a formatter that gets exactly two integers. "ATK +%d%%" with value
// 5 becomes "ATK +5%", while "%s" is escaped to "%%s" and prints as written.
std::string UIItemCollectionWnd::FormatOptionText(const std::string& text, int32_t value, int32_t param) {
    // Each conversion is read with its flags, width, precision and length;
    // an integer one among the first two is kept, any other gets its "%"
    // doubled so the formatter prints it as written.
    std::string safe;
    int32_t used = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            safe += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '%') {
            safe += "%%";
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < text.size() && std::strchr("-+ #0123456789.hl", text[end])) ++end;
        // The conversion may be at most 9 characters long from the "%" to its letter; a longer one
        // is escaped like an unknown one.
        const bool integer = end < text.size() && IsIntegerConversion(text[end]) && end - i <= 8;
        // A third integer conversion is escaped as well, because there is no third argument for it
        // to read.
        if (integer && used < 2) {
            safe.append(text, i, end - i + 1);
            ++used;
            i = end;
        } else {
            // The index stays on the "%", so the loop copies the characters after it as ordinary
            // text.
            safe += "%%";
        }
    }
    return FormatMsg(safe, value, param);
}

std::string UIItemCollectionWnd::FormatExpiryDate(const std::string& format, int64_t time) {
    return FormatLocalTime(format, time);
}

UIItemCollectionWnd::UIItemCollectionWnd(int32_t ownId) : UIFrameWnd(false), m_ownId(ownId) {}

UIItemCollectionWnd::~UIItemCollectionWnd() = default;

// Makes the children once and parks those that depend on the item off the window, until ShowItem
// knows what to show. The child list owns them; the members are borrowed pointers, taken before
// each move into AddChild.
void UIItemCollectionWnd::OnCreate(int32_t w, int32_t h) {
    auto viewer = std::make_unique<UITextViewer>();
    viewer->CreateAt(kInfoViewerX, kInfoViewerY, w - kInfoViewerMarginW, h - kInfoViewerMarginH, 0);
    int32_t red = 0, green = 0, blue = 0;
    // The viewer paints its own background, so its colour has to suit the window's: a fixed one
    // for the card comparison, a skin colour for the others. Without a skin manager it stays
    // black.
    if (m_ownId == kCardComparisonWindowId) {
        red = 0xF7, green = 0xDF, blue = 0xC6;
    } else if (CSkinMgr* skin = InstanceCSkinMgr()) {
        const bool compare = m_ownId == kComparisonWindowId;
        skin->GetChipColor(compare ? 30 : 2, compare ? 6 : 2, red, green, blue);
    }
    viewer->SetBackground(red, green, blue);
    m_viewer = viewer.get();
    AddChild(std::move(viewer));
    m_close = MakeCloseButton("ESC", 0);
    // The comparison closes with its partner only.
    if (IsComparison() && m_close) m_close->Enable(false);

    auto illustration = npcwindows::MakeButton("btn_view", ID_ILLUSTRATION);
    illustration->Move(kInfoButtonX, kInfoButtonY);
    m_illustration = illustration.get();
    AddChild(std::move(illustration));

    const std::string stem = kInfoReadSprite;
    for (const int32_t id : {static_cast<int32_t>(ID_READ), static_cast<int32_t>(ID_AUTO_READ)}) {
        auto button = std::make_unique<UISpriteButton>();
        button->SetSprName((stem + ".spr").c_str());
        button->SetActName((stem + ".act").c_str());
        // At least one pixel each way, so a sprite that reports no size still gives a button of
        // valid size.
        button->Create(std::max(1, button->GetFrameWidth(0, 0)), std::max(1, button->GetFrameHeight(0, 0)));
        button->Move(kInfoButtonGone, kInfoButtonGone);
        button->SetId(static_cast<uint32_t>(id));
        button->SetToolTip(MsgStr(id == ID_READ ? kInfoReadTip : kInfoAutoReadTip));
        (id == ID_READ ? m_read : m_autoRead) = button.get();
        AddChild(std::move(button));
    }

    auto grip = std::make_unique<UIResizer>();
    grip->Create(kInfoGripSize, kInfoGripSize);
    grip->SetDirection(7);
    grip->SetBitmap(
        controls::UIPath(m_ownId == kComparisonWindowId ? "basic_interface\\btn_comparison_resize.bmp" : "btn_resize.bmp")
            .c_str());
    grip->SetColors(0xFFFF00FF, 0xFFFF00FF);
    grip->Move(w - 17, h - 17);
    m_grip = grip.get();
    AddChild(std::move(grip));
    if (!m_moveInfo) {
        auto moveInfo = std::make_unique<UIItemMoveInfo>();
        const char* caption = MsgStr(kInfoMoveInfoText);
        const int32_t width = GetTextWidth(caption, 0, 0, 12, false) + 1;
        moveInfo->Create(width, 12);
        moveInfo->SetText(caption, 0, 0, 12, false, true);
        moveInfo->FitToWidth(width, 12);
        moveInfo->SetId(ID_MOVE_INFO);
        moveInfo->Move(kInfoMoveInfoGone, kInfoMoveInfoGone);
        m_moveInfo = moveInfo.get();
        AddChild(std::move(moveInfo));
    }
    m_blinkClock = 0;
}

// How many slots the mouse can hit. Ordinary equipment offers all four, because a card may sit
// beyond the item's own slot count; for other items that count is the limit.
int32_t UIItemCollectionWnd::SlotCount() const {
    if (m_item.IsEquipment() && !m_item.IsPetItem() && !m_item.IsForgedOrSigned()) return kInfoCardSlots;
    return m_item.GetSlotCount();
}

// Prepares the option texts and the height they take together. An option of one line and one of
// two make 29 + 44 = 73 in m_optionBoxesHeight. SetHeight and OnDraw rely on that sum, so this has
// to run before either of them for a new item.
void UIItemCollectionWnd::BuildOptionGroups() {
    m_optionGroups.clear();
    m_optionBoxesHeight = 0;
    if (!m_item.isIdentified) return;
    CLuaBridge* scripts = InfoScripts();
    // The count comes with the record and is held to the array's size before it is used as an
    // index limit.
    const int32_t count = std::clamp(m_item.optionCount, 0, static_cast<int32_t>(ITEM_RECORD::kMaxOptions));
    for (int32_t i = 0; i < count && scripts; ++i) {
        const ITEM_OPTION& option = m_item.options[i];
        if (option.id == 0) continue;
        std::string text;
        // An option the script cannot name is left out and adds no height, so no empty box is
        // drawn for it.
        if (!scripts->Call("GetVarOptionName", "d>s", static_cast<int32_t>(option.id), &text) || text.empty())
            continue;
        std::vector<std::string> lines;
        WrapTextToWidth(FormatOptionText(text, option.value, option.param), kInfoOptionWrap, lines);
        if (lines.empty()) continue;
        m_optionBoxesHeight += static_cast<int32_t>(lines.size()) * kInfoOptionLine + kInfoOptionBoxPad;
        m_optionGroups[i] = std::move(lines);
    }
}

// Hides buttons by moving them above the window, which is why IsIllustrationShown and
// AreReadButtonsShown test for a y of 0 or more. A refresh hides the illustration button even for
// a card.
void UIItemCollectionWnd::PlaceButtons(bool refresh, bool animate) {
    const int32_t id = m_item.GetItemId();
    if (m_illustration)
        m_illustration->Move(kInfoButtonX, refresh ? kInfoButtonGone : (IsCardItem(id) ? kInfoButtonY : kInfoButtonAway));
    // The read buttons are for books the player holds; for an item not carried they are left where
    // they are.
    if (!CarriesItem(id) || !m_read || !m_autoRead) return;
    const bool book = IsBookItem(id);
    const int32_t y = book ? kInfoButtonY : kInfoButtonAway;
    m_read->Move(kInfoButtonX, y);
    m_autoRead->Move(kInfoButtonX + m_read->GetWidth(), y);
    if (!animate) return;
    m_autoRead->SetAnimate(book ? 1 : 0);
    // A clock of 0 means no blinking, so a real time of 0 is raised to 1.
    m_blinkClock = book ? std::max<uint32_t>(1, platform::timeGetTime()) : 0;
}

void UIItemCollectionWnd::AddViewerLine(const std::string& line, int32_t wrap) {
    if (!m_viewer) return;
    // The viewer is handed a separate, NUL-terminated copy of the line.
    std::vector<char> bytes(line.begin(), line.end());
    bytes.push_back('\0');
    m_viewer->AddText(bytes.data(), wrap, false, false);
}

// Rebuilds the viewer's lines from m_item: the expiry line first, then the description, then a pet
// egg's state. FitToDescription counts the resulting lines, so it has to run after this.
void UIItemCollectionWnd::FillDescription() {
    if (!m_viewer) return;
    m_viewer->ClearItems();
    // With font switches on, each text is marked with the user's charset;
    // otherwise one service wraps narrower.
    const std::string tag = g_charsetTag && g_language ? g_language->GetCharsetTag(1) : std::string();
    const bool narrow = !g_charsetTag && g_serviceType == kServiceIndonesia;
    const int32_t wrap = narrow ? kInfoNarrowWrap : kInfoWrap;
    if (m_item.expireTime != 0) {
        // The cast to unsigned before widening keeps a time with its top bit set positive, instead
        // of turning it into a date before 1970.
        const std::string date = FormatExpiryDate(MsgStr(kInfoExpiryFormat), static_cast<uint32_t>(m_item.expireTime));
        AddViewerLine(FormatMsgCut(260, MsgStr(kInfoExpiryLine), tag + date),
                      narrow ? kInfoNarrowWrap : kInfoExpiryWrap);
    }
    for (const char* line : m_item.GetDescLines()) AddViewerLine(tag + (line ? line : ""), wrap);
    if (CClientData::IsPetEggItem(static_cast<uint32_t>(m_item.GetItemId()))) {
        // A pet egg keeps its state in the third slot, with 1 to 5 as known values; anything else
        // gets the unknown text.
        const int32_t state = m_item.slot[2];
        const int32_t text = state >= 1 && state <= 5 ? kInfoEggStates[state - 1] : kInfoEggUnknown;
        AddViewerLine(tag + FormatMsg(MsgStr(kInfoEggLine), MsgStr(text)), wrap);
    }
}

// Replaces the description by the pet's data followed by the item's own lines. A level of -1 means
// there is no pet data, and the description alone is shown.
void UIItemCollectionWnd::ShowPetEgg(const PetEggInfo& egg) {
    if (!m_viewer) return;
    std::vector<std::string> lines;
    if (egg.level != -1) {
        char fullness[64] = {}, intimacy[64] = {};
        CClientData::GetPetFullnessName(egg.fullness, fullness);
        CClientData::GetPetIntimacyName(egg.intimacy, intimacy);
        lines.push_back(egg.name);
        lines.emplace_back(egg.renamed ? kInfoEggRenamed : kInfoEggNotRenamed);
        lines.push_back(std::string(kInfoEggLevel) + std::to_string(egg.level));
        lines.push_back(std::string(kInfoEggFullness) + fullness);
        lines.push_back(std::string(kInfoEggIntimacy) + intimacy);
        lines.emplace_back(egg.accessory ? kInfoEggWorn : kInfoEggNotWorn);
    }
    for (const char* line : m_item.GetDescLines()) lines.emplace_back(line ? line : "");
    // The buttons go back where a plain right click puts them; the auto-read
    // button keeps its blink as it is.
    PlaceButtons(false, false);
    m_viewer->ClearItems();
    for (const std::string& line : lines) AddViewerLine(line, kInfoWrap);
    Invalidate();
    if (UIWindowMgr* windows = InfoWindows()) windows->BringToTop(this);
}

bool UIItemCollectionWnd::HasMoveRestriction() const { return GetItemMoveInfo(m_item.GetItemId()).itemId != 0; }

int32_t UIItemCollectionWnd::MoveInfoRoom() const {
    // Three pixels of space go with the button's height; without a restriction the room is 0 and
    // the callers leave the layout as it is.
    return HasMoveRestriction() && m_moveInfo ? m_moveInfo->GetHeight() + 3 : 0;
}

// The move-restriction button tells the tool tip it opens which item it names.
void UIItemCollectionWnd::BindMoveInfo() {
    if (!m_moveInfo) return;
    m_moveInfo->m_entryValue = m_item.GetItemId();
    m_moveInfo->m_item = m_item;
}

// The move-restriction button stands under the description while the item
// has restrictions and off the window otherwise; a resize puts it a card
// row higher, the next drawing right under the viewer.
void UIItemCollectionWnd::PlaceMoveInfo(bool restricted, int32_t lift) {
    if (!m_moveInfo) return;
    if (!restricted || !m_viewer) {
        m_moveInfo->Move(kInfoMoveInfoGone, kInfoMoveInfoGone);
        return;
    }
    // The viewer's bottom edge, less the lift. The viewer is sized without the room, so at a lift
    // of 0 the button lies in the strip added below it.
    m_moveInfo->Move(m_viewer->GetX(), m_viewer->GetY() + m_viewer->GetHeight() - lift);
}

// A long description makes the window taller by 18 pixels a line past four;
// an item with move restrictions makes room for their button.
void UIItemCollectionWnd::FitToDescription() {
    const int32_t lines = m_viewer ? m_viewer->GetItemCount() : 0;
    const int32_t room = MoveInfoRoom();
    if (lines > 4) {
        // Six lines ask for 18 * 6 - 72 = 36 pixels more. Away from the plain height m_h already
        // contains the room from an earlier SetHeight, which adds it again, so it is taken off
        // here first.
        SetHeight(m_h + 18 * lines - 72 - (room != 0 && m_h != kPlainHeight ? room : 0));
    } else if (room != 0 && m_h == kPlainHeight) {
        // SetHeight would return at once here, because the height it works with is already the
        // plain one. The window is therefore resized directly and the grip moved down by the same
        // room.
        Resize(m_w, kPlainHeight + room);
        BindMoveInfo();
        if (m_grip) m_grip->Move(m_grip->GetX(), m_grip->GetY() + room);
    } else if (room != 0) {
        // With four lines or fewer this asks for the present height or less; SetHeight raises it
        // to its minimum if needed and adds the room.
        SetHeight(m_h + 18 * lines - 72);
    }
}

void UIItemCollectionWnd::PlacePreviewButton() {
    if (m_preview) {
        // The old button is taken out of the child list but kept alive in m_retiredPreview; the
        // next ShowItem releases it.
        m_retiredPreview = RemoveChild(m_preview, false);
        m_preview = nullptr;
    }
    const uint32_t* end = std::end(kInfoPreviewMasks);
    // The whole wear mask has to match an entry: 257 is listed, while 5 is not, although 1 and 4
    // are.
    if (!m_item.isIdentified || std::find(std::begin(kInfoPreviewMasks), end, m_item.wearLocation) == end) return;
    // Hats that are effects rather than looks have nothing to preview.
    bool effectHat = false;
    if (CLuaBridge* scripts = InfoScripts())
        if (!scripts->Call("IsEffectHatItem", "d>b", m_item.GetItemId(), &effectHat)) effectHat = false;
    if (effectHat) return;
    auto button = std::make_unique<UIBasicButton>();
    button->SetCaption(kInfoPreviewWidth, MsgStr(kInfoPreviewText));
    button->Move(kInfoPreviewX, kInfoPreviewY);
    button->SetId(ID_PREVIEW);
    button->SetInvalidateParent(true);
    m_preview = button.get();
    AddChild(std::move(button));
    // The button sits at y 117, so a lower window is raised to hold it.
    if (m_h < kPreviewHeight) SetHeight(kPreviewHeight);
    Invalidate();
}

// Shows a new item or, asked again for the same one without refresh, closes the window. The same
// means equal id text, refining level and slots, so two otherwise equal pieces with different
// cards do not toggle each other. With refresh set the window stays open and is rebuilt.
void UIItemCollectionWnd::ShowItem(const ITEM_RECORD& item, bool refresh, bool compare) {
    if (!refresh && item.itemIdText == m_item.itemIdText && item.refiningLevel == m_item.refiningLevel &&
        std::equal(std::begin(item.slot), std::end(item.slot), std::begin(m_item.slot))) {
        if (UIWindowMgr* windows = InfoWindows()) windows->DeleteWindow(m_ownId);
        return;
    }
    m_retiredPreview.reset();
    // The steps below read m_item and not the argument. The option boxes and m_cardRow must be set
    // before the first SetHeight, which takes its minimum from both.
    m_item = item;
    BuildOptionGroups();
    m_cardRow = m_item.isIdentified && !m_item.IsPetItem() && m_item.IsEquipment();
    m_optionCount = m_item.optionCount;
    if (m_cardRow) {
        if (m_h != 144) {
            // One option box of two lines gives 44 + 149 = 193; OnDraw splits that into 120 for
            // the main frame, 44 for the box and 29 for the card row.
            SetHeight(m_optionBoxesHeight + 149);
            Snap();
        }
    } else if (m_h != kPlainHeight) {
        SetHeight(m_optionBoxesHeight + kPlainHeight);
        Snap();
    }
    const char* res = m_item.GetResName();
    m_imagePath = controls::UIPath((std::string("collection\\") + (res ? res : "") + ".bmp").c_str());
    PlaceButtons(refresh, true);
    FillDescription();
    Invalidate();
    UIWindowMgr* windows = InfoWindows();
    if (windows) windows->BringToTop(this);
    if (refresh && windows)
        if (UIWindow* param = windows->GetWindow(kInfoParamWnd))
            param->SendMsg(this, kInfoParamMsg, reinterpret_cast<intptr_t>(m_item.itemIdText.c_str()),
                           m_item.isIdentified);
    if (m_ownId == kWindowId && compare) ShowComparison();
    // Fitting adds to the current height, so it comes before the preview button, which just raises
    // the result to its own minimum.
    FitToDescription();
    PlacePreviewButton();
}

// With the comparison option on, the worn piece the shown item would
// replace shows beside it; otherwise the comparison goes, alone.
void UIItemCollectionWnd::ShowComparison() {
    UIWindowMgr* windows = InfoWindows();
    CClientData* data = InstanceCClientData();
    if (!windows) return;
    const ITEM_RECORD* worn = data && g_itemCompare != 0 ? data->FindEquipItemFor(m_item) : nullptr;
    if (worn) {
        // The message gets a local copy, so the pointer it carries does not depend on the client
        // data's record while the window is made.
        const ITEM_RECORD shown = *worn;
        if (UIWindow* comparison = windows->MakeWindow(kComparisonWindowId))
            comparison->SendMsg(this, MSG_SHOW, reinterpret_cast<intptr_t>(&shown), 1);
        return;
    }
    // Its pairing takes this window along (both are deleted after the frame).
    windows->DeleteWindow(kComparisonWindowId);
}

// A card slotted in the worn piece's same slot shows beside the card's own window.
void UIItemCollectionWnd::ShowCardComparison(int32_t slot) {
    UIWindowMgr* windows = InfoWindows();
    // The comparison window itself supplies the worn piece's cards; if it is not open there is
    // nothing to compare with.
    const auto* worn = dynamic_cast<UIItemCollectionWnd*>(windows ? windows->GetWindow(kComparisonWindowId) : nullptr);
    if (!worn || slot < 0 || slot >= kInfoCardSlots) return;
    const int32_t value = worn->m_item.slot[slot];
    // An empty slot or a forged or signed mark is no card and would give a record for a wrong id.
    if (value == 0 || value == kInfoForgedMark || value == kInfoSignedMark) return;
    const ITEM_RECORD card = CardRecord(value);
    if (UIWindow* comparison = windows->MakeWindow(kCardComparisonWindowId))
        comparison->SendMsg(this, MSG_SHOW, reinterpret_cast<intptr_t>(&card), 1);
}

void UIItemCollectionWnd::DockComparison(int32_t partnerId, int32_t comparisonId) {
    UIWindowMgr* windows = InfoWindows();
    UIWindow* partner = windows ? windows->GetWindow(partnerId) : nullptr;
    auto* comparison = dynamic_cast<UIItemCollectionWnd*>(windows ? windows->GetWindow(comparisonId) : nullptr);
    if (partner && comparison)
        comparison->UIFrameWnd::Move(partner->GetX() - partner->GetWidth(), partner->GetY());
}

void UIItemCollectionWnd::Move(int32_t x, int32_t y) {
    // The item comparison stands only where window 12 docks it.
    if (m_ownId == kComparisonWindowId) return;
    UIFrameWnd::Move(x, y);
    if (m_ownId == kWindowId || m_ownId == kCardComparisonWindowId) DockComparison(kWindowId, kComparisonWindowId);
    if (m_ownId == kCardWindowId) DockComparison(kCardWindowId, kCardComparisonWindowId);
}

// Only the strip right of the picture drags; the comparison holds still.
void UIItemCollectionWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (IsComparison() || x <= 60 || y > 16) return;
    UIFrameWnd::OnLBtnDown(x, y);
    // Runs after the base handler, because it copies the fade target and start time as they stand
    // at that moment.
    FadeComparisonAlong();
}

void UIItemCollectionWnd::OnLBtnUp(int32_t x, int32_t y) {
    if (IsComparison()) return;
    UIFrameWnd::OnLBtnUp(x, y);
    FadeComparisonAlong();
}

// The comparison fades with its partner while the partner is held.
void UIItemCollectionWnd::FadeComparisonAlong() {
    UIWindowMgr* windows = InfoWindows();
    const int32_t comparisonId = m_ownId == kCardWindowId ? kCardComparisonWindowId : kComparisonWindowId;
    auto* comparison = dynamic_cast<UIItemCollectionWnd*>(windows ? windows->GetWindow(comparisonId) : nullptr);
    if (!comparison) return;
    comparison->m_targetAlpha = m_targetAlpha;
    comparison->m_fadeStartTime = m_fadeStartTime;
}

// Sets the height without the move-restriction button's room, which is added on top, and lays out
// the parts that hang on the bottom edge. The minimum keeps space for the option boxes and the
// card row; kMaxHeight wins if the two limits conflict.
void UIItemCollectionWnd::SetHeight(int32_t height) {
    const int32_t minimum = (m_cardRow ? kCardRowHeight : kPlainHeight) + m_optionBoxesHeight;
    height = std::min(std::max(height, minimum), kMaxHeight);
    if (height == m_h) return;
    // The move-restriction button's room comes on top of the height asked.
    const int32_t room = MoveInfoRoom();
    Resize(m_w, height + room);
    if (room != 0) BindMoveInfo();
    // Without a card row its 29 pixels go back to the viewer and the grip: 69 - 29 = 40 and 46 -
    // 29 = 17, the same distances OnCreate uses.
    const int32_t noRow = m_cardRow ? 0 : kInfoCardRow;
    if (m_viewer)
        m_viewer->Resize(m_w - kInfoViewerMarginW, std::max(1, height - m_optionBoxesHeight - kInfoViewerBottom + noRow));
    if (m_grip) m_grip->Move(m_w - 17, m_h - m_optionBoxesHeight - kInfoGripBottom + noRow);
    PlaceMoveInfo(room != 0, m_cardRow ? kInfoCardRow : 0);
    if (m_viewer) m_viewer->SendMsg(this, 7, 0);
}

// Finds the filled slot under the point, or -1. The screen position is written in both cases, so a
// caller must test the result before using it. At x 30 the slot starts at 27 / 25 * 25 + 4 = 29.
int32_t UIItemCollectionWnd::GetCardSlotAt(int32_t x, int32_t y, int32_t* screenX, int32_t* screenY) {
    int32_t sx = (x - 3) / kInfoSlotWidth * kInfoSlotWidth + 4, sy = m_h - kInfoSlotRowFromBottom;
    int32_t ox = 0, oy = 0;
    GetScreenPos(ox, oy);
    if (screenX) *screenX = ox + sx;
    if (screenY) *screenY = oy + sy;
    if (y <= m_h - kInfoSlotHitFromBottom) return -1;
    const int32_t n = std::min(SlotCount(), kInfoCardSlots);
    for (int32_t i = 0; i < n; ++i)
        if (i * kInfoSlotWidth < x - 3 && x - 3 < i * kInfoSlotWidth + kInfoSlotWidth && m_item.slot[i] != 0) return i;
    return -1;
}

std::vector<std::string> UIItemCollectionWnd::GetDescriptionLines() const {
    std::vector<std::string> lines;
    for (int32_t i = 0; m_viewer && i < m_viewer->GetItemCount(); ++i) lines.push_back(m_viewer->GetItem(i));
    return lines;
}

bool UIItemCollectionWnd::IsIllustrationShown() const { return m_illustration && m_illustration->GetY() >= 0; }

bool UIItemCollectionWnd::AreReadButtonsShown() const { return m_read && m_read->GetY() >= 0; }

void UIItemCollectionWnd::OpenBook(int32_t controlId) {
    UIWindowMgr* windows = InfoWindows();
    if (!windows) return;
    CFile file;
    // The file is opened merely to learn whether the book exists, and closed again before the book
    // window is asked to show it.
    if (!file.Open(BookFilePath(m_item.itemIdText).c_str(), 0, true, false)) {
        windows->SendMsg(kInfoOpenChatMsg);
        windows->SendMsg(kInfoChatLineMsg, reinterpret_cast<intptr_t>(kInfoNoBook), kInfoChatRed);
        return;
    }
    file.Close();
    const std::string id = m_item.itemIdText;  // the book may take this window's place on top
    // The control id goes along so the book window can tell reading from auto-reading.
    if (UIWindow* book = windows->MakeWindow(kInfoBookWnd))
        book->SendMsg(this, kInfoBookOpenMsg, reinterpret_cast<intptr_t>(id.c_str()), controlId, 0);
}

void UIItemCollectionWnd::OnCommand(int32_t controlId) {
    UIWindowMgr* windows = InfoWindows();
    if (!windows) return;
    switch (controlId) {
        case kCloseButtonId: windows->DeleteWindow(m_ownId); return;
        case ID_ILLUSTRATION:
            if (UIWindow* card = windows->MakeWindow(kInfoIllustrationWnd))
                card->SendMsg(this, kInfoIllustrationMsg, reinterpret_cast<intptr_t>(m_item.itemIdText.c_str()),
                              m_item.isIdentified);
            return;
        case ID_READ:
        case ID_AUTO_READ: OpenBook(controlId); return;
        case ID_PREVIEW:
            if (UIWindow* preview = windows->MakeWindow(kInfoPreviewWnd))
                preview->SendMsg(this, kInfoPreviewMsg, reinterpret_cast<intptr_t>(&m_item));
            return;
        default: return;
    }
}

void UIItemCollectionWnd::OnProcess() {
    if (m_blinkClock == 0) return;
    const uint32_t now = platform::timeGetTime();
    // Redraws just the button and restarts the wait from now, so a long frame causes one redraw
    // and not several to catch up.
    if (now > m_blinkClock + kInfoBlinkMs) {
        if (m_autoRead) m_autoRead->Invalidate();
        m_blinkClock = std::max<uint32_t>(1, now);
    }
}

void UIItemCollectionWnd::OnRBtnDown(int32_t x, int32_t y) {
    const int32_t slot = GetCardSlotAt(x, y, nullptr, nullptr);
    UIWindowMgr* windows = InfoWindows();
    if (slot < 0 || !windows) return;
    const ITEM_RECORD card = CardRecord(m_item.slot[slot]);
    // A card beyond the item's own slots is sent as a refresh, so a second right click rebuilds
    // its window and the illustration button is hidden. For a card within them the second click
    // closes the window.
    const bool beyond = slot >= m_item.GetSlotCount();
    if (UIWindow* info = windows->MakeWindow(kCardWindowId))
        info->SendMsg(this, MSG_SHOW, reinterpret_cast<intptr_t>(&card), beyond ? 1 : 0);
    if (m_ownId != kComparisonWindowId) ShowCardComparison(slot);
}

void UIItemCollectionWnd::OnMouseHover(int32_t x, int32_t y) {
    int32_t sx = 0, sy = 0;
    const int32_t slot = GetCardSlotAt(x, y, &sx, &sy);
    if (slot < 0 || !m_cardRow) return;
    const int32_t value = m_item.slot[slot];
    if (value == kInfoForgedMark || value == kInfoSignedMark) return;
    std::string name;
    CardRecord(value).MakeFullName(name);
    int32_t ox = 0, oy = 0;
    GetScreenPos(ox, oy);
    // White for a card in one of the item's own slots; a card beyond them takes the item's name
    // colour.
    const uint32_t colour = slot < m_item.GetSlotCount() ? 0xFFFFFFFFu : m_item.GetNameColor();
    controls::ShowBalloonAt(*this, name, sx - ox, sy - oy, colour);
}

void UIItemCollectionWnd::OnDraw() {
    // Works up from the bottom: without the option boxes, then without the card row, c is where
    // the main frame ends. Height 193 with 44 of boxes gives a = 149 and c = 120. Any room for the
    // move-restriction button falls to the main frame.
    int32_t a = m_h;
    if (m_item.isIdentified && m_optionCount != 0) a -= m_optionBoxesHeight;
    const int32_t c = m_cardRow ? a - kInfoCardRow : a;
    const std::string boxPrefix = controls::UIPath("sysbox_");
    const std::string mainPrefix =
        IsComparison() ? controls::UIPath("basic_interface\\sysbox_comparison_") : boxPrefix;
    DrawFrameBox(mainPrefix.c_str(), 0, 0, m_w, c, 1);
    const char* backing = IsComparison() ? "basic_interface\\collection_Comparison_bg.bmp"
                                         : "basic_interface\\collection_bg.bmp";
    if (CBitmapRes* bg = controls::LoadUIBitmap(controls::UIPath(backing))) DrawBitmap(0, 0, bg, false);
    if (!m_imagePath.empty())
        if (CBitmapRes* picture = controls::LoadUIBitmap(m_imagePath)) DrawBitmap(kInfoPictureX, kInfoPictureY, picture, false);
    DrawItemNameSegments(*this, kInfoNameX, kInfoNameY, m_item, m_item.isIdentified ? 0 : kInfoUnidentifiedColour,
                         false);
    DrawCardRow(c);
    PlaceMoveInfo(GetItemMoveInfo(m_item.GetItemId()).itemId > 0, 0);
}

void UIItemCollectionWnd::DrawCardRow(int32_t c) {
    if (!m_cardRow) return;
    // The card windows frame their option boxes and card row plainly.
    const bool cards = m_ownId == kCardWindowId || m_ownId == kCardComparisonWindowId;
    const std::string rowPrefix = controls::UIPath(!cards && IsComparison() ? "basic_interface\\sysbox_comparison_" : "sysbox_");
    int32_t y = c;
    if (m_item.isIdentified && m_optionCount > 0) {
        for (const auto& [index, lines] : m_optionGroups) {
            DrawFrameBox(rowPrefix.c_str(), 0, y, m_w,
                         static_cast<int32_t>(lines.size()) * kInfoOptionLine + kInfoOptionBoxPad, 1);
            // The steps add up to the box's height: 8 + 15 * (n - 1) + 21 = 15 * n + 14. If they
            // differed, the card row would drift off the window's bottom edge.
            y += 8;
            for (size_t i = 0; i < lines.size(); ++i) {
                TextOut(12, y, lines[i].c_str(), 0, 0, 12, 0);
                if (i + 1 < lines.size()) y += kInfoOptionLine;
            }
            y += 21;
        }
    }
    // The slots of forged and signed pieces do not hold plain cards, so no slot row is drawn for
    // them.
    if (m_item.IsForgedOrSigned()) return;
    DrawFrameBox(rowPrefix.c_str(), 0, y, m_w, kInfoCardRow, 1);
    const int32_t slots = m_item.GetSlotCount();
    for (int32_t i = 0; i < kInfoCardSlots; ++i) {
        const int32_t sx = 4 + kInfoSlotWidth * i, sy = y + 2;
        // A filled slot shows its card even beyond the item's slot count. With a count of 2, empty
        // slots 0 and 1 get the empty picture, 2 and 3 the disabled one.
        if (m_item.slot[i] > 0) {
            DrawItemIconByName(sx, sy, std::to_string(m_item.slot[i]), false);
        } else if (CBitmapRes* slot = controls::LoadUIBitmap(controls::UIPath(
                       m_ownId == kComparisonWindowId ? (i < slots ? "basic_interface\\comparison_empty_card_slot.bmp"
                                                   : "basic_interface\\comparison_disable_card_slot.bmp")
                                      : (i < slots ? "empty_card_slot.bmp" : "disable_card_slot.bmp")))) {
            DrawBitmap(sx, sy, slot, false);
        }
    }
}

void UIItemCollectionWnd::StoreInfo() {
    // Null in the comparisons, because MSG_LAYOUT docks them and returns before it stores a
    // record; their place is not saved.
    if (!m_layout) return;
    m_layout->X() = m_x, m_layout->Y() = m_y, m_layout->W() = m_w, m_layout->H() = m_h;
}

// The layout record's place; a record that fails its check takes the
// defaults, and the window then stands at them scaled from a 640-wide screen:
// centred across, and as far down as the width grows.
void UIItemCollectionWnd::PlaceAtLayout() {
    if (!m_layout) return;
    LayoutContext context;
    if (const UIWindowMgr* windows = InstanceUIWindowMgr()) {
        context.screenWidth = windows->GetScreenWidth();
        context.screenHeight = windows->GetScreenHeight();
    }
    if (m_layout->Check(context)) {
        // The base's Move skips the docking in the override; MSG_LAYOUT docks the comparison
        // itself once the place is set.
        UIFrameWnd::Move(m_layout->X(), m_layout->Y());
        return;
    }
    const int64_t width = context.screenWidth;
    // On a screen 1280 wide a default of (100, 50) becomes (320 + 100, 50 * 1280 / 640) = (420,
    // 100). The product is taken in 64 bits so it cannot overflow.
    UIFrameWnd::Move(static_cast<int32_t>((width - 640) / 2 + m_layout->X()),
                     static_cast<int32_t>(static_cast<int64_t>(m_layout->Y()) * width / 640));
}

intptr_t UIItemCollectionWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                      intptr_t x, intptr_t y) {
    switch (message) {
        case kCommandMsg: OnCommand(static_cast<int32_t>(wparam)); return 0;
        case MSG_RESIZE:
            // 7 is the direction OnCreate gave the grip. Just the height in x is used, so the
            // window keeps its width.
            if (wparam == 7) SetHeight(static_cast<int32_t>(x));
            return 0;
        case MSG_SHOW:
            // lparam asks for a refresh, and x can forbid the comparison. A null record is
            // ignored.
            if (wparam) ShowItem(*reinterpret_cast<const ITEM_RECORD*>(wparam), lparam != 0, x != iteminfo::kShowAlone);
            return 0;
        case MSG_PET_EGG:
            if (wparam) ShowPetEgg(*reinterpret_cast<const PetEggInfo*>(wparam));
            return 0;
        case MSG_LAYOUT: {
            const bool cards = m_ownId == kCardWindowId || m_ownId == kCardComparisonWindowId;
            const int32_t partnerId = cards ? kCardWindowId : kWindowId;
            if (IsComparison()) {
                // A comparison just made is not yet known by its id: it docks itself.
                UIWindowMgr* windows = InfoWindows();
                if (UIWindow* partner = windows ? windows->GetWindow(partnerId) : nullptr)
                    UIFrameWnd::Move(partner->GetX() - partner->GetWidth(), partner->GetY());
                return 0;
            }
            // The record is borrowed: StoreInfo writes the place and size back through this
            // pointer, so it must stay valid until then.
            m_layout = reinterpret_cast<LayoutRecord*>(wparam);
            PlaceAtLayout();
            DockComparison(partnerId, cards ? kCardComparisonWindowId : kComparisonWindowId);
            return 0;
        }
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void RegisterItemCollectionWindows() {
    // Each id gets its own factory, through which MakeWindow can create the window; the ids must
    // be registered before ShowItem or a right click on a card asks for them.
    UIWindowMgr::RegisterWindow(UIItemCollectionWnd::kWindowId, [] { return std::make_unique<UIItemCollectionWnd>(); });
    UIWindowMgr::RegisterWindow(UIItemCollectionWnd::kComparisonWindowId,
                                [] { return std::make_unique<UIItemCollection_ComparisonWnd>(); });
    UIWindowMgr::RegisterWindow(UIItemCollectionWnd::kCardWindowId,
                                [] { return std::make_unique<UICombinedCardItemCollectionWnd>(); });
    UIWindowMgr::RegisterWindow(UIItemCollectionWnd::kCardComparisonWindowId,
                                [] { return std::make_unique<UICombinedCardItemCollection_ComparisonWnd>(); });
}
