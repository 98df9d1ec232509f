// The guild's skill list, one skill's update for the player or a companion,
// and the skill delays the shortcut and quick slot bars draw their clocks
// from.
#include <algorithm>
#include <string>
#include <utility>

#include "base/bytereader.h"
#include "clientdata/clientdata.h"
#include "clientdata/clientdatawindows.h"
#include "clientdata/skillinfo.h"
#include "gamemode/gamemode.h"
#include "gamemode/statuslists.h"
#include "platform/clock.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

// Places of the skill icons on the shortcut bar. A skill may stand in several places, and each
// place gets a clock of its own, told apart by its key.
std::vector<SkillIconPlace> g_shortcutSkillIcons;
std::vector<SkillIconPlace> g_quickSlotSkillIcons;

namespace {

// Packet id, length field and skill points, two bytes each.
constexpr size_t kGuildSkillHeader = 6;
// Id 2, type 4, level 2, cost 2, range 2, name 24 and the upgradable flag 1 make 37 bytes. The
// reads in RecvGuildSkillList must add up to this.
constexpr size_t kGuildSkillRecordSize = 37;
// Both ends of the range are included; records with other ids are dropped.
constexpr int32_t kFirstGuildSkill = 10000;
constexpr int32_t kLastGuildSkill = 10019;
constexpr int32_t kSkillWindowRefresh = 23;
constexpr int32_t kGuildSkillTab = 63;
constexpr size_t kDelayListHeader = 4;
constexpr size_t kDelayRecordSize = 6;
// Id 2, total 4 and remaining 4 bytes; the shorter record above has no total.
constexpr size_t kDelayTotalRecordSize = 10;

// The records of a list packet: counted after its header, inside both its
// length field and the bytes that arrived.
size_t ListRecordCount(std::span<const uint8_t> packet, size_t header, size_t recordSize) {
    // With a header of 6 and records of 37, a length of 80 gives (80 - 6) / 37 = 2 records; if
    // only 70 bytes arrived, it gives 1. An incomplete last record is not counted, so callers can
    // take a subspan for each counted record without running past the packet.
    ByteReader r(packet);
    r.Skip(2);
    const uint16_t length = r.U16();
    if (!r.Ok()) return 0;
    const size_t end = std::min<size_t>(length, packet.size());
    // The sizes are unsigned, so a length shorter than the header must be caught before the
    // subtraction or it would wrap to a huge count.
    return end > header ? (end - header) / recordSize : 0;
}

// The pointer leads into g_skillDelayList itself, so changes through it reach the stored entry.
// Use it before the list is changed again; callers look the entry up anew each time.
SkillDelayEntry* FindDelayEntry(int32_t skillId) {
    const auto it = std::find_if(g_skillDelayList.begin(), g_skillDelayList.end(),
                                 [skillId](const SkillDelayEntry& e) { return e.id == skillId; });
    return it == g_skillDelayList.end() ? nullptr : &*it;
}

CCooltimer ClockFor(const SkillIconPlace& icon, int32_t total, uint32_t start, int32_t elapsed) {
    // A clock starts at the given time with the elapsed part already counted, so a delay that was
    // running before the packet came can be shown part way through.
    return CCooltimer(icon.key, icon.x, icon.y, static_cast<uint32_t>(total), start, static_cast<uint32_t>(elapsed), 0);
}

// A clock for every icon of the skill on both bars.
void AddClocksOfBothBars(SkillDelayEntry& entry, int32_t total, uint32_t start, int32_t elapsed) {
    // Matches icons by entry.id, so the id must be set before the call. The clocks go into the
    // entry itself, which the callers add to the list afterwards.
    for (const SkillIconPlace& icon : g_shortcutSkillIcons)
        if (icon.skillId == entry.id) entry.shortcutClocks.push_back(ClockFor(icon, total, start, elapsed));
    for (const SkillIconPlace& icon : g_quickSlotSkillIcons)
        if (icon.skillId == entry.id) entry.quickSlotClocks.push_back(ClockFor(icon, total, start, elapsed));
}

// Null while there is no client data or no bridge; callers must check.
CLuaBridge* SkillLua() {
    const CClientData* data = InstanceCClientData();
    return data ? data->GetLuaBridge() : nullptr;
}

}  // namespace

void CGameMode::RecvGuildSkillList(std::span<const uint8_t> packet) {
    // Reset before anything is checked, so even a packet too short to read clears it.
    m_skillListRequest = 0;
    CClientData* data = InstanceCClientData();
    ByteReader r(packet);
    r.Skip(4);
    const int16_t points = r.I16();
    if (!data || !r.Ok()) return;
    // The packet replaces the whole list. Clearing waits until the header has been read, so a
    // packet cut off in its header leaves the old skills in place.
    data->m_guildSkills.clear();
    const size_t count = ListRecordCount(packet, kGuildSkillHeader, kGuildSkillRecordSize);
    for (size_t i = 0; i < count; ++i) {
        // Each record has its own reader, so a skipped record cannot shift the reading of the
        // next.
        ByteReader rec(packet.subspan(kGuildSkillHeader + i * kGuildSkillRecordSize, kGuildSkillRecordSize));
        CSkillInfo skill;
        skill.id = rec.U16();
        skill.type = rec.I32();
        skill.level = rec.I16();
        skill.spCost = rec.I16();
        rec.Skip(2 + 24);  // the range and the name are not read
        skill.upgradable = rec.U8();
        if (!rec.Ok() || skill.id < kFirstGuildSkill || skill.id > kLastGuildSkill) continue;
        // The name comes from the Lua data instead of the packet, and is looked up by the id set
        // above. Without a bridge the skill is still added.
        if (CLuaBridge* lua = SkillLua()) skill.name = skill.GetSkillIdName(*lua);
        data->AddGuildSkill(skill);
    }
    data->m_guildSkillPoints = points;
    data->UpdateAllWindows();
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        // The windows are told after the skills and points are stored, so that they redraw from
        // the new values. A window that is not found is passed over.
        if (UIWindow* skills = windows->GetWindow(CDWND_SKILL_LIST)) skills->SendMsg(nullptr, kSkillWindowRefresh);
        // The guild window's skill tab lists them too.
        if (UIWindow* guildSkills = windows->GetWindow(kGuildSkillTab)) guildSkills->SendMsg(nullptr, kSkillWindowRefresh);
    }
}

void CGameMode::RecvSkillUpdate(std::span<const uint8_t> packet) {
    m_skillListRequest = 0;
    CClientData* data = InstanceCClientData();
    ByteReader r(packet);
    const uint16_t packetId = r.U16();
    const uint16_t skillId = r.U16();
    const int16_t level = r.I16();
    const int16_t spCost = r.I16();
    const int16_t range = r.I16();
    const uint8_t upgradable = r.U8();
    if (!data || !r.Ok()) return;
    // Starts from the skill already known, so that fields the packet does not carry are kept. The
    // packet id chooses the owner: 0x0239 the homunculus, 0x029E the mercenary, any other the
    // player. The same choice must be made again when storing below, or the skill would land in
    // another owner's list.
    CSkillInfo skill = packetId == 0x0239   ? data->FindHomunSkillInfo(skillId)
                       : packetId == 0x029E ? data->FindMercSkillInfo(skillId)
                                            : data->m_skillBundle.GetSkillInfo(skillId);
    skill.level = level;
    skill.id = skillId;
    skill.spCost = spCost;
    skill.upgradable = upgradable;
    skill.range = range;
    // Called before the skill is stored, while this method has not yet put the new level in any
    // list. It runs for companions' skills too.
    data->m_skillBundle.RecordLevelRise(skill);
    if (packetId == 0x0239)
        data->AddHomunSkill(skill, true);
    else if (packetId == 0x029E)
        data->AddMercSkill(skill, true);
    else
        data->AddPlayerSkill(skill, true, 0);
}

void CGameMode::RecvSkillDelay(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    r.Skip(2);
    const int32_t skillId = r.U16();
    const uint32_t delay = r.U32();
    if (!r.Ok()) return;
    const uint32_t now = GameClockNow();
    SkillDelayEntry fresh;
    fresh.id = skillId;
    // The packet gives a duration; the entry keeps the moment it ends. A delay of 3000 at clock
    // 50000 ends at 53000.
    fresh.endTime = now + delay;
    fresh.totalTime = static_cast<int32_t>(delay);
    // The skill waits whether or not a bar shows it.
    if (CClientData* data = InstanceCClientData()) data->SetSkillDelay(skillId, fresh.endTime);
    for (const SkillIconPlace& icon : g_shortcutSkillIcons) {
        if (icon.skillId != skillId) continue;
        const CCooltimer clock = ClockFor(icon, fresh.totalTime, now, 0);
        // Looked up again for each icon, because the first matching icon may have just added the
        // entry. Later icons of the same skill then add their clocks to it.
        SkillDelayEntry* found = FindDelayEntry(skillId);
        if (!found) {
            fresh.shortcutClocks.push_back(clock);
            AddSkillDelay(fresh);
            continue;
        }
        // The key identifies an icon's place, so a place that already has a clock does not get a
        // second one.
        const bool shown = std::any_of(found->shortcutClocks.begin(), found->shortcutClocks.end(),
                                       [&icon](const CCooltimer& c) { return c.key == icon.key; });
        if (!shown) found->shortcutClocks.push_back(clock);
    }
    for (const SkillIconPlace& icon : g_quickSlotSkillIcons) {
        if (icon.skillId != skillId || FindDelayEntry(skillId)) continue;
        fresh.quickSlotClocks.push_back(ClockFor(icon, fresh.totalTime, now, 0));
        AddSkillDelay(fresh);
    }
}

void CGameMode::RecvSkillDelayList(std::span<const uint8_t> packet) {
    const size_t count = ListRecordCount(packet, kDelayListHeader, kDelayRecordSize);
    for (size_t i = 0; i < count; ++i) {
        ByteReader rec(packet.subspan(kDelayListHeader + i * kDelayRecordSize, kDelayRecordSize));
        SkillDelayEntry entry;
        entry.id = rec.U16();
        const int32_t remaining = rec.I32();
        if (!rec.Ok()) return;
        entry.endTime = platform::timeGetTime() + static_cast<uint32_t>(remaining);
        // This packet carries only the time left, so that also serves as the total. The entries
        // get no clocks here.
        entry.totalTime = remaining;
        AddSkillDelay(std::move(entry));
    }
}

void CGameMode::RecvSkillDelayListWithTotal(std::span<const uint8_t> packet) {
    // This packet replaces all delays, both the entries and those kept in the client data. A
    // packet with no records therefore leaves none running.
    g_skillDelayList.clear();
    if (CClientData* data = InstanceCClientData()) data->ClearSkillDelays();
    // Read once, so that all records of the packet count from the same moment.
    const uint32_t now = GameClockNow();
    const size_t count = ListRecordCount(packet, kDelayListHeader, kDelayTotalRecordSize);
    for (size_t i = 0; i < count; ++i) {
        ByteReader rec(packet.subspan(kDelayListHeader + i * kDelayTotalRecordSize, kDelayTotalRecordSize));
        SkillDelayEntry entry;
        entry.id = rec.U16();
        const int32_t total = rec.I32();
        const int32_t remaining = rec.I32();
        if (!rec.Ok()) return;
        // The end follows from the time left, while the clocks need the total and the elapsed part
        // to show how far the delay has run.
        entry.endTime = now + static_cast<uint32_t>(remaining);
        entry.totalTime = total;
        AddClocksOfBothBars(entry, total, now, ElapsedOfTimer(total, remaining));
        // Moved into the list last, since the entry's id and clocks must not be used after this.
        AddSkillDelay(std::move(entry));
    }
}

void CGameMode::RecvSkillDelayWithTotal(int32_t skillId, int32_t remainingMs, int32_t totalMs) {
    // A skill that already has an entry keeps it unchanged; the new times are not taken over.
    if (FindDelayEntry(skillId)) return;
    const uint32_t now = GameClockNow();
    SkillDelayEntry entry;
    entry.id = skillId;
    entry.endTime = now + static_cast<uint32_t>(remainingMs);
    entry.totalTime = totalMs;
    AddClocksOfBothBars(entry, totalMs, now, ElapsedOfTimer(totalMs, remainingMs));
    AddSkillDelay(std::move(entry));
}
