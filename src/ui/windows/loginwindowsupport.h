#pragma once
// What the login flow's windows share: the values they remember under the
// client's registry key, the button sound, the standard box of these windows
// and the question before leaving the program.
#include <cstdint>
#include <string>

class UIEditCtrl;
class UIWindow;

struct CHARACTER_INFO;

namespace loginwindows {

// "메시지": the title of the login windows' boxes, 280 x 120.
inline constexpr const char* kBoxTitle = "\xb8\xde\xbd\xc3\xc1\xf6";
inline constexpr int32_t kBoxWidth = 280, kBoxHeight = 120;
// The box answers and kinds the windows use.
inline constexpr int32_t kAnswerYes = 171;
inline constexpr int32_t kKindOk = 0, kKindYesNo = 2;

// A DWORD value under the client's key; false when the key or a 4-byte
// number value is missing.
bool ReadClientNumber(const std::string& name, int32_t& value);
// Creates the key when missing; false when it cannot be opened.
bool WriteClientNumber(const std::string& name, int32_t value);

void PlayButtonSound();
// A modal box of the login windows; the pressed button's id.
int32_t ShowBox(const std::string& text, int32_t kind);
// Asks message string 17; on yes the program is left and the window closed.
void ConfirmQuit(UIWindow& window);
// A new character's name refused without a word: it holds "할번" or
// "halvern" (any case), or "[gm" (any case) at its first three characters.
bool IsReservedCharacterName(const std::string& name);
// A new character's record as both creation windows start it: the status
// values and hair style the login mode suggests, level 1 with 100 HP and SP,
// the chosen slot and the account's sex (a man's hair style 13 becomes 14).
void StartNewCharacterRecord(CHARACTER_INFO& record);
// What became of a name offered for a new character.
enum class NameOffer { Made, Refused, Cleared, Reserved };
// The checks both creation windows run on a name past its length and link
// tests: the word filter and control characters, ASCII only on service 1, no
// blank edges (each failure boxes its message: Refused), then the 24-byte
// limit (boxed, the edit emptied: Cleared). A good name goes into `record`
// and the current character; unless it is reserved, the login mode is asked
// to make the character and `window` is deleted (Made).
NameOffer OfferCharacterName(const std::string& name, UIEditCtrl& edit, CHARACTER_INFO& record, UIWindow& window);
// To the current mode.
intptr_t SendModeMsg(int32_t message, intptr_t wparam = 0, intptr_t lparam = 0);

}  // namespace loginwindows
