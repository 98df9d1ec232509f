/*
 * Makes short-lived copies of player characters and runs them until they have faded. The two spawn
 * functions build a copy from a temporary character or from one in the world, place it, and hand
 * it to the world, which then owns it. The constructor takes over the looks once, so later changes
 * of the source do not reach the copy; only the pulse is followed each frame, through the source's
 * id. The alpha byte of the colour word doubles as the remaining life, and messages can change
 * both it and the fade step.
 */
#include "actor/hallupc.h"

#include <memory>

#include "3dlib/world.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "platform/clock.h"
#include "resource/actres.h"

namespace {

// Option bits that hide a character (and its copies).
constexpr uint32_t kHalluHiddenBits = (1u << 1) | (1u << 2) | (1u << 6);
// The copy pulses with its source.
constexpr uint8_t kHalluPulseValue = 45;

// The headgear layers a copy never shows.
constexpr int32_t kHalluHeadgearLayers[] = {2, 3, 4};

}  // namespace

CHalluPC::CHalluPC(CPc& source) {
    SetSex(source.GetSex());
    m_optionWord = source.m_optionWord;
    m_altForm = source.m_altForm;
    m_transformIds[0] = source.GetTransformId();
    // The job and body style load the job's own layers first; the source's
    // layers then replace them, so the copy looks exactly like its source.
    SetJob(source.GetDisplayJob());
    SetBodyStyle(source.m_bodyStyle, 1);
    m_pos = source.m_pos;
    m_projectedScale = source.m_projectedScale;
    m_scale = source.m_scale;
    m_baseAction = source.m_baseAction;
    m_curAction = source.m_curAction;
    m_curMotion = source.m_curMotion;
    SetActName(source.GetActName());
    m_isVisible = source.m_isVisible;
    m_state = source.m_state;
    m_headPalette = source.m_headPalette;
    m_headPaletteName = source.GetHeadPaletteName();
    LayerNames acts, sprs;
    source.GetLayerActNames(acts);
    source.GetLayerSprNames(sprs);
    // Emptied in both lists before they are set, so the action and sprite names of a layer stay
    // paired.
    for (int32_t layer : kHalluHeadgearLayers) {
        acts[static_cast<size_t>(layer)].clear();
        sprs[static_cast<size_t>(layer)].clear();
    }
    m_serverId = source.GetAID();
    SetLayerActs(acts);
    SetLayerSprs(sprs);
    m_imfName = source.GetImfName();
    m_guildId = source.GetGuildId();
    m_paletteName = source.m_paletteName;
    m_garmentId = -1;
    m_accessoryBottom = m_accessoryTop = m_accessoryMid = 0;
    m_sourceId = source.GetAID();
    m_startTime = platform::timeGetTime();
}

bool CHalluPC::OnProcess() {
    CWorld* world = CurrentWorld();
    // A source id of 0 skips the lookup, and a source that has left the world simply stops passing
    // on its pulse.
    const CGameActor* source = world && m_sourceId != 0 ? world->GetGameActorByAID(static_cast<uint32_t>(m_sourceId))
                                                        : nullptr;
    if (source && (source->m_renderFlags & RF_SCALE_PULSE)) {
        // Assigned, not or-ed, so any other render flag of the copy is dropped while the source
        // pulses.
        m_renderFlags = RF_SCALE_PULSE;
        m_scalePulseCounter = kHalluPulseValue;
    }
    ++m_counter;
    // Tested before the subtraction below, so the alpha byte cannot wrap under zero. From 255 in
    // steps of 16, the fade begins at frame 108, the first multiple of 4 from 106 on, reaches 15
    // at frame 164, and the copy ends at 165.
    if ((m_color >> 24) < (m_fadeStep >> 24)) return false;
    if (m_counter == kEffectFrame) LaunchEffect(kEndEffect, C3dVector{0.0f, 0.0f, 0.0f}, 0.0f);
    if (m_counter >= kFadeFromFrame && m_counter % 4 == 0) m_color -= m_fadeStep;
    return true;
}

void CHalluPC::Render(const C3dMatrix& viewMatrix) {
    if ((static_cast<uint32_t>(m_optionWord) & kHalluHiddenBits) != 0 || !m_isVisible) {
        // A hidden copy still has its screen anchor kept up to date.
        ProjectAnchor(viewMatrix);
        return;
    }
    if (m_state != 3 && m_state != 6) RenderShadow(viewMatrix, m_scale);
    if (IsSpecialAid(GetAID()))
        RenderBodyOnly(viewMatrix);
    else if (m_singleSprite)
        RenderBody(viewMatrix, false);
    else
        RenderLayers(viewMatrix, 1, 0);
}

void CHalluPC::SendMsg(CGameObject* sender, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3,
                       int64_t arg4) {
    switch (message) {
    case 0:
        SetArgb(180, static_cast<int32_t>(arg1 & 0xFF), static_cast<int32_t>(arg2 & 0xFF),
                static_cast<int32_t>(arg3 & 0xFF));
        m_fadeStep = kTintFadeStep;
        return;
    case 1:
        // The mask is and-ed with the current alpha, so it can only keep or lower it: 255 with
        // mask 128 gives 128.
        SetArgb(static_cast<int32_t>((m_color >> 24) & static_cast<uint32_t>(arg1) & 0xFF), -1, -1, -1);
        // Moved into the alpha byte so that subtracting it leaves the colour alone. With a step of
        // 0 the alpha never falls below the step, and the copy does not fade out.
        m_fadeStep = static_cast<uint32_t>(arg2 & 0xFF) << 24;
        return;
    case 2:
        m_value = static_cast<int32_t>(arg1);
        return;
    case 3:
        m_motionFrozen = 1;
        return;
    default:
        CPc::SendMsg(sender, message, arg1, arg2, arg3, arg4);
        return;
    }
}

CHalluPC* SpawnPlayerImage(int32_t job, int32_t sex, int32_t head, const C3dVector& position, int32_t alpha,
                           int32_t bodyPalette, int32_t headPalette, int32_t bodyStyle) {
    CWorld* world = CurrentWorld();
    if (!world) return nullptr;
    CPc look;
    look.SetSex(sex);
    look.SetJob(job);
    look.SetHead(head);
    look.Slot29();
    look.SetBodyPalette(bodyPalette);
    look.SetHeadPalette(headPalette);
    look.SetBodyStyle(bodyStyle, 0);
    auto copy = std::make_unique<CHalluPC>(look);
    // Replaces the position the constructor took from the source.
    copy->m_pos = position;
    if (alpha != -1) copy->SetArgb(alpha, -1, -1, -1);
    copy->SetArgb(-1, 255, 255, 255);
    // The world owns the copy from here on; the returned pointer is only a borrowed one.
    return static_cast<CHalluPC*>(world->AddGameObject(std::move(copy)));
}

CHalluPC* SpawnActorImage(uint32_t actorId, const C3dVector& position) {
    CWorld* world = CurrentWorld();
    if (!world) return nullptr;
    const CClientData* data = InstanceCClientData();
    CGameActor* actor = data && actorId == data->m_accountId ? world->m_player : world->GetGameActorByAID(actorId);
    // Null for an actor that is not a player character, as well as for an id not found.
    auto* pc = dynamic_cast<CPc*>(actor);
    if (!pc) return nullptr;
    auto copy = std::make_unique<CHalluPC>(*pc);
    copy->m_pos = position;
    return static_cast<CHalluPC*>(world->AddGameObject(std::move(copy)));
}
