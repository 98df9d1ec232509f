/*
 * Builds the bar's buttons from a fixed icon table, keeps the list of marked icons and turns
 * commands into window toggles or server requests. Commands reach SendMsg as kCommandMsg and go on
 * to RunCommand, which for the bar itself changes only the flag or the mark list and invalidates.
 * The next OnDraw calls ApplyState, which enables the buttons that fit. The marks are lost with
 * the window, while s_expanded is static and shapes the next bar created.
 */
#include "ui/windows/uimenuiconwnd.h"

#include <algorithm>
#include <memory>
#include <string>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/datascript.h"
#include "contents/entryqueue/entryqueuemgr.h"
#include "contents/replay/replaymgr.h"
#include "network/connection.h"
#include "ui/controls/controlservices.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/guildinfo.h"
#include "ui/windows/uicashshopwnd.h"
#include "ui/windows/launcherwindowsupport.h"
#include "ui/windows/loginwindowsupport.h"

namespace {


// Five cells of 42 from x 9 end at 219 of kWidth 220, and four rows of 43 from y 23 end at 195 of
// kHeight 197. Nineteen icons leave one free cell; a twenty-first would start a row with no room.
constexpr int32_t kMenuColumns = 5, kMenuCellWidth = 42, kMenuCellHeight = 43, kMenuGridX = 9, kMenuGridY = 23, kMenuOverlayRise = 6;
constexpr int32_t kMenuBackgroundY = 13, kMenuHeaderY = 4, kMenuMoveRise = 4;
constexpr uint32_t kMenuOpaqueWhite = 0xFFFFFFFFu;
constexpr int32_t kMenuOptionIcon = 177, kMenuStatusIcon = 176;
constexpr uint16_t kMenuServerWindowRequest = 0x0A68;
constexpr uint8_t kMenuAttendanceKind = 5;
constexpr int32_t kMenuAttendanceWnd = 328;
constexpr int32_t kMenuGuildWnd = 59, kMenuGuildHelperWnd = 212, kMenuEntryQueueWnd = 157;
constexpr const char* kMenuKeyScript = "GetBeHaviorOfWindow";

std::string MenuPicture(const std::string& rest) { return controls::UIPath(("menu_icon\\" + rest).c_str()); }

// The name of an icon's pictures: the status icon of a Doram character has its own.
std::string MenuIconName(const UIMenuIconWnd::IconEntry& icon) {
    // Pictures are named once, in OnCreate, so a bar that already exists keeps its status picture
    // when the job changes. Without client data the table's name is used.
    if (icon.id == kMenuStatusIcon) {
        const CClientData* data = InstanceCClientData();
        if (data && CClientData::IsDoramJob(data->m_playerJob)) return "status_doram";
    }
    return icon.name;
}

// The pictures must be set before Create, because the size is taken from the largest of them. The
// parent takes ownership and the returned pointer is only borrowed. The button starts disabled
// until ApplyState enables it.
template <typename Button>
Button* MenuAddPictureButton(UIWindow& parent, int32_t id, const std::string& normal, const std::string& over,
                         const std::string& pressed, int32_t x, int32_t y) {
    auto button = std::make_unique<Button>();
    button->SetBitmapName(normal.c_str(), UIBitmapButton::BITMAP_NORMAL);
    button->SetBitmapName(over.c_str(), UIBitmapButton::BITMAP_OVER);
    button->SetBitmapName(pressed.c_str(), UIBitmapButton::BITMAP_PRESSED);
    button->Create(button->GetLargestWidth(), button->GetLargestHeight());
    button->Move(x, y);
    button->SetId(id);
    button->Enable(false);
    Button* raw = button.get();
    parent.AddChild(std::move(button));
    return raw;
}

// The packet is the id in little-endian order and then the kind: 68 0A 05. The length sent comes
// from GetPacketSize, not from the array, so the two have to agree.
void MenuSendAttendanceRequest() {
    uint8_t packet[3] = {static_cast<uint8_t>(kMenuServerWindowRequest), static_cast<uint8_t>(kMenuServerWindowRequest >> 8),
                         kMenuAttendanceKind};
    InstanceCTevConnection().SendPacket(CTevConnection::GetPacketSize(kMenuServerWindowRequest), packet);
}

}  // namespace

// The order of the rows places the icons, since OnCreate counts the rows it keeps and reads the
// cell value only for its sign. The key column serves the tool tip alone; RunCommand chooses the
// window, so quest has 134 here and toggles 321.
const std::vector<UIMenuIconWnd::IconEntry>& UIMenuIconWnd::IconTable() {
    static const std::vector<IconEntry> kIcons = {
        {176, "status", 0, 105, 11, true},
        {179, "equip", 1, 104, 10, false},
        {178, "item", 2, 106, 8, true},
        {180, "skill", 3, 283, 37, true},
        {363, "booking", -1, 0, 0, false},
        {183, "party", 4, 103, 69, false},
        {357, "guild", 5, 3134, 59, false},
        {360, "battle", 6, 2003, 157, false},
        {345, "quest", 7, 1317, 134, false},
        {203, "map", 8, 2859, 140, false},
        {414, "navigation", 9, 2353, 203, false},
        {177, "option", 10, 265, 346, false},
        {445, "bank", 11, 3135, 251, false},
        {383, "rec", 12, 2350, 198, false},
        {460, "mail", 13, 3136, 263, true},
        {457, "achievement", 14, 2646, 270, true},
        {495, "tip", 15, 3239, 315, false},
        {496, "shop", -1, 0, 0, false},
        {354, "keyboard", 16, 3128, 346, false},
        {502, "sns", -1, 0, 0, false},
        {524, "attendance", 17, 3473, 328, false},
        {528, "adventurerAgency", 18, 3514, 324, false},
    };
    return kIcons;
}

const UIMenuIconWnd::IconEntry* UIMenuIconWnd::FindIcon(int32_t id) {
    for (const IconEntry& icon : IconTable())
        if (icon.id == id && icon.cell >= 0) return &icon;
    return nullptr;
}

UIMenuIcon::~UIMenuIcon() = default;

std::string UIMenuIcon::ToolTipOf(int32_t iconId) {
    const UIMenuIconWnd::IconEntry* icon = UIMenuIconWnd::FindIcon(iconId);
    if (!icon) return {};
    std::string key;
    // Without client data, or when the script gives no text, the key stays empty and the tip is
    // the bare title.
    if (const CClientData* data = InstanceCClientData()) CallDataScriptText(*data, kMenuKeyScript, icon->key, key);
    const std::string title = MsgStr(icon->title);
    if (iconId == kMenuOptionIcon) return FormatMsg("%s (%s)", title, "Esc");
    return key.empty() ? title : FormatMsg("%s (%s)", title, key);
}

void UIMenuIcon::OnMouseMove(int32_t x, int32_t y) {
    if (UIMenuIconWnd::FindIcon(static_cast<int32_t>(m_id))) SetToolTip(ToolTipOf(static_cast<int32_t>(m_id)).c_str());
    UIBitmapButton::OnMouseMove(x, y);
}

void UIMenuIconWnd::OnCreate(int32_t, int32_t) {
    int32_t cell = 0;
    for (const IconEntry& icon : IconTable()) {
        if (icon.cell < 0) continue;
        const std::string name = MenuIconName(icon);
        // Quest is the eighth row kept, cell 7, so it lands in column 2 of the second line: x = 2
        // * 42 + 9 = 93, y = 1 * 43 + 23 = 66.
        const int32_t x = cell % kMenuColumns * kMenuCellWidth + kMenuGridX, y = cell / kMenuColumns * kMenuCellHeight + kMenuGridY;
        const std::string normal = MenuPicture("bt_" + name + ".bmp");
        m_icons[icon.id] = MenuAddPictureButton<UIMenuIcon>(*this, icon.id, normal, normal,
                                                        MenuPicture("bt_" + name + "_press.bmp"), x, y);
        // The overlay shares its icon's id, so both stand for the same command. ApplyState keeps
        // at most one of the two enabled.
        if (icon.markable) {
            const std::string overlay = MenuPicture("bt_" + name + "_new.bmp");
            m_overlays[icon.id] = MenuAddPictureButton<UIMenuIcon>(*this, icon.id, overlay, overlay,
                                                               MenuPicture("bt_" + name + "_new_press.bmp"), x,
                                                               y - kMenuOverlayRise);
        }
        ++cell;
    }
    auto header = [this](int32_t id, const char* look, int32_t y) {
        const std::string stem = std::string("bt_menu_") + look;
        return MenuAddPictureButton<UIBitmapButton>(*this, id, MenuPicture(stem + "normal.bmp"),
                                                MenuPicture(stem + "over.bmp"), MenuPicture(stem + "press.bmp"), 0, y);
    };
    m_menuButton = header(kMenuButton, "", kMenuHeaderY);
    m_menuNewButton = header(kMenuButton, "new_", 0);
    m_closeButton = header(kCloseButton, "close_", kMenuHeaderY);
    // The command matches the flag, so s_expanded keeps its value and the command only asks for a
    // repaint, in which ApplyState enables the right buttons.
    SendMsg(nullptr, kCommandMsg, s_expanded ? kMenuButton : kCloseButton);
}

UIBitmapButton* UIMenuIconWnd::GetIcon(int32_t id) const {
    const auto it = m_icons.find(id);
    return it != m_icons.end() ? it->second : nullptr;
}

UIBitmapButton* UIMenuIconWnd::GetOverlay(int32_t id) const {
    const auto it = m_overlays.find(id);
    return it != m_overlays.end() ? it->second : nullptr;
}

void UIMenuIconWnd::ApplyState() {
    // Only buttons whose state changes are touched: disabling a button drops
    // its press, and a press repaints the bar before its release arrives.
    auto setEnabled = [](UIBitmapButton* button, bool enabled) {
        if (button && button->IsDisabled() == enabled) button->Enable(enabled);
    };
    UIBitmapButton* shown = s_expanded ? m_closeButton : m_marked.empty() ? m_menuButton : m_menuNewButton;
    for (UIBitmapButton* header : {m_menuButton, m_menuNewButton, m_closeButton}) setEnabled(header, header == shown);
    for (const auto& [id, icon] : m_icons) {
        const bool marked = std::find(m_marked.begin(), m_marked.end(), id) != m_marked.end();
        setEnabled(icon, s_expanded && !marked);
        setEnabled(GetOverlay(id), s_expanded && marked);
    }
}

void UIMenuIconWnd::OnDraw() {
    m_quads.clear();
    // State changes reach the buttons only here, so code that changes the flag or the marks has to
    // invalidate the bar; SetExpanded alone does not.
    ApplyState();
    if (s_expanded)
        AddTextureQuad(0, kMenuBackgroundY, MenuPicture("bg_menu.tga").c_str(), kMenuOpaqueWhite, 0, 0);
}

// The y given is where the plain menu button should appear: it sits 4 pixels down inside the bar,
// and the bar is lifted by the same 4. Passing the bar's own top back in would make it climb with
// each call.
void UIMenuIconWnd::Move(int32_t x, int32_t y) {
    UIWindow::Move(x, y - kMenuMoveRise);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->UpdateSnapRect(this);
}

UIWindow* UIMenuIconWnd::HitTest(int32_t x, int32_t y) {
    if (!IsHitTestable() || m_show == 0) return nullptr;
    const int32_t rx = x - m_x, ry = y - m_y;
    if (s_expanded) {
        if (rx < 0 || rx >= m_w || ry < 0 || ry >= m_h) return nullptr;
        for (const auto& child : m_children)
            if (UIWindow* hit = child->HitTest(rx, ry)) return hit;
        return this;
    }
    // Collapsed, only the header takes clicks.
    UIBitmapButton* header = m_marked.empty() ? m_menuButton : m_menuNewButton;
    // The new button's height bounds the strip in both cases, so the clickable area does not
    // change with the marks. Before OnCreate the height is 0 and nothing is hit.
    const int32_t headerHeight = m_menuNewButton ? m_menuNewButton->GetHeight() : 0;
    if (rx < 0 || rx >= m_w || ry < 0 || ry >= headerHeight) return nullptr;
    return header;
}

bool UIMenuIconWnd::ToggleWindow(int32_t windowId) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // True from DeleteWindow means the window was there and is now closed. The false returned here
    // also covers a missing manager, so only true tells a caller something definite: the window
    // was opened.
    if (!windows || windows->DeleteWindow(windowId)) return false;
    return windows->MakeWindow(windowId) != nullptr;
}

// Marking twice keeps one entry. Use only ids whose row is markable: for another icon ApplyState
// would disable the picture with no overlay to stand in.
void UIMenuIconWnd::Mark(int32_t iconId, bool on) {
    const auto it = std::find(m_marked.begin(), m_marked.end(), iconId);
    if (on && it == m_marked.end()) m_marked.push_back(iconId);
    if (!on && it != m_marked.end()) m_marked.erase(it);
    Invalidate();
}

void UIMenuIconWnd::RunCommand(int32_t controlId, intptr_t lparam, intptr_t a5) {
    const CReplayMgr* replay = InstanceCReplayMgr();
    // Every command passes this test first, the header buttons and the marking included.
    if (replay && replay->IsMenuCommandBlocked(controlId)) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // A window opened by its icon takes the icon's mark away.
    auto toggleClearing = [this](int32_t window, int32_t icon) {
        // Only opening clears the mark; closing the window leaves it. The final 0 arrives as a5,
        // which switches the mark off.
        if (ToggleWindow(window)) SendMsg(nullptr, kCommandMsg, kMarkCommand, icon, 0);
    };
    switch (controlId) {
        case 176: toggleClearing(11, 176); return;
        case 177: ToggleWindow(155); return;
        case 178: toggleClearing(8, 178); return;
        case 179: ToggleWindow(10); return;
        case 180: toggleClearing(37, 180); return;
        case 183: ToggleWindow(69); return;
        case kCloseButton:
            s_expanded = false;
            Invalidate();
            return;
        case 203: ToggleWindow(140); return;
        // Here 270 is the marking command, although the achievement window has the same number and
        // is toggled under 457. lparam is the icon, and an a5 of 1 or more sets the mark.
        case kMarkCommand: Mark(static_cast<int32_t>(lparam), a5 >= 1); return;
        case 345: ToggleWindow(321); return;
        case 354: ToggleWindow(303); return;
        case 357: ToggleWindow(g_guildInfo.guildId < 1 ? kMenuGuildHelperWnd : kMenuGuildWnd); return;
        case 360: {
            const CEntryQueueMgr* queues = InstanceCEntryQueueMgr();
            if (queues && queues->Waiting == 1)
                queues->SendQueueRequest();
            else
                ToggleWindow(kMenuEntryQueueWnd);
            return;
        }
        case 383: launcherwindows::ToggleRecordingWindow(); return;
        case 414: launcherwindows::ToggleNavigationWindow(); return;
        case 445: launcherwindows::SendBankRequest(); return;
        case 457: toggleClearing(270, 457); return;
        case 460: launcherwindows::ToggleMailWindow(); return;
        case kMenuButton:
            s_expanded = true;
            Invalidate();
            return;
        case 495: ToggleWindow(315); return;
        case 524:
            // Closing is done locally, but opening only sends the request; the window is not made
            // here.
            if (windows && windows->GetWindow(kMenuAttendanceWnd))
                windows->DeleteWindow(kMenuAttendanceWnd);
            else
                MenuSendAttendanceRequest();
            return;
        case 528: ToggleWindow(324); return;
        default: return;
    }
}

intptr_t UIMenuIconWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t a5, intptr_t a6) {
    if (message == kCommandMsg) RunCommand(static_cast<int32_t>(wparam), lparam, a5);
    // The toggle becomes the opposite header command and so meets the same replay test: an
    // expanded bar gets 185 and collapses. The original message still goes on to the base class.
    if (message == kToggleMsg) SendMsg(nullptr, kCommandMsg, s_expanded ? kCloseButton : kMenuButton);
    return UIWindow::SendMsg(sender, message, wparam, lparam, a5, a6);
}

void RegisterMenuIconWindow() {
    UIWindowMgr::RegisterWindow(UIMenuIconWnd::kWindowId, [] { return std::make_unique<UIMenuIconWnd>(); });
}
