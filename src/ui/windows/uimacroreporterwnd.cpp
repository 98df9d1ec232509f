#include "ui/windows/uimacroreporterwnd.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "network/connection.h"
#include "platform/clock.h"
#include "ui/controls/uieditctrl.h"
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

// ---------------------------------------------------------------- captcha challenge

namespace {
constexpr uint32_t kChallengeAlpha = 187;
constexpr int32_t kWrongAnswerMsg = 2875;
constexpr int32_t kTriesMsg = 2886;
constexpr int32_t kInstructionMsgs[] = {2883, 2884, 2885};
constexpr int32_t kGaugeX = 60, kGaugeY = 97, kGaugeW = 220, kGaugeH = 30;
}  // namespace

void UIMacroDetectorWnd::OnCreate(int32_t w, int32_t h) {
    m_alpha = m_targetAlpha = kChallengeAlpha;
    auto picture = std::make_unique<UICaptchaImage>();
    picture->Create(220, 90);
    picture->Move(60, 159);
    m_picture = picture.get();
    AddChild(std::move(picture));
    auto answer = std::make_unique<UIEditCtrl>();
    answer->Create(200, 16);
    answer->Move(45, 262);
    answer->m_maxLength = static_cast<int32_t>(kAnswerBytes);
    answer->m_noFrame = 0;
    answer->SetFrameColor(125, 125, 125);
    answer->SetBackColor(255, 255, 255);
    m_answer = answer.get();
    AddChild(std::move(answer));
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        windows->SetFocus(m_answer);
        // A macro must type the word: the clipboard is never pasted into it.
        windows->m_macroDetectorAnswer = m_answer;
    }
}

UIMacroDetectorWnd::~UIMacroDetectorWnd() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows && m_answer && windows->m_macroDetectorAnswer == m_answer) windows->m_macroDetectorAnswer = nullptr;
}

void UIMacroDetectorWnd::AppendImageData(std::span<const uint8_t> chunk) {
    if (!m_picture) return;
    if (m_transfer.Append(chunk, m_picture->Picture()) != CaptchaPictureTransfer::Step::Complete) return;
    m_picture->Invalidate();
    Invalidate();
    uint8_t received[2] = {0x5A, 0x0A};
    InstanceCTevConnection().SendPacket(sizeof received, received);
}

void UIMacroDetectorWnd::SetStatus(uint8_t triesLeft, uint32_t timeLeftMs) {
    const uint32_t now = platform::timeGetTime();
    if (m_statusSeen != 0) m_statusLine = FormatMsg(MsgStr(kWrongAnswerMsg), static_cast<int32_t>(triesLeft));
    m_triesLeft = triesLeft;
    m_statusSeen = m_statusTime = now;
    if (m_timeLimit == 0) m_timeLimit = timeLeftMs;
    m_timeLeft = timeLeftMs;
    Invalidate();
}

void UIMacroDetectorWnd::OnProcess() {
    if (!m_statusLine.empty() && platform::timeGetTime() - m_statusTime > kStatusDuration) m_statusLine.clear();
    Invalidate();
}

int64_t UIMacroDetectorWnd::TimeRemaining(uint32_t now) const {
    return static_cast<int64_t>(m_statusTime) + m_timeLeft - now;
}

std::string UIMacroDetectorWnd::TimeText(int64_t remainingMs) {
    const int64_t seconds = std::max<int64_t>(0, remainingMs) / 1000;
    return FormatMsg("%2d : %2d", static_cast<int32_t>(std::min<int64_t>(seconds / 60, INT32_MAX)),
                     static_cast<int32_t>(seconds % 60));
}

void UIMacroDetectorWnd::Submit() {
    if (!m_answer) return;
    const std::string answer = m_answer->GetText();
    if (answer.empty() || answer == m_lastAnswer) return;
    uint8_t packet[2 + kAnswerBytes] = {0x5C, 0x0A};
    std::copy_n(answer.begin(), std::min(answer.size(), kAnswerBytes), packet + 2);
    InstanceCTevConnection().SendPacket(sizeof packet, packet);
    m_lastAnswer = answer;
}

intptr_t UIMacroDetectorWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                     intptr_t x, intptr_t y) {
    if (message == 0 && sender == m_answer) SendMsg(this, kMacroCommandMsg, kGetButton);
    if (message == kMacroCommandMsg && wparam == kGetButton) Submit();
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void UIMacroDetectorWnd::OnDraw() {
    ClearDC(0xFFFFFFFFu);
    FillBox(0, 16, m_w, m_h - 36, 0xFFFFFFFFu);
    DrawRect(0, 16, m_w, m_h - 36, 0xFFC6C6C6u);
    for (int32_t i = 0; i < 3; ++i) {
        const char* line = MsgStr(kInstructionMsgs[i]);
        TextOut(25, 28 + 17 * i, line, static_cast<int32_t>(std::strlen(line)), 0, 12, 0x000000);
    }
    TextOut(25, 82, m_statusLine.c_str(), static_cast<int32_t>(m_statusLine.size()), 0, 12, 0x2323FF);
    FillBox(59, 158, 222, 92, 0xFFC6C6C6u);
    FillBox(kGaugeX, kGaugeY, kGaugeW, kGaugeH, 0xFFC6C6C6u);
    const int64_t remaining = TimeRemaining(platform::timeGetTime());
    if (remaining <= 0) return;
    // A limit of 0 has no gauge to fill.
    const int32_t filled = m_timeLimit == 0 ? 0
                                            : static_cast<int32_t>(std::min<double>(
                                                  static_cast<double>(remaining) / m_timeLimit * kGaugeW, kGaugeW));
    FillBox(kGaugeX, kGaugeY, filled, kGaugeH, 0xFF0000FFu);
    const std::string time = TimeText(remaining);
    TextOutRightAligned(280, 138, time.c_str(), static_cast<int32_t>(time.size()), 0, 13, 0xFF2323);
    const std::string tries = FormatMsg(MsgStr(kTriesMsg), static_cast<int32_t>(m_triesLeft));
    TextOut(60, 138, tries.c_str(), static_cast<int32_t>(tries.size()), 0, 13, 0x2323FF);
}

void RegisterCaptchaWindows() {
    UIWindowMgr::RegisterWindow(UIMacroDetectorWnd::kWindowId, [] { return std::make_unique<UIMacroDetectorWnd>(); });
    UIWindowMgr::RegisterWindow(UICaptchaRegisterWnd::kWindowId, [] { return std::make_unique<UICaptchaRegisterWnd>(); });
    UIWindowMgr::RegisterWindow(UICaptchaPreviewWnd::kWindowId, [] { return std::make_unique<UICaptchaPreviewWnd>(); });
}
