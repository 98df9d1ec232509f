// How a player character is drawn: the choice of path, the layer order of a
// facing, the garment's two passes, the transformed body, the motion a
// headgear shows on special mounts, the depth nudges and the per-layer
// effects of the render flags.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "3dlib/renderer.h"
#include "3dlib/trig.h"
#include "actor/funcrenderbodylayer.h"
#include "actor/gameactor.h"
#include "actor/viewpixels.h"
#include "base/msgstringtable.h"
#include "clientdata/characterlayers.h"
#include "clientdata/clientdata.h"
#include "clientdata/datascript.h"
#include "gamemode/statuslists.h"
#include "resource/actres.h"
#include "resource/imfres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"

namespace {

// Returns null for an empty name, an absent manager or a resource of another type, so one null
// test at the caller covers all three.
template <class T>
T* PcDrawResource(const std::string& name) {
    CResMgr* mgr = InstanceCResMgr();
    return mgr && !name.empty() ? dynamic_cast<T*>(mgr->Get(name)) : nullptr;
}

bool PcDrawJobIn(int32_t job, std::initializer_list<int32_t> jobs) {
    return std::find(jobs.begin(), jobs.end(), job) != jobs.end();
}

bool PcDrawOptionBit(int32_t word, int bit) { return ((static_cast<uint32_t>(word) >> bit) & 1u) != 0; }

// The draws of one turn of the footprint mark's alternating accessory.
constexpr uint8_t kPcAccessoryCycle = 40;

// The message a body-only draw sends the character with each clip's quad.
constexpr int64_t kPcMsgBodyClipDrawn = 120;

// The glow's two copies under render flag 0x8 grow with a pulse that runs
// through 180 steps: a half sine wave, so the glow swells and settles back.
constexpr uint8_t kPcPulseSteps = 180;
// The step is read as degrees: 0 gives 0, 90 gives 1, and 180 is back at 0, so the wrap to step 0
// makes no jump.
float PcPulse(uint8_t step) { return SinDeg(step); }
// The high byte is the alpha: 100 for the inner copy and 120 for the outer one.
constexpr uint32_t kPcGlowInnerColor = 0x64FFFFFFu;
constexpr uint32_t kPcGlowOuterColor = 0x78FFFFFFu;
constexpr float kPcGlowDepthDrop = 5e-5f;

// Blend mode of the additive copies and layers.
constexpr uint32_t kPcAdditiveFlags = 5;
constexpr uint32_t kPcPlainFlags = 0x101;

// The render flags the character's layer effects read.
enum : uint32_t {
    PC_RF_ADDITIVE_BODY = 0x1,
    PC_RF_ADDITIVE_WEAPON = 0x2,
    PC_RF_WEAPON_COPY = 0x4,
    PC_RF_GLOW = 0x8,
    PC_RF_RED_COPIES = 0x800,
    PC_RF_FOOTPRINTS = 0x8000,
    PC_RF_RISE = 0x10000,
    PC_RF_DESCENT = 0x20000,
    PC_RF_GREEN_COPIES = 0x80000,
    PC_RF_SHADE = 0x100000,
};

// Status 184 of the player's own status list shows hidden characters as
// silhouettes.
bool HiddenUnderStatus184(const CPc& pc) {
    // True when status 184 is active, the character is not both visible and unhidden, and bit 6 is
    // clear. Render uses it to pick the silhouette, and ApplyLayerEffects uses it to leave out the
    // effects, so both have to ask the same question.
    if (!IsActiveStatus(184)) return false;
    const bool seen = pc.m_isVisible && pc.m_notHidden;
    return !seen && !PcDrawOptionBit(pc.m_optionWord, 6);
}

// The quad grown around its centre by a factor.
LayerQuad ScaledCopy(const LayerQuad& quad, float factor) {
    // Each edge moves away from the centre in proportion, which works for mirrored quads too.
    // Edges 100 and 200 at factor 1.02 become 99 and 201.
    LayerQuad copy = quad;
    const float cx = (quad.left + quad.right) * 0.5f, cy = (quad.top + quad.bottom) * 0.5f;
    copy.left = cx + (quad.left - cx) * factor;
    copy.right = cx + (quad.right - cx) * factor;
    copy.top = cy + (quad.top - cy) * factor;
    copy.bottom = cy + (quad.bottom - cy) * factor;
    return copy;
}

// The quad grown by p pixels on every side (outward whichever way a
// mirrored quad's x edges run).
LayerQuad EnlargedCopy(const LayerQuad& quad, float p) {
    LayerQuad copy = quad;
    // A mirrored quad has its left edge at the larger x. With left 200, right 100 and p 5 the
    // result is 205 and 95; without the test the quad would shrink.
    const bool rightIsLarger = quad.right >= quad.left;
    copy.left = rightIsLarger ? quad.left - p : quad.left + p;
    copy.right = rightIsLarger ? quad.right + p : quad.right - p;
    copy.top = quad.top - p;
    copy.bottom = quad.bottom + p;
    return copy;
}

// Screen y grows downwards, so subtracting raises the quad. A negative hover would lower it.
void Lift(LayerQuad& quad, float hover) {
    quad.top -= hover;
    quad.bottom -= hover;
}

bool OnScreen(const LayerQuad& quad) {
    if (!g_renderer) return false;
    // Mirrored quads run from right to left, hence the minimum and maximum. A quad that just
    // touches a screen edge counts as outside.
    const float minX = std::min(quad.left, quad.right), maxX = std::max(quad.left, quad.right);
    return maxX > 0.0f && minX < static_cast<float>(g_renderer->m_width) && quad.bottom > 0.0f &&
           quad.top < static_cast<float>(g_renderer->m_height);
}

// Sets the depths from the base values and does not add to what the quad holds, so a second nudge
// replaces the first.
void NudgeDepths(LayerQuad& quad, float depth, float secondDepth, float near, float far) {
    quad.bottomDepth = depth + near;
    quad.topDepth = secondDepth + far;
}

}  // namespace

void CPc::Render(const C3dMatrix& viewMatrix) {
    // The marked characters leave their footprint trails, drawn or not.
    if (PcDrawOptionBit(m_optionWord, 14)) LeaveFootprints(1);
    if (m_renderFlags & PC_RF_FOOTPRINTS) {
        // The alternating accessory of the mark turns once per 40 draws; its
        // trail shows in the last 32 of them.
        m_accessoryCycle = static_cast<uint8_t>((m_accessoryCycle + 1) % kPcAccessoryCycle);
        LeaveFootprints(2);
    }
    // This must precede the two visibility tests below, which would return before a hidden
    // character's silhouette was drawn.
    if (HiddenUnderStatus184(*this)) {
        SetArgb(-1, 0, 0, 0);
        RenderLayers(viewMatrix, 0, 0);
        return;
    }
    // ProjectAnchor still runs although nothing is drawn: OnProcess places the HP gauge from
    // m_screenAnchorX and m_screenAnchorY without asking whether the character was drawn.
    if (!m_isVisible) {
        ProjectAnchor(viewMatrix);
        return;
    }
    const int32_t displayJob = GetDisplayJob();
    // State 3 has no shadow, and state 6 has one just for the four listed jobs. The shadow is
    // drawn before m_notHidden is tested, so it does not depend on that field.
    if ((m_state != 6 && m_state != 3) || (m_state == 6 && PcDrawJobIn(displayJob, {4048, 4238, 4243, 4244})))
        RenderShadow(viewMatrix, m_scale);
    if (!m_notHidden) {
        ProjectAnchor(viewMatrix);
        return;
    }
    if (IsSpecialAid(GetAID()))
        RenderBodyOnly(viewMatrix);
    else if (m_singleSprite)
        RenderBody(viewMatrix, false);
    else
        RenderLayers(viewMatrix, 0, 0);
}

void CPc::RenderLayers(const C3dMatrix& viewMatrix, int32_t drawMode, uint8_t drawSubMode) {
    FuncRenderBodyLayer pass(this);
    pass.Render(viewMatrix, drawMode, drawSubMode);
}

// Draws layer 0 alone with plain blending and does not go through ApplyLayerEffects, so the render
// flags handled there do not show on this path.
void CPc::RenderBodyOnly(const C3dMatrix& viewMatrix) {
    if (!g_renderer) return;
    float sx = 0.0f, sy = 0.0f, rhw = 0.0f;
    g_renderer->ProjectPoint(m_pos, viewMatrix, &sx, &sy, &rhw);
    const C3dVector cameraPos = viewMatrix.TransformPoint(m_pos);
    const float s = g_renderer->GetScreenScale(rhw);
    // The interface scale is divided out, so a screen scale of 2 at an interface scale of 2 is
    // stored as 1. A zero interface scale would divide by zero, and the plain scale is kept
    // instead.
    m_projectedScale = g_uiScale != 0.0f ? s / g_uiScale : s;
    // The body-only draw's size: the object's scale at its attack speed.
    const float h = m_scale * m_attackSpeedFactor * g_renderer->GetScreenXRatio();
    PickBox box;
    InitPickBox(box, static_cast<float>(g_renderer->m_width), static_cast<float>(g_renderer->m_height), 0.0f, 0.0f,
                rhw);
    bool drawn = false;
    const CActRes* act = GetLayerAct(0);
    const CSprRes* spr = GetLayerSpr(0);
    // Negative indices are refused before the casts to unsigned, which would turn -1 into a huge
    // index.
    if (act && spr && m_curAction >= 0 && m_curMotion >= 0 &&
        m_curMotion < act->GetMotionCount(static_cast<uint32_t>(m_curAction))) {
        const CMotion& motion =
            act->GetMotion(static_cast<uint32_t>(m_curAction), static_cast<uint32_t>(m_curMotion));
        const uint32_t* palette = spr->m_palette;
        // The number decides whether the name is valid at all. If the named palette cannot be
        // loaded, the sprite's own palette stays in use.
        if (m_usePaletteName != 0) {
            if (const CPaletteRes* named = PcDrawResource<CPaletteRes>(m_paletteName)) palette = named->m_palette;
        }
        for (size_t i = 0; i < motion.m_sprClips.size(); ++i) {
            const CSprClip& clip = motion.m_sprClips[i];
            if (clip.sprIndex == -1) continue;
            const CSprImage* image = spr->GetImage(clip.sprType, clip.sprIndex);
            if (!image) continue;
            LayerQuad quad;
            LayerBox layerBox;
            float bottomDepth = 0.0f, topDepth = 0.0f;
            uint32_t color = 0;
            if (!RenderSprite(static_cast<int32_t>(i), static_cast<int32_t>(i), s, clip, sx, sy, cameraPos, h,
                              bottomDepth, topDepth, image, quad, color, layerBox, 0.0f, 0.0f, false))
                continue;
            drawn = true;
            if (m_pickable) ExtendPickBox(box, quad);
            // The message carries the address of a quad that lives for this pass of the loop, so a
            // receiver must not keep the pointer. It is sent before DrawQuad, after the pick box
            // has taken the quad in.
            SendMsg(this, kPcMsgBodyClipDrawn, static_cast<int64_t>(reinterpret_cast<intptr_t>(&quad)));
            DrawQuad(quad, palette, kPcPlainFlags);
        }
    }
    if (drawn)
        UpdatePickRect(box, sx, sy);
    else
        SetScreenAnchor(sx, sy);
}

// Turns a drawing slot into a layer. Facings 2 to 5 walk c from 8 down to 0, the others from 17
// down to 9. With base action 8 and action 11 the facing is 3: slot 0 gives c 8, layer 6, and slot
// 8 gives c 0, layer 7. At facing 0 layer 7 comes first instead, so the shield changes sides with
// the facing.
int32_t CPc::GetLayerForPriority(const CImfRes* imf, int32_t slot, int32_t baseAction, int32_t action,
                                 int32_t motion) {
    const int32_t facing = action - baseAction;
    if (facing < 0 || facing > 7 || slot < 0 || slot >= 9) return kNoLayer;
    const int32_t c = (facing >= 2 && facing <= 5) ? 8 - slot : 17 - slot;
    // Two slots per facing ask the imf resource which layer goes there. Without one, or with a
    // negative answer, the slot is left empty through kNoLayer.
    const auto imfLayer = [&](int32_t priority) {
        const int32_t layer = imf ? imf->GetLayerByPriority(priority, action, motion) : -1;
        return layer < 0 ? kNoLayer : layer;
    };
    switch (c) {
    case 0: case 17: return 7;
    case 1: case 9: return imfLayer(1);
    case 2: case 10: return imfLayer(0);
    case 3: case 11: return 2;
    case 4: case 12: return 3;
    case 5: case 13: return 4;
    case 6: case 14: return 8;
    case 7: case 15: return 5;
    case 8: case 16: return 6;
    default: return kNoLayer;
    }
}

// The garment has two chances to be drawn, pass 0 and pass 1, and the script data picks one of
// them. Helm robes are left out because SetGarment loads them as layer 8.
void CPc::RenderRobe(int32_t pass, BodyLayerFrame& frame) {
    if (m_garmentId < 1 || m_helmRobe == 1 || (m_curAction >= 64 && m_curAction <= 71)) return;
    CClientData* data = InstanceCClientData();
    if (!data) return;
    const int32_t displayJob = GetDisplayJob();
    // The job number the script is asked about depends on the table in use. With the new table it
    // is the display job or its alternative form, otherwise the base job.
    const int32_t scriptJob = data->m_bNew2DLayerTable
                                  ? (m_altForm ? CClientData::GetAltFormJob(displayJob) : displayJob)
                                  : CClientData::GetBaseJob(displayJob);
    const bool onTop = charlayers::IsRobeOnTop(*data, m_garmentId, m_sex, scriptJob, m_curAction, m_curMotion);
    // onTop counts as 0 or 1 and must equal the pass. The counter still advances in the pass that
    // draws nothing, so layers after it get the same index in either case.
    if (static_cast<int32_t>(onTop) != pass) {
        ++frame.layerCounter;
        return;
    }
    if (m_sex == 0 && PcDrawJobIn(displayJob, {4086, 4087, 4112})) return;
    CResMgr* mgr = InstanceCResMgr();
    const std::string sprName = data->GetRobeSprName(displayJob, m_sex, m_garmentId, m_altForm != 0);
    const std::string actName = data->GetRobeActName(displayJob, m_sex, m_garmentId, m_altForm != 0);
    if (!mgr || sprName.empty() || actName.empty() || !mgr->IsExistString(sprName) || !mgr->IsExistString(actName))
        return;
    const CSprRes* spr = PcDrawResource<CSprRes>(sprName);
    const CActRes* act = PcDrawResource<CActRes>(actName);
    if (spr && act && m_curAction >= 0 && m_curMotion >= 0 &&
        static_cast<size_t>(m_curAction) < act->m_actions.size() &&
        m_curMotion < act->GetMotionCount(static_cast<uint32_t>(m_curAction))) {
        const CMotion& motion =
            act->GetMotion(static_cast<uint32_t>(m_curAction), static_cast<uint32_t>(m_curMotion));
        const int32_t blink = data->GetBlinkAlpha(m_garmentId);
        const bool nearCamera = CameraDistance() < 320.0f;
        for (const CSprClip& original : motion.m_sprClips) {
            if (original.sprIndex == -1) continue;
            const CSprImage* image = spr->GetImage(original.sprType, original.sprIndex);
            if (!image) continue;
            CSprClip clip = original;
            // The alpha is changed on a copy because the original clip belongs to the loaded
            // resource. The clamp keeps the cast to a byte from wrapping: 300 becomes 255, not 44.
            clip.a = static_cast<uint8_t>(std::clamp(blink, 0, 255));
            LayerQuad quad;
            LayerBox box;
            float bottomDepth = 0.0f, topDepth = 0.0f;
            uint32_t color = 0;
            if (!RenderSprite(frame.layerCounter, frame.layerCounter, frame.bodyScale, clip, frame.screenX,
                              frame.screenY, frame.worldPos, frame.spriteScale, bottomDepth, topDepth, image, quad,
                              color, box, 0.0f, 0.0f, false))
                continue;
            // The shifts add up and go to both depths alike, so the quad keeps its slant. In pass
            // 0 at latitude -40 or above, actions 58 to 61 cancel the first shift and end at 0.
            float shift = 0.0f;
            if (pass == 0 && CameraLatitude() >= -40.0f) shift -= 6.5e-6f;
            if (m_curAction >= 58 && m_curAction <= 61) shift += 6.5e-6f;
            if (pass == 1 && data->IsTopLayer(m_garmentId))
                shift += nearCamera ? 2.51e-4f : 1.1e-4f;
            quad.bottomDepth += shift;
            quad.topDepth += shift;
            uint32_t flags = kPcPlainFlags;
            // The garment goes in as layer 7. Of the effects limited to certain layers, that
            // number matches just the shade colouring, so the garment takes no additive body,
            // weapon copy or glow.
            ApplyLayerEffects(quad, clip, 7, box, frame.spriteScale, spr->m_palette, flags);
            if (CClientData::IsViewUpsideDown())
                DrawQuadMirrored(quad, spr->m_palette, flags, frame.screenX, frame.screenY);
            else
                DrawQuad(quad, spr->m_palette, flags);
        }
    }
    ++frame.layerCounter;
}

void CPc::RenderTransformedBody(BodyLayerFrame& frame) {
    if (GetTransformId() < 0 || !g_renderer) return;
    const CActRes* act = GetLayerAct(0);
    const CSprRes* spr = GetLayerSpr(0);
    InitPickBox(frame.pickBox, static_cast<float>(g_renderer->m_width), static_cast<float>(g_renderer->m_height),
                0.0f, 0.0f, frame.rhw);
    if (act && spr && !act->m_actions.empty()) {
        uint32_t action = static_cast<uint32_t>(std::max(0, m_curAction));
        uint32_t motionIndex = static_cast<uint32_t>(std::max(0, m_curMotion));
        // In state 3 or when frozen, the body holds the last motion of the state's action: 8
        // motions give index 7. The maximum keeps an action with no motions at 0 instead of -1.
        if (m_state == 3 || m_motionFrozen) {
            action = static_cast<uint32_t>(std::max(0, CGameActor::GetStateAction(m_state)));
            motionIndex = static_cast<uint32_t>(std::max(0, act->GetMotionCount(action) - 1));
        }
        // A motion without clips would leave nothing to draw, so action 0 stands in at the same
        // motion index.
        if (act->GetMotion(action, motionIndex).m_sprClips.empty()) action = 0;
        const CMotion& motion = act->GetMotion(action, motionIndex);
        const bool special = GetTransformId() == 1708;
        for (size_t i = 0; i < motion.m_sprClips.size(); ++i) {
            const CSprClip& clip = motion.m_sprClips[i];
            if (clip.sprIndex == -1) continue;
            const CSprImage* image = spr->GetImage(clip.sprType, clip.sprIndex);
            if (!image) continue;
            // For transformation 1708 each clip has its own index, while the clips of other bodies
            // share the layer counter.
            const int32_t index = special ? static_cast<int32_t>(i) : frame.layerCounter;
            LayerQuad quad;
            LayerBox box;
            float bottomDepth = 0.0f, topDepth = 0.0f;
            uint32_t color = 0;
            if (!RenderSprite(index, index, frame.bodyScale, clip, frame.screenX, frame.screenY, frame.worldPos,
                              frame.spriteScale, bottomDepth, topDepth, image, quad, color, box, 0.0f, 0.0f, false))
                continue;
            if (special) {
                if (m_state == 0 && i == 1) {
                    quad.bottomDepth += 8e-6f;
                    quad.topDepth += 8e-5f;
                }
            } else if (CameraDistance() <= 320.0f) {
                quad.bottomDepth -= 2.5e-6f;
                quad.topDepth -= 2.5e-6f;
            }
            NoteClipCount(static_cast<int32_t>(motion.m_sprClips.size()));
            if (m_pickable) ExtendPickBox(frame.pickBox, quad);
            frame.pickBoxValid = true;
            uint32_t flags = kPcPlainFlags;
            // The effects may move the quad and change its colour and flags, so they run before
            // the draw. The tint passes afterwards use the same moved quad and so land on the body
            // as drawn.
            ApplyLayerEffects(quad, clip, 0, box, frame.spriteScale, spr->m_palette, flags);
            if (CClientData::IsViewUpsideDown())
                DrawQuadMirrored(quad, spr->m_palette, flags, frame.screenX, frame.screenY);
            else
                DrawQuad(quad, spr->m_palette, flags);
            // The hit flash and the tints show on the monster body too.
            RenderTintPasses(quad, spr->m_palette);
        }
    }
    // A box that no clip extended spans the whole screen: put in the pick
    // tree it would let a click anywhere select the character.
    if (frame.pickBoxValid)
        UpdatePickRect(frame.pickBox, frame.screenX, frame.screenY);
    else
        SetScreenAnchor(frame.screenX, frame.screenY);
    m_renderFlagsConsumed = 1;
}

// Gives headgear and head layers another action's motion for certain jobs from action 88 on.
// substituteAction is written just when overridden comes back true, so test that first. The result
// is null if the current action or motion is negative and no substitute applies. The motion
// argument selects within the substitute, while m_curMotion decides whether there is one.
const CMotion* CPc::GetSpecialMotion(int32_t layer, const CActRes& act, int32_t& substituteAction, int32_t motion,
                                     bool& overridden) {
    overridden = false;
    const int32_t action = m_curAction;
    const int32_t frame = m_curMotion;
    const auto own = [&]() -> const CMotion* {
        if (action < 0 || frame < 0) return nullptr;
        return &act.GetMotion(static_cast<uint32_t>(action), static_cast<uint32_t>(frame));
    };
    if (m_altForm || layer < 1 || layer > 4 || action < 88) return own();
    if (!PcDrawJobIn(GetDisplayJob(), {4046, 4047, 4048, 4225, 4226, 4238, 4239, 4243, 4241, 4244})) return own();
    const bool male = m_sex == 1;
    int32_t substitute = -1;
    // (male, female) substitutes of motions 3, 4 and 5 for each pair of actions.
    struct Row {
        int32_t m3, m4, m5;  // male
        int32_t f3, f4, f5;  // female
    };
    // An entry of -1 means that frame keeps its own motion. At action 90 and frame 4 a male takes
    // 7 and a female 6; at frame 3 the male takes 6 and the female has no substitute.
    const auto pick = [&](const Row& row) {
        if (frame == 3) substitute = male ? row.m3 : row.f3;
        if (frame == 4) substitute = male ? row.m4 : row.f4;
        if (frame == 5) substitute = male ? row.m5 : row.f5;
    };
    if (action <= 89)
        pick({6, 5, -1, -1, 6, 5});
    else if (action <= 91)
        pick({6, 7, -1, -1, 6, 7});
    else if (action <= 93)
        pick({2, 1, -1, -1, 2, 1});
    else if (action <= 95)
        pick({2, 3, -1, -1, 2, 3});
    else if (frame == 1)
        substitute = action <= 97 ? 0 : action <= 99 ? 6 : 2;
    // Action 0 is a real substitute, so the test is for a negative value. At frame 1, action 96
    // gives 0, action 98 gives 6 and action 100 gives 2, while other frames from 96 on stay at -1.
    if (substitute < 0) return own();
    substituteAction = substitute;
    overridden = true;
    return &act.GetMotion(static_cast<uint32_t>(substitute), static_cast<uint32_t>(std::max(0, motion)));
}

// The alternative form or one of these eight bits is enough. Bit 15, which ApplyLayerEffects uses
// for the hovering mount, is not among them and does not count as riding here.
bool CPc::IsRiding() const {
    bool riding = m_altForm != 0;
    for (const int bit : {5, 19, 21, 22, 23, 24, 25, 26}) riding = riding || PcDrawOptionBit(m_optionWord, bit);
    return riding;
}

// Holds for base actions 0, 8, 16 and 64 while riding. The client data is asked about the headgear
// of the given layer, and a layer other than 3 or 4 means the bottom one. The fixed list applies
// to the mid headgear alone and still works without client data.
bool CPc::IsHeadgearIgnoringRiding(int32_t layer) {
    if (!IsRiding() || !PcDrawJobIn(m_baseAction, {0, 8, 16, 64})) return false;
    const int32_t viewId = layer == 3 ? m_accessoryTop : layer == 4 ? m_accessoryMid : m_accessoryBottom;
    const CClientData* data = InstanceCClientData();
    if (data && charlayers::IsIgnoredRidingState(*data, viewId)) return true;
    return PcDrawJobIn(m_accessoryMid,
                       {1582, 1656, 1669, 1705, 1715, 1741, 1754, 1756, 1757, 1804, 1812, 1815, 1818}) &&
           layer == 4;
}

// The offset is the difference between the first anchors of the base job's body and the headgear:
// a body y of -60 against -50 gives -10, which is upwards. AnchorsMatch has to pass before front()
// is used, since front() on an empty list is undefined.
int32_t CPc::GetRidingHeadgearOffset(const CMotion& headgearMotion) {
    const CClientData* data = InstanceCClientData();
    if (!data || m_curAction < 0 || m_curMotion < 0) return 0;
    const int32_t baseJob = CClientData::GetBaseJob(GetDisplayJob());
    const CActRes* body = PcDrawResource<CActRes>(data->GetBodyActName(baseJob, m_sex, m_bodyStyle, 0));
    if (!body) return 0;
    const CMotion& motion = body->GetMotion(static_cast<uint32_t>(m_curAction), static_cast<uint32_t>(m_curMotion));
    if (!charlayers::AnchorsMatch(motion, headgearMotion)) return 0;
    return motion.m_attachInfo.front().y - headgearMotion.m_attachInfo.front().y;
}

// Beyond a distance of 320, layers 2 and 4 keep the depths already in the quad.
// OffsetHeadgearDepth differs there: it writes the base depths back with a zero nudge.
void CPc::GetLayerDepthBias(int32_t layer, LayerQuad& quad, float depth, float secondDepth) const {
    const bool nearCamera = CameraDistance() < 320.0f;
    switch (layer) {
    case 2:
        if (nearCamera) NudgeDepths(quad, depth, secondDepth, 2.7e-5f, 2.7e-5f);
        break;
    case 3:
        if (nearCamera)
            NudgeDepths(quad, depth, secondDepth, 4e-5f, 1e-4f);
        else
            NudgeDepths(quad, depth, secondDepth, 0.0f, 4.5e-5f);
        break;
    case 4:
        if (nearCamera) NudgeDepths(quad, depth, secondDepth, 3e-5f, 3e-5f);
        break;
    default:
        break;
    }
}

void CPc::OffsetHeadgearDepth(int32_t layer, LayerQuad& quad, float depth, float secondDepth) const {
    const bool nearCamera = CameraDistance() < 320.0f;
    struct Pair {
        float depth, second;
    };
    // Both pairs start at zero, so a case that sets just the near pair puts the far quad at its
    // plain base depth.
    Pair nearPair{0.0f, 0.0f}, farPair{0.0f, 0.0f};
    switch (layer) {
    case 1:
        nearPair = {6e-6f, 6e-6f};
        break;
    case 2:
        if (PcDrawJobIn(m_accessoryBottom, {1041, 1478, 1488, 1499, 1358})) {
            nearPair = {8e-4f, 8e-4f};
            farPair = {1.9e-4f, 1.9e-4f};
        } else if (m_accessoryBottom == 1235) {
            nearPair = {8e-4f, 8e-4f};
            farPair = {1.3e-4f, 1.3e-4f};
        } else {
            nearPair = {2.7e-5f, 2.7e-5f};
        }
        break;
    case 3:
        nearPair = {4e-5f, 1e-4f};
        farPair = {0.0f, 4.5e-5f};
        break;
    case 4:
        // The top headgear is checked first, so with top 1485 the mid layer takes this pair
        // whatever mid headgear is worn.
        if (m_accessoryTop == 1485) {
            nearPair = {3.5e-4f, 6e-4f};
            farPair = {1e-5f, 1.5e-4f};
        } else if (m_accessoryMid == 1318) {
            nearPair = {2.5e-4f, 1e-4f};
            farPair = {5e-5f, 5e-5f};
        } else if (m_accessoryMid == 1354) {
            nearPair = {9e-5f, -5e-5f};
        } else if (m_accessoryMid == 1363) {
            nearPair = {4.27e-4f, 7.27e-4f};
            farPair = {7e-5f, 1.7e-4f};
        } else if (m_accessoryMid == 1582) {
            nearPair = {2e-4f, 2e-4f};
            farPair = {4e-5f, 6e-5f};
        } else {
            nearPair = {3e-5f, 3e-5f};
        }
        break;
    case 5:
        nearPair = farPair = {6e-5f, 6e-5f};
        break;
    default:
        return;
    }
    const Pair& chosen = nearCamera ? nearPair : farPair;
    NudgeDepths(quad, depth, secondDepth, chosen.depth, chosen.second);
    if (layer != 2) return;
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    bool upping = false;
    double nearOffset = 0.0, farOffset = 0.0;
    // Layer 2 can be overruled by the client script. If the call fails or reports no raising, the
    // pair chosen above stands.
    if (!CallDataScript(*data, "OffsetItemPos_GetUppingBottomItem", "d>bll", m_accessoryBottom, &upping, &nearOffset,
                        &farOffset) ||
        !upping)
        return;
    // A zero from the script means that no offset was given, and the built-in 2.5e-4 near or 1e-4
    // far is used. The result is added to the base depth and so replaces the pair set above.
    const float offset = nearCamera ? (nearOffset != 0.0 ? static_cast<float>(nearOffset) : 2.5e-4f)
                                    : (farOffset != 0.0 ? static_cast<float>(farOffset) : 1e-4f);
    quad.bottomDepth = depth + offset;
    quad.topDepth = secondDepth + offset;
}

// Runs once for a quad before its main draw. Copies are drawn here at once, while the quad and
// drawFlags are changed for the caller, who draws them afterwards. The order matters: the copies
// start from the quad before rise, descent and shade have moved or coloured it.
void CPc::ApplyLayerEffects(LayerQuad& quad, const CSprClip& clip, int32_t layer, const LayerBox& box,
                            float offsetH, const uint32_t* palette, uint32_t& drawFlags) {
    if (HiddenUnderStatus184(*this)) return;
    const uint32_t flags = m_renderFlags;
    if ((flags & PC_RF_ADDITIVE_BODY) && layer >= 0 && layer <= 4) drawFlags = kPcAdditiveFlags;
    if ((flags & PC_RF_ADDITIVE_WEAPON) && layer == 5) drawFlags = kPcAdditiveFlags;
    if ((flags & PC_RF_WEAPON_COPY) && layer == 5) {
        // The toggle flips with each weapon quad that gets here, so the additive copy shows on
        // every second one.
        m_weaponToggle ^= 1;
        if (m_weaponToggle) DrawQuad(quad, palette, kPcAdditiveFlags);
    }
    // A character on a hovering mount bobs: the quad and the copies drawn
    // from here on rise by the float offset.
    const float hover = PcDrawOptionBit(m_optionWord, 15) ? static_cast<float>(GetFloatOffset()) : 0.0f;
    const bool riseOrDescent = (flags & (PC_RF_RISE | PC_RF_DESCENT)) != 0;
    if ((flags & PC_RF_GLOW) && !riseOrDescent && layer >= 0 && layer <= 4) {
        // The counter moves once for each quad of layers 0 to 4, not once per frame, so a
        // character with more such quads pulses faster. It runs from 0 to 180 and then starts
        // again.
        if (++m_pulseCounter > kPcPulseSteps) m_pulseCounter = 0;
        const float t = PcPulse(m_pulseCounter);
        // Before ViewPixels converts them, the margins run from 3 to 4 for the inner copy and from
        // 5 to 7 for the outer one as t goes from 0 to 1.
        const float grow[2] = {ViewPixels(t + 3.0f), ViewPixels(2.0f * t + 5.0f)};
        const uint32_t colors[2] = {kPcGlowInnerColor, kPcGlowOuterColor};
        for (int i = 0; i < 2; ++i) {
            LayerQuad copy = EnlargedCopy(quad, grow[i]);
            Lift(copy, hover);
            copy.bottomDepth -= kPcGlowDepthDrop;
            copy.topDepth -= kPcGlowDepthDrop;
            copy.color = colors[i];
            DrawQuad(copy, palette, kPcAdditiveFlags);
        }
    }
    // Descent switches these copies off, but rise does not, unlike the glow above. If both colour
    // flags are set, the red one wins.
    if ((flags & (PC_RF_RED_COPIES | PC_RF_GREEN_COPIES)) && !(flags & PC_RF_DESCENT)) {
        const uint32_t rgb = (flags & PC_RF_RED_COPIES) ? 0x3737FFu : 0x056405u;
        const float factors[2] = {1.01f, 1.02f};
        // The depth offsets come to 2.5e-5 and 4e-5, so the larger copy has the larger offset.
        // They are added, while the glow's are subtracted.
        const float lifts[2] = {1e-5f + 1.5e-5f, 1e-5f + 3e-5f};
        for (int i = 0; i < 2; ++i) {
            LayerQuad copy = ScaledCopy(quad, factors[i]);
            Lift(copy, hover);
            if (!OnScreen(copy)) continue;
            copy.bottomDepth += lifts[i];
            copy.topDepth += lifts[i];
            copy.color = static_cast<uint32_t>(m_doubleGlowAlpha) << 24 | rgb;
            DrawQuad(copy, palette, kPcAdditiveFlags);
        }
    }
    if (!riseOrDescent) {
        const float afterimageStep = static_cast<float>(box.bottom - box.top) * 0.05f;
        LayerBox lifted = box;
        // The box moves by whole units, so a hover of 2.7 shifts it by 2, while the quads take the
        // full fraction. The step above comes from the height alone: a box 100 high gives 5.
        const int32_t rise = static_cast<int32_t>(hover);
        lifted.top -= rise;
        lifted.bottom -= rise;
        RenderAfterimages(quad, lifted, offsetH, quad.bottomDepth, quad.topDepth, palette, afterimageStep);
        RenderPulseRings(quad, lifted, offsetH, quad.bottomDepth, quad.topDepth, palette, drawFlags);
    }
    ShakeOffsets(quad, box, offsetH, 11, 5);
    if (flags & PC_RF_RISE) {
        // At counter 5 the quad has risen by 100 before conversion and its alpha is 155. From
        // counter 13 on, the alpha would be negative and is held at 0, since a negative value
        // would turn into a large one in the shifted colour.
        const float up = ViewPixels(20.0f * static_cast<float>(m_riseCounter));
        quad.top -= up;
        quad.bottom -= up;
        const int32_t alpha = std::max(0, 255 - 20 * m_riseCounter);
        quad.color = static_cast<uint32_t>(alpha) << 24 | 0xFFFFFFu;
    }
    if (flags & PC_RF_DESCENT) {
        const int32_t r = m_descentCounter;
        // The height starts at 500 before conversion and falls by 20 a step, reaching 0 at counter
        // 25. The maximum stops later steps from pushing the quad below its normal place.
        const float up = std::max(0.0f, ViewPixels(static_cast<float>(500 - 20 * r)));
        quad.top -= up;
        quad.bottom -= up;
        const int32_t alpha = r < 10 ? 0 : r < 26 ? 17 * r + 86 : 255;
        quad.color = static_cast<uint32_t>(alpha) << 24 | 0xFFFFFFu;
    }
    // The quad itself is lifted just here, because the glow and colour copies above were lifted on
    // their own. Lifting it earlier would raise them twice.
    Lift(quad, hover);
    // The shade comes last, so on layer 0 and layers 5 to 8 its colour and blend mode replace
    // those set by the earlier effects. Layers 1 to 4 keep theirs and are just moved down with the
    // rest.
    if (flags & PC_RF_SHADE) {
        if (layer == 0 || (layer >= 5 && layer <= 8)) {
            quad.color = 0x1E373737u;
            drawFlags = kPcAdditiveFlags;
        }
        const float down = ViewPixels(60.0f);
        quad.top += down;
        quad.bottom += down;
    }
}
