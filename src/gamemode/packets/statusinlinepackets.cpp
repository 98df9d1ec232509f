// The short packets the dispatcher handles in place that set single values
// of the player and of the map: experience, money and stats, the stat costs,
// the skill lists and item-granted skills, quests, warps and memos, the map's
// kind and cells, mini-map marks, the server timer, team scores, the store
// search position, a few windows, and the entry-queue notices handed to the
// entry queue manager.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "3dlib/mappropertymgr.h"
#include "3dlib/world.h"
#include "base/bytereader.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/overlaystate.h"
#include "clientdata/skillinfo.h"
#include "contents/entryqueue/entryqueuemgr.h"
#include "contents/quest/vessaquestmgr.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/minimapmarks.h"
#include "platform/clock.h"
#include "resource/attr.h"
#include "ui/controls/uibargraph.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uibasicinfownd.h"

namespace {

// Turns single server packets into writes on the client data, the game mode, the world or a
// window. The handlers that parse fields step over the two id bytes, read what they need through a
// ByteReader and test once whether it ran short, so a truncated packet leaves the stored state as
// it was. Values go into the client data before windows are told to refresh, because the bars and
// windows are fed from there. Managers and windows can be absent, so their pointers are tested
// before use. The table at the end ties packet ids to handlers, and StatusInlineRows hands it out;
// a handler without a row there is not reached through it.
constexpr int32_t kInlineStatusWnd = 11;
constexpr int32_t kInlinePlaceButtons = 35;
constexpr int32_t kInlineWarpWnd = 39;
constexpr int32_t kInlineMonsterInfoWnd = 77;
constexpr int32_t kInlineStarPlaceWnd = 119;
constexpr int32_t kInlineBargainToolWnd = 252;
constexpr int32_t kInlineRefineWnd = 295;
// Colours keep red in the lowest byte: 0x0000FF is red, and 0xFFFF00 is blue plus green, so cyan.
constexpr uint32_t kInlineRed = 0x0000FF, kInlineCyan = 0xFFFF00, kInlineNotice = 0x9B9BFF;
constexpr uint32_t kInlineExpLineColour = 0xF51EF5;
constexpr int32_t kInlineExpPrivilege = 2;
// Entry sizes in bytes. Both start with 12 bytes (id 2, type 4, level 2, cost 2, range 2). The old
// entry adds a 24-byte name and a flag byte, giving 37; the newer one adds the flag byte and a
// two-byte second level, giving 15. InlineSkillEntries picks its layout by comparing against the
// old size, so the two must stay different.
constexpr size_t kInlineOldSkillEntry = 37, kInlineSkillEntry = 15;
// The game mode's use of a skill that comes from an item.
constexpr int32_t kInlineItemSkillUseMsg = 113;

CClientData* InlineData() { return InstanceCClientData(); }

// Looks a window up without asking for it to be created, unlike InlineMakeWindow. The result can
// be null, so callers test it.
UIWindow* InlineWindow(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->GetWindow(id) : nullptr;
}

UIWindow* InlineMakeWindow(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->MakeWindow(id) : nullptr;
}

// The window manager gets a bare pointer into the text, which is often a temporary of the caller,
// so the pointer holds only for the duration of the call.
void InlineChatLine(const std::string& text, uint32_t colour) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(1, reinterpret_cast<intptr_t>(text.c_str()), colour, 0);
}

// The line, then the same line for the second chat list.
void InlineChatLineTwice(const std::string& text, uint32_t colour) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    windows->SendMsg(1, reinterpret_cast<intptr_t>(text.c_str()), colour, 0);
    windows->SendMsg(19, reinterpret_cast<intptr_t>(text.c_str()), colour, 0);
}

// The cast yields null both for a missing window and for one of another class, so callers need a
// single test.
UIBasicInfoWnd* InlineBasicInfo() { return dynamic_cast<UIBasicInfoWnd*>(InlineWindow(UIBasicInfoWnd::kWindowId)); }

// The gauge takes each 64-bit number as a low and a high half. For 5000000000 the low half is
// 705032704 and the high half is 1, since 4294967296 + 705032704 gives the value back.
void InlineSetBar(UIINT64BarGraph* bar, int64_t value, int64_t maximum) {
    if (!bar) return;
    bar->SetValues(static_cast<uint32_t>(value), static_cast<int32_t>(value >> 32), static_cast<uint32_t>(maximum),
                   static_cast<int32_t>(maximum >> 32));
}

// Reads the stored numbers rather than taking them as arguments, so the new value must be in the
// client data before this is called. Without the window nothing is drawn and the stored value
// still stands.
void InlineBaseExpBar(const CClientData& data) {
    if (UIBasicInfoWnd* basic = InlineBasicInfo()) InlineSetBar(basic->m_baseExpGauge, data.m_baseExp, data.m_nextBaseExp);
}

void InlineJobExpBar(const CClientData& data) {
    if (UIBasicInfoWnd* basic = InlineBasicInfo()) InlineSetBar(basic->m_jobExpGauge, data.m_jobExp, data.m_nextJobExp);
}

// 0x00B1: one status value by kind.
void InlineStatusValue(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint16_t kind = reader.U16();
    const int32_t raw = reader.I32();
    CClientData* data = InlineData();
    if (reader.Failed() || !data) return;
    // The packet carries 32 bits and the experience fields are 64 bits wide; the widening keeps
    // the sign.
    const int64_t value = raw;
    switch (kind) {
        case 1: {
            // The gain has to be worked out before m_baseExp is overwritten below. A drop in
            // experience gives a negative gain.
            const int64_t gain = value - data->m_baseExp;
            // The test for a zero gain also guards the division below. A new value of 0 prints
            // nothing.
            if (data->HasAccountPrivilege(kInlineExpPrivilege) && value != 0 && gain != 0) {
                char line[256];
                // The last figure says how many gains of this size fill the level, counted from
                // the experience before this one. Going from 1000 to 1200 with 5000 needed prints
                // "200 : 1200/5000 More : 20", as (5000 - 1000) / 200 is 20. The division drops
                // any remainder.
                std::snprintf(line, sizeof line, "%" PRId64 " : %" PRId64 "/%" PRId64 " More : %" PRId64, gain, value,
                              data->m_nextBaseExp, (data->m_nextBaseExp - data->m_baseExp) / gain);
                InlineChatLine(line, kInlineExpLineColour);
            }
            data->m_baseExp = value;
            data->UpdateAllWindows();
            InlineBaseExpBar(*data);
            return;
        }
        case 2:
            data->m_jobExp = value;
            data->UpdateAllWindows();
            InlineJobExpBar(*data);
            return;
        case 20:
            // A change of this value while an exchange is open also ends the exchange: the flag is
            // cleared first, then the offered items are returned, and only then is the new amount
            // stored.
            if (mode.m_exchangeOpen) {
                mode.m_exchangeOpen = 0;
                data->ReturnExchangeItems();
            }
            data->m_dude = raw;
            data->UpdateAllWindows();
            return;
        case 22:
            data->m_nextBaseExp = value;
            data->UpdateAllWindows();
            InlineBaseExpBar(*data);
            return;
        case 23:
            data->m_nextJobExp = value;
            data->UpdateAllWindows();
            InlineJobExpBar(*data);
            return;
        default: return;
    }
}

// 0x00BE: the raise cost of one stat (kinds 32 to 37).
void InlineStatCost(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint16_t kind = reader.U16();
    const uint8_t cost = reader.U8();
    CClientData* data = InlineData();
    if (reader.Failed() || !data) return;
    // Kind 32 lands in slot 0 and kind 37 in slot 5. The range test keeps other kinds from
    // indexing outside these six slots.
    if (kind >= 32 && kind <= 37) {
        data->m_statRaiseCosts[kind - 32u] = cost;
        data->UpdateAllWindows();
    }
    // Sent for every complete packet, even when the kind was out of range and no cost changed.
    // Only a status window found by the lookup gets it; none is made here.
    if (UIWindow* status = InlineWindow(kInlineStatusWnd)) status->SendMsg(nullptr, kInlinePlaceButtons);
}

// 0x0141: a stat's base and bonus (kinds 13 to 18).
void InlineStatValue(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint32_t kind = reader.U32();
    const int32_t base = reader.I32();
    const int32_t bonus = reader.I32();
    CClientData* data = InlineData();
    // Kinds 13 to 18 map to slots 0 to 5 in both arrays below. The kind is unsigned, so one under
    // 13 would wrap to a huge index if it were not turned away here.
    if (reader.Failed() || !data || kind < 13 || kind > 18) return;
    data->m_baseStats[kind - 13u] = base;
    data->UpdateAllWindows();
    data->m_statusWindowValues[kind - 13u] = bonus;
    data->UpdateAllWindows();
}

// The entries of a list packet, counted within both its length field and
// the bytes that arrived.
std::vector<SkillListEntry> InlineSkillEntries(std::span<const uint8_t> packet, size_t entrySize) {
    std::vector<SkillListEntry> entries;
    ByteReader head(packet);
    head.Skip(2);
    const uint16_t length = head.U16();
    if (head.Failed()) return entries;
    // The smaller of the two sizes wins, so a length field larger than the packet cannot lead the
    // loop past the received bytes.
    const size_t end = std::min<size_t>(length, packet.size());
    // Entries start at byte 4, after the id and the length. An incomplete last entry is dropped:
    // with length 78 but only 77 bytes received, the entry at 4 ends at 41 and is kept, while the
    // one at 41 would end at 78 and is left out. A length below 4 gives an empty list.
    for (size_t at = 4; at + entrySize <= end; at += entrySize) {
        ByteReader r(packet.subspan(at, entrySize));
        SkillListEntry e;
        e.id = r.U16();
        e.type = r.U32();
        e.level = r.U16();
        e.spCost = r.U16();
        e.range = r.U16();
        if (entrySize == kInlineOldSkillEntry) {
            r.Skip(24);  // the name is not read
            e.upgradable = r.U8();
            // The old layout has no second level, so the plain level stands in for it.
            e.secondLevel = e.level;
        } else {
            e.upgradable = r.U8();
            e.secondLevel = r.U16();
        }
        entries.push_back(e);
    }
    return entries;
}

// 0x010F, 0x0235, 0x029D (37-byte entries) and 0x0B32 (15-byte entries).
void InlineSkillList(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    const uint16_t id = reader.U16();
    // The id decides the entry size and is passed on with the entries. ApplySkillList is called
    // for an empty list too.
    const std::vector<SkillListEntry> entries =
        InlineSkillEntries(args.packet, id == 0x0B32 ? kInlineSkillEntry : kInlineOldSkillEntry);
    mode.ApplySkillList(id, entries);
}

// 0x0147: a skill granted by an item, used at once.
void InlineItemSkill(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    CSkillInfo skill;
    skill.id = reader.U16();
    skill.type = static_cast<int32_t>(reader.U32());
    skill.level = reader.I16();
    skill.spCost = reader.I16();
    skill.range = reader.I16();
    reader.Skip(24);
    skill.upgradable = reader.U8();
    CClientData* data = InlineData();
    if (reader.Failed() || !data) return;
    // The packet's own name field was skipped; the name is looked up from the skill id through the
    // Lua bridge. Without a bridge the skill goes on with the name it was constructed with.
    if (CLuaBridge* lua = data->GetLuaBridge()) skill.name = skill.GetSkillIdName(*lua);
    data->m_skillBundle.AddOrUpdateGrantedSkill(skill);
    // The skill is stored before its use is requested. The message carries the address of a local
    // object, so the receiver must not keep that pointer after the call.
    mode.SendMsg(kInlineItemSkillUseMsg, reinterpret_cast<intptr_t>(&skill), skill.level, 1, -1);
}

// 0x0441: the server takes a skill back.
void InlineRemoveSkill(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint16_t id = reader.U16();
    if (CClientData* data = InlineData(); data && reader.Ok()) data->RemovePlayerSkill(id);
}

// 0x02B7: a quest runs or rests.
void InlineQuestActive(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint32_t quest = reader.U32();
    const uint8_t active = reader.U8();
    CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    if (reader.Failed() || !quests) return;
    // The quest state is set first, so that the refresh that follows works from the new state.
    quests->SetOngoingActive(quest, active);
    quests->RefreshQuestWindows();
}

// 0x011C: the warp destinations of a skill.
void InlineWarpList(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint16_t skillId = reader.U16();
    std::string names[4];
    for (std::string& name : names) name = reader.FixedString(16);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (reader.Failed() || !windows) return;
    // The old window is dropped first, so the list is built in a new one instead of being added to
    // the rows of an earlier packet.
    windows->DeleteWindow(kInlineWarpWnd);
    UIWindow* warp = windows->MakeWindow(kInlineWarpWnd);
    if (!warp) return;
    // The skill id goes to the window ahead of the rows. Empty name slots are skipped and a cancel
    // row closes the list, so two filled slots make three rows.
    warp->SendMsg(nullptr, 59, skillId);
    for (const std::string& name : names)
        if (!name.empty()) warp->SendMsg(nullptr, 27, reinterpret_cast<intptr_t>(name.c_str()));
    warp->SendMsg(nullptr, 27, reinterpret_cast<intptr_t>("cancel"));
}

// 0x011E: the memo answer.
void InlineMemoResult(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint8_t result = reader.U8();
    if (reader.Failed()) return;
    static constexpr int32_t kTexts[] = {217, 214, 216, 2535};
    // The result indexes the four texts, so anything above 3 is dropped. Only 0 is shown in cyan;
    // 1 to 3 are red.
    if (result > 3) return;
    InlineChatLineTwice(MsgStr(kTexts[result]), result == 0 ? kInlineCyan : kInlineRed);
}

// 0x0189: the teleport answer.
void InlineTeleportResult(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const int16_t result = reader.I16();
    // The result is signed here, so negative values must be refused as well before it is used as
    // an index.
    if (reader.Failed() || result < 0 || result > 3) return;
    static constexpr int32_t kTexts[] = {500, 501, 1334, 1335};
    if (result == 3) mode.m_inventoryGuard = 0;
    // The colours run opposite to the memo answer: 0 is red and 1 to 3 are cyan. Result 3 has also
    // cleared the inventory guard by this point.
    InlineChatLineTwice(MsgStr(kTexts[result]), result == 0 ? kInlineRed : kInlineCyan);
}

// 0x0216: the adoption answer.
void InlineAdoptResult(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint32_t result = reader.U32();
    if (reader.Failed() || result > 2) return;
    static constexpr int32_t kTexts[] = {899, 900, 916};
    InlineChatLine(MsgStr(kTexts[result]), kInlineNotice);
}

// 0x0199: the map's kind.
void InlineMapKind(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint16_t kind = reader.U16();
    if (reader.Failed()) return;
    CClientData* data = InlineData();
    // The rule flag goes back to its default first; the kind and the map property below can then
    // only set it to 1. Moving this reset lower would wipe out their result.
    if (data) data->m_mapRuleFlags[0] = data->m_mapRuleDefault;
    CWorld* world = mode.m_world;
    switch (kind) {
        // Kinds 1 and 5 set the same flag. The mode flags are only switched on here, so a later
        // packet of another kind does not clear them.
        case 1:
        case 5:
            if (world) world->m_mapModeFlags[CWorld::kPvpFlag] = 1;
            break;
        case 2:
            if (world) world->m_mapModeFlags[CWorld::kSecondPvpFlag] = 1;
            break;
        case 3:
            if (world) world->m_mapModeFlags[CWorld::kGuildWarFlag] = 1;
            if (data) data->m_mapRuleFlags[0] = 1;
            break;
        case 4: InlineChatLine(MsgStr(855), kInlineNotice); break;
        default: break;
    }
    if (data) {
        // Checked after the switch and whatever the kind was, so a non-zero property turns the
        // rule flag on even for kinds that leave it alone. The pointer may be null, hence the two
        // tests.
        const int32_t* property15 = data->HasMapProperty15();
        if (property15 && *property15 != 0) data->m_mapRuleFlags[0] = 1;
    }
    if (g_serviceType != 0)
        if (CMapPropertyMgr* properties = InstanceCMapPropertyMgr()) properties->Clear();
}

// 0x0192: one cell's type; a cell outside the map is ignored.
void InlineCellType(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const int16_t x = reader.I16();
    const int16_t y = reader.I16();
    const int16_t type = reader.I16();
    C3dAttr* attr = mode.m_world ? mode.m_world->m_attr : nullptr;
    if (reader.Failed() || !attr) return;
    if (x < 0 || y < 0 || x >= attr->width || y >= attr->height) return;
    // Cells are stored row by row: on a map 200 wide, x 5 and y 3 give 5 + 3 * 200 = 605. The
    // coordinate test must come before this, because a negative value would turn into a huge size.
    // The index is then held against the real cell count, in case the array is shorter than width
    // times height.
    const size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(attr->width);
    if (index < attr->cells.size()) attr->cells[index].type = type;
}

// 0x0144: an NPC's mini-map mark (kind 2 removes it).
void InlineNpcMark(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    // Steps over the id and the four bytes after it, which are not used.
    reader.Skip(6);
    const uint32_t kind = reader.U32();
    const uint32_t x = reader.U32();
    const uint32_t y = reader.U32();
    const uint8_t key = reader.U8();
    const uint32_t colour = reader.U32();
    if (reader.Failed()) return;
    if (kind == 2) {
        mode.RemoveNpcMark(key);
        return;
    }
    // The key picks the mark, so a second packet with the same key overwrites the earlier
    // position, colour and time.
    MapMarkPoint& mark = mode.m_npcMarks[key];
    mark.x = static_cast<int32_t>(x);
    mark.y = static_cast<int32_t>(y);
    mark.keep = static_cast<uint8_t>(kind);
    // The top byte is forced to full, whatever the packet sent: 0x0000FF00 becomes 0xFF00FF00.
    mark.colour = colour | 0xFF000000u;
    mark.timeSet = platform::timeGetTime();
}

// 0x01B1: the server's timer, on 32-bit wrapping arithmetic.
void InlineServerTimer(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint8_t kind = reader.U8();
    const uint32_t value = reader.U32();
    if (reader.Failed()) return;
    const uint32_t now = platform::timeGetTime();
    // Switched on before the kind is looked at, so an unknown kind shows the timer with the value
    // and kind it already had.
    mode.m_serverTimerOn = 1;
    // Kinds 0 to 2 turn seconds into milliseconds: 0 stores the bare span, 1 a moment ahead of the
    // clock, 2 a moment behind it. With value 90 and the clock at 500000 they store 90000, 590000
    // and 410000. Kind 3 has its own scale, 90 * 30 + 29 = 2729.
    switch (kind) {
        case 0: mode.m_serverTimerValue = value * 1000u; break;
        case 1: mode.m_serverTimerValue = now + value * 1000u; break;
        // May pass below zero and wrap, which does no harm while the difference is also taken in
        // 32 bits: at clock 5000 a value of 10 stores 4294962296, and 5000 minus that wraps back
        // to 10000.
        case 2: mode.m_serverTimerValue = now - value * 1000u; break;
        case 3: mode.m_serverTimerValue = value * 30u + 29u; break;
        default: return;  // only switches the display on
    }
    mode.m_serverTimerKind = kind;
}

// 0x02DE: the two team scores.
void InlineTeamScores(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const int16_t a = reader.I16();
    const int16_t b = reader.I16();
    if (reader.Failed()) return;
    g_scoreboardScoreA = a;
    g_scoreboardScoreB = b;
}

// 0x083D: the store search's position mark.
void InlineStoreSearchPosition(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const int16_t x = reader.I16();
    const int16_t y = reader.I16();
    if (reader.Failed()) return;
    // There is one position only, so each new packet replaces the last.
    g_miniMapOverlay.storeSearchX = x;
    g_miniMapOverlay.storeSearchY = y;
}

// 0x018C: a monster's information window, with the packet.
void InlineMonsterInfo(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const int16_t monsterClass = reader.I16();
    if (reader.Failed()) return;
    // These classes are dropped before the window is made, so no window is opened for them.
    for (int16_t ignored : {1285, 1286, 1287, 1829, 1830})
        if (monsterClass == ignored) return;
    // The window takes what the packet holds and zero-fills the rest.
    if (UIWindow* info = InlineMakeWindow(kInlineMonsterInfoWnd))
        info->SendMsg(nullptr, 79, reinterpret_cast<intptr_t>(args.packet.data()),
                      static_cast<intptr_t>(args.packet.size()));
}

// 0x0253: the star place box with its value.
void InlineStarPlace(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    // The byte is taken as signed, so 0xFF reaches the window as -1.
    const int8_t value = static_cast<int8_t>(reader.U8());
    if (reader.Failed()) return;
    if (UIWindow* box = InlineMakeWindow(kInlineStarPlaceWnd)) box->SendMsg(nullptr, 91, value);
}

// The arrival of the packet is the whole signal; its content is not read.
void InlineCloseBargainTool(CGameMode&, const GamePacketArgs&) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kInlineBargainToolWnd);
}

void InlineOpenRefine(CGameMode&, const GamePacketArgs&) { InlineMakeWindow(kInlineRefineWnd); }

// The member function is a template argument, so each one used gets a plain function of its own
// with the signature the table needs. The packet is passed on whole, id bytes included, and is not
// parsed here; without a queue manager it is dropped.
template <void (CEntryQueueMgr::*Handler)(std::span<const uint8_t>)>
void InlineEntryQueue(CGameMode&, const GamePacketArgs& args) {
    if (CEntryQueueMgr* queue = InstanceCEntryQueueMgr()) (queue->*Handler)(args.packet);
}

// 0x08DC is read and has no effect.
void InlineEntryQueueNotice(CGameMode&, const GamePacketArgs&) {}

// Four ids share InlineSkillList, which reads the id again from the packet to choose the layout. A
// further id for it would be read as 37-byte entries unless the test there is extended.
constexpr GameInlineRow kStatusInlineRows[] = {
    {0x00B1, InlineStatusValue},
    {0x00BE, InlineStatCost},
    {0x010F, InlineSkillList},
    {0x011C, InlineWarpList},
    {0x011E, InlineMemoResult},
    {0x0141, InlineStatValue},
    {0x0144, InlineNpcMark},
    {0x0147, InlineItemSkill},
    {0x0189, InlineTeleportResult},
    {0x018C, InlineMonsterInfo},
    {0x0192, InlineCellType},
    {0x0199, InlineMapKind},
    {0x01B1, InlineServerTimer},
    {0x0216, InlineAdoptResult},
    {0x0235, InlineSkillList},
    {0x0253, InlineStarPlace},
    {0x029D, InlineSkillList},
    {0x02B7, InlineQuestActive},
    {0x02DE, InlineTeamScores},
    {0x083D, InlineStoreSearchPosition},
    {0x0441, InlineRemoveSkill},
    {0x08D8, InlineEntryQueue<&CEntryQueueMgr::RecvApplyResult>},
    {0x08D9, InlineEntryQueue<&CEntryQueueMgr::RecvStandbyInfo>},
    {0x08DB, InlineEntryQueue<&CEntryQueueMgr::RecvCancelResult>},
    {0x08DC, InlineEntryQueueNotice},
    {0x08DE, InlineEntryQueue<&CEntryQueueMgr::RecvQueueError>},
    {0x08DF, InlineEntryQueue<&CEntryQueueMgr::RecvReadyNotice>},
    {0x08E1, InlineEntryQueue<&CEntryQueueMgr::RecvReadyAnswerResult>},
    {0x090E, InlineEntryQueue<&CEntryQueueMgr::RecvQueueReset>},
    {0x09BD, InlineCloseBargainTool},
    {0x0AA0, InlineOpenRefine},
    {0x0B32, InlineSkillList},
};

}  // namespace

// The span points at a constant array with static lifetime, so callers may keep it for as long as
// the program runs.
std::span<const GameInlineRow> StatusInlineRows() { return kStatusInlineRows; }
