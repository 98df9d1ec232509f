/*
 * Drives one numbered effect frame by frame. The frame entry picks a path by effect id, which
 * usually looks up a table step and runs its routine, through a large switch or, for routines
 * without a case there, through a list of routine families. A false result travels back up the
 * same path and ends the effect, while true lets it go on until its duration is used up. The
 * routines share the effect object itself, above all its frame counter, which moves on only after
 * the frame's work is done. Primitives launched on the way belong to the world, and the effect
 * keeps plain pointers to them.
 */
#include "effect/teveffect.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/errormsg.h"
#include "effect/classic/auraweather.h"
#include "effect/classic/aimedstreaks.h"
#include "effect/classic/aimedstrokes.h"
#include "effect/classic/fallingsprites.h"
#include "effect/classic/groundmarks.h"
#include "effect/classic/glows.h"
#include "effect/classic/groundsigns.h"
#include "effect/classic/particleclouds.h"
#include "effect/classic/ringcircles.h"
#include "effect/classic/sparkbursts.h"
#include "effect/classic/spriteswarms.h"
#include "effect/classic/statusmarks.h"
#include "effect/classic/strikes.h"
#include "effect/classic/spritebursts.h"
#include "effect/classic/statusmarks.h"
#include "effect/classic/thrownobjects.h"
#include "effect/classic/ringbands.h"
#include "effect/effect.h"
#include "effect/effectprim.h"
#include "effect/effectsteps.h"
#include "effect/teveffectroutines.h"
#include "gamemode/gamemode.h"

namespace {

// Sent to the owner from the destructor, with the effect as sender, so that the owner can tell
// which effect is going.
constexpr int64_t kMsgDetached = 23;
// Negative y is up, so this places the animation 80 units above the effect's point.
constexpr float kStrAnchorDy = -80.0f;

// Every launch of a bad id shows its box; the effect then ends, so a launch
// reports once and never again on a later frame.
void ReportInvalidEffectId(int32_t id) {
    // The fixed text takes 18 characters, the longest 32-bit number 11 and the terminator 1, so 30
    // of the 64 bytes are the most it can use.
    char text[64];
    std::snprintf(text, sizeof text, "Invalid Effect Id %d", id);
    ErrorMsg(text, 0);
}

}  // namespace

CTevEffect::~CTevEffect() {
    // The primitives hear first, while the effect is still whole; the owner is told next, and the
    // animation resource is let go last.
    ReleasePrims();
    if (m_owner) m_owner->SendMsg(this, kMsgDetached);
    if (m_strRes) m_strRes->Release();
}

void CTevEffect::ReleasePrims() {
    // The list is taken first: a primitive must not find itself in a list
    // that is being walked.
    std::list<CEffectPrim*> prims;
    // After the swap m_primList is empty, so a primitive that reacts to the message by removing
    // itself from that list finds nothing there and cannot upset the loop. It also makes a second
    // call harmless, since there is nobody left to tell.
    prims.swap(m_primList);
    for (CEffectPrim* prim : prims)
        if (prim) prim->SendMsg(nullptr, CEffectPrim::kMsgOwnerGone, 0);
}

// Makes a primitive tied to this effect and places it in the world. The result is null when there
// is no world, so callers must test it before setting anything on it. The pointer returned is
// borrowed and must not be deleted by the caller.
CEffectPrim* CTevEffect::LaunchEffectPrim(int32_t primId, float dx, float dy, float dz) {
    CWorld* world = tevroutines::EffectWorld();
    if (!world) return nullptr;
    auto prim = std::make_unique<CEffectPrim>();
    prim->Init(this, primId, dx, dy, dz);
    // Taken before the move below, which leaves the unique_ptr empty; the list and the caller both
    // need the address afterwards.
    CEffectPrim* raw = prim.get();
    // The list does not own its entries. A primitive destroyed before the effect must have left
    // the list by then, or ReleasePrims would send its message to a dead object.
    m_primList.push_back(raw);
    world->AddGameObject(std::move(prim));
    return raw;
}

bool CTevEffect::ProcessEffectGroup52() { return UpdateStrAnimation(0.0f, kStrAnchorDy, 0.0f); }

bool CTevEffect::ProcessIds300To373() {
    const EffectStep* step = FindEffectStep(m_effectId);
    // An id of this range without a step just counts frames up to its duration, whereas OnProcess
    // reports a missing step as an invalid id for the lower ids it looks up itself.
    return step ? RunEffectStep(*step) : true;
}

bool CTevEffect::RunStepInSwitch() {
    // The around table is asked first and its answer is final: an id found there does not reach
    // the draw-mode table, and its false can end the effect. A draw-mode step has no such say, as
    // the function goes on to return true after it.
    if (const AroundStep* step = FindAroundStep(m_effectId)) return RunAroundStep(*step);
    if (const DrawModeStep* step = FindDrawModeStep(m_effectId)) tevroutines::RunDrawModeStep(*this, *step);
    // Every other in-switch id is a key-frame, ground-circle or in-place step
    // of the around table; one found in neither only counts its frames.
    return true;
}

// Runs one routine for the current frame. False means that the routine has finished; routines that
// return nothing are reported as true and so leave the end to the duration. The meaning of the
// integer arguments and the text differs from case to case, so a table row must be written for the
// case it names.
bool CTevEffect::RunEffectRoutine(EffectRoutine routine, int32_t firstArg, int32_t secondArg, const char* text,
                                  int32_t thirdArg, int32_t fourthArg) {
    switch (routine) {
    case EffectRoutine::ProcessEffect343:
        tevroutines::ProcessHeartRings(*this, text);
        return true;
    case EffectRoutine::ProcessEffect344:
        tevroutines::ProcessEffect344(*this);
        return true;
    case EffectRoutine::ProcessEffect314:
        tevroutines::ProcessEffect314(*this, text);
        return true;
    case EffectRoutine::ProcessEffect315:
        return tevroutines::ProcessEffect315(*this, text);
    case EffectRoutine::ProcessEffect754:
        // One of the cases whose own result is passed on. Replacing it with a plain true would
        // keep the effect alive until its duration even after the routine has asked to stop.
        return tevroutines::ProcessEffect754(*this, text, firstArg);
    case EffectRoutine::ProcessEffect253:
        tevroutines::ProcessEffect253(*this, text, firstArg);
        return true;
    case EffectRoutine::ProcessEffect312:
        tevroutines::ProcessEffect312(*this, text, firstArg);
        return true;
    case EffectRoutine::ProcessEffect317:
        tevroutines::ProcessEffect317(*this, firstArg);
        return true;
    case EffectRoutine::ProcessEffect561:
        tevroutines::ProcessEffect561(*this, firstArg);
        return true;
    case EffectRoutine::ProcessEffect200:
        tevroutines::ProcessEffect200(*this, text, firstArg);
        return true;
    case EffectRoutine::ProcessEffect650:
        tevroutines::ProcessEffect650(*this, text);
        return true;
    case EffectRoutine::ProcessEffect231:
        tevroutines::ProcessEffect231(*this, text, firstArg);
        return true;
    case EffectRoutine::ProcessEffect488:
        tevroutines::ProcessEffect488(*this, text, firstArg, secondArg);
        return true;
    case EffectRoutine::ProcessEffect514:
        tevroutines::ProcessEffect514(*this, text);
        return true;
    case EffectRoutine::ProcessEffect226:
        tevroutines::ProcessEffect226(*this, firstArg);
        return true;
    case EffectRoutine::ProcessEffect226Part2:
        tevroutines::ProcessEffect226Part2(*this, firstArg, secondArg);
        return true;
    case EffectRoutine::ProcessEffect339:
        tevroutines::ProcessEffect339(*this, text);
        return true;
    case EffectRoutine::ProcessEffect537:
        tevroutines::ProcessEffect537(*this, text);
        return true;
    case EffectRoutine::ProcessEffect222:
        tevroutines::ProcessEffect222(*this, text);
        return true;
    case EffectRoutine::ProcessEffect939:
        tevroutines::ProcessEffect939(*this, text, firstArg);
        return true;
    case EffectRoutine::ProcessEffect239:
        tevroutines::ProcessEffect239(*this, text, firstArg);
        return true;
    case EffectRoutine::ProcessEffect441:
        tevroutines::ProcessEffect441(*this);
        return true;
    case EffectRoutine::ProcessEffect342:
        tevroutines::ProcessEffect342(*this, text);
        return true;
    case EffectRoutine::ProcessEffect454:
        tevroutines::ProcessEffect454(*this, firstArg);
        return true;
    case EffectRoutine::ProcessEffect411:
        tevroutines::ProcessPeongQuarters(*this, firstArg);
        return true;
    case EffectRoutine::ProcessEffect411Part2:
        tevroutines::ProcessEffect411Part2(*this, text, firstArg);
        return true;
    case EffectRoutine::ProcessEffect349:
        tevroutines::ProcessEffect349(*this, firstArg, secondArg, thirdArg);
        return true;
    case EffectRoutine::ProcessEffect349Part2:
        tevroutines::ProcessEffect349Part2(*this, firstArg, secondArg);
        return true;
    case EffectRoutine::ProcessEffect17:
        tevroutines::ProcessEffect17(*this);
        return true;
    case EffectRoutine::ProcessEffect32:
        tevroutines::ProcessEffect32(*this);
        return true;
    case EffectRoutine::ProcessEffect36:
        tevroutines::ProcessEffect36(*this);
        return true;
    case EffectRoutine::ProcessEffect60:
        tevroutines::ProcessEffect60(*this);
        return true;
    case EffectRoutine::ProcessEffect81:
        tevroutines::ProcessEffect81(*this);
        return true;
    case EffectRoutine::ProcessEffect87:
        return tevroutines::ProcessEffect87(*this);
    case EffectRoutine::ProcessEffect128:
        tevroutines::ProcessEffect128(*this);
        return true;
    // Four routine values share this call, and the value itself is not handed on, so nothing but
    // the effect object can tell them apart inside.
    case EffectRoutine::ProcessEffect166:
    case EffectRoutine::ProcessEffect792:
    case EffectRoutine::ProcessEffect824:
    case EffectRoutine::ProcessEffect925:
        tevroutines::ProcessOwnerCopies(*this);
        return true;
    case EffectRoutine::LaunchPrim13:
        // The length speed in tenths.
        tevroutines::LaunchPrim13(*this, static_cast<float>(firstArg) / 10.0f, secondArg);
        return true;
    case EffectRoutine::LaunchMagicCirclePrim:
        // The rows open the circle on their first frame only.
        if (m_frame == 0) tevroutines::LaunchMagicCirclePrim(*this, text, firstArg);
        return true;
    case EffectRoutine::LaunchTexturePrim:
        tevroutines::LaunchTexturePrim(*this, firstArg, text, secondArg);
        return true;
    case EffectRoutine::ProcessEffect0:
        tevroutines::ProcessEffect0(*this);
        return true;
    case EffectRoutine::ProcessEffect1:
        tevroutines::ProcessEffect1(*this, firstArg);
        return true;
    case EffectRoutine::ProcessEffect2:
        tevroutines::ProcessEffect2(*this);
        return true;
    case EffectRoutine::ProcessEffect3:
        tevroutines::ProcessEffect3(*this);
        return true;
    case EffectRoutine::ProcessEffect4:
        tevroutines::ProcessEffect4(*this);
        return true;
    case EffectRoutine::ProcessEffect5:
        tevroutines::ProcessEffect5(*this);
        return true;
    case EffectRoutine::ProcessEffect6:
        tevroutines::ProcessEffect6(*this);
        return true;
    case EffectRoutine::ProcessEffect7:
        tevroutines::ProcessEffect7(*this);
        return true;
    case EffectRoutine::ProcessEffect9:
        tevroutines::ProcessEffect9(*this);
        return true;
    case EffectRoutine::ProcessEffect11:
        tevroutines::ProcessEffect11(*this);
        return true;
    case EffectRoutine::ProcessEffect14:
        tevroutines::ProcessEffect14(*this);
        return true;
    case EffectRoutine::ProcessEffect16:
        tevroutines::ProcessEffect16(*this);
        return true;
    case EffectRoutine::ProcessEffect21:
        tevroutines::ProcessEffect21(*this);
        return true;
    case EffectRoutine::ProcessEffect24:
        tevroutines::ProcessEffect24(*this);
        return true;
    case EffectRoutine::ProcessEffect28:
        tevroutines::ProcessEffect28(*this);
        return true;
    case EffectRoutine::ProcessEffect42:
        tevroutines::ProcessEffect42(*this);
        return true;
    case EffectRoutine::ProcessEffect45:
        tevroutines::ProcessEffect45(*this);
        return true;
    case EffectRoutine::ProcessEffect51:
        tevroutines::ProcessEffect51(*this);
        return true;
    case EffectRoutine::ProcessEffect73:
        tevroutines::ProcessEffect73(*this);
        return true;
    case EffectRoutine::ProcessEffect98:
        tevroutines::ProcessEffect98(*this);
        return true;
    case EffectRoutine::ProcessEffect99:
        tevroutines::ProcessEffect99(*this);
        return true;
    case EffectRoutine::ProcessEffect115:
        tevroutines::ProcessEffect115(*this);
        return true;
    case EffectRoutine::ProcessEffect120:
        tevroutines::ProcessEffect120(*this);
        return true;
    case EffectRoutine::ProcessEffect123:
        tevroutines::ProcessEffect123(*this);
        return true;
    case EffectRoutine::ProcessEffect132:
        tevroutines::ProcessEffect132(*this);
        return true;
    case EffectRoutine::ProcessEffect142:
        tevroutines::ProcessEffect142(*this);
        return true;
    case EffectRoutine::ProcessEffect180:
        tevroutines::ProcessEffect180(*this);
        return true;
    case EffectRoutine::ProcessEffect39:
        tevroutines::ProcessEffect39(*this);
        return true;
    case EffectRoutine::ProcessEffect44:
        tevroutines::ProcessEffect44(*this);
        return true;
    case EffectRoutine::ProcessEffect50:
        tevroutines::ProcessEffect50(*this);
        return true;
    case EffectRoutine::ProcessEffect63:
        tevroutines::ProcessEffect63(*this);
        return true;
    case EffectRoutine::ProcessEffect71:
        tevroutines::ProcessEffect71(*this);
        return true;
    case EffectRoutine::ProcessEffect118:
        tevroutines::ProcessEffect118(*this);
        return true;
    case EffectRoutine::ProcessEffect165:
        tevroutines::ProcessEffect165(*this);
        return true;
    case EffectRoutine::ProcessEffect196:
        tevroutines::ProcessEffect196(*this);
        return true;
    case EffectRoutine::ProcessEffect212:
        tevroutines::ProcessEffect212(*this);
        return true;
    case EffectRoutine::ProcessEffect493:
        tevroutines::ProcessEffect493(*this);
        return true;
    case EffectRoutine::ProcessEffect732:
        // The same routine as ProcessEffect74 further down, with a stone picture where that one
        // uses ice; a change to the shared routine shows in both effects.
        tevroutines::ProcessEffect74(*this, "effect\\stone.bmp");
        return true;
    case EffectRoutine::ProcessEffect751:
        tevroutines::ProcessEffect751(*this);
        return true;
    case EffectRoutine::ProcessEffect1081:
        tevroutines::ProcessEffect1081(*this);
        return true;
    case EffectRoutine::ProcessEffect1240:
        tevroutines::ProcessEffect1240(*this, firstArg);
        return true;
    case EffectRoutine::MadeInPlace601:
        tevroutines::ProcessEffect601(*this);
        return true;
    case EffectRoutine::MadeInPlace622:
        tevroutines::ProcessEffect622(*this);
        return true;
    case EffectRoutine::MadeInPlace1004:
        tevroutines::ProcessEffect1004(*this);
        return true;
    case EffectRoutine::MadeInPlace1286:
        tevroutines::MadeInPlace1286(*this);
        return true;
    case EffectRoutine::MadeInPlace1448:
        tevroutines::ProcessEffect1448(*this);
        return true;
    case EffectRoutine::MadeInPlace1602:
        tevroutines::ProcessPlant(*this);
        return true;
    case EffectRoutine::MadeInPlace34:
        tevroutines::ProcessEffect34(*this);
        return true;
    case EffectRoutine::MadeInPlace35:
        tevroutines::ProcessEffect35(*this);
        return true;
    case EffectRoutine::MadeInPlace47:
        tevroutines::ProcessEffect47(*this);
        return true;
    case EffectRoutine::MadeInPlace53:
        tevroutines::ProcessEffect53(*this);
        return true;
    case EffectRoutine::MadeInPlace116:
        tevroutines::ProcessEffect116(*this);
        return true;
    case EffectRoutine::MadeInPlace121:
        tevroutines::ProcessEffect121(*this);
        return true;
    case EffectRoutine::MadeInPlace140:
        tevroutines::ProcessEffect140(*this);
        return true;
    case EffectRoutine::MadeInPlace159:
        tevroutines::ProcessGroundRing(*this);
        return true;
    case EffectRoutine::MadeInPlace171:
        tevroutines::ProcessEffect171(*this);
        return true;
    case EffectRoutine::ProcessEffect1051:
        tevroutines::ProcessEffect1051(*this);
        return true;
    case EffectRoutine::ProcessEffect164:
        tevroutines::ProcessEffect164(*this);
        return true;
    case EffectRoutine::ProcessEffect10:
        return tevroutines::ProcessEffect10(*this);
    case EffectRoutine::ProcessEffect86:
        return tevroutines::ProcessEffect86(*this);
    case EffectRoutine::ProcessEffect102:
        return tevroutines::ProcessEffect102(*this);
    case EffectRoutine::ProcessEffect153:
        return tevroutines::ProcessEffect153(*this);
    case EffectRoutine::ProcessEffect170:
        return tevroutines::ProcessEffect170(*this);
    case EffectRoutine::ProcessEffect20:
        tevroutines::ProcessEffect20(*this, firstArg);
        return true;
    case EffectRoutine::ProcessEffect27:
        tevroutines::ProcessEffect27(*this, firstArg);
        return true;
    case EffectRoutine::ProcessEffect79:
        tevroutines::ProcessEffect79(*this, firstArg);
        return true;
    case EffectRoutine::ProcessEffect119:
        tevroutines::ProcessEffect119(*this, firstArg);
        return true;
    case EffectRoutine::ProcessEffect138:
        tevroutines::ProcessEffect138(*this, firstArg);
        return true;
    case EffectRoutine::ProcessEffect37:
    case EffectRoutine::ProcessEffect38:
    case EffectRoutine::ProcessEffect43:
        // The three cases are told apart by the effect's id, not by the routine value, so a row
        // that names one of them under another id passes that other id on.
        tevroutines::ProcessStatPicture(*this, m_effectId);
        return true;
    case EffectRoutine::ProcessEffect74:
        tevroutines::ProcessEffect74(*this, "effect\\ice.tga");
        return true;
    case EffectRoutine::ProcessEffect26:
        // Shares its routine with ProcessEffect31 below; only the flag differs.
        tevroutines::ProcessFallingArrows(*this, false);
        return true;
    case EffectRoutine::ProcessEffect31:
        tevroutines::ProcessFallingArrows(*this, true);
        return true;
    case EffectRoutine::ProcessEffect216:
        tevroutines::ProcessEffect216(*this, firstArg, false);
        return true;
    case EffectRoutine::ProcessEffect217:
        // A fixed variant of the case above: the count argument is always 3 here, and whatever the
        // table row gives as its first argument is ignored.
        tevroutines::ProcessEffect216(*this, 3, true);
        return true;
    case EffectRoutine::ProcessEffect13:
    case EffectRoutine::ProcessEffect114:
    case EffectRoutine::ProcessEffect137:
        // As with the status pictures, the effect id selects the variant; here the routine's
        // result can also end the effect.
        return tevroutines::ProcessWalls(*this, m_effectId);
    case EffectRoutine::ProcessEffectGroup52:
        return ProcessEffectGroup52();
    case EffectRoutine::ProcessEffect23:
    case EffectRoutine::UpdateStrAnimation:
        // The result of the animation update is returned as it is, so the effect can end with its
        // animation before its duration is over.
        return UpdateStrAnimation(0.0f, kStrAnchorDy, 0.0f);
    case EffectRoutine::UpdateStrAnimationAt:
        // The first argument is the height itself, in whole units: -40 plays the animation 40
        // units above the effect's point, in place of the usual 80.
        return UpdateStrAnimation(0.0f, static_cast<float>(firstArg), 0.0f);
    case EffectRoutine::UpdateStrAnimationLooping:
        // These loop until their duration: the frames of the cycles before
        // stay counted, though the restart sets the frame back.
        if (!UpdateStrAnimation(0.0f, kStrAnchorDy, 0.0f)) {
            // Must come before the restart, which changes m_frame: added afterwards, the length of
            // the finished cycle would be lost and the effect would outlive its duration.
            m_framesOfEarlierCycles += m_frame;
            RestartStrAnimation();
        }
        // The end of a cycle is dealt with above and must not reach the caller as false, or the
        // effect would stop after one pass.
        return true;
    case EffectRoutine::UpdateStrAnimationOverOwner: {
        auto* actor = dynamic_cast<CGameActor*>(m_owner);
        // An owner that is not a CGameActor makes the cast give null, and the height then counts
        // as 0.
        const int32_t height = actor ? actor->GetEffectHeightOffset() : 0;
        // The animation stands 5 units above the owner's own offset: an offset of 20 gives -25,
        // and no offset gives -5.
        return UpdateStrAnimation(0.0f, static_cast<float>(-5 - height), 0.0f);
    }
    case EffectRoutine::ProcessEffect246:
        return UpdateStrAnimation(0.0f, 0.0f, 0.0f);
    default:
        // A routine without a case above is not an error yet; the families are asked for it, and
        // only they receive the third and fourth arguments besides ProcessEffect349, which takes
        // the third.
        return RunFamilyRoutine(routine, firstArg, secondArg, text, thirdArg, fourthArg);
    }
}

namespace {

// The routine families, each answering for the routines it has (nothing for
// the others), in the order they are asked.
using RoutineFamily = std::optional<bool> (*)(CTevEffect&, EffectRoutine, int32_t, int32_t, const char*, int32_t,
                                              int32_t);
// The lambdas capture nothing, so they convert to plain function pointers, and they fit the
// differing parameter lists to one signature. Only the glow family takes the last two arguments,
// and the particle clouds take the text before the second integer, so the order needs care when an
// entry is changed. Position matters as well: the first family to answer wins, and an effect
// remembers its family by index.
constexpr RoutineFamily kRoutineFamilies[] = {
    [](CTevEffect& e, EffectRoutine r, int32_t a, int32_t b, const char* t, int32_t, int32_t) {
        return tevroutines::RunGroundMarkRoutine(e, r, a, b, t);
    },
    [](CTevEffect& e, EffectRoutine r, int32_t a, int32_t b, const char* t, int32_t, int32_t) {
        return tevroutines::RunRingCircleRoutine(e, r, a, b, t);
    },
    [](CTevEffect& e, EffectRoutine r, int32_t a, int32_t b, const char* t, int32_t, int32_t) {
        return tevroutines::RunStatusMarkRoutine(e, r, a, b, t);
    },
    [](CTevEffect& e, EffectRoutine r, int32_t a, int32_t b, const char* t, int32_t, int32_t) {
        return tevroutines::RunGroundSignRoutine(e, r, a, b, t);
    },
    [](CTevEffect& e, EffectRoutine r, int32_t a, int32_t b, const char* t, int32_t, int32_t) {
        return tevroutines::RunAuraWeatherRoutine(e, r, a, b, t);
    },
    [](CTevEffect& e, EffectRoutine r, int32_t a, int32_t, const char*, int32_t, int32_t) {
        return tevroutines::RunSpriteSwarmRoutine(e, r, a);
    },
    [](CTevEffect& e, EffectRoutine r, int32_t a, int32_t b, const char* t, int32_t, int32_t) {
        return tevroutines::RunSparkBurstRoutine(e, r, a, b, t);
    },
    [](CTevEffect& e, EffectRoutine r, int32_t a, int32_t, const char*, int32_t, int32_t) {
        return tevroutines::RunStrikeRoutine(e, r, a);
    },
    [](CTevEffect& e, EffectRoutine r, int32_t a, int32_t b, const char* t, int32_t c, int32_t d) {
        return tevroutines::RunGlowRoutine(e, r, a, b, t, c, d);
    },
    [](CTevEffect& e, EffectRoutine r, int32_t a, int32_t, const char*, int32_t, int32_t) {
        return tevroutines::RunSpriteBurstRoutine(e, r, a);
    },
    [](CTevEffect& e, EffectRoutine r, int32_t a, int32_t, const char* t, int32_t, int32_t) {
        return tevroutines::RunAimedStreakRoutine(e, r, a, t);
    },
    [](CTevEffect& e, EffectRoutine r, int32_t a, int32_t, const char*, int32_t, int32_t) {
        return tevroutines::RunFallingSpriteRoutine(e, r, a);
    },
    [](CTevEffect& e, EffectRoutine r, int32_t a, int32_t b, const char*, int32_t, int32_t) {
        return tevroutines::RunAimedStrokeRoutine(e, r, a, b);
    },
    [](CTevEffect& e, EffectRoutine r, int32_t a, int32_t b, const char* t, int32_t, int32_t) {
        return tevroutines::RunParticleCloudRoutine(e, r, a, t, b);
    },
    [](CTevEffect& e, EffectRoutine r, int32_t a, int32_t b, const char* t, int32_t, int32_t) {
        return tevroutines::RunThrownObjectRoutine(e, r, a, b, t);
    },
};
// One past the last index: with 15 families the valid indices are 0 to 14 and 15 stands for "none
// has it". It follows the table's size by itself, but the int8_t type limits the table to 127
// entries.
constexpr int8_t kNoRoutineFamily = static_cast<int8_t>(std::size(kRoutineFamilies));

}  // namespace

// Finds the family that knows the routine and remembers it, since the same effect usually asks for
// the same routine on each frame. Asking a family also runs the routine when the family has it, so
// the search is not a mere lookup and must stop at the first answer.
bool CTevEffect::RunFamilyRoutine(EffectRoutine routine, int32_t firstArg, int32_t secondArg, const char* text,
                                  int32_t thirdArg, int32_t fourthArg) {
    // The remembered index is good only for the routine it was found for; a step that changes to
    // another routine fails this test and searches again. A negative index means that there is
    // nothing remembered to use.
    if (m_routineFamily >= 0 && m_familyRoutine == routine) {
        // This test has to come before the table access, because the "none" value lies one past
        // the end of the array.
        if (m_routineFamily == kNoRoutineFamily) return true;
        // The condition asks whether there is an answer, not whether it is true: a family that
        // returns false has still answered, and that false is what the caller gets. If the
        // remembered family gives no answer this time, control falls through to the full search.
        if (const auto result =
                kRoutineFamilies[m_routineFamily](*this, routine, firstArg, secondArg, text, thirdArg, fourthArg))
            return *result;
    }
    // Stored together with the index set below, as a pair: the index alone would not say which
    // routine it belongs to.
    m_familyRoutine = routine;
    for (int8_t family = 0; family < kNoRoutineFamily; ++family) {
        // Again the presence of a value counts, not the value. Testing the bool itself would take
        // a finished routine for an unknown one and let the search go on to the next families.
        if (const auto result = kRoutineFamilies[family](*this, routine, firstArg, secondArg, text, thirdArg, fourthArg)) {
            m_routineFamily = family;
            return *result;
        }
    }
    // Every routine of the tables has a family above; an unknown one lets
    // the effect run its duration.
    m_routineFamily = kNoRoutineFamily;
    // The miss was stored just above, so later frames with this routine return true at the top
    // without asking all 15 families again.
    return true;
}

// Carries out one table row for the current frame and says whether the effect goes on. An invalid
// row shows its message and returns false, which stops the effect before a second frame could show
// it again.
bool CTevEffect::RunEffectStep(const EffectStep& step) {
    switch (step.kind) {
    case EffectStepKind::Invalid:
        ReportInvalidEffectId(m_effectId);
        return false;
    case EffectStepKind::Routine: {
        // The starting value also stands when the row asks for no calls, so such a row does not
        // end the effect.
        bool result = true;
        // The first argument moves on with each call: a start of 10, an argStep of 5 and 3 calls
        // give 10, 15 and 20, while the second argument and the text stay the same. Each result
        // overwrites the one before, so only the last call's answer is left for the test below.
        for (int32_t call = 0; call < step.calls; ++call)
            result = RunEffectRoutine(step.routine, step.args[0] + call * step.argStep, step.args[1], step.text);
        // Only rows marked with falseEnds let a routine end the effect early. For the others a
        // false is dropped and the duration decides.
        return step.falseEnds ? result : true;
    }
    // These kinds use nothing more from the row: RunStepInSwitch looks the effect id up in tables
    // of its own.
    case EffectStepKind::KeyFrameInSwitch:
    case EffectStepKind::GroundCircleInSwitch:
    case EffectStepKind::DrawModeInSwitch:
    case EffectStepKind::LaunchInSwitch:
    case EffectStepKind::AroundRoutinesInSwitch:
        return RunStepInSwitch();
    default:
        // Ids without a step only count frames.
        return true;
    }
}

// Runs one frame and returns false when the effect is over, be it for want of an owner, by a
// step's own wish or because its duration has passed. A step that returns false leaves at once,
// without its frame being counted.
bool CTevEffect::OnProcess() {
    if (!m_owner) return false;
    // Only the low byte is compared and cleared, so the higher bits survive: 0x0301 becomes
    // 0x0300, while 0x0302 is left alone. This happens before the step runs, so render flags that
    // a step sets during this frame are not wiped by it.
    if ((m_owner->m_renderFlagsConsumed & 0xFF) == 1) {
        m_owner->m_renderFlags = 0;
        m_owner->m_renderFlagsConsumed &= ~0xFF;
    }
    // This range lies below the last switched id and has to be tested first; otherwise its ids
    // would reach the general lookup, where a missing step is reported as an invalid id.
    if (m_effectId >= 300 && m_effectId <= 373) {
        if (!ProcessIds300To373()) return false;
    } else if (m_effectId > kLastSwitchedEffectId) {
        if (!ProcessIdsFrom491()) return false;
    } else if (const EffectStep* step = FindEffectStep(m_effectId)) {
        if (!RunEffectStep(*step)) return false;
    } else {
        // Reached by an id outside the two ranges above that has no table row at all; a row of the
        // Invalid kind reports the same way from within RunEffectStep.
        ReportInvalidEffectId(m_effectId);
        return false;
    }
    // Raised after the step, so steps see frame 0 on their first run. An effect with a duration of
    // 1 therefore runs exactly one step: the counter becomes 1, and 1 < 1 is false.
    ++m_frame;
    // Frames of finished loops count too: 120 earlier frames and a counter of 29 make 149, which
    // still runs against a duration of 150, and one more frame ends it. Widening the counter first
    // keeps the sum from overflowing 32 bits.
    return static_cast<int64_t>(m_frame) + m_framesOfEarlierCycles < GetDuration();
}
