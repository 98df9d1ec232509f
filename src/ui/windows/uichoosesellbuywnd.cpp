/*
 * Asks whether the player wants to buy or sell and passes the answer to the game mode together
 * with the NPC id. The id arrives by message and must be set before Buy or Sell is pressed,
 * because it is sent along with them. Buy and Sell only hide the box, while Cancel ends the talk
 * and deletes it; all three clear the NPC shop lists in the client data. A replay records no
 * contents for the box, so restoring it means resetting the state around it.
 */
#include "ui/windows/uichoosesellbuywnd.h"

#include <memory>
#include <string>
#include <vector>

#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "app/modemgr.h"
#include "gamemode/gamemode.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uitextviewer.h"
#include "ui/replaywindowstate.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/npcwindowsupport.h"
#include "ui/windows/shopwindowsupport.h"

namespace {

constexpr int32_t kChoiceButtonY = 96, kChoiceBuyX = 144, kChoiceSellX = 189, kChoiceCancelX = 234;
constexpr int32_t kChoiceTextX = 10, kChoiceTextY = 22, kChoiceTextMargin = 20, kChoiceTextBottom = 55;
constexpr int32_t kChoiceQuestion = 92, kChoiceLineBytes = 38;
enum : int32_t { kChoiceSellMsg = 37, kChoiceBuyMsg = 38 };
constexpr uint16_t kChoiceStateBegin = 20850, kChoiceStateEnd = 20851;
// The shop windows a fresh buy-or-sell question closes.
constexpr int32_t kChoiceShopWindows[] = {22, 23, 24};

}  // namespace

UIChooseSellBuyWnd::UIChooseSellBuyWnd() : UIFrameWnd(false) {}

void UIChooseSellBuyWnd::OnCreate(int32_t w, int32_t h) {
    const struct {
        const char* stem;
        int32_t id, x;
    } buttons[] = {{"btn_buy", kBuyId, kChoiceBuyX}, {"btn_sell", kSellId, kChoiceSellX},
                   {"btn_cancel", kCancelId, kChoiceCancelX}};
    for (const auto& b : buttons) {
        auto button = npcwindows::MakeButton(b.stem, b.id);
        button->Move(b.x, kChoiceButtonY);
        AddChild(std::move(button));
    }
    m_defaultControlId = kBuyId;
    auto view = std::make_unique<UITextViewer>();
    view->CreateAt(kChoiceTextX, kChoiceTextY, w - kChoiceTextMargin, h - kChoiceTextBottom, 0);
    view->SetBackgroundColour(SkinChipFill(2, 2));
    // The plain pointer is kept for later use and must be taken before the move, which leaves the
    // local unique_ptr empty.
    m_text = view.get();
    AddChild(std::move(view));
    m_text->ClearItems();
    std::string question = MsgStr(kChoiceQuestion);
    // The text is handed over as a writable character buffer, so the message is copied. A vector
    // adds no terminator of its own, hence the explicit zero byte.
    std::vector<char> text(question.begin(), question.end());
    text.push_back('\0');
    m_text->AddText(text.data(), kChoiceLineBytes, false, false);
}

void UIChooseSellBuyWnd::OnDraw() {
    // The plain system box is drawn when the message box bitmap cannot be loaded, so the question
    // still has a background.
    if (CBitmapRes* box = controls::LoadUIBitmap(controls::UIPath("win_msgbox.bmp")))
        DrawBitmap(0, 0, box, false);
    else
        DrawSysBox(0, 0, m_w, m_h);
}

void UIChooseSellBuyWnd::OnControl(int32_t controlId, intptr_t lparam, intptr_t x, intptr_t y) {
    // The command is recorded before the visibility check, so one that arrives while the box is
    // hidden is recorded as well.
    RecordCommand(controlId, static_cast<int32_t>(lparam), static_cast<int32_t>(x), static_cast<int32_t>(y));
    // Buy and Sell hide the box, so a second command after either has no further effect here.
    if (!GetShow()) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    switch (controlId) {
        case kCancelId:
            shopwindows::ModeMsg(shopwindows::kModeEndTalk);
            // The code after the switch uses no member of this window, which matters because the
            // window has just been deleted.
            if (windows) windows->DeleteWindow(kWindowId);
            break;
        case kSellId:
        case kBuyId:
            shopwindows::ModeMsg(controlId == kSellId ? kChoiceSellMsg : kChoiceBuyMsg,
                                 static_cast<intptr_t>(m_npcId));
            SetShow(0);
            break;
        // Returning here keeps an unknown control from clearing the shop lists below.
        default: return;
    }
    if (CClientData* data = InstanceCClientData()) data->ClearNpcShopLists();
}

// The begin and end blocks have no payload: their presence is all that RestoreState looks for.
std::vector<uint8_t> UIChooseSellBuyWnd::GetReplayState() {
    std::vector<uint8_t> state;
    MakeTlvBlock(state, kChoiceStateBegin, {});
    MakeTlvBlock(state, kChoiceStateEnd, {});
    return state;
}

// Only a run that reaches its end block restores: the talk stands at the
// question again, with the NPC forgotten and the shop lists closed.
void UIChooseSellBuyWnd::RestoreState(intptr_t address, intptr_t count) {
    // The walk ignores each block's contents and is run only to learn whether the end tag is
    // reached. A record that is cut short therefore changes nothing.
    bool reachedEnd = false;
    WalkTlvBlocks(RestoreStateBytes(address, count), kChoiceStateBegin, kChoiceStateEnd,
                  [](uint16_t, const uint8_t*, size_t) {}, reachedEnd);
    if (!reachedEnd) return;
    CModeMgr* modes = InstanceCModeMgr();
    // Set only when the current mode is a game mode; the cast gives null for no mode or another
    // kind.
    if (auto* game = dynamic_cast<CGameMode*>(modes ? modes->GetCurrentMode() : nullptr)) game->m_interactionBlock = 1;
    // The id stays 0 until the next MSG_NPC_ID message sets it.
    m_npcId = 0;
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        for (int32_t id : kChoiceShopWindows) windows->DeleteWindow(id);
}

intptr_t UIChooseSellBuyWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                     intptr_t x, intptr_t y) {
    switch (message) {
        case kCommandMsg: OnControl(static_cast<int32_t>(wparam), lparam, x, y); return 0;
        case MSG_NPC_ID: m_npcId = static_cast<uint32_t>(wparam); return 0;
        // Here wparam holds the address of the recorded bytes and lparam their count.
        case kRestoreStateMsg: RestoreState(wparam, lparam); return 0;
        default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}
