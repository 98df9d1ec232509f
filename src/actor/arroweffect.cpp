// The projectile sprites: the arrow's flight and the plant attack.
#include "actor/arroweffect.h"

#include <cmath>
#include <string>

#include "3dlib/floatconv.h"
#include "app/modemgr.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "resource/actres.h"

namespace {

// "몬스터\"
constexpr const char* kProjectileMonsterFolder = "\xB8\xF3\xBD\xBA\xC5\xCD\\";

// Maps an inclusive range of jobs to a sprite's file stem; a single job has the same number twice.
struct ProjectileJobSpriteRow {
    int32_t firstJob, lastJob;
    const char* name;
};

constexpr ProjectileJobSpriteRow kProjectileProjectileRows[] = {
    {1410, 1410, "PEACH_TREE_BULLET"},   {1550, 1550, "PEACH_TREE_BULLET"},
    {1412, 1412, "GINSENG_BULLET"},      {1531, 1531, "GINSENG_BULLET"},
    {1495, 1495, "STONE_SHOOTER_BULLET"}, {20274, 20274, "STONE_SHOOTER_BULLET"},
    {1498, 1498, "WOOTAN_SHOOTER_BULLET"}, {20275, 20275, "WOOTAN_SHOOTER_BULLET"},
    {20279, 20279, "WOOTAN_SHOOTER_BULLET"}, {1500, 1500, "PARASITE_BULLET"},
    {1555, 1555, "PARASITE_BULLET"},     {1664, 1664, "CANON_BULLET"},
    {1665, 1665, "CANON_BULLET_1"},      {1666, 1666, "CANON_BULLET_2"},
    {1667, 1667, "CANON_BULLET_3"},      {1688, 1688, "LADY_TANEE_BULLET"},
    {2021, 2021, "LADY_TANEE_BULLET"},   {1865, 1865, "RAGGED_ZOMBIE_BULLET"},
    {2364, 2364, "PETAL_BULLET"},        {2475, 2475, "MG_CORRUPTION_ROOT_BULLET"},
    {3882, 3882, "e_nyailo_ammo"},       {4217, 4221, "su_soulattack"},
    {20575, 20575, "mg_corruption_root_bullet"},
};
constexpr const char* kProjectileDefaultProjectile = "skel_archer_arrow";

constexpr ProjectileJobSpriteRow kProjectilePlantAttackRows[] = {
    {1068, 1068, "hydra_atk"},          {1704, 1704, "tha_odium_ef"},     {1709, 1709, "tha_odium_ef"},
    {1781, 1781, "drosera_bullet"},     {1884, 1884, "MAVKA_BULLET"},     {1886, 1886, "MAVKA_BULLET"},
    {1957, 1961, "ENTWEIHEN_BULLET"},   {1988, 1988, "NEPENTHES_BULLET"}, {3732, 3732, "JP_ABYSS_BOSS_1_atk"},
    {20491, 20491, "JP_ABYSS_BOSS_1_atk"}, {3791, 3791, "jp_2017evt_atk"},
};
constexpr const char* kProjectileDefaultPlantAttack = "mandragora_atk";

// The first row containing the job wins, so overlapping rows would depend on their order. Among
// the projectile rows, job 4219 lies within 4217 to 4221 and gives su_soulattack, while 1411
// matches no row and gets the fallback.
const char* ProjectileSpriteForJob(const ProjectileJobSpriteRow* begin, const ProjectileJobSpriteRow* end, int32_t job, const char* fallback) {
    for (const ProjectileJobSpriteRow* row = begin; row != end; ++row)
        if (job >= row->firstJob && job <= row->lastJob) return row->name;
    return fallback;
}

// Time since the start in units of 24 ms, with fractions: 120 ms gives 5.0. The delays and flight
// lengths in this file are compared with it and so use the same unit.
float ProjectileProjectileFrames(uint32_t startTime) { return static_cast<float>(platform::timeGetTime() - startTime) / 24.0f; }

// Messages pass the delay as an address held in an integer. The value is read during the call, so
// the sender's variable need not outlive it; a null address means no delay.
float ProjectilePointedFloat(int64_t pointer) {
    const auto* value = reinterpret_cast<const float*>(static_cast<intptr_t>(pointer));
    return value ? *value : 0.0f;
}

void ProjectileLoadMonsterSprite(CRenderObject& object, const char* name) {
    const std::string stem = std::string(kProjectileMonsterFolder) + name;
    object.SetSprName((stem + ".spr").c_str());
    object.SetActName((stem + ".act").c_str());
}

}  // namespace

const char* CArrowEffect::ProjectileName(int32_t job) {
    return ProjectileSpriteForJob(std::begin(kProjectileProjectileRows), std::end(kProjectileProjectileRows), job, kProjectileDefaultProjectile);
}

const char* CMandraAttackEffect::AttackName(int32_t job) {
    return ProjectileSpriteForJob(std::begin(kProjectilePlantAttackRows), std::end(kProjectilePlantAttackRows), job, kProjectileDefaultPlantAttack);
}

void CArrowEffect::LoadSprite(const char* name) { ProjectileLoadMonsterSprite(*this, name); }

// Only prepares the shot, which stays hidden until OnProcess sees the delay pass. Argument 1
// points to the start and argument 3 to the delay in both messages. Argument 2 is the target's id
// for an actor shot but a pointer to the end for a point shot, and argument 4 is the job that
// picks the sprite. Other messages are ignored.
void CArrowEffect::SendMsg(CGameObject*, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3, int64_t arg4) {
    const auto* start = reinterpret_cast<const C3dVector*>(static_cast<intptr_t>(arg1));
    if (message == MSG_SHOOT_AT_ACTOR) {
        LoadSprite(ProjectileName(static_cast<int32_t>(arg4)));
        m_targetId = static_cast<int32_t>(arg2);
        if (start) m_pos = {start->x, start->y - kHeightRaise, start->z};
        // Kept as the fallback for Start, in case the actor can no longer be found once the delay
        // is over.
        GetActorPosition(m_targetId, m_destination);
        m_delay = ProjectilePointedFloat(arg3);
    } else if (message == MSG_SHOOT_AT_POINT) {
        LoadSprite(kProjectileDefaultProjectile);
        if (start) m_pos = {start->x, start->y - kHeightRaise, start->z};
        if (const auto* end = reinterpret_cast<const C3dVector*>(static_cast<intptr_t>(arg2)))
            m_destination = {end->x, end->y - kHeightRaise, end->z};
        // Zero tells Start that there is no actor to look up.
        m_targetId = 0;
        m_delay = ProjectilePointedFloat(arg3);
    } else {
        return;
    }
    m_speedFactor = 1.0f;
    // OnProcess works out each position from this point, so it must be taken after m_pos is set.
    m_start = m_pos;
    m_isVisible = 0;
    m_started = 0;
    m_startTime = platform::timeGetTime();
}

// Runs once per shot, on the first frame after the delay, so the arrow aims at where the target is
// then and does not follow it afterwards.
void CArrowEffect::Start() {
    m_started = 1;
    m_isVisible = 1;
    C3dVector target;
    // The target where it stands now; otherwise the point kept at launch.
    // Either way the flight ends lower (a point shot's end already came
    // lower with its message, and sinks once more here).
    if (m_targetId != 0 && GetActorPosition(m_targetId, target))
        m_destination = {target.x, target.y - kHeightRaise, target.z};
    else
        m_destination.y -= kHeightRaise;
    // Movement per 24 ms unit, so that the whole way takes kFlightFrames units whatever its
    // length.
    m_velocity = {(m_destination.x - m_start.x) / kFlightFrames, (m_destination.y - m_start.y) / kFlightFrames,
                  (m_destination.z - m_start.z) / kFlightFrames};
    const float distance = GetDistance3D(m_destination.x, m_destination.y, m_destination.z);
    // A shot with no way to go keeps its factor: 40 / 0 would make every
    // later position NaN.
    if (distance < kShortShot && distance > 0.0f) {
        // Short shots fly faster and end sooner instead of crawling: at distance 20 the factor is
        // 40 / 20 = 2, which doubles the velocity here and halves the flight time in OnProcess.
        m_speedFactor = kShortShot / distance;
        m_velocity = {m_velocity.x * m_speedFactor, m_velocity.y * m_speedFactor, m_velocity.z * m_speedFactor};
    }
    TurnTo(m_destination.x, m_destination.z);
}

// Returns true while the shot waits or flies, and false once its flight time is used up.
bool CArrowEffect::OnProcess() {
    const float t = ProjectileProjectileFrames(m_startTime);
    if (t < m_delay) return true;
    if (!m_started) Start();
    ++m_frameCount;
    m_curAction = m_baseAction;
    // This counts calls, not 24 ms units. The motion stays where it is for the first kFlightFrames
    // calls, then advances one frame a call and holds on the last.
    if (m_frameCount > static_cast<int32_t>(kFlightFrames) && m_actRes) {
        const int32_t last = m_actRes->GetMotionCount(static_cast<uint32_t>(m_curAction)) - 1;
        if (m_curMotion < last) ++m_curMotion;
    }
    CModeMgr* modes = InstanceCModeMgr();
    const CGameMode* mode = modes ? modes->GetGameMode() : nullptr;
    const float camera = mode ? mode->GetCameraRotation() : 0.0f;
    // The remainder keeps the sign of the dividend, so -450 gives -90, and the next line brings it
    // to 270.
    int32_t angle = TruncToInt32(-camera - m_dirAngle) % 360;
    if (angle < 0) angle += 360;
    m_rotation = angle;
    const float flown = t - m_delay;
    // Computed from the elapsed time rather than added up per call, so the frame rate does not
    // change the path.
    m_pos = {m_start.x + m_velocity.x * flown, m_start.y + m_velocity.y * flown, m_start.z + m_velocity.z * flown};
    // Dividing by the factor that scaled the velocity makes the end of the flight coincide with
    // the destination.
    return flown <= kFlightFrames / m_speedFactor;
}

CMandraAttackEffect::CMandraAttackEffect() { ProjectileLoadMonsterSprite(*this, kProjectileDefaultPlantAttack); }

// Argument 1 is the target's id, argument 2 points to the delay and argument 3 is the job that
// picks the sprite.
void CMandraAttackEffect::SendMsg(CGameObject*, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3,
                                  int64_t) {
    if (message != MSG_PLAY_AT_TARGET) return;
    const int32_t job = static_cast<int32_t>(arg3);
    ProjectileLoadMonsterSprite(*this, AttackName(job));
    C3dVector at;
    GetActorPosition(static_cast<int32_t>(arg1), at);
    // Taken once, so the effect stays in place if the target moves on.
    m_pos = at;
    m_isVisible = 1;
    m_startTime = platform::timeGetTime();
    // Needs the sprite loaded above, since the speed comes from its first action. The fixed speed
    // is set afterwards so that it overrides this one.
    if (m_actRes) SetMotionSpeed(m_actRes->GetDelay(0));
    if (job == kFixedSpeedJob) SetMotionSpeed(kFixedSpeed);
    m_delay = ProjectilePointedFloat(arg2);
}

// Waits hidden through the delay, plays the motion once by elapsed time, and returns false on the
// call after the last frame was set.
bool CMandraAttackEffect::OnProcess() {
    const float t = ProjectileProjectileFrames(m_startTime);
    if (t < m_delay) {
        m_isVisible = 0;
        return true;
    }
    m_isVisible = 1;
    // The last frame was shown on the frame the motion finished.
    if (m_motionFinished) return false;
    const int32_t count = m_actRes ? m_actRes->GetMotionCount(static_cast<uint32_t>(m_curAction)) : 0;
    // Without frames or a frame time there is nothing to play (and the
    // frame would be a division by zero).
    if (count <= 0 || m_frameDelay <= 0.0f) return false;
    // The share of the motion already played: 7 units after the delay, with a frame delay of 2 and
    // 5 frames, gives 0.7, and the frame shown is 3. At 10 units it reaches 1.
    const float passes = (t - m_delay) / m_frameDelay / static_cast<float>(count);
    if (passes >= 1.0f) {
        m_motionFinished = 1;
        // Set outright because a slow frame may have jumped past it; returning true keeps the
        // object for one more call.
        m_curMotion = count - 1;
        return true;
    }
    m_curMotion = static_cast<int32_t>((t - m_delay) / m_frameDelay) % count;
    return true;
}
