// Two players on one sample server, each in a client program of its own (the
// client's singletons allow one per process): the test runs the first client
// itself with the sample account and starts this test program again for the
// second, with the friend's account, on the same display. Each is driven only
// by synthetic keys and clicks through its own windows. Both log in and see
// each other on the field; the first whispers the second, who reads it in the
// whisper window it opens and answers there; the first makes a party in the
// party window, invites the second by name, the second accepts in the
// invitation box, and both party windows list both members with their HP.
// No box of any title shows in either client, and no text of the sample's
// message table is one it lacks. The screens are kept in "twoclients/" in the
// folder the test started in.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/actorpicktree.h"
#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "app/client.h"
#include "app/modemgr.h"
#include "app/shellglobals.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "base/clientinfo.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "scenario/scenario_driver.h"
#include "scenario/scenario_steps.h"
#include "support/chatview.h"
#include "support/client_run.h"
#include "support/realdisplay.h"
#include "support/sampleserver.h"
#include "support/sampleworld.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uichathisbox.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uigage.h"
#include "ui/controls/uilistbox.h"
#include "ui/controls/uislotbmpbutton.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiexchangeacceptwnd.h"
#include "ui/windows/uiexchangewnd.h"
#include "ui/windows/uijoinacceptwnd.h"
#include "ui/windows/uiloginwnd.h"
#include "ui/windows/uimenuwnd.h"
#include "ui/windows/uimessengergroupwnd.h"
#include "ui/windows/uiminipartywnd.h"
#include "ui/windows/uinewchatwnd.h"
#include "ui/windows/uinewselectcharwnd.h"
#include "ui/windows/uipartysettingwnd.h"
#include "ui/windows/uiselectserverwnd.h"
#include "ui/windows/uiwhisperwnd.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using sample::SampleServer;

// The second client's run: "<token port>:<account port>:<output folder>".
constexpr const char* kDuoSecondVariable = "TERVALON_SECOND_CLIENT";
constexpr const char* kDuoSecondTest = "TwoClients.TheSecondAnswersAndJoins";
constexpr const char* kDuoWhisper = "Shall we walk together?";
constexpr const char* kDuoAnswer = "Gladly, lead the way!";
constexpr const char* kDuoPartyName = "Wanderers";
// The party window's command buttons by their place in its bar.
constexpr int32_t kDuoCreateButton = 7, kDuoInviteButton = 9;
// Where the party window's rows begin, and its row menu's entry that shows a
// member in a small window.
constexpr int32_t kDuoRowsTop = 17, kDuoShowSmall = 3101;
// The player menu's trade entry ("Trade with %s").
constexpr int32_t kDuoTradeWith = 1832;

template <typename W>
W* DuoWindow(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? dynamic_cast<W*>(windows->GetWindow(id)) : nullptr;
}

UIWindow* DuoFocus() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->GetFocus() : nullptr;
}

std::pair<int, int> DuoScreenPoint(const UIWindow* window, int x, int y) {
    for (const UIWindow* w = window; w; w = w->GetParent()) {
        x += w->GetX();
        y += w->GetY();
    }
    return {x, y};
}

void DuoClickMiddle(const UIWindow* window) {
    if (!window) return;
    const auto [x, y] = DuoScreenPoint(window, window->GetWidth() / 2, window->GetHeight() / 2);
    ScenarioDriver::Click(x, y);
}

void DuoClickLeft(const UIWindow* window) {
    if (!window) return;
    const auto [x, y] = DuoScreenPoint(window, 10, window->GetHeight() / 2);
    ScenarioDriver::Click(x, y);
}

// A click on the middle of the window's button of the id.
void DuoClickButton(const UIWindow* window, int32_t id) {
    if (!window) return;
    for (const auto& child : window->Children())
        if (child->GetId() == static_cast<uint32_t>(id) && dynamic_cast<const UIBitmapButton*>(child.get())) {
            DuoClickMiddle(child.get());
            return;
        }
}

CGameMode* DuoGame() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

// The player stands on the field and the other player is drawn on the screen.
bool DuoSeesOnField(uint32_t otherAccountId) {
    CGameMode* game = DuoGame();
    const CClientData* data = InstanceCClientData();
    return game && game->m_world && game->m_world->m_player && data && data->m_mapName.find(sample::kMapName) == 0 &&
           game->m_world->GetActor(otherAccountId) && ScenarioPickOf(g_actorPickTree, otherAccountId);
}

void DuoPrintScreen() { ScenarioDriver::PressKey(SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN); }

// Moves the program's screenshot to the output folder under the name; false
// while there is none.
bool DuoKeepShot(const fs::path& output, const std::string& name) {
    std::error_code ec;
    for (const auto& file : fs::directory_iterator(fs::current_path(ec) / "ScreenShot", ec)) {
        fs::create_directories(output, ec);
        fs::copy_file(file.path(), output / (name + ".jpg"), fs::copy_options::overwrite_existing, ec);
        fs::remove(file.path(), ec);
        return true;
    }
    return false;
}

// One client's road: its steps and what they saw, for a failure's account.
struct DuoRoad {
    ScenarioDriver driver{std::chrono::seconds(180)};
    fs::path output;
    std::string prefix;  // of the screenshots' names
    std::string seen;

    void Then(std::string name, std::function<bool()> ready, std::function<void()> act) {
        driver.Then(std::move(name), std::move(ready), std::move(act));
    }
    // The screen is taken by the program's own screenshot key and kept.
    void Shot(const std::string& name, std::function<void()> then) {
        const fs::path folder = output;
        const std::string file = prefix + name;
        driver.Then("the " + file + " screenshot is written", [folder, file] { return DuoKeepShot(folder, file); },
                    std::move(then));
    }
};

// From the login window onto the field with the account's character of the
// slot: the id and password typed, the one server and the character chosen.
void DuoLogIn(DuoRoad& road, const std::string& account, const std::string& password, const std::string& character,
              uint32_t otherAccountId) {
    auto login = [] { return DuoWindow<UILoginWnd>(UILoginWnd::kWindowId); };
    auto servers = [] {
        auto* window = DuoWindow<UISelectServerWnd>(UISelectServerWnd::kWindowId);
        return window ? window->GetList() : nullptr;
    };
    auto characters = [] { return DuoWindow<UINewSelectCharWnd>(UINewSelectCharWnd::kWindowId); };
    auto shown = std::make_shared<std::chrono::steady_clock::time_point>();
    road.Then("the login window shows with the id field focused",
              [login] { return login() && DuoFocus() == login()->GetIdField(); },
              [shown] {
                  *shown = std::chrono::steady_clock::now();
                  // The chat input line stays open (the chat on/off mode off).
                  InstanceUIWindowMgr()->m_changeChatMode = 0;
              });
    // The screen fades in for a quarter of a second first.
    road.Then("the login screen has faded in",
              [shown] { return std::chrono::steady_clock::now() - *shown > std::chrono::milliseconds(500); },
              [account] { ScenarioDriver::TypeKeys(account); });
    road.Then("the id is typed", [login, account] { return login()->GetIdField()->GetText() == account; },
              [login] {
                  // Enter in the id field would connect: the player clicks the password field.
                  const UIWindow* field = login()->GetPasswordField();
                  const auto [x, y] = DuoScreenPoint(field, 4, field->GetHeight() / 2);
                  ScenarioDriver::Click(x, y);
              });
    road.Then("a click moves the focus to the password field",
              [login] { return DuoFocus() == login()->GetPasswordField(); },
              [password] { ScenarioDriver::TypeKeys(password); });
    road.Then("the password is typed",
              [login, password] { return login()->GetPasswordField()->GetText() == password; },
              [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    road.Then("the server list shows the sample server",
              [servers] { return servers() && servers()->GetItemCount() == 1; },
              [servers] {
                  const UIServerListBox* list = servers();
                  const auto [x, y] = DuoScreenPoint(list, 20, list->GetRowHeight() / 2);
                  ScenarioDriver::Click(x, y);
              });
    road.Then("a click selects the server", [servers] { return servers()->GetCurSel() == 0; },
              [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    road.Then("the character selection shows " + character,
              [characters, character] {
                  const UINewSelectCharWnd* select = characters();
                  return select && select->GetNameLabel(0) && select->GetNameLabel(0)->GetText() == character;
              },
              [characters] { DuoClickMiddle(characters()->GetSlotButton(0)); });
    road.Then("a click on the first slot selects it", [characters] { return characters()->GetSelected() == 0; },
              [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    road.Then("the player stands on the field and sees the other player",
              [otherAccountId] { return DuoSeesOnField(otherAccountId); }, DuoPrintScreen);
    road.Shot("field", [] {});
}

// The whisper window of the partner holds the line, or the chat window shows
// it: how the player reads a whisper.
bool DuoReads(const std::string& partner, const std::string& line) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    auto* whisper = windows ? dynamic_cast<UIWhisperWnd*>(windows->FindWhisperWnd(partner)) : nullptr;
    if (whisper) {
        const std::vector<std::string>& lines = whisper->GetHistory()->GetSourceLines();
        if (std::find(lines.begin(), lines.end(), partner + " : " + line) != lines.end()) return true;
    }
    for (const std::string& shown : testsupport::ChatWindowLines())
        if (shown.find(partner) != std::string::npos && shown.find(line) != std::string::npos) return true;
    return false;
}

// What the player saw of a partner's whispers, for a failure.
std::string DuoWhisperAccount(const std::string& partner) {
    std::string seen = "chat window:";
    for (const std::string& line : testsupport::ChatWindowLines()) seen += " [" + line + "]";
    UIWindowMgr* windows = InstanceUIWindowMgr();
    auto* whisper = windows ? dynamic_cast<UIWhisperWnd*>(windows->FindWhisperWnd(partner)) : nullptr;
    seen += whisper ? "; the window of " + partner + ":" : "; no window of " + partner;
    if (whisper)
        for (const std::string& line : whisper->GetHistory()->GetSourceLines()) seen += " [" + line + "]";
    return seen;
}

// The party window's rows on its party tab as "name hp/max" (its gauge's
// numbers; "name" alone while the row's gauge is hidden), or none while the
// window is not open on that tab.
std::vector<std::string> DuoPartyRows() {
    const auto* party = DuoWindow<UIMessengerGroupWnd>(UIMessengerGroupWnd::kWindowId);
    std::vector<std::string> rows;
    if (!party || party->GetTab() != UIMessengerGroupWnd::kPartyTab) return rows;
    for (size_t i = 0; i < party->GetRows().size() && i < static_cast<size_t>(UIMessengerGroupWnd::kMaxRows); ++i) {
        const UIPcGage* gauge = party->GetGauge(static_cast<int32_t>(i));
        std::string row = party->GetRows()[i].charName;
        if (gauge && gauge->GetX() >= 0)
            row += " " + std::to_string(gauge->GetValue()) + "/" + std::to_string(gauge->GetMaximum());
        rows.push_back(row);
    }
    return rows;
}

// The rows name the members in order, each with its HP in its gauge.
bool DuoPartyShows(const std::vector<std::string>& rows, const std::vector<std::string>& names) {
    if (rows.size() != names.size()) return false;
    for (size_t i = 0; i < rows.size(); ++i) {
        int value = 0, maximum = 0;
        if (rows[i].compare(0, names[i].size() + 1, names[i] + " ") != 0 ||
            std::sscanf(rows[i].c_str() + names[i].size() + 1, "%d/%d", &value, &maximum) != 2 || value <= 0 ||
            value > maximum)
            return false;
    }
    return true;
}

std::string DuoJoined(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) text += (text.empty() ? "" : ", ") + row;
    return text;
}

const std::vector<std::string> kDuoMembers = {sample::kFirstCharacter, SampleServer::kFriendName};

// Opens the party window on its party tab: Alt+Z, or a click on the tab.
void DuoTowardPartyTab() {
    const auto* party = DuoWindow<UIMessengerGroupWnd>(UIMessengerGroupWnd::kWindowId);
    if (!party) {
        ScenarioDriver::PressKeyWithAlt(SDLK_z, SDL_SCANCODE_Z);
        return;
    }
    ScenarioDriver::ReleaseModifiers();
    if (party->GetTab() != UIMessengerGroupWnd::kPartyTab)
        DuoClickMiddle(party->GetTabButton(UIMessengerGroupWnd::kPartyTab));
}

// A click on the open menu's entry of the text.
void DuoClickEntry(const std::string& text) {
    const auto* menu = DuoWindow<UIMenuWnd>(UIMenuWnd::kWindowId);
    if (!menu) return;
    const std::vector<std::string> entries = menu->GetEntries();
    const auto it = std::find(entries.begin(), entries.end(), text);
    if (it == entries.end()) return;
    const int32_t wanted = static_cast<int32_t>(it - entries.begin());
    for (int32_t y = 0; y < menu->GetHeight(); ++y)
        if (menu->EntryOfRow(menu->HitTestRow(menu->GetWidth() / 2, y)) == wanted) {
            const auto [sx, sy] = DuoScreenPoint(menu, menu->GetWidth() / 2, y + 2);
            ScenarioDriver::Click(sx, sy);
            return;
        }
}

// The texts the windows of the party show that the sample lacks.
std::string DuoPlaceholders(std::initializer_list<std::string> texts) {
    std::string found;
    for (const std::string& text : texts)
        if (text.empty() || sample::IsPlaceholderText(text)) found += "[" + text + "]";
    return found;
}

// The second client: this test program started again with the second-client
// test as its filter and the server's ports in its environment, its output in
// a file. Ended by the test if it outlives the first client's road.
class DuoSecondClient {
public:
    DuoSecondClient(const SampleServer::Ports& ports, const fs::path& output, const fs::path& log) : log_(log) {
        std::vector<std::string> env;
        for (char** e = environ; e && *e; ++e)
            // Its own report must not take the first one's place.
            if (std::strncmp(*e, "GTEST_", 6) != 0 && std::strncmp(*e, kDuoSecondVariable, std::strlen(kDuoSecondVariable)) != 0)
                env.emplace_back(*e);
        env.push_back(std::string(kDuoSecondVariable) + "=" + std::to_string(ports.altLogin) + ":" +
                      std::to_string(ports.account) + ":" + output.string());
        std::error_code ec;
        const std::string program = fs::read_symlink("/proc/self/exe", ec).string();
        const std::vector<std::string> args = {program, std::string("--gtest_filter=") + kDuoSecondTest};
        std::vector<char*> argv, envp;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
        if (ec || posix_spawn(&pid_, program.c_str(), &files, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~DuoSecondClient() { Stop(); }
    DuoSecondClient(const DuoSecondClient&) = delete;
    DuoSecondClient& operator=(const DuoSecondClient&) = delete;

    bool Started() const { return pid_ > 0 || exited_; }
    // The program has ended (its status kept).
    bool Exited() {
        if (!exited_ && pid_ > 0 && waitpid(pid_, &status_, WNOHANG) == pid_) {
            exited_ = true;
            pid_ = -1;
        }
        return exited_;
    }
    // Ends a program that still runs.
    void Stop() {
        if (Exited() || pid_ <= 0) return;
        kill(pid_, SIGTERM);
        if (waitpid(pid_, &status_, 0) == pid_) exited_ = true;
        pid_ = -1;
    }
    // It ran its test to the end and passed.
    bool Passed() const {
        return exited_ && WIFEXITED(status_) && WEXITSTATUS(status_) == 0 &&
               Output().find(std::string("[       OK ] ") + kDuoSecondTest) != std::string::npos;
    }
    std::string Output() const {
        std::ifstream in(log_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    fs::path log_;
    pid_t pid_ = -1;
    int status_ = 0;
    bool exited_ = false;
};

}  // namespace

TEST(TwoClients, TheFirstWhispersTheSecondAndTheyMakeAParty) {
    if (!UseRealDisplay()) GTEST_SKIP() << "no display to draw on (run under Xvfb)";
    ScopedLeakCheckOff mesaKeepsItsMemory;
    const fs::path output = fs::current_path() / "twoclients";
    ClientRun run;
    run.SetTipsAtStartup(false);
    sample::SampleServer server(sample::SampleServer::Options{});
    const sample::SampleServer::Ports ports = server.Listening();
    ScenarioTokenPort tokenPort(ports.altLogin);
    std::string error;
    ASSERT_TRUE(sample::WriteSampleWorld(run.dir.Path(), ports.account, &error)) << error;
    // The second client stays in the game until this road's small window is
    // on the screen (its picture is written): a run of an earlier test leaves
    // none behind.
    std::error_code ec;
    fs::remove(output / "first-mini.jpg", ec);
    DuoSecondClient second(ports, output, run.dir.Path() / "second.log");
    ASSERT_TRUE(second.Started());

    DuoRoad road;
    road.output = output;
    road.prefix = "first-";
    // Every wait of the first road ends early when the second client ended
    // before its time: nothing would come of waiting on.
    bool secondEndedEarly = false;
    auto then = [&road, &second, &secondEndedEarly](std::string name, std::function<bool()> ready,
                                                    std::function<void()> act) {
        road.Then(std::move(name),
                  [&second, &secondEndedEarly, ready = std::move(ready)] {
                      if (ready()) return true;
                      if (!secondEndedEarly && second.Exited()) {
                          secondEndedEarly = true;
                          ScenarioDriver::CloseWindow();
                      }
                      return false;
                  },
                  std::move(act));
    };
    DuoLogIn(road, sample::kAccount, sample::kPassword, sample::kFirstCharacter, SampleServer::kFriendAccountId);

    // A right click on the second player's character opens the menu of what
    // can be done with her, every entry in words.
    std::vector<std::string> playerMenu;
    then("a right click on the second player opens her menu",
         ScenarioUntil{[&playerMenu] {
                           const auto* menu = DuoWindow<UIMenuWnd>(UIMenuWnd::kWindowId);
                           if (menu) playerMenu = menu->GetEntries();
                           return menu != nullptr;
                       },
                       [] {
                           if (const ActorPickEntry* pick = ScenarioPickOf(g_actorPickTree, SampleServer::kFriendAccountId))
                               ScenarioDriver::RightClick(static_cast<int>((pick->left + pick->right) / 2),
                                                          static_cast<int>((pick->top + pick->bottom) / 2));
                       }},
         DuoPrintScreen);
    road.Shot("playermenu", [] { InstanceUIWindowMgr()->DeleteWindow(UIMenuWnd::kWindowId); });

    // The whisper: her name in the chat window's whisper field, the line in
    // its chat line.
    then("the whisper field is clicked", [] { return testsupport::ChatWindow() != nullptr; },
         [] { DuoClickLeft(testsupport::ChatWindow()->GetWhisperField()); });
    then("the whisper field takes the name",
         [] { return DuoFocus() == testsupport::ChatWindow()->GetWhisperField(); },
         [] { ScenarioDriver::TypeKeys(SampleServer::kFriendName); });
    then("the name is typed",
         [] { return testsupport::ChatWindow()->GetWhisperField()->GetText() == SampleServer::kFriendName; },
         [] { DuoClickLeft(testsupport::ChatWindow()->GetChatLine()); });
    then("the chat line takes the whisper", [] { return DuoFocus() == testsupport::ChatWindow()->GetChatLine(); },
         [] { ScenarioDriver::TypeKeys(kDuoWhisper); });
    then("the whisper is typed", [] { return testsupport::ChatWindow()->GetChatLine()->GetText() == kDuoWhisper; },
         [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    std::string whisperSeen;
    then("the second player's answer is read",
         [&whisperSeen] {
             whisperSeen = DuoWhisperAccount(SampleServer::kFriendName);
             return DuoReads(SampleServer::kFriendName, kDuoAnswer);
         },
         DuoPrintScreen);
    road.Shot("whisper", [] {
        if (UIWindow* whisper = InstanceUIWindowMgr()->FindWhisperWnd(SampleServer::kFriendName))
            InstanceUIWindowMgr()->PostDelete(whisper);
    });

    // The party: Alt+Z opens the party window, its make button the form
    // with the party's name, OK makes it; its invite button the form with
    // the name of whom to invite.
    std::string partyTexts;
    then("the party window shows its party tab",
         ScenarioUntil{[] {
                      const auto* party = DuoWindow<UIMessengerGroupWnd>(UIMessengerGroupWnd::kWindowId);
                      return party && party->GetTab() == UIMessengerGroupWnd::kPartyTab;
                  },
                  DuoTowardPartyTab},
         [] {
             ScenarioDriver::ReleaseModifiers();
             DuoClickMiddle(DuoWindow<UIMessengerGroupWnd>(UIMessengerGroupWnd::kWindowId)->GetCommandButton(kDuoCreateButton));
         });
    then("the make button opens the form with its name field focused",
         [] {
             const auto* form = DuoWindow<UIPartySettingWnd>(UIPartySettingWnd::kMakeWindowId);
             return form && form->GetNameEdit() && DuoFocus() == form->GetNameEdit();
         },
         [] { ScenarioDriver::TypeKeys(kDuoPartyName); });
    then("the party's name is typed",
         [] {
             const auto* form = DuoWindow<UIPartySettingWnd>(UIPartySettingWnd::kMakeWindowId);
             return form && form->GetNameEdit()->GetText() == kDuoPartyName;
         },
         [] {
             DuoPrintScreen();
         });
    // A point of the form under its options, which no other window of the
    // road covers: once the party is made nothing of the form is left there.
    std::pair<int, int> formPoint{-1, -1};
    road.Shot("partyform", [&formPoint] {
        const auto* form = DuoWindow<UIPartySettingWnd>(UIPartySettingWnd::kMakeWindowId);
        formPoint = DuoScreenPoint(form, form->GetWidth() / 2, form->GetHeight() - 40);
        DuoClickButton(form, UIPartySettingWnd::kOkId);
    });
    then("the party is made with the player as its leader and the form is gone",
         [&formPoint] {
             const CClientData* data = InstanceCClientData();
             const UIWindow* there = InstanceUIWindowMgr()->GetWindowAt(formPoint.first, formPoint.second);
             while (there && there->GetParent()) there = there->GetParent();
             return data && data->m_partyValue != 0 &&
                    DuoPartyRows().size() == 1 && DuoPartyRows()[0].rfind(sample::kFirstCharacter, 0) == 0 &&
                    !DuoWindow<UIPartySettingWnd>(UIPartySettingWnd::kMakeWindowId) &&
                    !dynamic_cast<const UIPartySettingWnd*>(there);
         },
         [] {
             DuoClickMiddle(DuoWindow<UIMessengerGroupWnd>(UIMessengerGroupWnd::kWindowId)->GetCommandButton(kDuoInviteButton));
         });
    then("the invite button opens the form with its name field focused",
         [] {
             const auto* form = DuoWindow<UIPartyInvitationToWnd>(UIPartyInvitationToWnd::kWindowId);
             return form && DuoFocus() == form->GetInviteEdit();
         },
         [] { ScenarioDriver::TypeKeys(SampleServer::kFriendName); });
    then("the name of whom to invite is typed",
         [] {
             const auto* form = DuoWindow<UIPartyInvitationToWnd>(UIPartyInvitationToWnd::kWindowId);
             return form && form->GetInviteEdit()->GetText() == SampleServer::kFriendName;
         },
         [&partyTexts] {
             partyTexts = DuoPlaceholders({MsgStr(2054), MsgStr(2056), MsgStr(2057), MsgStr(2058), MsgStr(293),
                                           MsgStr(289), MsgStr(290), MsgStr(738), MsgStr(739), MsgStr(740)});
             DuoClickButton(DuoWindow<UIPartyInvitationToWnd>(UIPartyInvitationToWnd::kWindowId),
                            UIPartyInvitationToWnd::kOkId);
         });
    std::vector<std::string> firstRows;
    then("the party window lists both members with their HP",
         [&firstRows] {
             firstRows = DuoPartyRows();
             return DuoPartyShows(firstRows, kDuoMembers);
         },
         DuoPrintScreen);
    // The second player's row menu (a right click on the row) shows the
    // member in a small window of its own, with the member's HP.
    road.Shot("party", [] {});
    then("the second player's row menu opens",
         ScenarioUntil{[] { return DuoWindow<UIMenuWnd>(UIMenuWnd::kWindowId) != nullptr; },
                       [] {
                           const auto* party = DuoWindow<UIMessengerGroupWnd>(UIMessengerGroupWnd::kWindowId);
                           const int32_t row = 1 - party->GetFirstRow();
                           const auto [x, y] = DuoScreenPoint(party, party->GetWidth() / 2,
                                                              kDuoRowsTop + row * party->GetRowHeight() +
                                                                  party->GetRowHeight() / 2);
                           ScenarioDriver::RightClick(x, y);
                       }},
         [] {});
    std::string miniSeen;
    then("its entry shows the member in a small window with the member's HP",
         ScenarioUntil{[&miniSeen] {
                           const UIMiniPartyWnd* mini =
                               InstanceUIWindowMgr()->FindMiniPartyWndByAid(SampleServer::kFriendAccountId);
                           const UIPcGage* gauge = mini && mini->GetInfoWnd() ? mini->GetInfoWnd()->GetGauge() : nullptr;
                           miniSeen = !mini ? "no small window" : !gauge ? "no gauge" :
                                      std::to_string(gauge->GetValue()) + "/" + std::to_string(gauge->GetMaximum());
                           return gauge && gauge->GetValue() > 0 && gauge->GetValue() <= gauge->GetMaximum();
                       },
                       [&miniSeen] {
                           const auto* menu = DuoWindow<UIMenuWnd>(UIMenuWnd::kWindowId);
                           if (!menu) return;
                           miniSeen = "menu:";
                           for (const std::string& entry : menu->GetEntries()) miniSeen += " [" + entry + "]";
                           DuoClickEntry(MsgStr(kDuoShowSmall));
                       }},
         DuoPrintScreen);
    std::vector<std::string> firstChat;
    road.Shot("mini", [&firstChat] { firstChat = testsupport::ChatWindowLines(); });
    // The trade: her menu's trade entry asks her; the trade window opens
    // once she accepts.
    then("a right click on the second player opens her menu again",
         ScenarioUntil{[] { return DuoWindow<UIMenuWnd>(UIMenuWnd::kWindowId) != nullptr; },
                       [] {
                           if (const ActorPickEntry* pick = ScenarioPickOf(g_actorPickTree, SampleServer::kFriendAccountId))
                               ScenarioDriver::RightClick(static_cast<int>((pick->left + pick->right) / 2),
                                                          static_cast<int>((pick->top + pick->bottom) / 2));
                       }},
         [] { DuoClickEntry(FormatMsg(MsgStr(kDuoTradeWith), SampleServer::kFriendName)); });
    then("she accepts and the trade window opens", [] { return DuoWindow<UIExchangeWnd>(UIExchangeWnd::kWindowId); },
         DuoPrintScreen);
    road.Shot("trade", [] {});
    // The second client ends its own run once it has seen the same.
    then("the second client has ended", [&second] { return second.Exited(); }, [] { ScenarioDriver::CloseWindow(); });
    road.driver.Install();

    EXPECT_EQ(RunClient(""), 0);
    second.Stop();
    EXPECT_TRUE(road.driver.Finished()) << "waited for: " << road.driver.Waiting() << "\nwhisper: " << whisperSeen
                                        << "\nparty rows: " << DuoJoined(firstRows) << "\nsmall window: " << miniSeen
                                        << "\nsteps:\n"
                                        << road.driver.Account();
    EXPECT_FALSE(road.driver.TimedOut());
    EXPECT_FALSE(secondEndedEarly) << "the second client ended before the first's road";
    EXPECT_TRUE(second.Passed()) << "the second client:\n" << second.Output();
    for (const platform::MessageBoxRecord& box : run.boxes.Boxes())
        ADD_FAILURE() << "a box titled \"" << box.caption << "\": " << box.text;
    EXPECT_EQ(partyTexts, "") << "placeholder texts of the party forms";
    EXPECT_FALSE(firstChat.empty());
    for (const std::string& line : firstChat) EXPECT_FALSE(sample::IsPlaceholderText(line)) << line;
    // The menu on the second player: trade, party, whisper, friendship,
    // blocking; no guild invitation, since she is in the guild already.
    EXPECT_GE(playerMenu.size(), 5u);
    EXPECT_EQ(std::find(playerMenu.begin(), playerMenu.end(),
                        "Invite " + std::string(SampleServer::kFriendName) + " to the guild"),
              playerMenu.end());
    for (const std::string& entry : playerMenu) EXPECT_FALSE(entry.empty() || sample::IsPlaceholderText(entry)) << entry;
    EXPECT_NE(std::find(playerMenu.begin(), playerMenu.end(), "Trade with " + std::string(SampleServer::kFriendName)),
              playerMenu.end());

    // The server heard the whispers both ways and keeps the party of both.
    EXPECT_EQ(server.Whispers(), (std::vector<std::string>{std::string(SampleServer::kFriendName) + " : " + kDuoWhisper,
                                                           std::string(sample::kFirstCharacter) + " : " + kDuoAnswer}));
    EXPECT_EQ(server.PartyMembers(),
              (std::vector<std::string>{sample::kFirstCharacter, SampleServer::kFriendName}));
    for (const char* shot : {"first-field", "first-whisper", "first-partyform", "first-party", "first-mini", "second-field",
                             "second-whisper", "second-invitation", "second-party"})
        EXPECT_TRUE(fs::exists(output / (std::string(shot) + ".jpg"))) << output << " " << shot;
    // Both clients' requests were answered.
    EXPECT_EQ(server.NotUnderstood(), std::vector<std::string>{});
}

// The second client's part of the road above; run only as its second program.
TEST(TwoClients, TheSecondAnswersAndJoins) {
    const char* variable = std::getenv(kDuoSecondVariable);
    if (!variable) GTEST_SKIP() << "the second client of TwoClients.TheFirstWhispersTheSecondAndTheyMakeAParty";
    unsigned tokenPortNumber = 0, accountPortNumber = 0;
    int consumed = 0;
    ASSERT_EQ(std::sscanf(variable, "%u:%u:%n", &tokenPortNumber, &accountPortNumber, &consumed), 2) << variable;
    ASSERT_TRUE(consumed > 0 && tokenPortNumber < 65536 && accountPortNumber < 65536) << variable;
    const fs::path output = variable + consumed;
    ASSERT_TRUE(UseRealDisplay());
    ScopedLeakCheckOff mesaKeepsItsMemory;
    ClientRun run;
    run.SetTipsAtStartup(false);
    ScenarioTokenPort tokenPort(static_cast<uint16_t>(tokenPortNumber));
    std::string error;
    ASSERT_TRUE(sample::WriteSampleWorld(run.dir.Path(), static_cast<uint16_t>(accountPortNumber), &error)) << error;

    DuoRoad road;
    road.output = output;
    road.prefix = "second-";
    DuoLogIn(road, sample::kSecondAccount, sample::kSecondPassword, SampleServer::kFriendName, SampleServer::kAccountId);
    // The first player's whisper opens a window of its own; the answer is
    // typed in its input line.
    std::string whisperSeen, whisperCaption;
    road.Then("the first player's whisper is read",
              [&whisperSeen] {
                  whisperSeen = DuoWhisperAccount(sample::kFirstCharacter);
                  return DuoReads(sample::kFirstCharacter, kDuoWhisper) &&
                         InstanceUIWindowMgr()->FindWhisperWnd(sample::kFirstCharacter);
              },
              [&whisperCaption] {
                  auto* whisper = dynamic_cast<UIWhisperWnd*>(InstanceUIWindowMgr()->FindWhisperWnd(sample::kFirstCharacter));
                  whisperCaption = whisper ? whisper->GetCaption() : "";
                  if (whisper) DuoClickLeft(whisper->GetInputLine());
              });
    road.Then("the whisper window's input line takes the answer",
              [] {
                  auto* whisper = dynamic_cast<UIWhisperWnd*>(InstanceUIWindowMgr()->FindWhisperWnd(sample::kFirstCharacter));
                  return whisper && DuoFocus() == whisper->GetInputLine();
              },
              [] { ScenarioDriver::TypeKeys(kDuoAnswer); });
    road.Then("the answer is typed",
              [] {
                  auto* whisper = dynamic_cast<UIWhisperWnd*>(InstanceUIWindowMgr()->FindWhisperWnd(sample::kFirstCharacter));
                  return whisper && whisper->GetInputLine()->GetText() == kDuoAnswer;
              },
              [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    road.Then("the answer shows in the whisper window",
              [] {
                  auto* whisper = dynamic_cast<UIWhisperWnd*>(InstanceUIWindowMgr()->FindWhisperWnd(sample::kFirstCharacter));
                  const std::vector<std::string> lines =
                      whisper ? whisper->GetHistory()->GetSourceLines() : std::vector<std::string>{};
                  return std::find(lines.begin(), lines.end(),
                                   std::string(SampleServer::kFriendName) + " : " + kDuoAnswer) != lines.end();
              },
              DuoPrintScreen);
    road.Shot("whisper", [] {});
    // The invitation box names the party's leader; OK joins.
    std::string question;
    road.Then("the invitation box asks to join the first player's party",
              [&question] {
                  const auto* box = DuoWindow<UIJoinPartyAcceptWnd>(UIJoinPartyAcceptWnd::kWindowId);
                  question = box ? box->GetQuestion() : "";
                  return !question.empty();
              },
              DuoPrintScreen);
    road.Shot("invitation", [] {
        DuoClickButton(DuoWindow<UIJoinPartyAcceptWnd>(UIJoinPartyAcceptWnd::kWindowId), UIExchangeAcceptWnd::kOkId);
    });
    std::vector<std::string> rows;
    road.Then("OK closes the invitation box and the party window lists both members with their HP",
              ScenarioUntil{[&rows] {
                           rows = DuoPartyRows();
                           return DuoPartyShows(rows, kDuoMembers) &&
                                  !DuoWindow<UIJoinPartyAcceptWnd>(UIJoinPartyAcceptWnd::kWindowId);
                       },
                       [] {
                           // OK opens the party window; a player whose window
                           // opens on the friends tab turns to the party.
                           if (DuoWindow<UIMessengerGroupWnd>(UIMessengerGroupWnd::kWindowId)) DuoTowardPartyTab();
                       }},
              DuoPrintScreen);
    std::vector<std::string> secondChat;
    road.Shot("party", [&secondChat] { secondChat = testsupport::ChatWindowLines(); });
    // The first player's trade request: OK opens the trade window with the
    // money field focused; an amount typed there, BackSpace and Return stay
    // in the field.
    road.Then("the first player's trade request asks", [] { return DuoWindow<UIExchangeAcceptWnd>(UIExchangeAcceptWnd::kWindowId); },
         [] { DuoClickButton(DuoWindow<UIExchangeAcceptWnd>(UIExchangeAcceptWnd::kWindowId), UIExchangeAcceptWnd::kOkId); });
    auto money = [] {
        const auto* trade = DuoWindow<UIExchangeWnd>(UIExchangeWnd::kWindowId);
        return trade ? trade->GetMoneyEdit() : nullptr;
    };
    road.Then("OK opens the trade window with its money field focused",
         [money] { return money() && DuoFocus() == money(); },
         [] {
             ScenarioDriver::TypeKeys("100");
             ScenarioDriver::PressKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
         });
    std::string typedMoney, moneyAfterReturn;
    road.Then("the amount is typed", [money, &typedMoney] {
        typedMoney = money() ? money()->GetText() : "no field";
        return typedMoney == "10";
    }, [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    int framesAfterReturn = 0;
    road.Then("Return is read", [&framesAfterReturn] { return ++framesAfterReturn > 30; },
         [money, &moneyAfterReturn] {
             moneyAfterReturn = money() ? money()->GetText() : "no field";
             DuoPrintScreen();
         });
    std::vector<std::string> tradeChat;
    road.Shot("trade", [&tradeChat] { tradeChat = testsupport::ChatWindowLines(); });
    // The first player's small window of this member needs the member in the
    // game: the client ends only once that window's picture is written.
    road.Then("the first player shows this member in a small window",
              [output] { return fs::exists(output / "first-mini.jpg"); }, [] { ScenarioDriver::CloseWindow(); });
    road.driver.Install();

    EXPECT_EQ(RunClient(""), 0);
    EXPECT_TRUE(road.driver.Finished()) << "waited for: " << road.driver.Waiting() << "\nwhisper: " << whisperSeen
                                        << "\ninvitation: " << question << "\nparty rows: " << DuoJoined(rows)
                                        << "\nsteps:\n" << road.driver.Account();
    EXPECT_FALSE(road.driver.TimedOut());
    for (const platform::MessageBoxRecord& box : run.boxes.Boxes())
        ADD_FAILURE() << "a box titled \"" << box.caption << "\": " << box.text;
    // The invitation names the party (the packet names no one else); the
    // whisper window's caption its partner.
    EXPECT_EQ(question.rfind("(" + std::string(kDuoPartyName) + ")", 0), 0u) << question;
    EXPECT_EQ(DuoPlaceholders({question, whisperCaption}), "");
    EXPECT_NE(whisperCaption.find(sample::kFirstCharacter), std::string::npos) << whisperCaption;
    EXPECT_FALSE(secondChat.empty());
    for (const std::string& line : secondChat) EXPECT_FALSE(sample::IsPlaceholderText(line)) << line;
    // The amount stays in the money field; nothing of it went to the chat.
    EXPECT_EQ(typedMoney, "10");
    EXPECT_EQ(moneyAfterReturn, "10");
    for (const std::string& line : tradeChat) EXPECT_EQ(line.find(std::string(SampleServer::kFriendName) + " : "), std::string::npos) << line;
}
