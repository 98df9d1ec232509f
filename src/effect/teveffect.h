#pragma once
// The classic skill effect: a world object that follows the object that
// launched it, for effect ids the effect manager does not make. The world
// owns and deletes it; its owner only keeps a reference and tells it when it
// goes away (message 24), and it tells its owner when it is destroyed
// (message 23).
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "actor/prefetch.h"
#include "actor/renderobject.h"
#include "resource/ezeffectres.h"

class CEffectPrim;
struct AroundStep;
struct EffectStep;
struct RoutineRow;
enum class EffectRoutine : uint16_t;

class CTevEffect : public CRenderObject {
public:
    enum : int64_t {
        MSG_TARGET = 14,      // argument 1: three floats x, height, z
        MSG_OWNER_GONE = 24,  // the owner let the effect go
        MSG_PRIM_GONE = 25,   // argument 1 0: the sender primitive went; else let all go
        MSG_LEVEL = 44,       // argument 1: level (at most 50), or a fixed-value mode
        MSG_PARAMS = 46,      // argument 1: four 32-bit values
        MSG_DURATION = 80,
        MSG_PRIM_COLOR = 127,  // arguments 1 to 3: red, green, blue (-1 keeps)
        MSG_FORWARD = 143,  // arguments 1 and 2: effect id and value
    };
    static constexpr int32_t kMaxLevel = 50;
    static constexpr int64_t kRepeatUntilRemoved = 0xFFFF;
    static constexpr int64_t kFixedValues = 0xFFFE;
    // How long an effect runs until its own behaviour sets its end.
    static constexpr int32_t kDefaultDuration = 100;
    static constexpr int32_t kEndless = 99999999;

    ~CTevEffect() override;

    // Binds the effect to its owner at the owner's place and facing, keeps
    // the launch vector as its target, takes the id's duration, and loads
    // the id's key-frame animation file when it has one.
    virtual void Init(CAbleToMakeEffect* owner, int32_t effectId, const C3dVector& offset);
    // One frame: false (the world deletes it) once the owner is gone, the
    // id's step ends it, the id is invalid, or the frame count reached the
    // duration.
    bool OnProcess() override;
    // The lines the step reads first, the frame count's (which it writes)
    // fetched for writing.
    void PrefetchStep() const override {
        __builtin_prefetch(&m_pos);
        __builtin_prefetch(&m_owner);
        prefetch::ForWrite(&m_frame);
        __builtin_prefetch(&m_primList);
        __builtin_prefetch(&m_strLayerState);
    }
    // The steps of ids 300 to 373 and of ids from 491; false ends the effect.
    virtual bool ProcessIds300To373();
    virtual bool ProcessIdsFrom491();
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override;
    virtual int32_t GetDuration() const { return m_duration; }
    virtual void SetDuration(int32_t duration) { m_duration = duration; }

    // A new primitive of the id at the effect's place plus the offset, in the
    // effect's list and at the end of the world's object list (so it gets its
    // first update later in the same pass).
    CEffectPrim* LaunchEffectPrim(int32_t primId, float dx, float dy, float dz);
    const std::list<CEffectPrim*>& GetPrimList() const { return m_primList; }

    // Advances the key-frame animation one frame and places its anchor
    // (the owner's projected place moved by dx, dy, dz); false without
    // one, or when its cycles are used up.
    bool UpdateStrAnimation(float dx, float dy, float dz);
    // Queues the animation's shown layers (all but the first) as screen
    // quads around the anchor; nothing while effects are switched off,
    // unless the effect is always drawn.
    void Render(const C3dMatrix& viewMatrix) override;
    // Its layers read the effect and its owner and write only their quads.
    bool DrawsOnWorker() const override { return true; }
    // Starts the animation again from its first frame.
    void RestartStrAnimation();
    // The step of the ids whose only visual is their animation.
    bool ProcessEffectGroup52();

    // The animation file an id plays ("" for none); the reduced name while the
    // minimal-effect mode is on, "%d" filled by the client's generator.
    static std::string GetStrFileName(int32_t effectId);
    // Further cycles the id's animation may play after its first.
    static int32_t GetStrRepeatLimit(int32_t effectId);

    CAbleToMakeEffect* GetOwner() const { return m_owner; }
    int32_t GetEffectId() const { return m_effectId; }

    // The layer arrays hold this many layers.
    static constexpr int kMaxStrLayers = 128;

    CAbleToMakeEffect* m_owner = nullptr;  // not owned; null once it let go
    float m_params[4] = {};                // message 46's four values
    float m_tiltAngle = 0.0f;              // pitch of a projectile's flight (degrees)
    float m_strAnchorX = 0.0f, m_strAnchorY = 0.0f;  // screen anchor of the animation
    float m_strAnchorDepth = 0.0f;
    int32_t m_strAnchorMoved = 0;  // the last anchor offset was not (0, -80, 0)
    int32_t m_effectId = 0;
    int32_t m_counter = 0;  // per-step scratch count or flag
    int32_t m_level = 0;    // 0..50
    int32_t m_frame = 0;    // frames completed (of this cycle of the animation)
    // The routine of the families' table last run and the family that ran it
    // (-1: none yet; the number of families: none has it): an effect runs the same
    // routine frame after frame, and which family has a routine is the
    // routine's alone.
    EffectRoutine m_familyRoutine{};
    int8_t m_routineFamily = -1;
    // Frames of the earlier cycles of an animation that its step loops until
    // the effect's duration; a cycle the animation itself allows starts the
    // effect's life over instead.
    int32_t m_framesOfEarlierCycles = 0;
    int32_t m_duration = kDefaultDuration;
    // The launch offset; message 14 replaces it with the target point.
    C3dVector m_targetPos;
    C3dVector m_targetPos2;  // message 14's second point
    // The account id riding in the target point's y, kept exact by the
    // launchers that aim at an actor (the floats of neighbouring large ids
    // are equal); 0 when only the float was given.
    uint32_t m_targetActorId = 0;
    C3dVector m_stepVec;
    std::list<CEffectPrim*> m_primList;  // the live primitives (not owned)
    CEZeffectRes* m_strRes = nullptr;    // one reference held
    CEZeffectRes* m_strData = nullptr;   // its animation block
    // Each layer's key-frame state, whether it shows, and its next key: made
    // (kMaxStrLayers of each, zeroed) when an animation is first given, since
    // most effects have none and are launched by the hundred.
    std::vector<CEZKeyFrame> m_strLayerState;
    int32_t m_strLayersDone = 0;
    int32_t m_strLayersToFinish = 0;
    std::vector<uint8_t> m_strLayerVisible;
    std::vector<int32_t> m_strKeyIndex;
    int32_t m_strRepeatCount = 0;
    int32_t m_strRepeatLimit = 0;
    CEffectPrim* m_lastPrim = nullptr;
    int32_t m_primColor[3] = {-1, -1, -1};  // message 127; -1 keeps the primitive's own
    bool m_forceRender = false;             // drawn even while effects are switched off
    // Its primitives' draw test as last worked out in a drawing pass, with
    // that pass's number (0: none yet). The answer depends on the effect and
    // the frame alone, so one pass works it out once however many
    // primitives the effect draws; m_drawTestsWorkedOut counts the times.
    uint32_t m_drawTestPass = 0;
    bool m_drawTestShown = true;
    uint32_t m_drawTestsWorkedOut = 0;
    // Message 143's value for the orb primitives (735 to 738).
    int32_t m_forwardValue = 0;
    // Message 44 with 0xFFFF (repeat until removed) or 0xFFFE sets fixed
    // values for the effect ids argument 2 names instead of the level.
    int32_t m_fixedValueMode = 0;
    int32_t m_fixedValueId = 0;
    // The colour the owner-copy effects (166, 792, 824, 925) tint with:
    // red, green and blue 0..255, or all -1 / all -2 for the two fixed
    // tints of 166. Message 44's fixed values set it; until then the copies
    // are near white.
    struct CopyColour {
        float red = 250.0f, green = 250.0f, blue = 250.0f;
    };
    CopyColour m_copyColour;

private:
    // The layers the animation steps and draws (at most the arrays' room;
    // none before they are made).
    int32_t StrLayerCount() const;
    // The step the switches give the id: false ends the effect at once.
    bool RunEffectStep(const EffectStep& step);
    // A per-effect routine of the table with its arguments (those still to
    // come answer true).
    bool RunEffectRoutine(EffectRoutine routine, int32_t firstArg, int32_t secondArg = 0, const char* text = nullptr,
                          int32_t thirdArg = 0, int32_t fourthArg = 0);
    // A routine of the families' table (those not in RunEffectRoutine's own
    // switch): the family that ran it last asked first.
    bool RunFamilyRoutine(EffectRoutine routine, int32_t firstArg, int32_t secondArg, const char* text,
                          int32_t thirdArg, int32_t fourthArg);
    // A step written around routine calls: its sound, calls and owner steps.
    bool RunAroundStep(const AroundStep& step);
    // A step written in the switch itself, found by the effect's id.
    bool RunStepInSwitch();
    // The routine calls of an id from 491 for this frame; false only for
    // the ids that end on their routine's false answer.
    bool RunRoutineRow(const RoutineRow& row);
    // Lets every primitive go (message 24) and empties the list.
    void ReleasePrims();
    // Message 44 with 0xFFFF or 0xFFFE: the fixed values of the id given.
    void TakeFixedValues(int64_t mode, int64_t valueId, int64_t arg);
};

// The spinning blade effect (837): it turns its owner 12 degrees a frame for
// its frame limit while a start sound plays. Spins may overlap on one actor:
// the actor's instant value 0 keeps the facing from before the first spin,
// value 1 counts the running spins, and the last spin to end restores it.
class CRollingCutterTevEffect : public CTevEffect {
public:
    static constexpr int32_t kFrameLimit = 60;
    static constexpr float kDegreesPerFrame = 12.0f;
    // The actor's instant values the spins share.
    static constexpr int32_t kSavedFacingKey = 0;
    static constexpr int32_t kRunningSpinsKey = 1;

    bool OnProcess() override;
    // The spin's length; the inherited end frame does not shorten or
    // lengthen it.
    int32_t GetDuration() const override { return m_frameLimit; }

    int32_t m_frameLimit = kFrameLimit;
    int32_t m_frameCount = 0;

private:
    // Counts the spin off the owner's running spins and, for the last one,
    // puts the saved facing back.
    void EndSpin(CAbleToMakeEffect* owner);
};
