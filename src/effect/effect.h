#pragma once
// The base of every effect the effect manager makes: a skill, item or state
// effect that follows an actor, or an effect placed on the map (owner 0). The
// manager owns it, steps it once per logic tick (Step) and offers it for
// drawing once per drawn frame (Draw); an effect class does its work in the
// virtual operations those two call.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/matrix.h"
#include "effect/particledrawcallback.h"

class CEffectMgr;
class CGameActor;
class CGameMode;

// The player stands this far (world units) or farther: the effect pauses.
inline constexpr float kEffectFarDistance = 130.0f;

// One sound an effect plays when its frame counter reaches `frame`.
struct EffectSoundEntry {
    enum : int32_t { KIND_WAVE = 0, KIND_SHAKE = 1 };
    int32_t kind = KIND_WAVE;  // 0: the wave file; 1: a shake of the view
    int32_t frame = 0;
    float height = 0.0f;       // the vertical coordinate handed to the sound
    std::string wavName;       // empty plays nothing
};

// The running game mode (effects reach its camera and world through it), or
// null outside the game mode.
CGameMode* GetEffectGameMode();
// The object an owner or target id names: the player, another actor or a
// ground skill of the current world; null when none (or no world).
CGameActor* GetEffectOwnerActor(int32_t id);
// The player's world position: the player actor's, else the centre of the
// player's cell at the ground height there; (0, 0, 0) outside the game mode.
C3dVector& GetPlayerWorldPos(C3dVector& out);
// A random float in steps of 0.1 from a to b (a itself when both are equal).
float RandomTenths(float a, float b);
// The direction of (x, y) in degrees, 0 to 360; 0 for the zero vector.
float AngleDegrees2D(float x, float y);

class CEffect {
public:
    // The per-map effect data addresses these parameter numbers.
    static constexpr int32_t kFirstInfoParam = 16;
    static constexpr int32_t kLastInfoParam = 42;
    static constexpr size_t kInfoCount = 27;

    explicit CEffect(int32_t effectId = -1);
    virtual ~CEffect();
    CEffect(const CEffect&) = delete;
    CEffect& operator=(const CEffect&) = delete;

    // How the effect's effect-file particles hand their quads on.
    virtual void SetDrawCallback(ParticleDrawCallback callback) {}
    // Set-up once the manager has given owner, target, position, id and
    // parameter: the class takes its particles here.
    virtual void Init() {}
    // Sets and answers m_isFar: the player is kEffectFarDistance or farther.
    virtual bool CheckDistance();
    // One tick of the effect class (particles move).
    virtual void Update() {}
    // Queues the effect's quads with the renderer.
    virtual void Render() {}
    // Gives every particle back to its pool.
    virtual void ReleaseParticles() {}
    // False retires the effect on the next tick; the base lives while its
    // owner is in the world (map effects, owner 0, always).
    virtual bool IsAlive() { return IsOwnerPresent(); }
    // The per-map effect data wrote m_info.
    virtual void OnInfoChanged() {}
    // What effect classes take over; the base does nothing.
    virtual void SetColor(int32_t red, int32_t green, int32_t blue) {}
    virtual void SetUserValue(uint32_t value) {}
    virtual void SetParticleInt(int32_t value) {}
    virtual void SetTextureName(std::string name) {}
    // Queues the effect's sounds (QueueSound); called once, after Init.
    virtual void PlaySound() {}
    // Skips ahead by this fraction of the effect's frames.
    virtual void AdvanceFraction(float fraction) {}
    // The effect ends at this frame (whole frames); the base keeps its life.
    virtual void SetEndFrame(float frames) {}
    virtual void SetRepeatCount(int32_t count) {}
    // The effect starts after this many milliseconds.
    virtual void SetStartDelay(int32_t milliseconds) {}
    virtual void SetRotation(float degrees) {}
    virtual void SetStrFileName(const std::string& name) {}
    virtual void SetIntParam(int32_t value) {}
    virtual void SetScale(float scale) {}
    virtual void SetAlpha(float alpha) {}
    virtual void SetExtraParams(float a, float b, float c, bool flag, int32_t value) {}

    // Appends a sound for a frame; a null name is stored empty.
    void QueueSound(int32_t kind, const char* wavName, int32_t frame, float height);
    void SetOwner(int32_t ownerId) { m_ownerId = ownerId; }
    // Takes the target's id and position when the id names an object.
    void SetTarget(int32_t targetId);
    // A new parameter makes the effect set itself up anew.
    void SetParam(int32_t value);
    // One logic tick, with the key of the owner list that holds the effect:
    // follow the owner, distance test, the frame's sounds, Update, count.
    void Step(int32_t ownerId);
    // The draw gate: the effects switch, hidden player characters and far
    // effects draw nothing; otherwise Render.
    void Draw();
    // Retires the effect (out of its owner's list, destroyed after the
    // frame) when IsAlive answers false; true then.
    bool RemoveIfDead();
    bool IsOwnerPresent() const;
    bool IsLifeOver() const { return m_frameCount >= m_life; }

    // The per-map values by parameter number (16 to 42); numbers outside
    // read 0 and are not written.
    float GetInfoFloat(int32_t param) const;
    int32_t GetInfoInt(int32_t param) const;
    void SetInfoFloat(int32_t param, float value);
    void SetInfoInt(int32_t param, int32_t value);

    int32_t m_effectId;
    C3dVector m_pos;
    C3dVector m_targetPos;  // the target's position when it was set
    int32_t m_ownerId = 0;  // 0: placed on the map
    int32_t m_targetId = 0;
    int32_t m_frameCount = 0;  // ticks stepped so far
    int32_t m_life = 60;       // life in ticks, for classes that end in time
    // A value the game mode hands over right after creating the effect on an
    // actor (its level, or the kind of a thrown item).
    int32_t m_launchValue = 1;
    bool m_isFar = false;  // the player is out of the effect's range
    // Stored in the order 16, 42, 17 ... 41.
    std::array<uint32_t, kInfoCount> m_info = {};
    int32_t m_param = -1;  // the creation parameter (size, level or count)
    std::vector<EffectSoundEntry> m_sounds;
    bool m_unique = false;       // a second request for the owner gets this one back
    bool m_outOfRange = false;   // the emitters' own distance state
    bool m_forceRender = false;  // drawn even while effects are switched off

    // The manager that made it (null for one made otherwise).
    CEffectMgr* Manager() const { return m_manager; }

private:
    friend class CEffectMgr;
    static int InfoIndex(int32_t param);
    CEffectMgr* m_manager = nullptr;  // the manager that made it
    bool m_retired = false;           // queued for destruction by the manager
    // What its last drawing took (nanoseconds, at least 1): the manager
    // splits the next pass over the workers by these, so that a heavy
    // effect (a light sphere of hundreds of quads) does not make one share
    // the others wait for.
    uint32_t m_drawCost = 1000;
};
