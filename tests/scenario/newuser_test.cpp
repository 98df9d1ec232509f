// A newcomer's first windows, driven through the real program against the
// sample server: the character creation's name field and sex buttons, and
// the basic information window's gauges.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/client.h"
#include "app/mode.h"
#include "app/modemgr.h"
#include "base/mouse.h"
#include "base/msgstringtable.h"
#include "scenario/scenario_driver.h"
#include "scenario/scenario_sampleworld.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibargraph.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitoggle.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uibasicinfownd.h"
#include "ui/windows/uimessengergroupwnd.h"
#include "ui/windows/uinewmakecharwnd.h"
#include "ui/windows/uinewselectcharwnd.h"

namespace {

namespace fs = std::filesystem;

// With NEWUSER_SHOTS naming a folder, the road keeps its screens there to
// be looked at.
bool NewUserShot(const std::string& name) {
    // Serves as the condition of a step. Without the variable it is true at once and the road goes
    // on; with it, it stays false until a picture lies in the ScreenShot folder, so the road waits
    // for the file to be written.
    const char* folder = std::getenv("NEWUSER_SHOTS");
    if (!folder) return true;
    std::error_code ec;
    // The loop takes the first file it meets and returns. With the error code given, a folder that
    // does not exist yet yields an empty range instead of an exception, and the answer is false.
    for (const auto& file : fs::directory_iterator(fs::current_path(ec) / "ScreenShot", ec)) {
        fs::copy_file(file.path(), fs::path(folder) / (name + ".jpg"), fs::copy_options::overwrite_existing, ec);
        // Removed after the copy, so that the next shot does not pick up this picture again under
        // another name.
        fs::remove(file.path(), ec);
        return true;
    }
    return false;
}
void NewUserPrintScreen() {
    // Tests the same variable as NewUserShot, and each use is followed by a step that waits for
    // that function. A press without such a step would leave its file to be taken for the next
    // shot.
    if (std::getenv("NEWUSER_SHOTS")) ScenarioDriver::PressKey(SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN);
}

// The mean brightness (0-255) of a picture by its path; -1 when missing.
int NewUserBrightness(const std::string& path) {
    const CBitmapRes* picture = controls::LoadUIBitmap(path);
    // Besides a missing picture this catches an empty one, which would make the division below a
    // division by zero.
    if (!picture || picture->m_width <= 0 || picture->m_height <= 0) return -1;
    int64_t sum = 0;
    for (int y = 0; y < picture->m_height; ++y)
        for (int x = 0; x < picture->m_width; ++x) {
            const uint32_t p = picture->GetPixel(x, y);
            // The three colour channels are averaged per pixel and the top byte is left out:
            // 0x336699 gives (51 + 102 + 153) / 3 = 102. The sum has 64 bits because bright pixels
            // add up to 255 each, and 32 bits would overflow at some 8.4 million of them.
            sum += ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3;
        }
    return static_cast<int>(sum / (int64_t{picture->m_width} * picture->m_height));
}

// Of the picture a button shows unpressed.
int NewUserBrightness(const UIBitmapButton* button) {
    // Asks the button for its current picture name, so the answer follows the button's state at
    // the moment of the call. A null button counts like a missing picture.
    return button ? NewUserBrightness(button->GetBitmapName(UIBitmapButton::BITMAP_NORMAL)) : -1;
}

// Null until the creation is open. OpenMaking waits for that, and the steps queued after it
// dereference the result without a check.
UINewMakeCharWnd* Making() { return ScenarioWindow<UINewMakeCharWnd>(UINewMakeCharWnd::kWindowId); }

// The sample world up to its character selection, by keys and clicks.
class NewUser : public ScenarioLoggedInRoad {
protected:
    // Replaces the login of the base fixture, so the tests of this fixture begin at the character
    // selection, while those of NewUserOnTheField keep the base's own way in.
    void LogIn(ScenarioDriver& road) override { ScenarioLogInToCharacters(road); }
};

// A click on the first empty slot opens the character creation.
void OpenMaking(ScenarioDriver& road) {
    road.Then("the character selection shows the sample character",
              [] {
                  // The name in slot 0 shows that the characters have arrived. Before that its
                  // label could be empty too, and the search for a free slot below would click the
                  // sample character's place.
                  const UINewSelectCharWnd* select = ScenarioCharacters();
                  return select && select->GetNameLabel(0) &&
                         select->GetNameLabel(0)->GetText() == sample::kFirstCharacter;
              },
              [] {
                  const UINewSelectCharWnd* select = ScenarioCharacters();
                  // The return ends the search after a single click: with slot 0 alone taken, slot
                  // 1 is clicked. With no empty slot on the page nothing is clicked, and the next
                  // step's condition does not come true.
                  for (int32_t j = 0; j < UINewSelectCharWnd::kSlotsPerPage; ++j)
                      if (select->GetNameLabel(j) && select->GetNameLabel(j)->GetText().empty())
                          return ScenarioClickMiddle(select->GetSlotButton(j));
              });
    // The focus is part of the condition because the first test types at once, without clicking
    // the field.
    road.Then("a click on an empty slot opens the character creation with its name field focused",
              [] { return Making() && ScenarioFocus() == Making()->GetNameField(); }, NewUserPrintScreen);
    road.Then("shot", [] { return NewUserShot("making"); }, [] {});
}

}  // namespace

TEST_F(NewUser, TheNameFieldTakesNoMoreThanANameAndItsKeysWork) {
    OpenMaking(*road);
    auto name = [] { return Making()->GetNameField(); };
    auto press = [](SDL_Keycode key, SDL_Scancode scan) { ScenarioDriver::PressKey(key, scan); };
    int32_t fullLength = 0;
    // The conditions below write these on every poll, so what remains is the text seen when the
    // condition came true. The expectations after RunRoad then check the whole text, where the
    // conditions check just enough to go on.
    std::string full, afterDelete, afterEnd;
    // Far more letters than a name holds, then Home and one more letter.
    road->Then("the name field is ready", [] { return true; }, [press] {
        // The b is a marker: it comes after more letters than fit, so it must not turn up in the
        // name.
        ScenarioDriver::TypeKeys(std::string(40, 'a') + "b");
        press(SDLK_HOME, SDL_SCANCODE_HOME);
        ScenarioDriver::TypeKeys("c");
    });
    road->Then("Home and a letter put it first",
               [name, &full, &fullLength] {
                   // The c is the last key sent, so once it stands first the keys before it have
                   // been handled as well.
                   full = name()->GetText();
                   fullLength = name()->GetTextLength();
                   return !full.empty() && full[0] == 'c';
               },
               [press] {
                   press(SDLK_HOME, SDL_SCANCODE_HOME);
                   press(SDLK_DELETE, SDL_SCANCODE_DELETE);
               });
    road->Then("Delete takes the first letter away",
               [name, &afterDelete] {
                   afterDelete = name()->GetText();
                   return !afterDelete.empty() && afterDelete[0] != 'c';
               },
               [press] {
                   press(SDLK_END, SDL_SCANCODE_END);
                   press(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
                   ScenarioDriver::TypeKeys("z");
               });
    // Tells only that the z has arrived, wherever it stands. That it stands at the end is checked
    // on afterEnd after the road.
    road->Then("End goes to the end", [name] { return name()->GetText().find('z') != std::string::npos; },
               [name, &afterEnd] {
                   afterEnd = name()->GetText();
                   NewUserPrintScreen();
               });
    road->Then("shot", [] { return NewUserShot("typed"); }, [press] {
        for (int i = 0; i < 3; ++i) press(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    });
    std::string afterClick;
    // Four below the maximum: Delete took one letter, the BackSpace and the z cancel out, and the
    // last three BackSpaces took three. Waiting for the exact size keeps the click from overtaking
    // them.
    road->Then("BackSpace makes room",
               [name] { return name()->GetText().size() == static_cast<size_t>(UINewMakeCharWnd::kNameFieldMax) - 4; },
               [name] { ScenarioClickMiddle(name()); });
    // The letter is held back until the mouse button reads as up, so the field has the click
    // behind it when the q arrives.
    road->Then("the click is read", [] { return g_mouse.GetLBtn() == CMouse::kUp; },
               [] { ScenarioDriver::TypeKeys("q"); });
    road->Then("the letter after the click is typed",
               [name, &afterClick] {
                   afterClick = name()->GetText();
                   return afterClick.find('q') != std::string::npos;
               },
               [] { ScenarioClickMiddle(Making()->GetSexButton(1)); });
    // The other sex first, then back: the chosen one's button stands out.
    road->Then("a sex is chosen", [] { return Making()->GetRecord().sex == 1; },
               [] { ScenarioClickMiddle(Making()->GetSexButton(0)); });
    // Indexed by button, 0 for F and 1 for M, the same numbers the record's sex uses. Both buttons
    // are measured after each choice, so the pair can be compared within one state.
    int femaleChosen[2] = {}, maleChosen[2] = {};
    road->Then("F is chosen", [] { return Making()->GetRecord().sex == 0; },
               [&femaleChosen] {
                   // Measured before the click on the other button, since that click changes which
                   // pictures the buttons show.
                   femaleChosen[0] = NewUserBrightness(Making()->GetSexButton(0));
                   femaleChosen[1] = NewUserBrightness(Making()->GetSexButton(1));
                   ScenarioClickMiddle(Making()->GetSexButton(1));
               });
    // The buttons whose dark grey captions the windows write: the login's
    // two text buttons and the creation's make and cancel buttons.
    std::vector<int> captionFaces;
    road->Then("M is chosen", [] { return Making()->GetRecord().sex == 1; },
               [&maleChosen, &captionFaces] {
                   for (const char* name : {"login_interface\\bt_close_normal.bmp", "login_interface\\bt_join_normal.bmp",
                                            "make_character_ver2\\bt_make_normal.bmp"})
                       captionFaces.push_back(NewUserBrightness(controls::UIPath(name)));
                   maleChosen[0] = NewUserBrightness(Making()->GetSexButton(0));
                   maleChosen[1] = NewUserBrightness(Making()->GetSexButton(1));
                   NewUserPrintScreen();
               });
    // A click on the name field after the buttons: the field kept the focus,
    // and the click leaves its caret at the end.
    std::string focusAfterButtons, afterSecondClick;
    road->Then("shot", [] { return NewUserShot("male"); }, [name, &focusAfterButtons] {
        // Read before the click on the field, which would bring the focus there by itself and hide
        // a loss caused by the sex buttons.
        focusAfterButtons = ScenarioFocus() == name() ? "name field" : "elsewhere";
        ScenarioClickMiddle(name());
    });
    road->Then("the click on the field is read", [name] { return g_mouse.GetLBtn() == CMouse::kUp && ScenarioFocus() == name(); },
               [] { ScenarioDriver::TypeKeys("r"); });
    road->Then("the letter is typed",
               [name, &afterSecondClick] {
                   afterSecondClick = name()->GetText();
                   return afterSecondClick.find('r') != std::string::npos;
               },
               [] { ScenarioDriver::CloseWindow(); });
    RunRoad();
    const size_t most = static_cast<size_t>(UINewMakeCharWnd::kNameFieldMax);
    // Traced with a maximum of 10 as an example: c and 9 a, after Delete 9 a, after End, BackSpace
    // and z 8 a and z, after three BackSpaces 6 a, then q and later r behind them.
    EXPECT_EQ(full, "c" + std::string(most - 1, 'a'));
    EXPECT_EQ(fullLength, UINewMakeCharWnd::kNameFieldMax);
    EXPECT_EQ(afterDelete, std::string(most - 1, 'a'));
    EXPECT_EQ(afterEnd, std::string(most - 2, 'a') + "z");
    // A click on the focused field leaves its caret where it was.
    EXPECT_EQ(afterClick, std::string(most - 4, 'a') + "q");
    // The chosen button must be brighter by more than 40 of 255: 170 against 120 passes, 160
    // against 120 does not.
    EXPECT_GT(femaleChosen[0], femaleChosen[1] + 40);
    EXPECT_GT(maleChosen[1], maleChosen[0] + 40);
    EXPECT_EQ(focusAfterButtons, "name field");
    EXPECT_EQ(afterSecondClick, std::string(most - 4, 'a') + "qr");
    // Without this check an empty list, left by a road that ended early, would pass the loop below
    // untested.
    ASSERT_EQ(captionFaces.size(), 3u);
    // A missing picture fails here as well, as its brightness is -1.
    for (int face : captionFaces) EXPECT_GT(face, 160);
}

using NewUserOnTheField = ScenarioLoggedInRoad;

// The basic information window's full form shows a gauge under each level
// below its highest: the base level's and the job level's, both inside the
// window.
TEST_F(NewUserOnTheField, TheBasicInformationShowsBothExperienceGauges) {
    auto basic = [] { return ScenarioWindow<UIBasicInfoWnd>(UIBasicInfoWnd::kWindowId); };
    // Starting at -1 makes the checks for 0 or more fail if the step that reads the places does
    // not run.
    std::pair<int, int> basePlace{-1, -1}, jobPlace{-1, -1};
    int windowWidth = 0;
    // The full form is recognised by its height of 134. The gauge is waited for too, because the
    // action reads its place.
    road->Then("the basic information window shows its full form",
               [basic] { return basic() && basic()->GetHeight() == 134 && basic()->m_jobExpGauge; },
               [basic, &basePlace, &jobPlace, &windowWidth] {
                   // The places are copied while the window is open; the road closes the program
                   // before the expectations are reached.
                   basePlace = {basic()->m_baseExpGauge->GetX(), basic()->m_baseExpGauge->GetY()};
                   jobPlace = {basic()->m_jobExpGauge->GetX(), basic()->m_jobExpGauge->GetY()};
                   windowWidth = basic()->GetWidth();
                   NewUserPrintScreen();
               });
    road->Then("shot", [] { return NewUserShot("field"); }, [] { ScenarioDriver::CloseWindow(); });
    RunRoad();
    for (const auto& [x, y] : {basePlace, jobPlace}) {
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        EXPECT_LT(x, windowWidth);
    }
    // Y grows downwards, so the job level's gauge has to lie below the base level's.
    EXPECT_GT(jobPlace.second, basePlace.second);
}

namespace {

UIMessengerGroupWnd* NewUserParty() { return ScenarioWindow<UIMessengerGroupWnd>(UIMessengerGroupWnd::kWindowId); }

// The tool tip the pointer brings up now, or "".
std::string NewUserBalloon() {
    // The manager, the mode and the balloon can each be null, and each case ends in an empty text,
    // which the waiting step reads as no tip yet.
    CModeMgr* modes = InstanceCModeMgr();
    CMode* mode = modes ? modes->GetCurrentMode() : nullptr;
    const UITransBalloonText* balloon = mode ? mode->GetBalloon() : nullptr;
    return balloon ? balloon->GetText() : std::string();
}

// How many pixels of an interface picture, the colour key aside, are darker
// than a faint backdrop; -1 when the picture is missing.
int NewUserDarkPixels(const std::string& name) {
    const CBitmapRes* picture = controls::LoadUIBitmap(controls::UIPath(name.c_str()));
    // The answer -1 differs from 0, so a missing picture does not pass for a faint one in the
    // expectations.
    if (!picture || picture->m_width <= 0) return -1;
    int dark = 0;
    for (int y = 0; y < picture->m_height; ++y)
        for (int x = 0; x < picture->m_width; ++x) {
            // The top byte is masked off so that the comparison with the colour key depends on the
            // colour alone.
            const uint32_t p = picture->GetPixel(x, y) & 0xFFFFFFu;
            if (p == 0xFF00FFu) continue;
            // One channel below 0xE0 (224) is enough: 0xF0F0F0 is not counted, 0xF0F0D0 is, for
            // its blue of 208.
            if ((p >> 16 & 0xFF) < 0xE0 || (p >> 8 & 0xFF) < 0xE0 || (p & 0xFF) < 0xE0) ++dark;
        }
    return dark;
}

}  // namespace

// The party window's buttons: a tip names each under the pointer.
TEST_F(NewUserOnTheField, ThePartyWindowsButtonsHaveTips) {
    road->Then("Alt+Z opens the party window",
               ScenarioUntil{[] { return NewUserParty() != nullptr; },
                             [] {
                                 // Alt is let go before each try, so a second try sends a whole
                                 // new Alt+Z and not a Z under an Alt still held.
                                 ScenarioDriver::ReleaseModifiers();
                                 ScenarioDriver::PressKeyWithAlt(SDLK_z, SDL_SCANCODE_Z);
                             }},
               [] {
                   // Alt has to be up again before the pointer and the mouse are used in the steps
                   // that follow.
                   ScenarioDriver::ReleaseModifiers();
                   NewUserPrintScreen();
               });
    road->Then("shot", [] { return NewUserShot("party"); }, [] {
        const UIWindow* button = NewUserParty()->GetCommandButton(3);
        const auto [x, y] = ScenarioScreenPoint(button, button->GetWidth() / 2, button->GetHeight() / 2);
        ScenarioDriver::MoveMouse(x, y);
    });
    std::string tip;
    road->Then("the pointer rests on a button",
               ScenarioUntil{[&tip] {
                                 // Overwritten on each poll, so the text that ends the wait is the
                                 // one compared after the road.
                                 tip = NewUserBalloon();
                                 return !tip.empty();
                             },
                             [] {
                                 const UIWindow* button = NewUserParty()->GetCommandButton(3);
                                 // One pixel to the right of where the step before put the
                                 // pointer, so that this is a real movement and not a repeat of
                                 // the same place.
                                 const auto [x, y] =
                                     ScenarioScreenPoint(button, button->GetWidth() / 2 + 1, button->GetHeight() / 2);
                                 ScenarioDriver::MoveMouse(x, y);
                             }},
               NewUserPrintScreen);
    road->Then("shot", [] { return NewUserShot("partytip"); },
               [] { ScenarioClickMiddle(NewUserParty()->GetTabButton(UIMessengerGroupWnd::kFriendsTab)); });
    // Starts at -1, so the expectations of 0 fail if the friends tab is not reached.
    int friendsDark[2] = {-1, -1};
    road->Then("the friends tab shows", [] { return NewUserParty()->GetTab() == UIMessengerGroupWnd::kFriendsTab; },
               [&friendsDark] {
                   friendsDark[0] = NewUserDarkPixels("vessaraparty\\img_friend1.bmp");
                   friendsDark[1] = NewUserDarkPixels("vessaraparty\\img_friend2.bmp");
                   NewUserPrintScreen();
               });
    road->Then("shot", [] { return NewUserShot("friends"); }, [] { ScenarioDriver::CloseWindow(); });
    RunRoad();
    // Compared with the entry in the message table, so the test does not depend on the wording of
    // the text.
    EXPECT_EQ(tip, MsgStr(101));
    // The friends tab's pictures lie over its rows: faint, no box or bar.
    EXPECT_EQ(friendsDark[0], 0);
    EXPECT_EQ(friendsDark[1], 0);
}
