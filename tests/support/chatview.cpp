/*
 * Reads the running client's state through the global window and mode managers on each call, so
 * nothing is cached and an answer holds only for that moment. Both history readers share one
 * window lookup and look at the front tab alone. A missing manager, window, tab or player gives
 * null, false or an empty result.
 */
#include "support/chatview.h"

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "gamemode/gamemode.h"
#include "ui/controls/uichathisbox.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uinewchatwnd.h"

namespace testsupport {

UINewChatWnd* ChatWindow() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? dynamic_cast<UINewChatWnd*>(windows->GetWindow(UINewChatWnd::kWindowId)) : nullptr;
}

// False means either that no entry matches or that no chat window or tab exists, so a negative
// check does not prove the chat was open.
bool ChatWindowShows(const std::string& line, uint32_t colour) {
    const UINewChatWnd* chat = ChatWindow();
    if (!chat || chat->GetTabBoxes().empty() || !chat->GetTabBoxes().front()) return false;
    const UIChatHisBox& box = *chat->GetTabBoxes().front();
    // Text and colour must match on the same entry: the colour list is indexed by the item's own
    // position.
    for (int32_t i = 0; i < box.GetItemCount(); ++i)
        if (box.GetItem(i) == line && box.GetLineColours()[static_cast<size_t>(i)] == colour) return true;
    return false;
}

std::vector<std::string> ChatWindowLines() {
    std::vector<std::string> lines;
    const UINewChatWnd* chat = ChatWindow();
    if (!chat || chat->GetTabBoxes().empty() || !chat->GetTabBoxes().front()) return lines;
    const UIChatHisBox& box = *chat->GetTabBoxes().front();
    for (int32_t i = 0; i < box.GetItemCount(); ++i) lines.push_back(box.GetItem(i));
    return lines;
}

std::string PlayerBalloonText() {
    CModeMgr* modes = InstanceCModeMgr();
    auto* game = modes ? dynamic_cast<CGameMode*>(modes->GetCurrentMode()) : nullptr;
    const CGameActor* player = game && game->m_world ? game->m_world->m_player : nullptr;
    return player && player->m_balloon ? player->m_balloon->GetText() : std::string();
}

}  // namespace testsupport
