#include "ui/windows/uimacroreporterwnd.h"

#include <algorithm>
#include <memory>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "network/connection.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr uint16_t kMacroAreaReport = 0x0A6C;
constexpr int32_t kMacroCommandMsg = 6;
// The window turns half transparent while it picks.
constexpr uint32_t kMacroPickAlpha = 128;
constexpr uint32_t kMacroPlainAlpha = 255;

CGameMode* MacroGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

}  // namespace

UIMacroReporterWnd::~UIMacroReporterWnd() = default;

void UIMacroReporterWnd::AddUser(int32_t accountId) {
    CGameMode* mode = MacroGameMode();
    CGameActor* actor = mode && mode->m_world ? mode->m_world->GetGameActorByAID(static_cast<uint32_t>(accountId)) : nullptr;
    if (!actor || !CClientData::IsPcJob(actor->GetDisplayJob())) return;
    const bool listed = std::any_of(m_users.begin(), m_users.end(),
                                    [accountId](const ReportedUser& user) { return user.accountId == accountId; });
    if (listed) return;
    ReportedUser user;
    mode->GetActorName(accountId, user.name);
    user.accountId = accountId;
    user.job = static_cast<uint16_t>(actor->GetDisplayJob());
    m_users.push_back(std::move(user));
    Invalidate();
}

void UIMacroReporterWnd::SendAreaReport(int32_t x, int32_t y, int32_t radius) {
    uint8_t packet[7] = {static_cast<uint8_t>(kMacroAreaReport & 0xFF), static_cast<uint8_t>(kMacroAreaReport >> 8),
                         static_cast<uint8_t>(x),  static_cast<uint8_t>(x >> 8),
                         static_cast<uint8_t>(y),  static_cast<uint8_t>(y >> 8),
                         static_cast<uint8_t>(radius)};
    InstanceCTevConnection().SendPacket(sizeof packet, packet);
}

void UIMacroReporterWnd::SetRadiusText(const std::string& text) {
    if (text.size() != 1 || text[0] < '0' || text[0] > '9') return;
    m_radius = std::min(text[0] - '0', kRadiusLimit);
}

intptr_t UIMacroReporterWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                     intptr_t x, intptr_t y) {
    if (message == kMacroCommandMsg) {
        switch (wparam) {
            case kPickBox:
                m_pick = lparam != 0;
                StartFade(m_pick ? kMacroPickAlpha : kMacroPlainAlpha);
                return 0;
            case kKindButton:
                m_kind = lparam == 1 ? 1 : 0;
                return 0;
            case kCloseButton:
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
                return 0;
            default:
                break;
        }
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterMacroReporterWindow() {
    UIWindowMgr::RegisterWindow(UIMacroReporterWnd::kWindowId, [] { return std::make_unique<UIMacroReporterWnd>(); });
}
