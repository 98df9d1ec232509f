// A replay's start state on the handler bench: the actors, boards, progress
// bar, ground objects and interaction block of the recording come back at the
// map entry of playback, through the real handlers; damaged chunks restore
// what they can and never read past a record.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/actornamecard.h"
#include "actor/gameactor.h"
#include "actor/item.h"
#include "actor/skill.h"
#include "base/bytewriter.h"
#include "clientdata/clientdata.h"
#include "clientdata/replaychunk.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/cooltimermgr.h"
#include "gamemode/statuslists.h"
#include "platform/clock.h"
#include "gamemode/actorappearlayouts.h"
#include "gamemode/chatroominfo.h"
#include "support/handlerbench.h"
#include "support/replay_writer.h"
#include "ui/controls/uititleboards.h"
#include "ui/uiwindowmgr.h"

namespace {

using testsupport::Bytes;

constexpr uint32_t kWalkerAid = 610001, kWalkerGid = 710001;
// The damaged chunk test uses kWalkerAid + 1 for its second actor, which is this same 610002, so
// the two must not be used together in one test.
constexpr uint32_t kFigureAid = 610002;
constexpr uint32_t kRoomId = 4242;

Bytes StandingPlayer(uint32_t aid, uint32_t gid, int x, int y, const std::string& name) {
    return testsupport::BuildAppearPacket(0x09FF, testsupport::PlayerAppearFields(aid, gid, x, y, name));
}

// A chat room record as recorded: the id field left 0, the length field,
// owner, room, limit, members, kind and the title without its terminator.
Bytes ChatRoomRecord(uint32_t owner, const std::string& title, int lengthField = -1) {
    ByteWriter w;
    // The head is 2+2+4+4+2+2+1 = 17 bytes, so a title of 70 gives a length field of 87. A
    // lengthField of zero or more replaces that sum, which lets a test make the field disagree
    // with the bytes that follow.
    w.U16(0).U16(static_cast<uint16_t>(lengthField < 0 ? 17 + title.size() : lengthField)).U32(owner).U32(kRoomId);
    w.I16(20).I16(3).U8(1).Bytes(title);
    return w.Take();
}

// 2+4+80 = 86 bytes whatever the title's length, since the field is padded. Unlike the chat room
// record, this one carries its packet id.
Bytes ShopSignRecord(uint32_t owner, const std::string& title) {
    return ByteWriter().U16(0x0131).U32(owner).FixedString(title, 80).Take();
}

// Ten bytes with the seconds in the last four, so a record cut by a single byte loses part of the
// time.
Bytes ProgressBarRecord(uint32_t seconds) { return ByteWriter().U16(0x02F0).U32(0).U32(seconds).Take(); }

// A figure as recorded: 63 bytes whose id field is 0.
Bytes FigureRecord(uint32_t aid, int x, int y, const std::string& name) {
    ByteWriter w;
    // This line fills 25 bytes; the six shorts below bring it to 37, the name to 61 and the last
    // short to 63.
    w.U16(0).U32(aid).U32(4).I16(static_cast<int16_t>(x)).I16(static_cast<int16_t>(y)).U8(1).I16(5).U32(1101).U32(0);
    w.I16(21).I16(22).I16(23).I16(2).I16(0).I16(0).FixedString(name, 24).I16(1);
    return w.Take();
}

// The mount of a character as recorded: status 1149 with its value, the id
// field left 0.
Bytes MountRecord(uint32_t aid, int32_t value) {
    // The value is the third of the five 32-bit numbers, at offset 16 of 28 bytes. It comes back
    // as the character's m_bodyMode.
    return ByteWriter().U16(0).U32(aid).U16(1149).I32(9999).I32(9999).I32(value).I32(0).I32(0).Take();
}

// One tagged record written by hand (a length that need not fit).
void PutRecord(ByteWriter& w, uint16_t tag, uint32_t length, const Bytes& payload = {}) {
    // The head is six bytes, a 16-bit tag and a 32-bit length. The length is written as given and
    // not checked against the payload, which is how the tests make records that claim more than
    // they hold.
    w.U16(tag).U32(length).Bytes(payload.data(), payload.size());
}

// A player character that keeps the texts of the boards it is asked to show.
class BoardWatcher : public CPc {
public:
    // The arguments carry pointers as integers, so the room and the title are copied here and stay
    // readable after the sender's own objects are gone. The message still goes on to CPc, so the
    // real board handling runs as well.
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override {
        if (message == ACTOR_MSG_SHOW_CHAT_ROOM_TITLE) rooms.push_back(*reinterpret_cast<const ChatRoomInfo*>(arg1));
        if (message == ACTOR_MSG_SHOW_SHOP_TITLE) shopTitles.emplace_back(reinterpret_cast<const char*>(arg1));
        CPc::SendMsg(sender, message, arg1, arg2, arg3, arg4);
    }
    // One entry for each message received, in order. A size of 1 therefore also shows that a board
    // was not announced twice.
    std::vector<ChatRoomInfo> rooms;
    std::vector<std::string> shopTitles;
};

// Runs the restore either through a whole replay file with EnterPlayback, or by handing a chunk or
// record straight to mode_ in the map the bench has already entered.
class ReplayChunksTest : public testsupport::HandlerBench {
protected:
    // The replay manager is shared by the whole process, so a play state or an open file left here
    // would reach the next test. Both are put back before the bench itself is taken down.
    void TearDown() override {
        InstanceCReplayMgr()->SetPlayState(CReplayMgr::STATE_IDLE);
        InstanceCReplayMgr()->CloseFile();
        HandlerBench::TearDown();
    }
    // Leaves the map and enters it again as the playback of a replay
    // holding these chunks.
    void EnterPlayback(const std::map<int, std::vector<uint8_t>>& chunks) {
        // The keys of chunks are the numbers the file stores them under. They are separate from
        // the begin tag inside each chunk, and the restore depends on both.
        ReplayFileContent content;
        content.info = ReplayInfo(1, "Watcher", "small", 1);
        content.chunks = chunks;
        const std::vector<uint8_t> bytes = WriteReplayFile(content);
        dir_.Write("Replay/start.qrf", std::string(bytes.begin(), bytes.end()));
        ASSERT_TRUE(InstanceCReplayMgr()->OpenForReading("Replay/start.qrf"));
        // The bench is already in a map, so that one is left before OnInit enters it anew. The
        // file must be open and the play state set by then, because the chunks are restored during
        // the map entry.
        mode_.OnExit();
        // The login mode hands a chosen replay over with its clock standing.
        InstanceCReplayMgr()->SetPlayState(CReplayMgr::STATE_PAUSED);
        mode_.OnInit("small.rsw");
        // A failed ASSERT returns from this helper alone and the calling test runs on. Callers
        // that go on to use the world check HasFatalFailure() first.
        ASSERT_NE(mode_.m_world, nullptr);
        ASSERT_NE(mode_.m_world->m_player, nullptr);
    }
    // The world takes ownership of the actor. The returned pointer is borrowed and is good for as
    // long as the actor stays in the world. The id is set before the actor is added.
    BoardWatcher* AddWatcher(uint32_t aid) {
        auto watcher = std::make_unique<BoardWatcher>();
        watcher->SetAID(static_cast<int32_t>(aid));
        return static_cast<BoardWatcher*>(World().AddActor(std::move(watcher)));
    }
};

TEST_F(ReplayChunksTest, PlaybackStartsWithTheRecordedActorsBoardsAndGroundObjects) {
    const std::string roomTitle(70, 'r');
    const std::string shopTitle = "Fresh herbs";
    ReplayChunkWriter actors(10000);
    // The walker's appearance is written ahead of the records that name it by id, so the actor
    // stands before its boards and mount arrive. The progress bar record has 0 in its id field and
    // shows on the player.
    actors.Payload(217, StandingPlayer(kWalkerAid, kWalkerGid, 44, 45, "Orrin"))
        .Payload(201, ChatRoomRecord(kWalkerAid, roomTitle))
        .Payload(202, ShopSignRecord(kWalkerAid, shopTitle))
        .Payload(203, ProgressBarRecord(7))
        .Payload(218, FigureRecord(kFigureAid, 46, 47, "Sella"))
        .Payload(401, MountRecord(kWalkerAid, 2));
    // A ground item record two bytes short is filled with zeros (its
    // sub-cell), a skill unit record as recorded.
    Bytes item = testsupport::GroundItemPacket(0x009D, 500001, 512, 41, 42, 3);
    // The full packet has 19 bytes. Cutting it to 17 takes off the last two and leaves the amount,
    // at offsets 15 and 16, whole.
    item.resize(17);
    ReplayChunkWriter items(15000);
    items.Payload(207, item);
    ReplayChunkWriter skills(17000);
    skills.Payload(205, testsupport::GroundSkillOldPacket(520001, kWalkerAid, 43, 43, 0x7E));
    ReplayChunkWriter modeFlag(14000);
    modeFlag.Int(14011, 1);
    // Chunk 14 begins with tag 10000, 15 with 15000, 16 with 17000 and 22 with 14000. A chunk
    // whose begin tag does not fit its number is not restored.
    EnterPlayback({{14, actors.Finish()}, {15, items.Finish()}, {16, skills.Finish()}, {22, modeFlag.Finish()}});
    ASSERT_FALSE(HasFatalFailure());

    CGameActor* walker = Actor(kWalkerAid);
    ASSERT_NE(walker, nullptr);
    int32_t x = 0, y = 0;
    CellOf(*walker, x, y);
    EXPECT_EQ(x, 44);
    EXPECT_EQ(y, 45);
    EXPECT_EQ(mode_.GetNameCards().GetName(kWalkerAid), "Orrin");
    ASSERT_NE(dynamic_cast<CPc*>(walker), nullptr);
    EXPECT_EQ(dynamic_cast<CPc*>(walker)->m_bodyMode, 2);  // the recorded mount
    // The chat room board: the title cut to 60 bytes, the room's owner kept.
    ASSERT_NE(walker->m_chatRoomTitle, nullptr);
    EXPECT_EQ(walker->m_chatRoomTitle->GetTitle(), roomTitle.substr(0, 60));
    EXPECT_EQ(walker->m_chatRoomTitle->GetRoomId(), static_cast<int32_t>(kRoomId));
    EXPECT_EQ(walker->m_chatRoomTitle->GetRoomType(), 1);
    EXPECT_EQ(mode_.m_chatRoomOwners.at(kRoomId), kWalkerAid);
    ASSERT_NE(walker->m_shopTitle, nullptr);
    EXPECT_EQ(walker->m_shopTitle->GetShownTitle(), shopTitle);
    // The player's progress bar runs for the recorded seconds.
    CGameActor* player = World().m_player;
    ASSERT_NE(player->m_castGauge, nullptr);
    // The start depends on the clock, so the distance between the two times is compared: 7 seconds
    // give 7000.
    EXPECT_EQ(player->m_castEndTime - player->m_castBeginTime, 7000u);
    EXPECT_EQ(data_->m_progressBarRunning, 1);
    // The figure, whose record carries no packet id, is a character too.
    CGameActor* figure = Actor(kFigureAid);
    ASSERT_NE(figure, nullptr);
    auto* figurePc = dynamic_cast<CPc*>(figure);
    ASSERT_NE(figurePc, nullptr);
    EXPECT_EQ(figurePc->m_bodyStyle, 1);  // read as the version that carries it
    EXPECT_EQ(mode_.GetNameCards().GetName(kFigureAid), "Sella");
    CellOf(*figure, x, y);
    EXPECT_EQ(x, 46);
    // Ground objects and the interaction block.
    EXPECT_NE(World().GetItem(500001), nullptr);
    EXPECT_NE(World().GetSkill(520001), nullptr);
    EXPECT_EQ(mode_.m_interactionBlock, 1);
}

// The recording's chat option brings the chat window up as the playback starts.
TEST_F(ReplayChunksTest, PlaybackShowsTheChatByTheRecordingsOption) {
    // With the window gone first, the one found below must have been made by the playback. No
    // chunk is needed for it, as the empty map shows.
    windows_.DeleteWindow(1);
    EnterPlayback({});
    UIWindow* chat = windows_.GetWindow(1);
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->GetShow(), 1);
}

TEST_F(ReplayChunksTest, TheRecordedBodyModeComesBackOnThePlayer) {
    // Tag 2039 in chunk 4 has to reach two places, the player's actor and the value kept in the
    // client data, and both are checked below.
    EnterPlayback({{4, ReplayChunkWriter(2000).Int(2039, 2).Finish()}});
    ASSERT_FALSE(HasFatalFailure());
    auto* player = dynamic_cast<CPc*>(World().m_player);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->m_bodyMode, 2);
    EXPECT_EQ(data_->m_playerActorValue, 2);
}

TEST_F(ReplayChunksTest, DamagedActorChunksRestoreWhatTheyCanAndReportWhereTheyStopped) {
    const Bytes actor = StandingPlayer(kWalkerAid, kWalkerGid, 44, 45, "Orrin");
    const Bytes other = StandingPlayer(kWalkerAid + 1, kWalkerGid + 1, 46, 45, "Pell");
    struct Case {
        const char* what;
        Bytes body;
        // The expected return value: the offset in the body where the walk stopped, or -1 when the
        // chunk has no usable begin record.
        int32_t stop;
        bool first, second;
    };
    // The actor record behind the wrong begin tag is sound, so its absence shows that the chunk
    // was refused as a whole.
    ByteWriter wrongBegin;
    PutRecord(wrongBegin, 15000, 0);
    PutRecord(wrongBegin, 217, static_cast<uint32_t>(actor.size()), actor);
    ByteWriter unknownTag;
    PutRecord(unknownTag, 10000, 0);
    // Five bytes under a tag the restore does not know, 11 with the head. The length alone lets
    // the walk step over them to the actor behind.
    PutRecord(unknownTag, 999, 5, {1, 2, 3, 4, 5});
    PutRecord(unknownTag, 217, static_cast<uint32_t>(actor.size()), actor);
    PutRecord(unknownTag, 10001, 0);
    PutRecord(unknownTag, 217, static_cast<uint32_t>(other.size()), other);  // after the end
    ByteWriter overlong;
    PutRecord(overlong, 10000, 0);
    PutRecord(overlong, 217, static_cast<uint32_t>(actor.size()), actor);
    // Claims 1000 bytes and holds 20. The walk must stop at the start of this record and keep the
    // actor before it.
    PutRecord(overlong, 217, 1000, Bytes(other.begin(), other.begin() + 20));
    ByteWriter cutHead;
    PutRecord(cutHead, 10000, 0);
    PutRecord(cutHead, 217, static_cast<uint32_t>(actor.size()), actor);
    // Three bytes of a six-byte head, so even the length cannot be read.
    cutHead.U16(217).U8(4);
    // Six bytes of begin record, six of the actor's head and then the actor. The unknown tag case
    // adds 11 for the skipped record and 6 for the end record, so a regular end is counted in
    // while a broken record is not.
    const int32_t oneActor = static_cast<int32_t>(12 + actor.size());
    // In the second case 0x10, 0x27 is 10000 with the low byte first: the right tag, but with one
    // byte of its length.
    const Case cases[] = {
        {"empty", {}, -1, false, false},
        {"begin record cut short", {0x10, 0x27, 0}, -1, false, false},
        {"another begin tag", wrongBegin.Take(), -1, false, false},
        {"unknown tag skipped, end stops", unknownTag.Take(), oneActor + 11 + 6, true, false},
        {"length past the body", overlong.Take(), oneActor, true, false},
        {"record head cut short", cutHead.Take(), oneActor, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mode_.RestoreActorChunk(c.body), c.stop) << c.what;
        EXPECT_EQ(Actor(kWalkerAid) != nullptr, c.first) << c.what;
        EXPECT_EQ(Actor(kWalkerAid + 1) != nullptr, c.second) << c.what;
        // The cases share one world, so an actor left over would make a later case look restored.
        // The calls also run for ids that were never added.
        World().RemoveActor(kWalkerAid);
        World().RemoveActor(kWalkerAid + 1);
    }
}

TEST_F(ReplayChunksTest, ShortRecordsOfTheBoardsAndTheProgressBarAreDropped) {
    BoardWatcher* watcher = AddWatcher(kWalkerAid);
    ASSERT_NE(watcher, nullptr);
    Bytes shortRoom = ChatRoomRecord(kWalkerAid, "");
    // One byte less than the 17-byte head, which cuts off the room kind.
    shortRoom.resize(16);
    Bytes shortSign = ShopSignRecord(kWalkerAid, "x");
    shortSign.resize(85);
    Bytes shortBar = ProgressBarRecord(9);
    shortBar.resize(9);
    ByteWriter w;
    PutRecord(w, 10000, 0);
    PutRecord(w, 201, static_cast<uint32_t>(shortRoom.size()), shortRoom);
    PutRecord(w, 202, static_cast<uint32_t>(shortSign.size()), shortSign);
    PutRecord(w, 203, static_cast<uint32_t>(shortBar.size()), shortBar);
    PutRecord(w, 10001, 0);
    const Bytes body = w.Take();
    // The lengths in the heads match the shortened bytes, so the chunk itself is well formed and
    // the walk reaches its end. Just the contents are refused, and the checks below show that
    // neither the boards nor the shared state were touched.
    EXPECT_EQ(mode_.RestoreActorChunk(body), static_cast<int32_t>(body.size()));
    EXPECT_TRUE(watcher->rooms.empty());
    EXPECT_TRUE(watcher->shopTitles.empty());
    EXPECT_TRUE(mode_.m_chatRoomOwners.empty());
    EXPECT_EQ(World().m_player->m_castGauge, nullptr);
    EXPECT_EQ(data_->m_progressBarRunning, 0);
}

TEST_F(ReplayChunksTest, TheAppliersCutTitlesToTheirBoards) {
    BoardWatcher* watcher = AddWatcher(kWalkerAid);
    ASSERT_NE(watcher, nullptr);
    const std::string longTitle(100, 't');
    struct Case {
        const char* what;
        Bytes body;
        std::string title;
    };
    // The title's length comes from the length field less the 17-byte head, bounded by the bytes
    // present and by 60. A field of 400 would mean 383 characters but gives the 20 there are, and
    // a field of 5 gives an empty title. The explicit 5 in the last case keeps the zero and the
    // "cd" behind it in the record.
    const Case rooms[] = {
        {"long title", ChatRoomRecord(kWalkerAid, longTitle.substr(0, 70)), longTitle.substr(0, 60)},
        {"length field past the body", ChatRoomRecord(kWalkerAid, longTitle.substr(0, 20), 400), longTitle.substr(0, 20)},
        {"length field inside the head", ChatRoomRecord(kWalkerAid, longTitle.substr(0, 20), 5), ""},
        {"title ending in a zero", ChatRoomRecord(kWalkerAid, std::string("ab\0cd", 5)), "ab"},
    };
    for (const Case& c : rooms) {
        // The watcher is shared by the cases, and rooms[0] must be the board of the current one.
        watcher->rooms.clear();
        mode_.ApplyRecordedChatRoom(c.body);
        ASSERT_EQ(watcher->rooms.size(), 1u) << c.what;
        EXPECT_EQ(watcher->rooms[0].title, c.title) << c.what;
        EXPECT_EQ(watcher->rooms[0].users, 3) << c.what;
        EXPECT_EQ(watcher->rooms[0].limit, 20) << c.what;
        EXPECT_EQ(watcher->rooms[0].roomId, static_cast<int32_t>(kRoomId)) << c.what;
    }
    // A shop title fills its 80 bytes without a terminator: all 80 are shown.
    ByteWriter sign;
    // Written as raw bytes, so the record ends with the last letter of the title. The reader has
    // to stop at the width of the field, because no zero follows within the record.
    sign.U16(0x0131).U32(kWalkerAid).Bytes(longTitle.substr(0, 80));
    mode_.ApplyRecordedShopSign(sign.Take());
    ASSERT_EQ(watcher->shopTitles.size(), 1u);
    EXPECT_EQ(watcher->shopTitles[0], longTitle.substr(0, 80));

    // The progress bar counts whole seconds in milliseconds.
    mode_.ApplyRecordedProgressBar(ProgressBarRecord(3));
    CGameActor* player = World().m_player;
    ASSERT_NE(player->m_castGauge, nullptr);
    EXPECT_EQ(player->m_castEndTime - player->m_castBeginTime, 3000u);
    EXPECT_EQ(data_->m_progressBarRunning, 1);
}

TEST_F(ReplayChunksTest, GroundRecordsLongerThanTheirPacketAreCutAndChunksWithAnotherBeginAreIgnored) {
    // A ground item record with six bytes more than its packet: the item
    // comes, and the walk goes on after the whole record.
    Bytes longItem = testsupport::GroundItemPacket(0x009D, 500001, 512, 41, 42, 3);
    // The record grows from 19 to 25 bytes. If the walk went on by the packet's length instead of
    // the record's, it would take the filler for the next head and miss item 500002.
    longItem.insert(longItem.end(), {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
    ReplayChunkWriter items(15000);
    items.Payload(207, longItem).Payload(207, testsupport::GroundItemPacket(0x009D, 500002, 512, 43, 42, 1));
    // Skill units under the begin tag of another chunk, and an interaction
    // block record of eight bytes, which keeps its first four.
    ReplayChunkWriter skills(15000);
    // The record is the same as one that is restored elsewhere. What keeps the skill out is the
    // begin tag 15000 where chunk 16 needs 17000.
    skills.Payload(205, testsupport::GroundSkillOldPacket(520001, kWalkerAid, 43, 43, 0x7E));
    ReplayChunkWriter modeFlag(14000);
    // Stored with the low half first, the number begins with the four bytes of 3, and the 7 behind
    // them must not reach the block.
    modeFlag.Int64(14011, 0x0000000700000003);
    EnterPlayback({{15, items.Finish()}, {16, skills.Finish()}, {22, modeFlag.Finish()}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(World().GetItem(500001), nullptr);
    EXPECT_NE(World().GetItem(500002), nullptr);
    EXPECT_EQ(World().GetSkill(520001), nullptr);
    EXPECT_EQ(mode_.m_interactionBlock, 3);
}

TEST_F(ReplayChunksTest, ALiveChatRoomPacketShowsTheSameBoard) {
    BoardWatcher* watcher = AddWatcher(kWalkerAid);
    ASSERT_NE(watcher, nullptr);
    Bytes live = ChatRoomRecord(kWalkerAid, std::string(64, 'q'));
    // The recorded id field is 0, so setting its low byte makes the id 0x00D7. The rest of the
    // record already has the form of the live packet.
    live[0] = 0xD7;
    Feed(live);
    ASSERT_EQ(watcher->rooms.size(), 1u);
    EXPECT_EQ(watcher->rooms[0].title, std::string(60, 'q'));
    EXPECT_EQ(mode_.m_chatRoomOwners.at(kRoomId), kWalkerAid);
}

}  // namespace

namespace {

// Uses the same fixture for the other direction: what the game mode builds or records is fed back
// through its own restore.
class ReplayBuildersTest : public ReplayChunksTest {};

TEST_F(ReplayBuildersTest, TheBuiltChunksComeBackThroughTheRestore) {
    // The times below are set from this moment, and the exact 5000 expected later holds as long as
    // the clock does not move before BuildStatusChunk reads it.
    const uint32_t now = platform::timeGetTime();
    Feed({StandingPlayer(kWalkerAid, kWalkerGid, 44, 45, "Orrin"),
          testsupport::GroundItemPacket(0x009D, 500001, 512, 41, 42, 7),
          testsupport::GroundSkillOldPacket(520001, kWalkerAid, 43, 43, 0x7E),
          ByteWriter().U16(0x0131).U32(kWalkerAid).FixedString("Fresh herbs", 80).Take()});
    ASSERT_NE(World().GetItem(500001), nullptr);
    // The count is read back from the item's shown text.
    World().GetItem(500001)->m_text = "Word 7abc";
    // Status 30 has a total of 8000 with 5000 left, and status 31 has no end.
    g_statusIconList = {StatusIconEntry{30, now + 5000, 2, 8000, 5000}, StatusIconEntry{31, StatusIconEntry::kNoEnd}};
    mode_.m_interactionBlock = 3;
    // All chunks are built while the live map still stands, since EnterPlayback leaves that map
    // before it restores them.
    const std::map<int, std::vector<uint8_t>> chunks = {
        {14, mode_.BuildActorChunk()},      {15, mode_.BuildGroundItemChunk()},
        {16, mode_.BuildGroundSkillChunk()}, {17, mode_.BuildStatusChunk()},
        {21, mode_.BuildNameAndEmblemChunk()}, {22, mode_.BuildModeFlagChunk()}};
    // The status with 5 s left is written as its time left, the other as it is.
    std::vector<uint32_t> ends;
    WalkReplayChunk(chunks.at(17), 19000, [&](const ReplayBlock& b) {
        // The end time is the second 32-bit field, behind the status id. Wrapping the four bytes
        // in a block lets Into read them, and the payload must hold at least eight bytes for the
        // subspan to be valid.
        ReplayBlock end{b.tag, b.payload.subspan(4, 4)};
        uint32_t value = 0;
        end.Into(value);
        ends.push_back(value);
    });
    EXPECT_EQ(ends, (std::vector<uint32_t>{5000, StatusIconEntry::kNoEnd}));
    int32_t amount = -1;
    WalkReplayChunk(chunks.at(15), 15000, [&](const ReplayBlock& b) {
        ASSERT_EQ(b.payload.size(), 19u);
        // The amount is 16 bits with the low byte at offset 15, so 7 is stored as 7 and 0.
        amount = b.payload[15] | b.payload[16] << 8;
    });
    EXPECT_EQ(amount, 7);
    // The list is global, so it is emptied to make sure that the two entries counted after the
    // playback come from the chunk.
    g_statusIconList.clear();

    EnterPlayback(chunks);
    ASSERT_FALSE(HasFatalFailure());
    CGameActor* walker = Actor(kWalkerAid);
    ASSERT_NE(walker, nullptr);
    int32_t x = 0, y = 0;
    CellOf(*walker, x, y);
    EXPECT_EQ(x, 44);
    EXPECT_EQ(y, 45);
    EXPECT_EQ(mode_.GetNameCards().GetName(kWalkerAid), "Orrin");
    ASSERT_NE(walker->m_shopTitle, nullptr);
    EXPECT_EQ(walker->m_shopTitle->GetShownTitle(), "Fresh herbs");
    ASSERT_NE(World().GetItem(500001), nullptr);
    EXPECT_EQ(World().GetItem(500001)->m_itemId, 512);
    ASSERT_NE(World().GetSkill(520001), nullptr);
    EXPECT_EQ(World().GetSkill(520001)->m_creatorId, kWalkerAid);
    EXPECT_EQ(mode_.m_interactionBlock, 3);
    // The statuses: both listed, a clock only for the one with an end.
    ASSERT_EQ(g_statusIconList.size(), 2u);
    // The restored entry keeps the 5000 left as it was written and does not add the current time.
    // Its clock below starts at 8000 - 5000 = 3000 of 8000, while the status without an end gets
    // none.
    EXPECT_EQ(g_statusIconList[0].endTime, 5000u);
    ASSERT_NE(InstanceCCooltimerMgr()->FindStatusClock(30), nullptr);
    EXPECT_EQ(InstanceCCooltimerMgr()->FindStatusClock(30)->total, 8000u);
    EXPECT_EQ(InstanceCCooltimerMgr()->FindStatusClock(30)->offset, 3000u);
    EXPECT_EQ(InstanceCCooltimerMgr()->FindStatusClock(31), nullptr);
    EXPECT_EQ(mode_.m_cooldownsRestored, 1);
    g_statusIconList.clear();
    // Global as well, and set while a replay plays, so it is cleared for the tests that follow.
    ReplayPlaybackFlag = false;
}

// The chat room settings the player makes and a whisper the player sends go
// into the recording through the game mode's own records, and the playback
// of those records puts them back.
TEST_F(ReplayBuildersTest, ChatRoomSettingsAndWhispersAreRecordedAndPlayedBack) {
    CReplayMgr& replay = *InstanceCReplayMgr();
    const uint8_t windowActions[4] = {1, 1, 1, 1};
    replay.SetOptions(windowActions, 4);
    // Drops what was recorded before, and the state is set to recording before the messages are
    // sent so that they are taken in.
    replay.ClearRecords();
    replay.SetPlayState(CReplayMgr::STATE_RECORDING);
    ChatRoomInfo room;
    room.title = "Tea by the well";
    room.password = "mint";
    room.type = 1;
    room.limit = 12;
    mode_.SendMsg(43, reinterpret_cast<intptr_t>(&room));
    // The whisper message carries the name alone. Its text is taken from the last chat text of the
    // window manager, which therefore has to be set first.
    InstanceUIWindowMgr()->SetLastChatText("see you at dusk");
    mode_.SendMsg(11, reinterpret_cast<intptr_t>("Tamsin"));
    replay.SetPlayState(CReplayMgr::STATE_IDLE);
    std::vector<Bytes> records;
    for (const auto& record : replay.GetRecords()) {
        // The sub code is 16 bits at offset 2, low byte first. Records too short to hold it and
        // the field after it count as 0 and are passed over, as are those with other codes.
        const int subCode = record.bytes.size() >= 6 ? record.bytes[2] | record.bytes[3] << 8 : 0;
        if (subCode == 904 || subCode == 906) records.push_back(record.bytes);
    }
    ASSERT_EQ(records.size(), 2u);
    const Bytes& settings = records[0];
    // A 30-byte head, 15 for the title and 4 for the password. The sum 49 also stands in the
    // record at offset 4, and the two texts follow each other with nothing between them.
    ASSERT_EQ(settings.size(), 30u + 15u + 4u);
    EXPECT_EQ(settings[2] | settings[3] << 8, 904);
    EXPECT_EQ(settings[4] | settings[5] << 8, 49);
    EXPECT_EQ(std::string(settings.begin() + 30, settings.end()), "Tea by the wellmint");
    EXPECT_EQ(records[1].size(), 254u);
    EXPECT_EQ(records[1][2] | records[1][3] << 8, 906);

    // Sending the messages may already have filled these, so they are emptied; what is found
    // afterwards was put there by the played records.
    mode_.m_replayTexts[0].clear();
    mode_.m_replayTexts[1].clear();
    std::fill(std::begin(mode_.m_replayValues), std::end(mode_.m_replayValues), 0);
    mode_.m_lastWhisperName.clear();
    mode_.m_lastWhisperText.clear();
    // Stands in for a running playback, so that the records can be dispatched without a replay
    // file. It is cleared right after the loop.
    ReplayPlaybackFlag = true;
    for (const Bytes& record : records) mode_.DispatchPacket(0x08AE, record);
    ReplayPlaybackFlag = false;
    EXPECT_EQ(mode_.m_replayTexts[0], "Tea by the well");
    EXPECT_EQ(mode_.m_replayTexts[1], "mint");
    EXPECT_EQ(mode_.m_replayValues[0], 1) << "the room kind";
    EXPECT_EQ(mode_.m_replayValues[2], 12) << "the member limit";
    EXPECT_EQ(mode_.m_lastWhisperName, "Tamsin");
    EXPECT_EQ(mode_.m_lastWhisperText, "see you at dusk");

    // Without the window-action options a whisper is not recorded.
    replay.SetOptions(nullptr, 4);
    replay.ClearRecords();
    replay.SetPlayState(CReplayMgr::STATE_RECORDING);
    InstanceUIWindowMgr()->SetLastChatText("again");
    mode_.SendMsg(11, reinterpret_cast<intptr_t>("Tamsin"));
    replay.SetPlayState(CReplayMgr::STATE_IDLE);
    // Other records may be present here. The test rules out sub code 906 and does not ask for an
    // empty list.
    for (const auto& record : replay.GetRecords())
        EXPECT_NE(record.bytes.size() >= 4 ? record.bytes[2] | record.bytes[3] << 8 : 0, 906);
}

TEST_F(ReplayBuildersTest, RestoredEmblemsNeverReplaceAFileNorLeaveTheirFolder) {
    std::filesystem::create_directories("_tmpEmblem");
    std::ofstream("_tmpEmblem/G1.ebm") << "old";
    // Name length, name, then the file's bytes up to the end of the record. extraLength raises the
    // stored length alone: with 50, "G5.ebm" claims 56 bytes where 7 remain.
    const auto emblem = [](const std::string& name, const std::string& bytes, int32_t extraLength = 0) {
        ByteWriter w;
        w.U32(static_cast<uint32_t>(name.size() + extraLength)).Bytes(name.data(), name.size());
        w.Bytes(bytes.data(), bytes.size());
        return w.Take();
    };
    ReplayChunkWriter chunk(13000);
    chunk.Payload(13002, emblem("G1.ebm", "new"))
        .Payload(13002, emblem("G2.ebm", "two"))
        .Payload(13002, emblem("../G3.ebm", "up"))
        .Payload(13002, emblem("sub\\G4.ebm", "in"))
        .Payload(13002, emblem("G5.ebm", "x", 50))  // a name longer than its record
        .Int(13004, 77)
        .Int(13005, 4);
    // Refused emblems do not end the walk. The guild id 77 checked below is written after all of
    // them and still arrives.
    EXPECT_GT(mode_.RestoreNameAndEmblemChunk(chunk.Finish()), 0);
    // A file that cannot be opened reads as an empty string, so a missing emblem fails the
    // comparison and does not throw.
    const auto read = [](const char* path) {
        std::ifstream file(path);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    EXPECT_EQ(read("_tmpEmblem/G1.ebm"), "old");
    EXPECT_EQ(read("_tmpEmblem/G2.ebm"), "two");
    // From inside _tmpEmblem the name "../G3.ebm" leads to the working directory, which is where a
    // file that got out would lie.
    EXPECT_FALSE(std::filesystem::exists("G3.ebm"));
    EXPECT_FALSE(std::filesystem::exists("_tmpEmblem/G5.ebm"));
    EXPECT_EQ(World().m_player->GetGuildId(), 77);
    EXPECT_EQ(mode_.RestoreNameAndEmblemChunk({}), -1);
}

}  // namespace

namespace {

// A made-up replay's status and emblem chunks keep no more than the bounds
// the network side keeps: status icons (and their clocks) and restored
// emblem files past them are not made.
TEST_F(ReplayBuildersTest, ARestoredReplayMakesNoMoreStatusIconsNorEmblemFilesThanTheBounds) {
    ReplayChunkWriter statuses(19000);
    const uint32_t now = platform::timeGetTime();
    // Fifty more than the bound, with consecutive ids, so the id alone tells on which side of the
    // bound an entry falls.
    for (int32_t id = 0; id < static_cast<int32_t>(kMaxStatusIcons) + 50; ++id)
        statuses.Payload(19011, ByteWriter().I32(100000 + id).U32(now + 9000).I32(1).I32(9000).I32(8000).Take());
    EXPECT_GT(mode_.RestoreStatusChunk(statuses.Finish()), 0);
    EXPECT_EQ(g_statusIconList.size(), kMaxStatusIcons);
    // Counting starts at 0, so the last id within the bound is 100000 + kMaxStatusIcons - 1. It
    // has a clock and the next one has none: the first entries are kept and the later ones
    // dropped.
    EXPECT_NE(InstanceCCooltimerMgr()->FindStatusClock(100000 + static_cast<int32_t>(kMaxStatusIcons) - 1), nullptr);
    EXPECT_EQ(InstanceCCooltimerMgr()->FindStatusClock(100000 + static_cast<int32_t>(kMaxStatusIcons)), nullptr);
    g_statusIconList.clear();

    ReplayChunkWriter emblems(13000);
    for (size_t i = 0; i < CGameMode::kMaxRestoredEmblems + 20; ++i) {
        const std::string name = "E" + std::to_string(i) + ".ebm";
        // Each emblem has a name of its own and one byte of content, so none is turned down
        // because its file exists and the bound alone limits their number.
        emblems.Payload(13002, ByteWriter().U32(static_cast<uint32_t>(name.size())).Bytes(name).U8(1).Take());
    }
    EXPECT_GT(mode_.RestoreNameAndEmblemChunk(emblems.Finish()), 0);
    // Counts what is in the folder, whoever made it, so the test relies on the folder holding no
    // other files.
    const auto files = std::distance(std::filesystem::directory_iterator("_tmpEmblem"), {});
    EXPECT_EQ(static_cast<size_t>(files), CGameMode::kMaxRestoredEmblems);
    // The names count from 0, so the one numbered with the bound itself is the first that must be
    // missing.
    EXPECT_FALSE(std::filesystem::exists("_tmpEmblem/E" + std::to_string(CGameMode::kMaxRestoredEmblems) + ".ebm"));
}

}  // namespace
