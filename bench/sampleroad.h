#pragma once
// The road of the real program onto the sample map for the benchmarks that
// run it whole: the login servers scripted with the sample's account,
// server, characters and map, and the steps a player takes from a typed
// account id until the game mode runs.
#include <utility>

#include "app/modemgr.h"
#include "base/bytewriter.h"
#include "scenario/scenario_driver.h"
#include "support/loginservers.h"
#include "support/sampleworld.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uilistbox.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiloginwnd.h"
#include "ui/windows/uinewselectcharwnd.h"
#include "ui/windows/uiselectserverwnd.h"

namespace sampleroad {

inline UILoginWnd* LoginWindow() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? dynamic_cast<UILoginWnd*>(windows->GetWindow(UILoginWnd::kWindowId)) : nullptr;
}

inline UIServerListBox* ServerList() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    auto* servers = windows ? dynamic_cast<UISelectServerWnd*>(windows->GetWindow(UISelectServerWnd::kWindowId)) : nullptr;
    return servers ? servers->GetList() : nullptr;
}

inline std::pair<int, int> ScreenPoint(const UIWindow* window, int x, int y) {
    for (const UIWindow* w = window; w; w = w->GetParent()) {
        x += w->GetX();
        y += w->GetY();
    }
    return {x, y};
}

// The servers of the road, scripted with the sample's account, server,
// characters and map.
inline void ScriptSampleServers(testsupport::LoginServers& servers, testsupport::LoopbackServer& alternative) {
    ByteWriter token;
    token.U16(0x0AD1).U16(13).I32(0).Bytes("TOKEN", 5);
    alternative.OnPacket(0x0ACF, token.Take());
    const testsupport::Bytes entry = testsupport::ServerEntry(servers.character.Port(), sample::kServerName, 2, 0, 0);
    servers.account.OnPacket(0x0064, testsupport::AcceptLogin(11, 2000001, 22, 1, entry));
    ByteWriter greeting;
    greeting.U32(2000001);
    greeting.U16(0x082D).U16(29).U8(9).U8(0).U8(0).U8(9).U8(9).Zeros(16).U32(0);
    greeting.U16(0x09A0).U32(1);
    servers.character.OnPacket(0x0065, greeting.Take());
    const std::string map = std::string(sample::kMapName) + ".gat";
    testsupport::Bytes page = testsupport::CharacterRecord(150000, 0, sample::kFirstCharacter, map);
    const testsupport::Bytes second = testsupport::CharacterRecord(150001, 1, sample::kSecondCharacter, map, 1);
    page.insert(page.end(), second.begin(), second.end());
    servers.character.OnPacket(0x09A1, testsupport::VarPacket(0x099D, page));
    servers.character.OnPacket(0x0066, testsupport::MapAddress(150000, map, servers.map.Port()));
    // Accepted at the start cell, facing south.
    ByteWriter accept;
    accept.U16(0x0073).U32(123456);
    const int x = sample::kStartX, y = sample::kStartY;
    accept.U8(static_cast<uint8_t>(x >> 2)).U8(static_cast<uint8_t>((x & 3) << 6 | y >> 4)).U8(static_cast<uint8_t>((y & 15) << 4));
    accept.U8(5).U8(5);
    servers.map.OnPacket(0x0436, accept.Take());
}

// From the account id typed into the login window until the game mode runs
// on the sample map with the first character.
inline void AddStepsFromTypedIdToMap(ScenarioDriver& road) {
    road.Then("the id is typed", [] { return LoginWindow()->GetIdField()->GetText() == sample::kAccount; },
              [] {
                  // Enter in the id field would connect: the player clicks the password field.
                  const UIWindow* field = LoginWindow()->GetPasswordField();
                  const auto [x, y] = ScreenPoint(field, 4, field->GetHeight() / 2);
                  ScenarioDriver::Click(x, y);
              });
    road.Then("a click moves the focus to the password field",
              [] {
                  UIWindowMgr* windows = InstanceUIWindowMgr();
                  return windows && windows->GetFocus() == LoginWindow()->GetPasswordField();
              },
              [] { ScenarioDriver::TypeKeys(sample::kPassword); });
    road.Then("the password is typed", [] { return LoginWindow()->GetPasswordField()->GetText() == sample::kPassword; },
              [] {
                  const auto [x, y] =
                      ScreenPoint(LoginWindow(), UILoginWnd::kConnectX + 20, UILoginWnd::kConnectY + 10);
                  ScenarioDriver::Click(x, y);
              });
    // The sample's service type preselects no entry of a one-server list:
    // the player clicks the server, then presses Enter.
    road.Then("the server list shows", [] { return ServerList() && ServerList()->GetItemCount() == 1; },
              [] {
                  const UIServerListBox* list = ServerList();
                  const auto [x, y] = ScreenPoint(list, 20, list->GetRowHeight() / 2);
                  ScenarioDriver::Click(x, y);
              });
    road.Then("a click selects the server", [] { return ServerList()->GetCurSel() == 0; },
              [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    road.Then("the characters show",
              [] { return InstanceUIWindowMgr()->GetWindow(UINewSelectCharWnd::kWindowId) != nullptr; },
              [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    road.Then("the game mode runs",
              [] { return InstanceCModeMgr() && InstanceCModeMgr()->GetModeType() == CModeMgr::MODE_GAME; }, [] {});
}

}  // namespace sampleroad
