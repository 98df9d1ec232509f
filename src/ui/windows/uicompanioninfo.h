#pragma once
// What the pet, homunculus and mercenary information windows share: their
// saved layout, the texts their values choose, the one-time renaming with
// its questions, the eight combat values they draw alike, and the refusals
// they print.
#include <array>
#include <cstdint>
#include <string>

class LayoutRecord;
class UIEditCtrl;
class UIWindow;

namespace companioninfo {

// The close button is every window's default control, yet Enter does nothing.
inline constexpr int32_t kCloseId = 185;
inline constexpr int32_t kRenameId = 168, kAutoFeedId = 197, kBoxAnswerId = 472;
// The confirmation box's yes.
inline constexpr int32_t kAnswerYes = 171, kAnswerNo = 172;
// Names of this many bytes or more are refused.
inline constexpr size_t kNameLimit = 24;

// The text an intimacy shows and the range of the pet's bar it fills.
struct IntimacyBand {
    int32_t label, low, high;
};
int32_t PetFullnessLabel(int32_t fullness);
IntimacyBand PetIntimacyBand(int32_t intimacy, int32_t playerJob);
// The bar's share of its band in percent; 0 for an empty band.
int32_t PetBarPercent(const IntimacyBand& band, int32_t intimacy);
int32_t HomunIntimacyLabel(int32_t intimacy);
int32_t MercTitleLabel(int32_t job);

// Keeps the record (reset to its defaults when it does not fit the screen)
// and moves the window to it.
void TakeLayout(UIWindow& window, LayoutRecord*& slot, LayoutRecord* record);
void StoreLayout(UIWindow& window, LayoutRecord* record);

struct RenameTexts {
    int32_t tooLong, confirm, modeMessage;
};
// Asks before a new name goes to the game mode; a refused name (too long, a
// link, a forbidden word or a "no") puts the old name back into the edit.
// True when the name went.
bool Rename(UIEditCtrl& edit, std::string& storedName, const RenameTexts& texts);

// The question box a window opened, found by its serial (0: none); null
// once it has gone.
UIWindow* OpenBox(int32_t serial);
// Has that box deleted when the window goes first.
void CloseOpenBox(int32_t serial);
// Releasing a homunculus and dismissing a mercenary: after a yes to the
// question the game mode hears the command (2) and the companion's skill and
// information windows close. True on the yes.
bool ConfirmParting(int32_t question, int32_t modeCommand, int32_t skillWnd, int32_t infoWnd);

// A line in red in the chat window.
void ChatRed(int32_t msg);
bool TradeOpen();
// The yes/no box of a companion command; its answer.
int32_t AskYesNo(int32_t msg);
// The eight combat values, right-aligned, the last as the speed the attack
// delay gives.
void DrawCombatValues(UIWindow& window, const std::array<int16_t, 8>& values);

}  // namespace companioninfo
