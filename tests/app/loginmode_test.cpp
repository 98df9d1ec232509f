/*
 * Drives the login mode against loopback account, character and map servers, with a fake clock, a
 * recording browser and a window manager that records windows and answers boxes by itself. The
 * fixture makes the managers and the mode; a test then sends window messages or packets and runs
 * Frame, which enters a requested state, reads packets and checks the time-outs. LogIn,
 * ReachServerList and ReachCharacterList build on one another, so a test can join the road at the
 * step it needs. Other tests hand packet bytes straight to a Recv method and look at the next
 * state and the boxes. A derived fixture adds replay files in a temporary working folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <lua5.1/lua.hpp>

#include "ui/windows/guildinfo.h"
#include "ui/windows/uireplaywnd.h"
#include "app/logincashcategory.h"
#include "app/loginmode.h"
#include "app/loginrequests.h"
#include "app/loginshared.h"
#include "app/modemgr.h"
#include "app/pinglog.h"
#include "app/setupsettings.h"
#include "app/soundmgr.h"
#include "3dlib/3ddevice.h"
#include "app/shellglobals.h"
#include "base/bytewriter.h"
#include "gamemode/mapnamecheck.h"
#include "base/clientinfo.h"
#include "base/crashinfo.h"
#include "base/format.h"
#include "base/luabridge.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "base/nmessagemgr.h"
#include "base/webservicehosts.h"
#include "clientdata/clientdata.h"
#include "clientdata/mapinfomgr.h"
#include "network/packetlengthtable.h"
#include "platform/winsock.h"
#include "contents/guild/guildmgr.h"
#include "contents/playername/playernamedictionary.h"
#include "contents/quest/vessaquestmgr.h"
#include "contents/replay/replayfilemgr.h"
#include "contents/replay/replaymgr.h"
#include "contents/schedule/partialshutdownschedule.h"
#include "contents/schedule/timescheduler.h"
#include "contents/webservice/accountlinkeduserdatamgr.h"
#include "contents/webservice/asyncworkmgr.h"
#include "contents/webservice/characterlinkeduserdatamgr.h"
#include "contents/webservice/curlmgr.h"
#include "contents/webservice/emblemdatamgr.h"
#include "contents/webservice/mcstoreinfobackup.h"
#include "contents/whisper/whisperblockmgr.h"
#include "gamemode/minimapmarks.h"
#include "gamemode/gamecharvalues.h"
#include "network/connection.h"
#include "network/md5.h"
#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "support/data_script.h"
#include "support/httpserver.h"
#include "support/loginservers.h"
#include "support/message_table.h"
#include "support/wav_writer.h"
#include "support/replay_writer.h"
#include "support/stored_cash_category.h"
#include "support/temp_dir.h"
#include "ui/language.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uitoggle.h"
#include "ui/windows/loadingscreen.h"
#include "ui/windows/sessionwindows.h"
#include "ui/windows/uichangenamewnd.h"
#include "ui/windows/uiselcharforuserverwnd.h"
#include "ui/windows/uisecondpasswordwnd.h"

using testsupport::Bytes;

namespace {

// One message that a recording window received: the window's id, the message number, the first
// argument and, for message 31, the text that argument points to.
struct WndCall {
    int32_t id, message;
    intptr_t a;
    std::string text;
};

// Shared by all recording windows, in the order the messages came, so calls of a window that has
// since closed stay in it. SetUp empties it, and a test clears it when it wants to see just what
// follows.
std::vector<WndCall> g_wndCalls;

// A window that only records what it was told.
class RecordingWindow : public UIWindow {
public:
    intptr_t SendMsg(UIWindow*, int32_t message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        std::string text;
        // The text is copied at once, as the sender's buffer may be gone by the time a test looks.
        // For other message numbers the argument can be a plain number, so it is not read as a
        // pointer.
        if (message == 31 && a) text = reinterpret_cast<const char*>(a);
        g_wndCalls.push_back({static_cast<int32_t>(m_id), message, a, text});
        return 0;
    }
};

// A window manager that makes a recording window for every id and answers
// message boxes from a script.
class RecordingWindowMgr : public UIWindowMgr {
public:
    UIWindow* MakeWindow(int32_t id) override {
        if (realIds.contains(id)) return UIWindowMgr::MakeWindow(id);
        // A window that is already open is answered again instead of being made twice, so an id
        // enters `made` just when a new recording window comes up.
        if (UIWindow* open = GetWindow(id)) return open;
        auto window = std::make_unique<RecordingWindow>();
        window->SetId(id);
        // The raw pointer is taken before the ownership moves into the manager; `window` is empty
        // after AddWindow.
        UIWindow* raw = window.get();
        AddWindow(std::move(window));
        m_byId[id] = raw;
        made.push_back(id);
        return raw;
    }
    // Answers at once without showing anything, so a test does not hang in a modal loop. The four
    // lists grow together: the same index in boxes, kinds, titles and locks speaks of the same
    // box.
    int32_t ShowModalMessageBox(const std::string& text, int32_t kind, int32_t, int32_t, uint32_t,
                                const std::string& title, int32_t, int32_t, uint8_t lock) override {
        boxes.push_back(text);
        kinds.push_back(kind);
        titles.push_back(title);
        locks.push_back(lock);
        return answer;
    }
    std::vector<int32_t> made;
    std::vector<std::string> boxes;
    std::vector<int32_t> kinds;
    std::vector<std::string> titles;
    std::vector<uint8_t> locks;
    // Given to each box until a test sets another value, so several boxes within one step get the
    // same answer.
    int32_t answer = 168;
    int onProcessCalls = 0;
    void OnProcess() override {
        ++onProcessCalls;
        UIWindowMgr::OnProcess();
    }
    // Ids made as their registered window classes.
    std::set<int32_t> realIds;
};

// The four bytes of a number, lowest first, as the packets carry them: 2000001 is 0x1E8481 and
// gives 81 84 1E 00.
Bytes Le32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

// Gives every test fresh mode and client data managers, its own servers and a login mode that has
// run OnInit but has not yet been asked for a state by the test.
class LoginModeTest : public ::testing::Test {
protected:
    // The order matters: leftovers of earlier tests are cleared, then the managers are made, then
    // the window manager is swapped and the globals are set, and the mode comes last because its
    // OnInit may already use all of them.
    void SetUp() override {
        g_wndCalls.clear();
        ResetLoginShared();
        ASSERT_TRUE(CModeMgr::CreateInstance());
        ASSERT_TRUE(CClientData::CreateInstance());
        oldWindows = UIWindowMgr::ReplaceInstance(&windows);
        portText = std::to_string(servers.account.Port());
        g_loginAddress = "127.0.0.1";
        // The global keeps a bare pointer into portText, so that string must not be changed or
        // destroyed while the pointer is in use; TearDown sets the pointer back to null.
        g_loginPort = portText.c_str();
        g_domain = "";
        g_serviceType = 1;
        g_serverType = 0;
        g_clientVersion = 55;
        g_passwordEncrypt = g_passwordEncrypt2 = false;
        FirstLoginState = 3;
        std::memset(LauncherToken, 0, sizeof LauncherToken);
        mode = std::make_unique<CLoginMode>();
        mode->OnInit("");
    }
    // Undone from the top: the mode goes first, while the connection, the windows and the managers
    // it works with still exist. The real window manager is back in place before the client data
    // and the mode manager go.
    void TearDown() override {
        mode.reset();
        DestroyCTevConnection();
        UIWindowMgr::ReplaceInstance(oldWindows);
        CClientData::DestroyInstance();
        CModeMgr::DestroyInstance();
        ResetLoginShared();
        g_serviceType = 0;
        g_loginAddress = g_loginPort = g_domain = nullptr;
        g_passwordEncrypt = g_passwordEncrypt2 = false;
    }
    // One frame of the login mode's own work: state change, packets,
    // keep-alive and time-outs.
    void Frame() {
        // A requested state is entered here, at the start of a frame. A packet read by
        // ProcessPackets below therefore shows first in GetNextSubState and reaches GetSubState
        // one Frame later; a next state of -1 means that none is waiting.
        mode->EnterPendingState();
        mode->ProcessPackets();
        mode->SendKeepAlive();
        mode->CheckStateTimeouts(mode->GetSubState());
    }
    // Frames until `done`, waiting for the loopback servers between them.
    bool FramesUntil(const std::function<bool()>& done) {
        // Up to 5000 rounds with a real pause of 2 ms, so it gives up after ten seconds or a
        // little more. The condition is looked at after the frame, so at least one frame runs even
        // when it already holds.
        for (int i = 0; i < 5000; ++i) {
            Frame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Logs in with user id and password and returns the request the account server read.
    Bytes LogIn(int client = 1) {
        // Message 10008 hands over the user id, 10007 the password, and 10000 starts the login,
        // which the next Frame enters as state 4. `client` is the number of connections the
        // account server should have had by then: a second login in the same test passes 2.
        mode->SendMsg(10008, reinterpret_cast<intptr_t>("player1"));
        mode->SendMsg(10007, reinterpret_cast<intptr_t>("secret"));
        mode->SendMsg(10000);
        Frame();
        EXPECT_EQ(mode->GetSubState(), 4);
        EXPECT_TRUE(servers.account.WaitForClient(client));
        return Await(servers.account, 0);
    }
    // Runs frames until the server has read packet `index` of its current client.
    Bytes Await(testsupport::LoopbackServer& server, size_t index) {
        // Indices count from 0 within the server's current connection. When the packet does not
        // come in time the answer is empty, so the caller's comparison fails instead of reading
        // past the list.
        std::vector<Bytes> packets;
        FramesUntil([&] {
            packets = server.Packets();
            return packets.size() > index;
        });
        return packets.size() > index ? packets[index] : Bytes{};
    }
    // Ends in state 6 with two servers on the list: Alpha, which can be chosen, and Beta of type
    // 3, which cannot. The 11 and 22 given to AcceptLogin around the account id come back in the
    // enter request for the character server; the last 11 is the account's sex.
    void ReachServerList() {
        LogIn();
        Bytes entries = testsupport::ServerEntry(servers.character.Port(), "Alpha", 0, 0, 1);
        Bytes second = testsupport::ServerEntry(servers.character.Port(), "Beta", 9, 3, 0);
        entries.insert(entries.end(), second.begin(), second.end());
        servers.account.Send(testsupport::AcceptLogin(11, 2000001, 22, 11, entries));
        ASSERT_TRUE(FramesUntil([&] { return mode->GetSubState() == 6; }));
    }
    // Chooses Alpha, answers as its character server would and ends in state 7 with `characters`
    // records in slots 0, 1, 2 and so on. The enter request is kept in enterRequest, and the
    // server has read all page requests when this returns.
    void ReachCharacterList(int characters) {
        ReachServerList();
        mode->SendMsg(10003, 0);
        Frame();
        ASSERT_EQ(mode->GetSubState(), 5);
        ASSERT_TRUE(servers.character.WaitForClient());
        enterRequest = Await(servers.character, 0);
        // The stream starts with the bare account id, four bytes without a packet number, before
        // the first framed packet.
        Bytes greeting = Le32(2000001);
        ByteWriter header;
        // The second value is the packet's whole length: 2 + 2 + 5 single bytes + 16 zeros + 4
        // make 29.
        header.U16(0x082D).U16(29).U8(9).U8(0).U8(0).U8(9).U8(9).Zeros(16).U32(0);
        Bytes h = header.Take();
        greeting.insert(greeting.end(), h.begin(), h.end());
        ByteWriter pages;
        // The list ends with a page of fewer than three records, which may be empty: 1 character
        // makes 1 page, 4 make 2 (three and one), and 3 also make 2 (three and none).
        pages.U16(0x09A0).U32(characters / 3 + 1);
        Bytes p = pages.Take();
        greeting.insert(greeting.end(), p.begin(), p.end());
        servers.character.Send(greeting);
        Bytes page;
        int sent = 0;
        for (int i = 0; i < characters; ++i) {
            Bytes c = testsupport::CharacterRecord(150000 + i, static_cast<uint8_t>(i), "Hero" + std::to_string(i),
                                                   "velmoran.gat", i == 0 ? 'c' : 0);
            page.insert(page.end(), c.begin(), c.end());
            if (++sent == 3) {
                servers.character.Send(testsupport::VarPacket(0x099D, page));
                page.clear();
                sent = 0;
            }
        }
        // Sent even when `page` is empty, so the number of pages agrees with the count announced
        // above.
        servers.character.Send(testsupport::VarPacket(0x099D, page));
        ASSERT_TRUE(FramesUntil([&] { return mode->GetSubState() == 7; }));
        // The page requests (one per page after the enter request) may still be
        // on their way: tests count the server's packets from here.
        const size_t pageRequests = static_cast<size_t>(characters / 3 + 1);
        // Packet 0 is the enter request, so the page requests are packets 1 to pageRequests and
        // this waits for the last of them. With one character that is packet 1.
        ASSERT_EQ(Await(servers.character, pageRequests), (Bytes{0xA1, 0x09}));
        ASSERT_TRUE(testsupport::AwaitAllRead(InstanceCTevConnection(), servers.character));
    }
    // These windows are made as their own classes and talk to the login mode
    // as the current mode; modal boxes answer `answer`.
    void UseRealWindows(std::set<int32_t> ids, int32_t answer) {
        // The window classes are registered before a state asks for one of them, and the mode is
        // made the current mode so that messages from the real windows reach it. Ids that are not
        // in the set stay recording windows.
        RegisterSessionWindows();
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, mode.get());
        windows.realIds = std::move(ids);
        windows.answer = answer;
    }
    // Rebuilds a window's list from the message 31 calls, one line for each. It reads everything
    // since g_wndCalls was last cleared, so a list filled twice comes out with both fillings.
    std::vector<std::string> ListLines(int32_t windowId) const {
        std::vector<std::string> lines;
        for (const WndCall& call : g_wndCalls)
            if (call.id == windowId && call.message == 31) lines.push_back(call.text);
        return lines;
    }

    // As members these exist before SetUp runs: the servers already have their ports, and the mode
    // sees the fake clock from its first moment.
    platform::ScopedFakeClock clock;
    platform::RecordingBrowser browser;
    testsupport::LoginServers servers;
    RecordingWindowMgr windows;
    UIWindowMgr* oldWindows = nullptr;
    std::string portText;
    std::unique_ptr<CLoginMode> mode;
    Bytes enterRequest;
};

}  // namespace

// Walks the road in one run: login, server list, character list, character choice, map address,
// map entry and the change to the game mode. At each step it compares the bytes the server read
// and the values kept for the next step.
TEST_F(LoginModeTest, WholeRoadFromLoginToMapEntry) {
    TempDir registryDir;
    platform::ScopedRegistryFile registry{registryDir.Path() / "registry.json"};
    {
        platform::HKEY key = 0;
        // Stored as something other than the first category, so the 0 found after the map address
        // shows that the road reset it.
        const int32_t chosen = 5;
        platform::RegCreateKeyExA(platform::HKEY_LOCAL_MACHINE, CashShopCategoryKey(), &key);
        platform::RegSetValueExA(key, "CASH_CATEGORY", platform::REG_DWORD, &chosen, sizeof chosen);
        platform::RegCloseKey(key);
    }
    ASSERT_EQ(testsupport::StoredCashCategory(), 5);
    // Set to a place no map has, so the 1 and 1 found at the end must have come from the accept
    // packet.
    g_mapEntryX = -1;
    g_mapEntryY = -1;
    const Bytes login = LogIn();
    ByteWriter expected;
    // The login without a token or salt: packet number, client version 55, user id and password in
    // fields of 24 bytes, and one last byte.
    expected.U16(0x0064).U32(55).FixedString("player1", 24).FixedString("secret", 24).U8(1);
    EXPECT_EQ(login, expected.Data());

    Bytes entries = testsupport::ServerEntry(servers.character.Port(), "Alpha", 0, 0, 1);
    Bytes second = testsupport::ServerEntry(servers.character.Port(), "Beta", 9, 3, 0);
    entries.insert(entries.end(), second.begin(), second.end());
    servers.account.Send(testsupport::AcceptLogin(11, 2000001, 22, 11, entries));
    ASSERT_TRUE(FramesUntil([&] { return mode->GetSubState() == 6; }));
    CClientData* data = InstanceCClientData();
    EXPECT_EQ(data->m_accountId, 2000001u);
    EXPECT_EQ(data->m_accountSex, 1);  // 11 stands for 1
    EXPECT_EQ(mode->GetServerCount(), 2);
    const std::string first = FormatMsg("%s%s  ^000000%s", "^00B509", MsgStr(3261), std::string(MsgStr(482)) + "Alpha");
    // Alpha's line is cut to its first 63 characters, colour codes included. Beta, of type 3, is
    // listed with message 3259 in place of its name.
    EXPECT_EQ(ListLines(CLoginMode::WID_SELECT_SERVER),
              (std::vector<std::string>{first.substr(0, 63), std::string(MsgStr(3259))}));
    // The account server's connection is closed as soon as the list is there; the choice of a
    // server opens the next one.
    EXPECT_FALSE(InstanceCTevConnection().IsOpen());

    // The server of type 3 cannot be chosen.
    mode->SendMsg(10003, 1);
    EXPECT_EQ(windows.boxes.back(), MsgStr(764));
    // The refused choice asks for state 6 again, so the player stays at the server list.
    EXPECT_EQ(mode->GetNextSubState(), 6);

    // Character server: the enter request, the raw account id, the pages.
    // The last server's party bookings are dropped on the way.
    data->m_partyBooking.rows[7].name = "old";
    data->m_partyBooking.morePages = false;
    // Nor does an exchange of the last server, nor the last selection values.
    data->m_exchangeFlag = 1;
    data->m_petSelectValue = 7;
    data->m_charSelectFlags.fill(0);
    mode->SendMsg(10003, 0);
    // The message itself drops the exchange, before any state change; the other leftovers are
    // looked at after Frame has entered state 5.
    EXPECT_EQ(data->m_exchangeFlag, 0);
    Frame();
    ASSERT_EQ(mode->GetSubState(), 5);
    EXPECT_EQ(data->m_petSelectValue, -1) << "every state change resets the login values";
    EXPECT_EQ(data->m_charSelectFlags, (std::array<int32_t, 6>{1, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(data->m_partyBooking.rows.empty());
    EXPECT_TRUE(data->m_partyBooking.morePages);
    ASSERT_TRUE(servers.character.WaitForClient());
    ByteWriter enter;
    // After the account id come the 11 and the 22 of the accept packet, in that order. The last
    // byte is the sex as it was stored, 1, not the 11 that was sent.
    enter.U16(0x0065).U32(2000001).U32(11).U32(22).U16(0).U8(1);
    EXPECT_EQ(Await(servers.character, 0), enter.Data());
    EXPECT_STREQ(g_login.charServer.ip, "127.0.0.1");
    EXPECT_STREQ(g_login.serverName, "Alpha");

    Bytes greeting = Le32(2000001);
    ByteWriter header;
    header.U16(0x082D).U16(29).U8(9).U8(0).U8(0).U8(9).U8(9).Zeros(16).U32(0);
    ByteWriter pages;
    pages.U16(0x09A0).U32(2);
    // The raw id and both packets leave in one piece, so the reader has to find the borders
    // between them by itself.
    for (const Bytes& b : {header.Data(), pages.Data()}) greeting.insert(greeting.end(), b.begin(), b.end());
    servers.character.Send(greeting);
    // Two announced pages bring two page requests behind the enter request.
    EXPECT_EQ(Await(servers.character, 1), (Bytes{0xA1, 0x09}));
    EXPECT_EQ(Await(servers.character, 2), (Bytes{0xA1, 0x09}));
    Bytes page;
    for (int i = 0; i < 3; ++i) {
        Bytes c = testsupport::CharacterRecord(150000 + i, static_cast<uint8_t>(i), "Hero", "velmoran.gat",
                                               i == 0 ? 'c' : 0, i == 1 ? 100 : 0);
        page.insert(page.end(), c.begin(), c.end());
    }
    servers.character.Send(testsupport::VarPacket(0x099D, page));
    servers.character.Send(testsupport::VarPacket(
        0x099D, testsupport::CharacterRecord(150003, 3, "Last", "yrelle.gat")));
    ASSERT_TRUE(FramesUntil([&] { return mode->GetSubState() == 7; }));
    EXPECT_EQ(mode->GetCharCount(), 4);
    EXPECT_EQ(g_login.charCount, 4);
    EXPECT_EQ(g_login.normalSlots, 9);
    // The list's map name comes with .gat and is kept with .rsw, the ending of the world file that
    // is loaded later.
    EXPECT_STREQ(mode->GetChar(0).mapName, "velmoran.rsw");
    EXPECT_EQ(mode->GetChar(0).sex, 1);  // 'c': the account's sex
    const uint32_t reserved = mode->GetChar(1).deleteDate, none = mode->GetChar(2).deleteDate;
    // Record 1 was sent with 100 for its deletion. The stored date must be larger, so it is not
    // the sent number as it came; record 2 was sent with 0 and keeps 0.
    EXPECT_GT(reserved, 100u);
    EXPECT_EQ(none, 0u);
    EXPECT_EQ(mode->GetHighestCharSlot(), 3);

    // Play the character in slot 3: the windows of the last character start
    // closed, the shortcut bar keeps its saved flag.
    *windows.GetLayouts().ByStem("ITEMWNDINFO")->Field("SHOW") = 1;
    *windows.GetLayouts().ByStem("SKILLLISTWNDINFO")->Field("SHOW") = 1;
    *windows.GetLayouts().ByStem("SHORTCUTWNDINFO")->Field("SHOW") = 1;
    // The choice is passed on through the client data: the message that plays the character does
    // not name a slot.
    data->m_selectedSlot = 3;
    // The character window takes the chosen character's sex before it plays
    // it (the map entry request carries it).
    data->SetCharSex(mode->GetChar(3).sex);
    mode->SendMsg(0, 10002);
    Frame();
    ASSERT_EQ(mode->GetSubState(), 9);
    EXPECT_EQ(*windows.GetLayouts().ByStem("ITEMWNDINFO")->Field("SHOW"), 0);
    EXPECT_EQ(*windows.GetLayouts().ByStem("SKILLLISTWNDINFO")->Field("SHOW"), 0);
    EXPECT_EQ(*windows.GetLayouts().ByStem("SHORTCUTWNDINFO")->Field("SHOW"), 1);
    // Packet 3 follows the enter request and the two page requests, and its last byte is the
    // chosen slot.
    EXPECT_EQ(Await(servers.character, 3), (Bytes{0x66, 0x00, 0x03}));
    servers.character.Send(testsupport::MapAddress(150003, "yrelle.gat", servers.map.Port()));
    ASSERT_TRUE(FramesUntil([&] { return mode->GetSubState() == 12; }));
    EXPECT_EQ(data->m_mapName, "yrelle");
    EXPECT_EQ(data->m_charId, 150003u);
    EXPECT_STREQ(g_login.mapServer.host, "");
    EXPECT_EQ(testsupport::StoredCashCategory(), 0);  // the cash shop starts on its first category

    // Map entry; a request sent meanwhile is held until the answer.
    ASSERT_TRUE(servers.map.WaitForClient());
    ByteWriter entry;
    // The 11 of the accept packet comes third here, and the last byte is the chosen character's
    // sex, 0, although the account's is 1.
    entry.U16(0x0436).U32(2000001).U32(150003).U32(11).U32(platform::timeGetTime()).U8(0);
    EXPECT_EQ(Await(servers.map, 0), entry.Data());
    Bytes held{0x87, 0x01, 1, 2, 3, 4};
    InstanceCTevConnection().SendPacket(6, held.data());
    EXPECT_GT(InstanceCTevConnection().HoldQueueSize(), 0);

    TempDir dir;
    const auto oldDir = std::filesystem::current_path();
    // PingLog.txt is written to the working folder, so the test moves into a temporary one for the
    // map entry.
    std::filesystem::current_path(dir.Path());
    g_login.pingLog = true;
    g_login.pingStartTime = 77;
    // Two tick requests still without an answer, so the empty list at the end shows that map entry
    // cleared them.
    OutstandingTickRequests() = {5, 6};
    ByteWriter accept;
    // The tick 123456, then three packed bytes for the position: 00 40 13 are x 1, y 1 and
    // direction 3.
    accept.U16(0x0073).U32(123456).U8(0x00).U8(0x40).U8(0x13).U8(5).U8(5);
    Bytes answer = accept.Take();
    const Bytes after{0x87, 0x01, 9, 9, 9, 9};  // for the game mode
    answer.insert(answer.end(), after.begin(), after.end());
    const uint32_t beforeAccept = clock.Now();
    servers.map.Send(answer);
    const bool switched =
        FramesUntil([&] { return InstanceCModeMgr()->GetNextModeType() == CModeMgr::MODE_GAME; });
    // Put back before the check below, which leaves the test when it fails; the next test would
    // otherwise start in a folder that is gone.
    std::filesystem::current_path(oldDir);
    ASSERT_TRUE(switched);
    EXPECT_STREQ(InstanceCModeMgr()->GetNextWorldName(), "yrelle.rsw");
    EXPECT_EQ(data->m_playerX, 1);
    EXPECT_EQ(data->m_playerY, 1);
    EXPECT_EQ(data->m_playerDir, 3);
    EXPECT_EQ(g_mapEntryX, 1);
    EXPECT_EQ(g_mapEntryY, 1);
    // The server's tick 123456 stands at the local tick of the acceptance.
    const uint32_t localAtAccept = data->m_serverTickBase + 123456u;
    // The base is the local tick minus 123456 in unsigned 32-bit arithmetic. It may wrap below
    // zero, and adding 123456 wraps it back to the local tick of the acceptance.
    EXPECT_GE(localAtAccept, beforeAccept);
    EXPECT_LE(localAtAccept, clock.Now());
    EXPECT_EQ(InstanceCTevConnection().HoldQueueSize(), 0);
    // The packet behind the accept is still waiting whole: once the game mode is asked for, the
    // login mode leaves the rest of the queue to it.
    EXPECT_EQ(InstanceCTevConnection().RecvQueueSize(), static_cast<int>(after.size()));
    // Just the connection is polled here, without Frame, so the held request can go out while the
    // login mode takes nothing more from the queue.
    ASSERT_TRUE(testsupport::PollUntil(InstanceCTevConnection(), [&] { return servers.map.Packets().size() >= 2; }));
    EXPECT_EQ(servers.map.Packets()[1], held);

    std::ifstream log(dir.Path() / "PingLog.txt");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    // Searching backwards from position 0 can match just at the start, so this checks how the log
    // begins; the time behind it differs from run to run.
    EXPECT_EQ(text.rfind("\nserver:Alpha\nip:127.0.0.1\nmap:yrelle.gat\ntime:", 0), 0u) << text;
    // The local time text ends in its own line break; two more follow it.
    ASSERT_GE(text.size(), 3u);
    EXPECT_EQ(text.substr(text.size() - 3), "\n\n\n");
    EXPECT_TRUE(OutstandingTickRequests().empty());
    EXPECT_EQ(g_login.pingStartTime, 0u);
}

// Gives the accept packet straight to its handler, without a map server. The 7 behind the two
// fives is the player's font.
TEST_F(LoginModeTest, PositionBytesDecode) {
    struct Case {
        uint8_t b[3];
        int x, y, dir;
    };
    // The 24 bits are 10 of x, 10 of y and 4 of direction. For 00 40 13, x is 0 * 4 plus the top
    // two bits of 0x40, which is 1; y is the low six bits of 0x40, 0, times 16 plus the 1 of 0x13;
    // the direction is the 3. All bits set give 1023, 1023 and 15.
    for (const Case& c : {Case{{0xFF, 0xFF, 0xFF}, 1023, 1023, 15}, Case{{0x00, 0x40, 0x13}, 1, 1, 3}}) {
        ByteWriter w;
        w.U16(0x02EB).U32(1).U8(c.b[0]).U8(c.b[1]).U8(c.b[2]).U8(5).U8(5).U8(7).U8(0);
        mode->RecvZoneAccept2(w.Data());
        CClientData* data = InstanceCClientData();
        EXPECT_EQ(data->m_playerX, c.x);
        EXPECT_EQ(data->m_playerY, c.y);
        EXPECT_EQ(data->m_playerDir, c.dir);
        EXPECT_EQ(data->m_playerFont, 7);
    }
}

// With service type 0 and a launcher token the login goes out as packet 0x0825. It names the id
// from AccountId, not the player1 that LogIn types.
TEST_F(LoginModeTest, TokenLoginCarriesAdapterAndAddressTexts) {
    g_serviceType = 0;
    std::strcpy(AccountId, "launcherid");
    std::strcpy(LauncherToken, "TOKEN123");
    const Bytes request = LogIn();
    // The fixed part is 92 bytes and the token's 8 characters follow without a terminator. The
    // length field in the head says the same 100.
    ASSERT_EQ(request.size(), 92u + 8u);
    ByteWriter head;
    head.U16(0x0825).U16(100).U32(55).U8(0).FixedString("launcherid", 24).Zeros(27);
    EXPECT_EQ(Bytes(request.begin(), request.begin() + 60), head.Data());
    const std::string mac(request.begin() + 60, request.begin() + 77);
    EXPECT_EQ(mac, GetLocalMacText());
    // Six pairs of digits with five separators make 17 characters, the first separator at index 2.
    EXPECT_EQ(mac.size(), 17u);
    EXPECT_EQ(mac[2], '-');
    EXPECT_EQ(std::string(request.begin() + 92, request.end()), "TOKEN123");
    // Both are buffers of the whole process, so they are emptied for the tests that come after
    // this one.
    std::memset(LauncherToken, 0, sizeof LauncherToken);
    std::memset(AccountId, 0, sizeof AccountId);
}

// With g_passwordEncrypt set, the login first asks for a salt (packet 0x01DB) and then sends the
// MD5 digest of salt and password in place of the password. g_passwordEncrypt2 puts the password
// in front; the service type chooses the packet.
TEST_F(LoginModeTest, SaltedLoginDigestsInTheConfiguredOrder) {
    struct Case {
        int service;
        bool passwordFirst;
        uint16_t id;
        size_t size;
    };
    // The sizes follow from the fields: 2 + 4 + 24 + 16 + 1 make 47, one more byte makes 48 for
    // service 5, and 13 zeros make 60 for service 2.
    for (const Case& c : {Case{1, false, 0x01DD, 47}, Case{1, true, 0x01DD, 47}, Case{5, false, 0x01FA, 48},
                          Case{2, false, 0x027C, 60}}) {
        SCOPED_TRACE(c.id);
        g_serviceType = c.service;
        g_passwordEncrypt = true;
        g_passwordEncrypt2 = c.passwordFirst;
        // The server counts clients over the whole test, so each case waits for one more than
        // there were.
        const int before = servers.account.ClientCount();
        EXPECT_EQ(LogIn(before + 1), (Bytes{0xDB, 0x01}));
        servers.account.Send(testsupport::VarPacket(0x01DC, Bytes{'s', 'a', 'l', 't'}));
        std::optional<Bytes> request;
        // Packet 0 is the salt request, so the login itself is packet 1.
        ASSERT_TRUE(FramesUntil([&] {
            const auto packets = servers.account.Packets();
            if (packets.size() < 2) return false;
            request = packets[1];
            return true;
        }));
        ASSERT_EQ(request->size(), c.size);
        const std::string joined = c.passwordFirst ? "secretsalt" : "saltsecret";
        MD5Context md5;
        MD5Init(&md5);
        MD5Update(&md5, joined.data(), static_cast<int32_t>(joined.size()));
        uint8_t digest[16];
        MD5Final(&md5, digest);
        ByteWriter expected;
        expected.U16(c.id).U32(55).FixedString("player1", 24).Bytes(digest, 16).U8(GetClientType(c.service, 0));
        if (c.id == 0x01FA) expected.U8(static_cast<uint8_t>(-1));  // no connection chosen
        if (c.id == 0x027C) expected.Zeros(13);
        EXPECT_EQ(*request, expected.Data());
        // The connection is closed and state 3 entered again, so that the next case starts a login
        // of its own from the login window.
        InstanceCTevConnection().Disconnect();
        mode->RequestState(3);
        Frame();
    }
}

// Refuses the login with one code after another and expects the code's message and the way back to
// state 3. Several codes share a message, as 4 and 5062 share 266.
TEST_F(LoginModeTest, RefusalCodesSelectMessages) {
    // Without this a refusal counts as a failed start and ends the program instead of returning to
    // the login window.
    g_login.loginWindowShown = true;
    const std::map<int32_t, int32_t> cases = {{0, 6},      {2, 8},       {4, 266},   {5062, 266}, {7, 439},
                                              {15, 709},   {19, 1751},   {22, 3440}, {30, 3440},  {33, 2682},
                                              {102, 811},  {106, 1293},  {243, 3687}, {5014, 1838}, {5061, 1838},
                                              {5051, 5},   {5301, 3539}, {18, 1381}};
    for (const auto& [code, msg] : cases) {
        mode->RecvRefuseLogin(code, "");
        EXPECT_EQ(windows.boxes.back(), MsgStr(msg)) << code;
        EXPECT_EQ(mode->GetNextSubState(), 3) << code;
    }
    // A code without a message of its own gets message 9 with the number behind it, so 777 shows
    // as (777).
    mode->RecvRefuseLogin(777, "");
    EXPECT_EQ(windows.boxes.back(), FormatMsg("%s(%d)", MsgStr(9), 777));
    // Texts from the server are arguments, never formats.
    mode->RecvRefuseLogin(6, "%s%n");
    EXPECT_EQ(windows.boxes.back(), FormatMsg(MsgStr(449), "%s%n"));
    g_serviceType = 1;
    mode->RecvRefuseLogin(36, "");
    EXPECT_EQ(windows.boxes.back(), FormatMsg(MsgStr(3453), 0, 0));
}

// A message with a number in parentheses is formatted in the thread's text
// buffer: a text longer than it is cut to the buffer's 2047 characters.
TEST_F(LoginModeTest, NumberedMessagesAreCutToTheFormatBuffer) {
    g_login.loginWindowShown = true;
    ScopedMessageTable table({{9, std::string(3000, 'w')}});
    mode->RecvRefuseLogin(777, "");
    // The 3000 letters alone overfill the buffer, so the number that would follow them is cut away
    // as well.
    EXPECT_EQ(windows.boxes.back(), std::string(kFormatTempBufferSize - 1, 'w'));
}

// Looks at the connection after a refusal and at the wrong-password count, which the mode keeps
// from one refusal to the next.
TEST_F(LoginModeTest, RefusalSpecialCases) {
    // Code 18 keeps the connection; others close it.
    LogIn();
    g_login.loginWindowShown = true;
    mode->RecvRefuseLogin(18, "");
    EXPECT_TRUE(InstanceCTevConnection().IsOpen());
    mode->RecvRefuseLogin(0, "");
    EXPECT_FALSE(InstanceCTevConnection().IsOpen());

    // Third wrong password in a row (Korea): the fixed text, then the program ends.
    g_serviceType = 0;
    windows.boxes.clear();
    // Refusals one and two show message 267 and the program goes on; the third shows another text
    // and ends it.
    mode->RecvRefuseLogin(1, "");
    mode->RecvRefuseLogin(1, "");
    EXPECT_EQ(windows.boxes, (std::vector<std::string>{MsgStr(267), MsgStr(267)}));
    EXPECT_TRUE(InstanceCModeMgr()->IsRunning());
    mode->RecvRefuseLogin(1, "");
    EXPECT_NE(windows.boxes.back(), MsgStr(267));
    // The fixed text names the count: its first 3 stands at byte 11.
    EXPECT_EQ(windows.boxes.back().find("3"), 11u);
    EXPECT_FALSE(InstanceCModeMgr()->IsRunning());
}

// Refusals that bring their own box, or none, still go back to the login
// window when the box does not end the program.
TEST_F(LoginModeTest, RefusalsWithTheirOwnBoxReturnToTheLoginWindow) {
    struct Case {
        int32_t service, code, answer;
        size_t boxes;
    };
    // The columns are the service type, the refusal code, the answer to the box and the number of
    // boxes expected. Code 16 shows none for service 1 but one for service 0.
    const Case cases[] = {{1, 17, CLoginMode::BOX_NO, 1}, {1, 16, 168, 0}, {0, 16, 169, 1}, {0, 110, 169, 1}};
    for (const Case& c : cases) {
        // A new mode for each case, so a state 3 still waiting from the case before cannot pass
        // for this one's.
        mode = std::make_unique<CLoginMode>();
        mode->OnInit("");
        g_login.loginWindowShown = true;
        g_serviceType = c.service;
        windows.answer = c.answer;
        windows.boxes.clear();
        mode->RecvRefuseLogin(c.code, "why");
        EXPECT_EQ(windows.boxes.size(), c.boxes) << c.code;
        EXPECT_EQ(mode->GetNextSubState(), 3) << c.code;
        EXPECT_TRUE(InstanceCModeMgr()->IsRunning()) << c.code;
    }
    // Only an accepted login resets the wrong-password count: a fourth
    // refusal in a row shows the fixed text again.
    g_serviceType = 0;
    windows.answer = 169;
    windows.boxes.clear();
    for (int i = 0; i < 4; ++i) mode->RecvRefuseLogin(1, "");
    ASSERT_EQ(windows.boxes.size(), 4u);
    EXPECT_NE(windows.boxes[3], MsgStr(267));
    // The fourth refusal shows what the third did. A count that started again after the third
    // would have brought message 267 here.
    EXPECT_EQ(windows.boxes[3], windows.boxes[2]);
    EXPECT_EQ(mode->GetNextSubState(), 3);
}

// Disconnect reason 6 opens the account page of the service when the player
// agrees, and otherwise goes back to the login window.
TEST_F(LoginModeTest, DisconnectReasonSixOpensTheServicesAccountPage) {
    ScopedMessageTable table({{528, "https://tervalon.example.com/home"}});
    g_login.loginWindowShown = true;
    // Each service type with the pages it should open: 0 and 4 take the address from message 528,
    // 1 and 3 open another page, and 2 opens none.
    const std::pair<int32_t, std::vector<std::string>> cases[] = {
        {0, {"https://tervalon.example.com/home"}},
        {1, {"https://tervalon.example.com/account"}},
        {3, {"https://tervalon.example.com/account"}},
        {2, {}},
        {4, {"https://tervalon.example.com/home"}},
    };
    // Packet 0x0081 with the reason as its third byte.
    const Bytes reason{0x81, 0x00, 6};
    windows.answer = CLoginMode::BOX_YES;
    for (const auto& [service, pages] : cases) {
        // A recorder of its own for each case, in place of the fixture's, so that the pages of
        // earlier cases are not in its list.
        platform::RecordingBrowser opened;
        g_serviceType = service;
        mode->RecvDisconnectReason(reason);
        EXPECT_EQ(opened.Opened(), pages) << service;
    }
    EXPECT_FALSE(InstanceCModeMgr()->IsRunning());
    // The yes answers above ended the run, and that stays so in the mode manager. The part with
    // the answer no therefore checks just the box and the next state, on a mode that has none
    // waiting.
    mode = std::make_unique<CLoginMode>();
    mode->OnInit("");
    g_login.loginWindowShown = true;
    windows.answer = CLoginMode::BOX_NO;
    windows.boxes.clear();
    mode->RecvDisconnectReason(reason);
    EXPECT_EQ(windows.boxes, (std::vector<std::string>{MsgStr(438)}));
    EXPECT_EQ(mode->GetNextSubState(), 3);
}

// A refusal or a disconnect before the login window was ever shown (the
// launcher's login) ends the program as a start that failed: its exit code
// says so. A refusal at the login window is no failed start, even where it
// ends the program (codes 5 and 99).
TEST_F(LoginModeTest, RefusalBeforeTheLoginWindowEndsTheProgram) {
    // Each way to refuse runs twice, once with the login window shown before and once without.
    // endsAtTheWindow marks the codes that end the program in both cases; the exit code is then 0
    // at the window and 1 without it.
    const struct {
        const char* what;
        std::function<void(CLoginMode&)> refuse;
        bool endsAtTheWindow;
    } cases[] = {
        {"refusal", [](CLoginMode& m) { m.RecvRefuseLogin(0, ""); }, false},
        {"refusal 5", [](CLoginMode& m) { m.RecvRefuseLogin(5, ""); }, true},
        {"refusal 99", [](CLoginMode& m) { m.RecvRefuseLogin(99, ""); }, true},
        {"disconnect", [](CLoginMode& m) { m.RecvDisconnectReason(std::vector<uint8_t>{0x81, 0x00, 1}); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Whether the program runs and its exit code are kept by the mode manager, so each half
        // needs a new one, and the new one has to be told the current mode again.
        CModeMgr::DestroyInstance();
        ASSERT_TRUE(CModeMgr::CreateInstance());
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, mode.get());
        g_login.loginWindowShown = true;
        c.refuse(*mode);
        EXPECT_EQ(InstanceCModeMgr()->IsRunning(), !c.endsAtTheWindow);
        EXPECT_EQ(InstanceCModeMgr()->ExitCode(), 0);
        CModeMgr::DestroyInstance();
        ASSERT_TRUE(CModeMgr::CreateInstance());
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, mode.get());
        g_login.loginWindowShown = false;
        c.refuse(*mode);
        EXPECT_FALSE(InstanceCModeMgr()->IsRunning());
        EXPECT_EQ(InstanceCModeMgr()->ExitCode(), 1);
    }
    // The manager lets go of the mode before TearDown destroys it.
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, nullptr);
}

// Service type 1 gives up on the account server after 15 seconds, service type 5 after 120. Both
// show message 1 and return to the login window.
TEST_F(LoginModeTest, LoginTimeOutDependsOnServiceType) {
    for (int service : {1, 5}) {
        SCOPED_TRACE(service);
        g_serviceType = service;
        windows.boxes.clear();
        LogIn(service == 1 ? 1 : 2);
        clock.Advance(15001);
        Frame();
        if (service == 5) {
            EXPECT_TRUE(windows.boxes.empty());
            // The clock now stands at exactly 120000 ms after the login, which is not yet too
            // long; the one millisecond added below brings the box.
            clock.Advance(120000 - 15001);
            Frame();
            EXPECT_TRUE(windows.boxes.empty());
            clock.Advance(1);
            Frame();
        }
        ASSERT_EQ(windows.boxes.size(), 1u);
        EXPECT_EQ(windows.boxes[0], MsgStr(1));
        // The frame with the box asked for state 3, and this one enters it.
        Frame();
        EXPECT_EQ(mode->GetSubState(), 3);
    }
}

TEST_F(LoginModeTest, TheLongLoginTimeOutAlsoTellsTheWaitWindowInItsFrame) {
    g_serviceType = 5;
    LogIn();
    g_wndCalls.clear();
    // One frame long after both limits: the give-up and the long-wait line.
    clock.Advance(120001);
    Frame();
    ASSERT_EQ(windows.boxes.size(), 1u);
    // The message to the wait window has to come even though the same frame has already shown the
    // box and given the login up.
    const bool toldWaitWindow = std::any_of(g_wndCalls.begin(), g_wndCalls.end(), [](const WndCall& call) {
        return call.id == CLoginMode::WID_WAIT && call.message == 88;
    });
    EXPECT_TRUE(toldWaitWindow);
}

// The box of a time-out can be answered in two ways: BOX_STAY keeps the state and asks for none,
// another answer leads back to the login window.
TEST_F(LoginModeTest, CharacterServerTimeOutAndBoxAnswer253) {
    ReachServerList();
    mode->SendMsg(10003, 0);
    Frame();
    ASSERT_EQ(mode->GetSubState(), 5);
    windows.answer = CLoginMode::BOX_STAY;
    clock.Advance(80001);
    Frame();
    EXPECT_EQ(windows.boxes.back(), MsgStr(1));
    EXPECT_EQ(mode->GetNextSubState(), -1);
    // The clock has not moved since the first box, so the time-out is still due and the next frame
    // shows the box again, now with an answer that leaves.
    windows.answer = 168;
    Frame();
    EXPECT_EQ(mode->GetNextSubState(), 3);
}

// A player slow to pick a server is told and goes back to the login window
// (253 keeps the list); the program keeps running: only the player ends it.
TEST_F(LoginModeTest, ServerListTimeOutGoesBackToTheLoginWindow) {
    ReachServerList();
    windows.answer = CLoginMode::BOX_STAY;
    clock.Advance(15001);
    // The list is what times out here: ReachServerList ended in state 6 and nothing was chosen
    // since.
    Frame();
    ASSERT_FALSE(windows.boxes.empty());
    EXPECT_EQ(windows.boxes.back(), MsgStr(1));
    EXPECT_EQ(mode->GetNextSubState(), -1);
    windows.answer = 168;
    Frame();
    EXPECT_EQ(mode->GetNextSubState(), 3);
    EXPECT_TRUE(InstanceCModeMgr()->IsRunning());
    Frame();
    EXPECT_EQ(mode->GetSubState(), 3);
}

TEST_F(LoginModeTest, KeepAliveOnlyInCharacterStatesAtMostEvery12Seconds) {
    ReachCharacterList(1);
    const size_t before = servers.character.Packets().size();
    clock.Advance(12001);
    // The keep-alive is packet 0x0187 with the account id 2000001, lowest byte first.
    EXPECT_EQ(Await(servers.character, before), (Bytes{0x87, 0x01, 0x81, 0x84, 0x1E, 0x00}));
    // 11 seconds after the last keep-alive is too early for another. The 2 seconds added further
    // down make 13, which would be enough, but by then the mode is in the server list.
    clock.Advance(11000);
    for (int i = 0; i < 5; ++i) Frame();
    mode->RequestState(6);  // the server list sends none
    clock.Advance(2000);
    for (int i = 0; i < 5; ++i) Frame();
    // Waits until the server has read everything that was sent; without this an extra keep-alive
    // could still be on its way and the count would prove nothing.
    ASSERT_TRUE(testsupport::AwaitAllRead(InstanceCTevConnection(), servers.character));
    EXPECT_EQ(servers.character.Packets().size(), before + 1);
}

// A packet the login mode has no handler for makes it drop all that waits behind it. The accept
// that follows in the same send is therefore lost: the account id stays 0 and the state stays 4.
TEST_F(LoginModeTest, UnknownPacketEmptiesTheQueues) {
    LogIn();
    ByteWriter w;
    w.U16(0x007F).U32(0);  // a game packet: not the login's
    Bytes both = w.Take();
    const Bytes accept = testsupport::AcceptLogin(1, 2, 3, 0, {});
    both.insert(both.end(), accept.begin(), accept.end());
    servers.account.Send(both);
    // Both packets wait in the receive queue before a frame takes one.
    CTevConnection& connection = InstanceCTevConnection();
    ASSERT_TRUE(testsupport::PollUntil(connection, [&] { return connection.RecvQueueSize() >= static_cast<int>(both.size()); }));
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(InstanceCTevConnection().RecvQueueSize(), 0);
    EXPECT_EQ(mode->GetSubState(), 4);
    EXPECT_EQ(InstanceCClientData()->m_accountId, 0u);
}

// The character server's first four bytes may arrive in pieces. After two of them the mode must
// leave them in the queue and go on waiting, and it takes the id when the other two are there.
TEST_F(LoginModeTest, RawAccountIdIsTakenWhole) {
    ReachServerList();
    mode->SendMsg(10003, 0);
    Frame();
    ASSERT_TRUE(servers.character.WaitForClient());
    servers.character.Send(Bytes{1, 2});
    CTevConnection& connection = InstanceCTevConnection();
    ASSERT_TRUE(testsupport::PollUntil(connection, [&] { return connection.RecvQueueSize() >= 2; }));
    Frame();
    EXPECT_EQ(g_login.rawAccountIdPending, 1);
    servers.character.Send(Bytes{3, 4});
    ASSERT_TRUE(FramesUntil([] { return g_login.rawAccountIdPending == 0; }));
}

TEST_F(LoginModeTest, CharacterPagesRefuseBadSizesAndOverflow) {
    // A record is 155 bytes, so a body of 154 holds no whole number of records and the page is
    // refused.
    Bytes odd = testsupport::VarPacket(0x099D, Bytes(154, 0));
    mode->RecvCharListPage(odd);
    EXPECT_EQ(windows.boxes.back(), "CHARACTER_INFO size error!! CHARACTER_INFO size : 155");
    Bytes three;
    for (int i = 0; i < 3; ++i) {
        Bytes c = testsupport::CharacterRecord(1 + i, 0, "x", "a.gat");
        three.insert(three.end(), c.begin(), c.end());
    }
    for (int i = 0; i < 22; ++i) mode->RecvCharListPage(testsupport::VarPacket(0x099D, three));  // 66
    // There is room for 68 records. The 66 taken so far and three more would be 69, so this page
    // is refused.
    mode->RecvCharListPage(testsupport::VarPacket(0x099D, three));
    EXPECT_EQ(windows.boxes.back(), "CHARACTER_INFO Cnt Over 69 / 68");
    // A refused page shows its box but asks for no other state.
    EXPECT_EQ(mode->GetNextSubState(), -1);
    // Short and truncated packets are refused cleanly.
    mode->RecvCharListPage(Bytes{0x9D, 0x09});
    // This packet claims a length of 0xFFFF but has five bytes; the handlers here have to go by
    // the bytes they were given.
    mode->RecvAcceptLogin(Bytes{0xC9, 0x0A, 0xFF, 0xFF, 1}, 4);
    mode->RecvCharListPlain(Bytes{0x48, 0x04, 0x03, 0x00});
    mode->RecvSecondPasswordState(Bytes{0xE9, 0x0A});
    mode->RecvZoneAccept(Bytes{0x73, 0x00, 1});
    // The cut map accept must not have asked for the game mode.
    EXPECT_EQ(InstanceCModeMgr()->GetNextModeType(), CModeMgr::MODE_LOGIN);
}

TEST_F(LoginModeTest, ServerListIsCutAt100) {
    Bytes entries;
    for (int i = 0; i < 101; ++i) {
        Bytes e = testsupport::ServerEntry(1, "S", 9, 0, 0);
        entries.insert(entries.end(), e.begin(), e.end());
    }
    // 101 entries do not fit the 16-bit length; 100 plus a part entry do.
    entries.resize(100 * 160 + 80);
    // The 16080 bytes hold 100 entries of 160 bytes and half of another; the half is not counted.
    mode->RecvAcceptLogin(testsupport::AcceptLogin(1, 2, 3, 0, entries), 4);
    EXPECT_EQ(mode->GetServerCount(), 100);
}

// A map name that is not one map file of the data folders is refused before
// anything is loaded, and the box says that the map name was refused: an
// empty name went on to load ".rsw", a name with a folder reached the world
// loader, and the refusal said the server refused the login.
TEST_F(LoginModeTest, MapNamesWithPathCharactersAreRefused) {
    g_login.loginWindowShown = true;
    const uint8_t ip[4] = {127, 0, 0, 1};
    // Names with a folder in them, an empty one, one without the ending, one that is nothing but
    // the ending, and one with a drive letter.
    for (const char* name : {"..\\..\\x.gat", "a/b.gat", "a\\b.gat", "", "abc", ".gat", "c:x.gat"}) {
        SCOPED_TRACE(name);
        // Emptied before each case, so an empty name afterwards shows that nothing was stored.
        InstanceCClientData()->m_mapName = "";
        windows.boxes.clear();
        mode->RecvZoneServerAddress(5, name, ip, 5000, "");
        EXPECT_EQ(mode->GetNextSubState(), 3);
        EXPECT_EQ(InstanceCClientData()->m_mapName, "");
        ASSERT_FALSE(windows.boxes.empty());
        EXPECT_EQ(windows.boxes.back(), RefusedMapNameText(name));
    }
    // A name that fills its field without a terminator still ends at the field.
    mode->RecvZoneServerAddress(5, "abcdefghijkl.gat", ip, 5000, "host");
    // Twelve letters and .gat are 16 characters, which fills the field of the packet to its last
    // byte.
    EXPECT_EQ(InstanceCClientData()->m_mapName, "abcdefghijkl");
    EXPECT_STREQ(g_login.mapServer.host, "host");
    EXPECT_EQ(mode->GetNextSubState(), 12);
}

// The map server's address plays the chosen character: its numbers from the
// list go to the client data, so the game's windows show the list's level
// and HP from the start.
TEST_F(LoginModeTest, ThePlayedCharactersNumbersComeFromTheList) {
    testsupport::CharacterLook look;
    look.baseLevel = 12;
    look.jobLevel = 7;
    look.hp = 240;
    look.maxHp = 250;
    look.sp = 55;
    look.maxSp = 60;
    look.speed = 150;
    mode->RecvCharListPage(
        testsupport::VarPacket(0x099D, testsupport::CharacterRecord(150010, 2, "Wren", "a.gat", 0, 0, look)));
    CClientData* data = InstanceCClientData();
    // The selection names the slot, 2, and not the place in the list, where this record is the
    // first.
    data->m_selectedSlot = 2;
    const uint8_t ip[4] = {127, 0, 0, 1};
    mode->RecvZoneServerAddress(150010, "a.gat", ip, 5000, "");
    EXPECT_EQ(data->m_charId, 150010u);
    EXPECT_EQ(data->m_baseLevel, 12);
    EXPECT_EQ(data->m_jobLevel, 7);
    EXPECT_EQ(data->m_hp, 240);
    EXPECT_EQ(data->m_maxHp, 250);
    EXPECT_EQ(data->m_sp, 55);
    EXPECT_EQ(data->m_maxSp, 60);
    EXPECT_EQ(data->m_moveSpeed, 150);
}

// A window that shows player values: redrawn when one of them is set.
class PlayerValueWindow : public UIWindow {
public:
    // Asks for a redraw whenever it is asked, so `redraws` counts how often the client data told
    // its windows of a change.
    bool NeedsRefresh() override { return true; }
    void OnInvalidate() override { ++redraws; }
    int32_t redraws = 0;
};

// Playing the chosen character takes every value of its list entry (through
// the setters that redraw the windows), but not its name, sex, weapon or
// map; the character's shortcut bar is read for its slot.
TEST_F(LoginModeTest, PlayingTheCharacterTakesItsListEntryAndItsShortcutBar) {
    TempDir registryDir;
    platform::ScopedRegistryFile registry{registryDir.Path() / "registry.json"};
    CClientData* data = InstanceCClientData();
    data->m_serverName = "Alpha";
    // The bar kept on this computer for the character of slot 4.
    data->SetNamedSlot("Red Herb", 0);
    windows.m_characterSlot = 4;
    windows.SaveShortcutItems();
    // The names in memory are wiped and the window manager's slot set back to 0. Red Herb can then
    // come back just by reading the bar saved for slot 4.
    data->ResetNamedSlots();
    windows.m_characterSlot = 0;
    ASSERT_STRNE(data->GetNamedSlotText(0), "Red Herb");

    CHARACTER_INFO c{};
    c.charId = 150010;
    // Needs more than 32 bits, like the job experience below: cut to 32 bits it would arrive as 2.
    c.exp = 0x100000002ull;
    c.money = 5000;
    c.jobExp = 0x300000004ull;
    c.jobLevel = 9;
    c.bodyState = 1;
    c.healthState = 2;
    c.effectState = 0x20;
    c.virtue = 3;
    c.honor = -7;
    c.jobPoints = 11;
    c.hp = 240;
    c.maxHp = 250;
    c.sp = 55;
    c.maxSp = 60;
    c.speed = 150;
    c.job = 4002;
    c.hairStyle = 6;
    c.body = 1;
    c.weapon = 1201;
    c.baseLevel = 12;
    c.statusPoints = 13;
    c.accessory = 21;
    c.shield = 2101;
    c.accessory2 = 22;
    c.accessory3 = 23;
    c.hairColor = 5;
    c.clothesColor = 3;
    std::memcpy(c.name, "Wren", 5);
    for (uint8_t i = 0; i < 6; ++i) c.stats[i] = static_cast<uint8_t>(30 + i);
    c.slot = 4;
    std::memcpy(c.mapName, "velmoran.gat", 13);
    c.robePalette = 17;
    c.sex = 1;
    // The struct is sent as it lies in memory, so its size must be the packet's record size of 155
    // bytes, or the page would be refused.
    Bytes record(sizeof c);
    std::memcpy(record.data(), &c, sizeof c);
    mode->RecvCharListPage(testsupport::VarPacket(0x099D, record));
    // The list page lifts a clothes colour of 0 for jobs 4001 to 4007; playing
    // does too, for an entry changed since.
    auto* entry = reinterpret_cast<CHARACTER_INFO*>(mode->SendMsg(8, 4));
    // Message 8 answers with the address of the mode's own record for slot 4, so a change made
    // through it is what playing the character will read.
    ASSERT_NE(entry, nullptr);
    entry->clothesColor = 0;

    // From here on the values get marks of their own. Name, sex, weapon and map must still have
    // theirs after playing; the appearance value and AirplaneMoveLoading must be back at 0.
    data->m_selectedSlot = 4;
    data->SetCharName("Chosen");
    data->SetCharSex(0);
    data->m_weapon = 99;
    data->m_appearance64 = 0x5555;
    data->m_mapName = "before";
    AirplaneMoveLoading = 1;
    auto shown = std::make_unique<PlayerValueWindow>();
    // Kept because the window manager owns the window from the next line on.
    PlayerValueWindow* window = shown.get();
    windows.AddWindow(std::move(shown));

    // Plays the character of slot 4 directly, without a character or map server.
    mode->SendMsg(10009, 4);
    EXPECT_GE(window->redraws, 1);
    EXPECT_EQ(windows.m_characterSlot, 4);
    EXPECT_STREQ(data->GetNamedSlotText(0), "Red Herb");
    EXPECT_EQ(data->m_selectedSlot, 4);
    EXPECT_EQ(data->m_playerJob, 4002);
    EXPECT_EQ(data->m_charId, 150010u);
    EXPECT_EQ(data->m_moveSpeed, 150);
    EXPECT_EQ(data->m_baseLevel, 12);
    EXPECT_EQ(data->m_statusPoints, 13);
    EXPECT_EQ(data->m_skillPoints, 11);
    EXPECT_EQ(data->m_baseStats, (std::array<int32_t, 6>{30, 31, 32, 33, 34, 35}));
    EXPECT_EQ(data->m_baseExp, 0x100000002ll);
    EXPECT_EQ(data->m_hp, 240);
    EXPECT_EQ(data->m_maxHp, 250);
    EXPECT_EQ(data->m_sp, 55);
    EXPECT_EQ(data->m_maxSp, 60);
    EXPECT_EQ(data->m_dude, 5000);
    EXPECT_EQ(data->m_jobExp, 0x300000004ll);
    EXPECT_EQ(data->m_statusValue3, 3);   // virtue
    EXPECT_EQ(data->m_statusValue4, -7);  // honor
    EXPECT_EQ(data->m_jobLevel, 9);
    EXPECT_EQ(data->m_hairStyle, 6);
    EXPECT_EQ(data->m_headBottom, 21);
    EXPECT_EQ(data->m_shield, 2101);
    EXPECT_EQ(data->m_bodyPalette, 1);  // job 4002: at least 1
    EXPECT_EQ(data->m_hairPalette, 5);
    EXPECT_EQ(data->m_headTop, 22);
    EXPECT_EQ(data->m_headMid, 23);
    EXPECT_EQ(data->m_garment, 17);
    EXPECT_EQ(data->m_bodyStyle, 1);
    EXPECT_EQ(data->m_bodyState, 1u);
    EXPECT_EQ(data->m_healthState, 2u);
    EXPECT_EQ(data->m_effectState, 0x20u);
    EXPECT_EQ(data->m_appearance64, 0);
    EXPECT_EQ(AirplaneMoveLoading, 0);
    // Not taken from the entry.
    EXPECT_STREQ(data->GetCharName(), "Chosen");
    EXPECT_EQ(data->GetCharSex(), 0);
    EXPECT_EQ(data->m_weapon, 99);
    EXPECT_EQ(data->m_mapName, "before");

    // Another job keeps a clothes colour of 0.
    entry->job = 7;
    mode->SendMsg(10009, 4);
    EXPECT_EQ(data->m_bodyPalette, 0);
    windows.DeleteAllWindows();
}

// Checks how the state in a PIN packet becomes the mode's own second password mode, and how the
// two packet forms count wrong PINs.
TEST_F(LoginModeTest, SecondPasswordStates) {
    struct Case {
        uint16_t state;
        int32_t mode;
    };
    // The two numberings differ: packet state 1, which asks for the PIN, becomes mode 2, and state
    // 2, which asks for a new one, becomes mode 4.
    for (const Case& c : {Case{1, 2}, Case{2, 4}, Case{3, 3}, Case{4, 5}, Case{7, 1}, Case{0, 0}}) {
        ByteWriter w;
        w.U16(0x0AE9).U32(77).U32(2000001).U16(c.state).U8(0);
        mode->RecvSecondPasswordState(w.Data());
        EXPECT_EQ(g_login.secondPasswordMode, c.mode) << c.state;
        EXPECT_EQ(g_login.secondPasswordSeed, 77u);
        EXPECT_EQ(mode->GetNextSubState(), 7);
    }
    // Wrong PIN: the newer packet follows the server's count.
    ByteWriter wrong;
    wrong.U16(0x0AE9).U32(1).U32(2).U16(8).U8(2);
    mode->RecvSecondPasswordState(wrong.Data());
    // State 8 is a wrong PIN; the last byte, 2, is the number the message shows.
    EXPECT_EQ(windows.boxes.back(), FormatMsg(MsgStr(1892), 2));
    EXPECT_TRUE(InstanceCModeMgr()->IsRunning());
    // The older one ends the program on the third wrong PIN.
    ByteWriter old;
    // The older packet ends after the state, without a count byte, so the mode has to count the
    // wrong PINs itself: two leave the program running and the third ends it.
    old.U16(0x08B9).U32(1).U32(2).U16(8);
    mode->RecvSecondPasswordStateOld(old.Data());
    mode->RecvSecondPasswordStateOld(old.Data());
    EXPECT_TRUE(InstanceCModeMgr()->IsRunning());
    mode->RecvSecondPasswordStateOld(old.Data());
    EXPECT_EQ(windows.boxes.back(), MsgStr(1907));
    EXPECT_FALSE(InstanceCModeMgr()->IsRunning());
}

// Runs the real PIN windows against the character server. The digits on the keys are shuffled by
// the seed the server sends, and what goes back is the index of each pressed key and not its
// digit.
TEST_F(LoginModeTest, APinRequestOpensTheKeypadWhoseKeysSendTheirIndices) {
    UseRealWindows({CLoginMode::WID_PIN_INPUT, CLoginMode::WID_PIN_MAKE}, 168);
    ReachCharacterList(1);
    size_t read = servers.character.Packets().size();
    // The PIN is asked with seed 0x12345678: the keys showing 1, 2, 3 and 4
    // are keys 8, 1, 5 and 0 of that seed's table.
    ByteWriter ask;
    ask.U16(0x08B9).U32(0x12345678u).U32(2000001).U16(1);
    servers.character.Send(ask.Take());
    UISecondPasswordInputWnd* pin = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        // The cast succeeds for the real window class alone; a recording window under the same id
        // would leave the pointer null and the loop waiting.
        pin = dynamic_cast<UISecondPasswordInputWnd*>(windows.GetWindow(CLoginMode::WID_PIN_INPUT));
        return pin != nullptr;
    }));
    // Presses the keys as the window's own buttons would: message 6 with the button's id, counted
    // up from ID_FIRST_DIGIT by the digit shown.
    auto type = [](UISecondPasswordInputWnd& window, const char* digits) {
        for (const char* d = digits; *d; ++d)
            window.SendMsg(nullptr, 6, UISecondPasswordInputWnd::ID_FIRST_DIGIT + (*d - '0'));
    };
    type(*pin, "1234");
    pin->SendMsg(nullptr, 6, UISecondPasswordInputWnd::ID_OK);
    ByteWriter entered;
    entered.U16(0x08B8).U32(2000001).Bytes("8150", 4);
    // `read` is the index of the next packet the server will get; it moves on here, so the new PIN
    // below is looked for one packet later.
    EXPECT_EQ(Await(servers.character, read++), entered.Data());

    // A new PIN is asked for (seed 77): the login mode presses change and OK,
    // so the window waits for the new PIN; a different confirmation is
    // refused and the new PIN is asked again, then a matching one goes out.
    ByteWriter make;
    // State 2 asks for a new PIN, and seed 77 gives another key order than the seed before.
    make.U16(0x08B9).U32(77).U32(2000001).U16(2);
    servers.character.Send(make.Take());
    ASSERT_TRUE(FramesUntil([&] {
        pin = dynamic_cast<UISecondPasswordInputWnd*>(windows.GetWindow(CLoginMode::WID_PIN_MAKE));
        return pin != nullptr;
    }));
    EXPECT_EQ(pin->GetStep(), UISecondPasswordInputWnd::STEP_NEW);
    type(*pin, "1111");
    pin->SendMsg(nullptr, 6, UISecondPasswordInputWnd::ID_NEXT);
    type(*pin, "2222");
    pin->SendMsg(nullptr, 6, UISecondPasswordInputWnd::ID_OK);
    EXPECT_EQ(windows.boxes.back(), MsgStr(1016));
    EXPECT_EQ(pin->GetStep(), UISecondPasswordInputWnd::STEP_NEW);
    // The first entry is emptied as well, so after a mismatch the player types both again.
    EXPECT_STREQ(pin->GetField(1), "");
    type(*pin, "1111");
    pin->SendMsg(nullptr, 6, UISecondPasswordInputWnd::ID_NEXT);
    type(*pin, "1111");
    pin->SendMsg(nullptr, 6, UISecondPasswordInputWnd::ID_OK);
    // Seed 77's table is 5 4 9 8 7 6 3 2 1 0: digit 1 is key 8.
    ByteWriter made;
    made.U16(0x08BA).U32(2000001).Bytes("8888", 4);
    EXPECT_EQ(Await(servers.character, read), made.Data());
}

// The server sends records that can be moved, the choice window comes up as state 19, and OK sends
// the ids of the ticked ones.
TEST_F(LoginModeTest, AUnifiedServerListOpensTheChoiceWhichSendsTheTickedIdsInSlotOrder) {
    UseRealWindows({CLoginMode::WID_SEL_CHAR_USERVER}, 171);  // yes to the question
    ReachCharacterList(1);
    const size_t read = servers.character.Packets().size();
    Bytes records;
    for (int i = 0; i < 3; ++i) {
        Bytes c = testsupport::CharacterRecord(160000 + i, static_cast<uint8_t>(i), "Mover" + std::to_string(i),
                                               "velmoran.gat");
        records.insert(records.end(), c.begin(), c.end());
    }
    ByteWriter list;
    // The length counts the whole packet: 24 bytes of head and three records of 155 bytes make
    // 489.
    list.U16(0x028B).U16(static_cast<uint16_t>(24 + records.size())).Zeros(20).Bytes(records.data(), records.size());
    servers.character.Send(list.Take());
    UISelCharForUServerWnd* choice = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        choice = dynamic_cast<UISelCharForUServerWnd*>(windows.GetWindow(CLoginMode::WID_SEL_CHAR_USERVER));
        return choice != nullptr;
    }));
    EXPECT_EQ(mode->GetSubState(), 19);
    // Slot 2 is ticked before slot 0, so the expected order of the ids shows that they go by slot
    // and not by click.
    choice->GetCheckBox(2)->SetCheck(1);
    choice->GetCheckBox(0)->SetCheck(1);
    choice->SendMsg(nullptr, 6, UISelCharForUServerWnd::ID_OK);
    ByteWriter expected;
    // After the count the packet has nine places for ids: two are filled and seven are zero.
    expected.U16(0x028C).U32(2000001).U32(2).U32(160000).U32(160002).Zeros(7 * 4);
    EXPECT_EQ(Await(servers.character, read), expected.Data());
}

// The window sends the new name to the character server through the login mode, after the player
// has said yes to its question.
TEST_F(LoginModeTest, TheRenameWindowSendsTheNewNameAndRemembersIt) {
    UseRealWindows({CLoginMode::WID_RENAME}, 171);  // yes to the question
    ReachCharacterList(1);
    // Taken before the window is used, so it is the index of the first packet the rename causes.
    const size_t read = servers.character.Packets().size();
    auto* rename = dynamic_cast<UIChangeNameWnd*>(windows.MakeWindow(CLoginMode::WID_RENAME));
    ASSERT_NE(rename, nullptr);
    // As the selection window hands it over: the record of the chosen slot.
    rename->SendMsg(nullptr, UIChangeNameWnd::kRecordMsg, mode->SendMsg(8, 0));
    EXPECT_EQ(rename->GetEdit()->GetText(), "Hero0");
    rename->GetEdit()->SetText("Wanderer");
    rename->SendMsg(nullptr, 6, UIChangeNameWnd::ID_OK);
    ByteWriter expected;
    expected.U16(0x08FC).U32(150000).FixedString("Wanderer", 24);
    EXPECT_EQ(Await(servers.character, read), expected.Data());
    // The server's answer to a rename carries a result and no name, so the mode has to keep the id
    // and the new name until then.
    EXPECT_EQ(mode->GetRenameCharId(), 150000u);
    EXPECT_EQ(mode->GetRenameName(), "Wanderer");
}

TEST_F(LoginModeTest, RenameResultsAnswerTheCharacterWindow) {
    // A call is recorded by an open window, so the character window has to exist before the
    // results come in.
    windows.MakeWindow(CLoginMode::WID_SELECT_CHAR);
    struct Case {
        uint16_t result;
        int32_t msg, then;
    };
    // The result, the message shown and the command then sent to the character window as message
    // 6: 336 for result 0, 335 for 3, and 169 for the other two.
    for (const Case& c : {Case{0, 1214, 336}, Case{1, 1218, 169}, Case{3, 1215, 335}, Case{10, 2024, 169}}) {
        g_wndCalls.clear();
        mode->RecvCharRenameResult(Bytes{0x90, 0x02, uint8_t(c.result), 0});
        EXPECT_EQ(windows.boxes.back(), MsgStr(c.msg));
        ASSERT_FALSE(g_wndCalls.empty());
        EXPECT_EQ(g_wndCalls.back().message, 6);
        EXPECT_EQ(g_wndCalls.back().a, c.then);
    }
}

TEST_F(LoginModeTest, AShutdownNoticeShowsItsTimeAndStartsTheCountdown) {
    ASSERT_TRUE(CTimeScheduler::CreateInstance());
    // Destroys the scheduler at the end of the test even when an ASSERT leaves it early.
    struct SchedulerScope {
        ~SchedulerScope() { CTimeScheduler::DestroyInstance(); }
    } scheduler;
    ReachCharacterList(1);
    const size_t boxesBefore = windows.boxes.size();
    const CSchedule probe(0, 0, 0);  // the next schedule takes the next id
    const int32_t serverTime = ScheduleTimeNow();
    ByteWriter notice;
    // Both times are in seconds: first when the shutdown comes, 5000 from now, then the server's
    // present time.
    notice.U16(0x0986).U32(static_cast<uint32_t>(serverTime + 5000)).U32(static_cast<uint32_t>(serverTime));
    servers.character.Send(notice.Take());
    ASSERT_TRUE(FramesUntil([&] { return windows.boxes.size() > boxesBefore; }));
    EXPECT_EQ(windows.boxes.back(), ShutdownTimeText(serverTime + 5000));
    const auto* countdown =
        dynamic_cast<const CPartialShutDownSchedule*>(InstanceCTimeScheduler()->FindSchedule(probe.id + 1));
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->shutdownTime, serverTime + 5000);
    // 5000 seconds are left and the first warning waits 2000 of them, which leaves 3000 seconds,
    // or 50 minutes.
    EXPECT_EQ(countdown->interval, 2000) << "the first warning about 50 minutes before";
}

TEST_F(LoginModeTest, ZoneListKeepsOpenMaps) {
    ByteWriter w;
    // Each record is a number and a map name of 16 bytes. Number 1 marks the closed map, 0 the
    // open one.
    w.U32(1).FixedString("closed.gat", 16).U32(0).FixedString("open.gat", 16);
    Bytes packet = testsupport::VarPacket(0x0840, w.Data());
    // Through the reader, as the server would send it.
    InstanceCTevConnection().InjectRecv(static_cast<int>(packet.size()), packet.data());
    // The first of the two frames reads the packet and asks for state 30, the second enters it.
    Frame();
    Frame();
    ASSERT_EQ(mode->GetZoneList().size(), 1u);
    // The index is the map's place in the server's packet, 1, and not its place in the shortened
    // list, where it is the first.
    EXPECT_EQ(mode->GetZoneList()[0].index, 1);
    EXPECT_STREQ(mode->GetZoneList()[0].mapName, "open.gat");
    EXPECT_EQ(mode->GetNextSubState(), -1);  // applied: entered 30 this frame
    EXPECT_EQ(mode->GetSubState(), 30);

    // The list names the maps as the player knows them.
    InstanceCMapInfoMgr()->SetMapDisplayName("open.rsw", "Open Meadow", false);
    // Entering state 30 has filled the list once already; without clearing, the earlier line would
    // stand in front of the new one.
    g_wndCalls.clear();
    mode->RequestState(30);
    Frame();
    EXPECT_EQ(ListLines(CLoginMode::WID_SELECT_SERVER), (std::vector<std::string>{"Open Meadow"}));
}

TEST_F(LoginModeTest, LoginResetsAndKeepsWhatTheGameSideReads) {
    // Starting the login stops the map's music even with sound switched off since.
    TempDir musicDir;
    ScopedWorkingDir cwd(musicDir.Path());
    musicDir.Write("BGM/02.wav", MakeWavPcm16(22050, 1, 300));
    // The settings are the program's own global record; it is emptied here and again when the
    // music part is done.
    SetupSettings = SetupSettingsRecord{};
    SetupSettings.soundMode = 1;
    ASSERT_TRUE(CSoundMgr::CreateInstance());
    InstanceCSoundMgr()->PlayBGM("bgm\\02.wav", 0);
    // Makes sure that music is playing, or its absence further down would prove nothing.
    ASSERT_NE(InstanceCSoundMgr()->GetStream(), nullptr);
    SetupSettings.soundMode = 0;
    // Nor does the last character's shortcut table or guild survive.
    InstanceCClientData()->m_shortcutSlots[3] = SHORTCUT_SLOT{1, 501, 2};
    g_guildInfo.guildId = 44;
    // The frame pacing starts afresh: the overrun of a slow frame is dropped.
    CClientData& frames = *InstanceCClientData();
    frames.BeginFrame();
    clock.Advance(60);
    frames.EndFrame();
    // A frame of 60 ms has to leave an overrun, or the zero expected after the login starts would
    // hold by itself.
    ASSERT_GT(frames.GetOverrun(), 40.0);
    CLoginMode next;
    // The fixture's mode ran its OnInit before these values were set, so a second mode is started
    // here, and its OnInit alone must do the resets checked below.
    next.OnInit("");
    EXPECT_EQ(frames.GetOverrun(), 0.0);
    EXPECT_EQ(frames.GetSkipFrames(), 0);
    const uint32_t slotId = InstanceCClientData()->m_shortcutSlots[3].id;
    EXPECT_EQ(slotId, 0u);
    EXPECT_EQ(g_guildInfo.guildId, 0);
    EXPECT_EQ(InstanceCSoundMgr()->GetStream(), nullptr);
    EXPECT_EQ(InstanceCSoundMgr()->GetMusicFileName(), "");
    CSoundMgr::DestroyInstance();
    SetupSettings = SetupSettingsRecord{};

    // Connecting to the account server forgets the names of the last account's acquaintances.
    ASSERT_TRUE(CPlayerNameDictionary::CreateInstance());
    CPlayerNameDictionary::GetInstance()->SetName(5, "Ann");
    LogIn();
    EXPECT_FALSE(CPlayerNameDictionary::GetInstance()->HasName(5));
    CPlayerNameDictionary::DestroyInstance();

    // The accepted login keeps its time and message 940 for the game side.
    ScopedMessageTable table{{{940, "welcome back"}}};
    clock.Set(123456);
    // The accept is given straight to the handler with the clock at a known value, so the kept
    // time can be compared exactly.
    mode->RecvAcceptLogin(testsupport::AcceptLogin(1, 2, 3, 0, {}), 4);
    EXPECT_EQ(g_login.loginAcceptTime, 123456u);
    EXPECT_STREQ(g_login.loginAcceptText, "welcome back");
}

// For service type 19 the region chosen at the login sets the language: region 1 gives code 1, its
// own folder and text from right to left, the other regions here give English.
TEST_F(LoginModeTest, RegionChoiceOfServiceNineteenSetsTheLanguage) {
    CLanguage language;
    CLanguage* const saved = g_language;
    g_language = &language;
    struct Case {
        int32_t service, region;
        uint16_t code;
        const char* folder;
        uint8_t rightToLeft;
    };
    // Noted before any region is chosen, to compare with a second language object under another
    // service.
    const std::string userFolder = language.GetLanguageFolder();
    const uint16_t userCode = language.GetUserLanguage();
    // Region 1 comes twice with another region between, so the way back to left-to-right text is
    // tried as well as the way there.
    for (const Case& c : {Case{19, 1, 1, "uae\\", 1}, Case{19, 0, 9, "english\\", 0}, Case{19, 1, 1, "uae\\", 1},
                          Case{19, 2, 9, "english\\", 0}}) {
        g_serviceType = c.service;
        mode->SendMsg(10019, c.region);
        EXPECT_EQ(language.GetUserLanguage(), c.code) << c.region;
        EXPECT_EQ(language.GetLanguageFolder(), c.folder) << c.region;
        EXPECT_EQ(windows.m_rightToLeft, c.rightToLeft) << c.region;
        EXPECT_EQ(mode->GetNextSubState(), 3);
    }
    CLanguage other;
    g_language = &other;
    g_serviceType = 1;
    windows.m_rightToLeft = 0;
    mode->SendMsg(10019, 1);
    EXPECT_EQ(other.GetLanguageFolder(), userFolder) << "other services keep the user's language";
    EXPECT_EQ(other.GetUserLanguage(), userCode);
    EXPECT_EQ(windows.m_rightToLeft, 0);
    // Put back before `other` goes out of scope, as the global would otherwise point at a dead
    // object.
    g_language = saved;
}

// A round of small window messages: questions before there is any answer, choices that must be
// ignored, and values stored by one message and read by another.
TEST_F(LoginModeTest, WindowMessagesStoreAndAnswer) {
    EXPECT_EQ(mode->SendMsg(258), 0);
    // Message 8 asks for the record of a slot; with no characters there is none and the answer is
    // 0.
    EXPECT_EQ(mode->SendMsg(8, 3), 0);
    // No server has index -1, so the choice is passed over and no state is asked for.
    mode->SendMsg(10003, -1);
    EXPECT_EQ(mode->GetNextSubState(), -1);
    mode->SendMsg(0, 10006);  // only in state 7
    EXPECT_EQ(mode->GetNextSubState(), -1);
    int32_t values[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Message 10017 stores eight numbers and 10016 answers with the address where the mode keeps
    // them.
    mode->SendMsg(10017, reinterpret_cast<intptr_t>(values));
    EXPECT_EQ(std::memcmp(reinterpret_cast<int32_t*>(mode->SendMsg(10016)), values, sizeof values), 0);
    char notice[256];
    // The mode writes the text into the caller's buffer, so the buffer has to be large enough for
    // it.
    mode->SendMsg(10020, reinterpret_cast<intptr_t>(notice));
    EXPECT_STREQ(notice, MsgStr(100));
    EXPECT_EQ(std::string(GetCrowdLevelText(1000)), MsgStr(825));
    EXPECT_EQ(std::string(GetCrowdLevelText(10001)), MsgStr(829));
    // The count is taken within 16 bits: 65541 is read as 5 and gets the text of a small crowd.
    EXPECT_EQ(std::string(GetCrowdLevelText(65536 + 5)), MsgStr(825));
    EXPECT_EQ(GetClientType(2, 5), 28);
    EXPECT_EQ(GetClientType(7, 1), 18);
    EXPECT_EQ(GetClientType(17, 0), 30);
}

TEST_F(LoginModeTest, WebLoginResults) {
    ByteWriter ok;
    // The length covers 2 + 2 bytes of head, 4 of result and the token's 5 characters, 13 in all.
    // Result 0 stores the token and goes on to the login, state 4.
    ok.U16(0x0AD1).U16(13).I32(0).Bytes("TOKEN", 5);
    mode->RecvWebLoginResult(ok.Data());
    EXPECT_STREQ(LauncherToken, "TOKEN");
    EXPECT_EQ(mode->GetNextSubState(), 4);
    ByteWriter refused;
    // A head of 8 bytes with the result and a text field of 20 make 28. The box shows message,
    // number and the server's text together.
    refused.U16(0x0AE3).U16(28).I32(700).FixedString("why", 20);
    mode->RecvWebLoginResult2(refused.Data());
    EXPECT_EQ(windows.boxes.back(), FormatMsg("%s(%d) [%s]", MsgStr(3252), 700, "why"));
    EXPECT_EQ(windows.kinds.back(), 5);
    EXPECT_EQ(windows.locks.back(), 0);
    // Result 800 of the first answer: no code, its own title, a locked box.
    ByteWriter busy;
    busy.U16(0x0AD1).U16(8).I32(800);
    mode->RecvWebLoginResult(busy.Data());
    EXPECT_EQ(windows.boxes.back(), MsgStr(3440));
    EXPECT_EQ(windows.titles.back(), "\xb8\xde\xbc\xbc\xc1\xf6");
    EXPECT_EQ(windows.locks.back(), 1);
    EXPECT_EQ(mode->GetNextSubState(), 3);
    std::memset(LauncherToken, 0, sizeof LauncherToken);
}

// Every id the connection frames, with a body of seeded random bytes (the
// variable ones at several lengths), read by the login mode as a server would
// send it: no handler may read past its packet or bring the program down.
TEST_F(LoginModeTest, GarbledPacketsOfEveryIdAreTakenSafely) {
    // Addresses made of noise are never reached.
    platform::SetSocketFaultHook([](platform::SocketCall call) -> int {
        return call == platform::SocketCall::Connect ? platform::WSAECONNREFUSED : 0;
    });
    // Noise can ask the program to quit, so the flag is noted here and put back at the end for the
    // tests that follow.
    const int32_t quitBefore = QuitRequested;
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> byte(0, 255);
    int handed = 0;
    for (int id = 0x0064; id <= 0x0B69; ++id) {
        const auto [kind, size] = PacketLengthTable().GetLength(id);
        if (kind == CPacketLengthTable::kUnknown) continue;
        const bool fixed = kind == CPacketLengthTable::kFixed;
        for (int length : {size, size + 7, size + 61}) {
            // A packet of fixed length is tried at that length alone, one of variable length at
            // its smallest size and with 7 and 61 bytes more. A length under 2 has no room for the
            // packet number.
            if (length < 2 || (fixed && length != size)) continue;
            Bytes packet(static_cast<size_t>(length));
            for (uint8_t& b : packet) b = static_cast<uint8_t>(byte(random));
            // Number and, for variable packets, length are written over the noise, lowest byte
            // first, so that the reader takes the packet as whole and hands it on.
            packet[0] = static_cast<uint8_t>(id);
            packet[1] = static_cast<uint8_t>(id >> 8);
            if (!fixed) {
                packet[2] = static_cast<uint8_t>(length);
                packet[3] = static_cast<uint8_t>(length >> 8);
            }
            InstanceCTevConnection().InjectRecv(length, packet.data());
            Frame();
            ++handed;
        }
    }
    // Guards the test itself: if the length table knew few packets, the loop would pass without
    // having tried much.
    EXPECT_GT(handed, 1000);
    // The reader took them: refusals and notices showed their boxes.
    EXPECT_FALSE(windows.boxes.empty());
    QuitRequested = quitBefore;
    platform::SetSocketFaultHook(nullptr);
}

namespace {

// Adds a folder for replay files as the working folder and connects the two replay managers, with
// the file name taken as given, as for a replay from the command line.
class LoginReplayTest : public LoginModeTest {
protected:
    void SetUp() override {
        LoginModeTest::SetUp();
        InstanceCReplayFileMgr()->SetReplayMgr(InstanceCReplayMgr());
        InstanceCReplayFileMgr()->m_useGivenName = true;
    }
    // The file is closed, the play state set to idle and the stored servers dropped before the
    // base TearDown, so a test's replay does not reach the next one.
    void TearDown() override {
        InstanceCReplayMgr()->CloseFile();
        InstanceCReplayMgr()->SetPlayState(CReplayMgr::STATE_IDLE);
        InstanceCReplayFileMgr()->StoreServers(0, nullptr);
        LoginModeTest::TearDown();
    }
    void PutReplay(const std::string& name, int32_t serviceType, const std::string& map = "velmoran") {
        ReplayFileContent content;
        content.info = ReplayInfo(serviceType, "Watcher", map, 1);
        // Chunk 3 holds five bytes that can be recognised later as the recorded start state.
        content.chunks[3] = {3, 3, 3, 3, 3};
        const std::vector<uint8_t> bytes = WriteReplayFile(content);
        dir.Write("Replay/" + name, std::string(bytes.begin(), bytes.end()));
    }
    // Asks for a state and runs one frame, which enters it. The state may ask for another one
    // while it is entered; that one then waits in GetNextSubState.
    void Enter(int32_t state) {
        mode->RequestState(state);
        Frame();
        ASSERT_EQ(mode->GetSubState(), state);
    }
    // Looks through all recorded calls, so a message from an earlier step counts too unless
    // g_wndCalls was cleared.
    bool SentToWindow(int32_t id, int32_t message, intptr_t value) const {
        for (const WndCall& call : g_wndCalls)
            if (call.id == id && call.message == message && call.a == value) return true;
        return false;
    }

    // `dir` has to stand before `cwd`: it is made first, as `cwd` needs its path, and destroyed
    // last, after `cwd` is gone.
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
};

}  // namespace

// Plays a replay named on the command line up to the change to the game mode: state 33 puts up the
// notice, message 10031 opens the file, and state 28 takes the recorded character and map over.
TEST_F(LoginReplayTest, CommandLineReplayPlaysTheRecordedMap) {
    PutReplay("given.qrf", 1, "dorvek");
    InstanceCReplayFileMgr()->SetFileName("Replay\\given.qrf");
    // An item in the bag, the cart and a swap set, so it can be seen that the player's own things
    // are put away for the replay.
    ITEM_RECORD item{};
    item.index = 3;
    item.count = 1;
    InstanceCClientData()->m_inventory = {item};
    InstanceCClientData()->m_cart = {item};
    InstanceCClientData()->m_swapSet2[1] = item;
    Enter(33);
    // The notice window is told which message its button should send, 10031; the test then sends
    // that message in its place.
    EXPECT_TRUE(SentToWindow(CLoginMode::WID_NOTICE_CONFIRM, 80, 10031));
    mode->SendMsg(10031);
    // From here on packets are no longer sent or taken as usual, since what happens on the map
    // comes from the file.
    EXPECT_TRUE(InstanceCTevConnection().IsDroppingPackets());
    EXPECT_EQ(mode->GetNextSubState(), 28);
    CClientData* data = InstanceCClientData();
    EXPECT_EQ(data->m_sex, 1);
    Frame();
    EXPECT_EQ(mode->GetSubState(), 28);
    EXPECT_EQ(InstanceCReplayMgr()->GetPlayState(), 6);
    EXPECT_TRUE(ReplayPlaybackFlag);
    EXPECT_EQ(std::string(data->GetCharName()), "Watcher");
    EXPECT_EQ(data->m_mapName, "dorvek");
    EXPECT_EQ(data->m_playerX, 150);
    EXPECT_EQ(data->m_playerDir, 4);
    EXPECT_EQ(data->m_mapType, 3);
    EXPECT_EQ(data->m_replayStartState, (std::vector<uint8_t>{3, 3, 3, 3, 3}));
    // The player's own things are not the recorded character's.
    EXPECT_TRUE(data->m_inventory.empty());
    EXPECT_TRUE(data->m_cart.empty());
    EXPECT_EQ(data->m_swapSet2[1].count, 0);
    EXPECT_EQ(InstanceCModeMgr()->GetNextModeType(), CModeMgr::MODE_GAME);
    EXPECT_STREQ(InstanceCModeMgr()->GetNextWorldName(), "dorvek.rsw");
}

TEST_F(LoginReplayTest, CommandLineReplayMissingOrForAnotherServiceQuits) {
    struct Case {
        const char* file;
        int32_t serviceType;
        const char* box;
    };
    // The first file does not exist; the second was recorded for service type 4, while the fixture
    // runs type 1.
    const Case cases[] = {{"Replay\\none.qrf", 1, "No Replay File."}, {"Replay\\other.qrf", 4, "Server No Matching"}};
    PutReplay("other.qrf", 4);
    for (const Case& c : cases) {
        // A new mode for each case, because the refusal ends the mode's loop and IsLooping would
        // stay false for the next case.
        mode = std::make_unique<CLoginMode>();
        windows.boxes.clear();
        InstanceCReplayFileMgr()->SetFileName(c.file);
        mode->SendMsg(10031);
        ASSERT_EQ(windows.boxes.size(), 1u) << c.file;
        EXPECT_EQ(windows.boxes[0], c.box);
        EXPECT_FALSE(mode->IsLooping()) << c.file;
        EXPECT_FALSE(InstanceCReplayMgr()->IsOpen()) << c.file;
    }
    EXPECT_FALSE(InstanceCModeMgr()->IsRunning());
    EXPECT_EQ(InstanceCModeMgr()->ExitCode(), 1) << "a start that failed";
}

TEST_F(LoginReplayTest, ReplayListKeepsTheServerListAndReopens) {
    PutReplay("b.qrf", 1);
    PutReplay("a.qrf", 1);
    ReachServerList();
    Enter(29);
    EXPECT_TRUE(SentToWindow(CLoginMode::WID_NOTICE_CONFIRM, 80, 10026));
    mode->SendMsg(10026);
    Frame();
    ASSERT_EQ(mode->GetSubState(), 27);
    EXPECT_TRUE(SentToWindow(CLoginMode::WID_SELECT_REPLAY, 40, 0));
    // The server list was handed to the replay file manager, which keeps it while the login mode
    // shows the replays.
    EXPECT_EQ(InstanceCReplayFileMgr()->GetServerCount(), 2);

    // Reopening a replay that is gone: message 3150, back to the list with
    // the stored servers.
    InstanceCReplayFileMgr()->SelectFile(1);
    std::filesystem::remove(dir.Path() / "Replay" / "b.qrf");
    // State 25 opens the selected file again. Index 1 is b.qrf, since the list is sorted by name,
    // and that file has just been removed.
    Enter(25);
    ASSERT_EQ(windows.boxes.size(), 1u);
    EXPECT_EQ(windows.kinds[0], 4);
    EXPECT_EQ(mode->GetNextSubState(), 26);
    Frame();
    // The frame before has entered state 26, which takes the servers back from the replay file
    // manager.
    EXPECT_EQ(mode->GetServerCount(), 2);
    EXPECT_STREQ(mode->GetServer(1).name, "Beta");

    // After the new scan a.qrf is the one file left, at index 0, and opening it leads on to state
    // 28.
    InstanceCReplayFileMgr()->ScanReplayFolder();
    InstanceCReplayFileMgr()->SelectFile(0);
    Enter(25);
    EXPECT_EQ(mode->GetNextSubState(), 28);
}

// The names go straight onto the selection window's own list, and the
// first is chosen.
TEST_F(LoginReplayTest, TheReplayListPutsTheFolderOnTheSelectionWindowsList) {
    PutReplay("b.qrf", 1);
    PutReplay("a.qrf", 1);
    // The replay window's class is registered here, as the other real windows are by
    // UseRealWindows, which must come before state 27 makes the window.
    RegisterReplayWindows();
    ReachServerList();
    UseRealWindows({CLoginMode::WID_SELECT_REPLAY}, 168);
    Enter(29);
    mode->SendMsg(10026);
    Frame();
    ASSERT_EQ(mode->GetSubState(), 27);
    auto* select = dynamic_cast<UISelectReplayDataWnd*>(windows.GetWindow(CLoginMode::WID_SELECT_REPLAY));
    ASSERT_NE(select, nullptr);
    std::vector<std::string> names;
    for (int32_t i = 0; i < select->GetList()->GetItemCount(); ++i) names.push_back(select->GetList()->GetItem(i));
    EXPECT_EQ(names, (std::vector<std::string>{"a.qrf", "b.qrf"}));
    EXPECT_EQ(select->GetList()->GetCurSel(), 0);
}

TEST_F(LoginReplayTest, RecordedMapNamesWithPathCharactersAreRefused) {
    PutReplay("bad.qrf", 1, "..\\..\\evil");
    InstanceCReplayFileMgr()->SetFileName("Replay\\bad.qrf");
    mode->SendMsg(10031);
    Frame();
    EXPECT_EQ(mode->GetSubState(), 28);
    // Unlike a missing file, a refused map name does not end the mode: it goes back to state 26.
    EXPECT_TRUE(mode->IsLooping());
    EXPECT_EQ(mode->GetNextSubState(), 26);
    EXPECT_EQ(InstanceCReplayMgr()->GetPlayState(), 1);
}

// Fills the values of the last character and enters the two selection states in turn. State 19
// clears some of them, state 7 the rest, so that nothing is passed on to the next character.
TEST_F(LoginModeTest, CharacterSelectionResetsTheCharacterValues) {
    ASSERT_TRUE(CVessaQuestMgr::CreateInstance());
    InstanceCVessaQuestMgr()->ListedOngoingQuest(1);
    InstanceCVessaQuestMgr()->ListedOngoingQuest(2);
    g_gameCharacterValues.counters[4] = 9;
    g_gameCharacterValues.target = 77;
    CClientData* data = InstanceCClientData();
    data->m_ammoIndex = 12;
    data->m_loginCacheMap[1] = 2;
    data->m_loginCacheCounter = 5;
    data->m_loginCacheList = {{1, 2}, {3}};
    data->m_loginCacheGroups.resize(2);

    // The selection for the unified server comes first, because state 7 would already have cleared
    // what it should keep.
    mode->RequestState(19);
    Frame();
    EXPECT_EQ(g_gameCharacterValues.counters[4], 9);  // the unified-server selection keeps two
    EXPECT_EQ(g_gameCharacterValues.target, -1);
    EXPECT_EQ(data->m_ammoIndex, 0);

    // State 19 has already set this to 0, so it is set again to see that state 7 clears it too.
    data->m_ammoIndex = 12;
    // The last character's things: none of them is the next character's.
    ITEM_RECORD item{};
    item.index = 3;
    item.count = 1;
    data->m_inventory = {item};
    data->m_cart = {item};
    data->m_equipment[0] = item;
    data->m_costumeEquipment[0] = item;
    data->m_swapSet1[0] = item;
    data->m_swapSet2[0] = item;
    data->m_mailAttachments[0] = item;
    // A transformation of every kind the last character wore, and its
    // store search with a chosen shop.
    data->m_transformIds = {401, 402, 403};
    data->m_storeSearchFlag = 1;
    data->m_storeSearchConfirmFlag = 1;
    data->m_storeSearchSelectedAccount = 2000050;
    g_miniMapOverlay.storeSearchX = 20;
    g_miniMapOverlay.storeSearchY = 30;
    mode->RequestState(7);
    Frame();
    EXPECT_EQ(data->m_storeSearchFlag, 0);
    EXPECT_EQ(data->m_storeSearchConfirmFlag, 0);
    EXPECT_EQ(data->m_storeSearchSelectedAccount, -1);
    EXPECT_EQ(g_miniMapOverlay.storeSearchX, -1);
    EXPECT_EQ(g_miniMapOverlay.storeSearchY, -1);
    EXPECT_EQ(data->m_transformIds, (std::array<int32_t, 3>{-1, -1, -1}));
    EXPECT_EQ(data->GetPlayerTransformId(), -1);
    EXPECT_TRUE(data->m_inventory.empty());
    EXPECT_TRUE(data->m_cart.empty());
    // An empty place is one with a count of 0; the fixed places are emptied and not removed.
    EXPECT_EQ(data->m_equipment[0].count, 0);
    EXPECT_EQ(data->m_costumeEquipment[0].count, 0);
    EXPECT_EQ(data->m_swapSet1[0].count, 0);
    EXPECT_EQ(data->m_swapSet2[0].count, 0);
    EXPECT_EQ(data->m_mailAttachments[0].count, 0);  // put back, not put back again later
    EXPECT_EQ(g_gameCharacterValues.counters[4], 0);
    EXPECT_EQ(data->m_ammoIndex, 0);
    EXPECT_TRUE(InstanceCVessaQuestMgr()->Ongoing().empty());
    EXPECT_TRUE(data->m_loginCacheMap.empty());
    EXPECT_EQ(data->m_loginCacheCounter, 0);
    ASSERT_EQ(data->m_loginCacheList.size(), 2u);  // entries emptied in place
    EXPECT_TRUE(data->m_loginCacheList[0].empty());
    EXPECT_TRUE(data->m_loginCacheGroups.empty());
    CVessaQuestMgr::DestroyInstance();
}

// The windows are processed once a frame, with the drawing: not while the
// full-screen client is in the background.
TEST_F(LoginModeTest, WindowsAreProcessedOnlyInFramesThatDraw) {
    const int32_t wasActive = AppActive, wasFullScreen = g_3dDevice.m_fullScreen;
    const struct {
        int32_t active, fullScreen, calls;
    } cases[] = {{1, 1, 1}, {0, 0, 1}, {1, 0, 1}, {0, 1, 0}};
    // The windows go without processing in just one of the four cases: in the background and full
    // screen at once.
    for (const auto& c : cases) {
        AppActive = c.active;
        g_3dDevice.m_fullScreen = c.fullScreen;
        windows.onProcessCalls = 0;
        mode->OnUpdate();
        EXPECT_EQ(windows.onProcessCalls, c.calls) << "active " << c.active << ", full screen " << c.fullScreen;
    }
    AppActive = wasActive;
    g_3dDevice.m_fullScreen = wasFullScreen;
}

// Runs the road with a loopback web service. Entering the login window sets the managers'
// addresses, the character list brings the account's settings, and the map address those of the
// character.
TEST_F(LoginModeTest, TheRoadLoadsTheAccountAndCharacterSettingsFromTheWebService) {
    testsupport::HttpLoopbackServer web;
    // Every request gets the same small answer; the test looks at which requests are made and when
    // a load is complete.
    web.SetReply({200, {R"({"Type":2})"}, 0, false});
    const WebServiceHosts savedHosts = GetWebServiceHosts();
    GetWebServiceHosts().main = "127.0.0.1";
    GetWebServiceHosts().port = web.Port();
    // The script answers any key with the account address and the key behind it, so key Load ends
    // up as the load address.
    const std::string script = "function GetTableStringValueForC(t, k) return '" + web.Url("/account/") +
                               "' .. k end";
    ASSERT_EQ(testsupport::InstallDataScript(*InstanceCClientData(), script), "");
    ASSERT_TRUE(CWhisperBlockMgr::CreateInstance());
    ASSERT_TRUE(CCURLMgr::CreateInstance());
    ASSERT_TRUE(CAccountLinkedUserDataMgr::CreateInstance());
    ASSERT_TRUE(CCharacterLinkedUserDataMgr::CreateInstance());
    ASSERT_TRUE(NMessageMgr::CreateInstance());
    ASSERT_TRUE(CAsyncWorkMgr::CreateInstance(2));
    ASSERT_TRUE(InstanceCAsyncWorkMgr()->Start());
    ASSERT_TRUE(CEmblemDataMgr::CreateInstance());
    // A guild manager may exist already; the test destroys it later just when it made it.
    const bool ownGuildMgr = g_guildMgr == nullptr;
    if (ownGuildMgr) {
        ASSERT_TRUE(CGuildMgr::CreateInstance());
    }
    // An emblem version and a shop title from the last account, both of which the login window's
    // state has to drop.
    g_guildMgr->SetEmblemVersion(77, 3);
    InstanceCClientData()->m_storeBackup->m_title = "last account's shop";

    mode->OnChangeState(3);  // the login window: the managers read their addresses
    EXPECT_EQ(InstanceCAccountLinkedUserDataMgr()->GetLoadUrl(), web.Url("/account/Load"));
    EXPECT_EQ(InstanceCClientData()->m_storeBackup->m_loadUrl, web.Url("/MerchantStore/load"));
    EXPECT_EQ(InstanceCClientData()->m_storeBackup->m_saveUrl, web.Url("/MerchantStore/save"));
    EXPECT_EQ(InstanceCClientData()->m_storeBackup->m_title, "");
    EXPECT_EQ(g_guildMgr->GetEmblemVersion(77), 0) << "the guild table starts empty";
    EXPECT_EQ(InstanceCEmblemDataMgr()->GetUploadUrl(), web.Url("/account/Upload"));
    EXPECT_EQ(InstanceCEmblemDataMgr()->GetDownloadUrl(), web.Url("/account/Download"));
    if (ownGuildMgr) CGuildMgr::DestroyInstance();
    CEmblemDataMgr::DestroyInstance();
    ReachCharacterList(1);
    ASSERT_TRUE(web.WaitForRequests(1));
    EXPECT_EQ(web.Requests()[0].path, "/account/Load");
    EXPECT_EQ(web.Requests()[0].Field("AID"), "2000001");
    // The world name is the name of the server the player chose.
    EXPECT_EQ(web.Requests()[0].Field("WorldName"), "Alpha");

    InstanceCClientData()->m_selectedSlot = 0;
    mode->SendMsg(0, 10002);
    Frame();
    ASSERT_EQ(mode->GetSubState(), 9);
    servers.character.Send(testsupport::MapAddress(150000, "yrelle.gat", servers.map.Port()));
    ASSERT_TRUE(FramesUntil([&] { return mode->GetSubState() == 12; }));
    ASSERT_TRUE(web.WaitForRequests(2));
    // The second request comes with the map address, when it is known which character is played.
    EXPECT_EQ(web.Requests()[1].path, "/charconfig/load");
    EXPECT_EQ(web.Requests()[1].Field("GID"), "150000");
    EXPECT_EQ(web.Requests()[1].Field("WorldName"), "Alpha");

    // The frame completes the account's load.
    for (int i = 0; i < 5000 && !InstanceCAccountLinkedUserDataMgr()->IsLoaded(); ++i) {
        // The answer arrives on a worker thread, but the load counts as done when ProcessResponses
        // hands it over on this one.
        InstanceCAsyncWorkMgr()->ProcessResponses(1000);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(InstanceCAccountLinkedUserDataMgr()->IsLoaded());

    // Running transfers are broken off and the workers stopped first, so that no thread still uses
    // the managers destroyed below.
    InstanceCCURLMgr()->AbortTransfers();
    InstanceCAsyncWorkMgr()->Stop();
    CAsyncWorkMgr::DestroyInstance();
    NMessageMgr::DestroyInstance();
    CCharacterLinkedUserDataMgr::DestroyInstance();
    CAccountLinkedUserDataMgr::DestroyInstance();
    CCURLMgr::DestroyInstance();
    CWhisperBlockMgr::DestroyInstance();
    GetWebServiceHosts() = savedHosts;
}
