#include "ui/windows/uimacroreporterwnd.h"

#include <zlib.h>

#include <algorithm>
#include <memory>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "network/connection.h"
#include "resource/bitmapres.h"
#include "ui/controls/uibmpradiobtn.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uicaptcharegisterwnd.h"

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

// ---------------------------------------------------------------- captcha pictures

void CaptchaPictureTransfer::Reset() {
    m_buffer.clear();
    m_expected = m_received = 0;
    key = {};
}

void CaptchaPictureTransfer::Begin(uint16_t size) {
    m_expected = size;
    m_buffer.assign(size, 0);
    m_received = 0;
}

CaptchaPictureTransfer::Step CaptchaPictureTransfer::Append(std::span<const uint8_t> chunk, CBitmapRes& picture) {
    if (chunk.size() > kChunkLimit || chunk.size() > m_expected - m_received) {
        m_buffer.clear();
        m_expected = m_received = 0;
        return Step::Failed;
    }
    std::copy(chunk.begin(), chunk.end(), m_buffer.begin() + m_received);
    m_received += static_cast<uint32_t>(chunk.size());
    if (m_received != m_expected) return Step::Waiting;
    if (m_expected == 0) return Step::Failed;
    std::vector<uint8_t> bitmap(kInflatedLimit);
    uLongf inflated = static_cast<uLongf>(bitmap.size());
    if (uncompress(bitmap.data(), &inflated, m_buffer.data(), static_cast<uLong>(m_buffer.size())) != Z_OK)
        return Step::Failed;
    // Only the palette and true-colour bitmaps a captcha is made of.
    constexpr size_t kBitsAt = 28;
    if (inflated < kBitsAt + 2) return Step::Failed;
    const uint16_t bits = static_cast<uint16_t>(bitmap[kBitsAt] | bitmap[kBitsAt + 1] << 8);
    if (bits != 8 && bits != 24) return Step::Failed;
    picture.Reset();
    return picture.DecodeBmp(bitmap.data(), inflated, false) ? Step::Complete : Step::Failed;
}

void UICaptchaPreviewWnd::OnCreate(int32_t w, int32_t h) {
    auto picture = std::make_unique<UICaptchaImage>();
    picture->Create(w, h);
    picture->Move(0, 0);
    m_picture = picture.get();
    AddChild(std::move(picture));
    MakeCloseButton("", w);
}

void UICaptchaPreviewWnd::OnDraw() { ClearDC(0xFFFFFFFFu); }

intptr_t UICaptchaPreviewWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                      intptr_t x, intptr_t y) {
    if (message == kMacroCommandMsg && wparam == UIMacroReporterWnd::kCloseButton) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void UICaptchaPreviewWnd::AppendImageData(std::span<const uint8_t> chunk) {
    if (!m_picture) return;
    if (m_transfer.Append(chunk, m_picture->Picture()) != CaptchaPictureTransfer::Step::Complete) return;
    m_picture->Invalidate();
    SetShow(1);
    Invalidate();
}

void RegisterCaptchaWindows() {
    UIWindowMgr::RegisterWindow(UICaptchaRegisterWnd::kWindowId, [] { return std::make_unique<UICaptchaRegisterWnd>(); });
    UIWindowMgr::RegisterWindow(UICaptchaPreviewWnd::kWindowId, [] { return std::make_unique<UICaptchaPreviewWnd>(); });
}
