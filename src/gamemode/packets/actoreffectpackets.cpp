// Effects and sounds the map server asks for on one actor: an effect by
// kind or by id (with a floating number for some), recoveries of the
// player's HP and SP, an effect taken off, the fixed mark, an actor's rank
// and a sound played once, repeated or stopped.
#include <algorithm>
#include <iterator>
#include <limits>
#include <span>
#include <string>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "base/bytereader.h"
#include "base/clientinfo.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "effect/effect.h"
#include "effect/effectmgr.h"
#include "effect/emittereffect.h"
#include "effect/teveffect.h"
#include "gamemode/combatops.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr uint32_t kEventGreen = 0xFF00FF00u;
constexpr uint32_t kEventBlue = 0xFF0000FFu;
// The kinds of recovery, and the effects shown with them.
constexpr int32_t kEventHpKind = 5;
// Recovery packets of a kind other than these two are ignored as a whole.
constexpr int32_t kEventSpKind = 7;
// These two ids are also the first rows of kValueEffects, so an effect packet with a value can
// change the player's HP or SP just as a recovery packet does.
constexpr int32_t kEventHpEffect = 331;
constexpr int32_t kEventSpEffect = 332;
// The smoke column that goes with effect 1021.
constexpr int32_t kEventSmokeEffect = 1021;
constexpr int32_t kEventSmokeFrames = 1250;
// A homunculus that takes this effect grows by one job state.
constexpr int32_t kEventHomunGrowth = 568;
// The rank mark, the ranks that show it and the chat lines of the top ten.
constexpr int32_t kEventRankEffect = 159;
// Compared with "less than", while the top ten below is compared with "at most": both put the
// border between rank 10 and rank 11, so the two must change together.
constexpr int32_t kEventRankShown = 11;
constexpr int32_t kEventTopTen = 10;
constexpr int32_t kEventTopTenEntered = 582;
constexpr int32_t kEventTopTenLeft = 583;
constexpr uint32_t kEventRankColour = 0x0000FFFF;
constexpr int32_t kEventRankMsg = 114;
constexpr int32_t kEventRankPrivilege = 7;
// Option bits of actors whose rank is not shown.
constexpr uint32_t kEventRankHiddenBits = (1u << 1) | (1u << 2) | (1u << 6);
// The fixed mark.
constexpr int32_t kEventFixedEffect = 347;
// Sounds: the name field, and the most repeated sounds kept at once: the
// list is replayed every frame, and a server that kept sending new ones would
// otherwise grow it (and that work) without end.
constexpr size_t kEventWaveNameSize = 24;
constexpr size_t kEventMaxTimedSounds = 64;

// The kind is an index into the table: 0 gives 371 and 9 gives 582. Kind 4 and anything outside 0
// to 9 give -1, which the caller takes as nothing to show.
int32_t SpecialEffectOfKind(int32_t kind) {
    constexpr int32_t kByKind[] = {371, 158, 155, 154, -1, 305, 306, 338, 337, 582};
    return kind >= 0 && kind < static_cast<int32_t>(std::size(kByKind)) ? kByKind[kind] : -1;
}

// Replaces three effects by their smaller forms, 90 by 1162 for instance, and leaves other ids
// alone. The caller asks for this only while alternate effects are on.
int32_t MinimisedEffect(int32_t effectId) {
    switch (effectId) {
    case 90: return 1162;
    case 92: return 1163;
    case 95: return 1161;
    default: return effectId;
    }
}

// The effect of the manager for the actor at its place, else the classic one.
void CreateOrLaunch(CGameActor& actor, int32_t created, int32_t launched) {
    // The two ids can differ: with alternate effects on, effect 90 is first tried as 1162, and if
    // that cannot be created the classic 90 is launched.
    if (!combat::Create(&actor, created, actor.m_pos)) combat::Launch(&actor, launched);
}

// The smoke column of effect 1021: an emitter at the actor's place.
void MakeSmokeColumn(const CGameActor& actor) {
    // The cast gives null when no effect was made or it is of another class; the column is then
    // left out and the effect itself is still shown.
    auto* smoke = dynamic_cast<CEmitterEffect*>(combat::CreateMapEffect(CEmitterEffect::kEffectId, actor.m_pos));
    if (!smoke) return;
    smoke->m_velocityMin = {-2.0f, 2.0f, -2.0f};
    smoke->m_velocityMax = {0.0f, -1.0f, 0.0f};
    smoke->m_accel = {0.0f, -7.5f, 0.0f};
    smoke->m_spawnExtent = {-1.0f, 2.0f, -1.0f};
    smoke->m_color = {255, 255, 100, 100};
    smoke->m_rateMin = 20.0f;
    smoke->m_rateMax = 100.0f;
    smoke->m_sizeMin = smoke->m_sizeMax = 30.0f;
    smoke->m_lifeMin = 5.0f;
    smoke->m_lifeMax = 10.0f;
    smoke->m_particleSrcBlend = 5;
    smoke->m_particleDestBlend = 2;
    smoke->SetSpeed(3.0f);
    smoke->SetParticleCount(30);
    smoke->SetTextureFileName("smoke2.bmp");
    smoke->m_lifeFrames = kEventSmokeFrames;
}

// Adds to the player's HP or SP (kept within 32 bits) and shows the change.
void AddToPlayerValue(int32_t& value, int64_t amount) {
    // An amount of 0 changes nothing and needs no redraw.
    if (amount == 0) return;
    // Summed in 64 bits so that it cannot wrap: 2147483600 plus 100 is held at 2147483647. The
    // reference points into the client data, so the new value is in place before the display is
    // refreshed.
    const int64_t sum = static_cast<int64_t>(value) + amount;
    value = static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
    if (CClientData* data = InstanceCClientData()) data->RefreshHpSpDisplay();
}

// The effects that come with a floating number, and its colour. An id outside the table still
// shows its effect, but no number. Only 331 and 332 also change the player's values; 657 shows the
// same green as 331 and changes nothing.
struct ValueEffect {
    int32_t effectId;
    uint32_t colour;
};
constexpr ValueEffect kValueEffects[] = {
    {331, 0xFF00FF00u}, {332, 0xFF0000FFu}, {657, 0xFF00FF00u}, {658, 0xFF0000FFu}, {659, 0xFFFF0000u},
    {660, 0xFFFF00FFu}, {661, 0xFF000000u}, {662, 0xFFFFFFFFu}, {663, 0xFFFFFF00u}, {664, 0xFFFF55B1u},
};

void ChatRankLine(const std::string& text) {
    // The window manager gets a bare pointer into the caller's string, which in RecvActorRank is a
    // temporary that lives until this call returns.
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(text.c_str()), kEventRankColour, 0);
}

// A sound name from the server names a wave of the data folders, never a
// place outside them.
bool IsPlainWaveName(const std::string& name) {
    // Folders inside the name are allowed, as in effect\number_change.wav. A leading slash of
    // either kind, a colon or two dots in a row anywhere refuse the name, and so does an empty
    // one.
    if (name.empty() || name[0] == '\\' || name[0] == '/') return false;
    return name.find("..") == std::string::npos && name.find(':') == std::string::npos;
}

}  // namespace

// Like the other handlers here, it skips the two bytes of the packet id, reads all its fields and
// then checks once for a packet that was too short, before any value is used.
void CGameMode::RecvActorSpecialEffect(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint32_t actorId = reader.U32();
    const int32_t kind = reader.I32();
    if (reader.Failed() || !m_world) return;
    const int32_t effectId = SpecialEffectOfKind(kind);
    if (effectId >= 0) combat::Launch(m_world->GetGameActorByAID(actorId), effectId);
}

void CGameMode::RecvActorEffect(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint32_t actorId = reader.U32();
    const int32_t effectId = reader.I32();
    if (reader.Failed() || !m_world) return;
    CGameActor* actor = m_world->GetActor(actorId);
    if (!actor) return;
    // The column is an addition: effect 1021 itself is still created or launched below.
    if (effectId == kEventSmokeEffect) MakeSmokeColumn(*actor);
    const int32_t shown = combat::AlternateEffects() ? MinimisedEffect(effectId) : effectId;
    CreateOrLaunch(*actor, shown, effectId);
    // Tested with the id the server sent, not with the replaced one. The growth raises the same
    // field that an appearance packet sets from its job state, so a later appearance overwrites
    // this count with the server's value.
    if (effectId == kEventHomunGrowth && CClientData::IsHomunJob(actor->GetDisplayJob())) {
        ++actor->m_baseLevel;
        actor->RemoveStateEffects();
        actor->UpdateMaxLevelAura();
    }
}

// Differs from the 64-bit form below only in the width of the value. Neither checks whether the
// actor was found; ShowActorEffectWithValue does that for both.
void CGameMode::RecvActorEffectWithValue(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint32_t actorId = reader.U32();
    const int32_t effectId = reader.I32();
    const int32_t value = reader.I32();
    if (reader.Failed()) return;
    ShowActorEffectWithValue(combat::FindActor(*this, actorId), effectId, value);
}

void CGameMode::RecvActorEffectWithValue64(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint32_t actorId = reader.U32();
    const int32_t effectId = reader.I32();
    const int64_t value = reader.I64();
    if (reader.Failed()) return;
    ShowActorEffectWithValue(combat::FindActor(*this, actorId), effectId, value);
}

// Shows the number if the table has the effect, adds it to the player's HP or SP if the actor is
// the local player, and then shows the effect in every case.
void CGameMode::ShowActorEffectWithValue(CGameActor* actor, int32_t effectId, int64_t value) {
    if (!actor) return;
    for (const ValueEffect& entry : kValueEffects) {
        if (entry.effectId != effectId) continue;
        combat::ShowNumber(actor, value, entry.colour);
        CClientData* data = InstanceCClientData();
        // Another actor's recovery shows its number and effect but must not touch the HP and SP
        // kept for the player.
        if (data && combat::IsLocalPlayer(*this, actor)) {
            if (effectId == kEventHpEffect) AddToPlayerValue(data->m_hp, value);
            if (effectId == kEventSpEffect) AddToPlayerValue(data->m_sp, value);
        }
        break;
    }
    // No smaller form is chosen here, so both attempts use the same id.
    CreateOrLaunch(*actor, effectId, effectId);
}

void CGameMode::RecvRecovery(std::span<const uint8_t> packet, int32_t version) {
    ByteReader reader(packet);
    reader.Skip(2);
    const int32_t kind = reader.I16();
    // Version 1 carries the amount in 32 bits, the others in 16. Both are signed, so an amount can
    // also lower the value.
    const int32_t amount = version == 1 ? reader.I32() : reader.I16();
    CClientData* data = InstanceCClientData();
    if (reader.Failed() || !data || (kind != kEventHpKind && kind != kEventSpKind)) return;
    const bool hp = kind == kEventHpKind;
    // The value changes first and does not depend on the actor, so it is kept even when the world
    // has no player yet. An amount of 0 leaves the value alone but still goes on to the number and
    // the effect.
    AddToPlayerValue(hp ? data->m_hp : data->m_sp, amount);
    CGameActor* player = m_world ? m_world->m_player : nullptr;
    combat::ShowNumber(player, amount, hp ? kEventGreen : kEventBlue);
    combat::Launch(player, hp ? kEventHpEffect : kEventSpEffect);
}

// An effect may hang on the actor or be held by the effect manager under the actor's id, so both
// are searched. The second search needs only the id and works when the actor has left the world.
void CGameMode::RecvRemoveActorEffect(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint32_t actorId = reader.U32();
    const int32_t effectId = reader.I32();
    if (reader.Failed()) return;
    combat::RemoveAll(m_world ? m_world->GetActor(actorId) : nullptr, effectId);
    CEffectMgr* manager = InstanceCEffectMgr();
    if (!manager) return;
    const auto owner = static_cast<int32_t>(actorId);
    // Each pass must take one away, so an effect that stays cannot hang us.
    while (CEffect* effect = manager->FindEffect(owner, effectId)) {
        // With two matching effects the first pass deletes one and finds the other, so the loop
        // goes on; if the same one is found again, nothing was removed and the loop ends.
        manager->DeleteEffectById(owner, effectId);
        if (manager->FindEffect(owner, effectId) == effect) break;
    }
}

void CGameMode::RecvActorFixedEffect(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint32_t actorId = reader.U32();
    if (reader.Failed() || !m_effectsOn || actorId == 0) return;
    combat::Launch(combat::FindActor(*this, actorId), kEventFixedEffect);
}

void CGameMode::RecvActorRank(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint32_t actorId = reader.U32();
    const int32_t rank = reader.I32();
    const int32_t value = reader.I32();
    if (reader.Failed() || !m_world) return;
    // Ranks count only on maps with mode flag 0 or 3 set; elsewhere the packet changes nothing.
    if (m_world->m_mapModeFlags[0] == 0 && m_world->m_mapModeFlags[3] == 0) return;
    CClientData* data = InstanceCClientData();
    CGameActor* actor = nullptr;
    if (combat::IsOwnId(actorId)) {
        CPlayer* player = m_world->m_player;
        if (!player) return;
        const int32_t stored = player->m_rank;
        // The time of first place starts when the player becomes first and is cleared on any other
        // rank. A repeated rank 1 keeps the running start time.
        if (rank != 1)
            m_rank1StartTime = 0;
        else if (stored != 1)
            m_rank1StartTime = platform::timeGetTime();
        // Going from 15 to 8 writes the entered line, from 8 to 15 the left line, and from 8 to 3
        // neither. The sound plays for each of these changes.
        if (rank != stored) {
            const char* name = data ? data->GetCharName() : "";
            if (stored > kEventTopTen && rank <= kEventTopTen)
                ChatRankLine(FormatMsg(MsgStr(kEventTopTenEntered), name, rank));
            else if (stored <= kEventTopTen && rank > kEventTopTen)
                ChatRankLine(FormatMsg(MsgStr(kEventTopTenLeft), name, rank));
            combat::PlayWave("effect\\number_change.wav", {player->m_pos.x, 0.0f, player->m_pos.z});
        }
        player->m_rank = rank;
        player->m_rankCount = value;
        actor = player;
    } else {
        actor = m_world->GetGameActorByAID(actorId);
        // Any one of the three option bits is enough to hide the rank. The player's own actor does
        // not pass this test, so its rank is handled whatever its options are.
        if (!actor || (static_cast<uint32_t>(actor->m_optionWord) & kEventRankHiddenBits) != 0) return;
    }
    // An admin's rank goes no further unless this client's account has the privilege; without
    // client data it counts as not having it. The player's own rank and count are already stored
    // by now.
    if (IsAdminAid(static_cast<int32_t>(actorId)) && !(data && data->HasAccountPrivilege(kEventRankPrivilege))) return;
    actor->SendMsg(nullptr, kEventRankMsg, value, rank);
    // The old mark goes first, so a new rank does not pile a second mark on the actor and a rank
    // of 11 or more just loses it. The launched mark takes the rank as its level.
    combat::RemoveOne(actor, kEventRankEffect);
    if (rank < kEventRankShown) combat::SetEffectLevel(combat::Launch(actor, kEventRankEffect), rank);
}

void CGameMode::RecvPlaySound(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const std::string name = reader.FixedString(kEventWaveNameSize);
    const uint8_t action = reader.U8();
    const int32_t interval = reader.I32();
    const uint32_t actorId = reader.U32();
    if (reader.Failed()) return;
    switch (action) {
    case 0: {
        if (!IsPlainWaveName(name)) return;
        CGameActor* actor = m_world ? m_world->GetGameActorByAID(actorId) : nullptr;
        CGameActor* player = m_world ? m_world->m_player : nullptr;
        // Playing from a place needs both the actor that sounds and the player that hears it.
        // Without either, the wave is played with no position.
        if (actor && player)
            combat::PlayWaveFrom(name.c_str(), *player, *actor);
        else
            combat::PlayWave(name.c_str());
        return;
    }
    case 1: {
        if (!IsPlainWaveName(name)) return;
        // A full list still plays the sound once; it only is not repeated.
        if (m_ambientSounds.size() >= kEventMaxTimedSounds) {
            combat::PlayWave(name.c_str());
            return;
        }
        AmbientSound sound;
        sound.waveName = name;
        sound.actorId = actorId;
        sound.period = static_cast<uint32_t>(interval);
        // The sound is also played right away below, so the first repeat is due one full period
        // from now: at clock 10000 with an interval of 5000, that is 15000.
        sound.nextTime = platform::timeGetTime() + sound.period;
        m_ambientSounds.push_back(sound);
        combat::PlayWave(name.c_str());
        return;
    }
    case 2: {
        // Matched by name alone, without the actor id, and just the first match is taken out. A
        // name that is not in the list changes nothing, and since it is only compared it needs no
        // name check.
        const auto it = std::find_if(m_ambientSounds.begin(), m_ambientSounds.end(),
                                     [&](const AmbientSound& sound) { return sound.waveName == name; });
        if (it != m_ambientSounds.end()) m_ambientSounds.erase(it);
        return;
    }
    default: return;
    }
}
