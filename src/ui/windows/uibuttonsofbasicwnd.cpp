/*
 * Builds a bar of small picture buttons that open the game's windows, and fits its height to their
 * rows. kBarButtons gives each button its id and pictures and shares its index with m_buttons,
 * while kLayoutOrder separately sets the places on the bar. OnCreate makes the buttons and then
 * has LayoutButtons place them, which the relayout message repeats later. A click arrives in
 * SendMsg as a control id; RunCommand checks the replay options during playback, then toggles a
 * window or calls the helper for that button.
 */
#include "ui/windows/uibuttonsofbasicwnd.h"

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/datascript.h"
#include "contents/entryqueue/entryqueuemgr.h"
#include "contents/replay/replaymgr.h"
#include "network/connection.h"
#include "3dlib/dc.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/guildinfo.h"
#include "ui/windows/launcherwindowsupport.h"
#include "ui/windows/loginwindowsupport.h"
#include "ui/windows/uimenuiconwnd.h"

namespace {

using B = UIButtonsOfBasicWnd;

constexpr uint32_t kBarTargetAlpha = 128;
constexpr int32_t kBarParked = -100;
// The windows the buttons open or close.
constexpr int32_t kBarEquipWnd = 10, kBarSkillWnd = 37, kBarItemWnd = 8, kBarWorldMapWnd = 140, kBarPartyWnd = 69,
                  kBarGuildWnd = 59, kBarGuildHelperWnd = 212, kBarQuestWnd = 321, kBarEscMenuWnd = 155,
                  kBarBookingWnd = 169, kBarRecordingWnd = 198, kBarEntryQueueWnd = 157, kBarNavigationWnd = 203,
                  kBarStatusWnd = 11, kBarMailWnd = 263, kBarAchievementWnd = 270, kBarRefiningWnd = 295;
// The replay's options that let windows work while it plays back: all
// windows, and the status, inventory, equipment, skill and party windows.
constexpr size_t kReplayAllWindows = 9, kReplayStatus = 8, kReplayItems = 2, kReplayEquipment = 1, kReplaySkills = 3,
                 kReplayParty = 5;
// The control id that works during a replay whatever its options.
constexpr int32_t kReplayFreeControl = 255;

// A picture's path is base plus one ending, so the map button's hover look is
// "basic_interface\map2.bmp" below the interface folder.
struct BarButton {
    int32_t id;
    const char* base;    // below the interface folder
    const char* looks[3];  // normal, hover, pressed endings
};
// The position in this table is also the index into m_buttons, and GetButton and DrawButtons rely
// on that. An id added here needs an entry in kLayoutOrder as well, or LayoutButtons never places
// its button.
constexpr BarButton kBarButtons[B::kButtonCount] = {
    {B::ID_INFO, "basic_interface\\info", {"1.bmp", "2.bmp", "3.bmp"}},
    {B::ID_SKILL, "basic_interface\\skill", {"1.bmp", "2.bmp", "3.bmp"}},
    {B::ID_ITEM, "basic_interface\\item", {"1.bmp", "2.bmp", "3.bmp"}},
    {B::ID_MAP, "basic_interface\\map", {"1.bmp", "2.bmp", "3.bmp"}},
    {B::ID_PARTY, "basic_interface\\party", {"1.bmp", "2.bmp", "3.bmp"}},
    {B::ID_GUILD, "basic_interface\\guild", {"1.bmp", "2.bmp", "3.bmp"}},
    {B::ID_QUEST, "basic_interface\\quest", {"1.bmp", "2.bmp", "3.bmp"}},
    {B::ID_OPTION, "basic_interface\\option", {"1.bmp", "2.bmp", "3.bmp"}},
    {B::ID_BOOKING, "basic_interface\\booking", {"1.bmp", "2.bmp", "3.bmp"}},
    {B::ID_REC, "replay_interface\\rec", {"1.bmp", "2.bmp", "3.bmp"}},
    {B::ID_BATTLE_FIELD, "basic_interface\\btn_battle_field", {"1.bmp", "2.bmp", "3.bmp"}},
    {B::ID_NAVIGATION, "navigation_interface\\btn_Navigation", {"_a.bmp", "_b.bmp", "_c.bmp"}},
    {B::ID_BANK, "basic_interface\\btn_bank", {"_a.bmp", "_b.bmp", "_c.bmp"}},
    {B::ID_STATUS, "basic_interface\\btn_status", {"_a.bmp", "_b.bmp", "_c.bmp"}},
    {B::ID_MAIL, "basic_interface\\vumalsystem\\vessara\\mail", {"_1.bmp", "_2.bmp", "_3.bmp"}},
    {B::ID_ACHIEVEMENT, "QO_menu_icon\\achievement", {"_1.bmp", "_2.bmp", "_3.bmp"}},
};
// The order in which the buttons take their places in the rows.
constexpr int32_t kLayoutOrder[B::kButtonCount] = {
    B::ID_STATUS, B::ID_INFO, B::ID_SKILL,      B::ID_ITEM,   B::ID_BOOKING, B::ID_PARTY, B::ID_GUILD, B::ID_BATTLE_FIELD,
    B::ID_QUEST,  B::ID_MAP,  B::ID_NAVIGATION, B::ID_OPTION, B::ID_BANK,    B::ID_REC,   B::ID_MAIL,  B::ID_ACHIEVEMENT,
};

// The bar's pictures are two letters that name no window a new player
// knows, so each button tells what it opens the way the menu icon of the
// same command does: its title, with the key that opens the window when the
// key script names one. The booking list has no menu icon: its tip is the
// list window's own title.
constexpr int32_t kBookingTitle = 1689, kBookingWindow = 169;
constexpr const char* kBarKeyScript = "GetBeHaviorOfWindow";

// For the booking button the key goes in brackets after the title. Without client data, or when
// the script gives no key, the key stays empty and the title stands alone.
std::string BarToolTip(int32_t controlId) {
    if (controlId != B::ID_BOOKING) return UIMenuIcon::ToolTipOf(controlId);
    std::string key;
    if (const CClientData* data = InstanceCClientData()) CallDataScriptText(*data, kBarKeyScript, kBookingWindow, key);
    const std::string title = MsgStr(kBookingTitle);
    return key.empty() ? title : FormatMsg("%s (%s)", title, key);
}

// A bar button: its tip is filled as the pointer comes over it, so a key
// bound anew shows at once.
class UIBarButton final : public UIBitmapButton {
public:
    void OnMouseMove(int32_t x, int32_t y) override {
        // Set before the base handler runs, so whatever that does with the tip finds the present
        // key.
        SetToolTip(BarToolTip(static_cast<int32_t>(m_id)).c_str());
        UIBitmapButton::OnMouseMove(x, y);
    }
};

// Without client data the icon counts as shown. LayoutButtons and DrawButtons both ask here, so
// placing and drawing agree.
bool ShowsBattleFieldIcon() {
    const CClientData* data = InstanceCClientData();
    return !data || data->m_bShowBattleFieldIcon != 0;
}

// A missing replay manager reads as option off, which makes WorksDuringReplay refuse rather than
// allow.
bool ReplayOptionOn(size_t option) {
    CReplayMgr* replay = InstanceCReplayMgr();
    return replay && replay->GetInfo().options[option] != 0;
}

}  // namespace

UIButtonsOfBasicWnd::UIButtonsOfBasicWnd() : UIFrameWnd(false) {}

void UIButtonsOfBasicWnd::OnCreate(int32_t, int32_t) {
    for (size_t i = 0; i < std::size(kBarButtons); ++i) {
        const BarButton& b = kBarButtons[i];
        const std::string base = controls::UIPath(b.base);
        auto owned = std::make_unique<UIBarButton>();
        owned->SetBitmapName((base + b.looks[0]).c_str(), UIBitmapButton::BITMAP_NORMAL);
        owned->SetBitmapName((base + b.looks[1]).c_str(), UIBitmapButton::BITMAP_OVER);
        owned->SetBitmapName((base + b.looks[2]).c_str(), UIBitmapButton::BITMAP_PRESSED);
        owned->Create(owned->GetLargestWidth(), owned->GetLargestHeight());
        owned->SetId(static_cast<uint32_t>(b.id));
        // The plain pointer is taken before AddChild takes ownership, as owned is empty
        // afterwards. m_buttons refers to the button without owning it.
        UIBitmapButton* button = owned.get();
        AddChild(std::move(owned));
        button->StartFade(kBarTargetAlpha);
        m_buttons[i] = button;
    }
    LayoutButtons();
    StartFade(kBarTargetAlpha);
}

UIBitmapButton* UIButtonsOfBasicWnd::GetButton(int32_t controlId) const {
    for (size_t i = 0; i < std::size(kBarButtons); ++i)
        if (kBarButtons[i].id == controlId) return m_buttons[i];
    return nullptr;
}

// Places the buttons left to right in rows and fits the window's height to them. The width is
// taken as given and kept.
void UIButtonsOfBasicWnd::LayoutButtons() {
    int32_t cx = 0, cy = 0;
    int32_t lastRowHeight = 0;
    const bool battleField = ShowsBattleFieldIcon();
    for (int32_t id : kLayoutOrder) {
        UIBitmapButton* button = GetButton(id);
        if (!button) continue;
        // Parked off the bar without moving cx, so the next button takes the place and no gap is
        // left.
        if (id == ID_BATTLE_FIELD && !battleField) {
            button->Move(kBarParked, kBarParked);
            continue;
        }
        button->Move(cx, cy);
        const int32_t bw = button->GetWidth(), bh = button->GetHeight();
        lastRowHeight = cy + bh;
        // Asks whether one more button of the same width would fit after this one. With m_w 100
        // and buttons 30 wide, cx 0 and 30 need 60 and 90 and go on, while cx 60 needs 120 and
        // wraps: three to a row.
        if (m_w < cx + 2 * bw) {
            cx = 0;
            cy += bh;
        } else {
            cx += bw;
        }
        // Room for one more row below the last wrap.
        if (m_h < cy + bh) Resize(m_w, cy + bh);
    }
    // Takes back the spare row when the last button also filled its row: six buttons 20 high,
    // three to a row, leave cy at 40 and a height of at least 60, cut here to 40. With nothing
    // placed the height stays.
    if (lastRowHeight > 0 && m_h != lastRowHeight) Resize(m_w, lastRowHeight);
}

void UIButtonsOfBasicWnd::DrawButtons() {
    int32_t sx = 0, sy = 0;
    GetScreenPos(sx, sy);
    const bool battleField = ShowsBattleFieldIcon();
    for (size_t i = 0; i < std::size(kBarButtons); ++i) {
        UIBitmapButton* button = m_buttons[i];
        // The parked button must be skipped here, as a point 100 left of and above the bar can
        // still be on the screen.
        if (!button || (kBarButtons[i].id == ID_BATTLE_FIELD && !battleField)) continue;
        if (CDCBitmap* dc = button->GetDC())
            dc->Draw(sx + button->GetX(), sy + button->GetY(), button->GetWidth(), button->GetHeight(), m_drawColour);
    }
}

intptr_t UIButtonsOfBasicWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                      intptr_t x, intptr_t y) {
    switch (message) {
        case kCommandMsg: RunCommand(static_cast<int32_t>(wparam)); return 0;
        // LayoutButtons reads the battle field flag just when it runs, so this message lets a
        // change of the flag show on the bar.
        case kRelayoutMsg: LayoutButtons(); return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// Two gates: the option for all windows must be on, then the window's own option where it has one.
// With just the inventory option on, the item button is still refused. Map and quest need the
// first gate alone, and the remaining buttons stay off.
bool UIButtonsOfBasicWnd::WorksDuringReplay(int32_t controlId) const {
    if (controlId == kReplayFreeControl) return true;
    if (!ReplayOptionOn(kReplayAllWindows)) return false;
    switch (controlId) {
        case ID_STATUS: return ReplayOptionOn(kReplayStatus);
        case ID_ITEM: return ReplayOptionOn(kReplayItems);
        case ID_INFO: return ReplayOptionOn(kReplayEquipment);
        case ID_SKILL: return ReplayOptionOn(kReplaySkills);
        case ID_PARTY: return ReplayOptionOn(kReplayParty);
        case ID_MAP: case ID_QUEST: return true;
        default: return false;
    }
}

void UIButtonsOfBasicWnd::RunCommand(int32_t controlId) {
    // Outside playback no replay option is read; during it a refused click ends here without a
    // notice.
    if (ReplayPlaybackFlag && !WorksDuringReplay(controlId)) return;
    using launcherwindows::ToggleWindow;
    switch (controlId) {
        case ID_INFO: ToggleWindow(kBarEquipWnd); return;
        case ID_SKILL: ToggleWindow(kBarSkillWnd); return;
        case ID_ITEM: ToggleWindow(kBarItemWnd); return;
        case ID_MAP: ToggleWindow(kBarWorldMapWnd); return;
        case ID_PARTY: ToggleWindow(kBarPartyWnd); return;
        // The guild id picks the window: above 0 toggles 59, otherwise 212, from the same button.
        case ID_GUILD: ToggleWindow(g_guildInfo.guildId > 0 ? kBarGuildWnd : kBarGuildHelperWnd); return;
        case ID_QUEST: ToggleWindow(kBarQuestWnd); return;
        case ID_OPTION: ToggleWindow(kBarEscMenuWnd); return;
        case ID_BOOKING: ToggleWindow(kBarBookingWnd); return;
        case ID_STATUS: ToggleWindow(kBarStatusWnd); return;
        case ID_ACHIEVEMENT: ToggleWindow(kBarAchievementWnd); return;
        case ID_BANK: launcherwindows::SendBankRequest(); return;
        case ID_BATTLE_FIELD: {
            // While the player waits, the button asks where the queue stands.
            const CEntryQueueMgr* queues = InstanceCEntryQueueMgr();
            // With no queue manager the player counts as not waiting, and the entry queue window
            // toggles.
            if (queues && queues->Waiting == 1) queues->SendQueueRequest();
            else ToggleWindow(kBarEntryQueueWnd);
            return;
        }
        case ID_REC: launcherwindows::ToggleRecordingWindow(); return;
        case ID_NAVIGATION: launcherwindows::ToggleNavigationWindow(); return;
        case ID_MAIL: launcherwindows::ToggleMailWindow(); return;
        default: return;
    }
}

// Hands the manager a factory under the window's id, so the bar is built when the manager asks for
// it, not at registration.
void RegisterButtonsOfBasicWindow() {
    UIWindowMgr::RegisterWindow(UIButtonsOfBasicWnd::kWindowId,
                                [] { return std::make_unique<UIButtonsOfBasicWnd>(); });
}
