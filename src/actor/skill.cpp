// The ground skill object: its set-up by unit job, the hits it deals, the
// reveal of a hidden trap and its per-frame effects.
#include "actor/skill.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "3dlib/actorpicktree.h"
#include "3dlib/floatconv.h"
#include "3dlib/instance.h"
#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/actorimages.h"
#include "actor/boxpick.h"
#include "actor/hitrecord.h"
#include "app/modemgr.h"
#include "app/soundmgr.h"
#include "base/random.h"
#include "clientdata/clientdata.h"
#include "effect/effectdurations.h"
#include "effect/effectmgr.h"
#include "effect/teveffect.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/uiwindowmgr.h"
#include "resource/attr.h"
#include "resource/modelres.h"
#include "resource/resmgr.h"

namespace {

// The animation time a trap model is set up with.
constexpr double kTrapModelAnimTime = 3.0;
// The pick record of a unit: 2 screen units each side of its point, its
// depth biased by 350, kind 2, at least 34 pixels (on a 640 wide screen).
constexpr float kPickHalfSize = 2.0f;
constexpr float kPickDepthBias = 350.0f;
constexpr int32_t kPickKindGroundSkill = 2;
constexpr float kPickMinimumSize = 34.0f;
// How far above its point a unit's balloon stands, on a 480 high screen.
constexpr int32_t kBalloonLift = 110;

CGameMode* SkillUnitGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

// One row of SetUp's table. A job found here is handled by its row alone and does not reach the
// switch in SetUp.
struct SkillUnitUnitSetUp {
    int32_t job;
    int8_t pickable;  // 1 pickable, 0 not, -1 untouched
    // Copied to m_storedEffect, which ChangeJob sets off for job 140 and the destructor deletes;
    // -1 means none.
    int32_t storedEffect;
    bool trapModel;
};

// The set-up of message 45 by unit job (sounds, manager effects and the
// parameter rows are written out in SetUp).
constexpr SkillUnitUnitSetUp kSkillUnitUnitSetUps[] = {
    {138, 1, -1, true},  {144, 1, -1, true},  {145, 1, -1, true},  {147, 1, -1, true},  {153, 1, -1, true},
    {229, 1, -1, true},  {141, 1, -1, false}, {143, 1, 106, true}, {148, 1, -1, true},  {149, 1, 139, true},
    {150, 1, 99, true},  {151, 1, 108, true}, {152, 1, 107, true}, {188, 0, -1, false}, {220, 0, -1, false},
    {221, 0, -1, false}, {235, 0, -1, false}, {190, 0, 107, false}, {191, 0, 99, false}, {194, 0, 99, false},
    {264, 0, 99, false}, {192, 0, 139, false}, {193, 0, 108, false}, {210, 0, 139, true}, {211, 0, 139, true},
    {212, 0, 139, true}, {213, 0, 139, true}, {214, 0, 107, true}, {217, 0, 107, true}, {215, 0, 108, true},
    {216, 0, 107, true}, {218, 1, 464, false}, {222, 1, 464, false}, {228, 0, 106, false}, {230, 1, 106, false},
};

// Some jobs, such as 203 and 218, have a file here but no trapModel flag in the set-up table; they
// get their model through ChangeJob or Reveal.
struct SkillUnitTrapModel {
    int32_t job;
    const char* file;
};
// "외부소품\트랩01.rsm" and the rest.
#define TRAP_FOLDER "\xBF\xDC\xBA\xCE\xBC\xD2\xC7\xB0\\\xC6\xAE\xB7\xA6"
#define THIRD_TRAP "event\\3\xC2\xF7\xC6\xAE\xB7\xA6_"
constexpr SkillUnitTrapModel kSkillUnitTrapModels[] = {
    {145, TRAP_FOLDER "01.rsm"},   {203, TRAP_FOLDER "01.rsm"},   {144, TRAP_FOLDER "02.rsm"},
    {147, TRAP_FOLDER "03.rsm"},   {151, TRAP_FOLDER "03_2.rsm"}, {143, TRAP_FOLDER "03_3.rsm"},
    {218, TRAP_FOLDER "03_3.rsm"}, {222, TRAP_FOLDER "03_3.rsm"}, {230, TRAP_FOLDER "03_3.rsm"},
    {149, TRAP_FOLDER "03_4.rsm"}, {150, TRAP_FOLDER "03_5.rsm"}, {148, TRAP_FOLDER "03_6.rsm"},
    {152, TRAP_FOLDER "04.rsm"},   {153, TRAP_FOLDER "05.rsm"},
    {210, THIRD_TRAP "\xBA\xAF\xC8\xAD" "01.rsm"},  // 변화
    {211, THIRD_TRAP "\xBA\xAF\xBC\xF6" "01.rsm"},  // 변수
    {212, THIRD_TRAP "\xBA\xAF\xC1\xF6" "01.rsm"},  // 변지
    {213, THIRD_TRAP "\xBA\xAF\xC7\xB3" "01.rsm"},  // 변풍
    {214, THIRD_TRAP "\xC8\xAD" "01.rsm"},          // 화
    {215, THIRD_TRAP "\xBC\xF6" "01.rsm"},          // 수
    {216, THIRD_TRAP "\xC7\xB3" "01.rsm"},          // 풍
    {217, THIRD_TRAP "\xC1\xF6" "01.rsm"},          // 지
    {229, THIRD_TRAP "\xB0\xA1\xBD\xC3" "01.rsm"},  // 가시
};
#undef TRAP_FOLDER
#undef THIRD_TRAP

// Kept effects by unit job.
constexpr std::pair<int32_t, int32_t> kSkillUnitKeptEffects[] = {
    {131, 319}, {132, 318}, {135, 138}, {197, 138}, {141, 74},  {195, 74},  {196, 74},  {146, 171},
    {154, 239}, {155, 240}, {156, 241}, {157, 242}, {177, 302}, {179, 370}, {180, 374}, {182, 405},
    {183, 404}, {184, 522}, {185, 517}, {187, 620}, {188, 631}, {200, 671}, {201, 672}, {204, 822},
    {225, 772}, {226, 783}, {227, 784}, {238, 939},
};

// "every period of E minus k" rows: job, effect, k, wave.
struct SkillUnitPeriodicRow {
    // The effect sets the period and minus shortens it: job 126 fires once the counter reaches the
    // duration of effect 315 less 7. A null wave means the repeat is silent.
    int32_t job, effect, minus;
    const char* wave;
};
constexpr const char* kSkillUnitFireWallWave = "effect\\EF_FireWall.wav";
constexpr SkillUnitPeriodicRow kSkillUnitPeriodicRows[] = {
    {126, 315, 7, nullptr},  {127, 25, 7, nullptr},   {237, 25, 7, nullptr},   {128, 317, 8, nullptr},
    {129, 316, 8, nullptr},  {130, 91, 8, nullptr},   {136, 97, 8, nullptr},   {178, 341, 8, nullptr},
    {189, 634, 1, nullptr},  {190, 638, 1, nullptr},  {191, 639, 1, nullptr},  {192, 640, 1, nullptr},
    {193, 641, 1, nullptr},  {194, 642, 1, nullptr},  {202, 883, 7, nullptr},  {205, 825, 8, nullptr},
    {206, 827, 8, nullptr},  {207, 828, 8, nullptr},  {208, 829, 8, nullptr},
    {218, 856, 8, "effect\\REVERBERATION.wav"},        {220, 920, 7, nullptr},  {221, 926, 7, nullptr},
    {222, 860, 8, "effect\\POEMOFNETHERWORLD.wav"},
    {228, 929, 1, "effect\\S\xBF\xF6\xB8\xD3.wav"},  // S워머
    {230, 912, 1, nullptr},  {231, 916, 1, kSkillUnitFireWallWave}, {241, 916, 1, kSkillUnitFireWallWave},
    {232, 917, 1, kSkillUnitFireWallWave}, {233, 918, 1, kSkillUnitFireWallWave},
    {234, 919, 1, "effect\\G\xB0\xA1\xBD\xC3\xB3\xAA\xB9\xAB\xB5\xFB.wav"},  // G가시나무덫
    {235, 921, 1, "effect\\S\xBD\xBA\xC6\xE7\xC7\xC7\xBD\xBA\xC6\xAE.wav"},  // S스펠피스트
    {239, 465, 1, nullptr},  {254, 1026, 1, nullptr}, {255, 25, 1, nullptr},   {256, 25, 1, nullptr},
    {257, 1050, 1, nullptr}, {258, 1051, 1, nullptr}, {264, 1120, 1, nullptr},
};

// Scattered effects of unit jobs 245 to 253.
constexpr int32_t kSkillUnitScatterEffects[] = {959, 964, 975, 992, 993, 994, 995, 1007, 1020};

// Gives the hitEffect of each queued hit. Listed ids win over the split at 493, so 723 gives 51,
// while 100 gives 0 and 600 gives -1.
int32_t SkillUnitHitKindOf(int32_t skillId) {
    switch (skillId) {
    case 18: return 49;
    case 79: return 152;
    case 85: case 2587: return 52;
    case 89: case 723: return 51;
    case 428: case 429: case 430: return 583;
    default: return skillId < 493 ? 0 : -1;
    }
}

}  // namespace

// A new unit is hidden and cannot be picked until SetUp has read its record.
CSkill::CSkill() {
    m_job = kFirstUnitJob;
    m_pickable = 0;
    m_isVisible = 0;
}

CSkill::~CSkill() {
    // The stored id is deleted under m_serverId, so an effect meant to go with the unit has to be
    // created under that same id, as job 224 does in OnProcess.
    if (m_storedEffect >= 0) {
        if (CEffectMgr* manager = InstanceCEffectMgr()) manager->DeleteEffectById(m_serverId, m_storedEffect);
    }
}

// A job without a model gives an empty string, not null, so the caller can test the first
// character directly.
const char* CSkill::TrapModelName(int32_t unitJob) {
    for (const SkillUnitTrapModel& model : kSkillUnitTrapModels)
        if (model.job == unitJob) return model.file;
    return "";
}

// The wave is placed relative to the player on the ground plane. With no player the offset is
// zero, as if the unit stood at the listener.
void CSkill::PlayWaveHere(const char* name) const {
    CSoundMgr* sound = InstanceCSoundMgr();
    CWorld* world = CurrentWorld();
    const CRenderObject* player = world ? reinterpret_cast<const CRenderObject*>(world->m_player) : nullptr;
    if (!sound || !name) return;
    const float dx = player ? m_pos.x - player->m_pos.x : 0.0f;
    const float dz = player ? m_pos.z - player->m_pos.z : 0.0f;
    sound->PlayWave(name, dx, 0.0f, dz, 250, 40, 1.0f);
}

// Needs m_job, m_pos and m_isVisible to be set first. A hidden unit or a job without a file
// returns before the current model is touched, so the old model stays.
void CSkill::MakeTrapModel() {
    const char* name = TrapModelName(m_job);
    if (!m_isVisible || name[0] == '\0') return;
    m_model.reset();
    // Set before the load, so it stays 1 even if the load fails; Render goes by m_model instead.
    m_hasModel = 1;
    CResMgr* resources = InstanceCResMgr();
    auto* res = resources ? dynamic_cast<C3dModelRes*>(resources->GetFromString(name)) : nullptr;
    if (!res) return;
    std::unique_ptr<C3dActor> model = MakeModelInstance(*res);
    if (!model) return;
    model->SetScale(1.0f, 1.0f, 1.0f);
    model->SetPosition(m_pos);
    if (!model->Create(res)) return;
    model->SetAnimTime(kTrapModelAnimTime);
    model->SetLight(C3dVector{0.5f, 0.7f, 0.5f}, C3dVector{1.0f, 1.0f, 1.0f}, C3dVector{0.5f, 0.5f, 0.5f});
    // The member is filled only after each step has succeeded, so Render does not meet a
    // half-built model.
    m_model = std::move(model);
}

void CSkill::Render(const C3dMatrix& viewMatrix) {
    if (m_model && m_isVisible) m_model->Render(viewMatrix, true);
    if (!g_renderer) return;
    float sx = 0.0f, sy = 0.0f, rhw = 0.0f;
    g_renderer->ProjectPoint(m_pos, viewMatrix, &sx, &sy, &rhw);
    const bool onScreen = rhw > 0.0f && sx >= 0.0f && sy >= 0.0f && sx < static_cast<float>(g_renderer->m_width) &&
                          sy < static_cast<float>(g_renderer->m_height);
    // Off screen, neither the pick box nor the screen anchor is renewed, so the anchor keeps its
    // last on-screen value.
    if (!onScreen) return;
    // The half size follows both the screen width ratio and the depth, so the box shrinks and
    // grows with the unit on screen.
    const float half = kPickHalfSize * g_renderer->GetScreenXRatio() * g_renderer->GetScreenScale(rhw);
    PickBox box;
    InitPickBox(box, sx - half, sy - half, sx + half, sy + half, rhw);
    UpdatePickRect(box, sx, sy);
}

void CSkill::UpdatePickRect(const PickBox& box, float screenX, float screenY) {
    if (m_pickable) {
        // The minimum grows with the screen: 34 pixels at a width of 640, 68 at 1280. Without a
        // renderer 640 is assumed.
        const int32_t minimum = TruncToInt32(static_cast<float>(g_renderer ? g_renderer->m_width : 640) / 640.0f *
                                             kPickMinimumSize);
        InsertBoxPick(box, {static_cast<uint32_t>(m_serverId), GetDisplayJob(), kPickKindGroundSkill, kPickDepthBias,
                            minimum});
    }
    // The anchor is set for units that cannot be picked as well, because ShowUnitBalloon places
    // the balloon from it.
    SetScreenAnchor(screenX, screenY);
}

// Order matters here: job, visibility and position must be in place before MakeTrapModel, which
// reads all three. The stored effect is cleared before the table or the switch may set it.
void CSkill::SetUp(const SkillUnitRecord& record) {
    m_range = record.range;
    m_parameter = record.parameter;
    m_creatorId = record.ownerId;
    m_serverId = static_cast<int32_t>(record.unitId);
    SetJob(record.unitJob);
    const CClientData* data = InstanceCClientData();
    const bool ownerIsPlayer = data && record.ownerId == data->m_accountId;
    const bool ownerInParty = data && data->IsPartyMember(static_cast<int32_t>(record.ownerId), false);
    // A trap the server marks hidden is still shown to its owner and to the owner's party.
    m_isVisible = record.visible || ownerIsPlayer || ownerInParty ? 1 : 0;
    CGameMode* mode = SkillUnitGameMode();
    float x = 0.0f, z = 0.0f;
    if (mode) mode->CellToWorld(record.cellX, record.cellY, x, z);
    CWorld* world = CurrentWorld();
    // The cell gives only x and z; the height comes from the ground attributes, or is 0 when there
    // are none.
    m_pos = {x, world && world->m_attr ? world->m_attr->GetHeight(x, z) : 0.0f, z};
    m_storedEffect = -1;

    const int32_t job = record.unitJob;
    CEffectMgr* manager = InstanceCEffectMgr();
    auto managerEffect = [&](int32_t effectId, int32_t param) {
        if (manager) manager->CreateEffect(m_serverId, effectId, m_pos.x, m_pos.y, m_pos.z, 0, param);
    };
    const auto* end = std::end(kSkillUnitUnitSetUps);
    const auto* row = std::find_if(std::begin(kSkillUnitUnitSetUps), end, [job](const SkillUnitUnitSetUp& r) { return r.job == job; });
    if (row != end) {
        if (row->pickable >= 0) m_pickable = static_cast<uint8_t>(row->pickable);
        m_storedEffect = row->storedEffect;
        if (row->trapModel) MakeTrapModel();
        // Job 148 gets its effect here only if it is visible; a hidden one gets it from Reveal.
        // The HasEffect test keeps a second copy from being attached.
        if ((job == 148 && m_isVisible) || job == 216)
            if (!HasEffect(145)) LaunchEffect(145, C3dVector{0.0f, 0.0f, 0.0f}, 0.0f);
        return;
    }
    switch (job) {
    // The wave sounds once, at set-up. The repeating effect of these two jobs comes from their
    // periodic rows, which carry no wave.
    case 127: case 237: PlayWaveHere(kSkillUnitFireWallWave); m_pickable = 0; break;
    case 133: managerEffect(141, -1); break;
    case 189:
        // About one unit in eight plays the wave, so a field of these units does not sound it once
        // per cell.
        if (ClientRand() % 8 == 0) PlayWaveHere("effect\\\xC8\xAD\xBF\xB0\xC1\xF8.wav");  // 화염진
        m_pickable = 0;
        break;
    case 257: PlayWaveHere("effect\\NC_MAGMA_ERUPTION.wav"); m_pickable = 0; break;
    case 258: PlayWaveHere("effect\\lg_kings_grace.wav"); m_pickable = 0; break;
    case 260: {
        // The parameter picks the effect in steps: 1 gives 1069, 2 and 3 give 1070, 4 and 5 give
        // 1071, and other values create nothing.
        const int32_t p = record.parameter;
        if (p == 1) managerEffect(1069, -1);
        else if (p == 2 || p == 3) managerEffect(1070, -1);
        else if (p == 4 || p == 5) managerEffect(1071, -1);
        break;
    }
    case 262: managerEffect(1104, record.parameter); break;
    case 263: PlayWaveHere("effect\\su_nyanggrass.wav"); managerEffect(1125, record.parameter); break;
    case 265: managerEffect(1200, -1); PlayWaveHere("effect\\g\xC4\xAB\xC6\xAE\xC5\xE4\xB3\xD7\xC0\xCC\xB5\xB5.wav"); break;  // g카트토네이도
    case 268:
        // Only chooses the id, so a parameter of 3 gives 1604; the launch waits for the first
        // OnProcess call.
        if (record.parameter >= 1 && record.parameter <= 5) m_storedEffect = 1601 + record.parameter;
        break;
    case 209:
        // The player's own unit copies the player; any other copies the
        // actor that placed it (its creator id, which the text-carrying unit
        // packet gives as well, though it leaves the owner field alone).
        SpawnActorImage(ownerIsPlayer ? record.ownerId : m_creatorId, m_pos);
        break;
    default: break;
    }
}

// Turns the unit into another job while keeping its position, range and stored effect. SetJob
// comes first because MakeTrapModel looks the file up by the new job.
void CSkill::ChangeJob(int32_t job) {
    SetJob(job);
    if (job == 128) PlayWaveHere("effect\\EF_Portal.wav");
    // Job 140 sets off the effect stored under the earlier job: a unit set up as 149 holds 139,
    // and that effect appears on the change. If the manager cannot create it, the unit launches it
    // itself.
    if (job == 140 && m_storedEffect >= 0) {
        CEffectMgr* manager = InstanceCEffectMgr();
        if (!manager || !manager->CreateEffect(0, m_storedEffect, m_pos.x, m_pos.y, m_pos.z)) {
            if (CTevEffect* effect = LaunchEffect(m_storedEffect, C3dVector{0.0f, 0.0f, 0.0f}, 0.0f))
                effect->SendMsg(this, CTevEffect::MSG_TARGET, reinterpret_cast<intptr_t>(&m_pos));
        }
    }
    // Restarts the period count, so time gathered under the old job does not carry over.
    m_counter = kCounterStart;
    MakeTrapModel();
    m_modelTrigger = 1;
}

// Splits one damage record into a row of hits and queues them on the target. Nothing is queued
// when no target is found.
void CSkill::ShowHits(const SkillUnitHitRecord& record) {
    CWorld* world = CurrentWorld();
    if (!world) return;
    const CClientData* data = InstanceCClientData();
    const uint32_t id = static_cast<uint32_t>(record.targetId);
    // The player is taken from m_player and others are looked up by id. If no actor has the id,
    // another ground unit may be the target.
    CGameActor* target = data && id == data->m_accountId ? world->m_player : world->GetGameActorByAID(id);
    if (!target) target = world->GetSkill(id);
    if (!target) return;
    // At least one hit is assumed, which also keeps the division below from dividing by zero.
    const int32_t count = std::clamp(record.hitCount, 1, kMaxHits);
    const int32_t each = record.totalDamage / count;
    const uint32_t now = platform::timeGetTime();
    for (int32_t i = 0; i < count; ++i) {
        HitRecord hit;
        hit.targetId = record.targetId;
        // The damage is a running total, not the share of one hit. A total of 900 over 3 hits
        // gives 300, 600 and 900, due after 0, 200 and 400 ms.
        hit.damage = each * (i + 1);
        hit.dueTime = now + static_cast<uint32_t>(200 * i);
        hit.attackerId = m_serverId;
        hit.hitCellX = record.value1;
        hit.hitCellY = record.value2;
        hit.hitEffect = SkillUnitHitKindOf(record.skillId);
        hit.secondEffect = record.skillId;
        // A time value of 288 is the neutral speed with factor 1; 576 gives 2.
        hit.motionFactor = static_cast<float>(record.timeValue) / 288.0f;
        // The record lives on the stack for this pass of the loop only, so its address is good
        // just for the duration of the call.
        target->SendMsg(this, ACTOR_MSG_QUEUE_HIT, reinterpret_cast<intptr_t>(&hit));
    }
    m_modelTrigger = 1;
}

void CSkill::Reveal() {
    // A second reveal does nothing, so the model is not rebuilt and the effect is not launched
    // again.
    if (m_isVisible) return;
    // Must come before MakeTrapModel, which refuses to build a model for a hidden unit.
    m_isVisible = 1;
    MakeTrapModel();
    if (m_job == 148 && !HasEffect(145)) LaunchEffect(145, C3dVector{0.0f, 0.0f, 0.0f}, 0.0f);
}

// For set-up, hits and balloon text arg1 carries a pointer; a null one is ignored. Messages not
// handled here go on to CGameActor.
void CSkill::SendMsg(CGameObject* sender, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3, int64_t arg4) {
    switch (message) {
    case MSG_SET_UP:
        if (const auto* record = reinterpret_cast<const SkillUnitRecord*>(static_cast<intptr_t>(arg1))) SetUp(*record);
        return;
    case MSG_CHANGE_JOB: ChangeJob(static_cast<int32_t>(arg1)); return;
    case MSG_HITS:
        if (const auto* record = reinterpret_cast<const SkillUnitHitRecord*>(static_cast<intptr_t>(arg1)))
            ShowHits(*record);
        return;
    case MSG_REVEAL: Reveal(); return;
    case MSG_BALLOON: ShowUnitBalloon(reinterpret_cast<const char*>(static_cast<intptr_t>(arg1))); return;
    default: CGameActor::SendMsg(sender, message, arg1, arg2, arg3, arg4); return;
    }
}

void CSkill::ShowUnitBalloon(const char* text) {
    // Empty text leaves a balloon that is already showing as it is.
    if (!text || !*text) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    m_balloonTime = platform::timeGetTime();
    // One balloon is reused for the life of the unit; later texts replace its lines instead of
    // stacking another window.
    if (!m_balloon) {
        m_balloon = windows->AddBalloonAtBottom();
    }
    // The server's text breaks its lines at '#'.
    m_balloon->ClearLines();
    const std::string_view all(text);
    // "ab#cd" gives two lines. A '#' at the very end adds an empty last line, since the search
    // then starts at the end of the text and finds nothing.
    for (size_t start = 0;;) {
        const size_t end = all.find('#', start);
        m_balloon->AddLine(std::string(all.substr(start, end == std::string_view::npos ? end : end - start)).c_str());
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // Has to run before the width and height are read, as the position below depends on the new
    // size.
    m_balloon->FitToText();
    m_balloonWidth = m_balloon->GetWidth();
    m_balloonHeight = m_balloon->GetHeight();
    // Centres the balloon on the anchor and lifts it in proportion to the screen height: 110
    // pixels at 480, 220 at 960.
    m_balloon->Move(m_screenAnchorX - m_balloonWidth / 2,
                    m_screenAnchorY - windows->GetScreenHeight() * kBalloonLift / 480);
}

// Fires an effect once per period, counted in calls and not in milliseconds. With a duration of 60
// and minus 8 it fires at count 52, and the counter then goes on from 1, so the next one follows
// 52 calls later.
void CSkill::Periodic(int32_t periodEffect, int32_t minus, const char* wave, bool viaManager, int32_t launchedEffect) {
    // Some units time their period by one effect and launch another.
    const int32_t effectId = launchedEffect >= 0 ? launchedEffect : periodEffect;
    const int32_t due = GetEffectDuration(periodEffect) - minus;
    // The comparison is signed, so a due value of zero or below counts as reached and fires on
    // each call.
    if (static_cast<int64_t>(m_counter) >= due) {
        m_counter = 0;
        if (wave) {
            // The offset is zero, so unlike in PlayWaveHere the distance to the player plays no
            // part.
            if (CSoundMgr* sound = InstanceCSoundMgr()) sound->PlayWave(wave, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
        }
        CEffectMgr* manager = InstanceCEffectMgr();
        // Without a manager the unit launches the effect itself, so it is not lost.
        if (viaManager && manager) manager->CreateEffect(0, effectId, m_pos.x, m_pos.y, m_pos.z);
        else LaunchEffect(effectId, C3dVector{0.0f, 0.0f, 0.0f}, 0.0f);
    }
    ++m_counter;
}

void CSkill::KeepEffect(int32_t effectId) {
    // The attachment test comes before any use of the pointer, as the kept effect may have ended
    // since the last call; a new one is then launched.
    if (!m_keptEffect || !IsAttached(m_keptEffect)) {
        m_keptEffect = LaunchEffect(effectId, C3dVector{0.0f, 0.0f, 0.0f}, 0.0f);
        if (!m_keptEffect) {
            ++m_counter;
            return;
        }
    }
    // Each call moves the end of the effect further off, so it lasts while the unit is processed
    // and runs out once the calls stop.
    m_keptEffect->SetDuration(m_keptEffect->GetDuration() + 21);
    ++m_counter;
}

// Covers a square around the unit with launchers once per period. Separately, a registered effect
// is requested from the manager on each call, whatever the counter says.
void CSkill::Scatter(int32_t effectId) {
    CEffectMgr* manager = InstanceCEffectMgr();
    if (manager && manager->IsRegistered(effectId))
        manager->CreateEffect(m_serverId, effectId, m_pos.x, m_pos.y, m_pos.z, 0, -1, true);
    const int32_t duration = GetEffectDuration(effectId);
    // Starts the next round 20 counts before the last one ends, so the rounds overlap.
    if (static_cast<int64_t>(m_counter) >= duration - 20) {
        m_counter = 0;
        CGameMode* mode = SkillUnitGameMode();
        CWorld* world = CurrentWorld();
        // The range comes from the record, and the grid grows with its square: range 2 makes 5 by
        // 5, or 25 launchers. A negative range counts as 0 and makes one.
        const int32_t r = std::clamp(m_range, 0, kMaxScatterRange);
        const float lift = effectId == 959 || effectId == 975 ? 20.0f : 0.0f;
        for (int32_t i = -r; i <= r && mode; ++i) {
            for (int32_t j = -r; j <= r; ++j) {
                C3dVector point{m_pos.x + static_cast<float>(i) * 6.0f, 0.0f, m_pos.z + static_cast<float>(j) * 6.0f};
                // Shifts the point by -1.0 to 1.0 in steps of 0.2, well within the spacing of 6,
                // so neighbouring points do not swap places.
                point.x += static_cast<float>(ClientRand() % 11) * 0.2f - 1.0f;
                point.z += static_cast<float>(ClientRand() % 11) * 0.2f - 1.0f;
                // The height is read after the shift, so it belongs to the point actually used.
                const float ground = world && world->m_attr ? world->m_attr->GetHeight(point.x, point.z) : 0.0f;
                // Takes 0 to 4.0 off the height in steps of 0.4, so the launchers do not lie in
                // one plane.
                point.y = ground + lift - static_cast<float>(ClientRand() % 11) * 0.4f;
                mode->MakeDummyEffectLauncher(point, effectId, duration, 0);
            }
        }
    }
    ++m_counter;
}

// Periodic rows, kept effects, the scatter range and the switch are tried in that order, and the
// first match ends the call. A job added to a table therefore no longer reaches its case below.
bool CSkill::OnProcess() {
    UpdateAttachedWindows();
    const int32_t job = m_job;
    for (const SkillUnitPeriodicRow& row : kSkillUnitPeriodicRows) {
        if (row.job != job) continue;
        Periodic(row.effect, row.minus, row.wave);
        return true;
    }
    for (const auto& [keptJob, effect] : kSkillUnitKeptEffects) {
        if (keptJob != job) continue;
        KeepEffect(effect);
        return true;
    }
    if (job >= 245 && job <= 253) {
        Scatter(kSkillUnitScatterEffects[job - 245]);
        return true;
    }
    CEffectMgr* manager = InstanceCEffectMgr();
    CWorld* world = CurrentWorld();
    switch (job) {
    case 142:
        // The period is that of effect 95 on any map; on a guild war map effect 1161 is created
        // through the manager in its place.
        Periodic(95, 20, nullptr, world && world->m_isGuildWarMap, world && world->m_isGuildWarMap ? 1161 : 95);
        return true;
    case 199:
        if (!m_onceDone && manager) manager->CreateEffect(m_serverId, 1555, m_pos.x, m_pos.y, m_pos.z, 0, m_range * 2);
        // Set even if there was no manager, so the effect is tried on the first call only.
        m_onceDone = 1;
        return true;
    case 203:
        KeepEffect(142);
        // The view shake is sent on each call, for as long as the unit keeps this job.
        if (CGameMode* mode = SkillUnitGameMode()) mode->SendMsg(CGameMode::MSG_SHAKE_VIEW, 0);
        return true;
    // Timed by effect 857, but the effect created is 1276.
    case 219: Periodic(857, 8, "effect\\rainstorm.wav", true, 1276); return true;
    case 224:
        if (!m_onceDone && manager) manager->CreateEffect(m_serverId, 1080, m_pos.x, m_pos.y, m_pos.z);
        m_onceDone = 1;
        // Lets the destructor delete the effect, which was created under the same server id.
        m_storedEffect = 1080;
        return true;
    case 240:
        // Written out rather than sent through Periodic because the effect is created under the
        // unit's own id, where Periodic passes 0.
        if (static_cast<int64_t>(m_counter) >= GetEffectDuration(1088) - 1) {
            m_counter = 0;
            if (manager) manager->CreateEffect(m_serverId, 1088, m_pos.x, m_pos.y, m_pos.z);
        }
        ++m_counter;
        return true;
    case 242: case 243: case 244: {
        if (static_cast<int64_t>(m_counter) >= GetEffectDuration(916) - 1) {
            m_counter = 0;
            if (CSoundMgr* sound = InstanceCSoundMgr()) sound->PlayWave(kSkillUnitFireWallWave, 0, 0, 0, 250, 40, 1.0f);
            static constexpr int32_t kColours[3][3] = {{20, 20, 180}, {20, 180, 20}, {40, 40, 40}};
            if (CTevEffect* effect = LaunchEffect(916, C3dVector{0.0f, 0.0f, 0.0f}, 0.0f)) {
                // The three jobs share effect 916 and differ by colour alone: job 243 takes row 1,
                // {20, 180, 20}. A new job in this case needs its own row.
                const int32_t* c = kColours[job - 242];
                effect->SetArgb(-1, c[0], c[1], c[2]);
            }
        }
        ++m_counter;
        return true;
    }
    case 259:
        if (!m_onceDone && manager) manager->CreateEffect(0, 1278, m_pos.x, m_pos.y, m_pos.z);
        m_onceDone = 1;
        return true;
    case 261: Periodic(1064, 1, nullptr, true); return true;
    case 268:
        // Uses the id SetUp chose, so it must run before the next line replaces it with 1312, the
        // id the destructor will hand to the manager.
        if (!m_onceDone) LaunchEffect(m_storedEffect, C3dVector{0.0f, 0.0f, 0.0f}, 0.0f);
        if (!m_onceDone) m_storedEffect = 1312;
        m_onceDone = 1;
        return true;
    default:
        // Only jobs outside the known range are counted as unknown; one inside it without a case
        // of its own simply has no per-frame effect.
        if (job < kFirstUnitJob || job > 268) ++m_unknownJobs;
        ++m_counter;
        return true;
    }
}
