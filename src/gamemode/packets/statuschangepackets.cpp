// Status changes of actors: the actor shows the status itself (message
// 110); for the local player the status icon list and its clocks are kept;
// the player and online party members get a chat line; a few statuses act
// on the player, effects or the game mode's own values.
#include <algorithm>
#include <cstdio>
#include <string>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "app/soundmgr.h"
#include "base/bytereader.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/vumal/vumalsystemmgr.h"
#include "contents/replay/replaymgr.h"
#include "effect/effect.h"
#include "effect/effectmgr.h"
#include "effect/teveffect.h"
#include "gamemode/cooltimermgr.h"
#include "gamemode/gamemode.h"
#include "gamemode/statuslists.h"
#include "platform/clock.h"
#include "ui/uiwindowmgr.h"

// Decodes six status packets and applies them in a fixed order. Five end in ApplyStatusChange, the
// keyed one once per value, while the untimed packet runs a parallel sequence with its own text
// and action tables laid over the timed ones. Both sequences message any other actor in view, stop
// unless the change concerns the player or an online party member, update the shared icon list,
// choose a text, run the status's action, then write the chat line and message the player's actor.
// The action must precede those last two steps, because it can clear the line or withhold the
// message.
std::vector<StatusIconEntry> g_statusIconList;
// Entries added here are keyed by skill or group id, not by status id, and their end times are on
// the GameClockNow scale.
std::vector<SkillDelayEntry> g_skillDelayList;

void AddStatusIcon(const StatusIconEntry& entry) {
    // A full list drops the new entry without notice and keeps the old ones. Duplicates are not
    // looked for, so a caller that wants to replace an entry must remove it first.
    if (g_statusIconList.size() < kMaxStatusIcons) g_statusIconList.push_back(entry);
}

void AddSkillDelay(SkillDelayEntry entry) {
    // The client data answers whether a skill may be used again.
    if (CClientData* data = InstanceCClientData()) data->SetSkillDelay(entry.id, entry.endTime);
    // The cap limits only this list; the client data has taken the new end time by now even if the
    // entry is dropped. The entry is moved from here, so its id and end time had to be read
    // before.
    if (g_skillDelayList.size() < kMaxSkillDelays) g_skillDelayList.push_back(std::move(entry));
}

// Milliseconds, from the replay's own clock during playback, so that end times follow the playback
// position and not real time. The platform clock wraps after about 49.7 days, and the unsigned
// sums made from it wrap in the same way.
uint32_t GameClockNow() {
    const CReplayMgr* replay = InstanceCReplayMgr();
    if (ReplayPlaybackFlag && replay) return replay->GetPlayClock();
    return platform::timeGetTime();
}

namespace {

// A status's sound, at the listener.
void PlayStatusWave(const char* name) {
    if (CSoundMgr* sound = InstanceCSoundMgr()) sound->PlayWave(name, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
}

// What a status change writes to chat: a message string, nothing, or
// nothing and no message to the player's actor either.
constexpr int32_t kSilent = 0;
// Every lookup tests for a text above 0, so kSilent, kIgnored and kFormatted all give no message
// string. The difference between the first two shows only in messageToPlayer.
constexpr int32_t kIgnored = -1;
// Texts the code forms itself.
constexpr int32_t kFormatted = -2;

// The lowest byte is red and the third is blue, so 0x00FFFF00 is full green and blue, while
// 0x000000FF is red alone.
constexpr uint32_t kColourOn = 0x00FFFF00;   // cyan
constexpr uint32_t kColourOff = 0x000000FF;  // red
constexpr int32_t kChatKindOwn = 7;
constexpr int32_t kChatKindParty = 9;
constexpr int32_t kPartyPrefixText = 1275;
// This status can stand in the icon list several times, once per value. Removal therefore has to
// compare the value as well as the id.
constexpr int32_t kKeyedStatus = 895;
constexpr int32_t kRemappedStatus = 64;
// Added to value 1 of a status 64 change: with value 3 the change is handled as status 900.
constexpr int32_t kRemappedBase = 897;
// As a remaining time this means an icon without an end and without a clock, not one that lasts
// almost ten seconds.
constexpr int32_t kNoEndRemaining = 9999;
// The effect the player carries from its creation, woken by status changes.
constexpr int32_t kPlayerStatusEffect = 164;
constexpr int64_t kEffectCounterMessage = 44;

struct StatusTextRow {
    // Both ends are included; a single status repeats its id, and 37 to 39 covers three.
    int32_t first, last;  // a range of status ids
    int32_t on, off;
};

// The chat texts of the status ids (both for the player and for party
// members); ids outside every row are ignored.
constexpr StatusTextRow kStatusTexts[] = {
    {2, 2, 463, 464},       {37, 39, 463, 464},     {68, 68, 463, 464},     {161, 161, 463, 464},
    {40, 40, 463, 210},     {6, 6, 469, 471},       {7, 7, 620, 621},       {8, 8, 622, 623},
    {9, 9, 3435, 625},      {10, 10, 3434, 627},    {12, 12, 209, 210},     {42, 42, 209, 210},
    {13, 13, 210, 209},     {41, 41, 209, 210},     {14, 14, 630, 631},     {15, 15, 3463, 3464},
    {16, 16, 467, 468},     {17, 17, 470, 471},     {18, 18, 472, 473},     {19, 19, 474, 475},
    {20, 20, 632, 633},     {21, 21, 634, 635},     {22, 22, 636, 637},     {23, 23, 638, 639},
    {147, 147, 638, 639},   {24, 24, 476, 477},     {25, 25, 465, 466},     {188, 188, 465, 466},
    {26, 26, 480, 481},     {30, 30, 3433, 647},    {31, 31, 648, 649},     {32, 32, 650, kSilent},
    {33, 33, 652, kSilent}, {241, 241, 1231, 1232}, {271, 271, 1231, 1232}, {242, 242, 1233, 1234},
    {272, 272, 1233, 1234}, {243, 243, 1235, 1236}, {273, 273, 1235, 1236}, {244, 244, 1239, 1240},
    {274, 274, 1239, 1240}, {245, 245, 1237, 1238}, {275, 275, 1237, 1238}, {246, 246, 1241, 1242},
    {276, 276, 1241, 1242}, {247, 247, 1243, 1244}, {248, 248, 1245, 1246}, {249, 249, 1247, 1248},
    {251, 251, 1250, kSilent}, {253, 253, 1252, kSilent}, {1013, 1013, 3247, 3247},
    // Formed texts.
    {250, 250, kFormatted, kSilent}, {252, 252, kFormatted, kSilent}, {312, 312, kFormatted, kSilent},
    {636, 636, kFormatted, kSilent},
    // Statuses with their own actions and no text.
    {29, 29, kSilent, kSilent},     {182, 182, kSilent, kSilent},   {260, 260, kSilent, kSilent},
    {339, 339, kSilent, kSilent},   {354, 354, kSilent, kSilent},   {358, 358, kSilent, kSilent},
    {363, 367, kSilent, kSilent},   {373, 373, kSilent, kSilent},   {433, 435, kSilent, kSilent},
    {439, 439, kSilent, kSilent},   {441, 441, kSilent, kSilent},   {451, 451, kSilent, kSilent},
    {621, 621, kSilent, kIgnored},  {651, 651, kSilent, kIgnored},  {665, 665, kSilent, kIgnored},
    {675, 675, kSilent, kIgnored},  {673, 673, kSilent, kSilent},   {676, 676, kSilent, kIgnored},
    {710, 710, kSilent, kIgnored},  {893, 893, kSilent, kSilent},   {933, 933, kSilent, kSilent},
    {1125, 1125, kSilent, kSilent}, {1149, 1149, kSilent, kSilent},
    // Silent when on, ignored when off.
    {61, 61, kSilent, kIgnored},    {645, 646, kSilent, kIgnored},  {655, 657, kSilent, kIgnored},
    {659, 660, kSilent, kIgnored},  {755, 755, kSilent, kIgnored},  {760, 760, kSilent, kIgnored},
    {1148, 1148, kSilent, kIgnored},
};

// Silent in both directions.
constexpr int32_t kSilentStatusRanges[][2] = {
    {0, 1},       {3, 5},       {11, 11},     {27, 28},     {34, 34},     {54, 57},     {70, 84},
    {86, 87},     {95, 95},     {97, 98},     {103, 105},   {107, 107},   {110, 110},   {112, 118},
    {120, 125},   {130, 130},   {132, 135},   {137, 137},   {139, 139},   {141, 141},   {143, 143},
    {145, 145},   {149, 153},   {156, 160},   {165, 167},   {169, 171},   {181, 181},   {184, 184},
    {186, 186},   {191, 191},   {197, 201},   {203, 236},   {238, 240},   {254, 259},   {261, 270},
    {282, 282},   {286, 286},   {289, 302},   {313, 314},   {316, 316},   {318, 323},   {328, 328},
    {330, 330},   {333, 334},   {336, 337},   {341, 353},   {355, 355},   {357, 357},   {360, 362},
    {374, 375},   {377, 377},   {379, 379},   {381, 390},   {393, 394},   {396, 399},   {401, 405},
    {407, 419},   {421, 423},   {425, 427},   {429, 430},   {436, 438},   {440, 440},   {442, 448},
    {450, 450},   {452, 454},   {461, 461},   {463, 464},   {472, 473},   {476, 476},   {491, 496},
    {571, 571},   {577, 577},   {580, 581},   {584, 584},   {605, 608},   {611, 611},   {613, 613},
    {618, 618},   {648, 649},   {670, 670},   {674, 674},   {716, 722},   {728, 728},   {730, 730},
    {734, 737},   {779, 779},   {822, 823},   {825, 826},   {849, 849},   {856, 857},   {859, 859},
    {863, 864},   {869, 869},   {872, 872},   {895, 896},   {917, 917},   {919, 919},   {937, 937},
    {982, 982},   {1014, 1014}, {1016, 1025}, {1038, 1041}, {1043, 1043}, {1050, 1050}, {1055, 1059},
    {1121, 1121}, {1126, 1126}, {1139, 1139}, {1141, 1142}, {1165, 1167},
};

// The message string of a change, kSilent or kIgnored.
int32_t StatusText(int32_t statusId, bool on) {
    // The first matching row decides, and text rows come before the silent ranges, so a status put
    // in both would keep its text. Going on, 38 falls in the row 37 to 39 and gives 463, 895 is
    // found only in the ranges and gives kSilent, and 900 is in neither and gives kIgnored.
    for (const StatusTextRow& row : kStatusTexts)
        if (statusId >= row.first && statusId <= row.last) return on ? row.on : row.off;
    for (const auto& range : kSilentStatusRanges)
        if (statusId >= range[0] && statusId <= range[1]) return kSilent;
    return kIgnored;
}

// Only whole minutes count: 250, 252 and 312 give an empty text below 60000 ms, and
// WriteStatusLine then writes nothing. The result depends on the status id alone, so callers use
// it only after StatusText has returned kFormatted.
std::string FormattedStatusText(int32_t statusId, int32_t remainingMs, int32_t value1, int32_t value2) {
    const int32_t minutes = remainingMs / 60000;
    switch (statusId) {
    case 250:
        return minutes >= 1 ? FormatMsg(MsgStr(2031), minutes, value1) : std::string();
    case 252:
        if (minutes < 1) return std::string();
        // A remaining time of 5400000 ms is 90 minutes, shown as 1 hour and 30 minutes through
        // string 2472; at 59 minutes or less string 2471 takes the minutes alone.
        if (minutes / 60 >= 1) return FormatMsg(MsgStr(2472), minutes / 60, minutes % 60, value1);
        return FormatMsg(MsgStr(2471), minutes, value1);
    case 312:
        return minutes >= 1 ? FormatMsg(MsgStr(2462), minutes, value1) : std::string();
    case 636:
        // Value 1 is in hundredths on top of a base of 1, so 250 is shown as 3.5. The division has
        // to be in floating point or the fraction would be lost.
        return FormatMsg(MsgStr(1924), value2, static_cast<double>(value1) / 100.0 + 1.0);
    default:
        return std::string();
    }
}

CGameActor* StatusPlayer(CGameMode& mode) {
    // reinterpret_cast adjusts no address, so the object behind m_player must have its CGameActor
    // part at the very start. Null comes back without a world, and callers have to test for it.
    return mode.m_world ? reinterpret_cast<CGameActor*>(mode.m_world->m_player) : nullptr;
}

void RemoveEffectOf(CGameActor* actor, int32_t effectId) {
    if (actor) actor->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_REMOVE, effectId);
}

void RemoveEveryEffectOf(CGameActor* actor, int32_t effectId) {
    if (!actor) return;
    // The number of effects attached at the start bounds the loop, so it ends even if a remove
    // message does not take the effect off.
    for (size_t guard = actor->GetAttachedEffects().size(); guard > 0 && actor->HasEffect(effectId); --guard)
        RemoveEffectOf(actor, effectId);
}

void LaunchEffectOn(CGameActor* actor, int32_t effectId) {
    if (actor) actor->LaunchEffect(effectId, C3dVector{}, 0.0f);
}

void DeleteManagedEffects(int32_t ownerId, int32_t first, int32_t last) {
    // The manager finds these effects by owner id and effect id, with both ends of the range
    // included. They are separate from the effects attached to an actor, which RemoveEffectOf
    // handles.
    if (CEffectMgr* effects = InstanceCEffectMgr())
        for (int32_t id = first; id <= last; ++id) effects->DeleteEffectById(ownerId, id);
}

// The pre-steps of an on change for the player that reach the skill delays.
void AddSkillDelayGroup(int32_t groupId, uint32_t endTime, int32_t total) {
    SkillDelayEntry entry;
    entry.id = groupId;
    entry.endTime = endTime;
    entry.totalTime = total;
    AddSkillDelay(std::move(entry));
}

void WriteStatusLine(const std::string& prefix, const std::string& text, uint32_t colour) {
    // A text of one character counts as empty too, so such a message string produces no line.
    if (text.size() <= 1) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    windows->SendMsg(3, 0, 0, 0, 0);
    const std::string line = prefix + text;
    // The prefix alone tells the two kinds apart: StatusReachesChat leaves it empty for the player
    // and fills it with the member's name otherwise.
    const int32_t kind = prefix.size() > 1 ? kChatKindParty : kChatKindOwn;
    // Only a raw pointer to the text is passed, and it is valid no longer than this function's
    // local string.
    windows->SendMsg(1, reinterpret_cast<intptr_t>(line.c_str()), static_cast<intptr_t>(colour), kind, 0);
}

// Takes out every matching entry, not just the first. With keyed set the value must match as well;
// otherwise it is not looked at.
bool RemoveIconEntries(int32_t statusId, bool keyed, int32_t value, bool eraseClocks) {
    bool removed = false;
    CCooltimerMgr* clocks = CCooltimerMgr::Instance();
    for (auto it = g_statusIconList.begin(); it != g_statusIconList.end();) {
        if (it->id == statusId && (!keyed || it->value == value)) {
            // The clock is addressed by status id alone, so the entries of status 895 are not told
            // apart here. Without a matching entry no clock is erased.
            if (eraseClocks && clocks) clocks->EraseStatusClock(statusId);
            // erase returns the entry after the removed one, so the iterator must not be advanced
            // again in this branch.
            it = g_statusIconList.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    return removed;
}

// The lines and actions of a status go on only for the player and for online
// party members, whose lines name the member. False: stop here.
bool StatusReachesChat(const CClientData* data, bool player, uint32_t actorId, std::string& prefix) {
    // The prefix stays empty for the player, which marks the line as the player's own.
    if (player) return true;
    const CPartyMemberInfo member =
        data ? data->GetPartyMemberByAid(static_cast<int32_t>(actorId)) : CPartyMemberInfo{};
    // A false result ends the whole change for the caller: no icon, action or chat line follows,
    // though an actor in view has already been messaged.
    if (member.state == 0 || member.offline != 0) return false;
    prefix = FormatMsg(MsgStr(kPartyPrefixText), member.charName);
    return true;
}

// The value stored with an icon. For 895 it is also the removal key, so it has to stay equal to
// the full value 1 that the off change compares with.
int32_t IconValueOf(int32_t statusId, int32_t value1) {
    if (statusId == 339 || statusId == 895 || statusId == 1149 || statusId == 1152) return value1;
    // Only the two lowest bits are kept, so a value 1 of 6 is stored as 2. The effect removal for
    // these statuses uses the same mask.
    if (statusId >= 363 && statusId <= 367) return value1 & 3;
    return 0;
}

// The status's own action (the special rows of the status table), shared by
// the timed packets and, where its table keeps them, the untimed one.
struct StatusActionCase {
    uint32_t actorId;
    int32_t statusId;
    // Kept as the packet's raw byte: any nonzero value counts as on, and the same byte is passed
    // on in the actor messages.
    uint8_t on;
    int32_t value1;
    int32_t value2;
    // self is filled in even when the change belongs to a party member, so an action meant for the
    // player alone must test this flag and not just self.
    bool player;
    CGameActor* self;   // the player's own object
    // Null when the actor is out of view, which can happen for a party member.
    CGameActor* actor;  // the actor of the id in view
    CClientData* data;
};

// Statuses without a case do nothing here. Most cases act for the player only, but 1125 and 1149
// also act on a party member's actor. line and messageToPlayer are changed in place, and the
// caller uses them afterwards.
void RunStatusAction(CGameMode& mode, const StatusActionCase& c, std::string& line, bool& messageToPlayer) {
    const uint32_t actorId = c.actorId;
    const int32_t statusId = c.statusId;
    const uint8_t on = c.on;
    const int32_t value1 = c.value1;
    const int32_t value2 = c.value2;
    const bool player = c.player;
    CGameActor* self = c.self;
    CGameActor* actor = c.actor;
    CClientData* data = c.data;
    switch (statusId) {
    case 29:
        if (player && self) {
            if (on) {
                self->UpdateMotionSpeed(64, 4, 1);
                self->m_motionFrozen = 1;
            } else {
                self->SetState(0, 1);
                self->m_motionFrozen = 0;
            }
        }
        break;
    case 182:
        if (player && on) PlayStatusWave("lava_golem_move.wav");
        break;
    case 253:
        if (player) mode.m_status253Flag = on ? 1 : 0;
        if (!on) line.clear();
        break;
    case 260:
        if (player) mode.m_status260Flag = on ? 1 : 0;
        break;
    case 339:
        if (player && data) {
            // Both effect ranges are cleared first, because the previous effect may have come from
            // another value or from the other setting of minimal effects. A value 1 of 3 gives
            // effect 1302, or 1469 with minimal effects; the values 1 to 10 fill exactly the two
            // ranges cleared here.
            DeleteManagedEffects(data->m_accountId, 1300, 1309);
            DeleteManagedEffects(data->m_accountId, 1467, 1476);
            if (on && self)
                if (CEffectMgr* effects = InstanceCEffectMgr())
                    effects->CreateEffect(data->m_accountId, value1 + (data->m_minimalEffects ? 1466 : 1299),
                                          self->m_pos.x, self->m_pos.y, self->m_pos.z);
        }
        break;
    case 354:
        if (player && on) LaunchEffectOn(self, 729);
        break;
    case 358:
        // Going on launches the effect without removing an earlier one, so repeated on changes can
        // leave several copies, and going off removes them all.
        if (player) {
            if (on)
                LaunchEffectOn(self, 752);
            else
                RemoveEveryEffectOf(self, 752);
        }
        break;
    case 363: case 364: case 365: case 366: case 367:
        // The effect id runs from 735 to 738 with the low two bits of value 1, so a value of 6
        // removes 737. The off change must carry the same low bits as the effect it ends.
        if (player && !on) RemoveEffectOf(self, 735 + (value1 & 3));
        break;
    case 373:
        if (on) {
            mode.m_status373Time = platform::timeGetTime();
            // Value 1 is stored only when value 2 is zero; any other value 2 stores 0.
            mode.m_status373Value = value2 == 0 ? value1 : 0;
            // ApplyStatusChange has already added the player's icon by the time this runs, so a
            // value 1 of 0 takes it out again. Its clock is left alone.
            if (value1 == 0) RemoveIconEntries(373, false, 0, false);
        }
        break;
    case 433:
        if (player) RemoveEffectOf(self, 453);
        break;
    case 434:
        if (player) {
            // Removed in both directions; when the status goes on again, this keeps a second copy
            // from being stacked on the first.
            RemoveEffectOf(self, 879);
            if (on) LaunchEffectOn(self, 879);
        }
        break;
    case 435:
        if (player && self) self->SendMsg(nullptr, on ? ACTOR_MSG_SHOW_MARKER_69 : ACTOR_MSG_HIDE_MARKER_70);
        break;
    case 439: case 441: case 451: {
        const int32_t effect = statusId == 439 ? 865 : statusId == 441 ? 867 : 871;
        // Each on change restarts the effect by removing it and launching it anew. Going off does
        // not touch it.
        if (player && on) {
            RemoveEffectOf(self, effect);
            LaunchEffectOn(self, effect);
        }
        break;
    }
    case 621: case 651: case 665: case 675:
        if (player && on && self) self->SendMsg(nullptr, ACTOR_MSG_STATUS_EFFECT, statusId, on, value1, 0);
        // The message has just been sent to the player's actor, so the caller's final one is held
        // back to avoid a second.
        if (on) messageToPlayer = false;
        break;
    case 676: case 710:
        if (player && on && self) {
            self->SendMsg(nullptr, ACTOR_MSG_STATUS_EFFECT, statusId, on, value1, 0);
            mode.NotifyPlayerMarkEffect(actorId);
        }
        break;
    case 673:
        // Only going on sets the value. It is put back to 0 by the untimed packet's off change, in
        // RunUntimedOwnAction.
        if (player && on && data) data->SetEquipWndValue(value1);
        break;
    case 893:
        if (player && self) self->SetState(on ? 47 : 0, 1);
        break;
    case 933:
        if (player && self) {
            // Unlike 893, this status also freezes motion, and the freeze lasts until its off
            // change arrives.
            self->SetState(on ? 48 : 0, 1);
            self->m_motionFrozen = on ? 1 : 0;
        }
        break;
    case 1125:
        if (CEffectMgr* effects = InstanceCEffectMgr()) {
            if (on) {
                // Without an actor to stand on, the effect gets a default position. It is
                // registered under the actor id, which is how the off branch finds it again.
                const CGameActor* owner = player ? self : actor;
                const C3dVector at = owner ? owner->m_pos : C3dVector{};
                effects->CreateEffect(static_cast<int32_t>(actorId), 1362, at.x, at.y, at.z);
                PlayStatusWave("effect\\s\xc6\xf7\xc0\xcc\xc1\xf0\xb9\xf6\xbd\xba\xc5\xcd.wav");  // the poison cloud's burst
            } else if (CEffect* found = effects->FindEffect(static_cast<int32_t>(actorId), 1362)) {
                effects->DeleteEffect(found);
            }
        }
        break;
    case 1149:
        if (on) {
            CGameActor* target = player ? self : actor;
            if (target) {
                // A value 1 of 2 selects 2 and every other value selects 1; the untimed off change
                // passes 0. For the player, m_playerBodyMode is set to the same number before
                // message 105 goes out.
                target->Slot53(value1 == 2 ? 2 : 1);
                if (player && data) data->m_playerBodyMode = value1 == 2 ? 2 : 1;
                target->SendMsg(nullptr, 105);
            }
        }
        break;
    default: break;
    }
}

}  // namespace

// Applies one change with its times in milliseconds; a caller without a total passes 0. Status 64
// is translated first, so the message, icon, text and action all use the resulting id: with value
// 1 of 3, all of them see 900.
void CGameMode::ApplyStatusChange(uint32_t actorId, uint8_t on, int32_t statusId, int32_t remainingMs,
                                  int32_t value1, int32_t value2, int32_t /*value3*/, int32_t /*alwaysOn*/,
                                  int32_t totalMs) {
    CClientData* data = InstanceCClientData();
    const bool player = data && static_cast<uint32_t>(data->m_accountId) == actorId;
    // 1. Status 64 stands for the statuses from 897 on.
    if (statusId == kRemappedStatus) statusId = value1 + kRemappedBase;
    // 2. Any other actor in view shows the status itself.
    CGameActor* actor = m_world ? m_world->GetGameActorByAID(actorId) : nullptr;
    // Sent before the chat check, so that actors outside the party show their statuses too. The
    // player's own actor waits until the end, because the action may withhold its message.
    if (!player && actor)
        actor->SendMsg(nullptr, ACTOR_MSG_STATUS_EFFECT, statusId, on, value1, value2);
    // 3-4. The rest is for the player and online party members.
    std::string prefix;
    if (!StatusReachesChat(data, player, actorId, prefix)) return;
    // Read once, so that every end time set by this change counts from the same moment.
    const uint32_t now = GameClockNow();
    CGameActor* self = StatusPlayer(*this);
    // True means that this status leaves the icon list and its clocks untouched.
    bool keepList = false;
    if (player && on) {
        // 5. The player's own list.
        switch (statusId) {
        case 696:
            // The player's status mark (the actor's gauge pair) takes value 2.
            if (self) self->SetGaugeInfo(1, value2);
            break;
        // The delay is recorded under 577, while the status still gets its icon below. The same
        // holds for 684 with its delay id 9999.
        case 46: AddSkillDelayGroup(577, now + static_cast<uint32_t>(remainingMs), totalMs); break;
        case 684: AddSkillDelayGroup(9999, now + static_cast<uint32_t>(remainingMs), totalMs); break;
        case 175:
            for (int32_t skill = 10000; skill <= 10019; ++skill) {
                // A delay already listed is renewed in place, so repeated changes do not use up
                // the capped list. AddSkillDelay is bypassed then, which is why the client data
                // has to be told separately.
                auto it = std::find_if(g_skillDelayList.begin(), g_skillDelayList.end(),
                                       [skill](const SkillDelayEntry& e) { return e.id == skill; });
                if (it != g_skillDelayList.end()) {
                    it->endTime = now + static_cast<uint32_t>(remainingMs);
                    if (CClientData* data = InstanceCClientData()) data->SetSkillDelay(skill, it->endTime);
                } else
                    AddSkillDelayGroup(skill, now + static_cast<uint32_t>(remainingMs), totalMs);
            }
            break;
        case 824:
            // The number the mail box shows in its header; not an icon.
            if (CVumalSystemMgr* mail = InstanceCVumalSystemMgr()) mail->m_headerCount = value2;
            keepList = true;
            break;
        default: break;
        }
        if (!keepList) {
            // With the clock at 100000 and 30000 ms remaining, the end is 130000. A remaining time
            // of exactly 9999 becomes kNoEnd instead.
            const uint32_t end =
                remainingMs == kNoEndRemaining ? StatusIconEntry::kNoEnd : now + static_cast<uint32_t>(remainingMs);
            const int32_t value = IconValueOf(statusId, value1);
            // The old entry and clock go first, so a repeated on change renews the icon and does
            // not add a second. For 895 only the entry with the same value is replaced.
            RemoveIconEntries(statusId, statusId == kKeyedStatus, value, true);
            // An icon without an end gets no clock. For the others, end minus the remaining time
            // is the current time again, and the part already elapsed is handed over separately.
            if (end != StatusIconEntry::kNoEnd)
                if (CCooltimerMgr* clocks = CCooltimerMgr::Instance())
                    clocks->AddCooltimer(statusId, static_cast<uint32_t>(totalMs),
                                         end - static_cast<uint32_t>(remainingMs),
                                         static_cast<uint32_t>(ElapsedOfTimer(totalMs, remainingMs)));
            // The initialiser relies on the member order: id, end, value, total, remaining.
            AddStatusIcon({statusId, end, value, totalMs, remainingMs});
        }
    } else if (player) {
        // 6. Off: the entries go (of status 895 those of this value), their
        // clocks stay.
        RemoveIconEntries(statusId, statusId == kKeyedStatus, value1, false);
    }
    // 7. The text and the status's own action.
    uint32_t colour = on ? kColourOn : kColourOff;
    if (statusId == 1013) colour = on ? kColourOff : kColourOn;
    int32_t text = StatusText(statusId, on != 0);
    // Only a positive result names a message string; a formatted text is built in the next step
    // from the times and values.
    std::string line = text > 0 ? MsgStr(text) : std::string();
    if (text == kFormatted) {
        line = FormattedStatusText(statusId, remainingMs, value1, value2);
        text = kSilent;
    }
    // The text table also decides whether the player's actor is messaged by default;
    // RunStatusAction can still turn this off, but never on.
    bool messageToPlayer = text != kIgnored;
    RunStatusAction(*this, {actorId, statusId, on, value1, value2, player, self, actor, data}, line,
                    messageToPlayer);
    // 8. The notice and the chat line.
    NotifyPlayerMarkEffect(actorId);
    WriteStatusLine(prefix, line, colour);
    // 9. The player's actor shows the status.
    if (player && messageToPlayer && self) self->SendMsg(nullptr, ACTOR_MSG_STATUS_EFFECT, statusId, on, value1, 0);
}

void CGameMode::NotifyPlayerMarkEffect(uint32_t actorId) {
    const CClientData* data = InstanceCClientData();
    // Callers pass the id of any actor whose change got this far, so party members are filtered
    // out here.
    if (!data || static_cast<uint32_t>(data->m_accountId) != actorId || m_subState == 2) return;
    CGameActor* self = StatusPlayer(*this);
    if (CTevEffect* effect = self ? self->FindEffect(kPlayerStatusEffect) : nullptr)
        effect->SendMsg(self, kEffectCounterMessage, 1);
}

namespace {

// How one of the four timed status packets lays out its fields: the actor
// id before or after the status id, an on byte (else always on) and a total
// time before the remaining one.
struct TimedStatusShape {
    // The recipients' braces fill these flags by position, so reordering them would change how
    // every timed packet is read.
    bool actorFirst;
    bool carriesOn;
    bool carriesTotal;
};

void ApplyTimedStatusPacket(CGameMode& mode, std::span<const uint8_t> packet, TimedStatusShape shape) {
    ByteReader r(packet);
    r.Skip(2);
    uint32_t actorId = 0;
    int32_t statusId = 0;
    if (shape.actorFirst) {
        actorId = r.U32();
        statusId = r.I16();
    } else {
        statusId = r.I16();
        actorId = r.U32();
    }
    // A field the packet lacks must not be read at all, or every later field would shift.
    const uint8_t on = shape.carriesOn ? r.U8() : 1;
    const int32_t total = shape.carriesTotal ? r.I32() : 0;
    const int32_t remaining = r.I32();
    const int32_t v1 = r.I32();
    const int32_t v2 = r.I32();
    const int32_t v3 = r.I32();
    // Checked once after all the reads, so a packet that ends early changes nothing.
    if (r.Ok()) mode.ApplyStatusChange(actorId, on, statusId, remaining, v1, v2, v3, shape.carriesOn ? 0 : 1, total);
}

}  // namespace

void CGameMode::RecvStatusChange(std::span<const uint8_t> packet) {
    // The smallest packet of this shape is 25 bytes: 2 skipped, 2 status, 4 actor, 1 on and four
    // values of 4. A total adds 4 bytes.
    ApplyTimedStatusPacket(*this, packet, {false, true, false});
}

void CGameMode::RecvStatusChangeWithTotal(std::span<const uint8_t> packet) {
    ApplyTimedStatusPacket(*this, packet, {false, true, true});
}

void CGameMode::RecvStatusActive(std::span<const uint8_t> packet) {
    // With no on byte this shape needs 24 bytes, or 28 with a total, and it can only switch a
    // status on.
    ApplyTimedStatusPacket(*this, packet, {true, false, false});
}

void CGameMode::RecvStatusActiveWithTotal(std::span<const uint8_t> packet) {
    ApplyTimedStatusPacket(*this, packet, {true, false, true});
}

void CGameMode::RecvKeyedStatusChange(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    r.Skip(2);
    const int32_t length = r.I16();
    const uint32_t actorId = r.U32();
    const uint8_t on = r.U8();
    // Rejecting short lengths here also keeps a negative one from turning into a huge size in the
    // cast below.
    if (!r.Ok() || length < 9) return;
    // Whole values inside both the length field and the packet.
    const size_t end = std::min(static_cast<size_t>(length), packet.size());
    // The values start at byte 9, after 2 skipped bytes, 2 of length, 4 of actor id and 1 on byte.
    // A length of 13 holds two values, and 14 also gives two, since the odd byte is left out.
    for (size_t at = 9; at + 2 <= end; at += 2) {
        const int32_t value = r.U16();
        // Each value is a full change of its own with zero times. Status 895 is silent, so no chat
        // line is written however many values arrive.
        ApplyStatusChange(actorId, on, kKeyedStatus, 0, value, 0, 0, 0, 0);
    }
}

namespace {

// The untimed packet's own outcomes where they differ from the timed ones.
struct UntimedTextRow {
    int32_t first, last;
    int32_t on, off;
};
// A row here does more than choose the text: UntimedActionOf treats each listed status as having
// no action when it goes on, and going off as having one only if its switch names it. Adding a row
// for a text alone therefore also turns off actions, except for 893, which is decided before the
// table is searched.
constexpr UntimedTextRow kUntimedTexts[] = {
    {64, 64, 470, 471},           {250, 250, kSilent, kSilent},     {339, 339, kSilent, kSilent},
    {354, 354, kSilent, kSilent}, {363, 367, kSilent, kSilent},     {373, 373, kSilent, kSilent},
    {433, 435, kSilent, kSilent}, {439, 439, kSilent, kSilent},     {441, 441, kSilent, kSilent},
    {451, 451, kSilent, kSilent}, {252, 252, 1251, kSilent},        {312, 312, 1383, kSilent},
    {70, 84, kIgnored, kSilent},  {150, 151, kIgnored, kSilent},    {297, 297, kIgnored, kSilent},
    {299, 299, kIgnored, kSilent}, {613, 613, kIgnored, kSilent},   {618, 618, kIgnored, kSilent},
    {621, 621, kIgnored, kSilent}, {636, 636, kIgnored, kSilent},   {645, 646, kIgnored, kSilent},
    {651, 651, kIgnored, kSilent}, {655, 657, kIgnored, kSilent},   {659, 660, kIgnored, kSilent},
    {665, 665, kIgnored, kSilent}, {674, 674, kIgnored, kSilent},   {716, 722, kIgnored, kSilent},
    {728, 728, kIgnored, kSilent}, {734, 737, kIgnored, kSilent},   {760, 760, kIgnored, kSilent},
    {779, 779, kIgnored, kSilent}, {822, 823, kIgnored, kSilent},   {825, 826, kIgnored, kSilent},
    {849, 849, kIgnored, kSilent}, {856, 857, kIgnored, kSilent},   {859, 859, kIgnored, kSilent},
    {863, 864, kIgnored, kSilent}, {872, 872, kIgnored, kSilent},   {895, 895, kIgnored, kSilent},
    {1014, 1014, kIgnored, kSilent}, {1016, 1025, kIgnored, kSilent}, {1038, 1041, kIgnored, kSilent},
    {1043, 1043, kIgnored, kSilent}, {1050, 1050, kIgnored, kSilent}, {1055, 1055, kIgnored, kSilent},
    {1139, 1139, kIgnored, kSilent}, {1141, 1142, kIgnored, kSilent}, {1148, 1148, kIgnored, kSilent},
    {358, 358, kIgnored, kSilent}, {673, 673, kIgnored, kSilent},   {675, 676, kIgnored, kIgnored},
    {710, 710, kIgnored, kSilent}, {730, 730, kIgnored, kSilent},   {755, 755, kIgnored, kSilent},
    {1013, 1013, 3247, 3248},     {1125, 1125, kIgnored, kSilent},  {1126, 1126, kIgnored, kIgnored},
    {1149, 1149, kIgnored, kSilent}, {1165, 1167, kIgnored, kSilent},
};

int32_t UntimedStatusText(int32_t statusId, bool on) {
    // These rows win over the timed table. Status 1013 going off gives 3248 here, for instance,
    // but 3247 with a timed packet.
    for (const UntimedTextRow& row : kUntimedTexts)
        if (statusId >= row.first && statusId <= row.last) return on ? row.on : row.off;
    const int32_t text = StatusText(statusId, on);
    // This packet brings no time or values to format, so a formatted status without a row of its
    // own falls back to silence.
    return text == kFormatted ? kSilent : text;
}

// The action the untimed packet runs: the timed packets' action where its
// table keeps it, none, or one of its own (off only).
enum class UntimedAction : uint8_t { Timed, None, Own };

UntimedAction UntimedActionOf(int32_t statusId, bool on) {
    // 893 goes on as in the timed table; going off it has its own rule.
    if (statusId == 893) return on ? UntimedAction::Timed : UntimedAction::Own;
    const bool listed = std::any_of(std::begin(kUntimedTexts), std::end(kUntimedTexts), [statusId](const UntimedTextRow& row) {
        return statusId >= row.first && statusId <= row.last;
    });
    // An unlisted status such as 29 shares the timed action in both directions, with both values
    // 0.
    if (!listed) return UntimedAction::Timed;
    // The listed statuses only show a text, or nothing, when they go on.
    if (on) return UntimedAction::None;
    // Only off changes of listed statuses get here. Status 434 reuses the timed case, which
    // removes effect 879; an id sent to Own needs a matching case in RunUntimedOwnAction, or
    // nothing happens.
    switch (statusId) {
    case 250: case 339: case 354: case 433: case 434: case 435: case 439: case 441: case 451: case 1125:
        return UntimedAction::Timed;
    case 358: case 673: case 710: case 730: case 755: case 1149: case 1165: case 1166: case 1167:
        return UntimedAction::Own;
    default:
        return UntimedAction::None;
    }
}

// The state that status 933 sets, so the end of 893 does not break a posture that 933 still holds.
constexpr int32_t kUntimedKeptPosture = 48;

// The untimed packet's own actions when a status goes off.
void RunUntimedOwnAction(const StatusActionCase& c) {
    // May be null if a party member is out of view.
    CGameActor* target = c.player ? c.self : c.actor;
    switch (c.statusId) {
    // The launch side can leave several copies of this effect, so all of them are removed.
    case 358: if (c.player) RemoveEveryEffectOf(c.self, 752); return;
    case 673: if (c.player && c.data) c.data->SetEquipWndValue(0); return;
    case 710: if (c.player && c.self) c.self->SendMsg(nullptr, ACTOR_MSG_END_TINT); return;
    case 730: if (c.player) RemoveEveryEffectOf(c.self, 1040); return;
    case 755: if (c.player) RemoveEveryEffectOf(c.self, 1061); return;
    case 893:
        // A player holding posture 48 keeps it.
        if (c.player && c.self && c.self->m_state != kUntimedKeptPosture) c.self->SetState(0, 1);
        return;
    case 1149:
        if (target) {
            // Undoes what the timed case of 1149 set, in the same order, with message 106 in place
            // of 105.
            target->Slot53(0);
            if (c.player && c.data) c.data->m_playerBodyMode = 0;
            target->SendMsg(nullptr, 106);
        }
        return;
    case 1165: RemoveEffectOf(target, 1610); return;
    case 1166:
        // This effect is held by the manager under the actor id, so it can be deleted even when
        // the actor is out of view.
        if (CEffectMgr* effects = InstanceCEffectMgr())
            if (CEffect* found = effects->FindEffect(static_cast<int32_t>(c.actorId), 1599)) effects->DeleteEffect(found);
        return;
    case 1167: RemoveEffectOf(target, 1601); return;
    default: return;
    }
}

}  // namespace

// Needs at least 9 bytes and carries no times or values, so it starts no clocks and records no
// skill delays. Status 64 is not translated here, because there is no value to add to 897.
void CGameMode::RecvStatusChangeUntimed(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    r.Skip(2);
    const int32_t statusId = r.I16();
    const uint32_t actorId = r.U32();
    const uint8_t on = r.U8();
    if (!r.Ok()) return;
    CClientData* data = InstanceCClientData();
    const bool player = data && static_cast<uint32_t>(data->m_accountId) == actorId;
    CGameActor* actor = m_world ? m_world->GetGameActorByAID(actorId) : nullptr;
    if (!player && actor) actor->SendMsg(nullptr, ACTOR_MSG_STATUS_EFFECT, statusId, on, 0, 0);
    std::string prefix;
    if (!StatusReachesChat(data, player, actorId, prefix)) return;
    CGameActor* self = StatusPlayer(*this);
    if (player && on) {
        // 40 and 42 keep their earlier entries, so each on change adds another until the list is
        // full; going off removes them all. Running clocks are not erased.
        if (statusId != 40 && statusId != 42) RemoveIconEntries(statusId, false, 0, false);
        AddStatusIcon({statusId, StatusIconEntry::kNoEnd, 0, 0, 0});
    } else if (player) {
        // As the timed packets do: of status 895 only the entries of the
        // change's value go, and this packet's value is always 0.
        RemoveIconEntries(statusId, statusId == kKeyedStatus, 0, false);
        // Timed packets list status 64 under 897 plus its value, and this packet does not say
        // which value ends. All entries for the values 0 to 9 are removed, that is 897 to 906.
        if (statusId == kRemappedStatus)
            for (int32_t id = 897; id <= 906; ++id) RemoveIconEntries(id, false, 0, false);
    }
    uint32_t colour = on ? kColourOn : kColourOff;
    if (statusId == 1013) colour = on ? kColourOff : kColourOn;
    const int32_t text = UntimedStatusText(statusId, on != 0);
    std::string line = text > 0 ? MsgStr(text) : std::string();
    bool messageToPlayer = text != kIgnored;
    const StatusActionCase action{actorId, statusId, on, 0, 0, player, self, actor, data};
    // The timed action can change the line and the message flag; the untimed one's own actions
    // receive neither.
    switch (UntimedActionOf(statusId, on != 0)) {
    case UntimedAction::Timed: RunStatusAction(*this, action, line, messageToPlayer); break;
    case UntimedAction::Own: RunUntimedOwnAction(action); break;
    case UntimedAction::None: break;
    }
    NotifyPlayerMarkEffect(actorId);
    WriteStatusLine(prefix, line, colour);
    if (player && messageToPlayer && self) self->SendMsg(nullptr, ACTOR_MSG_STATUS_EFFECT, statusId, on, 0, 0);
}
