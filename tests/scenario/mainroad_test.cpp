// The main road as a player walks it, on the real program: start, the login
// screens, typing into the login window, and leaving by the window's close
// button. Input reaches the
// program as synthetic keyboard and mouse events through its message pump.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/client.h"
#include "app/mainwindow.h"
#include "app/modemgr.h"
#include "app/shellglobals.h"
#include "base/bytewriter.h"
#include "base/clientinfo.h"
#include "base/mouse.h"
#include "contents/playername/playernamedictionary.h"
#include "gamemode/gamemode.h"
#include "platform/d3ddevice.h"
#include "platform/directdraw.h"
#include "scenario/scenario_driver.h"
#include "support/archive_writer.h"
#include "support/chatview.h"
#include "support/client_run.h"
#include "support/image_writer.h"
#include "support/loginservers.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/uiwindowmgr.h"
#include "ui/controls/uilistbox.h"
#include "ui/windows/uiloginwnd.h"
#include "ui/windows/uinewchatwnd.h"
#include "ui/windows/uinewmakecharwnd.h"
#include "ui/windows/uinewselectcharwnd.h"
#include "ui/windows/uiselectserverwnd.h"
#include "ui/controls/uislotbmpbutton.h"
#include "ui/controls/uistatic.h"
#include "support/worldfiles.h"


namespace {

uint32_t FramesShown() {
    const auto& rasterizer = platform::GetRecordingDisplay().lastRasterizer;
    return rasterizer ? rasterizer->Presents() : 0;
}

bool LoginScreenShown(int wallpaperWidth) {
    CModeMgr* modes = InstanceCModeMgr();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return modes && modes->GetModeType() == CModeMgr::MODE_LOGIN && windows && windows->GetWallpaper() &&
           windows->GetWallpaper()->m_usedWidth == wallpaperWidth && FramesShown() >= 2;
}

}  // namespace

TEST(MainRoad, StartToTheLoginScreenThenLeaveByTheCloseButton) {
    ClientRun run;
    run.WriteArchive();
    RecordingGraphics graphics;
    ScenarioDriver road;
    road.Then("the first login screen is drawn", [] { return LoginScreenShown(8); },
              [] { ScenarioDriver::CloseWindow(); });
    road.Install();

    EXPECT_EQ(RunClient(""), 0);
    EXPECT_TRUE(road.Finished()) << "waited for: " << road.Waiting();
    EXPECT_FALSE(road.TimedOut());
    EXPECT_EQ(QuitRequested, 1);
    EXPECT_EQ(g_hMainWnd, nullptr);
    EXPECT_TRUE(run.ErrorBoxes().empty()) << run.ErrorBoxes().front();
}

namespace {

// The login screens with their wallpaper and connect button, and a client
// configuration whose one connection is the loopback account server (its
// account list hidden, so the road goes straight to the login window).
std::string LoginRoadArchive(uint16_t accountPort) {
    ArchiveWriter archive;
    const std::string ui = "data\\texture\\\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\";
    auto bitmap = [](int w, int h) {
        const std::vector<uint8_t> bmp = WriteBmp24(w, h, std::vector<uint32_t>(size_t(w) * size_t(h), 0xFF336699u));
        return std::string(bmp.begin(), bmp.end());
    };
    archive.Add(ui + "login_interface\\warning.bmp", bitmap(8, 4));
    archive.Add(ui + "login_interface\\login_bg.bmp", bitmap(16, 4));
    archive.Add(ui + "login_interface\\bt_start_normal.bmp", bitmap(40, 20));
    archive.Add("data\\sclientinfo.xml",
                "<?xml version=\"1.0\" encoding=\"euc-kr\" ?>\r\n<clientinfo>\r\n"
                "  <servicetype>america</servicetype>\r\n  <servertype>primary</servertype>\r\n"
                "  <hideaccountlist></hideaccountlist>\r\n"
                "  <connection>\r\n    <display>Loopback</display>\r\n    <address>127.0.0.1</address>\r\n"
                "    <port>" + std::to_string(accountPort) + "</port>\r\n    <version>55</version>\r\n"
                "  </connection>\r\n</clientinfo>\r\n");
    ClientRun::AddPostingAddresses(archive);
    return archive.Build();
}

UILoginWnd* LoginWindow() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? dynamic_cast<UILoginWnd*>(windows->GetWindow(UILoginWnd::kWindowId)) : nullptr;
}

UIWindow* Focused() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->GetFocus() : nullptr;
}

}  // namespace

namespace {

// Where a child control of a top-level window sits on the screen.
std::pair<int, int> ScreenPoint(const UIWindow* window, int x, int y) {
    for (const UIWindow* w = window; w; w = w->GetParent()) {
        x += w->GetX();
        y += w->GetY();
    }
    return {x, y};
}

uint32_t Le32At(const testsupport::Bytes& packet, size_t at) {
    return packet.size() < at + 4 ? 0
                                  : uint32_t(packet[at]) | uint32_t(packet[at + 1]) << 8 |
                                        uint32_t(packet[at + 2]) << 16 | uint32_t(packet[at + 3]) << 24;
}

std::string TextAt(const testsupport::Bytes& packet, size_t at, size_t size) {
    if (packet.size() < at + size) return "<short>";
    std::string text(packet.begin() + static_cast<std::ptrdiff_t>(at),
                     packet.begin() + static_cast<std::ptrdiff_t>(at + size));
    return text.substr(0, text.find('\0'));
}

// The alternative login server's first port and the launcher's token are
// the program's own globals: a run sets them and puts them back.
struct AlternativeLoginPort {
    explicit AlternativeLoginPort(uint16_t port) : saved(g_secondPort) { g_secondPort = port; }
    ~AlternativeLoginPort() {
        g_secondPort = saved;
        std::memset(LauncherToken, 0, sizeof LauncherToken);
    }
    int32_t saved;
};

UINewMakeCharWnd* MakeWindow() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? dynamic_cast<UINewMakeCharWnd*>(windows->GetWindow(UINewMakeCharWnd::kWindowId)) : nullptr;
}

UINewSelectCharWnd* SelectWindow();

// A click on the middle of a slot of the character selection.
void ClickSlot(int32_t slot) {
    const UIWindow* button = SelectWindow()->GetSlotButton(slot);
    const auto [x, y] = ScreenPoint(button, button->GetWidth() / 2, button->GetHeight() / 2);
    ScenarioDriver::Click(x, y);
}

UINewSelectCharWnd* SelectWindow() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? dynamic_cast<UINewSelectCharWnd*>(windows->GetWindow(UINewSelectCharWnd::kWindowId)) : nullptr;
}

bool HasPacket(const std::vector<testsupport::Bytes>& packets, uint16_t id) {
    for (const testsupport::Bytes& packet : packets)
        if (packet.size() >= 2 && (packet[0] | packet[1] << 8) == id) return true;
    return false;
}

std::string FileBytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

testsupport::Bytes TextBytes(const std::string& text) { return testsupport::Bytes(text.begin(), text.end()); }

// The character server lists two characters, makes a third and sends its
// map server; the map server lets the character in on a small flat map.
void ScriptCharacterAndMapServers(testsupport::LoginServers& servers, const ClientRun& run) {
    ByteWriter greeting;
    greeting.U32(2000001);
    greeting.U16(0x082D).U16(29).U8(9).U8(0).U8(0).U8(9).U8(9).Zeros(16).U32(0);
    greeting.U16(0x09A0).U32(1);
    servers.character.OnPacket(0x0065, greeting.Take());
    testsupport::Bytes page = testsupport::CharacterRecord(150000, 0, "Hero", "yrelle.gat");
    const testsupport::Bytes mage = testsupport::CharacterRecord(150001, 1, "Mage", "yrelle.gat");
    page.insert(page.end(), mage.begin(), mage.end());
    servers.character.OnPacket(0x09A1, testsupport::VarPacket(0x099D, page));
    // A character made on the third slot.
    testsupport::Bytes made{0x6D, 0x00};
    const testsupport::Bytes newbie = testsupport::CharacterRecord(150002, 2, "Newbie", "yrelle.gat");
    made.insert(made.end(), newbie.begin(), newbie.end());
    servers.character.OnPacket(0x0A39, made);
    servers.character.OnPacket(0x0066, testsupport::MapAddress(150002, "yrelle.gat", servers.map.Port()));
    ByteWriter accept;
    accept.U16(0x0073).U32(123456).U8(0x05).U8(0x01).U8(0x43).U8(5).U8(5);  // cell (20, 20), facing 3
    servers.map.OnPacket(0x0436, accept.Take());
    // A public line comes back to its speaker, and a neighbour answers.
    testsupport::Bytes echo = testsupport::VarPacket(0x008E, TextBytes("Newbie : hello all"));
    ByteWriter other;
    other.U32(2000002).Bytes("Ann : hi Newbie", 15);
    const testsupport::Bytes answer = testsupport::VarPacket(0x008D, other.Take());
    echo.insert(echo.end(), answer.begin(), answer.end());
    servers.map.OnPacket(0x00F3, echo);

    run.dir.Write("data/map.gat", FileBytes(GatFixture::Flat(40, 40).Build()));
    run.dir.Write("data/map.gnd", FileBytes(GndFixture::Grid(20, 20).Build()));
    RswFixture rsw;
    rsw.minor = 0;
    rsw.waterLevel = 50.0f;
    rsw.waveHeight = 0.0f;
    run.dir.Write("data/yrelle.rsw", FileBytes(rsw.Build()));
}

}  // namespace

TEST(MainRoad, FromTheLoginWindowIntoTheMap) {
    ClientRun run;
    testsupport::LoginServers servers;
    testsupport::LoopbackServer alternative;
    AlternativeLoginPort port(alternative.Port());
    // Tips at start-up were turned off in an earlier run: the first map shows no tip box over the ground.
    run.SetTipsAtStartup(false);
    run.dir.Write("data.vrf", LoginRoadArchive(servers.account.Port()));

    // The alternative login server hands out a token; the account server
    // accepts the login with two servers, both the loopback character server.
    ByteWriter token;
    token.U16(0x0AD1).U16(13).I32(0).Bytes("TOKEN", 5);
    alternative.OnPacket(0x0ACF, token.Take());
    testsupport::Bytes entries = testsupport::ServerEntry(servers.character.Port(), "Alpha", 3, 0, 0);
    const testsupport::Bytes second = testsupport::ServerEntry(servers.character.Port(), "Beta", 5, 0, 1);
    entries.insert(entries.end(), second.begin(), second.end());
    servers.account.OnPacket(0x0064, testsupport::AcceptLogin(11, 2000001, 22, 1, entries));
    ScriptCharacterAndMapServers(servers, run);

    RecordingGraphics graphics;
    ScenarioDriver road;
    bool namesForgotten = false;
    road.Then("the login window shows with the id field focused",
              [] { return LoginWindow() && Focused() == LoginWindow()->GetIdField(); },
              [] {
                  // A name from an earlier account, which the new login must forget.
                  if (CPlayerNameDictionary* names = CPlayerNameDictionary::GetInstance()) names->SetName(7, "Ann");
                  // This player keeps the chat input line open (the chat on/off mode off).
                  InstanceUIWindowMgr()->m_changeChatMode = 0;
                  ScenarioDriver::TypeKeys("tester");
              });
    road.Then("the id is typed", [] { return LoginWindow()->GetIdField()->GetText() == "tester"; },
              [] {
                  // Enter in the id field would connect: the player clicks the password field.
                  const UIWindow* field = LoginWindow()->GetPasswordField();
                  const auto [x, y] = ScreenPoint(field, 4, field->GetHeight() / 2);
                  ScenarioDriver::Click(x, y);
              });
    road.Then("a click moves the focus to the password field",
              [] { return Focused() == LoginWindow()->GetPasswordField(); },
              [] { ScenarioDriver::TypeKeys("secret1"); });
    road.Then("the password is typed", [] { return LoginWindow()->GetPasswordField()->GetText() == "secret1"; },
              [] {
                  const auto [x, y] = ScreenPoint(LoginWindow(), UILoginWnd::kConnectX + 20, UILoginWnd::kConnectY + 10);
                  ScenarioDriver::Click(x, y);
              });
    road.Then("the server list shows both servers",
              [] {
                  UIWindowMgr* windows = InstanceUIWindowMgr();
                  auto* list = dynamic_cast<UISelectServerWnd*>(windows->GetWindow(UISelectServerWnd::kWindowId));
                  return list && list->GetList() && list->GetList()->GetItemCount() == 2;
              },
              [] {
                  ScenarioDriver::PressKey(SDLK_DOWN, SDL_SCANCODE_DOWN);
                  ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
              });
    road.Then("the character server reads the enter request",
              [&servers] { return !servers.character.Packets().empty(); },
              [&namesForgotten] {
                  const CPlayerNameDictionary* names = CPlayerNameDictionary::GetInstance();
                  namesForgotten = names && !names->HasName(7);
              });
    road.Then("the character selection shows both characters in their slots",
              [] {
                  const UINewSelectCharWnd* select = SelectWindow();
                  return select && select->GetNameLabel(0) && select->GetNameLabel(1) &&
                         select->GetNameLabel(0)->GetText() == "Hero" &&
                         select->GetNameLabel(1)->GetText() == "Mage";
              },
              [] { ClickSlot(2); });
    road.Then("a click on the empty third slot opens the make window",
              [] {
                  const UINewMakeCharWnd* make = MakeWindow();
                  return make && Focused() == make->GetNameField();
              },
              [] {
                  ScenarioDriver::TypeKeys("Newbie");
                  ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
              });
    road.Then("the character server reads the new character",
              [&servers] { return HasPacket(servers.character.Packets(), 0x0A39); }, [] {});
    road.Then("the new character shows on its slot",
              [] {
                  const UINewSelectCharWnd* select = SelectWindow();
                  return select && select->GetNameLabel(2) && select->GetNameLabel(2)->GetText() == "Newbie";
              },
              [] { ClickSlot(2); });
    road.Then("a click on the new character selects it", [] { return SelectWindow()->GetSelected() == 2; },
              [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    road.Then("the character server reads the pick",
              [&servers] { return HasPacket(servers.character.Packets(), 0x0066); }, [] {});
    road.Then("the map server reads the map entry", [&servers] { return !servers.map.Packets().empty(); }, [] {});
    road.Then("the game mode runs on the character's map",
              [] {
                  CModeMgr* modes = InstanceCModeMgr();
                  return modes && modes->GetModeType() == CModeMgr::MODE_GAME;
              },
              [] {});
    road.Then("the map server hears the map is loaded",
              [&servers] { return HasPacket(servers.map.Packets(), 0x007D); },
              [] {
                  // A click on the ground above the character.
                  ScenarioDriver::Click(g_renderer->m_width / 2, g_renderer->m_height / 2 - 120);
              });
    road.Then("a click on the ground asks the map server to walk there",
              [&servers] { return HasPacket(servers.map.Packets(), 0x035F); }, [] {});
    // A second click in the frame that shows the first one's release is not
    // seen: the player clicks again a moment later.
    road.Then("the button is up again", [] { return g_mouse.GetLBtn() == CMouse::kUp; },
              [] {
                  // Into the chat window's input line.
                  const UIWindow* line = testsupport::ChatWindow()->GetChatLine();
                  const auto [x, y] = ScreenPoint(line, 20, line->GetHeight() / 2);
                  ScenarioDriver::Click(x, y);
              });
    road.Then("the chat line takes the typing", [] { return Focused() == testsupport::ChatWindow()->GetChatLine(); },
              [] { ScenarioDriver::TypeKeys("hello all"); });
    road.Then("the line is typed", [] { return testsupport::ChatWindow()->GetChatLine()->GetText() == "hello all"; },
              [] { ScenarioDriver::PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN); });
    road.Then("the map server reads the public line", [&servers] { return HasPacket(servers.map.Packets(), 0x00F3); },
              [] {});
    road.Then("the own line and the neighbour's reach the chat window and the balloon",
              [] {
                  return testsupport::ChatWindowShows("Newbie : hello all", 0x00FF00) &&
                         testsupport::ChatWindowShows("Ann : hi Newbie", 0xFFFFFF) &&
                         testsupport::PlayerBalloonText() == "Newbie : hello all";
              },
              [] { ScenarioDriver::CloseWindow(); });
    road.Install();

    EXPECT_EQ(RunClient(""), 0);
    EXPECT_TRUE(road.Finished()) << "waited for: " << road.Waiting();
    EXPECT_FALSE(road.TimedOut());
    EXPECT_TRUE(run.ErrorBoxes().empty()) << run.ErrorBoxes().front();

    // The alternative server read the id and the account class.
    const std::vector<testsupport::Bytes> alternativePackets = alternative.Packets();
    ASSERT_FALSE(alternativePackets.empty());
    const testsupport::Bytes& altLogin = alternativePackets.front();
    EXPECT_EQ(altLogin.size(), 68u);
    EXPECT_EQ(TextAt(altLogin, 0, 2), "\xCF\x0A");
    EXPECT_EQ(TextAt(altLogin, 2, 4), "0011");
    EXPECT_EQ(TextAt(altLogin, 6, 25), "tester");
    EXPECT_EQ(TextAt(altLogin, 63, 5), "G000");
    // The account server read the id and the password.
    const std::vector<testsupport::Bytes> accountPackets = servers.account.Packets();
    ASSERT_FALSE(accountPackets.empty());
    EXPECT_EQ(TextAt(accountPackets.front(), 0, 2), "\x64");
    EXPECT_EQ(Le32At(accountPackets.front(), 2), 55u);
    EXPECT_EQ(TextAt(accountPackets.front(), 6, 24), "tester");
    EXPECT_EQ(TextAt(accountPackets.front(), 30, 24), "secret1");
    // The second server was chosen: its character server read the account's ids.
    ByteWriter enter;
    enter.U16(0x0065).U32(2000001).U32(11).U32(22).U16(0).U8(1);
    EXPECT_EQ(servers.character.Packets().front(), enter.Data());
    EXPECT_TRUE(namesForgotten);
    // A character was made on the third slot, then picked.
    // The keep-alive (0x0187) goes out whenever its interval passes, on a slow
    // machine between any two requests: the order is checked without it.
    std::vector<testsupport::Bytes> characterPackets = servers.character.Packets();
    std::erase_if(characterPackets, [](const testsupport::Bytes& p) {
        return p.size() >= 2 && p[0] == 0x87 && p[1] == 0x01;
    });
    ASSERT_GE(characterPackets.size(), 4u);
    EXPECT_EQ(characterPackets[1], (testsupport::Bytes{0xA1, 0x09}));
    EXPECT_EQ(TextAt(characterPackets[2], 0, 2), "\x39\x0A");
    EXPECT_EQ(TextAt(characterPackets[2], 2, 24), "Newbie");
    ASSERT_GE(characterPackets[2].size(), 27u);
    EXPECT_EQ(characterPackets[2][26], 2);
    EXPECT_EQ(characterPackets[3], (testsupport::Bytes{0x66, 0x00, 0x02}));
    // The map server read who enters.
    const std::vector<testsupport::Bytes> mapPackets = servers.map.Packets();
    ASSERT_FALSE(mapPackets.empty());
    EXPECT_EQ(TextAt(mapPackets.front(), 0, 2), "\x36\x04");
    EXPECT_EQ(Le32At(mapPackets.front(), 2), 2000001u);
    EXPECT_EQ(Le32At(mapPackets.front(), 6), 150002u);
    EXPECT_EQ(Le32At(mapPackets.front(), 10), 11u);
    // The walk goes to a cell of the map other than the character's own.
    for (const testsupport::Bytes& packet : mapPackets) {
        if (packet.size() != 5 || (packet[0] | packet[1] << 8) != 0x035F) continue;
        const int x = packet[2] << 2 | packet[3] >> 6, y = (packet[3] & 0x3F) << 4 | packet[4] >> 4;
        EXPECT_TRUE(x >= 0 && x < 40 && y >= 0 && y < 40) << x << " " << y;
        EXPECT_FALSE(x == 20 && y == 20);
    }
    // The typed line went out as public chat, with the speaker's name, and
    // left the input line empty.
    ByteWriter chat;
    chat.U16(0x00F3).U16(4 + 18).Bytes("Newbie : hello all", 18);
    int32_t chatRequests = 0;
    for (const testsupport::Bytes& packet : mapPackets)
        if (packet.size() >= 2 && (packet[0] | packet[1] << 8) == 0x00F3) {
            EXPECT_EQ(packet, chat.Data());
            ++chatRequests;
        }
    EXPECT_EQ(chatRequests, 1);
    // The chosen server is remembered for the next start.
    platform::HKEY key = 0;
    ASSERT_EQ(platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, g_registryKey, 0, platform::KEY_QUERY_VALUE, &key),
              platform::ERROR_SUCCESS);
    uint32_t type = 0, chosen = 99, size = sizeof chosen;
    EXPECT_EQ(platform::RegQueryValueExA(key, "NUMSERVER", &type, &chosen, &size), platform::ERROR_SUCCESS);
    platform::RegCloseKey(key);
    EXPECT_EQ(chosen, 1u);
    // The cash shop starts at its first category.
    ASSERT_EQ(platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, (std::string(g_registryKey) + "\\LumCash").c_str(),
                                      0, platform::KEY_QUERY_VALUE, &key),
              platform::ERROR_SUCCESS);
    uint32_t category = 99;
    size = sizeof category;
    EXPECT_EQ(platform::RegQueryValueExA(key, "CASH_CATEGORY", &type, &category, &size), platform::ERROR_SUCCESS);
    platform::RegCloseKey(key);
    EXPECT_EQ(category, 0u);
}
