/*
 * Runs one booking of an airship flight as a modal window and sends the request when an item
 * button is pressed. Open makes the window, hands it to the window manager, lets CheckFlight
 * compare the current map with the navigation target and then stays in the modal run. CheckFlight
 * speaks to the window through its own messages, which store a notice and disable the item
 * buttons; OnDraw shows the notice stored last. The buttons have to exist before the checks, since
 * the disabling message walks the list that OnCreate fills.
 */
#include "ui/windows/uiprivateairplanewnd.h"

#include <memory>
#include <string>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/itemrecord.h"
#include "clientdata/privateairplanemgr.h"
#include "gamemode/gamemode.h"
#include "navigation/navimgr.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/itemwindowsupport.h"

namespace {

constexpr int32_t kAirshipButtonCaption = 3329, kAirshipTitleText = 3330;
constexpr int32_t kAirshipButtonWidth = 192, kAirshipButtonX = 8, kAirshipButtonTop = 26, kAirshipButtonStep = 26;
constexpr uint32_t kAirshipNoticeColour = 0x3512B5;
constexpr int32_t kAirshipNoticeWidth = 164;
// The player's state kind of death.
constexpr int32_t kAirshipDeadState = 3;

std::string AirshipUiPath(const char* name) {
    return controls::UIPath((std::string("private_airplane\\") + name).c_str());
}

// A map's attribute file name: up to its first ".rsw", then ".gat".
std::string AirshipAttrName(const std::string& world) { return world.substr(0, world.find(".rsw")) + ".gat"; }

}  // namespace

UIPrivateAirplaneWnd::UIPrivateAirplaneWnd() : UIFrameWnd(false) {}

void UIPrivateAirplaneWnd::OnCreate(int32_t, int32_t) {
    MakeBaseButton();
    MakeCloseButton("", 0);
    const CPrivateAirplaneMgr* airplanes = CPrivateAirplaneMgr::GetInstance();
    // Without a manager the count is zero and the window opens with no item buttons.
    const int32_t count = airplanes ? static_cast<int32_t>(airplanes->GetNeedItemCount()) : 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t id = airplanes->GetNeedItem(i);
        ITEM_RECORD item;
        item.SetItemId(id);
        // The caption takes the name's first 259 bytes.
        const std::string name = item.GetItemName().substr(0, 259);
        // A nameless item gets no button; the next keeps its own row. The
        // item record names an item the table leaves out with one blank.
        if (name.find_first_not_of(' ') == std::string::npos) continue;
        auto button = std::make_unique<UIBasicButton>();
        button->SetCaption(kAirshipButtonWidth, FormatMsg(MsgStr(kAirshipButtonCaption), name).c_str());
        // The top comes from the item's index, not from the number of buttons made: index 0 stands
        // at 26, index 2 at 26 + 26 * 2 = 78.
        button->Move(kAirshipButtonX, kAirshipButtonTop + kAirshipButtonStep * i);
        // The item buttons share one command id, so the item id is kept as the button's value;
        // SendMsg takes the item from lparam.
        button->SetId(kItemButtonId);
        button->SetValue(id);
        // The list holds plain pointers while the window owns the buttons as children, so the
        // pointer is stored before the button is moved away.
        m_itemButtons.push_back(button.get());
        AddChild(std::move(button));
    }
}

// Handled messages also go on to the frame window, since the cases break out of the switch and do
// not return.
intptr_t UIPrivateAirplaneWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                       intptr_t x, intptr_t y) {
    switch (message) {
        case kCommandMsg:
            if (wparam == kCloseButtonId) {
                UIWindowMgr* windows = InstanceUIWindowMgr();
                if (windows && windows->m_modalWindow) windows->SetModalResult(UIWindowMgr::MODAL_CANCEL);
            } else if (wparam == kItemButtonId) {
                CNaviMgr::SendAirshipRequest(InstanceCNaviMgr().GetTargetMapName() + ".gat",
                                             static_cast<int32_t>(lparam));
            }
            break;
        case MSG_DISABLE_ITEMS:
            for (UIBasicButton* button : m_itemButtons) {
                button->Enable(false);
                button->Invalidate();
            }
            Invalidate();
            break;
        case MSG_NOTICE:
            // The text is copied into m_notice, so the sender's pointer need not outlive the call;
            // a null pointer clears the notice.
            m_notice = wparam ? reinterpret_cast<const char*>(wparam) : "";
            Invalidate();
            break;
        default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// A later notice replaces an earlier one, so the last failing check is the one the player reads: a
// dead player whose target is the same map sees NOTICE_DEAD. Disabling is not undone by the checks
// that follow it.
void UIPrivateAirplaneWnd::CheckFlight() {
    const auto notice = [this](int32_t text, bool disable) {
        SendMsg(this, MSG_NOTICE, reinterpret_cast<intptr_t>(MsgStr(text)));
        if (disable) SendMsg(this, MSG_DISABLE_ITEMS);
    };
    CNaviMgr& navi = InstanceCNaviMgr();
    const CPrivateAirplaneMgr* airplanes = CPrivateAirplaneMgr::GetInstance();
    if (navi.GetTargetKind() == CNavi_SearchResult::KIND_NPC) notice(NOTICE_NPC_TARGET, false);
    CGameMode* game = itemwindows::CurrentGameMode();
    // A world "a.rsw" becomes "a.gat", the form used for both lookups and the comparison; without
    // a game mode the name is just ".gat".
    const std::string here = AirshipAttrName(game ? game->GetWorldName() : std::string());
    const std::string there = navi.GetTargetMapName() + ".gat";
    if (!airplanes || !airplanes->IsStartableMap(here)) notice(NOTICE_NO_START, true);
    if (!airplanes || !airplanes->IsEndableMap(there)) notice(NOTICE_NO_END, true);
    if (here == there) notice(NOTICE_SAME_MAP, true);
    const CPlayer* player = game && game->m_world ? game->m_world->m_player : nullptr;
    if (player && player->m_state == kAirshipDeadState) notice(NOTICE_DEAD, true);
}

int32_t UIPrivateAirplaneWnd::Open() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return UIWindowMgr::MODAL_REFUSED;
    auto owned = std::make_unique<UIPrivateAirplaneWnd>();
    // The plain pointer is taken first, because AddWindow receives the ownership and leaves owned
    // empty.
    UIPrivateAirplaneWnd* window = owned.get();
    window->Create(kWidth, kHeight);
    // On a 1024 by 768 screen the corner lands at (408, 329).
    window->Move(static_cast<int32_t>((windows->GetScreenWidth() - kWidth) * 0.5),
                 static_cast<int32_t>((windows->GetScreenHeight() - kHeight) * 0.5));
    windows->AddWindow(std::move(owned));
    window->CheckFlight();
    windows->m_airshipWnd = window;
    const int32_t result = windows->RunModalWindow(window);
    // Every end of the run takes the box away, so the pointer goes with any
    // result, not only the booking's 172: kept, it would name a freed window.
    windows->m_airshipWnd = nullptr;
    // The window lives for one run: a run that ended without its answer
    // (the program quitting) leaves it to be taken away here.
    if (result == UIWindowMgr::MODAL_QUIT) windows->PostDelete(window);
    return result;
}

void UIPrivateAirplaneWnd::OnDraw() {
    DrawBitmap(0, 0, controls::LoadUIBitmap(AirshipUiPath("bg_pay.bmp")), false);
    const char* title = MsgStr(kAirshipTitleText);
    // The white copy lies one pixel right of and below the black title, so it must be drawn first.
    TextOut(19, 4, title, 0, 0, 12, 0xFFFFFF);
    TextOut(18, 3, title, 0, 0, 12, 0x000000);
    if (m_notice.empty()) return;
    DrawBitmap(7, 86, controls::LoadUIBitmap(AirshipUiPath("ico_notic.bmp")), true);
    std::vector<std::string> lines;
    SplitTextLines(m_notice.c_str(), kAirshipNoticeWidth, 0, 12, false, lines);
    // The block of lines is centred by its count: one line is drawn at 88, two at 82 and 94, three
    // at 76, 88 and 100.
    const int32_t n = static_cast<int32_t>(lines.size());
    for (int32_t k = 0; k < n; ++k)
        TextOut(26, 94 - 6 * n + 12 * k, lines[static_cast<size_t>(k)].c_str(), 0, 0, 12, kAirshipNoticeColour);
}
