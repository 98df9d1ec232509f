// Every window a player can open on the sample world, opened the way a
// player opens it: the character creation (from an empty slot, with another
// sex, hair style and colour, left by its cancel button), each interface key
// of the sample's hot keys and every other key the hot-key window lists,
// each button of the menu bar and of the menu icon bar (the replay recording
// bar with its options view among them), the Esc menu's settings windows,
// and the right-click menus and windows of the player's own character, the
// monster, the NPC, a friend of the friends list and an item of the bag.
// Each window is watched while it shows, each tab of it is picked in turn,
// and then it is closed. Every text any window drew on the
// way must be the sample's own words: no stand-in of the message table
// ("Message N"), no bytes the sample's Latin face turns into mojibake and no
// control character drawn as a missing glyph; and no box of any title may
// show, as a picture that failed to load does.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/actorpicktree.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/client.h"
#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "contents/hotkey/userhotkeymgr.h"
#include "gamemode/gamemode.h"
#include "resource/resmgr.h"
#include "scenario/scenario_driver.h"
#include "scenario/scenario_steps.h"
#include "support/client_run.h"
#include "support/drawn_texts.h"
#include "support/realdisplay.h"
#include "support/sampleserver.h"
#include "support/sampleworld.h"
#include "ui/controls/uibmpradiobtn.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uicombobox.h"
#include "ui/controls/uicomboboxwnd.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uilistbox.h"
#include "ui/controls/uislotbmpbutton.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitabcontrol.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uibasicinfownd.h"
#include "ui/windows/uibuttonsofbasicwnd.h"
#include "ui/windows/uiescoptionwnd.h"
#include "ui/windows/uigraphicsettingwnd.h"
#include "ui/windows/uiitemwnd.h"
#include "ui/windows/uiloginwnd.h"
#include "ui/windows/uimenuiconwnd.h"
#include "ui/windows/uimessengergroupwnd.h"
#include "ui/windows/uinewchatwnd.h"
#include "ui/windows/uinewmakecharwnd.h"
#include "ui/windows/uinewselectcharwnd.h"
#include "ui/windows/uireplaywnd.h"
#include "ui/windows/uiselectserverwnd.h"
#include "ui/windows/uitipboxwnd.h"

namespace fs = std::filesystem;

namespace {

using sample::SampleServer;

template <typename W>
W* WalkWindow(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? dynamic_cast<W*>(windows->GetWindow(id)) : nullptr;
}

std::pair<int, int> WalkScreenPoint(const UIWindow* window, int x, int y) {
    for (const UIWindow* w = window; w; w = w->GetParent()) {
        x += w->GetX();
        y += w->GetY();
    }
    return {x, y};
}

void WalkClickMiddle(const UIWindow* window) {
    if (!window || window->GetWidth() <= 0) return;
    const auto [x, y] = WalkScreenPoint(window, window->GetWidth() / 2, window->GetHeight() / 2);
    ScenarioDriver::Click(x, y);
}

// The child control of the id (any depth), or null.
const UIWindow* WalkControl(const UIWindow* window, int32_t id) {
    if (!window) return nullptr;
    for (const auto& child : window->Children()) {
        if (child->GetId() == static_cast<uint32_t>(id)) return child.get();
        if (const UIWindow* found = WalkControl(child.get(), id)) return found;
    }
    return nullptr;
}

std::set<int32_t> WalkOpenIds() {
    std::set<int32_t> ids;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return ids;
    std::vector<int32_t> list(static_cast<size_t>(windows->GetWindowIds(nullptr)));
    windows->GetWindowIds(list.data());
    ids.insert(list.begin(), list.end());
    return ids;
}

CGameMode* WalkGame() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

bool WalkOnField() {
    CGameMode* game = WalkGame();
    const CClientData* data = InstanceCClientData();
    return game && game->m_world && game->m_world->m_player && data &&
           data->m_mapName.find(sample::kMapName) == 0 && WalkWindow<UIBasicInfoWnd>(UIBasicInfoWnd::kWindowId);
}

// A right click on the middle of where the actor was drawn last.
void WalkRightClickActor(uint32_t id) {
    if (const ActorPickEntry* pick = ScenarioPickOf(g_actorPickTree, id))
        ScenarioDriver::RightClick(static_cast<int>((pick->left + pick->right) / 2),
                                   static_cast<int>((pick->top + pick->bottom) / 2));
}

// The bag's first cell that shows the item, on the tab it is in.
void WalkRightClickBagItem(uint32_t itemId) {
    const auto* bag = WalkWindow<UIItemWnd>(UIItemWnd::kWindowId);
    if (!bag) return;
    for (int32_t y = 0; y < bag->GetHeight(); y += 4)
        for (int32_t x = 0; x < bag->GetWidth(); x += 4)
            if (bag->GetItemAt(x, y).GetItemId() == static_cast<int32_t>(itemId)) {
                const auto [sx, sy] = WalkScreenPoint(bag, x + 8, y + 8);
                ScenarioDriver::RightClick(sx, sy);
                return;
            }
}

// A right click on the first row of the party and friends window.
void WalkRightClickFirstRow() {
    auto* group = WalkWindow<UIMessengerGroupWnd>(UIMessengerGroupWnd::kWindowId);
    if (!group) return;
    for (int32_t y = 0; y < group->GetHeight(); y += 3)
        for (int32_t x = 0; x < group->GetWidth(); x += 6)
            if (group->HitTestRow(x, y).state != 0) {
                const auto [sx, sy] = WalkScreenPoint(group, x, y);
                ScenarioDriver::RightClick(sx, sy);
                return;
            }
}

// One thing a player opens: the inputs given one after the other, each once
// the windows of the one before have shown (or a while went by without a
// new window); then every window it opened is closed.
struct WalkVisit {
    std::string name;
    std::vector<std::function<void()>> inputs;
    // Windows open before the visit whose tabs it walks as well.
    std::vector<int32_t> tabsOf = {};
    // Frames an input is given to open a window before the walk goes on.
    int noWindowFrames = 60;
};

// The tab strips a window shows, in the order of its children.
void WalkTabStrips(const UIWindow* window, std::vector<const UIWindow*>& strips) {
    if (!window) return;
    for (const auto& child : window->Children()) {
        if (!child || !child->GetShow()) continue;
        if (dynamic_cast<const UITabControl*>(child.get()) || dynamic_cast<const UITab*>(child.get()))
            strips.push_back(child.get());
        WalkTabStrips(child.get(), strips);
    }
}

int32_t WalkTabCount(const UIWindow* strip) {
    if (const auto* tabs = dynamic_cast<const UITabControl*>(strip)) return tabs->GetTabCount();
    if (const auto* tabs = dynamic_cast<const UITab*>(strip)) return tabs->GetTabCount();
    return 0;
}

// Where on the screen a click picks the tab of the strip.
std::optional<std::pair<int, int>> WalkTabPoint(const UIWindow* strip, int32_t tab) {
    if (const auto* tabs = dynamic_cast<const UITabControl*>(strip)) {
        for (int32_t x = 0; x < tabs->GetWidth(); x += 2)
            for (int32_t y = 2; y < tabs->GetHeight(); y += 4)
                if (tabs->HitTestTab(x, y) == tab) return WalkScreenPoint(tabs, x + 4, y);
        return std::nullopt;
    }
    const int32_t count = WalkTabCount(strip);
    if (count <= 0 || strip->GetHeight() < count) return std::nullopt;
    const int32_t step = strip->GetHeight() / count;
    return WalkScreenPoint(strip, strip->GetWidth() / 2, tab * step + step / 2);
}

// One tab to pick: the window, the strip's place among its strips, the tab.
struct WalkTabClick {
    int32_t window;
    size_t strip;
    int32_t tab;
};

// Frames a window is watched after it came, and frames an input is given to
// open one before the walk goes on without.
constexpr int kWalkWatchFrames = 12;
constexpr int32_t kWalkKeyGuideWnd = 303;
constexpr int kWalkNoWindowFrames = 60;
// A hot key of the list that need not open a window (a skill slot, an
// emotion) is given less time.
constexpr int kWalkHotKeyFrames = 20;

struct Walk {
    ScenarioDriver& driver;
    testsupport::DrawnTexts& texts;
    std::vector<std::string> modalSeen;  // visits during which a modal window showed
    std::vector<std::string> unopened;   // visits whose inputs opened nothing
    std::string visit;                   // the visit under way

    // The state shared by a visit's steps.
    struct State {
        std::set<int32_t> before, beforeInput;
        int frames = 0, watched = -1, closing = 0;
        bool opened = false;
        std::optional<std::vector<WalkTabClick>> tabs;
        size_t nextTab = 0;
        int tabFrames = 0;
    };

    // Watches the windows; a modal one is noted and sent away with Esc.
    void Frame(const std::string& name) {
        texts.WatchOpenWindows();
        UIWindowMgr* windows = InstanceUIWindowMgr();
        if (windows && windows->m_modalWindow) {
            if (modalSeen.empty() || modalSeen.back() != name) modalSeen.push_back(name);
            ScenarioDriver::PressKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
        }
    }

    void Add(const WalkVisit& v, bool mustOpen = true) {
        auto state = std::make_shared<State>();
        const std::string name = v.name;
        for (size_t i = 0; i < v.inputs.size(); ++i) {
            std::function<void()> input = v.inputs[i];
            driver.Then(name + (i == 0 ? "" : ", then input " + std::to_string(i + 1)),
                        [this, name, state, first = i == 0] {
                            Frame(name);
                            UIWindowMgr* windows = InstanceUIWindowMgr();
                            if (windows->m_modalWindow) return false;
                            if (first) state->before = WalkOpenIds();
                            return true;
                        },
                        [this, name, state, input] {
                            visit = name;
                            state->beforeInput = WalkOpenIds();
                            state->frames = 0;
                            state->watched = -1;
                            input();
                        });
            driver.Then(name + ": its window shows" + (i == 0 ? "" : " " + std::to_string(i + 1)),
                        [this, name, state, patience = v.noWindowFrames] {
                            Frame(name);
                            ++state->frames;
                            const std::set<int32_t> now = WalkOpenIds();
                            const bool fresh = std::any_of(now.begin(), now.end(), [&state](int32_t id) {
                                return state->beforeInput.count(id) == 0;
                            });
                            if (fresh && state->watched < 0) state->watched = 0;
                            // A held key is let go once the program answered
                            // it: the frame reads the modifiers when it takes the key.
                            if (state->watched >= 0) {
                                state->opened = true;
                                ScenarioDriver::ReleaseModifiers();
                                return ++state->watched > kWalkWatchFrames;
                            }
                            if (state->frames <= patience) return false;
                            ScenarioDriver::ReleaseModifiers();
                            return true;
                        },
                        [] {});
        }
        // Each tab of each window the visit opened (and of the windows it
        // names), picked in turn and watched a while.
        driver.Then(name + ": each tab of its windows",
                    [this, name, state, tabsOf = v.tabsOf] {
                        Frame(name);
                        if (InstanceUIWindowMgr()->m_modalWindow) return false;
                        if (!state->tabs) {
                            state->tabs.emplace();
                            std::set<int32_t> ids = WalkOpenIds();
                            for (const int32_t id : state->before) ids.erase(id);
                            ids.insert(tabsOf.begin(), tabsOf.end());
                            for (const int32_t id : ids) {
                                std::vector<const UIWindow*> strips;
                                WalkTabStrips(WalkWindow<UIWindow>(id), strips);
                                for (size_t i = 0; i < strips.size(); ++i)
                                    for (int32_t tab = 0; tab < WalkTabCount(strips[i]); ++tab)
                                        state->tabs->push_back({id, i, tab});
                            }
                        }
                        if (state->tabFrames > 0) {
                            --state->tabFrames;
                            return false;
                        }
                        while (state->nextTab < state->tabs->size()) {
                            const WalkTabClick click = (*state->tabs)[state->nextTab++];
                            std::vector<const UIWindow*> strips;
                            WalkTabStrips(WalkWindow<UIWindow>(click.window), strips);
                            if (click.strip >= strips.size()) continue;
                            const auto point = WalkTabPoint(strips[click.strip], click.tab);
                            if (!point) continue;
                            visit = name + ", tab " + std::to_string(click.tab + 1) + " of window " +
                                    std::to_string(click.window);
                            ScenarioDriver::Click(point->first, point->second);
                            state->tabFrames = kWalkWatchFrames;
                            return false;
                        }
                        return true;
                    },
                    [] {});
        driver.Then(name + ": its windows close",
                    [this, name, state, mustOpen] {
                        Frame(name);
                        UIWindowMgr* windows = InstanceUIWindowMgr();
                        if (windows->m_modalWindow) return false;
                        bool left = false;
                        for (const int32_t id : WalkOpenIds()) {
                            if (state->before.count(id) != 0) continue;
                            windows->DeleteWindow(id);
                            left = true;
                        }
                        // A window the game makes again at once (a balloon
                        // that follows the pointer) is left open.
                        if (left && ++state->closing < kWalkNoWindowFrames) return false;
                        if (mustOpen && !state->opened) unopened.push_back(name);
                        return true;
                    },
                    [] {});
    }
};

// The interface keys of the sample's hot keys (Alt and the letter).
struct WalkKey {
    const char* name;
    SDL_Keycode key;
    SDL_Scancode scan;
    bool opensWindow;
};
constexpr WalkKey kWalkKeys[] = {
    {"Alt+A, the status window", SDLK_a, SDL_SCANCODE_A, true},
    {"Alt+Q, the equipment window", SDLK_q, SDL_SCANCODE_Q, true},
    {"Alt+E, the inventory", SDLK_e, SDL_SCANCODE_E, true},
    {"Alt+S, the skill window", SDLK_s, SDL_SCANCODE_S, true},
    {"Alt+M, the world map", SDLK_m, SDL_SCANCODE_M, true},
    {"Alt+H, the friends", SDLK_h, SDL_SCANCODE_H, true},
    {"Alt+Z, the party", SDLK_z, SDL_SCANCODE_Z, true},
    {"Alt+W, the mini-map window", SDLK_w, SDL_SCANCODE_W, true},
    {"Alt+C, the cash shop", SDLK_c, SDL_SCANCODE_C, true},
    {"Alt+R, a new chat room", SDLK_r, SDL_SCANCODE_R, true},
    {"Alt+N, the mini-map strip", SDLK_n, SDL_SCANCODE_N, false},
    {"Alt+N again", SDLK_n, SDL_SCANCODE_N, false},
    {"Alt+G, the guild", SDLK_g, SDL_SCANCODE_G, true},
    {"Alt+O, the options", SDLK_o, SDL_SCANCODE_O, false},
    {"Alt+U, the quests", SDLK_u, SDL_SCANCODE_U, true},
};

// A key of the hot-key window's list as the keyboard gives it: the Windows
// key number and the key held with it (16 Shift, 17 Ctrl, 18 Alt, 0 none).
struct WalkHotKey {
    SDL_Keycode key = SDLK_UNKNOWN;
    SDL_Scancode scan = SDL_SCANCODE_UNKNOWN;
    SDL_Keymod mod = KMOD_NONE;
};
std::optional<WalkHotKey> WalkHotKeyOf(int32_t key, int32_t held) {
    WalkHotKey k;
    if (key >= 'A' && key <= 'Z') {
        k.key = static_cast<SDL_Keycode>(SDLK_a + (key - 'A'));
    } else if (key >= '0' && key <= '9') {
        k.key = static_cast<SDL_Keycode>(SDLK_0 + (key - '0'));
    } else if (key >= 112 && key <= 123) {
        k.key = static_cast<SDL_Keycode>(SDLK_F1 + (key - 112));
        k.scan = static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + (key - 112));
    } else if (key == 45) {
        k.key = SDLK_INSERT;
    } else if (key == 13) {
        k.key = SDLK_RETURN;
    } else {
        return std::nullopt;
    }
    if (k.scan == SDL_SCANCODE_UNKNOWN) k.scan = SDL_GetScancodeFromKey(k.key);
    switch (held) {
        case 0: break;
        case 16: k.mod = KMOD_LSHIFT; break;
        case 17: k.mod = KMOD_LCTRL; break;
        case 18: k.mod = KMOD_LALT; break;
        default: return std::nullopt;
    }
    return k;
}

// The fixed list above walks the key already (Alt and the letter).
bool WalkKeyListed(const WalkHotKey& k) {
    return k.mod == KMOD_LALT && std::any_of(std::begin(kWalkKeys), std::end(kWalkKeys),
                                             [&k](const WalkKey& listed) { return listed.key == k.key; });
}

// The menu bar's buttons.
constexpr std::pair<int32_t, const char*> kWalkMenuButtons[] = {
    {UIButtonsOfBasicWnd::ID_STATUS, "status"},   {UIButtonsOfBasicWnd::ID_INFO, "equipment"},
    {UIButtonsOfBasicWnd::ID_SKILL, "skills"},    {UIButtonsOfBasicWnd::ID_ITEM, "inventory"},
    {UIButtonsOfBasicWnd::ID_BOOKING, "booking"}, {UIButtonsOfBasicWnd::ID_PARTY, "party"},
    {UIButtonsOfBasicWnd::ID_GUILD, "guild"},     {UIButtonsOfBasicWnd::ID_BATTLE_FIELD, "battle field"},
    {UIButtonsOfBasicWnd::ID_QUEST, "quests"},    {UIButtonsOfBasicWnd::ID_MAP, "map"},
    {UIButtonsOfBasicWnd::ID_NAVIGATION, "navigation"}, {UIButtonsOfBasicWnd::ID_OPTION, "Esc menu"},
    {UIButtonsOfBasicWnd::ID_BANK, "bank"},       {UIButtonsOfBasicWnd::ID_REC, "replay recording"},
    {UIButtonsOfBasicWnd::ID_MAIL, "mail"},
    {UIButtonsOfBasicWnd::ID_ACHIEVEMENT, "achievements"},
};

// The bank and the battle field ask the server, which has neither for the
// sample: they open no window there.
bool WalkOpensAWindow(int32_t control) {
    return control != UIButtonsOfBasicWnd::ID_BANK && control != UIButtonsOfBasicWnd::ID_BATTLE_FIELD;
}

// The menu bar shows under the full panel only: the panel's size button.
bool WalkMenuBarShown() {
    const UIWindow* bar = WalkWindow<UIWindow>(UIButtonsOfBasicWnd::kWindowId);
    return bar && bar->GetShow();
}
void WalkTogglePanel() {
    if (UIBasicInfoWnd* basic = WalkWindow<UIBasicInfoWnd>(UIBasicInfoWnd::kWindowId)) {
        const auto [x, y] = WalkScreenPoint(basic, basic->GetWidth() - 9, 8);
        ScenarioDriver::Click(x, y);
    }
}

void WalkClickMenuButton(int32_t control) {
    if (auto* bar = WalkWindow<UIButtonsOfBasicWnd>(UIButtonsOfBasicWnd::kWindowId))
        WalkClickMiddle(bar->GetButton(control));
}

void WalkClickIcon(int32_t icon) {
    if (auto* bar = WalkWindow<UIMenuIconWnd>(UIMenuIconWnd::kWindowId)) WalkClickMiddle(bar->GetIcon(icon));
}

// A click on the tab of the index in the window's tab strip.
void WalkClickTab(const UIWindow* window, int32_t index) {
    if (!window) return;
    const UITabControl* tabs = nullptr;
    for (const auto& child : window->Children())
        if (!tabs) tabs = dynamic_cast<const UITabControl*>(child.get());
    if (!tabs) return;
    for (int32_t x = 0; x < tabs->GetWidth(); x += 2)
        for (int32_t y = 2; y < tabs->GetHeight(); y += 4)
            if (tabs->HitTestTab(x, y) == index) {
                const auto [sx, sy] = WalkScreenPoint(tabs, x + 4, y);
                ScenarioDriver::Click(sx, sy);
                return;
            }
}

void WalkClickEscButton(int32_t control) {
    WalkClickMiddle(WalkControl(WalkWindow<UIWindow>(UIEscOptionWnd::kWindowId), control));
}

}  // namespace

TEST(EveryWindow, EachWindowAPlayerCanOpenShowsTheSamplesOwnWordsAndPictures) {
    if (!UseRealDisplay()) GTEST_SKIP() << "no display to draw on (run under Xvfb)";
    ScopedLeakCheckOff mesaKeepsItsMemory;
    ClientRun run;
    run.SetTipsAtStartup(true);
    SampleServer server(SampleServer::Options{});
    const SampleServer::Ports ports = server.Listening();
    ScenarioTokenPort tokenPort(ports.altLogin);
    std::string error;
    ASSERT_TRUE(sample::WriteSampleWorld(run.dir.Path(), ports.account, &error)) << error;

    // Made before the program runs: the windows' back buffers point at it.
    testsupport::DrawnTexts texts;
    ScenarioDriver driver(std::chrono::seconds(240));
    Walk walk{driver, texts, {}, {}, {}};

    auto login = [] { return WalkWindow<UILoginWnd>(UILoginWnd::kWindowId); };
    auto focus = [] { return InstanceUIWindowMgr()->GetFocus(); };
    auto shown = std::make_shared<std::chrono::steady_clock::time_point>();
    driver.Then("the login window shows with the id field focused",
                [login, focus] { return login() && focus() == login()->GetIdField(); },
                [shown] { *shown = std::chrono::steady_clock::now(); });
    // How far below the closed account class drop-down its list starts
    // (below 0: a sliver of the list shows under the chosen class).
    int32_t comboListGap = -1000;
    driver.Then("the login screen has faded in",
                [shown, &texts] {
                    texts.WatchOpenWindows();
                    return std::chrono::steady_clock::now() - *shown > std::chrono::milliseconds(500);
                },
                [login, &comboListGap] {
                    if (const UIComboBoxDef2Wnd* combo = login()->GetClassCombo(); combo && combo->GetList())
                        comboListGap = combo->GetList()->GetY() - combo->GetHeight();
                    ScenarioDriver::TypeKeys(sample::kAccount);
                });
    driver.Then("the id is typed", [login] { return login()->GetIdField()->GetText() == sample::kAccount; },
                [login] {
                    // Enter in the id field would connect: the player clicks the password field.
                    const UIWindow* field = login()->GetPasswordField();
                    const auto [x, y] = WalkScreenPoint(field, 4, field->GetHeight() / 2);
                    ScenarioDriver::Click(x, y);
                });
    driver.Then("a click moves the focus to the password field",
                [login, focus] { return focus() == login()->GetPasswordField(); },
                [] { ScenarioDriver::TypeKeys(sample::kPassword); });
    driver.Then("the password is typed",
                [login] { return login()->GetPasswordField()->GetText() == sample::kPassword; },
                [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    auto servers = [] {
        auto* window = WalkWindow<UISelectServerWnd>(UISelectServerWnd::kWindowId);
        return window ? window->GetList() : nullptr;
    };
    driver.Then("the server list shows the sample server",
                [servers, &texts] {
                    texts.WatchOpenWindows();
                    return servers() && servers()->GetItemCount() == 1;
                },
                [servers] {
                    const UIServerListBox* list = servers();
                    const auto [x, y] = WalkScreenPoint(list, 20, list->GetRowHeight() / 2);
                    ScenarioDriver::Click(x, y);
                });
    driver.Then("a click selects the server", [servers] { return servers()->GetCurSel() == 0; },
                [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    auto characters = [] { return WalkWindow<UINewSelectCharWnd>(UINewSelectCharWnd::kWindowId); };
    int selectFrames = 0;
    driver.Then("the character selection shows the first character",
                [characters, &texts, &selectFrames] {
                    texts.WatchOpenWindows();
                    const UINewSelectCharWnd* select = characters();
                    return select && select->GetNameLabel(0) &&
                           select->GetNameLabel(0)->GetText() == sample::kFirstCharacter && ++selectFrames > kWalkWatchFrames;
                },
                [characters] {
                    // An empty slot: its label names no one.
                    const UINewSelectCharWnd* select = characters();
                    for (int32_t j = 0; j < UINewSelectCharWnd::kSlotsPerPage; ++j)
                        if (select->GetNameLabel(j) && select->GetNameLabel(j)->GetText().empty()) {
                            WalkClickMiddle(select->GetSlotButton(j));
                            return;
                        }
                });
    // The character creation on a female character with another hair style
    // and colour, then its cancel button.
    auto making = [] { return WalkWindow<UINewMakeCharWnd>(UINewMakeCharWnd::kWindowId); };
    auto makeFrames = std::make_shared<int>(0);
    auto watchMaking = [making, makeFrames, &texts] {
        texts.WatchOpenWindows();
        if (!making()) return false;
        if (++*makeFrames <= kWalkWatchFrames) return false;
        *makeFrames = 0;
        return true;
    };
    driver.Then("a click on an empty slot opens the character creation", watchMaking,
                [making] { WalkClickMiddle(making()->GetSexButton(0)); });
    driver.Then("the female hair styles show", watchMaking,
                [making] { WalkClickMiddle(making()->GetHairStyleButton(1)); });
    driver.Then("a second hair style is chosen", watchMaking,
                [making] { WalkClickMiddle(making()->GetColourButton(3)); });
    driver.Then("a hair colour is chosen", watchMaking, [making] {
        for (const auto& child : making()->Children())
            if (child->GetId() == UINewMakeCharWnd::ID_CLOSE && child->GetX() < making()->GetWidth() / 2)
                WalkClickMiddle(child.get());
    });
    driver.Then("the cancel button goes back to the character selection",
                [making, characters, &texts] {
                    texts.WatchOpenWindows();
                    return !making() && characters() && characters()->GetNameLabel(0) &&
                           characters()->GetNameLabel(0)->GetText() == sample::kFirstCharacter;
                },
                [characters] { WalkClickMiddle(characters()->GetSlotButton(0)); });
    driver.Then("a click on the first slot selects it", [characters] { return characters()->GetSelected() == 0; },
                [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    int fieldFrames = 0;
    driver.Then("the player stands on the field with the tip box",
                [&texts, &fieldFrames] {
                    texts.WatchOpenWindows();
                    return WalkOnField() && ++fieldFrames > kWalkWatchFrames;
                },
                [] {});
    // The tip box of the first map, and whatever else the map entry opened,
    // is closed; the chat line gives up the focus so keys reach the windows.
    driver.Then("the windows of the map entry close",
                [] {
                    UIWindowMgr* windows = InstanceUIWindowMgr();
                    if (windows->m_modalWindow) return false;
                    if (!windows->GetWindow(UITipboxWnd::kWindowId)) return true;
                    windows->DeleteWindow(UITipboxWnd::kWindowId);
                    return false;
                },
                [] {});

    for (const WalkKey& key : kWalkKeys)
        walk.Add({key.name, {[key] { ScenarioDriver::PressKeyWithAlt(key.key, key.scan); }}}, key.opensWindow);
    // Every other key the hot-key window lists, on each of its pages, as
    // the client data reads them from the hot-key script.
    std::vector<std::string> unknownKeys;
    size_t listedKeys = 0;
    driver.Then("the hot-key window's keys are read", [] { return InstanceCClientData() != nullptr; },
                [&driver, &walk, &unknownKeys, &listedKeys] {
                    CClientData* data = InstanceCClientData();
                    driver.BeginInsert();
                    for (int32_t page = 0; page < CUserHotkeyMgr::kPageCount; ++page) {
                        const int32_t count = data->GetHotKeyListSize(page);
                        for (int32_t position = 0; position < count; ++position) {
                            const int32_t index = data->GetHotKeyListIndex(page, position);
                            if (index < 0) continue;
                            const CClientData::HotKeyRecord record = data->GetHotKey(page, index);
                            if (record.value1 == 0) continue;
                            ++listedKeys;
                            const std::optional<WalkHotKey> key = WalkHotKeyOf(record.value1, record.value2);
                            if (!key) {
                                unknownKeys.push_back(record.text1);
                                continue;
                            }
                            if (WalkKeyListed(*key)) continue;
                            const WalkHotKey k = *key;
                            walk.Add({"the hot key " + record.text1 + " (" + record.text2 + ")",
                                      {[k] { ScenarioDriver::PressKeyWithModifier(k.key, k.scan, k.mod); }},
                                      {},
                                      kWalkHotKeyFrames},
                                     false);
                        }
                    }
                    driver.EndInsert();
                });

    // The menu bar's buttons under the full panel.
    driver.Then("the menu bar shows", ScenarioUntil{WalkMenuBarShown, WalkTogglePanel}, [] {});
    for (const auto& [control, what] : kWalkMenuButtons) {
        const int32_t id = control;
        walk.Add({std::string("the menu bar's ") + what + " button", {[id] { WalkClickMenuButton(id); }}},
                 WalkOpensAWindow(id));
    }
    // The replay recording bar's options view.
    walk.Add({"the replay recording bar's options",
              {[] { WalkClickMenuButton(UIButtonsOfBasicWnd::ID_REC); },
               [] {
                   WalkClickMiddle(WalkControl(WalkWindow<UIWindow>(UIReplayRECControlWnd::kWindowId),
                                               UIReplayRECControlWnd::ID_OPTIONS));
               }}});
    // The Esc menu's settings windows: the graphics settings on both tabs and the hot keys.
    walk.Add({"the Esc menu's graphics settings",
              {[] { WalkClickMenuButton(UIButtonsOfBasicWnd::ID_OPTION); },
               [] { WalkClickEscButton(UIEscOptionWnd::ID_GRAPHICS); },
               [] { WalkClickTab(WalkWindow<UIWindow>(UIGraphicSettingWnd::kWindowId), 1); }}});
    walk.Add({"the Esc menu's hot keys",
              {[] { WalkClickMenuButton(UIButtonsOfBasicWnd::ID_OPTION); },
               [] { WalkClickEscButton(UIEscOptionWnd::ID_HOTKEYS); }}});

    // The menu icon bar, unfolded (the full panel's menu bar lies over its
    // header, so the panel folds first), and each of its icons.
    driver.Then("the menu icon bar unfolds",
                ScenarioUntil{[] { return UIMenuIconWnd::IsExpanded(); },
                              [] {
                                  if (WalkMenuBarShown()) {
                                      WalkTogglePanel();
                                      return;
                                  }
                                  if (auto* bar = WalkWindow<UIMenuIconWnd>(UIMenuIconWnd::kWindowId))
                                      WalkClickMiddle(bar->GetMarked().empty() ? bar->GetMenuButton()
                                                                               : bar->GetMenuNewButton());
                              }},
                [] {});
    for (const UIMenuIconWnd::IconEntry& icon : UIMenuIconWnd::IconTable()) {
        if (icon.cell < 0) continue;
        const int32_t id = icon.id;
        walk.Add({std::string("the menu icon ") + icon.name, {[id] { WalkClickIcon(id); }}}, WalkOpensAWindow(id));
    }

    // The right clicks: the player's own character, the monster, a ring of the bag.
    walk.Add({"a right click on the player", {[] { WalkRightClickActor(SampleServer::kAccountId); }}}, false);
    walk.Add({"a right click on the monster", {[] { WalkRightClickActor(SampleServer::kMonsterId); }}}, false);
    walk.Add({"a right click on the NPC", {[] { WalkRightClickActor(SampleServer::kNpcId); }}}, false);
    walk.Add({"a right click on a friend in the friends list",
              {[] { ScenarioDriver::PressKeyWithAlt(SDLK_h, SDL_SCANCODE_H); }, [] { WalkRightClickFirstRow(); }}});
    walk.Add({"a right click on the ring in the bag",
              {[] { ScenarioDriver::PressKeyWithAlt(SDLK_e, SDL_SCANCODE_E); },
               [] { WalkClickTab(WalkWindow<UIWindow>(UIItemWnd::kWindowId), 1); },
               [] { WalkRightClickBagItem(sample::kRingItem); }}});
    // The chat window stands from the map entry on: its tabs.
    walk.Add({"the chat window's tabs", {[] {}}, {UINewChatWnd::kWindowId}}, false);
    // Every file the walk asked for and could not load, an emblem among them
    // (which fails without a box).
    std::vector<std::string> failedLoads;
    driver.Then("the walk is over", [] { return true; }, [&failedLoads] {
        if (CResMgr* resources = InstanceCResMgr()) failedLoads = resources->Reporter().Reported();
        ScenarioDriver::CloseWindow();
    });
    driver.Install();

    EXPECT_EQ(RunClient(""), 0);
    EXPECT_TRUE(driver.Finished()) << "waited for: " << driver.Waiting() << "\nsteps:\n" << driver.Account();
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_GE(comboListGap, 0) << "the closed account class drop-down shows a sliver of its list";
    for (const platform::MessageBoxRecord& box : run.boxes.Boxes())
        ADD_FAILURE() << "a box titled \"" << box.caption << "\": " << box.text;
    for (const std::string& visit : walk.modalSeen) ADD_FAILURE() << "a modal window during " << visit;
    for (const std::string& visit : walk.unopened) ADD_FAILURE() << visit << " opened no window";
    for (const std::string& path : failedLoads) ADD_FAILURE() << "a file that failed to load: " << path;
    for (const std::string& key : unknownKeys) ADD_FAILURE() << "the hot key " << key << " has no key to press here";
    EXPECT_GT(listedKeys, std::size(kWalkKeys)) << "the hot-key window's list is walked";
    // The tip box's check box and close button carry fixed Korean words
    // ("시작할 때 열기", open at start-up, and "닫기", close) whatever the
    // language, and draw them as Korean.
    const std::set<std::string> koreanLabels = {"\xbd\xc3\xc0\xdb\xc7\xd2\x20\xb6\xa7\x20\xbf\xad\xb1\xe2",
                                                "\xb4\xdd\xb1\xe2"};
    std::map<std::string, std::set<int32_t>> faults;
    for (const testsupport::DrawnTexts::Text& drawn : texts.Texts()) {
        if (drawn.window == UITipboxWnd::kWindowId && koreanLabels.count(drawn.text) != 0) continue;
        // The key guide's caps of the arrow and symbol keys are two-byte signs.
        if (drawn.window == kWalkKeyGuideWnd && !sample::IsPlaceholderText(drawn.text)) continue;
        const std::string fault = testsupport::DrawnTextFault(drawn.text);
        if (!fault.empty()) faults["\"" + drawn.text + "\" (" + fault + ")"].insert(drawn.window);
    }
    for (const auto& [text, windows] : faults) {
        std::string ids;
        for (const int32_t id : windows) ids += " " + std::to_string(id);
        ADD_FAILURE() << text << " drawn in window" << ids;
    }
    EXPECT_GT(texts.Texts().size(), 100u) << "the windows' texts are recorded";
    // Every window the walk opened had its requests answered.
    EXPECT_EQ(server.NotUnderstood(), std::vector<std::string>{});
}
