// The client data's chunks of a replay's start state: written when a
// recording starts, read back before playback so that the recorded packets
// meet the state they were recorded in.
#include <algorithm>
#include <array>
#include <cstring>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "base/bytereader.h"
#include "base/bytewriter.h"
#include "clientdata/clientdata.h"
#include "clientdata/replaychunk.h"
#include "contents/entryqueue/entryqueueinfo.h"
#include "contents/entryqueue/entryqueuemgr.h"
#include "contents/quest/vessaquestmgr.h"
#include "gamemode/gamemode.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uientryqueuestandbywnd.h"
#include "ui/windows/uientryqueuewnd.h"

namespace {

// Fixed text fields of the chunks.
constexpr size_t kEquipWindowTextField = 24;
constexpr size_t kCompanionNameField = 32;
// The readers take one byte less than this and the two buffer sizes below, which leaves room for a
// closing zero: 47, 99 and 259 bytes of text.
constexpr size_t kEntryQueueNameBuffer = 48;
constexpr size_t kStandbyTextBuffer = 100;
constexpr size_t kMemberNameBuffer = 260;
// Texts without a field of their own keep at most this much: a damaged
// replay's text of megabytes would otherwise reach the windows that lay it
// out every frame.
constexpr size_t kReplayTextLimit = 4096;

// The status variables of the derived values (41 to 54) in the order tags
// 1036 to 1049 carry them.
constexpr std::array<uint8_t, 14> kDerivedValueTagOrder = {53, 41, 47, 54, 45, 46, 42, 43, 44, 48, 49, 50, 52, 51};
// Subtracted from a variable number to get its place in m_derivedValues: variable 53 lies at 12.
constexpr uint8_t kFirstDerivedVariable = 41;

constexpr int32_t kEntryQueueWindow = 157;
constexpr int32_t kEntryQueueStandbyWindow = 209;
constexpr int32_t kEntryQueueWindowValueMsg = 135;
// The values that follow the six status values. A homunculus record has 33 in all, of which 32 are
// carried as tags 5103 to 5134; the mercenary's 28 give 27 tags, 5203 to 5229.
constexpr size_t kHomunValues = 27;
constexpr size_t kMercValues = 22;

// A begin and an end block frame each member record, because the records of a list follow one
// another without a count.
constexpr uint16_t kMemberBegin = 251;
constexpr uint16_t kMemberEnd = 252;

// The companion record as the chunk carries it: the six status values, then
// the further values, in order.
std::vector<int32_t*> CompanionSequence(COMPANION_STATE& companion, size_t further) {
    // The vector has to grow before any address is taken: a later resize could move its storage
    // and leave the pointers dangling. For the same reason, nothing may resize it while the
    // sequence is in use.
    if (companion.values.size() < further) companion.values.resize(further, 0);
    std::vector<int32_t*> sequence = {&companion.hp, &companion.maxHp, &companion.sp,
                                      &companion.maxSp, &companion.value1, &companion.value2};
    for (size_t i = 0; i < further; ++i) sequence.push_back(&companion.values[i]);
    return sequence;
}

// The writing side of CompanionSequence, in the same order; a value added to one must be added to
// the other. It cannot grow a const record, so values that are missing are given as 0 and the
// number of tags stays fixed.
std::vector<int32_t> CompanionValues(const COMPANION_STATE& companion, size_t further) {
    std::vector<int32_t> values = {companion.hp, companion.maxHp, companion.sp,
                                   companion.maxSp, companion.value1, companion.value2};
    for (size_t i = 0; i < further; ++i) values.push_back(i < companion.values.size() ? companion.values[i] : 0);
    return values;
}

// Tags for a sequence of values with one value not carried (at `gap`).
uint16_t SequenceTag(uint16_t firstTag, size_t position, size_t gap) {
    // Past the gap the tags close up by one: with first tag 5103 and gap 29, position 28 gets 5131
    // and position 30 gets 5132. The caller must leave out the gap itself, which would get 5131 a
    // second time.
    return static_cast<uint16_t>(firstTag + (position < gap ? position : position - 1));
}

// Null as long as there is no mode manager, game mode, world or player, so callers must test the
// answer.
CGameActor* ReplayLocalPlayer() {
    CModeMgr* modes = CModeMgr::Instance();
    CGameMode* game = modes != nullptr ? modes->GetGameMode() : nullptr;
    return game != nullptr && game->m_world != nullptr ? game->m_world->m_player : nullptr;
}

UIWindow* OpenReplayWindow(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows != nullptr ? windows->GetWindow(id) : nullptr;
}

// Only a view, which owns nothing. A temporary vector passed in lives to the end of the whole
// expression, which covers the Payload call it is an argument of.
std::span<const uint8_t> ReplayBytes(const std::vector<uint8_t>& v) { return {v.data(), v.size()}; }

}  // namespace

// The block must not be the buffer itself: insert may not take its range from the vector it is
// growing.
void CClientData::AppendBlock(std::vector<uint8_t>& buffer, const std::vector<uint8_t>& block) {
    buffer.insert(buffer.end(), block.begin(), block.end());
}

// ---- Chunk 3: character state ----

std::vector<uint8_t> CClientData::WriteReplayCharacterState() const {
    // The reader finds values by tag and not by position, so a tag has to keep its meaning once
    // recordings exist. The order of the calls is free here.
    ReplayChunkWriter w(1000);
    w.Int(1010, static_cast<int32_t>(m_accountId)).Int(1011, static_cast<int32_t>(m_charId));
    w.Int(1012, m_statusExtra[0]).Int(1013, m_statusExtra[1]).Int(1014, m_playerJob);
    // The experience values are written 64 bits wide, unlike the levels and points beside them.
    w.Int64(1015, m_baseExp).Int(1016, m_baseLevel).Int(1017, m_statusPoints).Int64(1018, m_nextBaseExp);
    w.Int(1019, m_jobLevel).Int(1020, m_skillPoints).Int(1021, m_guildSkillPoints);
    w.Int(1022, m_skillListWndValue1).Int(1023, m_skillListWndValue2);
    // Arrays take a run of tags, one for each element: stat 0 has 1024 and stat 5 has 1029, right
    // before the raise costs begin at 1030. A longer array would run into its neighbour's tags.
    for (size_t i = 0; i < 6; ++i) w.Int(static_cast<uint16_t>(1024 + i), m_baseStats[i]);
    for (size_t i = 0; i < 6; ++i) w.Int(static_cast<uint16_t>(1030 + i), m_statRaiseCosts[i]);
    // Tag 1036 carries variable 53, which is element 12 of m_derivedValues, and tag 1037 carries
    // variable 41, element 0. The reader uses the same table to turn this round.
    for (size_t i = 0; i < kDerivedValueTagOrder.size(); ++i)
        w.Int(static_cast<uint16_t>(1036 + i), m_derivedValues[kDerivedValueTagOrder[i] - kFirstDerivedVariable]);
    w.Int(1050, m_ammoIndex).Int(1051, m_dude).Int(1052, m_moveSpeed).Int(1053, m_statusValue4);
    w.Int64(1054, m_nextJobExp).Int64(1055, m_jobExp).Int(1056, m_statusValue3);
    w.Int(1057, m_statusExtra2[0]).Int(1058, m_statusExtra2[1]);
    // The looks as the login fills them from the character record: shield,
    // clothes colour, hair colour, then the lower, upper and middle headgear;
    // the body of the record is the body style. The weapon is not carried:
    // the map server tells it afresh.
    w.Int(1059, m_costume).Int(1060, m_hairStyle).Int64(1061, m_appearance64);
    w.Int(1062, m_shield).Int(1063, m_bodyPalette).Int(1064, m_hairPalette).Int(1065, m_headBottom);
    w.Int(1066, m_headTop).Int(1067, m_headMid);
    w.Int(1068, static_cast<int32_t>(m_bodyState)).Int(1069, static_cast<int32_t>(m_healthState));
    w.Int(1070, static_cast<int32_t>(m_effectState)).Int(1071, m_garment);
    for (size_t i = 0; i < 9; ++i) w.Int(static_cast<uint16_t>(1072 + i), m_equipWindowValues[i]);
    // The text has a field of fixed size, and the reader passes the same constant; the two have to
    // agree.
    w.FixedText(1081, m_equipWindowText, kEquipWindowTextField).Flag(1082, m_equipWindowFlag);
    w.Int(1083, m_worldValues[0]).Int(1084, m_worldValues[1]).Flag(1085, m_worldFlag);
    for (size_t i = 0; i < 4; ++i) w.Int(static_cast<uint16_t>(1086 + i), m_cartWindowValues[i]);
    w.Int(1090, m_vendingSetupValues[0]).Int(1091, m_vendingSetupValues[1]);
    for (size_t i = 0; i < 5; ++i) w.Int(static_cast<uint16_t>(1092 + i), m_chatPartySettings[i]);
    w.Text(1097, m_myShopTitle).Flag(1098, m_myShopFlag).Int(1099, m_charStateValue);
    w.Int(1100, m_bodyStyle).Int(1101, m_itemWindowValue);
    return w.Finish();
}

// Each block goes straight into its member as it is met. A member whose tag is absent keeps the
// value it had, so the state before the call shows through.
int32_t CClientData::ReadReplayCharacterState(std::span<const uint8_t> chunk) {
    return WalkReplayChunk(chunk, 1000, [this](const ReplayBlock& b) {
        const uint16_t t = b.tag;
        // The runs are handled ahead of the switch, where the distance from the first tag is the
        // element. The upper bound keeps that index inside the array: 1029 gives 5, the last stat.
        if (t >= 1024 && t <= 1029) return b.Into(m_baseStats[t - 1024]);
        if (t >= 1030 && t <= 1035) return b.Into(m_statRaiseCosts[t - 1030]);
        // The reverse of the writer's step: tag 1039 is position 3 of the table, variable 54, so
        // the value goes to element 13.
        if (t >= 1036 && t <= 1049)
            return b.Into(m_derivedValues[kDerivedValueTagOrder[t - 1036] - kFirstDerivedVariable]);
        if (t >= 1072 && t <= 1080) return b.Into(m_equipWindowValues[t - 1072]);
        if (t >= 1086 && t <= 1089) return b.Into(m_cartWindowValues[t - 1086]);
        if (t >= 1092 && t <= 1096) return b.Into(m_chatPartySettings[t - 1092]);
        switch (t) {
            case 1010: return b.Into(m_accountId);
            case 1011: return b.Into(m_charId);
            case 1012: return b.Into(m_statusExtra[0]);
            case 1013: return b.Into(m_statusExtra[1]);
            case 1014: return b.Into(m_playerJob);
            case 1015: return b.Into(m_baseExp);
            case 1016: return b.Into(m_baseLevel);
            case 1017: return b.Into(m_statusPoints);
            case 1018: return b.Into(m_nextBaseExp);
            case 1019: return b.Into(m_jobLevel);
            case 1020: return b.Into(m_skillPoints);
            case 1021: return b.Into(m_guildSkillPoints);
            case 1022: return b.Into(m_skillListWndValue1);
            case 1023: return b.Into(m_skillListWndValue2);
            case 1050: return b.Into(m_ammoIndex);
            case 1051: return b.Into(m_dude);
            case 1052: return b.Into(m_moveSpeed);
            case 1053: return b.Into(m_statusValue4);
            case 1054: return b.Into(m_nextJobExp);
            case 1055: return b.Into(m_jobExp);
            case 1056: return b.Into(m_statusValue3);
            case 1057: return b.Into(m_statusExtra2[0]);
            case 1058: return b.Into(m_statusExtra2[1]);
            case 1059: return b.Into(m_costume);
            case 1060: return b.Into(m_hairStyle);
            case 1061: return b.Into(m_appearance64);
            case 1062: return b.Into(m_shield);
            case 1063: return b.Into(m_bodyPalette);
            case 1064: return b.Into(m_hairPalette);
            case 1065: return b.Into(m_headBottom);
            case 1066: return b.Into(m_headTop);
            case 1067: return b.Into(m_headMid);
            case 1068: return b.Into(m_bodyState);
            case 1069: return b.Into(m_healthState);
            case 1070: return b.Into(m_effectState);
            case 1071: return b.Into(m_garment);
            case 1081: m_equipWindowText = b.Text(kEquipWindowTextField); return;
            case 1082: return b.Into(m_equipWindowFlag);
            case 1083: return b.Into(m_worldValues[0]);
            case 1084: return b.Into(m_worldValues[1]);
            case 1085: return b.Into(m_worldFlag);
            case 1090: return b.Into(m_vendingSetupValues[0]);
            case 1091: return b.Into(m_vendingSetupValues[1]);
            // The title has no field size of its own, so the general limit for texts applies.
            case 1097: m_myShopTitle = b.WholeText(kReplayTextLimit); return;
            case 1098: return b.Into(m_myShopFlag);
            case 1099: return b.Into(m_charStateValue);
            case 1100: return b.Into(m_bodyStyle);
            case 1101: return b.Into(m_itemWindowValue);
            // An unknown tag is passed over, so a chunk with additional tags still loads the ones
            // known here.
            default: return;
        }
    });
}

// ---- Chunk 4: character extras ----

std::vector<uint8_t> CClientData::WriteReplayCharacterExtras() const {
    ReplayChunkWriter w(2000);
    for (size_t i = 0; i < 6; ++i) w.Int(static_cast<uint16_t>(2010 + i), m_statusWindowValues[i]);
    w.Int(2016, m_statusPacketValue).Int(2017, m_weight).Int(2018, m_maxWeight);
    // The tags leave room for five slots. With a sixth, 2019 + 5 would be 2024, the first tag of
    // the random values, and the reader's ranges are fixed at five as well.
    for (size_t i = 0; i < kRandomSlotCount; ++i) w.Int(static_cast<uint16_t>(2019 + i), m_randomSlots[i]);
    // Each row goes out as its raw memory, so the type and length of its elements are part of the
    // recorded form.
    for (size_t i = 0; i < kRandomSlotCount; ++i)
        w.Payload(static_cast<uint16_t>(2024 + i),
                  {reinterpret_cast<const uint8_t*>(m_randomValues[i].data()), sizeof m_randomValues[i]});
    w.Int(2029, m_hp).Int(2030, m_maxHp).Int(2031, m_sp).Int(2032, m_maxSp).Int(2033, m_charExtraValue);
    for (size_t i = 0; i < 4; ++i) w.Int(static_cast<uint16_t>(2034 + i), m_inputChatState[i]);
    w.Text(2038, GetCharName()).Int(2039, m_playerActorValue);
    return w.Finish();
}

int32_t CClientData::ReadReplayCharacterExtras(std::span<const uint8_t> chunk) {
    // The result is kept rather than returned at once, because the windows are refreshed after the
    // whole chunk has been read.
    const int32_t consumed = WalkReplayChunk(chunk, 2000, [this](const ReplayBlock& b) {
        const uint16_t t = b.tag;
        if (t >= 2010 && t <= 2015) return b.Into(m_statusWindowValues[t - 2010]);
        if (t >= 2019 && t <= 2023) return b.Into(m_randomSlots[t - 2019]);
        if (t >= 2024 && t <= 2028) {
            auto& values = m_randomValues[t - 2024];
            // A payload larger than the row is dropped whole instead of being cut. A shorter one
            // fills the front of the row and leaves the rest as it was.
            if (b.payload.size() <= sizeof values) std::memcpy(values.data(), b.payload.data(), b.payload.size());
            return;
        }
        if (t >= 2034 && t <= 2037) return b.Into(m_inputChatState[t - 2034]);
        switch (t) {
            case 2016: return b.Into(m_statusPacketValue);
            case 2017: return b.Into(m_weight);
            case 2018: return b.Into(m_maxWeight);
            case 2029: return b.Into(m_hp);
            case 2030: return b.Into(m_maxHp);
            case 2031: return b.Into(m_sp);
            case 2032: return b.Into(m_maxSp);
            case 2033: return b.Into(m_charExtraValue);
            case 2038: {
                const std::string name = b.Text(kCharNameSize);
                // Goes through the setter, the counterpart of the GetCharName the writer calls;
                // the name is handed over as a C string and so ends at its first zero byte.
                SetCharName(name.c_str());
                return;
            }
            case 2039: {
                // Stored before the actor is looked up, so the value is kept even when no player
                // exists yet to be told.
                b.Into(m_playerActorValue);
                if (CGameActor* player = ReplayLocalPlayer()) {
                    player->Slot53(m_playerActorValue);
                    // The message depends on the value: 105 for anything but 0, and 106 for 0.
                    player->SendMsg(nullptr, m_playerActorValue != 0 ? 105 : 106, m_playerActorValue);
                }
                return;
            }
            default: return;
        }
    });
    // One refresh for the whole chunk, after all values are in place, so no window is laid out
    // from a mixture of old and new. A negative result from the walk skips it.
    if (consumed >= 0) UpdateAllWindows();
    return consumed;
}

// ---- Chunk 6: quests ----

std::vector<uint8_t> CClientData::WriteReplayQuests() const {
    ReplayChunkWriter w(3500);
    // Without a quest manager the chunk is still written, only without its block. The list is a
    // temporary that lasts until Payload has returned.
    if (const CVessaQuestMgr* quests = InstanceCVessaQuestMgr()) w.Payload(3510, ReplayBytes(quests->WriteOngoingList()));
    return w.Finish();
}

int32_t CClientData::ReadReplayQuests(std::span<const uint8_t> chunk) {
    CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    ByteReader head(chunk);
    // The old quests must go before the walk, or the clearing would remove what was just read. The
    // first tag is checked beforehand so that a chunk of another kind does not empty the list; the
    // size test guards the read of that tag. A chunk without block 3510 still leaves the list
    // empty.
    if (quests != nullptr && chunk.size() >= 6 && head.U16() == 3500) quests->ClearOngoing();
    return WalkReplayChunk(chunk, 3500, [quests](const ReplayBlock& b) {
        if (b.tag == 3510 && quests != nullptr) quests->ReadOngoingList(b.payload);
    });
}

// ---- Chunk 7: party and friends ----

std::vector<uint8_t> CClientData::WriteReplayParty() const {
    ReplayChunkWriter w(4000);
    // Tag 4011 belongs to m_partyValue2 and 4012 to m_partyValue; the reader pairs them the same
    // way, so the numbers in the names are no guide to the tags.
    w.Flag(4010, m_partyFlag).Int(4011, m_partyValue2).Int(4012, m_partyValue);
    w.Text(4013, m_partyText).Text(4014, m_partyName);
    std::vector<uint8_t> members;
    // Each list is first built as a row of blocks of its own and then carried as the payload of a
    // single tag, so its inner tags cannot be confused with those of the party chunk.
    WritePartyListTlv(m_partyMembers, members);
    std::vector<uint8_t> friends;
    WritePartyListTlv(m_friends, friends);
    w.Payload(4015, ReplayBytes(members)).Payload(4016, ReplayBytes(friends));
    return w.Finish();
}

// Answers true only for a record with both its frame blocks. On false the member may be partly
// filled and should be thrown away, as ReadReplayMemberList does.
bool CClientData::ReadReplayMemberRecord(std::span<const uint8_t> payload, CPartyMemberInfo& member) {
    bool opened = false;
    bool closed = false;
    WalkReplayBlocks(payload, [&](const ReplayBlock& b) {
        // The first block has to be the begin block. Any other makes the callback answer false,
        // which ends the walk with opened still false.
        if (!opened) {
            opened = b.tag == kMemberBegin;
            return opened;
        }
        switch (b.tag) {
            case 253: b.Into(member.state); break;
            case 254: b.Into(member.accountId); break;
            case 255: b.Into(member.charId); break;
            case 256: member.charName = b.Text(kMemberNameBuffer - 1); break;
            case 257: member.mapName = b.Text(kMemberNameBuffer - 1); break;
            case 258: b.Into(member.role); break;
            case 259: b.Into(member.offline); break;
            case 260: b.Into(member.color); break;
            // Answering false stops the walk here, so blocks behind the end do not change the
            // member.
            case kMemberEnd: closed = true; return false;
            default: break;
        }
        return true;
    });
    return opened && closed;
}

// Works in two steps: this walk only finds where each record starts and ends, and
// ReadReplayMemberRecord then reads that piece. Members are added behind those already in the
// list, which is not cleared here.
void CClientData::ReadReplayMemberList(std::span<const uint8_t> payload, std::list<CPartyMemberInfo>& list) {
    // Each record runs from its begin block through its end block.
    size_t start = 0;
    size_t position = 0;
    bool inRecord = false;
    WalkReplayBlocks(payload, [&](const ReplayBlock& b) {
        const size_t blockStart = position;
        // A block is a head of 6 bytes and its payload, so one with 4 bytes of payload moves the
        // position by 10. Unknown blocks must be counted too, or the later records would be cut at
        // the wrong place.
        position += 6 + b.payload.size();
        if (b.tag == kMemberBegin) {
            // A second begin before an end starts over from the new block, and the unfinished
            // record in front of it is dropped.
            start = blockStart;
            inRecord = true;
        } else if (b.tag == kMemberEnd && inRecord) {
            CPartyMemberInfo member;
            // The position is already past the end block, so the piece includes it. Begin and end
            // blocks without payload around one block with 4 bytes make a record of 6 + 10 + 6 =
            // 22 bytes.
            if (ReadReplayMemberRecord(payload.subspan(start, position - start), member)) list.push_back(member);
            inRecord = false;
        }
        return true;
    });
}

int32_t CClientData::ReadReplayParty(std::span<const uint8_t> chunk) {
    return WalkReplayChunk(chunk, 4000, [this](const ReplayBlock& b) {
        switch (b.tag) {
            case 4010: return b.Into(m_partyFlag);
            case 4011: return b.Into(m_partyValue2);
            case 4012: return b.Into(m_partyValue);
            case 4013: m_partyText = b.WholeText(kReplayTextLimit); return;
            case 4014: m_partyName = b.WholeText(kReplayTextLimit); return;
            // The payload holds blocks again, which the list reader walks on its own.
            case 4015: return ReadReplayMemberList(b.payload, m_partyMembers);
            case 4016: return ReadReplayMemberList(b.payload, m_friends);
            default: return;
        }
    });
}

// ---- Chunk 8: item lists ----

namespace {
// The place in the array fixes the tag: m_inventory has 4510 and m_shopSelectionCopy, the
// thirteenth, has 4522. New lists belong at the end. Being a template, it serves the const writer
// and the changing reader with one order.
template <typename Data>
auto ReplayItemLists(Data& d) {
    return std::array{&d.m_inventory,  &d.m_npcShopOffer, &d.m_purchaseList,  &d.m_purchaseList2, &d.m_sellList,
                      &d.m_storage,    &d.m_cart,         &d.m_browsedShop,   &d.m_cartMirror,    &d.m_myShop,
                      &d.m_shopSelection, &d.m_shopMakeList, &d.m_shopSelectionCopy};
}
// The same scheme for the tables with fixed slots, from 4601 for m_equipment to 4606 for
// m_otherExchangeItems.
template <typename Data>
auto ReplayItemTables(Data& d) {
    return std::array{&d.m_equipment,       &d.m_specialEquipment, &d.m_costumeEquipment,
                      &d.m_fourthEquipment, &d.m_myExchangeItems,  &d.m_otherExchangeItems};
}
}  // namespace

std::vector<uint8_t> CClientData::WriteReplayItems() const {
    ReplayChunkWriter w(4500);
    w.Int(4701, m_myExchangeDude).Int(4702, m_otherExchangeDude);
    const auto lists = ReplayItemLists(*this);
    for (size_t i = 0; i < lists.size(); ++i) w.Payload(static_cast<uint16_t>(4510 + i), ReplayBytes(WriteItemListTlv(*lists[i])));
    const auto tables = ReplayItemTables(*this);
    for (size_t i = 0; i < tables.size(); ++i) {
        // The list writer takes a std::list, so the table is copied into one. Unused slots are
        // copied along with the rest, because the reader tells a slot only by the position of its
        // record.
        const std::list<ITEM_RECORD> records(tables[i]->begin(), tables[i]->end());
        w.Payload(static_cast<uint16_t>(4601 + i), ReplayBytes(WriteItemListTlv(records)));
    }
    return w.Finish();
}

// Adds the records behind those the list already holds. They carry no count, so the reading goes
// on until the payload is used up or a record cannot be read; the records before that one stay.
void CClientData::ReadReplayItemList(std::span<const uint8_t> payload, std::list<ITEM_RECORD>& list) {
    size_t position = 0;
    while (position < payload.size()) {
        ITEM_RECORD record;
        const int32_t used = record.ReadTlv(payload.subspan(position));
        // A result of 0 has to stop the loop as well, since the position would not move and the
        // same bytes would be read for ever.
        if (used <= 0) return;
        list.push_back(record);
        position += static_cast<size_t>(used);
    }
}

// The first record goes to slot 0, the second to slot 1 and so on. When the payload ends early the
// remaining slots keep what they held, and records beyond the last slot are not read.
void CClientData::ReadReplayItemTable(std::span<const uint8_t> payload, std::array<ITEM_RECORD, kEquipTableSize>& table) {
    size_t position = 0;
    for (ITEM_RECORD& slot : table) {
        if (position >= payload.size()) return;
        // Read into a fresh record first, so a record that fails halfway does not leave its slot
        // half changed.
        ITEM_RECORD record;
        const int32_t used = record.ReadTlv(payload.subspan(position));
        if (used <= 0) return;
        slot = record;
        position += static_cast<size_t>(used);
    }
}

int32_t CClientData::ReadReplayItems(std::span<const uint8_t> chunk) {
    const auto lists = ReplayItemLists(*this);
    const auto tables = ReplayItemTables(*this);
    return WalkReplayChunk(
        chunk, 4500,
        [&](const ReplayBlock& b) {
            // The upper bound comes from the array's size, so a list added in ReplayItemLists is
            // accepted here without another change.
            if (b.tag >= 4510 && b.tag < 4510 + lists.size()) return ReadReplayItemList(b.payload, *lists[b.tag - 4510]);
            if (b.tag >= 4601 && b.tag < 4601 + tables.size()) return ReadReplayItemTable(b.payload, *tables[b.tag - 4601]);
            if (b.tag == 4701) return b.Into(m_myExchangeDude);
            if (b.tag == 4702) return b.Into(m_otherExchangeDude);
        },
        4703);
}

// ---- Chunk 9: companions ----

std::vector<uint8_t> CClientData::WriteReplayCompanions() const {
    ReplayChunkWriter w(5000);
    w.Int(5101, m_homun.actorId).FixedText(5102, m_homun.name, kCompanionNameField);
    const std::vector<int32_t> homun = CompanionValues(m_homun, kHomunValues);
    // Element 29 of the sequence, which is m_homun.values[23], is not carried, and SequenceTag
    // closes the hole. The reader has to skip the same element.
    for (size_t i = 0; i < homun.size(); ++i)
        if (i != 29) w.Int(SequenceTag(5103, i, 29), homun[i]);
    w.Int(5201, m_merc.actorId).FixedText(5202, m_merc.name, kCompanionNameField);
    const std::vector<int32_t> merc = CompanionValues(m_merc, kMercValues);
    // For the mercenary the element left out is 23, which is m_merc.values[17].
    for (size_t i = 0; i < merc.size(); ++i)
        if (i != 23) w.Int(SequenceTag(5203, i, 23), merc[i]);
    w.Int(5301, m_petActorId).Int(5302, m_petJob).FixedText(5303, m_petName, kCompanionNameField);
    const int32_t pet[] = {m_petFullness,       m_petIntimacy,       m_petAccessory,      m_petEggIndex,
                           m_petScheduleValue,  m_petExtraValues[0], m_petExtraValues[1], m_petExtraValues[2]};
    // Position 4, m_petScheduleValue, is not carried. The first further value, at position 5,
    // therefore gets tag 5308.
    for (size_t i = 0; i < std::size(pet); ++i)
        if (i != 4) w.Int(SequenceTag(5304, i, 4), pet[i]);
    for (size_t i = 0; i < m_npcActorValues.size(); ++i) w.Int(static_cast<uint16_t>(5401 + i), m_npcActorValues[i]);
    return w.Finish();
}

int32_t CClientData::ReadReplayCompanions(std::span<const uint8_t> chunk) {
    // The pointers are taken once for the whole walk. Building them also stretches the record's
    // values to full length, even if the chunk turns out to hold none of them.
    const std::vector<int32_t*> homun = CompanionSequence(m_homun, kHomunValues);
    const std::vector<int32_t*> merc = CompanionSequence(m_merc, kMercValues);
    // Has no entry for m_petScheduleValue, so the tag's distance from 5304 is the index without
    // any correction: 5308 is entry 4, m_petExtraValues[0].
    int32_t* const pet[] = {&m_petFullness,       &m_petIntimacy,       &m_petAccessory, &m_petEggIndex,
                            &m_petExtraValues[0], &m_petExtraValues[1], &m_petExtraValues[2]};
    return WalkReplayChunk(chunk, 5000, [&](const ReplayBlock& b) {
        const uint16_t t = b.tag;
        // The tags skip the one value of each record that is not carried.
        if (t >= 5103 && t <= 5134) return b.Into(*homun[t - 5103 < 29 ? t - 5103 : t - 5103 + 1]);
        // Undoes SequenceTag: 5225 is element 22 and 5226 is element 24. The last tag, 5229, is 26
        // steps on and reaches element 27, the end of the 28.
        if (t >= 5203 && t <= 5229) return b.Into(*merc[t - 5203 < 23 ? t - 5203 : t - 5203 + 1]);
        if (t >= 5304 && t <= 5310) return b.Into(*pet[t - 5304]);
        if (t >= 5401 && t <= 5405) return b.Into(m_npcActorValues[t - 5401]);
        switch (t) {
            case 5101: return b.Into(m_homun.actorId);
            case 5102: m_homun.name = b.Text(kCompanionNameField); return;
            case 5201: return b.Into(m_merc.actorId);
            case 5202: m_merc.name = b.Text(kCompanionNameField); return;
            case 5301: return b.Into(m_petActorId);
            case 5302: return b.Into(m_petJob);
            case 5303: m_petName = b.Text(kCompanionNameField); return;
            default: return;
        }
    });
}

// ---- Chunk 10: memorial dungeon ----

std::vector<uint8_t> CClientData::WriteReplayMemorialDungeon() const {
    ReplayChunkWriter w(5500);
    for (size_t i = 0; i < 5; ++i) w.Int(static_cast<uint16_t>(5510 + i), m_memorialValues[i]);
    w.Text(5515, m_memorialText);
    // Starts right behind the text's tag 5515, so the three values take 5516 to 5518.
    for (size_t i = 0; i < 3; ++i) w.Int(static_cast<uint16_t>(5516 + i), m_memorialValues2[i]);
    return w.Finish();
}

int32_t CClientData::ReadReplayMemorialDungeon(std::span<const uint8_t> chunk) {
    return WalkReplayChunk(chunk, 5500, [this](const ReplayBlock& b) {
        if (b.tag >= 5510 && b.tag <= 5514) return b.Into(m_memorialValues[b.tag - 5510]);
        if (b.tag == 5515) m_memorialText = b.WholeText(kReplayTextLimit);
        if (b.tag >= 5516 && b.tag <= 5518) return b.Into(m_memorialValues2[b.tag - 5516]);
    });
}

// ---- Chunk 12: entry queue ----

std::vector<uint8_t> CClientData::WriteReplayEntryQueue() const {
    ReplayChunkWriter w(6500);
    if (const CEntryQueueMgr* queue = InstanceCEntryQueueMgr()) {
        // With no current queue the block is left out, and the reader then makes no selection at
        // all.
        if (queue->CurrentQueue) w.Int(6511, queue->CurrentQueue->Id);
        w.Flag(6512, queue->Waiting);
        // The length is limited by kNameLength because a name that fills its array would have no
        // zero to stop at.
        const std::string reported(queue->ReportedName, strnlen(queue->ReportedName, CEntryQueueMgr::kNameLength));
        const std::string ready(queue->ReadyName, strnlen(queue->ReadyName, CEntryQueueMgr::kNameLength));
        // An empty name is not written, so playback leaves the name it finds instead of clearing
        // it.
        if (!reported.empty()) w.Text(6513, reported);
        if (!ready.empty()) w.Text(6514, ready);
        if (UIWindow* window = OpenReplayWindow(kEntryQueueWindow)) {
            const auto* entry = dynamic_cast<const UIEntryQueueWnd*>(window);
            // A window of another type under this id is written as row -1.
            w.Int(6515, entry ? entry->GetSelectedIndex() : -1);
        }
        if (UIWindow* window = OpenReplayWindow(kEntryQueueStandbyWindow)) {
            const auto* standby = dynamic_cast<const UIEntryQueueStandByWnd*>(window);
            // Both numbers must go out before the text in 6516. The reader fills the window when
            // the text arrives and would otherwise hand it two zeros.
            w.Int(6517, standby ? standby->m_total : 0).Int(6518, standby ? standby->m_standbyNumber : 0);
            w.Text(6516, standby ? standby->m_queueName : std::string());
        }
    }
    return w.Finish();
}

int32_t CClientData::ReadReplayEntryQueue(std::span<const uint8_t> chunk) {
    CEntryQueueMgr* queue = InstanceCEntryQueueMgr();
    // The stand-by window's two numbers come before its text, which sets all three.
    int32_t standbyTotal = 0, standbyNumber = 0;
    return WalkReplayChunk(chunk, 6500, [&](const ReplayBlock& b) {
        // Without a queue manager each block is ignored, but the chunk is still walked, so the
        // caller gets the walk's result as usual.
        if (queue == nullptr) return;
        switch (b.tag) {
            case 6511: {
                int32_t id = 0;
                b.Into(id);
                queue->SelectQueue(id);
                return;
            }
            case 6512: return b.Into(queue->Waiting);
            case 6513: queue->SetReportedName(b.Text(kEntryQueueNameBuffer - 1)); return;
            case 6514: queue->SetReadyName(b.Text(kEntryQueueNameBuffer - 1)); return;
            case 6515: {
                // Set beforehand, so that -1 is sent on if the block yields no number.
                int32_t row = -1;
                b.Into(row);
                if (UIWindow* window = OpenReplayWindow(kEntryQueueWindow))
                    window->SendMsg(nullptr, kEntryQueueWindowValueMsg, 0, row, 0, 0);
                return;
            }
            case 6516:
                // The cast of a null window gives null, so a missing window and one of another
                // type are both passed over by this one test.
                if (auto* standby = dynamic_cast<UIEntryQueueStandByWnd*>(OpenReplayWindow(kEntryQueueStandbyWindow)))
                    standby->SetInfo(b.Text(kStandbyTextBuffer - 1), standbyTotal, standbyNumber);
                return;
            case 6517: return b.Into(standbyTotal);
            case 6518: return b.Into(standbyNumber);
            default: return;
        }
    });
}

// ---- Chunk 13: shortcuts ----

std::vector<uint8_t> CClientData::WriteReplayShortcuts() const {
    ReplayChunkWriter w(7000);
    // Both slot arrays go out as raw memory. Changing the layout or the number of slots therefore
    // changes the recorded form.
    w.Payload(7100, {reinterpret_cast<const uint8_t*>(m_shortcutSlots.data()), sizeof m_shortcutSlots});
    w.Payload(7101, {reinterpret_cast<const uint8_t*>(m_quickSlots.data()), sizeof m_quickSlots});
    return w.Finish();
}

int32_t CClientData::ReadReplayShortcuts(std::span<const uint8_t> chunk) {
    return WalkReplayChunk(chunk, 7000, [this](const ReplayBlock& b) {
        if (b.tag == 7100) {
            // Emptied first, so a payload shorter than the array leaves the remaining slots at
            // zero and not with old entries. A longer one is cut to the array's size by the copy
            // below.
            m_shortcutSlots = {};
            std::memcpy(m_shortcutSlots.data(), b.payload.data(), std::min(b.payload.size(), sizeof m_shortcutSlots));
        } else if (b.tag == 7101) {
            m_quickSlots = {};
            std::memcpy(m_quickSlots.data(), b.payload.data(), std::min(b.payload.size(), sizeof m_quickSlots));
        }
    });
}

// ---- Packets for the recorder ----

std::vector<uint8_t> CClientData::MakeReplaySkillListPacket(uint16_t packetId) const {
    // Stays empty for any id but the three below, so a caller can tell by the size that nothing
    // was made. The id picks the owner of the skills: the player for 271, the homunculus for 565
    // and the mercenary for 669.
    std::vector<uint8_t> packet;
    if (packetId == 271)
        WriteSkillListBlock(packet, packetId, m_skillBundle.Skills());
    else if (packetId == 565)
        WriteSkillListBlock(packet, packetId, std::vector<CSkillInfo>(m_homunSkills.begin(), m_homunSkills.end()));
    else if (packetId == 669)
        WriteSkillListBlock(packet, packetId, std::vector<CSkillInfo>(m_mercSkills.begin(), m_mercSkills.end()));
    return packet;
}

std::vector<uint8_t> CClientData::MakeReplayStatusPacket() const {
    // The packet has a fixed length of 29 bytes. The fields written below take 2 + 2 + 4 + 1 + 4 +
    // 4 + 4 = 21, and the last 8 stay zero.
    std::vector<uint8_t> packet(29, 0);
    ByteWriter w;
    w.U16(0x0983).U16(673).U32(m_accountId).U8(1).U32(9999).U32(9999).I32(m_equipWindowValue);
    // The fields are built apart and laid over the front of the zeroed packet. They must not grow
    // past 29 bytes together, since the copy takes the writer's size and not the packet's.
    std::memcpy(packet.data(), w.Data().data(), w.Size());
    return packet;
}
