/*
 * Free functions that turn companion values into message ids, keep window layouts and run the
 * question boxes the companion windows share. They hold no state of their own: the caller passes
 * in its layout slot, stored name or box serial, and the functions update or look up from there.
 * For a pet's bar, PetIntimacyBand chooses the label and range, and PetBarPercent turns the value
 * into a share of that range.
 */
#include "ui/windows/uicompanioninfo.h"

#include <string>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uieditctrl.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/loginwindowsupport.h"
#include "ui/wordfilter.h"

namespace companioninfo {
namespace {

// Red in the GDI order 0x00BBGGRR, where the low byte is red.
constexpr uint32_t kCompanionRed = 0x0000FF;
constexpr int32_t kCompanionTradeWnd = 31;
constexpr int32_t kLinkTagMsg = 2812, kForbiddenNameMsg = 2948;
// Jobs whose pets grow their first intimacy in three steps.
constexpr int32_t kFirstStepJobLow = 4050, kFirstStepJobHigh = 4052;

}  // namespace

// Upper bounds are inclusive: 25 gives 668 and 26 gives 669. Values outside 0 to 100 get 676, the
// label the intimacy functions also use for values out of range.
int32_t PetFullnessLabel(int32_t fullness) {
    if (fullness < 0 || fullness > 100) return 676;
    if (fullness <= 10) return 667;
    if (fullness <= 25) return 668;
    if (fullness <= 75) return 669;
    if (fullness <= 90) return 670;
    return 671;
}

IntimacyBand PetIntimacyBand(int32_t v, int32_t playerJob) {
    if (v < 0 || v > 1000) return {676, 0, 0};
    if (v <= 100) {
        // These jobs see the first hundred points divided further: 30 gives the band 20 to 40 and
        // a half-full bar, while other jobs get 0 to 100 and a bar at 30 percent.
        if (playerJob >= kFirstStepJobLow && playerJob <= kFirstStepJobHigh) {
            if (v <= 20) return {1022, 0, 100};
            if (v <= 40) return {1021, 20, 40};
            return {672, 40, 100};
        }
        return {672, 0, 100};
    }
    if (v <= 250) return {673, 100, 250};
    if (v <= 750) return {669, 250, 750};
    if (v <= 900) return {674, 750, 900};
    return {675, 900, 1000};
}

int32_t PetBarPercent(const IntimacyBand& band, int32_t v) {
    // The out-of-range band is 0 to 0 and would otherwise divide by zero. The result below drops
    // its fraction: 101 in the band 100 to 250 is 0 percent.
    if (band.high <= band.low) return 0;
    return static_cast<int32_t>(static_cast<float>(v - band.low) / static_cast<float>(band.high - band.low) * 100.0f);
}

// The bounds differ from the pet's, so the two must not be merged: 905 is still 674 here but 675
// for a pet, and the low steps apply whatever the player's job.
int32_t HomunIntimacyLabel(int32_t v) {
    if (v < 0 || v > 1000) return 676;
    if (v <= 3) return 1022;
    if (v <= 10) return 1021;
    if (v <= 100) return 672;
    if (v <= 250) return 673;
    if (v <= 750) return 669;
    if (v <= 910) return 674;
    return 675;
}

int32_t MercTitleLabel(int32_t job) {
    // The label numbers do not follow the job order: the middle range, 6027 to 6036, has 1183 and
    // the highest has 1182.
    if (job >= 6017 && job <= 6026) return 1181;
    if (job >= 6037 && job <= 6046) return 1182;
    if (job >= 6027 && job <= 6036) return 1183;
    return 1367;
}

// A null record leaves both slot and window as they were. Check has to come before Move, since it
// may change the position the window is moved to.
void TakeLayout(UIWindow& window, LayoutRecord*& slot, LayoutRecord* record) {
    if (!record) return;
    slot = record;
    record->Check(ScreenLayoutContext());
    window.Move(record->X(), record->Y());
}

void StoreLayout(UIWindow& window, LayoutRecord* record) {
    if (!record) return;
    record->X() = window.GetX();
    record->Y() = window.GetY();
    record->W() = window.GetWidth();
    record->H() = window.GetHeight();
}

bool Rename(UIEditCtrl& edit, std::string& storedName, const RenameTexts& texts) {
    const std::string name = edit.GetText();
    // Shared way out of a refusal: a message unless msg is negative, the old name back in the
    // edit, and false for the caller to return.
    const auto refuse = [&](int32_t msg) {
        if (msg >= 0) loginwindows::ShowBox(MsgStr(msg), loginwindows::kKindOk);
        edit.SetText(storedName.c_str());
        edit.Invalidate();
        return false;
    };
    // The size counts bytes, so 23 is the longest name accepted and multibyte characters use it up
    // sooner.
    if (name.size() >= kNameLimit) return refuse(texts.tooLong);
    if (name.find("<ITEML>") != std::string::npos || name.find("</ITEML>") != std::string::npos)
        return refuse(kLinkTagMsg);
    const int32_t answer = loginwindows::ShowBox(FormatMsg(MsgStr(texts.confirm), name), loginwindows::kKindYesNo);
    if (answer == kAnswerNo) return refuse(-1);
    if (g_wordFilter.HasForbiddenWord(name.c_str())) return refuse(kForbiddenNameMsg);
    // The message carries a pointer to a local string that is gone once Rename returns. The stored
    // name changes straight after sending, so a later refusal restores this new name.
    controls::SendModeMsg(texts.modeMessage, reinterpret_cast<intptr_t>(name.c_str()), 0);
    storedName = name;
    return true;
}

UIWindow* OpenBox(int32_t serial) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return serial != 0 && windows ? windows->FindWindowBySerial(serial) : nullptr;
}

void CloseOpenBox(int32_t serial) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // Looking the box up by its serial means one that has already closed gives null instead of a
    // stale pointer.
    if (UIWindow* box = OpenBox(serial); box && windows) windows->PostDelete(box);
}

bool ConfirmParting(int32_t question, int32_t modeCommand, int32_t skillWnd, int32_t infoWnd) {
    if (AskYesNo(question) != kAnswerYes) return false;
    controls::SendModeMsg(modeCommand, 2, 0);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        windows->DeleteWindow(skillWnd);
        windows->DeleteWindow(infoWnd);
    }
    return true;
}

void ChatRed(int32_t msg) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(msg)), kCompanionRed, 0);
}

bool TradeOpen() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows && windows->GetWindow(kCompanionTradeWnd);
}

int32_t AskYesNo(int32_t msg) { return loginwindows::ShowBox(MsgStr(msg), loginwindows::kKindYesNo); }

void DrawCombatValues(UIWindow& window, const std::array<int16_t, 8>& values) {
    // Seven rows 18 pixels apart; the eighth value is drawn apart because it needs converting.
    constexpr int32_t kYs[] = {24, 42, 60, 78, 96, 114, 132};
    for (size_t i = 0; i < std::size(kYs); ++i) {
        const std::string text = std::to_string(values[i]);
        window.TextOutRightAligned(79, kYs[i], text.c_str(), 0, 1, 14, 0);
    }
    // A shorter delay gives a higher speed: 500 becomes (2000 - 500) / 10 = 150.
    const std::string speed = std::to_string((2000 - values[7]) / 10);
    window.TextOutRightAligned(79, 150, speed.c_str(), 0, 1, 14, 0);
}

}  // namespace companioninfo
