/*
 * Gives the login flow's windows their common steps: registry numbers, boxes, quitting, and the
 * start and finish of a new character's record. StartNewCharacterRecord fills a record from the
 * login mode, the client data and the current character. OfferCharacterName later checks the typed
 * name, completes that record, copies it over CLoginMode::CurrentCharacter() and asks the mode to
 * make the character. No state is kept here, so the order of these two calls is up to the window
 * that uses them.
 */
#include "ui/windows/loginwindowsupport.h"

#include <algorithm>
#include <cstring>

#include "app/loginmode.h"
#include "app/loginrecords.h"
#include "app/soundmgr.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "base/textutil.h"
#include "clientdata/clientdata.h"
#include "platform/registry.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uieditctrl.h"
#include "ui/uiwindowmgr.h"
#include "ui/wordfilter.h"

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
    // The Korean word is looked for in the name as typed, the other two in the lower-cased copy.
    // find gives the first "[gm": "ab[GM" has it at 2 and is reserved, "abc[GM" has it at 3 and is
    // not.
    return name.find(kReservedNameKorean) != std::string::npos ||
           lower.find(kReservedNameLatin) != std::string::npos || (gameMaster != std::string::npos && gameMaster <= 2);
}

// `value` is written only on success, so a caller can put its default there beforehand.
bool ReadClientNumber(const std::string& name, int32_t& value) {
    platform::HKEY key = 0;
    if (platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, g_registryKey, 0, platform::KEY_QUERY_VALUE, &key) !=
        platform::ERROR_SUCCESS)
        return false;
    // `size` goes in as the room available and comes back as the stored size, which is why it is
    // tested again after the query.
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

// Without a window manager the answer is 0, which differs from kAnswerYes, so ConfirmQuit then
// takes it as a no.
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

void StartNewCharacterRecord(CHARACTER_INFO& record) {
    // The login mode's suggested values: six status values, then the hair style at 7.
    constexpr int32_t kModeNewCharValues = 10016;
    // The reply is used as the address of at least eight numbers, of which index 6 is not read. A
    // zero reply leaves record.stats as the caller had them and the hair style at 0.
    const auto* values = reinterpret_cast<const int32_t*>(SendModeMsg(kModeNewCharValues));
    int32_t hairStyle = 0;
    if (values) {
        for (size_t i = 0; i < 6; ++i) record.stats[i] = static_cast<uint8_t>(values[i]);
        hairStyle = values[7];
    }
    record.exp = 0;
    record.jobPoints = 0;
    record.hp = record.maxHp = 100;
    record.sp = record.maxSp = 100;
    record.job = 0;
    record.baseLevel = 1;
    record.statusPoints = 1;
    record.shield = 0;
    record.accessory2 = 0;
    record.accessory3 = 0;
    record.hairColor = 0;
    record.clothesColor = 0;
    // The slot must already be chosen in the current character. It is carried over because
    // OfferCharacterName later overwrites that whole character with this record.
    record.slot = CLoginMode::CurrentCharacter().slot;
    const CClientData* data = InstanceCClientData();
    record.sex = static_cast<uint8_t>(data ? data->m_accountSex : 0);
    // Reads the job and the sex, so both must be set above. Without client data the sex is 0 and
    // style 13 stays.
    if (!CClientData::IsDoramJob(record.job) && record.sex == 1 && hairStyle == 13) hairStyle = 14;
    record.hairStyle = static_cast<uint16_t>(hairStyle);
}

NameOffer OfferCharacterName(const std::string& name, UIEditCtrl& edit, CHARACTER_INFO& record, UIWindow& window) {
    constexpr int32_t kMsgWord = 20, kMsgAscii = 190, kMsgBlank = 199, kMsgTooLong = 531;
    constexpr int32_t kNameLimit = 24;
    constexpr int32_t kModeMake = 10005;
    // All three tests run before any box opens, so a name that fails several gets one box for
    // each, in the order word, ASCII, blank.
    const bool wordOk = g_wordFilter.IsCleanText(name.c_str()) && !CClientData::HasControlChars(name.c_str());
    const bool asciiOk = g_serviceType != 1 || CClientData::IsAsciiOnly(name);
    const bool blankOk = !CClientData::IsBlankEdgedName(name);
    if (!wordOk || !asciiOk || !blankOk) {
        if (!wordOk) ShowBox(MsgStr(kMsgWord), kKindOk);
        if (!asciiOk) ShowBox(MsgStr(kMsgAscii), kKindOk);
        if (!blankOk) ShowBox(MsgStr(kMsgBlank), kKindOk);
        return NameOffer::Refused;
    }
    // 23 passes and 24 is cleared.
    if (edit.GetTextLength() >= kNameLimit) {
        ShowBox(MsgStr(kMsgTooLong), kKindOk);
        edit.SetText("");
        return NameOffer::Cleared;
    }
    // Zeroing first keeps the tail of an earlier, longer name out of the field. A name that fills
    // the field has no ending zero, hence the strnlen below.
    std::memset(record.name, 0, sizeof record.name);
    std::memcpy(record.name, name.data(), std::min(name.size(), sizeof record.name));
    // The copy comes before the reserved test, so a Reserved result has also changed the current
    // character, while the window stays open. The mode message below carries no record, so this
    // must precede it.
    std::memcpy(&CLoginMode::CurrentCharacter(), &record, sizeof record);
    if (IsReservedCharacterName(std::string(record.name, strnlen(record.name, sizeof record.name))))
        return NameOffer::Reserved;
    SendModeMsg(kModeMake);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(&window);
    return NameOffer::Made;
}

}  // namespace loginwindows
