/*
 * Draws a keyboard picture with a list of functions below it and lights the keys of the function
 * whose button is held down. OnCreate first builds the key map and reads the bindings, then makes
 * one button per binding, so buttons and m_entries share one order. OnProcess polls the buttons
 * and turns the held one into m_litKeys, asking for a repaint only on a change. OnDraw paints the
 * lit caps, then the labels over them, then the key combinations beside the buttons. A function's
 * name message id ties the three together, as it is also its button's control id.
 */
#include "ui/windows/uihotkeyguidewnd.h"

#include <algorithm>
#include <memory>

#include "base/format.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uihotkeywnd.h"

namespace {

using GuideWnd = UIHotkeyGuideWnd;

constexpr const char* kGuideFolder = "hotkey_guide\\";
constexpr int32_t kGuideMsgTitle = 3128, kGuideMsgKeySettings = 3148, kGuideMsgHanjaKey = 3147;
constexpr uint32_t kGuideLabelColour = 0x2B2625, kGuideComboColour = 0xA55139, kGuideSubtitleColour = 0x5B2C24;
constexpr int32_t kGuideTextHeight = 12;
// The hot-key page the functions' bindings are read from.
constexpr int32_t kGuideHotKeyPage = 1;
// The function always shown on Esc.
constexpr int32_t kGuideEscEntryName = 265;
constexpr int32_t kGuideEscKey = 0x1B;
constexpr int32_t kGuideEntryButtonWidth = 118;

// The functions in display order: name message and hot-key list index.
struct GuideEntry {
    int32_t nameMsgId;
    int32_t hotKeyIndex;  // -1: fixed
};
// The position in this table decides the place on the window: six rows to a column, so the third
// entry of the second line, index 8, stands in column 1, row 2. The name ids must differ from one
// another, because OnProcess finds the held entry by them, and from the ids of the close and
// settings buttons, which SendMsg would act on.
constexpr GuideEntry kGuideEntries[GuideWnd::kEntryCount] = {
    {105, 47},  {104, 1},    {283, 2},    {106, 9},    {103, 5},    {3134, 10},
    {1317, 3},  {2859, 8},   {2353, 42},  {265, -1},   {3135, 46},  {2350, 38},
    {3136, 51}, {2646, 49},  {3225, 6},   {3137, 37},  {574, 17},   {3138, 12},
};

// One key of the picture: code, label, place (width, height, alignment and
// margin default to a plain centred 36 x 36 key).
struct GuideKey {
    int32_t code;
    const char* label;
    int32_t x, y;
    // Held in one byte, so no key can be wider than 255; the space bar's 246 comes close.
    uint8_t width = 36;
    // 6 centres the label, 0 and 2 set it left and right, and only those two use the margin.
    uint8_t align = 6;
    uint8_t margin = 0;
    uint8_t height = 36;
};
constexpr uint8_t kGuideLeft = 0, kGuideRight = 2;

// Arrow and menu symbols of the picture's labels.
constexpr const char* kGuideArrowLeft = "\xA1\xE7";
constexpr const char* kGuideArrowUp = "\xA1\xE8";
constexpr const char* kGuideArrowRight = "\xA1\xE6";
constexpr const char* kGuideArrowDown = "\xA1\xE9";
constexpr const char* kGuideMenuSymbol = "\xA2\xC7";

// The codes of the keys a keyboard has twice; their second places follow.
constexpr int32_t kGuideShiftKey = 0x10, kGuideEnterKey = 0x0D, kGuideHanjaKey = 0x19;

std::string GuidePath(const char* name) { return controls::UIPath((std::string(kGuideFolder) + name).c_str()); }

KEY_CAP GuideCapOf(const GuideKey& key) {
    KEY_CAP cap;
    // OnDraw skips caps without this mark, which is how a key without a second place stays single.
    cap.visible = true;
    cap.x = key.x;
    cap.y = key.y;
    cap.align = key.align;
    cap.width = key.width;
    cap.margin = key.margin;
    cap.height = key.height;
    return cap;
}

// Truncates a position computed with halves, as the picture's layout does.
int32_t GuideTruncated(double value) { return static_cast<int32_t>(value); }

}  // namespace

UIHotkeyGuideWnd::UIHotkeyGuideWnd() : UIFrameWnd(false) {}

UIHotkeyGuideWnd::~UIHotkeyGuideWnd() = default;

std::map<int32_t, HOTKEY_GUIDE_KEY> UIHotkeyGuideWnd::KeyboardKeys() {
    // The codes are Windows virtual-key codes, the same numbers the bindings are looked up by; x
    // and y give the key's top left corner in the window.
    std::vector<GuideKey> keys = {
        {0x1B, "Esc", 21, 46},      {0x2C, "PrtSc", 624, 46}, {0x91, "Scroll", 663, 46}, {0x13, "Pause", 702, 46},
        {0xC0, "`", 21, 93},        {0x30, "0", 411, 93},     {0xBD, "-", 450, 93},      {0xBB, "=", 489, 93},
        {0x08, kGuideArrowLeft, 528, 93, 75, kGuideLeft, 15},
        {0x2D, "Insert", 624, 93},  {0x24, "Home", 663, 93},  {0x21, "PgUp", 702, 93},   {0x90, "Num", 759, 93},
        {0x6F, "/", 798, 93},       {0x6A, "*", 837, 93},     {0x6D, "-", 876, 93},
        {0x09, "Tab", 21, 132, 55, kGuideLeft, 15},
        {0xDB, "[", 469, 132},      {0xDD, "]", 508, 132},
        {0xDC, "\\", 547, 132, 56, kGuideLeft, 11},
        {0x2E, "Delete", 624, 132}, {0x23, "End", 663, 132},  {0x22, "PgDn", 702, 132},  {0x67, "7", 759, 132},
        {0x68, "8", 798, 132},      {0x69, "9", 837, 132},    {0x6B, "+", 876, 132, 36, 6, 0, 75},
        {0x14, "Caps", 21, 171, 75, kGuideLeft, 15},
        {0xBA, ";", 450, 171},      {0xDE, "'", 489, 171},
        {kGuideEnterKey, "Enter", 528, 171, 75, kGuideRight, 20},
        {0x64, "4", 759, 171},      {0x65, "5", 798, 171},    {0x66, "6", 837, 171},
        {kGuideShiftKey, "Shift", 21, 210, 94, kGuideLeft, 15},
        {0xBC, ",", 391, 210},      {0xBE, ".", 430, 210},    {0xBF, "/", 469, 210},     {0x26, kGuideArrowUp, 663, 210},
        {0x61, "1", 759, 210},      {0x62, "2", 798, 210},    {0x63, "3", 837, 210},
        {0x11, "Ctrl", 21, 249, 55, kGuideLeft, 15},
        {0x12, "Alt", 118, 249, 49},
        {0x20, "Space", 170, 249, 246},
        {0x5D, kGuideMenuSymbol, 508, 249},
        {kGuideHanjaKey, "", 547, 249, 56},
        {0x25, kGuideArrowLeft, 624, 249}, {0x28, kGuideArrowDown, 663, 249}, {0x27, kGuideArrowRight, 702, 249},
        {0x60, "0", 759, 249},      {0x6E, "Del", 837, 249},
    };
    // The runs of evenly spaced keys: function keys, digits and letters.
    static const char* const kFunctionLabels[12] = {"F1", "F2", "F3", "F4", "F5", "F6",
                                                    "F7", "F8", "F9", "F10", "F11", "F12"};
    // Listed one by one because the step is 39 within a group of four but wider between groups, as
    // from 200 to 267.
    static constexpr int32_t kFunctionX[12] = {83, 122, 161, 200, 267, 306, 345, 384, 450, 489, 528, 567};
    for (int32_t i = 0; i < 12; ++i) keys.push_back({0x70 + i, kFunctionLabels[i], kFunctionX[i], 46});
    static const char* const kDigits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // A step is the 36 wide key plus a gap of 3. Digit 9 lands at 60 + 39 * 8 = 372, and the 0
    // listed above follows at 411.
    for (int32_t d = 1; d <= 9; ++d) keys.push_back({0x30 + d, kDigits[d], 60 + 39 * (d - 1), 93});
    static const char* const kLetters[26] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                             "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    const auto letterRow = [&](const char* row, int32_t x, int32_t y) {
        // The virtual-key code of a letter is its capital's character code, so the rows must be
        // written in capitals; a small letter would also index outside kLetters.
        for (int32_t i = 0; row[i] != '\0'; ++i) keys.push_back({row[i], kLetters[row[i] - 'A'], x + 39 * i, y});
    };
    letterRow("QWERTYUIOP", 79, 132);
    letterRow("ASDFGHJKL", 99, 171);
    letterRow("ZXCVBNM", 118, 210);

    std::map<int32_t, HOTKEY_GUIDE_KEY> map;
    for (const GuideKey& key : keys) {
        // One entry per code: a code listed twice would overwrite the first place, which is why
        // second places are added after this loop.
        HOTKEY_GUIDE_KEY& entry = map[key.code];
        entry.label = key.label;
        entry.mainCap = GuideCapOf(key);
    }
    // Only the place is taken from this value. The empty label is never read, and OnDraw writes
    // the entry's own label on both caps.
    map[kGuideShiftKey].secondCap = GuideCapOf({kGuideShiftKey, "", 508, 210, 95, kGuideRight, 20});
    map[kGuideEnterKey].secondCap = GuideCapOf({kGuideEnterKey, "", 876, 210, 36, 6, 0, 75});
    return map;
}

void UIHotkeyGuideWnd::FillKeys() {
    m_keys = KeyboardKeys();
    m_keys[kGuideHanjaKey].label = MsgStr(kGuideMsgHanjaKey);
}

void UIHotkeyGuideWnd::FillEntries() {
    m_entries.clear();
    CClientData* data = InstanceCClientData();
    for (const GuideEntry& guide : kGuideEntries) {
        HOTKEY_GUIDE_ENTRY entry;
        entry.nameMsgId = guide.nameMsgId;
        // This test comes first so that the index -1 of the fixed entry never reaches GetHotKey.
        if (guide.nameMsgId == kGuideEscEntryName) {
            entry.firstKey = kGuideEscKey;
        } else if (data) {
            // A failed script call leaves both codes at 0.
            const CClientData::HotKeyRecord record = data->GetHotKey(kGuideHotKeyPage, guide.hotKeyIndex);
            entry.firstKey = record.value1;
            entry.secondKey = record.value2;
        }
        m_entries.push_back(entry);
    }
}

void UIHotkeyGuideWnd::OnCreate(int32_t w, int32_t h) {
    MakeBaseButton();
    MakeCloseButton("", w);
    FillKeys();
    FillEntries();
    m_entryButtons.clear();
    for (size_t n = 0; n < m_entries.size(); ++n) {
        // OnDraw repeats this arithmetic for the combination texts, so change both together. Entry
        // 8 gets column 1, row 2: its button at 272, 370 and its text at 402, 375.
        const int32_t column = static_cast<int32_t>(n) / 6, row = static_cast<int32_t>(n) % 6;
        auto button = std::make_unique<UIBasicButton>();
        button->SetCaption(kGuideEntryButtonWidth, MsgStr(m_entries[n].nameMsgId));
        button->Move(26 + 246 * column, 310 + 30 * row);
        button->SetId(static_cast<uint32_t>(m_entries[n].nameMsgId));
        // The plain pointer is only for polling in OnProcess; the window's children own the button
        // after the move below.
        m_entryButtons.push_back(button.get());
        AddChild(std::move(button));
    }
    auto settings = std::make_unique<UIBmpTextButton>();
    settings->SetBitmapName(GuidePath("bt_keysettings_normal.bmp").c_str(), UIBitmapButton::BITMAP_NORMAL);
    settings->SetBitmapName(GuidePath("bt_keysettings_over.bmp").c_str(), UIBitmapButton::BITMAP_OVER);
    settings->SetBitmapName(GuidePath("bt_keysettings_press.bmp").c_str(), UIBitmapButton::BITMAP_PRESSED);
    // The pictures must be set before this, as the size comes from the largest of them. The lower
    // limit of 1 keeps a button without pictures from getting an empty size.
    settings->Create(std::max(1, settings->GetLargestWidth()), std::max(1, settings->GetLargestHeight()));
    settings->SetCaption(MsgStr(kGuideMsgKeySettings));
    settings->AddTextStyle(UIButton::STATE_NORMAL, kGuideTextHeight, kGuideLabelColour, 0, 0, UIBmpTextButton::kCentred,
                           UIBmpTextButton::kCentred);
    settings->Move(763, 462);
    settings->SetId(ID_KEY_SETTINGS);
    AddChild(std::move(settings));
}

void UIHotkeyGuideWnd::OnProcess() {
    // The state is polled because the keys stay lit only while the button is down. If several
    // report pressed, the first in display order wins.
    const auto held = std::find_if(m_entryButtons.begin(), m_entryButtons.end(),
                                   [](const UIBasicButton* b) { return b->GetState() == UIButton::STATE_PRESSED; });
    if (held == m_entryButtons.end()) {
        if (m_pressedEntry == kNoEntry) return;
        m_litKeys.clear();
        m_pressedEntry = kNoEntry;
        Invalidate();
        return;
    }
    const int32_t id = static_cast<int32_t>((*held)->GetId());
    if (id == m_pressedEntry) return;
    m_litKeys.clear();
    for (const HOTKEY_GUIDE_ENTRY& entry : m_entries) {
        if (entry.nameMsgId != id) continue;
        // A function without a binding lights nothing, yet it is still remembered below, so
        // holding its button does not cause a repaint on each pass.
        if (entry.firstKey != 0) {
            m_litKeys.push_back(entry.firstKey);
            if (entry.secondKey != 0) m_litKeys.push_back(entry.secondKey);
        }
        break;
    }
    m_pressedEntry = id;
    Invalidate();
}

std::vector<UIHotkeyGuideWnd::CapPiece> UIHotkeyGuideWnd::KeyCapPieces(const KEY_CAP& cap) {
    std::vector<CapPiece> pieces;
    // Keys of the standard width are one picture, and the height matters only here: 75 picks the
    // tall one. Wider keys are put together from strips and ignore the height.
    if (cap.width == 36) {
        pieces.push_back({GuidePath(cap.height == 75 ? "bt_enter2.bmp" : "bt_keyboard.bmp"), cap.x, cap.y});
        return pieces;
    }
    // Keys narrower than the two end pieces draw only their ends.
    const int32_t inner = std::max(0, cap.width - 12);
    pieces.push_back({GuidePath("bt_left.bmp"), cap.x, cap.y});
    const std::string middle = GuidePath("bt_mid.bmp");
    for (int32_t k = 1; k <= inner / 6; ++k) pieces.push_back({middle, cap.x + 6 * k, cap.y});
    // Fills what whole steps of 6 leave open by overlapping the last middle piece. At width 55 the
    // inner part is 43: seven pieces start at 6 to 42, the extra one at 43, and the right end at
    // 49. At width 246 the inner 234 divides evenly and no extra is needed.
    if (inner % 6 != 0) pieces.push_back({middle, cap.x + cap.width - 12, cap.y});
    pieces.push_back({GuidePath("bt_right.bmp"), cap.x + cap.width - 6, cap.y});
    return pieces;
}

std::pair<int32_t, int32_t> UIHotkeyGuideWnd::KeyLabelPosition(const KEY_CAP& cap, int32_t textWidth) {
    double x = cap.x;
    switch (cap.align) {
        case 6: x = cap.x + (cap.width - textWidth) / 2.0; break;
        case 0: x = cap.x + cap.margin; break;
        case 2: x = static_cast<double>(cap.x + cap.width - cap.margin - textWidth); break;
        default: break;
    }
    // With a text 19 wide, the Esc key at 21, 46 gives x = 21 + 17 / 2.0 = 29.5, cut to 29, and y
    // = 46 + 24 / 2.0 = 58.
    return {GuideTruncated(x), GuideTruncated(cap.y + (cap.height - kGuideTextHeight) / 2.0)};
}

void UIHotkeyGuideWnd::DrawKeyCap(const KEY_CAP& cap) {
    for (const CapPiece& piece : KeyCapPieces(cap))
        DrawBitmap(piece.x, piece.y, controls::LoadUIBitmap(piece.path), true);
}

void UIHotkeyGuideWnd::DrawKeyLabel(const std::string& label, const KEY_CAP& cap) {
    if (label.empty()) return;
    const int32_t length = static_cast<int32_t>(label.size());
    const auto [x, y] = KeyLabelPosition(cap, GetTextWidth(label.c_str(), length, 0, kGuideTextHeight, false));
    TextOut(x, y, label.c_str(), length, 0, kGuideTextHeight, kGuideLabelColour);
}

std::string UIHotkeyGuideWnd::KeyLabel(int32_t code) const {
    const auto key = m_keys.find(code);
    // A binding may name a key the picture lacks; its label is then empty, and OnDraw skips it
    // among the lit keys.
    return key == m_keys.end() ? std::string() : key->second.label;
}

std::string UIHotkeyGuideWnd::CombinationText(const HOTKEY_GUIDE_ENTRY& entry) const {
    if (entry.firstKey == 0) return "Non";
    if (entry.secondKey == 0) return KeyLabel(entry.firstKey);
    // The second key is written first: firstKey 0x51 with secondKey 0x12 reads "Alt + Q".
    return FormatStdString("%s + ", KeyLabel(entry.secondKey).c_str()) + KeyLabel(entry.firstKey);
}

void UIHotkeyGuideWnd::OnDraw() {
    DrawBitmap(0, 0, controls::LoadUIBitmap(GuidePath("bg_shortcuts.bmp")), false);
    DrawTitleBar(false, MsgStr(kGuideMsgTitle), m_w);
    // Lit caps go over the background but under the labels. Painted after the labels, they would
    // cover the text of the very keys being shown.
    for (const int32_t code : m_litKeys) {
        const auto key = m_keys.find(code);
        if (key == m_keys.end()) continue;
        if (key->second.mainCap.visible) DrawKeyCap(key->second.mainCap);
        if (key->second.secondCap.visible) DrawKeyCap(key->second.secondCap);
    }
    for (const auto& [code, key] : m_keys) {
        if (key.mainCap.visible) DrawKeyLabel(key.label, key.mainCap);
        if (key.secondCap.visible) DrawKeyLabel(key.label, key.secondCap);
    }
    for (size_t n = 0; n < m_entries.size(); ++n) {
        const int32_t column = static_cast<int32_t>(n) / 6, row = static_cast<int32_t>(n) % 6;
        const std::string text = CombinationText(m_entries[n]);
        TextOutCentered(156 + 246 * column, 315 + 30 * row, text.c_str(), 100, 0, kGuideTextHeight, kGuideComboColour, true);
    }
    const auto joined = [](int32_t first, int32_t second) {
        return FormatStdString("%s / %s", MsgStr(first), MsgStr(second));
    };
    TextOutCentered(4, 32, joined(3129, 3045).c_str(), 75, 0, kGuideTextHeight, kGuideLabelColour);
    TextOutCentered(207, 34, MsgStr(3130), 159, 0, 11, kGuideSubtitleColour);
    TextOutCentered(604, 32, MsgStr(3131), 75, 0, kGuideTextHeight, kGuideLabelColour);
    TextOutCentered(791, 313, joined(3132, 3133).c_str(), 102, 0, kGuideTextHeight, kGuideLabelColour);
    TextOutCentered(770, 346, MsgStr(3139), 55, 0, kGuideTextHeight, kGuideLabelColour);
    TextOutCentered(859, 346, MsgStr(3140), 55, 0, kGuideTextHeight, kGuideLabelColour);
}

intptr_t UIHotkeyGuideWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                   intptr_t y) {
    // Other commands, those of the function buttons included, go to the frame; holding such a
    // button has its effect through OnProcess instead.
    if (message != kCommandMsg || (wparam != ID_CLOSE && wparam != ID_KEY_SETTINGS))
        return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return 0;
    if (wparam == ID_KEY_SETTINGS) {
        // The settings open on the tab of the keys this guide shows.
        if (UIWindow* settings = windows->MakeWindow(UIHotKeyWnd::kWindowId))
            settings->SendMsg(this, UIHotKeyWnd::kMsgTab, 1);
    }
    // Both commands end by closing the guide. This comes last because the settings window is sent
    // `this` as the sender, and no member may be used once the window is deleted.
    windows->DeleteWindow(kWindowId);
    return 0;
}

void RegisterHotkeyGuideWindow() {
    UIWindowMgr::RegisterWindow(GuideWnd::kWindowId, [] { return std::make_unique<UIHotkeyGuideWnd>(); });
}
