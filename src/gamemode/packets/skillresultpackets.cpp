// The skill lists of the player, the homunculus and the mercenary, one skill
// added or changed, the reasons a skill use failed, and the spells offered
// for an automatic cast (three list forms).
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/bytereader.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/clientdatawindows.h"
#include "clientdata/itemrecord.h"
#include "clientdata/skillinfo.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int32_t kSkillShortcutWnd = 36;
constexpr int32_t kSkillSpellListWnd = 99;
constexpr int32_t kSkillSpellMsg = 31;
constexpr int32_t kSkillLastPlayerSkill = 5389;
constexpr uint32_t kSkillFailColour = 0xFF;
constexpr int32_t kSkillFailKind = 10;
constexpr int32_t kSkillFailNone = 0;
// The player actor's message of the talk shown for skills 2217 to 2221.
constexpr int32_t kSkillFailTalkMsg = 143;

// Causes 1 and above whose text is one message string (0: nothing).
struct SkillFailText {
    int32_t cause;
    int32_t message;
};
constexpr SkillFailText kSkillFailTexts[] = {
    {1, 202},   {2, 203},   {3, 808},   {5, 233},   {6, 239},   {7, 246},   {8, 247},   {9, 580},
    {11, 1396}, {12, 1397}, {13, 1398}, {14, 1399}, {15, 1400}, {16, 1401}, {17, 1411}, {18, 1412},
    {19, 1413}, {20, 1414}, {21, 1415}, {22, 1416}, {23, 1417}, {24, 1425}, {25, 1864}, {26, 1427},
    {27, 1428}, {28, 1929}, {29, 1932}, {30, 1937}, {31, 1433}, {32, 1434}, {33, 1435}, {34, 1948},
    {35, 1952}, {36, 1951}, {37, 1439}, {40, 1450}, {43, 1453}, {50, 1462}, {51, 1474}, {52, 1475},
    {53, 1476}, {54, 1477}, {57, 1519}, {60, 1522}, {79, 1748}, {80, 1823}, {81, 1824}, {82, 1825},
    {83, 1954}, {84, 2466}, {87, 2563}, {88, 2626}, {89, 2982}, {93, 3482}, {94, 3483}, {95, 3529},
    {96, 3530}, {97, 3533}, {99, 3604},
};
// Causes whose text takes the value as its one number.
constexpr SkillFailText kSkillFailValueTexts[] = {{90, 2997}, {91, 3006}, {92, 3458}, {98, 3584}};
// Cause 78: the text by value.
constexpr SkillFailText kSkillFailCause78[] = {{4, 1863},  {11, 1691}, {13, 1692}, {14, 1692}, {17, 2557},
                                               {18, 2556}, {19, 2554}, {20, 2555}, {21, 2561}, {22, 1994}};

int32_t SkillFailLookup(std::span<const SkillFailText> table, int32_t key) {
    for (const SkillFailText& entry : table)
        if (entry.cause == key) return entry.message;
    return kSkillFailNone;
}

void SkillFailLine(const std::string& text) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(1, reinterpret_cast<intptr_t>(text.c_str()), kSkillFailColour, kSkillFailKind);
}

// The full name of an item the failure names; only cause 72 names it as an
// identified item, cause 71 by the name it has unidentified.
std::string SkillFailItemName(uint32_t itemId, bool identified) {
    ITEM_RECORD item;
    item.SetItemId(static_cast<int32_t>(itemId));
    item.isIdentified = identified ? 1 : 0;
    std::string name;
    item.MakeFullName(name);
    return name;
}

CSkillInfo SkillOfEntry(const SkillListEntry& entry, CLuaBridge* lua) {
    CSkillInfo skill;
    skill.id = entry.id;
    skill.type = static_cast<int32_t>(entry.type);
    skill.level = entry.level;
    skill.spCost = entry.spCost;
    skill.range = entry.range;
    skill.upgradable = entry.upgradable != 0 ? 1 : 0;
    skill.serverValue = static_cast<int16_t>(entry.secondLevel);
    if (lua) skill.name = skill.GetSkillIdName(*lua);
    return skill;
}

CLuaBridge* SkillLuaBridge() {
    const CClientData* data = InstanceCClientData();
    return data ? data->GetLuaBridge() : nullptr;
}

// 0x0111 and 0x0B31: id, level, type, upgradable, SP, range, second level.
void RoutineSkillAdd(CGameMode& mode, const GamePacketArgs& a) {
    SkillListEntry entry;
    entry.id = static_cast<uint16_t>(a[0].value);
    entry.level = static_cast<uint16_t>(a[1].value);
    entry.type = static_cast<uint32_t>(a[2].value);
    entry.upgradable = static_cast<uint8_t>(a[3].value);
    entry.spCost = static_cast<uint16_t>(a[4].value);
    entry.range = static_cast<uint16_t>(a[5].value);
    entry.secondLevel = static_cast<uint16_t>(a[6].value);
    mode.RecvSkillAdd(entry);
}

// 0x07E1 and 0x0B33: id, level, SP, upgradable, range, type, second level.
void RoutineSkillUpdate(CGameMode& mode, const GamePacketArgs& a) {
    SkillListEntry entry;
    entry.id = static_cast<uint16_t>(a[0].value);
    entry.level = static_cast<uint16_t>(a[1].value);
    entry.spCost = static_cast<uint16_t>(a[2].value);
    entry.upgradable = static_cast<uint8_t>(a[3].value);
    entry.range = static_cast<uint16_t>(a[4].value);
    entry.type = static_cast<uint32_t>(a[5].value);
    entry.secondLevel = static_cast<uint16_t>(a[6].value);
    mode.RecvSkillUpdate(entry);
}

void RoutineSkillUseFailed(CGameMode& mode, const GamePacketArgs& a) { mode.RecvSkillUseFailed(a.packet); }

constexpr int32_t kSkillSpellKindMsg = 27;
// The short-id spell list's header: id, length, the list's kind.
constexpr size_t kSkillSpellListHeader = 8;

// 0x0442: the kind the choice goes back with, then 16-bit skill ids; every
// id becomes a row. The dispatcher has cut the packet to its stated length;
// an odd byte at its end is no id.
void RoutineSpellListByKind(CGameMode&, const GamePacketArgs& a) {
    ByteReader reader(a.packet);
    reader.Skip(4);
    const uint32_t kind = reader.U32();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (reader.Failed() || !windows || a.packet.size() < kSkillSpellListHeader + 2) return;
    UIWindow* spells = windows->MakeWindow(kSkillSpellListWnd);
    if (!spells) return;
    spells->SendMsg(nullptr, kSkillSpellKindMsg, static_cast<intptr_t>(kind));
    for (size_t left = (a.packet.size() - kSkillSpellListHeader) / 2; left > 0; --left)
        spells->SendMsg(nullptr, kSkillSpellMsg, static_cast<intptr_t>(reader.I16()));
}

// 0x01CD and 0x0442 go by one name; the packet's id tells their layouts apart.
void RoutineSpellList(CGameMode& mode, const GamePacketArgs& a) {
    constexpr uint16_t kSpellListByKind = 0x0442;
    ByteReader reader(a.packet);
    if (reader.U16() == kSpellListByKind) RoutineSpellListByKind(mode, a);
    else mode.RecvSpellList(a.packet);
}

// 0x0AFB: 32-bit skill ids without a kind; only ids above 0 are offered.
void RoutineSpellListWide(CGameMode&, const GamePacketArgs& a) {
    const std::span<const uint8_t> list = a[1].bytes;
    const size_t count = std::min(static_cast<size_t>(std::max<int64_t>(a[0].value, 0)), list.size() / 4);
    std::vector<int32_t> ids;
    ByteReader reader(list);
    for (size_t i = 0; i < count; ++i)
        if (const int32_t id = reader.I32(); id > 0) ids.push_back(id);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (ids.empty() || !windows) return;
    UIWindow* spells = windows->MakeWindow(kSkillSpellListWnd);
    if (!spells) return;
    for (int32_t id : ids) spells->SendMsg(nullptr, kSkillSpellMsg, static_cast<intptr_t>(id));
}

constexpr int32_t kSkillTamingWnd = 91, kSkillTamingMsg = 80, kSkillCartWnd = 95, kSkillCartListMsg = 34;
// The frames the taming machine stops on: caught, missed.
constexpr intptr_t kSkillTamingCaught = 7, kSkillTamingMissed = 3;
// A cart list's header: id, length, request value.
constexpr size_t kSkillCartListHeader = 8;

// 0x01A0: the taming's result stops the open slot machine.
void RoutineTamingResult(CGameMode&, const GamePacketArgs& a) {
    ByteReader reader(a.packet);
    reader.Skip(2);
    const uint8_t result = reader.U8();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (reader.Failed() || !windows) return;
    if (UIWindow* machine = windows->GetWindow(kSkillTamingWnd))
        machine->SendMsg(nullptr, kSkillTamingMsg, 1, result != 0 ? kSkillTamingCaught : kSkillTamingMissed);
}

// 0x097F: the cart looks the server offers, one byte each, and the value the
// choice goes back with.
void RoutineCartList(CGameMode&, const GamePacketArgs& a) {
    ByteReader reader(a.packet);
    reader.Skip(2);
    const uint16_t length = reader.U16();
    const uint32_t value = reader.U32();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (reader.Failed() || !windows || length <= kSkillCartListHeader || length > a.packet.size()) return;
    const std::span<const uint8_t> types = a.packet.subspan(kSkillCartListHeader, length - kSkillCartListHeader);
    if (UIWindow* carts = windows->MakeWindow(kSkillCartWnd))
        carts->SendMsg(nullptr, kSkillCartListMsg, reinterpret_cast<intptr_t>(types.data()),
                       static_cast<intptr_t>(types.size()), static_cast<intptr_t>(value));
}

constexpr GameHandlerRoutine kSkillResultHandlers[] = {
    {"RecvSkillAdd", RoutineSkillAdd},
    {"RecvSkillUpdate", RoutineSkillUpdate},
    {"RecvSkillUseFailed", RoutineSkillUseFailed},
    {"RecvSpellList", RoutineSpellList},
    {"RecvSpellListWide", RoutineSpellListWide},
    {"RecvPetTamingResult", RoutineTamingResult},
    {"RecvCartTypeChoice", RoutineCartList},
};

}  // namespace

std::span<const GameHandlerRoutine> SkillResultHandlerRoutines() { return kSkillResultHandlers; }

void CGameMode::ApplySkillList(uint16_t packetId, std::span<const SkillListEntry> entries) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    const bool homun = packetId == 0x0235, merc = packetId == 0x029D;
    // The companions' lists come whole; the player's is updated skill by skill.
    if (homun) data->m_homunSkills.clear();
    if (merc) data->m_mercSkills.clear();
    CLuaBridge* lua = SkillLuaBridge();
    for (const SkillListEntry& entry : entries) {
        const int32_t id = entry.id;
        if (!((id >= 1 && id <= kSkillLastPlayerSkill) || CClientData::IsHomunSkill(id) || CClientData::IsMercSkill(id)))
            continue;
        CSkillInfo skill = SkillOfEntry(entry, lua);
        if (homun || merc) {
            // Every reported skill is in the player's skill bundle, the
            // companions' too (once each, as a resent list updates it).
            if (CSkillInfo* listed = data->m_skillBundle.FindSkillEntry(id))
                *listed = skill;
            else
                data->m_skillBundle.AddSkill(skill);
        }
        if (homun) {
            data->AddHomunSkill(skill, false);
        } else if (merc) {
            data->AddMercSkill(skill, false);
        } else {
            // A level rise still under way keeps its planned level shown; one
            // the list has overtaken or undone is dropped.
            data->m_skillBundle.ReconcileLevelRise(skill);
            data->AddPlayerSkill(skill, false, 0);
        }
    }
    if (homun) {
        RefreshClientWindow(CDWND_HOMUN_SKILLS);
    } else if (merc) {
        RefreshClientWindow(CDWND_MERC_SKILLS);
    } else {
        RefreshClientWindow(CDWND_SKILL_LIST);
        RefreshClientWindow(CDWND_QUICK_SLOT);
    }
    RefreshClientWindow(kSkillShortcutWnd);
}

void CGameMode::RecvSkillAdd(const SkillListEntry& entry) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    const CSkillInfo skill = SkillOfEntry(entry, SkillLuaBridge());
    data->m_skillBundle.RecordLevelRise(skill);
    if (skill.id == CClientData::kAdoptionSkill) data->m_adoptionSkillFlag = 1;
    data->AddPlayerSkill(skill, true, 0);
}

void CGameMode::RecvSkillUpdate(const SkillListEntry& entry) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    CSkillInfo skill = data->GetSkillInfo(entry.id);
    skill.level = entry.level;
    skill.spCost = entry.spCost;
    skill.upgradable = entry.upgradable != 0 ? 1 : 0;
    skill.range = entry.range;
    skill.type = static_cast<int32_t>(entry.type);
    skill.id = entry.id;
    skill.serverValue = static_cast<int16_t>(entry.secondLevel);
    m_skillListRequest = 0;
    if (CClientData::IsHomunSkill(skill.id))
        data->AddHomunSkill(skill, true);
    else if (CClientData::IsMercSkill(skill.id))
        data->AddMercSkill(skill, true);
    else
        data->AddPlayerSkill(skill, true, 1);
}

void CGameMode::RecvSkillUseFailed(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint16_t skillId = reader.U16();
    const uint32_t value = reader.U32();
    const uint32_t itemId = reader.U32();
    const uint8_t result = reader.U8();
    const uint8_t cause = reader.U8();
    if (reader.Failed()) return;
    CPlayer* player = m_world ? m_world->m_player : nullptr;
    if (player) player->m_motionFinished = 0;
    if (result != 0) return;
    const int32_t v = static_cast<int32_t>(value);
    switch (cause) {
        case 0: {
            if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SendMsg(3);
            if (skillId == 1) {
                if (v == 1) m_emotionPending = 0;
                if (v == 0 || v == 1) SkillFailLine(MsgStr(159 + v));
                else if (v >= 2 && v <= 6) SkillFailLine(MsgStr(161 + v - 2));
                else if (v == 7) SkillFailLine(MsgStr(383));
                if (v == 7 || v == 8) SkillFailLine(MsgStr(1304));
            } else if (skillId == 27) {
                SkillFailLine(MsgStr(214));
            } else if (skillId == 50) {
                SkillFailLine(MsgStr(205));
            } else if (skillId == 52) {
                SkillFailLine(MsgStr(207));
            } else if (m_showSkillFail) {
                SkillFailLine(MsgStr(204));
            }
            return;
        }
        case 4:
            if (m_showSkillFail) SkillFailLine(MsgStr(1460));
            return;
        case 10:
            if (skillId >= 2217 && skillId <= 2221 && player)
                for (int32_t talk : {735, 736, 737, 738}) player->SendMsg(nullptr, kSkillFailTalkMsg, talk);
            if (m_showSkillFail) SkillFailLine(MsgStr(285));
            return;
        case 71: SkillFailLine(FormatMsg(MsgStr(1536), SkillFailItemName(itemId, false), v)); return;
        case 72: SkillFailLine(FormatMsg(MsgStr(1538), SkillFailItemName(itemId, true))); return;
        case 73: SkillFailLine(MsgStr(v == 0 ? 1560 : 1559)); return;
        case 74: SkillFailLine(MsgStr(v == 0 ? 1562 : 1561)); return;
        case 78:
            if (const int32_t message = SkillFailLookup(kSkillFailCause78, v)) SkillFailLine(MsgStr(message));
            return;
        case 85: SkillFailLine(v > 0 ? FormatMsg(MsgStr(2553), v) : std::string(MsgStr(2552))); return;
        case 86:
            // The server names the text itself (a number outside the table
            // gives the table's own "NO MSG" text).
            SkillFailLine(MsgStr(v));
            return;
        default: break;
    }
    if (const int32_t message = SkillFailLookup(kSkillFailValueTexts, cause)) {
        SkillFailLine(FormatMsg(MsgStr(message), v));
        return;
    }
    if (const int32_t message = SkillFailLookup(kSkillFailTexts, cause)) SkillFailLine(MsgStr(message));
}

void CGameMode::RecvSpellList(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    uint32_t ids[7] = {};
    for (uint32_t& id : ids) id = reader.U32();
    if (reader.Failed()) return;
    bool any = false;
    for (uint32_t id : ids) any = any || id != 0;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!any || !windows) return;
    UIWindow* spells = windows->MakeWindow(kSkillSpellListWnd);
    if (!spells) return;
    for (uint32_t id : ids)
        if (id != 0) spells->SendMsg(nullptr, kSkillSpellMsg, static_cast<intptr_t>(id));
}
