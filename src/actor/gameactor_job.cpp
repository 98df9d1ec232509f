// The actor's identity: the job its sprites are drawn for (costumes and
// mounts), the base job, transformations, guild and the appearance records.
#include <cstring>

#include "3dlib/world.h"
#include "actor/actorrareparts.h"
#include "actor/gameactor.h"
#include "clientdata/clientdata.h"

namespace {

// The shift is done unsigned so that a set top bit is not smeared by the sign. The bit must be 0
// to 31; kAltMount is -1 and has to be replaced or handled before it gets here.
bool Bit(int32_t word, int bit) { return ((static_cast<uint32_t>(word) >> bit) & 1u) != 0; }

// How a job shows under one option bit. Rules for one job are tried in order.
// kAltMount stands for the actor's second-mount flag (slot 52); from outside
// option bit 22 stands for it. actorOnly rules are not applied from outside.
constexpr int kAltMount = -1;
constexpr int kAltMountOptionBit = 22;
struct MountRule {
    int32_t job;
    int bit;
    int32_t display;
    bool actorOnly;
};
// With several bits set for one job the earlier row wins: job 4054 with bits 19 and 24 both set
// shows as 4080, not 4090. Moving rows can therefore change what is drawn.
constexpr MountRule kMountRules[] = {
    {7, 5, 13, false},        {14, 5, 21, false},       {4008, 5, 4014, false},   {4030, 5, 4036, false},
    {4015, 5, 4022, false},   {4066, 5, 4082, false},   {4073, 5, 4083, false},   {4102, 5, 4110, false},
    {4037, 5, 4044, false},   {4047, 15, 4048, false},  {4054, 19, 4080, false},  {4060, 19, 4081, false},
    {4096, 19, 4109, false},  {4054, 23, 4088, false},  {4060, 23, 4089, false},  {4054, 24, 4090, false},
    {4060, 24, 4091, false},  {4054, 25, 4092, false},  {4060, 25, 4093, false},  {4054, 26, 4094, false},
    {4060, 26, 4095, false},  {4056, 21, 4084, false},  {4062, 21, 4085, false},  {4098, 21, 4111, false},
    {4058, kAltMount, 4086, false}, {4064, kAltMount, 4087, false}, {4100, kAltMount, 4112, false},
    {4226, 15, 4238, false},  {4239, 15, 4243, true},   {4241, 15, 4244, true},
};

// Mounted or transformed variants and the base job stored for them.
struct ActorBaseJob {
    int32_t variant;
    int32_t base;
};
// SetJob uses this to undo the display mapping. A job not listed as a variant is stored unchanged.
constexpr ActorBaseJob kActorBaseJobs[] = {
    {13, 7},       {21, 14},      {4014, 4008},  {4022, 4015},  {4036, 4030},  {4044, 4037},  {4048, 4047},
    {4080, 4054},  {4088, 4054},  {4090, 4054},  {4092, 4054},  {4094, 4054},  {4081, 4060},  {4089, 4060},
    {4091, 4060},  {4093, 4060},  {4095, 4060},  {4082, 4066},  {4083, 4073},  {4084, 4056},  {4085, 4062},
    {4086, 4058},  {4087, 4064},  {4109, 4096},  {4110, 4102},  {4111, 4098},  {4112, 4100},  {4238, 4226},
    {4244, 4241},
};

bool ActorJobIn(int32_t job, int32_t low, int32_t high) { return job >= low && job <= high; }

// Option bits that dress every job alike, unless bit 15 is set.
constexpr int kWeddingBit = 12;
// This bit switches off the shared costumes and also selects a mount row for some jobs. Job 4047
// with bits 15 and 16 set shows as 4048, not as costume 26.
constexpr int kMountBit15 = 15;
struct CostumeRule {
    int bit;
    int32_t display;
};
// The array order is the priority: bits 16 and 18 together give 26.
constexpr CostumeRule kCostumes[] = {{16, 26}, {18, 27}, {27, 28}, {28, 29}};

// The aura and state effects an actor sheds, in this order (some twice).
constexpr int32_t kStateEffects[] = {200, 976, 977, 978, 979, 1022, 1023, 1226, 1227, 757,
                                     880, 200, 397, 398, 362, 362, 201, 202, 202};

}  // namespace

// Both ranges include their ends, so 1000 and 3999 are not monsters by this test.
bool CGameActor::IsMonsterJob(int32_t job) { return ActorJobIn(job, 1001, 3998) || ActorJobIn(job, 20021, 31999); }

bool CGameActor::IsPcJob(int32_t job) { return CClientData::IsPlayerJob(job); }

// Works out the job to draw, from strongest to weakest: bit 12, the shared costumes, the special
// costume, the mount rules, and last the stored job. Bit 12 is tested before bit 15, so 22 wins
// even when bit 15 is set.
int32_t CGameActor::GetDisplayJob() {
    if (Bit(m_optionWord, kWeddingBit)) return 22;
    if (!Bit(m_optionWord, kMountBit15)) {
        for (const CostumeRule& rule : kCostumes)
            if (Bit(m_optionWord, rule.bit)) return rule.display;
        if (m_specialCostume == 1) return 30;
    }
    for (const MountRule& rule : kMountRules) {
        if (rule.job != m_job) continue;
        const bool on = rule.bit == kAltMount ? GetAltMountFlag() != 0 : Bit(m_optionWord, rule.bit);
        if (on) return rule.display;
    }
    return m_job;
}

// Applies only the mount rules to a given job and option word, with no costumes and no actor
// state. Job 4058 with bit 22 set gives 4086. Job 4239 with bit 15 stays 4239, because that rule
// is for actors only.
int32_t CGameActor::MapJobForOption(int32_t job, int32_t option) {
    for (const MountRule& rule : kMountRules) {
        if (rule.job != job || rule.actorOnly) continue;
        if (Bit(option, rule.bit == kAltMount ? kAltMountOptionBit : rule.bit)) return rule.display;
    }
    return job;
}

// Stores the base job, so that the option word alone decides whether a mount is shown. Given 4014,
// it stores 4008, and GetDisplayJob returns 4014 again only while bit 5 is set and no costume
// overrides it.
void CGameActor::SetJob(int32_t job) {
    m_job = job;
    for (const ActorBaseJob& entry : kActorBaseJobs) {
        if (entry.variant == job) {
            m_job = entry.base;
            break;
        }
    }
    // m_job must be final before the display job is worked out from it. Removing the effects also
    // clears m_auraShown, so it has to come before the aura is updated.
    SetRenderJob(GetDisplayJob());
    RemoveStateEffects();
    UpdateMaxLevelAura();
}

// Judges by the displayed job, so a costume that hides the mount also makes this return 0. Job
// 4036 gives 3, 4081 gives 5, and 4048 gives 0.
int32_t CGameActor::GetMountType() {
    const int32_t job = GetDisplayJob();
    switch (job) {
    case 13: case 21: case 4014: case 4022: case 4036: case 4044:
        return 3;
    default:
        return ActorJobIn(job, 4080, 4095) || ActorJobIn(job, 4109, 4112) ? 5 : 0;
    }
}

// Compares object pointers, not ids, so an actor that shares the player's id is not taken for the
// player.
bool CGameActor::IsWorldPlayer() const {
    const CWorld* world = CurrentWorld();
    return world && world->m_player && static_cast<const CGameActor*>(world->m_player) == this;
}

// Mounts are tested first and ignore the outfit. Other jobs take an offset by body type: a baby
// job gives 4 with an outfit and -1 without. Monsters get 0, unless the actor is the world player.
float CGameActor::GetMountHeightOffset() {
    const int32_t job = GetDisplayJob();
    if (job == 13 || job == 21 || job == 4014 || job == 4022 || ActorJobIn(job, 4080, 4095)) return 6.0f;
    if (job == 4036 || job == 4044 || ActorJobIn(job, 4109, 4112)) return 4.0f;
    if (!CClientData::IsPlayerJob(job) && !CClientData::IsNpcJob(job) && !IsWorldPlayer()) return 0.0f;
    const bool outfit = m_outfit != 0;
    if (CClientData::IsBabyJob(job)) return outfit ? 4.0f : -1.0f;
    if (CClientData::IsDoramJob(job)) return outfit ? -3.0f : -2.0f;
    return outfit ? 6.0f : 0.0f;
}

// Has no mount case and uses a different scale from GetMountHeightOffset: an outfit on an ordinary
// player job gives 30 here and 6 there.
int32_t CGameActor::GetEffectHeightOffset() {
    const int32_t job = GetDisplayJob();
    if (!CClientData::IsPlayerJob(job) && !CClientData::IsNpcJob(job) && !IsWorldPlayer()) return 0;
    const bool outfit = m_outfit != 0;
    if (CClientData::IsBabyJob(job)) return outfit ? 10 : -20;
    if (CClientData::IsDoramJob(job)) return outfit ? -40 : -30;
    return outfit ? 30 : 0;
}

// Slot 3 beats everything, and -1 marks an empty slot. For other actors slot 2 comes before 1 and
// 0, so slots {5, -1, 7, -1} give 7. The player's value from the client data is returned even if
// it is -1.
int32_t CGameActor::GetTransformId() const {
    if (m_transformIds[3] != -1) return m_transformIds[3];
    // The player's own transformation lives in the client data: it outlasts
    // the character object across map changes.
    if (IsWorldPlayer())
        if (const CClientData* data = InstanceCClientData()) return data->GetPlayerTransformId();
    if (m_transformIds[2] != -1) return m_transformIds[2];
    if (m_transformIds[1] != -1) return m_transformIds[1];
    return m_transformIds[0];
}

// The world player's value goes to the client data, where GetTransformId reads it back; other
// actors use slots 0 to 2. Another kind stores nothing for them, and slot 3 is left to
// SetTransformOverride. A value of 0 or less draws the display job again.
void CGameActor::SetTransformId(int32_t value, int32_t kind) {
    m_transformLevel = 0;
    CClientData* data = IsWorldPlayer() ? InstanceCClientData() : nullptr;
    if (data)
        data->SetPlayerTransformId(value, kind);
    else if (kind >= 0 && kind <= 2)
        m_transformIds[kind] = value;
    SetRenderJob(value > 0 ? value : GetDisplayJob());
    SetState(m_state, 1);
}

void CGameActor::SetTransformOverride(int32_t value) {
    m_transformIds[3] = value;
    m_transformLevel = 0;
    SetRenderJob(value > 0 ? value : GetDisplayJob());
    SetState(m_state, 1);
}

// A positive level can only go up: after 3, a 2 is ignored and a 5 is taken. Zero or a negative
// value always replaces it, which is how the level is reset.
void CGameActor::RaiseTransformLevel(int32_t value) {
    if (value <= 0 || value > m_transformLevel) m_transformLevel = value;
}

// Records 0 and 1 of the shared array belong to this pair of accessors, and records 2 and 3 to the
// second pair. The pointer leads into the actor's rare parts, so writing through it changes the
// actor.
uint8_t* CGameActor::GetAppearanceRecord(int32_t index) {
    return index == 0 || index == 1 ? RareParts().appearanceRecords[index] : nullptr;
}

uint8_t* CGameActor::GetAppearanceRecord2(int32_t index) {
    return index == 0 || index == 1 ? RareParts().appearanceRecords[2 + index] : nullptr;
}

// Copies a fixed kAppearanceRecordSize bytes, so the source must be at least that long. A null
// source or another index leaves the stored record alone.
void CGameActor::SetAppearanceRecord(const uint8_t* record, int32_t index) {
    if (record && (index == 0 || index == 1))
        std::memcpy(RareParts().appearanceRecords[index], record, kAppearanceRecordSize);
}

void CGameActor::SetAppearanceRecord2(const uint8_t* record, int32_t index) {
    if (record && (index == 0 || index == 1))
        std::memcpy(RareParts().appearanceRecords[2 + index], record, kAppearanceRecordSize);
}

void CGameActor::RemoveStateEffects() {
    m_auraShown = 0;
    for (const int32_t id : kStateEffects) SendMsg(this, EFFECT_MSG_REMOVE, id);
}
