/*
 * Lets the player refine an item: place it, pick a material and perhaps a blessing, send the
 * request and watch the outcome. A drop sends a request for the materials, and SetMaterials takes
 * in the list and makes the window ready. Refine sends the choice, and a kMsgState message starts
 * the refining animation with its outcome held back in m_pendingResult. A list that comes in
 * meanwhile is kept aside until OnProcess reaches the animation's end, where ApplyResult takes it
 * over and the result state begins. m_refineState decides what is drawn and which clicks count.
 */
#include "ui/windows/uirefiningwnd.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "app/soundmgr.h"
#include "base/bytereader.h"
#include "base/bytewriter.h"
#include "base/format.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "network/connection.h"
#include "platform/clock.h"
#include "ui/controls/controlservices.h"
#include "ui/numberstring.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/itemnamesegments.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/shopwindowsupport.h"

namespace {

using RefineWnd = UIRefiningWnd;

constexpr const char* kRefineFolder = "refining_vessara\\";
constexpr const char* kRefineSoundFolder = "effect\\refine\\";
constexpr int32_t kRefineMsgTitle = 2966, kRefineMsgCloseCaption = 218, kRefineMsgNoDude = 2968, kRefineMsgNoBlessing = 2969;
constexpr int32_t kRefineMsgNoMaterials = 2970, kRefineMsgBlessingOn = 2967, kRefineMsgOptions = 2600;
constexpr int32_t kRefineMsgRateLabel = 2974, kRefineMsgSucceeded = 2971, kRefineMsgFailed = 2972, kRefineMsgItemLost = 3246;
constexpr int32_t kRefineMsgAgainNoDude = 3244, kRefineMsgBlessingGone = 3242, kRefineMsgMaterialGone = 3243, kRefineMsgFewBlessings = 3245;
constexpr int32_t kRefineMsgAgain = 3241, kRefineMsgAgainRate = 3285, kRefineMsgReturn = 2973;
constexpr int32_t kRefineMsgChatSuccess = 498, kRefineMsgChatFailure = 499, kRefineMsgChatFailure5 = 1537;
constexpr uint32_t kRefineChatResultColour = 0xFFFF00;
// The long time is used only by ApplyResult, for warnings that come with a result; refused clicks
// and drops get the short one.
constexpr int32_t kRefineNoticeShortMs = 3000, kRefineNoticeLongMs = 5000;
// Frames of each state's animation (wait, ready, refining, success, the failures).
constexpr std::array<int32_t, 7> kRefineFrameCounts = {4, 3, 14, 17, 20, 20, 20};
constexpr int32_t kRefineSoundFrame1 = 7, kRefineSoundFrame2 = 12;
// Where a finished result animation starts over: success repeats frames 13 to 16 of its 17, a
// failure 18 and 19 of its 20.
constexpr int32_t kRefineSuccessLoop = 13, kRefineFailureLoop = 18;
// The refining animation's pictures show the blessing only up to this frame.
constexpr int32_t kRefineProcessBlessingFrames = 8;
// The top line shows the rate during the refining's first frames.
constexpr int32_t kRefineRateLineFrames = 4;
constexpr int32_t kRefineTitleBottom = 17;
// Screen areas in window coordinates.
constexpr int32_t kRefineSlotLeft = 11, kRefineSlotStep = 49, kRefineSlotWidth = 46, kRefineSlotTop = 55, kRefineSlotBottom = 107;
// Slot 4 is the last of the five and ends at 11 + 4 * 49 + 46 = 253. It holds the blessing when
// the materials leave it free.
constexpr int32_t kRefineSlotRight = 253, kRefineBlessingSlot = 4, kRefineMaxSlots = 5;
struct RefineArea {
    int32_t left, top, right, bottom;
    // Both edges belong to the area, so 109 to 155 is 47 pixels wide.
    bool Contains(int32_t x, int32_t y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};
constexpr RefineArea kRefinePlacedArea = {109, 201, 155, 247};
constexpr RefineArea kRefineSelectedArea = {81, 150, 105, 174};
constexpr RefineArea kRefineBlessingArea = {161, 150, 185, 174};

// Colours as (red, green, blue), kept as the text routines take them.
constexpr uint32_t RefineRgb(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }
constexpr uint32_t kRefineOutlineColour = RefineRgb(194, 194, 194);
// Red is the lowest byte: (23, 33, 70) becomes 0x462117.
constexpr uint32_t kRefineNameColour = RefineRgb(23, 33, 70), kRefineLabelColour = RefineRgb(31, 43, 66), kRefineRateColour = RefineRgb(42, 97, 222);
constexpr uint32_t kRefineDimColour = RefineRgb(74, 100, 148), kRefineDarkColour = RefineRgb(18, 27, 62), kRefineSuccessColour = RefineRgb(31, 28, 14);
constexpr uint32_t kRefineAgainDimColour = RefineRgb(51, 67, 111), kRefineWhite = RefineRgb(255, 255, 255);
constexpr uint32_t kRefineWarningColour = RefineRgb(202, 21, 46), kRefineNoticeColour = RefineRgb(28, 40, 196);
// A colour code inside the text, written red first: CA152E is 202, 21, 46, the same red as
// kRefineWarningColour. The texts that use it switch back with ^000000.
constexpr const char* kRefineShortPrefix = "^CA152E";

// The hint of a material by its item id; 0 for none.
int32_t RefineHintFor(uint32_t itemId) {
    // The result is a message number for MsgStr, which ChooseSlot shows as a lasting notice.
    switch (itemId) {
        case 984: case 985: case 1010: case 1011: case 7619: case 7620: return 2988;
        case 6225: case 6226: case 6240: case 6241: case 6327: case 6906: case 6910: case 6911: return 2989;
        case 6223: case 6224: return 2990;
        default: return 0;
    }
}

std::string RefinePath(const std::string& name) { return controls::UIPath((kRefineFolder + name).c_str()); }

// A 32-bit count of milliseconds that wraps around after about 49.7 days. Times are therefore
// compared by their difference, never directly.
uint32_t RefineNow() { return platform::timeGetTime(); }

void PlayRefineSound(const char* name) {
    if (CSoundMgr* sound = InstanceCSoundMgr()) sound->PlayWave(std::string(kRefineSoundFolder) + name, 0, 0, 0, 250, 40, 1.0f);
}

// Sends a packet only if its length is the one the connection knows for its id, and otherwise
// drops it without a word. The id is read from the first two bytes, low byte first, so each caller
// has to write it before anything else.
void SendRefinePacket(std::vector<uint8_t> packet) {
    if (packet.size() != static_cast<size_t>(CTevConnection::GetPacketSize(static_cast<int>(packet[0] | packet[1] << 8))))
        return;
    InstanceCTevConnection().SendPacket(static_cast<int>(packet.size()), packet.data());
}

void RefineChatLine(int32_t msg, uint32_t colour) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(msg)), colour, 0, 0);
}

// True if the inventory entry with this index is in one of the two swap sets. An index of 0 marks
// an empty place in a set, so asking for 0 gives false.
bool RefineInSwapSet(const CClientData& data, int32_t index) {
    for (const auto* set : {&data.m_swapSet1, &data.m_swapSet2})
        for (const ITEM_RECORD& item : *set)
            if (item.index != 0 && item.index == index) return true;
    return false;
}

// Makes a record from an id alone, for icons, names and item info of things the character may not
// hold. It has no inventory index, so it must not be used in a request.
ITEM_RECORD RefineRecordOfId(uint32_t itemId) {
    ITEM_RECORD item;
    item.SetItemId(static_cast<int32_t>(itemId));
    item.isIdentified = 1;
    return item;
}

}  // namespace

// --- Materials -----------------------------------------------------------------

std::vector<REFINE_MATERIAL> REFINE_MATERIAL::ReadList(std::span<const uint8_t> bytes) {
    std::vector<REFINE_MATERIAL> list;
    ByteReader reader(bytes);
    // Each turn reads 4 + 1 + 4 = 9 bytes. The division counts whole entries only, so a cut-off
    // one at the end is left out.
    for (size_t n = bytes.size() / kWireSize; n > 0; --n) {
        REFINE_MATERIAL entry;
        entry.itemId = reader.U32();
        entry.rate = reader.U8();
        entry.cost = reader.U32();
        // A failed read ends the list but keeps the entries already complete.
        if (reader.Failed()) break;
        list.push_back(entry);
    }
    return list;
}

// --- Notice ----------------------------------------------------------------------

void UIRefining_Notice::Redraw() {
    Invalidate();
    if (m_parent) m_parent->Invalidate();
}

// Keeps two texts: a lasting one, set with a duration of 0, and a timed one that covers it. With
// "blessing on" set as lasting and a warning given 3000 ms, the warning shows for three seconds
// and OnProcess then brings the lasting text back. A null text counts as empty.
void UIRefining_Notice::SetText(const char* text, int32_t durationMs, bool warning) {
    m_shown = text ? text : "";
    m_warning = warning;
    if (durationMs > 0) {
        // Taken only for the first of several timed texts. A second one would find the notice
        // already shown by the first, and it would then stay open after the time is up.
        if (!m_timed) m_wasHidden = GetShow() == 0;
        m_timed = true;
        m_expiry = RefineNow() + static_cast<uint32_t>(durationMs);
        SetShow(1);
    } else {
        // Replaces the visible text at once, even while a timed one runs; when that time ends,
        // OnProcess puts this same text back.
        m_lasting = m_shown;
        m_lastingWarning = warning;
    }
    Redraw();
}

// Drops the lasting and the timed text together, and hides the notice again if a timed text had
// opened it.
void UIRefining_Notice::Clear() {
    m_lasting.clear();
    m_shown.clear();
    m_lastingWarning = m_warning = false;
    if (m_timed && m_wasHidden) SetShow(0);
    m_timed = false;
    Redraw();
}

void UIRefining_Notice::OnProcess() {
    // The signed difference stays right when the clock wraps: with an expiry of 0x10 and a clock
    // of 0xFFFFFFF0 it is -32, so the text stays for another 32 ms.
    if (!m_timed || static_cast<int32_t>(RefineNow() - m_expiry) < 0) return;
    m_timed = false;
    if (m_wasHidden) SetShow(0);
    m_shown = m_lasting;
    m_warning = m_lastingWarning;
    Redraw();
}

void UIRefining_Notice::OnDraw() {
    ClearDC(controls::kColorKey);
    if (m_shown.empty()) return;
    DrawBitmap(0, 3, controls::LoadUIBitmap(RefinePath("ico_notice.bmp")), true);
    std::vector<std::string> lines;
    // The icon takes the first 18 pixels, which leaves 176 of the notice's 194 for text. The lower
    // limit of 1 keeps the width positive on a narrow window.
    SplitTextLines(m_shown.c_str(), std::max(1, m_w - 18), 0, 11, false, lines);
    // Centres the block of lines: in a height of 22, one line starts at 5 and two start at 0.
    // Three would start at -5 and be cut at both ends.
    const int32_t top = (m_h - 11 * static_cast<int32_t>(lines.size())) / 2;
    for (size_t i = 0; i < lines.size(); ++i)
        TextOut(18, top + 11 * static_cast<int32_t>(i), lines[i].c_str(), static_cast<int32_t>(lines[i].size()), 0, 11,
                m_warning ? kRefineWarningColour : kRefineNoticeColour);
}

// --- Buttons ---------------------------------------------------------------------

void UIRefiningButtonBase::SetDisabledLook(bool on) {
    // Changes only the look and what OnLBtnUp does. The button stays enabled in the sense of
    // Enable, which is set separately.
    m_disabledLook = on;
    Invalidate();
}

void UIRefiningButtonBase::SetSuccess(bool success) {
    m_success = success;
    // The refine button never sets a stem, so for it only the flag changes.
    if (m_stem) SetStemBitmaps(m_stem);
    Invalidate();
}

void UIRefiningButtonBase::SetStemBitmaps(const char* stem) {
    // The pointer is kept for later calls from SetSuccess, not the text, so the stem has to
    // outlive the button, as a literal does.
    m_stem = stem;
    const char* look = m_success ? "success" : "fail";
    // The stem holds a %s for the outcome: "bt_refining_again_%s" after a success gives
    // "bt_refining_again_success_normal.bmp".
    const std::string normal = RefinePath(FormatStdString(stem, look) + "_normal.bmp");
    SetBitmapName(normal.c_str(), BITMAP_NORMAL);
    SetBitmapName(normal.c_str(), BITMAP_OVER);
    SetBitmapName(RefinePath(FormatStdString(stem, look) + "_press.bmp").c_str(), BITMAP_PRESSED);
}

void UIRefiningButtonBase::Enable(bool enable) {
    UIButton::Enable(enable);
    // Without this a button disabled in the middle of a press would go on holding the mouse.
    if (!enable && controls::HoldsCapture(this)) controls::ReleaseCapture();
}

void UIRefiningButtonBase::OnLBtnUp(int32_t x, int32_t y) {
    // The dim look takes no clicks: the choice it stands for cannot be refined.
    if (m_disabledLook) {
        // The base class is not called on this path, so the pressed state and the mouse capture
        // have to be undone here; otherwise the button would stay down.
        m_pressed = false;
        m_state = STATE_NORMAL;
        if (controls::HoldsCapture(this)) controls::ReleaseCapture();
        Invalidate();
        return;
    }
    UIButton::OnLBtnUp(x, y);
}

UIRefining_BtnRefining::UIRefining_BtnRefining() {
    const std::string normal = RefinePath("bt_refining_normal.bmp");
    SetBitmapName(normal.c_str(), BITMAP_NORMAL);
    SetBitmapName(normal.c_str(), BITMAP_OVER);
    SetBitmapName(RefinePath("bt_refining_press.bmp").c_str(), BITMAP_PRESSED);
    // Only this button has a picture of its own for the dim look; the again button keeps its
    // picture and changes its text.
    SetBitmapName(RefinePath("bt_refining_disable.bmp").c_str(), BITMAP_DISABLED);
}

void UIRefining_BtnRefining::OnDraw() {
    const std::string& picture = GetBitmapName(m_disabledLook ? BITMAP_DISABLED : (m_state == STATE_PRESSED ? BITMAP_PRESSED : BITMAP_NORMAL));
    DrawBitmap(0, 0, controls::LoadUIBitmap(picture), true);
    // The texts move together with the picture while the button is held down.
    const int32_t dy = PressedShift();
    const char* title = MsgStr(kRefineMsgTitle);
    const int32_t width = GetTextWidth(title, static_cast<int32_t>(std::strlen(title)), 0, 13, true);
    TextOut((m_w - width) / 2, 11 + dy, title, static_cast<int32_t>(std::strlen(title)), 0, 12,
            m_disabledLook ? kRefineDimColour : kRefineDarkColour, true);
    // Without a usable choice there is no cost to show.
    if (m_disabledLook) return;
    const std::string cost = MakeNumberString(m_cost, 0);
    TextOutRightAligned(83, 28 + dy, cost.c_str(), static_cast<int32_t>(cost.size()), 0, 12, kRefineWhite, true);
}

UIRefining_BtnAgain::UIRefining_BtnAgain() { SetStemBitmaps("bt_refining_again_%s"); }

void UIRefining_BtnAgain::OnDraw() {
    DrawBitmap(0, 0, controls::LoadUIBitmap(GetBitmapName(m_state == STATE_PRESSED ? BITMAP_PRESSED : BITMAP_NORMAL)), true);
    const int32_t dy = PressedShift();
    // The dim button shows its caption alone, set lower at 14. The usable one moves it up to 9 to
    // make room for the rate and the cost.
    if (m_disabledLook) {
        TextOutCentered(0, 14 + dy, MsgStr(kRefineMsgAgain), m_w, 0, 12, kRefineAgainDimColour);
        return;
    }
    TextOutCentered(0, 9 + dy, MsgStr(kRefineMsgAgain), m_w, 0, 12, m_success ? kRefineSuccessColour : kRefineDarkColour);
    TextOutCentered(0, 22 + dy, FormatMsg(MsgStr(kRefineMsgAgainRate), m_rate).c_str(), m_w, 0, 11, 0);
    TextOutCentered(0, 38 + dy, MakeNumberString(m_cost, 0).c_str(), m_w, 0, 11, kRefineWhite, true);
}

UIRefining_BtnReturn::UIRefining_BtnReturn() { SetStemBitmaps("bt_refining_return_%s"); }

void UIRefining_BtnReturn::OnDraw() {
    DrawBitmap(0, 0, controls::LoadUIBitmap(GetBitmapName(m_state == STATE_PRESSED ? BITMAP_PRESSED : BITMAP_NORMAL)), true);
    TextOutCentered(0, 14 + PressedShift(), MsgStr(kRefineMsgReturn), m_w, 0, 12, m_success ? kRefineSuccessColour : kRefineDarkColour);
}

// --- The window ------------------------------------------------------------------

UIRefiningWnd::UIRefiningWnd() : UIFrameWnd(false) {}

UIRefiningWnd::~UIRefiningWnd() = default;

void UIRefiningWnd::OnCreate(int32_t w, int32_t h) {
    MakeBaseButton();
    MakeCloseButton("", w);
    auto close = std::make_unique<UIBasicButton>();
    close->SetCaption(56, MsgStr(kRefineMsgCloseCaption));
    close->Move(204, 322);
    close->SetId(ID_CLOSE);
    AddChild(std::move(close));

    // Gives a button the size of its largest picture, at least 1 by 1, then hands it to the
    // window. The raw pointer is taken before the move and stays usable as long as the window
    // keeps the child.
    const auto place = [this](auto button, int32_t id, int32_t x, int32_t y) {
        auto* raw = button.get();
        raw->Create(std::max(1, raw->GetLargestWidth()), std::max(1, raw->GetLargestHeight()));
        raw->Move(x, y);
        raw->SetId(static_cast<uint32_t>(id));
        AddChild(std::move(button));
        return raw;
    };
    m_refineButton = place(std::make_unique<UIRefining_BtnRefining>(), ID_REFINE, 84, 262);
    m_returnButton = place(std::make_unique<UIRefining_BtnReturn>(), ID_RETURN, 20, 267);
    m_againButton = place(std::make_unique<UIRefining_BtnAgain>(), ID_AGAIN, 142, 267);
    auto notice = std::make_unique<UIRefining_Notice>();
    notice->Create(194, 22);
    notice->Move(6, 322);
    // The window owns the notice as a child; m_notice only points to it.
    m_notice = notice.get();
    AddChild(std::move(notice));
    (void)h;
    // Has to come last: SetState goes through SetButtonsForChoice, which uses all three button
    // pointers.
    SetState(STATE_WAIT, kNoResult);
}

std::string UIRefiningWnd::DisplayText(const ITEM_RECORD& item) {
    // The name as the item windows build it, slot count included.
    ItemNameSegments segments;
    MakeItemNameSegments(*this, item, segments, false, true);
    const std::string& name = segments.text;
    // The option count is added only for an identified item that has options.
    if (item.isIdentified != 0 && item.optionCount > 0) return FormatMsg(MsgStr(kRefineMsgOptions), name.c_str(), item.optionCount);
    return name;
}

// Adds up all inventory entries with this id, so two stacks of 3 and 4 give 7. An id of 0 or
// missing client data gives 0.
int32_t UIRefiningWnd::HeldCount(int32_t itemId) {
    const CClientData* data = InstanceCClientData();
    if (!data || itemId == 0) return 0;
    int32_t held = 0;
    for (const ITEM_RECORD& item : data->m_inventory)
        if (item.index != 0 && item.GetItemId() == itemId) held += item.count;
    return held;
}

// Null when nothing is chosen or the choice lies outside the list, so callers need no range check
// of their own. The pointer leads into m_materials and must not be kept across a change of that
// list.
const REFINE_MATERIAL* UIRefiningWnd::Selected() const {
    if (m_selected < 0 || m_selected >= static_cast<int32_t>(m_materials.size())) return nullptr;
    return &m_materials[static_cast<size_t>(m_selected)];
}

// 0 when no item is placed or no material chosen.
int32_t UIRefiningWnd::GetSelectedCost() const {
    const REFINE_MATERIAL* material = Selected();
    return m_placed.index != 0 && material ? static_cast<int32_t>(material->cost) : 0;
}

// 0 without an item or a choice, which the top line of the window then shows as 0%.
int32_t UIRefiningWnd::GetSelectedRate() const {
    const REFINE_MATERIAL* material = Selected();
    return m_placed.index != 0 && material ? material->rate : 0;
}

// The blessing takes slot 4, so it is offered only with at most four materials and a needed count
// of at least 1. A fifth material takes its place.
bool UIRefiningWnd::HasBlessingSlot() const {
    return m_materials.size() <= static_cast<size_t>(kRefineBlessingSlot) && m_blessingCount >= 1;
}

// The refine button is switched on but dim; OnProcess lights it once an item and a material are
// chosen. The two buttons for a result are off until ApplyResult turns them on.
void UIRefiningWnd::SetButtonsForChoice() {
    m_refineButton->Enable(true);
    m_refineButton->SetDisabledLook(true);
    m_returnButton->Enable(false);
    m_againButton->Enable(false);
}

// Starts a state from its first frame. pendingResult matters for the refining state: it is the
// state that follows when the animation has run out, for example STATE_SUCCESS.
void UIRefiningWnd::SetState(int32_t state, int32_t pendingResult) {
    // Every accepted state is a valid index into kRefineFrameCounts, which OnProcess reads without
    // a check.
    if (state < STATE_WAIT || state > STATE_FAIL6) return;
    m_refineState = state;
    m_pendingResult = pendingResult;
    m_frameStart = RefineNow();
    m_frame = 0;
    if (state <= STATE_READY) m_pendingResult = kNoResult;
    // This comparison and others like it rely on the order wait, ready, refining, success,
    // failures.
    if (state <= STATE_REFINING) SetButtonsForChoice();
    // The chat line is written as a result state begins, after the refining animation, so it does
    // not give the outcome away early.
    switch (state) {
        case STATE_SUCCESS: RefineChatLine(kRefineMsgChatSuccess, kRefineChatResultColour); break;
        case STATE_LOST:
        case STATE_FAIL6: RefineChatLine(kRefineMsgChatFailure, kRefineChatResultColour); break;
        case STATE_FAIL5: RefineChatLine(kRefineMsgChatFailure5, kRefineChatResultColour); break;
        default: break;
    }
    Invalidate();
}

// Empties the window back to waiting. It also lifts the block on a new request, which Refine had
// set.
void UIRefiningWnd::ClearItem() {
    m_requestPending = false;
    m_placed = ITEM_RECORD();
    m_placedText.clear();
    m_selected = -1;
    m_materials.clear();
    m_blessing = false;
    m_blessingCount = 0;
    m_notice->Clear();
    m_refineButton->SetCost(0);
    SetState(STATE_WAIT, kNoResult);
    Invalidate();
}

// Takes a material list in one of two ways, depending on the state. While waiting or ready it
// places the item and opens the choice. Later it only stores the item and list for ApplyResult, so
// the window does not change while the refining still runs.
void UIRefiningWnd::SetMaterials(int32_t index, int32_t count, const REFINE_MATERIAL* entries, int32_t blessingCount) {
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    // A null pointer or a count of 0 or less gives an empty list.
    const std::vector<REFINE_MATERIAL> list(entries, entries + (entries && count > 0 ? count : 0));
    if (m_refineState <= STATE_READY) {
        // No materials: the item is not placed, and whatever was placed before stays.
        if (index == -1 || list.empty()) {
            m_notice->SetText(MsgStr(kRefineMsgNoMaterials), kRefineNoticeShortMs, true);
            return;
        }
        const ITEM_RECORD item = data->GetInventoryItemByIndex(index);
        // The item may have left the inventory between the request and this list.
        if (item.index == 0) return;
        m_placed = item;
        m_placedText = DisplayText(item);
        m_materials = list;
        m_selected = -1;
        m_blessingCount = blessingCount;
        m_blessing = false;
        m_notice->Clear();
        // Sets the refine button dim again, since a new list starts with no material chosen.
        SetState(STATE_READY, kNoResult);
        m_requestPending = false;
        return;
    }
    // A list for another item than the placed one is ignored.
    if (index != m_placed.index) return;
    const ITEM_RECORD item = data->GetInventoryItemByIndex(index);
    // If the item is no longer in the inventory, the placed record stands in, so there is still an
    // icon and a name to show.
    m_result = item.index != 0 ? item : m_placed;
    m_resultText = DisplayText(m_result);
    m_nextMaterials = list;
    m_nextBlessingCount = blessingCount;
}

// Takes over the item and list that SetMaterials kept aside and decides whether the same refining
// can be asked for again. It reads the outcome from m_pendingResult, so it has to run before
// SetState overwrites that.
void UIRefiningWnd::ApplyResult() {
    const CClientData* data = InstanceCClientData();
    m_notice->Clear();
    if (m_result.index != 0) {
        m_placed = m_result;
        m_placedText = m_resultText;
    }
    m_refineButton->Enable(false);
    m_returnButton->Enable(true);
    m_againButton->Enable(true);
    // Starts from the usable look. Each check below can only dim the button, so the order of the
    // checks cannot light it up again.
    m_againButton->SetDisabledLook(false);
    const bool success = m_pendingResult == STATE_SUCCESS;
    m_returnButton->SetSuccess(success);
    m_againButton->SetSuccess(success);
    if (m_pendingResult == STATE_LOST) m_againButton->SetDisabledLook(true);

    // The id and cost are copied now because the pointer leads into m_materials, which is replaced
    // further down.
    const REFINE_MATERIAL* old = Selected();
    const uint32_t oldId = old ? old->itemId : 0;
    const int32_t oldCost = old ? static_cast<int32_t>(old->cost) : 0;
    // The size of the new list stands for "not found".
    size_t found = m_nextMaterials.size();
    for (size_t i = 0; old && i < m_nextMaterials.size(); ++i)
        if (m_nextMaterials[i].itemId == oldId) {
            found = i;
            break;
        }
    const int32_t dude = data ? data->m_dude : 0;
    if (oldCost > dude) {
        m_notice->SetText(MsgStr(kRefineMsgAgainNoDude), kRefineNoticeLongMs, true);
        m_againButton->SetDisabledLook(true);
    } else {
        m_againButton->SetCost(oldCost);
    }

    m_blessingCount = m_nextBlessingCount;
    if (m_blessing) {
        if (m_nextBlessingCount == 0) {
            m_blessing = false;
            m_notice->SetText(MsgStr(kRefineMsgBlessingGone), kRefineNoticeLongMs, true);
            m_againButton->SetDisabledLook(true);
        } else {
            m_notice->SetText(MsgStr(kRefineMsgBlessingOn), 0, false);
            // The blessing stays on only if enough are held for another try: with 2 held and 3
            // needed it goes off and the again button turns dim.
            if (HeldCount(kBlessingItemId) < m_blessingCount) {
                m_blessing = false;
                m_notice->SetText(MsgStr(kRefineMsgFewBlessings), kRefineNoticeLongMs, true);
                m_againButton->SetDisabledLook(true);
            }
        }
    }

    if (m_nextMaterials.empty()) {
        m_materials.clear();
        m_selected = -1;
        m_notice->SetText(MsgStr(kRefineMsgNoMaterials), kRefineNoticeLongMs, true);
        m_againButton->SetDisabledLook(true);
    } else {
        // True if both lists have the same length and each old material is in the new one, in
        // whatever order.
        bool same = m_nextMaterials.size() == m_materials.size();
        for (size_t i = 0; same && i < m_materials.size(); ++i)
            same = std::any_of(m_nextMaterials.begin(), m_nextMaterials.end(),
                               [&](const REFINE_MATERIAL& m) { return m.itemId == m_materials[i].itemId; });
        m_materials = m_nextMaterials;
        // The rate of the old selection's place, only when the new list has that place.
        if (m_selected >= 0 && m_selected < static_cast<int32_t>(m_materials.size()))
            m_againButton->SetRate(m_materials[static_cast<size_t>(m_selected)].rate);
        if (same && found < m_materials.size()) {
            // The choice follows the material, not its place: if it moved from slot 0 to slot 1,
            // slot 1 is now selected.
            m_selected = static_cast<int32_t>(found);
            std::string name;
            RefineRecordOfId(m_materials[found].itemId).MakeFullName(name);
            m_againButton->SetToolTip(name.c_str());
            // The material is still accepted for the item, but the last one has been used up.
            if (HeldCount(static_cast<int32_t>(m_materials[found].itemId)) <= 0) {
                m_notice->SetText(MsgStr(kRefineMsgMaterialGone), kRefineNoticeLongMs, true);
                m_againButton->SetDisabledLook(true);
            }
        } else {
            // With other materials on offer the old choice no longer holds, and the player has to
            // go back and pick anew.
            m_selected = -1;
            m_notice->SetText(MsgStr(kRefineMsgBlessingGone), kRefineNoticeLongMs, true);
            m_againButton->SetDisabledLook(true);
        }
    }
    // From here on Refine accepts a new request; until now the flag held back a second one.
    m_requestPending = false;
    Invalidate();
}

void UIRefiningWnd::OnProcess() {
    m_notice->OnProcess();
    // Lights the refine button on the first tick after a material is chosen. SetButtonsForChoice
    // dims it at the start of each choice, and the test for the dim look keeps this from running
    // on every tick.
    if (m_refineState == STATE_READY && m_placed.index != 0 && Selected() && m_refineButton->HasDisabledLook()) {
        m_refineButton->SetDisabledLook(false);
        m_refineButton->SetCost(GetSelectedCost());
        Invalidate();
    }
    const int32_t count = kRefineFrameCounts[static_cast<size_t>(m_refineState)];
    const uint32_t now = RefineNow();
    // At most one frame is taken per call, once more than kFrameDelayMs has passed. The unsigned
    // difference also holds when the clock wraps.
    if (m_frame >= count || now - m_frameStart <= static_cast<uint32_t>(kFrameDelayMs)) return;
    ++m_frame;
    // Both sounds play once per refining, since the animation holds at frame 13 and does not come
    // back to frames 7 and 12.
    if (m_refineState == STATE_REFINING && m_frame == kRefineSoundFrame1) PlayRefineSound("bs_refine_1.wav");
    if (m_refineState == STATE_REFINING && m_frame == kRefineSoundFrame2) PlayRefineSound("bs_refine_2.wav");
    if (m_frame >= count) {
        switch (m_refineState) {
            case STATE_WAIT: m_frame = 0; break;
            case STATE_SUCCESS: m_frame = kRefineSuccessLoop; break;
            case STATE_LOST: case STATE_FAIL5: case STATE_FAIL6: m_frame = kRefineFailureLoop; break;
            // Ready and refining hold their last picture. The next step runs past the end again,
            // so a refining without a result simply stays there.
            default: m_frame = count - 1; break;
        }
        if (m_refineState == STATE_REFINING) {
            const int32_t result = m_pendingResult;
            if (result == STATE_SUCCESS) PlayRefineSound("bs_refine_success.wav");
            else if (result >= STATE_LOST && result <= STATE_FAIL6) PlayRefineSound("bs_refine_failed.wav");
            // Without a valid result, such as kNoResult, the window stays in the refining state.
            if (result >= STATE_SUCCESS && result <= STATE_FAIL6) {
                // The order matters: ApplyResult needs m_pendingResult, and SetState then clears
                // it and starts the result animation.
                ApplyResult();
                SetState(result, kNoResult);
            }
        }
    }
    // Counted from now and not from the planned time, so a late tick slows the animation and never
    // skips frames.
    m_frameStart = now;
    Invalidate();
}

// Builds the picture's name from state, blessing and frame. Ready goes by whether a blessing is
// offered, refining by whether it was chosen: with it, frame 8 is "bg_refiningA_process_08.bmp"
// and frame 9 the shared "bg_refining_process_09.bmp".
std::string UIRefiningWnd::BackgroundPath() const {
    std::string name;
    switch (m_refineState) {
        case STATE_WAIT: name = FormatStdString("bg_refining_wait_%02d.bmp", m_frame); break;
        case STATE_READY:
            name = FormatStdString("bg_refining%s_ready_%02d.bmp", m_blessingCount >= 1 ? "A" : "B", m_frame);
            break;
        case STATE_REFINING:
            name = m_frame <= kRefineProcessBlessingFrames
                       ? FormatStdString("bg_refining%s_process_%02d.bmp", m_blessing ? "A" : "B", m_frame)
                       : FormatStdString("bg_refining_process_%02d.bmp", m_frame);
            break;
        case STATE_SUCCESS: name = FormatStdString("bg_refining_success_%02d.bmp", m_frame); break;
        // All failures share one set of pictures.
        default: name = FormatStdString("bg_refining_fail_%02d.bmp", m_frame); break;
    }
    return RefinePath(name);
}

void UIRefiningWnd::OnDraw() {
    ClearDC(controls::kColorKey);
    DrawRect(0, kRefineTitleBottom, kWidth, 302, 0xFF000000u | kRefineOutlineColour);
    DrawBitmap(1, kRefineTitleBottom, controls::LoadUIBitmap(BackgroundPath()), true);
    if (m_refineState == STATE_READY) {
        if (m_selected >= 0)
            DrawBitmap(kRefineSlotLeft + kRefineSlotStep * m_selected, kRefineSlotTop,
                       controls::LoadUIBitmap(RefinePath(FormatStdString("slot_select_blue%d.bmp", m_selected))), true);
        if (m_blessing) DrawBitmap(207, kRefineSlotTop, controls::LoadUIBitmap(RefinePath("slot_select_red.bmp")), true);
        // A longer list is cut to the five slots there is room for.
        for (size_t i = 0; i < m_materials.size() && i < static_cast<size_t>(kRefineMaxSlots); ++i) {
            const int32_t c = static_cast<int32_t>(i);
            const ITEM_RECORD icon = RefineRecordOfId(m_materials[i].itemId);
            DrawItemIcon(22 + kRefineSlotStep * c, 69, icon, true);
            const int32_t held = HeldCount(icon.GetItemId());
            // Held count over the one piece a refining takes: "3/1" in black, or a red 0 in front
            // of "/1" when none is held.
            const std::string text = FormatStdString("%s%d^000000/1", held == 0 ? kRefineShortPrefix : "", held);
            uint32_t colour = 0;
            // The text is centred in 48 pixels over the slot: in slot 1, a width of 20 starts at
            // 10 + 49 + 14 = 73.
            const int32_t width = GetColoredTextWidth(text.c_str(), static_cast<int32_t>(text.size()), 0, 12, false);
            TextOutWithColorCodes(10 + kRefineSlotStep * c + (48 - width) / 2, kRefineSlotBottom, text.c_str(),
                                  static_cast<int32_t>(text.size()), colour, 0xFFFFFFFFu, 0, 12);
            if (c == m_selected) DrawItemIcon(kRefineSelectedArea.left, kRefineSelectedArea.top, icon, true);
        }
        if (HasBlessingSlot()) {
            const ITEM_RECORD blessing = RefineRecordOfId(kBlessingItemId);
            DrawItemIcon(218, 69, blessing, true);
            const int32_t held = HeldCount(kBlessingItemId);
            // The needed count comes from m_blessingCount, and the held count turns red as soon as
            // it falls short: 2 held of 3 gives a red 2.
            const std::string text =
                FormatStdString("%s%d^000000/%d", held < m_blessingCount ? kRefineShortPrefix : "", held, m_blessingCount);
            uint32_t colour = 0;
            TextOutWithColorCodes(206, kRefineSlotBottom, text.c_str(), static_cast<int32_t>(text.size()), colour, 0xFFFFFFFFu,
                                  0, 12);
            if (m_blessing) DrawItemIcon(kRefineBlessingArea.left, kRefineBlessingArea.top, blessing, true);
        }
    }
    if (m_placed.index != 0) DrawItemIcon(120, 212, m_placed, m_placed.isIdentified != 0);
    const int32_t nameY = m_refineState == STATE_READY ? 246 : 249;
    // No name is drawn while waiting or refining; after a loss a message takes its place.
    if (m_refineState == STATE_LOST)
        TextOutCentered(0, nameY, MsgStr(kRefineMsgItemLost), kWidth, 0, 12, kRefineNameColour, true);
    else if (m_refineState != STATE_WAIT && m_refineState != STATE_REFINING)
        TextOutCentered(0, nameY, m_placedText.c_str(), kWidth, 0, 12, kRefineNameColour, true);
    // The rate stays for refining frames 0 to 3, then the line is empty until a result comes.
    if (m_refineState <= STATE_READY || (m_refineState == STATE_REFINING && m_frame < kRefineRateLineFrames)) {
        const char* label = MsgStr(kRefineMsgRateLabel);
        // Label and rate have different colours and are drawn apart. The whole line is measured
        // first so that the two together stand centred, and the rate starts where the label's
        // width ends.
        const std::string whole = FormatStdString("%s %d%%", label, GetSelectedRate());
        const int32_t left = (kWidth - GetTextWidth(whole.c_str(), static_cast<int32_t>(whole.size()), 0, 12, true)) / 2;
        const std::string labelPart = std::string(label) + " ";
        TextOut(left, 31, labelPart.c_str(), static_cast<int32_t>(labelPart.size()), 0, 12, kRefineLabelColour, true);
        const std::string rate = FormatStdString("%d%%", GetSelectedRate());
        const int32_t labelWidth = GetTextWidth(labelPart.c_str(), static_cast<int32_t>(labelPart.size()), 0, 12, true);
        TextOut(left + labelWidth, 31, rate.c_str(), static_cast<int32_t>(rate.size()), 0, 12, kRefineRateColour, true);
    } else if (m_refineState == STATE_SUCCESS) {
        TextOutCentered(0, 31, MsgStr(kRefineMsgSucceeded), kWidth, 0, 12, kRefineLabelColour, true);
    } else if (m_refineState >= STATE_LOST) {
        TextOutCentered(0, 31, MsgStr(kRefineMsgFailed), kWidth, 0, 12, kRefineLabelColour, true);
    }
    // Buttons and title bar come last, so they lie on top of the background picture.
    DrawButtonBar(2, 0, 1);
    DrawTitleBar(false, MsgStr(kRefineMsgTitle), 0);
}

// The slot under a point, -1 for none. Slots start every 49 pixels and are hit over 47 of them: x
// 57 is still slot 0, 58 and 59 are the gap, 60 is slot 1. The slot may be empty, so callers
// compare it with the list.
int32_t UIRefiningWnd::SlotAt(int32_t x, int32_t y) {
    if (y < kRefineSlotTop || y > kRefineSlotBottom || x < kRefineSlotLeft || x > kRefineSlotRight) return -1;
    const int32_t c = (x - kRefineSlotLeft) / kRefineSlotStep;
    if (c >= kRefineMaxSlots || x > kRefineSlotLeft + kRefineSlotWidth + kRefineSlotStep * c) return -1;
    return c;
}

void UIRefiningWnd::DragAndDrop(int32_t x, int32_t y, const DragState* drag) {
    // A drop goes through the same message as other ways to place an item, so the checks in
    // SendMsg apply to it.
    if (drag && drag->kind == DragState::KIND_INVENTORY && kRefinePlacedArea.Contains(x, y))
        SendMsg(this, kMsgPlace, drag->index);
    // The drag ends wherever it was dropped, also when nothing was accepted.
    itemwindows::EndDrag();
}

void UIRefiningWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y < kRefineTitleBottom) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    // The placed item can be dragged out only while a choice is open, not during the animation or
    // a result.
    if (m_refineState != STATE_READY || m_placed.index == 0 || !kRefinePlacedArea.Contains(x, y)) return;
    if (CGameMode* mode = itemwindows::CurrentGameMode()) mode->BeginDragItem(DragState::KIND_REFINE, m_placed, 1, -1);
}

void UIRefiningWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    if (m_placed.index != 0 && kRefinePlacedArea.Contains(x, y)) ClearItem();
}

// Selects a material or switches the blessing on and off. The slot must not be negative; OnLBtnUp
// filters out -1 from SlotAt.
void UIRefiningWnd::ChooseSlot(int32_t slot) {
    if (slot < static_cast<int32_t>(m_materials.size())) {
        const REFINE_MATERIAL& material = m_materials[static_cast<size_t>(slot)];
        // A material that is listed but not held cannot be chosen; the earlier choice stays.
        if (HeldCount(static_cast<int32_t>(material.itemId)) <= 0) return;
        m_selected = slot;
        m_refineButton->SetCost(static_cast<int32_t>(material.cost));
        // The hint is for a refining that can fail. With the blessing on it is left out, as it
        // would replace the blessing's own lasting notice.
        if (material.rate < 100 && !m_blessing)
            if (const int32_t hint = RefineHintFor(material.itemId)) m_notice->SetText(MsgStr(hint), 0, false);
        return;
    }
    // Past the end of the list only slot 4 means anything, and only while a blessing is offered.
    if (slot != kRefineBlessingSlot || !HasBlessingSlot()) return;
    if (HeldCount(kBlessingItemId) < m_blessingCount) {
        m_notice->SetText(MsgStr(kRefineMsgNoBlessing), kRefineNoticeShortMs, true);
        return;
    }
    m_blessing = !m_blessing;
    if (m_blessing) m_notice->SetText(MsgStr(kRefineMsgBlessingOn), 0, false);
    else m_notice->Clear();
}

void UIRefiningWnd::OnLBtnUp(int32_t x, int32_t y) {
    if (y < kRefineTitleBottom) {
        UIFrameWnd::OnLBtnUp(x, y);
        return;
    }
    if (m_refineState != STATE_READY) return;
    const int32_t slot = SlotAt(x, y);
    if (slot < 0) return;
    ChooseSlot(slot);
    Invalidate();
}

void UIRefiningWnd::OnMouseHover(int32_t x, int32_t y) {
    if (m_refineState != STATE_READY) return;
    // The balloon stands 20 pixels above what it names: at 130 for the areas that start at 150, at
    // 35 for the slots that start at 55.
    const auto balloon = [this](uint32_t itemId, int32_t bx, int32_t by) {
        std::string name;
        RefineRecordOfId(itemId).MakeFullName(name);
        controls::ShowBalloonAt(*this, name, bx, by);
    };
    if (const REFINE_MATERIAL* material = Selected(); material && kRefineSelectedArea.Contains(x, y)) {
        balloon(material->itemId, 81, 130);
        return;
    }
    if (m_blessing && kRefineBlessingArea.Contains(x, y)) {
        balloon(kBlessingItemId, 161, 130);
        return;
    }
    const int32_t slot = SlotAt(x, y);
    if (slot < 0) return;
    if (slot < static_cast<int32_t>(m_materials.size()))
        balloon(m_materials[static_cast<size_t>(slot)].itemId, kRefineSlotLeft + kRefineSlotStep * slot, 35);
    else if (slot == kRefineBlessingSlot && HasBlessingSlot())
        balloon(kBlessingItemId, kRefineSlotLeft + kRefineSlotStep * slot, 35);
}

void UIRefiningWnd::OnRBtnUp(int32_t x, int32_t y) {
    if (y < kRefineTitleBottom) return;
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    uint32_t itemId = 0;
    // Materials and blessing answer only while a choice is open; the placed item below answers in
    // every state.
    if (m_refineState == STATE_READY) {
        const int32_t slot = SlotAt(x, y);
        if (const REFINE_MATERIAL* material = Selected(); material && kRefineSelectedArea.Contains(x, y)) itemId = material->itemId;
        else if (m_blessing && kRefineBlessingArea.Contains(x, y)) itemId = kBlessingItemId;
        else if (slot >= 0 && slot < static_cast<int32_t>(m_materials.size())) itemId = m_materials[static_cast<size_t>(slot)].itemId;
        else if (slot == kRefineBlessingSlot && HasBlessingSlot()) itemId = kBlessingItemId;
    }
    if (itemId != 0) {
        // The held entry is preferred because it carries the item's real data; a bare record by id
        // serves for a material not held.
        const ITEM_RECORD held = data->FindInventoryItemByItemId(static_cast<int32_t>(itemId), false);
        shopwindows::ShowItemInfo(held.index != 0 ? held : RefineRecordOfId(itemId));
        return;
    }
    if (m_placed.index != 0 && kRefinePlacedArea.Contains(x, y)) shopwindows::ShowItemInfo(m_placed);
}

// Serves both the refine and the again button. It only sends the request; the animation starts
// when a kMsgState message arrives.
void UIRefiningWnd::Refine() {
    if (m_requestPending || m_placed.index == 0) return;
    const REFINE_MATERIAL* material = Selected();
    if (!material) return;  // nothing chosen: nothing to ask for
    const CClientData* data = InstanceCClientData();
    // Missing client data counts as 0, so then only a material without cost would pass.
    if (GetSelectedCost() > (data ? data->m_dude : 0)) {
        m_notice->SetText(MsgStr(kRefineMsgNoDude), kRefineNoticeShortMs, true);
        return;
    }
    m_requestPending = true;
    ByteWriter writer;
    // Nine bytes: the request id (2), the item's inventory index (2), the material's id (4) and
    // the blessing flag (1). SendRefinePacket drops the packet if this does not match the known
    // size.
    writer.U16(kRefineRequest).U16(static_cast<uint16_t>(m_placed.index)).U32(material->itemId).U8(m_blessing ? 1 : 0);
    SendRefinePacket(writer.Take());
}

// Goes back from a result to the choice, with the list ApplyResult took over and nothing selected.
// A lost item leaves nothing to choose for, so the window is emptied instead.
void UIRefiningWnd::Return() {
    m_notice->Clear();
    m_selected = -1;
    m_blessing = false;
    if (m_refineState == STATE_LOST) {
        ClearItem();
        return;
    }
    SetState(STATE_READY, kNoResult);
    Invalidate();
}

intptr_t UIRefiningWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                intptr_t y) {
    if (message == kMsgState) {
        // wparam is the new state, lparam the result that a refining will end in.
        SetState(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam));
        return 0;
    }
    if (message == kCommandMsg) {
        switch (wparam) {
            case ID_REFINE:
            case ID_AGAIN: Refine(); break;
            case ID_CLOSE:
            case ID_TITLE_CLOSE: {
                ByteWriter writer;
                writer.U16(kCloseRequest);
                SendRefinePacket(writer.Take());
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
                // Leaves at once: the window may be gone by now, so the base class call at the end
                // must not be reached.
                return 0;
            }
            case ID_RETURN: Return(); break;
            default: break;
        }
    } else if (message == kMsgPlace && m_refineState <= STATE_READY) {
        const CClientData* data = InstanceCClientData();
        const int32_t index = static_cast<int32_t>(wparam);
        const ITEM_RECORD item = data ? data->GetInventoryItemByIndex(index) : ITEM_RECORD();
        // An item in a swap set is refused without a notice.
        if (data && RefineInSwapSet(*data, index)) {
            itemwindows::EndDrag();
            return 0;
        }
        if (item.index != 0 && item.isIdentified == 0) {
            m_notice->SetText(MsgStr(kRefineMsgNoMaterials), kRefineNoticeShortMs, true);
        } else if (item.index != 0) {
            ByteWriter writer;
            // The item is not placed yet; SetMaterials does that when the list arrives, so a
            // refused item never shows up in the window.
            writer.U16(kAskMaterials).U16(static_cast<uint16_t>(index));
            SendRefinePacket(writer.Take());
        }
    }
    // Apart from the paths that returned above, handled messages reach the base class too.
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// The factory makes a new window for each call, so no choice or result carries over from an
// earlier one.
void RegisterRefiningWindow() {
    UIWindowMgr::RegisterWindow(RefineWnd::kWindowId, [] { return std::make_unique<UIRefiningWnd>(); });
}
