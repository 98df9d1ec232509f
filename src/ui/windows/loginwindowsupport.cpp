#include "ui/windows/loginwindowsupport.h"

#include "app/soundmgr.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "base/textutil.h"
#include "platform/registry.h"
#include "ui/controls/controlservices.h"
#include "ui/uiwindowmgr.h"

namespace loginwindows {

namespace {
constexpr const char* kButtonSound = "\xb9\xf6\xc6\xb0\xbc\xd2\xb8\xae.wav";  // 버튼소리.wav
constexpr int32_t kQuitQuestion = 17;
constexpr int32_t kModeMsgQuit = 2;
// "할번": the company's name in Korean.
constexpr const char* kReservedNameKorean = "\xc7\xd2\xb9\xf8";
constexpr const char* kReservedNameLatin = "halvern";
constexpr const char* kReservedNameGameMaster = "[gm";
}  // namespace

bool IsReservedCharacterName(const std::string& name) {
    std::string lower = name;
    MakeLowerDBCS(lower);
    const size_t gameMaster = lower.find(kReservedNameGameMaster);
    return name.find(kReservedNameKorean) != std::string::npos ||
           lower.find(kReservedNameLatin) != std::string::npos || (gameMaster != std::string::npos && gameMaster <= 2);
}

bool ReadClientNumber(const std::string& name, int32_t& value) {
    platform::HKEY key = 0;
    if (platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, g_registryKey, 0, platform::KEY_QUERY_VALUE, &key) !=
        platform::ERROR_SUCCESS)
        return false;
    uint32_t type = 0, stored = 0, size = sizeof stored;
    const long result = platform::RegQueryValueExA(key, name, &type, &stored, &size);
    platform::RegCloseKey(key);
    // A value of another type or size counts as absent.
    if (result != platform::ERROR_SUCCESS || type != platform::REG_DWORD || size != sizeof stored) return false;
    value = static_cast<int32_t>(stored);
    return true;
}

bool WriteClientNumber(const std::string& name, int32_t value) {
    platform::HKEY key = 0;
    if (platform::RegCreateKeyExA(platform::HKEY_LOCAL_MACHINE, g_registryKey, &key) != platform::ERROR_SUCCESS)
        return false;
    const uint32_t stored = static_cast<uint32_t>(value);
    platform::RegSetValueExA(key, name, platform::REG_DWORD, &stored, sizeof stored);
    platform::RegCloseKey(key);
    return true;
}

void PlayButtonSound() {
    if (CSoundMgr* sound = InstanceCSoundMgr()) sound->PlayWave(kButtonSound, 0, 0, 0, 250, 40, 1.0f);
}

int32_t ShowBox(const std::string& text, int32_t kind) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return 0;
    return windows->ShowModalMessageBox(text, kind, 1, 0, 0, kBoxTitle, kBoxWidth, kBoxHeight, 0);
}

void ConfirmQuit(UIWindow& window) {
    if (ShowBox(MsgStr(kQuitQuestion), kKindYesNo) != kAnswerYes) return;
    SendModeMsg(kModeMsgQuit);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(&window);
}

intptr_t SendModeMsg(int32_t message, intptr_t wparam, intptr_t lparam) {
    return controls::SendModeMsg(message, wparam, lparam);
}

}  // namespace loginwindows
