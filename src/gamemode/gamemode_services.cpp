// Service routines of the game mode: NPC input texts, the chat guards, the
// centre notice, the actor-attached windows and the replay's end at exit.
#include <algorithm>
#include <cstring>
#include <memory>

#include "3dlib/world.h"
#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "base/format.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/quest/vessaquestmgr.h"
#include "contents/quest/vessaquestrecord.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamemodemsgs.h"
#include "gamemode/gamemoderecords.h"
#include "gamemode/statuslists.h"
#include "network/connection.h"
#include "platform/clock.h"
#include "ui/controls/tagmgr.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {
// The NPC input text fills a buffer of 362 bytes with its terminator.
constexpr size_t kNpcInputTextMax = 361;
constexpr int32_t kRepeatedChatMessage = 49;
constexpr uint32_t kCenterNoticeShown = 15000;
constexpr int32_t kNoticeWholeLine = 4096;
constexpr int32_t kServiceTradeWnd = 31;
constexpr int32_t kServiceEndDragMsg = 18;
constexpr int32_t kServiceLockedItemText = 657;
// The window message the actor-attached windows get when guild data changes.
constexpr int32_t kActorWindowsGuildChanged = 60;
}  // namespace

void CGameMode::SendNpcInputText(uint32_t npcId, const char* text, const char* alternative) {
    if (npcId != 0 && (!m_world || !m_world->GetGameActorByAID(npcId))) return;
    const char* chosen = alternative ? alternative : text;
    if (!chosen) return;
    const size_t length = strnlen(chosen, kNpcInputTextMax);
    // A link to an item this client does not know is not passed on.
    if (CTagMgr::HasUnknownItemLink(std::string(chosen, length))) return;
    // The text goes without its terminating zero: the length field bounds it.
    std::vector<uint8_t> packet(8 + length);
    packet[0] = 0xD5;
    packet[1] = 0x01;
    packet[2] = static_cast<uint8_t>(packet.size());
    packet[3] = static_cast<uint8_t>(packet.size() >> 8);
    for (int i = 0; i < 4; ++i) packet[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(npcId >> (8 * i));
    std::memcpy(packet.data() + 8, chosen, length);
    InstanceCTevConnection().SendPacket(static_cast<int>(packet.size()), packet.data());
}

void CGameMode::SendChatFloodMute() {
    const CClientData* data = InstanceCClientData();
    if (!data || IsAdminAid(static_cast<int32_t>(data->m_accountId)) || g_serverType == 3) return;
    const uint32_t aid = data->m_accountId;
    uint8_t packet[9] = {0x49, 0x01, static_cast<uint8_t>(aid), static_cast<uint8_t>(aid >> 8),
                         static_cast<uint8_t>(aid >> 16), static_cast<uint8_t>(aid >> 24), 2, 10, 0};
    InstanceCTevConnection().SendPacket(9, packet);
}

bool CGameMode::RefuseRepeatedChat(int32_t repeatCount) {
    if (g_serverType == 3 || g_serviceType == 10 || repeatCount < 2) return false;
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        windows->SendMsg(3);
        windows->SendMsg(1, reinterpret_cast<intptr_t>(MsgStr(kRepeatedChatMessage)), 255);
        // The refused line leaves the input line.
        windows->ResetChatEditLines();
    }
    return true;
}

const MapMark* CGameMode::FindPositionRecord(uint32_t actorId) const {
    const auto it = m_mapMarks.find(static_cast<int32_t>(actorId));
    return it == m_mapMarks.end() ? nullptr : &it->second;
}

void CGameMode::ShowCenterNotice(const std::vector<std::string>& lines) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    if (m_noticeBalloon) {
        m_noticeBalloon->ClearLines();
    } else {
        m_noticeBalloon = windows->AddBalloonAtBottom();
    }
    for (const std::string& line : lines) m_noticeBalloon->AddLine(line.c_str());
    m_noticeBalloon->Move((windows->GetScreenWidth() - 640) / 2 - m_noticeBalloon->GetWidth() / 2 + 320,
                          (windows->GetScreenHeight() - 480) / 2 + 100);
    m_noticeBalloon->m_textColor = 0xFFFF;
    m_noticeBalloon->m_secondColor = 0;
    // Shown as if 15 s ago: the balloon goes 5 s from now.
    m_noticeTime = platform::timeGetTime() - kCenterNoticeShown;
}

namespace {

// The yes button of a confirmation: refused while a trade is open.
int32_t ConfirmUnlessTrading(int32_t refusalMessage, int32_t modeMessage) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows && windows->GetWindow(kServiceTradeWnd)) {
        windows->SendMsg(1, reinterpret_cast<intptr_t>(MsgStr(refusalMessage)), 255);
        return 0;
    }
    if (CMode* mode = InstanceCModeMgr() ? InstanceCModeMgr()->GetCurrentMode() : nullptr)
        mode->SendMsg(modeMessage, 1);
    return 0;
}

}  // namespace

int32_t CGameMode::ConfirmMessage184() { return ConfirmUnlessTrading(3551, 184); }
int32_t CGameMode::ConfirmMessage150() { return ConfirmUnlessTrading(3550, 150); }

void CGameMode::RemoveActorWindow(UIWindow* window) {
    const auto it = std::find(m_actorWindows.begin(), m_actorWindows.end(), window);
    if (it != m_actorWindows.end()) m_actorWindows.erase(it);
}

void CGameMode::NotifyActorWindows(int32_t value) {
    for (UIWindow* window : m_actorWindows) window->SendMsg(nullptr, kActorWindowsGuildChanged, value);
}

void CGameMode::ResetTipCounter(int32_t value) {
    if (value != 2036) return;
    if (CClientData* data = InstanceCClientData()) data->SetUserValue(4, 0);
}

int32_t CGameMode::StopReplayOnExit() {
    CReplayMgr* replay = InstanceCReplayMgr();
    if (replay->GetPlayState() != CReplayMgr::STATE_RECORDING) return 0;
    replay->SetPlayState(CReplayMgr::STATE_IDLE);
    // The length goes into the file's closing record, so it is taken first.
    replay->StopTiming();
    const uint32_t playTime = replay->GetPlayTimeHMS();
    replay->CloseFile();
    return static_cast<int32_t>(playTime);
}

bool StatusListHolds(int32_t statusId) {
    return std::any_of(g_statusIconList.begin(), g_statusIconList.end(),
                       [statusId](const StatusIconEntry& entry) { return entry.id == statusId; });
}

bool IsActiveStatus(int32_t statusId) { return statusId != 40 && statusId != 42 && StatusListHolds(statusId); }

bool CGameMode::IsDraggedItemLocked() {
    const CClientData* data = InstanceCClientData();
    if (!m_drag || !data) return false;
    // The worn ammunition is the inventory's locked item. Only an inventory
    // drag is checked: a cart or storage entry whose own index equals that
    // inventory index is another item and must not be refused.
    const int32_t index = m_drag->index;
    if (m_drag->kind != DragState::KIND_INVENTORY) return false;
    if (index == 0 || index != data->m_ammoIndex || !data->HasInventoryIndex(index)) return false;
    if (ReplayPlaybackFlag) m_keepDrag = 0;
    SendMsg(kServiceEndDragMsg);
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->ShowModalMessageBox(MsgStr(kServiceLockedItemText), 0, 1, 1, 0, kGameBoxCaption, 280, 120, 0);
    return true;
}

