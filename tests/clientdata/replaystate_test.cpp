// The client data's replay start-state chunks and the recorder's packets.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "base/bytereader.h"
#include "base/bytewriter.h"
#include "clientdata/replaychunk.h"
#include "clientwindows_fixture.h"
#include "contents/entryqueue/entryqueueinfo.h"
#include "contents/entryqueue/entryqueuemgr.h"
#include "contents/quest/vessaquestmgr.h"
#include "contents/replay/replaymgr.h"
#include "contents/replay/replaystartstate.h"

namespace {

// Checks that client data survives being written to replay chunks and read back, and that the
// replay recorder receives the chunks and packets made from it. FillState sets the values,
// WriteAllChunks turns them into nine byte buffers, and ReadAllChunks feeds those to a new
// instance, whose own output must match byte for byte. Other tests build chunks by hand or walk
// written ones block by block to check tags, lengths and damage. The quest and entry queue
// managers hold part of the state, so they must exist alongside the client data.
ITEM_RECORD Item(int32_t index, int32_t id, int32_t count) {
    ITEM_RECORD item;
    item.index = index;
    item.SetItemId(id);
    item.count = count;
    // The level follows the index, so neighbouring records differ: index 5 gets 5, index 9 gets 2.
    item.refiningLevel = index % 7;
    return item;
}

// The character id is the account id plus one, so a mix-up of the two fields shows: Brin has
// account 501 and character 502.
CPartyMemberInfo Member(int32_t aid, const std::string& name) {
    CPartyMemberInfo m;
    m.state = 1;
    m.accountId = aid;
    m.charId = aid + 1;
    m.charName = name;
    m.mapName = "velmoran.rsw";
    m.role = 1;
    m.color = 0xFF112233;
    return m;
}

// Fills every group the chunks carry with values of its own.
void FillState(CClientData& d) {
    d.m_accountId = 2000001;
    d.m_charId = 150001;
    // This value needs more than 32 bits; cut to 32 it would read back as 0.
    d.m_baseExp = int64_t{1} << 40;
    d.m_baseLevel = 99;
    d.m_derivedValues[13] = 1313;
    d.m_bodyState = 7;
    d.m_equipWindowText = std::string(30, 'e');  // longer than its 24-byte field
    d.m_myShopTitle = "Rare finds";
    d.m_itemWindowValue = 1101;
    d.m_statusWindowValues[5] = 2015;
    d.m_randomValues[4][11] = 4011;
    d.m_hp = 512;
    d.m_maxSp = 88;
    d.SetCharName("Aster");
    d.m_partyFlag = 1;
    d.m_partyName = "Wayfarers";
    d.m_partyMembers = {Member(501, "Brin"), Member(502, "Cade")};
    d.m_friends = {Member(601, "Dara")};
    d.m_inventory = {Item(2, 501, 3), Item(3, 1201, 1)};
    d.m_purchaseList2 = {Item(9, 909, 9)};
    d.m_shopSelectionCopy = {Item(4, 4, 4)};
    d.m_equipment[2] = Item(5, 1201, 1);
    d.m_otherExchangeItems[9] = Item(6, 607, 2);
    d.m_myExchangeDude = 4701;
    d.m_homun.actorId = 77;
    d.m_homun.name = "Lif";
    // The vector must be given its size before single values are set, because indexing does not
    // grow it. With 27 entries, 22 and 24 are in range; the mercenary's 22 entries make 21 the
    // last.
    d.m_homun.values.assign(27, 0);
    d.m_homun.values[22] = 5131;
    d.m_homun.values[24] = 5132;
    d.m_merc.values.assign(22, 0);
    d.m_merc.values[21] = 5229;
    d.m_merc.maxSp = 5206;
    d.m_petName = "Mossle";
    d.m_petIntimacy = 905;
    d.m_petExtraValues[2] = 5310;
    d.m_npcActorValues[4] = 5405;
    d.m_memorialValues[1] = 5511;
    d.m_memorialText = "Sunken halls";
    d.m_shortcutSlots[35] = {2, 28, 10};
    d.m_quickSlots[1] = {1, 501, 3};
}

// The writers and readers of every chunk, in chunk order.
std::vector<std::vector<uint8_t>> WriteAllChunks(const CClientData& d) {
    // The position in this list is the contract with ReadAllChunks, which takes the party chunk
    // from index 3 and the items from index 4. A change of order here must be made there too.
    return {d.WriteReplayCharacterState(), d.WriteReplayCharacterExtras(), d.WriteReplayQuests(),
            d.WriteReplayParty(),          d.WriteReplayItems(),           d.WriteReplayCompanions(),
            d.WriteReplayMemorialDungeon(), d.WriteReplayEntryQueue(),     d.WriteReplayShortcuts()};
}

// Needs all nine chunks, since indices 0 to 8 are used without a check. The elements of a braced
// list are evaluated from left to right, so the chunks are also read in that order. Each result is
// the reader's return value: the bytes walked, or -1 for a chunk it refuses.
std::vector<int32_t> ReadAllChunks(CClientData& d, const std::vector<std::vector<uint8_t>>& chunks) {
    return {d.ReadReplayCharacterState(chunks[0]), d.ReadReplayCharacterExtras(chunks[1]),
            d.ReadReplayQuests(chunks[2]),         d.ReadReplayParty(chunks[3]),
            d.ReadReplayItems(chunks[4]),          d.ReadReplayCompanions(chunks[5]),
            d.ReadReplayMemorialDungeon(chunks[6]), d.ReadReplayEntryQueue(chunks[7]),
            d.ReadReplayShortcuts(chunks[8])};
}

// The managers are created before the client data and destroyed after it, so they are there for
// its whole life. The windows member is built before SetUp runs and lasts until after TearDown; it
// records the messages sent to windows a test has opened.
class ReplayStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        CVessaQuestMgr::CreateInstance();
        CEntryQueueMgr::CreateInstance();
        ASSERT_TRUE(CClientData::CreateInstance());
    }
    void TearDown() override {
        CClientData::DestroyInstance();
        CEntryQueueMgr::DestroyInstance();
        CVessaQuestMgr::DestroyInstance();
    }
    RecordingClientWindows windows;
};

}  // namespace

TEST_F(ReplayStateTest, EveryChunkReadIntoAFreshObjectGivesTheSameValues) {
    CClientData& source = *InstanceCClientData();
    FillState(source);
    InstanceCVessaQuestMgr()->ListedOngoingQuest(11).huntCount = 1;
    std::strcpy(InstanceCVessaQuestMgr()->ListedOngoingQuest(11).hunts[0].name, "Reed Hopper");
    InstanceCVessaQuestMgr()->ListedOngoingQuest(12).endYear = 2027;
    CEntryQueueMgr& queue = *InstanceCEntryQueueMgr();
    auto gate = std::make_unique<EntryQueueInfo>();
    gate->Id = 40;
    EntryQueueMap()[40] = std::move(gate);
    // The queue's record is put into the map before its id is selected; the id is then what the
    // chunk has to bring back.
    ASSERT_TRUE(queue.SelectQueue(40));
    queue.SetReportedName("North gate");
    const std::vector<std::vector<uint8_t>> written = WriteAllChunks(source);
    // The title is copied now because source refers to the instance destroyed just below and must
    // not be used after that.
    const std::string savedTitle = source.m_equipWindowText;

    CClientData::DestroyInstance();
    ASSERT_TRUE(CClientData::CreateInstance());
    // Quest 99 is a leftover planted for the reader to remove. The quest manager is not recreated
    // here, so 11 and 12 are also still listed when the chunk is read.
    InstanceCVessaQuestMgr()->ListedOngoingQuest(99);
    // The manager's end takes its records with it; the next run's list has the gate again.
    CEntryQueueMgr::DestroyInstance();
    CEntryQueueMgr::CreateInstance();
    EntryQueueMap()[40] = std::make_unique<EntryQueueInfo>();
    EntryQueueMap()[40]->Id = 40;
    CClientData& fresh = *InstanceCClientData();
    std::vector<int32_t> sizes;
    for (const std::vector<uint8_t>& chunk : written) sizes.push_back(static_cast<int32_t>(chunk.size()));
    // A reader that accepts its chunk returns the chunk's full byte count, so the results must
    // equal the sizes.
    EXPECT_EQ(ReadAllChunks(fresh, written), sizes);

    // Written again from the fresh object, every chunk is the same bytes.
    EXPECT_EQ(WriteAllChunks(fresh), written);
    EXPECT_EQ(fresh.m_equipWindowText, savedTitle.substr(0, 24));
    EXPECT_EQ(fresh.m_baseExp, int64_t{1} << 40);
    EXPECT_STREQ(fresh.GetCharName(), "Aster");
    ASSERT_EQ(fresh.m_partyMembers.size(), 2u);
    EXPECT_EQ(fresh.m_partyMembers.back().charName, "Cade");
    EXPECT_EQ(fresh.m_inventory.size(), 2u);
    EXPECT_EQ(fresh.m_equipment[2].GetItemId(), 1201);
    EXPECT_EQ(fresh.m_homun.values[24], 5132);
    // EXPECT_EQ takes its arguments by reference, and a reference cannot bind to a packed field,
    // hence the copy.
    const uint32_t slotId = fresh.m_shortcutSlots[35].id;  // a packed field: read by value
    EXPECT_EQ(slotId, 28u);
    const uint32_t quickId = fresh.m_quickSlots[1].id;
    EXPECT_EQ(quickId, 501u) << "the quick slots go with the shortcuts";
    std::vector<uint32_t> questIds;
    for (const auto& [id, quest] : InstanceCVessaQuestMgr()->Ongoing()) questIds.push_back(id);
    EXPECT_EQ(questIds, (std::vector<uint32_t>{11, 12}));  // emptied first
    EXPECT_STREQ(InstanceCVessaQuestMgr()->GetOngoingQuest(11).hunts[0].name, "Reed Hopper");
    EXPECT_EQ(InstanceCVessaQuestMgr()->GetOngoingQuest(12).endYear, 2027);
    ASSERT_NE(InstanceCEntryQueueMgr()->CurrentQueue, nullptr);
    EXPECT_EQ(InstanceCEntryQueueMgr()->CurrentQueue->Id, 40);
    EXPECT_STREQ(InstanceCEntryQueueMgr()->ReportedName, "North gate");
    // The map owns its records through unique_ptr, so the checks that go through CurrentQueue have
    // to come before this.
    EntryQueueMap().clear();
    // The lists are appended to: reading chunk 8 again holds every item twice.
    fresh.ReadReplayItems(written[4]);
    EXPECT_EQ(fresh.m_inventory.size(), 4u);
    EXPECT_TRUE(fresh.WriteReplayReserved().empty());
    // An empty buffer is the normal content of the reserved chunk and gives 0, whereas the
    // character state reader answers -1 to one.
    EXPECT_EQ(fresh.ReadReplayReserved({}), 0);
}

TEST_F(ReplayStateTest, DamagedChunksAndUnknownTags) {
    CClientData& d = *InstanceCClientData();
    d.m_baseLevel = 5;
    // Another begin tag, an empty buffer: -1 and nothing changes.
    std::vector<uint8_t> wrong = ReplayChunkWriter(2000).Int(1016, 70).Finish();
    // The buffer is well formed and carries level 70, but it begins with 2000 where this reader
    // expects 1000. The level set to 5 above therefore stays.
    EXPECT_EQ(d.ReadReplayCharacterState(wrong), -1);
    EXPECT_EQ(d.ReadReplayCharacterState({}), -1);
    EXPECT_EQ(d.m_baseLevel, 5);

    // An unknown tag is skipped; a number block longer than its value is skipped;
    // a text is cut to its field.
    std::vector<uint8_t> chunk = ReplayChunkWriter(1000)
                                     .Text(1999, "ignored")
                                     .Int(1016, 70)
                                     .Int64(1017, -1)
                                     .Text(1081, std::string(40, 'x'))
                                     .Finish();
    // Skipped blocks still count as walked, so the result is the whole size.
    EXPECT_EQ(d.ReadReplayCharacterState(chunk), static_cast<int32_t>(chunk.size()));
    EXPECT_EQ(d.m_baseLevel, 70);
    // Tag 1017 arrived with eight bytes for a four-byte value; had it been taken, this would be
    // -1.
    EXPECT_EQ(d.m_statusPoints, 0);
    EXPECT_EQ(d.m_equipWindowText, std::string(24, 'x'));

    // A length running past the chunk, or negative, ends the walk there.
    std::vector<uint8_t> cut = ReplayChunkWriter(1000).Int(1016, 71).Finish();
    // Six bytes are one block header, a two-byte tag and a four-byte length. Cutting them removes
    // the closing block, so another block can be appended where the walk would have ended.
    std::vector<uint8_t> damaged(cut.begin(), cut.end() - 6);
    AppendReplayBlock(damaged, 1019, std::vector<uint8_t>{1, 0, 0, 0});
    // The appended block is ten bytes long: tag, length and a four-byte payload. Eight from the
    // end is therefore its third byte, right after the tag.
    damaged[damaged.size() - 8] = 0xFF;  // the length's low byte: 255 bytes promised
    // Damage further on is not reported as -1: the level in front of it is kept, and only the
    // broken block 1019 is lost.
    EXPECT_GT(d.ReadReplayCharacterState(damaged), 0);
    EXPECT_EQ(d.m_baseLevel, 71);
    EXPECT_EQ(d.m_jobLevel, 0);

    // Tables take at most ten records.
    std::list<ITEM_RECORD> eleven;
    for (int32_t i = 0; i < 11; ++i) eleven.push_back(Item(i + 1, 500 + i, 1));
    std::array<ITEM_RECORD, CClientData::kEquipTableSize> table{};
    CClientData::ReadReplayItemTable(CClientData::WriteItemListTlv(eleven), table);
    // The ids run from 500 to 510, so the tenth record has 509 and the eleventh, 510, finds no
    // place.
    EXPECT_EQ(table[9].GetItemId(), 509);

    // An empty name: a block 2038 of length 0 and an empty name after reading.
    d.SetCharName("");
    const std::vector<uint8_t> extras = d.WriteReplayCharacterExtras();
    ByteReader r(extras);
    bool found = false;
    // A block header takes six bytes, so fewer than that cannot hold another block. The loop steps
    // over each payload by its stated length.
    while (r.Remaining() >= 6) {
        const uint16_t tag = r.U16();
        const uint32_t length = r.U32();
        if (tag == 2038) found = length == 0;
        r.Skip(length);
    }
    EXPECT_TRUE(found);
    // Another name is set first, so that an empty result can only come from the block of length 0.
    d.SetCharName("Someone");
    d.ReadReplayCharacterExtras(extras);
    EXPECT_STREQ(d.GetCharName(), "");
}

// Tags 1036 to 1049 carry the derived values in their own order of status
// variables, so a chunk written elsewhere lands in the right slots; texts
// without a field keep their payload whole, zero bytes and all.
TEST_F(ReplayStateTest, DerivedValuesInTheirTagOrderAndFreeTextsWhole) {
    CClientData& d = *InstanceCClientData();
    // The length is given because construction from a plain C string would stop at the zero byte:
    // four letters, the zero and five letters make 10.
    const std::string title("Rare\0finds", 10);
    std::vector<uint8_t> chunk = ReplayChunkWriter(1000)
                                     .Int(1036, 5300)  // variable 53
                                     .Int(1037, 4100)  // 41
                                     .Int(1039, 5400)  // 54
                                     .Int(1049, 5100)  // 51
                                     .Text(1097, title)
                                     .Finish();
    d.ReadReplayCharacterState(chunk);
    // Slots count from variable 41, so variable 53 is in slot 12 although its tag, 1036, comes
    // first.
    EXPECT_EQ(d.m_derivedValues[53 - 41], 5300);
    EXPECT_EQ(d.m_derivedValues[41 - 41], 4100);
    EXPECT_EQ(d.m_derivedValues[54 - 41], 5400);
    EXPECT_EQ(d.m_derivedValues[51 - 41], 5100);
    EXPECT_EQ(d.m_myShopTitle, title);

    // Each slot now holds the number of its own variable, slot 0 holding 41 and slot 13 holding
    // 54, so the values collected below spell out the tag order directly.
    for (size_t i = 0; i < d.m_derivedValues.size(); ++i) d.m_derivedValues[i] = static_cast<int32_t>(41 + i);
    std::vector<int32_t> carried;
    WalkReplayChunk(d.WriteReplayCharacterState(), 1000, [&](const ReplayBlock& b) {
        if (b.tag < 1036 || b.tag > 1049) return;
        int32_t value = 0;
        b.Into(value);
        carried.push_back(value);
    });
    EXPECT_EQ(carried, (std::vector<int32_t>{53, 41, 47, 54, 45, 46, 42, 43, 44, 48, 49, 50, 52, 51}));
}

TEST_F(ReplayStateTest, EntryQueueChunkWithoutItsWindows) {
    std::vector<uint16_t> tags;
    WalkReplayChunk(InstanceCClientData()->WriteReplayEntryQueue(), 6500,
                    [&](const ReplayBlock& b) { tags.push_back(b.tag); });
    // With no window open, one block remains between the chunk's ends.
    EXPECT_EQ(tags, std::vector<uint16_t>{6512});

    windows.Open(157);
    windows.Open(209);
    tags.clear();
    const std::vector<uint8_t> chunk = InstanceCClientData()->WriteReplayEntryQueue();
    WalkReplayChunk(chunk, 6500, [&](const ReplayBlock& b) { tags.push_back(b.tag); });
    // The blocks follow in the writer's order, which is not numeric: 6516 comes last.
    EXPECT_EQ(tags, (std::vector<uint16_t>{6512, 6515, 6517, 6518, 6516}));
    InstanceCClientData()->ReadReplayEntryQueue(chunk);
    // Windows of other kinds give no row (-1), handed on in lparam with wparam 0.
    EXPECT_EQ(windows.messages, (std::vector<RecordedWindowMsg>{{157, 135, 0}}));
}

TEST_F(ReplayStateTest, RecorderPacketsAndTheStartStateInTheRecorder) {
    CClientData& d = *InstanceCClientData();
    CSkillInfo skill;
    skill.id = 5;
    skill.name = "Strike";
    d.m_skillBundle.AddSkill(skill);
    d.m_homunSkills.push_back(skill);
    // One skill takes 37 bytes after a four-byte header. Packet 669 is a bare header even though
    // both skill lists have an entry, and a number that is no skill list packet gives no bytes at
    // all.
    EXPECT_EQ(d.MakeReplaySkillListPacket(271).size(), 4u + 37);
    EXPECT_EQ(d.MakeReplaySkillListPacket(669).size(), 4u);
    EXPECT_TRUE(d.MakeReplaySkillListPacket(100).empty());

    d.m_accountId = 2000001;
    // Four different bytes make a wrong byte order visible in the expected packet.
    d.m_equipWindowValue = 0x11223344;
    const std::vector<uint8_t> status = d.MakeReplayStatusPacket();
    const std::vector<uint8_t> expected = ByteWriter()
                                              .U16(0x0983)
                                              .U16(673)
                                              .U32(2000001)
                                              .U8(1)
                                              .U32(9999)
                                              .U32(9999)
                                              .U32(0x11223344)
                                              .Zeros(8)
                                              .Take();
    EXPECT_EQ(status, expected);

    CReplayMgr replay;
    // The recorder is put into its recording state before anything is handed to it.
    replay.SetPlayState(CReplayMgr::STATE_RECORDING);
    RecordClientDataStartState(replay, d);
    RecordClientDataStatePackets(replay, d);
    EXPECT_EQ(replay.GetRecordedChunks().size(), 10u);
    // Chunks are looked up by number, and the character state is number 3.
    EXPECT_EQ(replay.GetRecordedChunks().at(3), d.WriteReplayCharacterState());
    ASSERT_EQ(replay.GetRecords().size(), 4u);
    // The status packet is the last of the four records, after three that do not depend on the
    // status value.
    EXPECT_EQ(replay.GetRecords()[3].bytes, expected);
}

TEST_F(ReplayStateTest, CharacterStateCarriesEachLookUnderItsOwnTag) {
    CClientData& d = *InstanceCClientData();
    // Each look is given the last digits of its tag, 59 for 1059 and 100 for 1100, so two swapped
    // fields show up in the comparison at once.
    d.m_costume = 59;
    d.m_hairStyle = 60;
    d.m_shield = 62;
    d.m_bodyPalette = 63;
    d.m_hairPalette = 64;
    d.m_headBottom = 65;
    d.m_headTop = 66;
    d.m_headMid = 67;
    d.m_garment = 71;
    d.m_bodyStyle = 100;
    d.m_weapon = 1201;
    const std::vector<uint8_t> chunk = d.WriteReplayCharacterState();
    std::map<uint16_t, int32_t> looks;
    WalkReplayChunk(chunk, 1000, [&](const ReplayBlock& b) {
        // A map entry appears only when its block is met. The zeros expected for 1068 to 1070
        // therefore prove that those blocks are written even when the value is 0.
        if ((b.tag >= 1059 && b.tag <= 1071 && b.tag != 1061) || b.tag == 1100) b.Into(looks[b.tag]);
    });
    const std::map<uint16_t, int32_t> expected = {{1059, 59}, {1060, 60}, {1062, 62}, {1063, 63}, {1064, 64},
                                                  {1065, 65}, {1066, 66}, {1067, 67}, {1068, 0},  {1069, 0},
                                                  {1070, 0},  {1071, 71}, {1100, 100}};
    EXPECT_EQ(looks, expected);

    CClientData::DestroyInstance();
    ASSERT_TRUE(CClientData::CreateInstance());
    CClientData& fresh = *InstanceCClientData();
    fresh.ReadReplayCharacterState(chunk);
    EXPECT_EQ(fresh.m_shield, 62);
    EXPECT_EQ(fresh.m_bodyPalette, 63);
    EXPECT_EQ(fresh.m_headMid, 67);
    EXPECT_EQ(fresh.m_bodyStyle, 100);
    EXPECT_EQ(fresh.m_costume, 59);
    // The source had weapon 1201, but reading the chunk does not bring it back, unlike the other
    // looks checked here.
    EXPECT_EQ(fresh.m_weapon, 0);
}

TEST_F(ReplayStateTest, OnlyAPositiveStatusValueRecordsTheStatusPacket) {
    CClientData& d = *InstanceCClientData();
    for (const auto& [value, records] : {std::pair{0, 3u}, std::pair{-5, 3u}, std::pair{7, 4u}}) {
        d.m_equipWindowValue = value;
        // A new recorder for each value keeps the counts from adding up: three packets for 0 and
        // -5, a fourth for 7.
        CReplayMgr replay;
        replay.SetPlayState(CReplayMgr::STATE_RECORDING);
        RecordClientDataStatePackets(replay, d);
        EXPECT_EQ(replay.GetRecords().size(), records) << value;
    }
}
