/*
 * Picks the loading picture: the airplane's first, then a random or the next one from the list.
 * The program-wide variables carry the choice from one load to the next.
 */
#include "ui/windows/loadingscreen.h"

#include "base/msgstringtable.h"
#include "base/random.h"

uint8_t RandomLoadingScreen = 0;
int32_t LoadingScreenTurn = 0;
int32_t AirplaneMoveLoading = 0;

namespace {
constexpr const char* kAirplanePicture = "loading_airplane.jpg";
constexpr const char* kFirstPicture = "loading00.jpg";
}  // namespace

std::string ChooseLoadingScreen(const std::vector<std::string>& pictures) {
    if (AirplaneMoveLoading == 1) return std::string(kUIFolder) + kAirplanePicture;
    const auto count = static_cast<int32_t>(pictures.size());
    if (RandomLoadingScreen) {
        if (count <= 0) return std::string(kUIFolder) + kFirstPicture;
        return pictures[static_cast<size_t>(ClientRand() % count)];
    }
    if (LoadingScreenTurn >= 0 && LoadingScreenTurn < count) return pictures[static_cast<size_t>(LoadingScreenTurn++)];
    // Past the end, the default picture takes one turn: two pictures give 0, 1, default, then 0
    // again.
    LoadingScreenTurn = 0;
    return std::string(kUIFolder) + kFirstPicture;
}
