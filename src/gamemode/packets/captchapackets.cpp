// The captcha packets of the game mode: the server's answer to a captcha
// registration starts the upload of the registered picture, and a picture
// sent back for a look arrives in the preview window.
#include <algorithm>
#include <iterator>
#include <memory>

#include "base/bytereader.h"
#include "base/bytewriter.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/schedule/captchauploadschedule.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamemodemsgs.h"
#include "gamemode/gamepackets.h"
#include "network/connection.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uicaptcharegisterwnd.h"
#include "ui/windows/uimacroreporterwnd.h"

namespace {

constexpr int32_t kCaptchaWindowGoneMsg = 2881;
constexpr int32_t kCaptchaRefusedMsg = 2882;
constexpr intptr_t kCaptchaRed = 255;

// Whether a window's picture transfer is the one of the key (4 bytes or more).
template <typename Window>
bool IsTransferOf(const Window& window, std::span<const uint8_t> key) {
    return key.size() >= 4 && std::equal(key.begin(), key.begin() + 4, window.m_transfer.key.begin());
}

// A new picture of `size` compressed bytes for the window, hidden until it
// has arrived; a picture of another key starts from nothing.
template <typename Window>
void StartPictureTransfer(Window& window, std::span<const uint8_t> key, uint16_t size) {
    if (!IsTransferOf(window, key)) window.ResetImage();
    window.SetShow(0);
    std::copy(key.begin(), key.begin() + 4, window.m_transfer.key.begin());
    window.BeginImage(size);
}

void CaptchaChatLine(UIWindowMgr& windows, int32_t message) {
    windows.SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(message)), kCaptchaRed, 0);
}

// 0x0A53: the upload key and the result. Result 0 uploads the registration
// window's picture with the key; 1 says the server refused it.
void RecvCaptchaRegisterAccepted(CGameMode&, const GamePacketArgs& args) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    const std::span<const uint8_t> key = args[0].bytes;
    const uint32_t result = static_cast<uint32_t>(args[1].value);
    if (!windows || key.size() < 4) return;
    if (result == 1) {
        CaptchaChatLine(*windows, kCaptchaRefusedMsg);
        return;
    }
    if (result != 0) return;
    const auto* registration = dynamic_cast<UICaptchaRegisterWnd*>(windows->GetWindow(UICaptchaRegisterWnd::kWindowId));
    if (!registration) {
        CaptchaChatLine(*windows, kCaptchaWindowGoneMsg);
        return;
    }
    CTimeScheduler* scheduler = InstanceCTimeScheduler();
    if (!scheduler) return;
    scheduler->AddSchedule(std::make_unique<CCaptchaUploadSchedule>(ScheduleTimeNow(), key.first<4>(),
                                                                     registration->GetCompressedPicture()));
}

// 0x0A55: the registered picture is uploaded; OK works again.
void RecvCaptchaRegistered(CGameMode&, const GamePacketArgs&) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    auto* registration = dynamic_cast<UICaptchaRegisterWnd*>(windows->GetWindow(UICaptchaRegisterWnd::kWindowId));
    if (!registration) return;  // closed meanwhile: nobody waits for the word
    registration->EnableOk(0);
    constexpr int32_t kUploadedMsg = 2880;
    windows->ShowModalMessageBox(MsgStr(kUploadedMsg), 0, 1, 1, 0, kGameBoxCaption, 280, 120, 0);
}

// 0x0A6A: a registered picture is coming (result 0) with its compressed
// size and key; result 1: the server has no captcha of that id.
void RecvCaptchaPreviewStart(CGameMode&, const GamePacketArgs& args) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    const uint32_t result = static_cast<uint32_t>(args[0].value);
    const std::span<const uint8_t> key = args[2].bytes;
    if (!windows || key.size() < 4) return;
    if (result == 1) {
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>("wrong captcha ID."), kCaptchaRed, 0);
        return;
    }
    if (result != 0) return;
    auto* preview = dynamic_cast<UICaptchaPreviewWnd*>(windows->MakeWindow(UICaptchaPreviewWnd::kWindowId));
    if (preview) StartPictureTransfer(*preview, key, static_cast<uint16_t>(args[1].value));
}

// 0x0A6B: one chunk of the picture of the key.
void RecvCaptchaPreviewData(CGameMode&, const GamePacketArgs& args) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    const std::span<const uint8_t> key = args[0].bytes;
    auto* preview =
        windows ? dynamic_cast<UICaptchaPreviewWnd*>(windows->GetWindow(UICaptchaPreviewWnd::kWindowId)) : nullptr;
    if (preview && IsTransferOf(*preview, key)) preview->AppendImageData(args[1].bytes);
}

// 0x0A38: the server opens a service window by its kind: 0 asks for the
// bank balance (its answer toggles the bank window), 1 the styling shop, 2
// the captcha registration, 3 the bot report; other kinds open nothing.
void RecvOpenServiceWindow(CGameMode&, const GamePacketArgs& args) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    constexpr int32_t kStylingShopWindow = 281, kBotReportWindow = 286;
    switch (args[0].value) {
        case 0: {
            const CClientData* data = InstanceCClientData();
            if (!data) return;
            ByteWriter packet;
            packet.U16(0x09AB).U32(static_cast<uint32_t>(data->m_accountId));
            std::vector<uint8_t> bytes = packet.Take();
            InstanceCTevConnection().SendPacket(static_cast<int>(bytes.size()), bytes.data());
            return;
        }
        case 1:
            if (!windows->GetWindow(kStylingShopWindow)) windows->MakeWindow(kStylingShopWindow);
            return;
        case 2: windows->MakeWindow(UICaptchaRegisterWnd::kWindowId); return;
        case 3: windows->MakeWindow(kBotReportWindow); return;
        default: return;
    }
}

UIMacroDetectorWnd* ChallengeWindow(UIWindowMgr* windows) {
    return windows ? dynamic_cast<UIMacroDetectorWnd*>(windows->GetWindow(UIMacroDetectorWnd::kWindowId)) : nullptr;
}

// 0x0A58: a challenge picture is coming; ignored while a challenge is open.
void RecvMacroDetectorStart(CGameMode&, const GamePacketArgs& args) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    const std::span<const uint8_t> key = args[1].bytes;
    if (!windows || key.size() < 4 || windows->GetWindow(UIMacroDetectorWnd::kWindowId)) return;
    // The option and warp-choice windows give way to the challenge.
    constexpr int32_t kOptionWindow = 155, kWarpChoiceWindow = 39;
    windows->DeleteWindow(kOptionWindow);
    windows->DeleteWindow(kWarpChoiceWindow);
    auto* challenge = dynamic_cast<UIMacroDetectorWnd*>(windows->MakeWindow(UIMacroDetectorWnd::kWindowId));
    if (challenge) StartPictureTransfer(*challenge, key, static_cast<uint16_t>(args[0].value));
}

// 0x0A59: one chunk of the challenge picture of the key.
void RecvMacroDetectorData(CGameMode&, const GamePacketArgs& args) {
    UIMacroDetectorWnd* challenge = ChallengeWindow(InstanceUIWindowMgr());
    const std::span<const uint8_t> key = args[0].bytes;
    if (challenge && IsTransferOf(*challenge, key)) challenge->AppendImageData(args[1].bytes);
}

// 0x0A5B: the tries and the time left; the window shows from the first.
void RecvMacroDetectorQuestion(CGameMode&, const GamePacketArgs& args) {
    UIMacroDetectorWnd* challenge = ChallengeWindow(InstanceUIWindowMgr());
    if (!challenge) return;
    challenge->SetShow(1);
    challenge->SetStatus(static_cast<uint8_t>(args[0].value), static_cast<uint32_t>(args[1].value));
}

// 0x0A5D: 2 passed (the window goes); 0 and 1 end the connection after their box.
void RecvMacroDetectorVerdict(CGameMode& mode, const GamePacketArgs& args) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    constexpr int32_t kPassedMsg = 2871, kTimedOutMsg = 2869, kFailedMsg = 2870;
    constexpr int32_t kLeaveGameMsg = 2;
    const uint32_t result = static_cast<uint32_t>(args[0].value);
    if (result == 2) {
        windows->DeleteWindow(UIMacroDetectorWnd::kWindowId);
        windows->ShowModalMessageBox(MsgStr(kPassedMsg), 0, 1, 1, 0, kGameBoxCaption, 280, 120, 0);
    } else if (result == 0 || result == 1) {
        windows->ShowModalMessageBox(MsgStr(result == 0 ? kTimedOutMsg : kFailedMsg), 0, 1, 1, 0, kGameBoxCaption,
                                     280, 120, 0);
        InstanceCTevConnection().Disconnect();
        mode.SendMsg(kLeaveGameMsg);
    }
}

// 0x0A6D: players the server lists in the open bot report window, by
// account id (a packet too short for one id lists nobody).
void RecvMacroReportCandidates(CGameMode&, const GamePacketArgs& args) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    auto* reporter =
        windows ? dynamic_cast<UIMacroReporterWnd*>(windows->GetWindow(UIMacroReporterWnd::kWindowId)) : nullptr;
    if (!reporter) return;
    ByteReader ids(args[1].bytes);
    for (int64_t i = 0; i < args[0].value && ids.HasRoomFor(1, 4); ++i) reporter->AddUser(ids.I32());
}

// 0x0A57: the server's answer to a bot report: taken (0), or one of two
// refusals; other results say nothing.
void RecvMacroReportResult(CGameMode&, const GamePacketArgs& args) {
    constexpr int32_t kReportResultTexts[] = {2877, 2878, 2879};
    UIWindowMgr* windows = InstanceUIWindowMgr();
    const int64_t result = args[0].value;
    if (!windows || result < 0 || result >= static_cast<int64_t>(std::size(kReportResultTexts))) return;
    CaptchaChatLine(*windows, kReportResultTexts[result]);
}

constexpr GameHandlerRoutine kCaptchaHandlers[] = {
    {"RecvMacroReportCandidates", RecvMacroReportCandidates},
    {"RecvMacroReportResult", RecvMacroReportResult},
    {"RecvMacroDetectorStart", RecvMacroDetectorStart},
    {"RecvMacroDetectorData", RecvMacroDetectorData},
    {"RecvMacroDetectorQuestion", RecvMacroDetectorQuestion},
    {"RecvMacroDetectorVerdict", RecvMacroDetectorVerdict},
    {"RecvOpenServiceWindow", RecvOpenServiceWindow},
    {"RecvCaptchaRegisterAccepted", RecvCaptchaRegisterAccepted},
    {"RecvCaptchaRegistered", RecvCaptchaRegistered},
    {"RecvCaptchaPreviewStart", RecvCaptchaPreviewStart},
    {"RecvCaptchaPreviewData", RecvCaptchaPreviewData},
};

}  // namespace

std::span<const GameHandlerRoutine> CaptchaHandlerRoutines() { return kCaptchaHandlers; }
