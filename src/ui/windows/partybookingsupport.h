#pragma once
// What the party booking windows share: the wanted-entry groups, the wanted
// entries of the player's own booking, the script's places, their boxes and
// controls, and the requests they send themselves.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "clientdata/partybooking.h"

class UIBitmapButton;
class UIComboBoxDefWnd;
class UIEditCtrl;
class UIStaticText;
class UIWindow;

namespace partybooking {

// The booking windows.
constexpr int32_t kRecruitingWnd = 164, kRegistrationWnd = 168, kListWnd = 169, kJobListWnd = 170, kHelpWnd = 173;

// A group of wanted entries: its label and its values first .. first + count - 1.
struct JobGroup {
    int32_t labelMsg;
    int32_t first;
    int32_t count;
};
// The roles, then the seven job groups.
inline constexpr std::array<JobGroup, 8> kJobGroups = {{
    {1755, 1, 4}, {1756, 5, 6}, {1757, 11, 13}, {1758, 24, 6}, {1759, 30, 7}, {1760, 37, 6}, {1761, 43, 13},
    {1762, 56, 8},
}};
// The list window's "any job" choice.
constexpr int32_t kAnyJobMsg = 1766;

using PlaceTable = std::map<int32_t, std::vector<PartyBookingMap>>;

// A modal box with one OK button and the booking windows' title and size.
void ShowBox(const std::string& text);
// A level field's number: false when the text holds anything but the digits 0 to 9
// (an empty text is 0).
bool ParseLevel(const std::string& text, int32_t& level);
// Message 2601 with the highest base level, cut as the client's buffer cuts it.
std::string LevelRangeRefusal();
// Closes the recruiting window for good: the map loader makes it no more.
void CloseRecruitingWindow();
// Sends a request the window builds itself when its length is the table's.
void SendRequest(const std::vector<uint8_t>& bytes);

// A label "LEVEL", "MAP", "JOB": outlined, with a white shadow.
UIStaticText* AddLabel(UIWindow& owner, const char* text, int32_t x, int32_t y);
// The title text across the top of a booking window.
UIStaticText* AddTitle(UIWindow& owner, int32_t windowWidth, const char* text);
UIEditCtrl* AddLevelEdit(UIWindow& owner, int32_t x, int32_t y);
UIComboBoxDefWnd* AddCombo(UIWindow& owner, int32_t x, int32_t y, int32_t w);
// A button of the interface pictures stem + ".bmp", "_a.bmp", "_b.bmp".
UIBitmapButton* AddStateButton(UIWindow& owner, int32_t id, const std::string& stem, int32_t x, int32_t y);

}  // namespace partybooking

// The wanted entries of the player's own booking, in ascending order, each
// with whether it is still wanted; the job list window shows them.
extern std::map<int16_t, bool> BookingWantedJobs;

// The booking windows, made by the window factory.
void RegisterPartyBookingWindows();
