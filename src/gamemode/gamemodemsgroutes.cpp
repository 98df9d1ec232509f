// Which message numbers the game mode leaves to the mode base or ignores.
#include <algorithm>
#include <iterator>

#include "gamemode/gamemodemsgs.h"

namespace {

// Numbers inside 1 to 322 that the mode base handles (2 quits, 68 stores a text).
constexpr int32_t kModeBaseGameMsgs[] = {2,   3,   8,   28,  39,  68,  108, 126, 132, 133, 162, 180, 181,
                                         183, 187, 188, 247, 248, 251, 252, 255, 257, 258, 283, 284, 288,
                                         300, 307, 314, 318, 319, 320};
constexpr int32_t kEmptyGameMsgs[] = {36, 85, 98, 159, 160, 166, 295};

}  // namespace

bool IsModeBaseGameMsg(int32_t message) {
    if (message < 1 || message > kLastGameMsg) return true;
    if ((message >= 199 && message <= 206) || (message >= 208 && message <= 244)) return true;
    return std::find(std::begin(kModeBaseGameMsgs), std::end(kModeBaseGameMsgs), message) !=
           std::end(kModeBaseGameMsgs);
}

bool IsEmptyGameMsg(int32_t message) {
    return std::find(std::begin(kEmptyGameMsgs), std::end(kEmptyGameMsgs), message) != std::end(kEmptyGameMsgs);
}
