// The captcha packets of the game mode: the server's answer to a captcha
// registration starts the upload of the registered picture.
#include <memory>

#include "base/msgstringtable.h"
#include "contents/schedule/captchauploadschedule.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uicaptcharegisterwnd.h"

namespace {

constexpr int32_t kCaptchaWindowGoneMsg = 2881;
constexpr int32_t kCaptchaRefusedMsg = 2882;
constexpr intptr_t kCaptchaRed = 255;

void CaptchaChatLine(UIWindowMgr& windows, int32_t message) {
    windows.SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(message)), kCaptchaRed, 0);
}

// 0x0A53: the upload key and the result. Result 0 uploads the registration
// window's picture with the key; 1 says the server refused it.
void RecvCaptchaUpload(CGameMode&, const GamePacketArgs& args) {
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

constexpr GameHandlerRoutine kCaptchaHandlers[] = {
    {"RecvCaptchaUpload", RecvCaptchaUpload},
};

}  // namespace

std::span<const GameHandlerRoutine> CaptchaHandlerRoutines() { return kCaptchaHandlers; }
