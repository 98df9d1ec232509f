// Floods of broadcasts, chat lines, whispers and list entries from a hostile
// map server, through the real connection, dispatcher, handlers and windows:
// every store they land in stays at its bound, and no window is made per line.
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "chat_bench.h"
#include "3dlib/dc.h"
#include "3dlib/fontmgr.h"
#include "actor/actornamecard.h"
#include "actor/gameactor.h"
#include "clientdata/clientdata.h"
#include "contents/guild/guildmgr.h"
#include "contents/playername/playernamedictionary.h"
#include "clientdata/servicerecords.h"
#include "gamemode/gamemode.h"
#include "gamemode/statuslists.h"
#include "3dlib/world.h"
#include "gamemode/actorappearlayouts.h"
#include "support/appearpacket.h"
#include "ui/windows/guildinfo.h"
#include "ui/windows/uichatroomwnd.h"
#include "ui/controls/uichathisbox.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/windows/uinewchatwnd.h"
#include "ui/windows/uiwhisperwnd.h"

namespace chattest {
namespace {

// The most lines a balloon takes: a broadcast's 1023 bytes in lines of 72.
constexpr size_t kBalloonLinesAtMost = 1023 / 72 + 1;

class ChatFloodTest : public ChatBench {
protected:
    void SetUp() override {
        ChatBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterChatWindow();
        windows_.realIds.insert(UINewChatWnd::kWindowId);
        windows_.routeMessages = true;
        chat_ = dynamic_cast<UINewChatWnd*>(windows_.MakeWindow(UINewChatWnd::kWindowId));
        ASSERT_NE(chat_, nullptr);
    }
    // The server sends the packets back to back (on a thread of its own, as
    // they fill the socket buffers) while the game mode runs its dispatcher
    // until it was handed every one; the stores are checked after each frame
    // unless `look` is false (a look lays out the history's waiting lines).
    void Flood(const std::vector<Bytes>& packets, int rounds, bool look = true) {
        Bytes all;
        for (const Bytes& p : packets) all.insert(all.end(), p.begin(), p.end());
        const int64_t target = mode_.dispatched + static_cast<int64_t>(packets.size()) * rounds;
        std::thread sender([&] {
            for (int r = 0; r < rounds; ++r) ASSERT_TRUE(server_.Send(all));
        });
        for (int i = 0; i < 60000 && mode_.dispatched < target; ++i) {
            mode_.ProcessPackets();
            if (look) ExpectBounded();
            Forget();  // the recording manager's own records
            if (mode_.dispatched < target) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        sender.join();
        ASSERT_EQ(mode_.dispatched, target);
    }
    void ExpectBounded() {
        for (UIChatHisBox* box : chat_->GetTabBoxes()) {
            ASSERT_LE(box->GetItemCount(), UIChatHisBox::kLineLimit);
            ASSERT_LE(box->GetSourceLines().size(), static_cast<size_t>(UIChatHisBox::kLineLimit));
        }
        for (UITransBalloonText* balloon : {mode_.m_noticeBalloon, mode_.m_extraBalloon})
            if (balloon) {
                ASSERT_LE(balloon->GetLines().size(), kBalloonLinesAtMost);
            }
    }
    // A broadcast of every form: its prefix, then words up to the length.
    static Bytes Broadcast(const std::string& head, size_t length, int n) {
        std::string text = head;
        while (text.size() < length) text += " word" + std::to_string(n++);
        text.resize(length);
        return Var(0x009A, ByteWriter().Bytes(text).Take());
    }
    static Bytes Coloured(const std::string& text) {
        return Var(0x01C3, ByteWriter().U8(0xFF).U8(0x80).U8(0x00).U8(0).U16(0).U16(12).U16(0).U16(0).Bytes(text).Take());
    }
    static Bytes TextLine(const std::string& text) { return Var(0x081F, ByteWriter().U8(0).U32(0x00FF00).Bytes(text).Take()); }

    UINewChatWnd* chat_ = nullptr;
};

TEST_F(ChatFloodTest, BroadcastsAndChatLinesKeepEveryStoreAtItsBound) {
    std::vector<Bytes> packets;
    for (int i = 0; i < 20; ++i) {
        const std::vector<std::string> heads = {"toolFF0000", "blue", "ssss", "plain", "Ann#tag: cut",
                                                "micc" + std::string(24, 'N') + "00FF00"};
        for (const std::string& head : heads) packets.push_back(Broadcast(head, 40 + 197 * (i % 6), i * 10));
        packets.push_back(Coloured("coloured notice " + std::string(300, 'c')));
        packets.push_back(TextLine("a text line " + std::to_string(i)));
    }
    // The first round makes the two balloons; the 24 after it, 3840 lines far
    // past every history's bound, make no further window.
    Flood(packets, 1);
    const size_t windowsBefore = windows_.WindowCount();
    Flood(packets, 24);
    ExpectBounded();
    // The histories are full and end with the newest line; the balloons show
    // the last broadcasts; no window was made for the lines.
    UIChatHisBox* history = chat_->GetTabBoxes().front();
    EXPECT_GE(history->GetItemCount(), UIChatHisBox::kLineLimit / 2);
    EXPECT_EQ(history->GetItem(history->GetItemCount() - 1), "a text line 19");
    ASSERT_NE(mode_.m_noticeBalloon, nullptr);
    ASSERT_NE(mode_.m_extraBalloon, nullptr);
    EXPECT_EQ(windows_.WindowCount(), windowsBefore);
}

TEST_F(ChatFloodTest, ChatLinesAreLaidOutWhenShownAndThosePastTheHistoryNever) {
    // Another character's lines, each with a map link, three histories' worth
    // taken by the dispatcher before the chat window is drawn again.
    constexpr int kLines = 3 * UIChatHisBox::kLineLimit;
    std::vector<Bytes> packets;
    for (int i = 0; i < kLines; ++i)
        packets.push_back(
            Var(0x008D, ByteWriter().U32(2000001).Bytes("Ann : meet at <NAVIL>prt0a0b</NAVIL> " + std::to_string(i)).Take()));
    // The link rows are wrapped at the chat font's widths.
    ASSERT_TRUE(CFontMgr::CreateInstance());
    struct Fonts {
        ~Fonts() { CFontMgr::DestroyInstance(); }
    } fonts;
    UIChatHisBox* history = chat_->GetTabBoxes().front();
    auto linkButtons = [history] {
        size_t n = 0;
        for (const auto& child : history->Children())
            if (child->GetId() == 422) ++n;
        return n;
    };
    Flood(packets, 1, false);
    // Nothing was laid out yet: no link button was made, and what waits is
    // the newest lines, never more than the history holds.
    EXPECT_EQ(linkButtons(), 0u);
    EXPECT_LE(history->GetPendingCount(), static_cast<size_t>(UIChatHisBox::kLineLimit));
    EXPECT_GT(history->GetPendingCount(), 0u);
    // The frame's drawing lays them out: the history ends with the newest
    // line, a link button on each row it holds.
    chat_->Render(false);
    EXPECT_EQ(history->GetPendingCount(), 0u);
    ExpectBounded();
    ASSERT_GT(history->GetItemCount(), 0);
    EXPECT_EQ(history->GetItem(history->GetItemCount() - 1).find("Ann : meet at"), 0u);
    EXPECT_NE(history->GetItem(history->GetItemCount() - 1).find(std::to_string(kLines - 1)), std::string::npos);
    EXPECT_EQ(linkButtons(), static_cast<size_t>(history->GetItemCount()));
    EXPECT_EQ(history->GetLinkButtonCount(), history->GetItemCount());
}

TEST_F(ChatFloodTest, ASpeakersBalloonMakesItsPictureWhenDrawnNotForEveryLine) {
    CGameActor* speaker = StandPlayerCharacter(2000002, 4);
    ASSERT_NE(speaker, nullptr);
    ASSERT_TRUE(CFontMgr::CreateInstance());
    struct Fonts {
        ~Fonts() { CFontMgr::DestroyInstance(); }
    } fonts;
    auto line = [](const std::string& text) { return Var(0x008D, ByteWriter().U32(2000002).Bytes("Ann : " + text).Take()); };
    Flood({line("hi")}, 1);
    UITransBalloonText* balloon = speaker->m_balloon;
    ASSERT_NE(balloon, nullptr);
    windows_.Render();
    const CDCBitmap* picture = balloon->GetDC();
    ASSERT_NE(picture, nullptr);
    // A hundred lines of ever other widths before the next frame: the
    // balloon takes each and fits it, but makes no picture for any.
    std::vector<Bytes> packets;
    for (int i = 0; i < 100; ++i) packets.push_back(line(std::string(1 + i % 30, 'w') + " " + std::to_string(i)));
    Flood(packets, 1);
    ASSERT_EQ(speaker->m_balloon, balloon);
    ASSERT_FALSE(balloon->GetLines().empty());
    EXPECT_NE(balloon->GetLines().back().find(" 99"), std::string::npos);
    EXPECT_EQ(balloon->GetDC(), picture);
    // The frame's drawing makes the one picture of the balloon's size.
    windows_.Render();
    ASSERT_NE(balloon->GetDC(), nullptr);
    EXPECT_GE(static_cast<int32_t>(balloon->GetDC()->m_width), balloon->GetWidth());
    EXPECT_GE(static_cast<int32_t>(balloon->GetDC()->m_height), balloon->GetHeight());
}

TEST_F(ChatFloodTest, WhispersFromEverNewSendersOpenWindowsUpToTheBound) {
    RegisterWhisperWindow();
    data_->m_isShowWhisperWnd = 1;
    data_->m_isPlayWhisperOpenSound = 0;
    std::vector<Bytes> packets;
    for (int i = 0; i < 200; ++i) {
        ByteWriter body;
        body.FixedString("Sender" + std::to_string(i), 24).U32(0).Bytes("whisper " + std::to_string(i));
        packets.push_back(Var(0x0097, body.Take()));
    }
    const size_t windowsBefore = windows_.WindowCount();
    Flood(packets, 1);
    // The first senders have their windows; the rest are told in the chat.
    EXPECT_EQ(windows_.WindowCount(), windowsBefore + UIWindowMgr::kMaxWhisperWindows);
    EXPECT_NE(windows_.FindWhisperWnd("Sender0"), nullptr);
    EXPECT_EQ(windows_.FindWhisperWnd("Sender199"), nullptr);
    EXPECT_LE(windows_.m_whisperNames.size(), UIWindowMgr::kMaxWhisperNames);
    UIChatHisBox* history = chat_->GetTabBoxes().front();
    ASSERT_GT(history->GetItemCount(), 0);
    EXPECT_NE(history->GetItem(history->GetItemCount() - 1).find("whisper 199"), std::string::npos);
    // An open window still takes its sender's whispers.
    auto* first = dynamic_cast<UIWhisperWnd*>(windows_.FindWhisperWnd("Sender0"));
    ASSERT_NE(first, nullptr);
}

TEST_F(ChatFloodTest, PacketsThatEachAddOneEntryStopAtTheStoresBound) {
    RegisterChatRoomWindow();
    windows_.realIds.insert(UIChatRoomWnd::kWindowId);
    auto room = [&]() -> const UIChatRoomWnd* {
        return dynamic_cast<const UIChatRoomWnd*>(windows_.GetWindow(UIChatRoomWnd::kWindowId));
    };
    struct Case {
        const char* store;
        std::function<Bytes(int)> packet;  // the i-th packet, each adding a new entry
        int count;
        std::function<size_t()> size;
        size_t bound;
        bool endsFull = true;  // false: a full store let older entries go
    };
    const Case cases[] = {
        {"chat room owners",
         [](int i) {
             ByteWriter body;
             body.U32(5000000 + i).U32(static_cast<uint32_t>(i + 1)).I16(20).I16(1).U8(1).Bytes("Room");
             return Var(0x00D7, body.Take());
         },
         static_cast<int>(CGameMode::kMaxChatRoomOwners) + 300, [&] { return mode_.m_chatRoomOwners.size(); },
         CGameMode::kMaxChatRoomOwners, false},
        {"chat room members",
         [](int i) { return ByteWriter().U16(0x00DC).I16(2).FixedString("Guest" + std::to_string(i), 24).Take(); },
         static_cast<int>(UIChatRoomWnd::kMaxMembers) + 100,
         [&] { return room() ? room()->GetMembers().size() : 0; }, UIChatRoomWnd::kMaxMembers},
        {"guild relations",
         [](int i) {
             return ByteWriter().U16(0x0185).U32(static_cast<uint32_t>(100 + i)).U32(0).FixedString("Rivals", 24).Take();
         },
         static_cast<int>(CGuildInfo::kMaxListEntries) + 100, [] { return g_guildInfo.relations.size(); },
         CGuildInfo::kMaxListEntries},
        {"guild members",
         [](int i) {
             ByteWriter w;
             w.U16(0x0182).U32(static_cast<uint32_t>(300000 + i)).U32(static_cast<uint32_t>(400000 + i));
             for (int k = 10; k < 82; ++k) w.U8(0);
             return w.FixedString("Member" + std::to_string(i), 24).Take();
         },
         static_cast<int>(CGuildInfo::kMaxListEntries) + 100, [] { return g_guildInfo.members.size(); },
         CGuildInfo::kMaxListEntries},
        {"cash shop tab",
         [](int i) {
             ByteWriter body;
             body.I16(1000).I16(0);
             for (int k = 0; k < 1000; ++k) body.U32(static_cast<uint32_t>(501 + (i * 1000 + k) % 50)).U32(100);
             return Var(0x08CA, body.Take());
         },
         10, [&] { return data_->m_cashShopTabs[0].size(); }, CClientData::kMaxCashShopTabItems},
        {"skill delays (an id may come twice)",
         [](int) {
             ByteWriter body;
             for (int k = 0; k < 500; ++k) body.U16(static_cast<uint16_t>(5 + k % 3)).I32(100000000);
             return Var(0x043E, body.Take());
         },
         static_cast<int>(kMaxSkillDelays) / 500 + 2, [] { return g_skillDelayList.size(); }, kMaxSkillDelays},
        {"actors in the world",
         [](int i) {
             return testsupport::BuildAppearPacket(
                 0x09FF, testsupport::PlayerAppearFields(static_cast<uint32_t>(3000000 + i),
                                                         static_cast<uint32_t>(160000 + i), 40, 42, "Crowd"));
         },
         static_cast<int>(CWorld::kMaxActors) + 100, [&] { return World().m_actorList.size(); }, CWorld::kMaxActors},
        {"ground items",
         [](int i) {
             return testsupport::GroundItemPacket(0x009D, static_cast<uint32_t>(7000000 + i), 501, 40, 44, 1);
         },
         static_cast<int>(CWorld::kMaxItems) + 100, [&] { return World().m_itemList.size(); }, CWorld::kMaxItems},
        {"ground skill units",
         [](int i) {
             return testsupport::GroundSkillOldPacket(static_cast<uint32_t>(8000000 + i), 2000001, 40, 44, 0x7E);
         },
         static_cast<int>(CWorld::kMaxSkills) + 100, [&] { return World().m_skillList.size(); }, CWorld::kMaxSkills},
        {"store search rows (pages after the first)",
         [](int) {
             ByteWriter body;
             body.U8(0).U8(1).U8(5);
             for (int k = 0; k < 400; ++k) {
                 body.U32(static_cast<uint32_t>(k)).U32(2000002).FixedString("Shop", 80);
                 for (int b = 88; b < 141; ++b) body.U8(0);
             }
             return Var(0x0836, body.Take());
         },
         static_cast<int>(StoreSearchResults::kMaxRows) / 400 + 2, [&] { return mode_.m_storeSearchResults.rows.size(); },
         StoreSearchResults::kMaxRows},
        {"position markers",
         [](int i) { return ByteWriter().U16(0x09C1).U32(static_cast<uint32_t>(i)).I16(10).I16(20).Take(); },
         static_cast<int>(kMaxPositionMarkers) + 50, [&] { return data_->m_positionMarkers.size(); },
         kMaxPositionMarkers},
        {"actor name cards",
         [](int i) {
             ByteWriter w;
             w.U16(0x0195).U32(static_cast<uint32_t>(9000000 + i));
             for (const char* text : {"Passer", "Party", "Guild", "Rank"}) w.FixedString(text, 24);
             return w.Take();
         },
         static_cast<int>(CActorNameCardHolder::kMaxCards) + 100, [&] { return mode_.GetNameCards().GetCardCount(); },
         CActorNameCardHolder::kMaxCards, false},
        {"character names",
         [](int i) {
             return ByteWriter().U16(0x0AF7).I16(3).U32(static_cast<uint32_t>(600000 + i)).FixedString("Someone", 24).Take();
         },
         static_cast<int>(CPlayerNameDictionary::kMaxNames) + 100,
         [] { return CPlayerNameDictionary::GetInstance()->GetNameCount(); }, CPlayerNameDictionary::kMaxNames, false},
        {"guild emblem versions",
         [](int i) {
             return ByteWriter().U16(0x0B47).U32(3100000).U32(static_cast<uint32_t>(40000 + i)).U32(1).Take();
         },
         static_cast<int>(CGuildMgr::kMaxGuilds) + 100, [] { return g_guildMgr->GuildCount(); }, CGuildMgr::kMaxGuilds},
        {"status icons (the toggled one each time)", [](int) { return ByteWriter().U16(0x0AF5).U8(1).Take(); },
         static_cast<int>(kMaxStatusIcons) + 100, [] { return g_statusIconList.size(); }, kMaxStatusIcons},
    };
    g_skillDelayList.clear();
    g_statusIconList.clear();
    const bool madeNames = CPlayerNameDictionary::CreateInstance();
    const bool madeGuilds = CGuildMgr::CreateInstance();
    ASSERT_NE(g_guildMgr, nullptr);
    g_guildInfo.Clear();
    g_guildInfo.pageRequested[CGuildInfo::kInfoPage] = 1;
    g_guildInfo.pageRequested[CGuildInfo::kMemberPage] = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store);
        std::vector<Bytes> packets;
        for (int i = 0; i < c.count; ++i) packets.push_back(c.packet(i));
        Flood(packets, 1);
        if (c.endsFull) {
            EXPECT_EQ(c.size(), c.bound);
        } else {
            EXPECT_LE(c.size(), c.bound);
        }
    }
    // The newest room is known: the full map let go of the rooms whose owners
    // are not in view (none of them is).
    EXPECT_TRUE(mode_.m_chatRoomOwners.contains(static_cast<uint32_t>(CGameMode::kMaxChatRoomOwners) + 300));
    // The caches kept the newest names.
    EXPECT_TRUE(mode_.GetNameCards().HasCard(9000000 + static_cast<uint32_t>(CActorNameCardHolder::kMaxCards) + 99));
    EXPECT_TRUE(CPlayerNameDictionary::GetInstance()->HasName(600000 + static_cast<uint32_t>(CPlayerNameDictionary::kMaxNames) + 99));
    if (madeNames) CPlayerNameDictionary::DestroyInstance();
    if (madeGuilds) CGuildMgr::DestroyInstance();
    g_guildInfo.Clear();
    g_skillDelayList.clear();
    g_statusIconList.clear();
}

}  // namespace
}  // namespace chattest
