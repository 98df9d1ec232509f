/*
 * Builds the scene for fight tests and the packets they feed into it. SetUp starts the handler
 * bench, turns sound on, loads a message table with recognisable texts, and brings a monster and a
 * second player into the world beside the bench's own player. Probe effects enter one shared list
 * when constructed and leave it when destroyed, so searching that list finds the effects still
 * alive. The packet builders write their fields in wire order, and the packet id or a flag picks
 * the layout. The service type and the message table are global, so TearDown has to put them back
 * after each test.
 */
#include "fight_fixture.h"

#include <algorithm>
#include <memory>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/arroweffect.h"
#include "actor/dummyeffectlauncher.h"
#include "actor/gameactor.h"
#include "app/setupsettings.h"
#include "base/bytewriter.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "effect/effectmgr.h"
#include "effect/teveffect.h"
#include "gamemode/actorappearlayouts.h"
#include "platform/path.h"
#include "support/appearpacket.h"
#include "support/effect_allocators.h"

namespace fighttest {

namespace {

std::vector<ProbeEffect*>& LivingProbes() {
    // Built on the first call, so the list exists before the first probe's constructor adds to it,
    // whatever the order of static initialisation.
    static std::vector<ProbeEffect*> probes;
    return probes;
}

// The formats of the fight's chat lines; every other text is "M<id>".
std::string FightMessageText(int32_t id) {
    // A text without a case carries its own id, so id 700 gives "M700" and a test can tell which
    // message a handler chose.
    switch (id) {
    case 582: return "%s in %d";
    case 583: return "%s out %d";
    case 1604: return "someone";
    case 1612: return "[%s] ";
    case 1617: return "%s heals %d";
    case 1624: return "at %s: ";
    case 1625: return "cast %s";
    default: return "M" + std::to_string(id);
    }
}

}  // namespace

ProbeEffect::ProbeEffect() { LivingProbes().push_back(this); }

void ProbeActor::SendMsg(CGameObject* sender, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3,
                         int64_t arg4) {
    // Recorded before the base class handles it, so messages that the handling sends to this actor
    // come later in the list.
    messages.push_back({message, arg1, arg2, arg3});
    // arg1 carries a pointer to the sender's record. It is copied because the record may be gone
    // by the time a test looks; zero means there is no record.
    if (message == ACTOR_MSG_ATTACK && arg1) action = *reinterpret_cast<const ACTSTRUCT*>(arg1);
    CGameActor::SendMsg(sender, message, arg1, arg2, arg3, arg4);
}

size_t ProbeActor::Count(int64_t id) const {
    return static_cast<size_t>(
        std::count_if(messages.begin(), messages.end(), [id](const Message& m) { return m.id == id; }));
}

// Searches from the newest message back. The result points into the vector, so the next message
// may leave it dangling.
const ProbeActor::Message* ProbeActor::Last(int64_t id) const {
    for (auto it = messages.rbegin(); it != messages.rend(); ++it)
        if (it->id == id) return &*it;
    return nullptr;
}

C3dVector AimOf(const CTevEffect* effect) { return effect ? effect->m_targetPos : C3dVector{}; }
// std::erase keeps the order of the remaining probes, which is what lets Probes return them in
// creation order.
ProbeEffect::~ProbeEffect() { std::erase(LivingProbes(), this); }

void FightBench::SetUp() {
    HandlerBench::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so the failure has to be
    // checked before going on.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(sound_.ok());
    // The bench keeps the sound off; fights are heard. The talk tables take
    // their element names as they stand outside the home service.
    SetupSettings.soundMode = 1;
    savedService_ = g_serviceType;
    g_serviceType = kServiceAmerica;
    std::string table;
    // A row holds no id; its position gives it. The loop must therefore start at 0 and leave no
    // gaps.
    for (int32_t id = 0; id < kMsgStringCount; ++id) table += FightMessageText(id) + "#\r\n";
    dir_.Write("data/msgStringTable.txt", table);
    // Dropped before loading, so that a path resolved before the file was written is not used
    // again.
    platform::ClearPathCache();
    LoadMsgStringTable();
    ActorAppearFields mob;
    mob.objectType = 5;
    mob.actorId = kMonster;
    mob.job = kMonsterJob;
    mob.speed = 200;
    mob.name = "Grell";
    Feed(testsupport::BuildAppearPacket(0x09FF, mob));
    monster_ = Actor(kMonster);
    other_ = StandPlayerCharacter(kOtherPc, 4);
    player_ = World().m_player;
    ASSERT_TRUE(monster_ && other_ && player_);
    monster_->SetJob(kMonsterJob);
    PlaceMonster(kPlayerX + 2, kPlayerY);
    ClearChat();
}

void FightBench::TearDown() {
    g_serviceType = savedService_;
    HandlerBench::TearDown();
    platform::ClearPathCache();
    LoadMsgStringTable();
}

void FightBench::RegisterProbes(std::initializer_list<int32_t> ids) {
    for (int32_t id : ids)
        testsupport::PlaceEffectClass(*InstanceCEffectMgr(), id, [] { return std::make_unique<ProbeEffect>(); });
}

void FightBench::WithoutClasses(std::initializer_list<int32_t> ids) {
    for (int32_t id : ids) InstanceCEffectMgr()->ReplaceAllocator(id, nullptr);
}

std::vector<ProbeEffect*> FightBench::Probes(int32_t owner, int32_t effectId) {
    std::vector<ProbeEffect*> found;
    for (ProbeEffect* probe : LivingProbes())
        if (probe->m_ownerId == owner && probe->m_effectId == effectId) found.push_back(probe);
    return found;
}

size_t FightBench::Classic(const CGameActor* actor, int32_t effectId) {
    if (!actor) return 0;
    return static_cast<size_t>(std::count_if(actor->GetAttachedEffects().begin(), actor->GetAttachedEffects().end(),
                                             [&](const CTevEffect* e) { return e && e->GetEffectId() == effectId; }));
}

// Counts launchers, not effects: one that holds the id several times adds 1.
size_t FightBench::Dummies(int32_t effectId) {
    size_t count = 0;
    for (const auto& object : World().m_gameObjectList)
        if (const auto* dummy = dynamic_cast<const CDummyEffectLauncher*>(object.get()))
            count += dummy->HasEffect(effectId) ? 1 : 0;
    return count;
}

size_t FightBench::Arrows() {
    return static_cast<size_t>(std::count_if(World().m_gameObjectList.begin(), World().m_gameObjectList.end(),
                                             [](const auto& o) { return dynamic_cast<CArrowEffect*>(o.get()); }));
}

void FightBench::ClearChat() {
    windows_.chatLines.clear();
    windows_.chatKinds.clear();
}

// The world takes ownership, so the job and place are set first and the pointer returned is the
// one AddActor gives back. A cell's y goes to the world's z.
ProbeActor* FightBench::AddProbe(uint32_t id, int32_t job, int32_t x, int32_t y) {
    auto probe = std::make_unique<ProbeActor>();
    probe->SetAID(static_cast<int32_t>(id));
    probe->SetJob(job);
    mode_.CellToWorld(x, y, probe->m_pos.x, probe->m_pos.z);
    return static_cast<ProbeActor*>(World().AddActor(std::move(probe)));
}

CTevEffect* FightBench::FirstClassic(const CGameActor* actor, int32_t effectId) {
    if (!actor) return nullptr;
    for (CTevEffect* effect : actor->GetAttachedEffects())
        if (effect && effect->GetEffectId() == effectId) return effect;
    return nullptr;
}

void FightBench::PlaceMonster(int32_t x, int32_t y) {
    mode_.CellToWorld(x, y, monster_->m_pos.x, monster_->m_pos.z);
}

// 0x008A has 16-bit damage and a 16-bit last field, so a damage of 70000 would arrive as 4464.
// 0x02E1 widens both to 32 bits. Any other id is laid out like 0x02E1 with the extra flag byte
// between damage and hits.
Bytes ActionPacket(uint16_t id, uint32_t source, uint32_t target, int32_t damage, int32_t hits, uint8_t type,
                   int32_t attackMotion, int32_t attackedMotion, bool extra) {
    ByteWriter w;
    w.U16(id).U32(source).U32(target).U32(7000).I32(attackMotion).I32(attackedMotion);
    if (id == 0x008A) {
        w.I16(static_cast<int16_t>(damage)).I16(static_cast<int16_t>(hits)).U8(type).I16(0);
    } else if (id == 0x02E1) {
        w.I32(damage).I16(static_cast<int16_t>(hits)).U8(type).I32(0);
    } else {
        w.I32(damage).U8(extra ? 1 : 0).I16(static_cast<int16_t>(hits)).U8(type).I32(0);
    }
    return w.Take();
}

// 0x0115 carries two more 16-bit values before the damage, and 0x01DE alone has 32-bit damage.
Bytes SkillHitPacket(uint16_t id, uint16_t skill, uint32_t source, uint32_t target, int32_t damage, int16_t level,
                     int16_t hits, uint8_t type) {
    ByteWriter w;
    w.U16(id).U16(skill).U32(source).U32(target).U32(7000).I32(400).I32(300);
    if (id == 0x0115) w.I16(40).I16(41);
    if (id == 0x01DE)
        w.I32(damage);
    else
        w.I16(static_cast<int16_t>(damage));
    w.I16(level).I16(hits).U8(type);
    return w.Take();
}

// The wide form differs in its id and its 32-bit level: 17 bytes against 15.
Bytes SkillUsePacket(uint16_t skill, int32_t level, uint32_t target, uint32_t source, uint8_t result, bool wide) {
    ByteWriter w;
    if (wide)
        w.U16(0x09CB).U16(skill).I32(level).U32(target).U32(source).U8(result);
    else
        w.U16(0x011A).U16(skill).I16(static_cast<int16_t>(level)).U32(target).U32(source).U8(result);
    return w.Take();
}

Bytes GroundSkillPacket(uint16_t skill, uint32_t source, int16_t level, int16_t x, int16_t y) {
    ByteWriter w;
    w.U16(0x0117).U16(skill).U32(source).I16(level).I16(x).I16(y).U32(7000);
    return w.Take();
}

// 0x013E ends after the cast time at 24 bytes, other ids add the quiet byte for 25, and 0x0B1A
// adds the value too for 29.
Bytes CastPacket(uint16_t id, uint32_t caster, uint32_t target, uint16_t x, uint16_t y, uint16_t skill,
                 uint32_t castTime, uint8_t quiet, int32_t value) {
    ByteWriter w;
    w.U16(id).U32(caster).U32(target).U16(x).U16(y).U16(skill).I32(1).U32(castTime);
    if (id != 0x013E) w.U8(quiet);
    if (id == 0x0B1A) w.I32(value);
    return w.Take();
}

Bytes ActorIdValue(uint16_t id, uint32_t actor, int32_t value) {
    ByteWriter w;
    w.U16(id).U32(actor).I32(value);
    return w.Take();
}

}  // namespace fighttest
