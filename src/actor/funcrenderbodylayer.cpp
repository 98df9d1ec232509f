/*
 * Draws a player character as a stack of sprite layers. Render projects the actor once into
 * m_frame, walks the priority slots and hands each chosen layer to DrawLayer, which finds the
 * motion, offset, palette and flags for its clips. Body, head and weapon quads are submitted at
 * once, while headgear quads wait in m_priorityMap until FlushPriorityLayers. The head has to be
 * drawn before the headgears that rest on it, because its shift against the body is kept in
 * m_headOffsetX and m_headOffsetY and added to theirs.
 */
#include "actor/funcrenderbodylayer.h"

#include <algorithm>
#include <cmath>

#include "3dlib/renderer.h"
#include "actor/gameactor.h"
#include "clientdata/clientdata.h"
#include "resource/actres.h"
#include "resource/imfres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"

namespace {

template <class T>
T* BodyLayerResource(const std::string& name) {
    // A resource of another type gives null through the cast, just as an empty name or no manager
    // does.
    CResMgr* mgr = InstanceCResMgr();
    return mgr && !name.empty() ? dynamic_cast<T*>(mgr->Get(name)) : nullptr;
}

// "이팩트\orcface.spr" and "이팩트\orcface.act": the head under option bit 11.
constexpr const char* kOrcFaceSpr = "\xC0\xCC\xC6\xD1\xC6\xAE\\orcface.spr";
constexpr const char* kOrcFaceAct = "\xC0\xCC\xC6\xD1\xC6\xAE\\orcface.act";

// These layers are anchored to the head and drawn through the priority queue; layer 8 is the
// garment shown this way.
bool IsHeadgearLayer(int32_t layer) { return layer == 2 || layer == 3 || layer == 4 || layer == 8; }

bool ActionInRange(const CActRes& act, int32_t action, int32_t motion) {
    return action >= 0 && motion >= 0 && static_cast<size_t>(action) < act.m_actions.size() &&
           motion < act.GetMotionCount(static_cast<uint32_t>(action));
}

// An offset divided by a clip zoom that is not 1 (truncated); a zoom that
// cannot divide leaves it.
int32_t UnzoomOffset(int32_t value, float zoom) {
    // An offset of 9 at zoom 2 becomes 4. Zero, NaN and infinite zooms leave the value as it is.
    if (zoom == 1.0f || !(std::fabs(zoom) > 0.0f) || !std::isfinite(zoom)) return value;
    const double result = static_cast<double>(value) / static_cast<double>(zoom);
    // Tested before the cast, because converting a double outside the int32 range is undefined and
    // a tiny zoom can produce one.
    if (!(result > -2147483648.0 && result < 2147483648.0)) return value;
    return static_cast<int32_t>(result);
}

}  // namespace

// Gives 0 for layers that are not headgear, which DrawLayer treats as no item.
int32_t FuncRenderBodyLayer::LayerItemId(int32_t layer) const {
    switch (layer) {
    case 2: return m_actor->m_accessoryBottom;
    case 3: return m_actor->m_accessoryTop;
    case 4: return m_actor->m_accessoryMid;
    case 8: return m_actor->m_garmentId;
    default: return 0;
    }
}

void FuncRenderBodyLayer::Render(const C3dMatrix& viewMatrix, int32_t drawMode, uint8_t drawSubMode) {
    if (!m_actor || !g_renderer) return;
    CPc& pc = *m_actor;
    m_frame.viewMatrix = viewMatrix;
    m_drawMode = drawMode;
    m_drawSubMode = drawSubMode;
    // This state outlives the call, so it is reset for each frame; an old head shift would
    // otherwise move the headgears of a frame whose head has no matching anchors.
    m_frame.layerCounter = 0;
    m_headOffsetX = m_headOffsetY = 0;
    m_headDrawn = 0;
    m_frame.pickBoxValid = false;
    m_lowerHeadgearIs331Or1931 = charlayers::HidesHead(pc.m_accessoryBottom) ? 1 : 0;

    m_frame.worldPos = viewMatrix.TransformPoint(pc.m_pos);
    g_renderer->ProjectPoint(pc.m_pos, viewMatrix, &m_frame.screenX, &m_frame.screenY, &m_frame.rhw);
    float bodyScale = g_renderer->GetScreenScale(m_frame.rhw);
    // Stored before the job's body scale is multiplied in; m_frame.bodyScale receives that factor
    // below. The test keeps a zero UI scale from dividing.
    pc.m_projectedScale = g_uiScale != 0.0f ? bodyScale / g_uiScale : bodyScale;
    pc.ApplyScalePulses(bodyScale);
    bodyScale *= CClientData::GetBodyScale(pc.GetDisplayJob());
    m_frame.bodyScale = bodyScale;
    m_frame.spriteScale =
        static_cast<float>(pc.m_offsetH) * pc.m_scale * g_renderer->GetScreenXRatio() * pc.m_projectedScale;

    // A transformed character is one monster sprite.
    if (pc.GetTransformId() >= 1) {
        // Ends the frame for this actor: no layer is walked and the pick box code below is not
        // reached.
        pc.RenderTransformedBody(m_frame);
        return;
    }
    // The robe has two calls: this one before any layer, and one with 1 from DrawLayer right after
    // the body.
    pc.RenderRobe(0, m_frame);
    m_layerOrder = BodyLayerResource<CImfRes>(pc.GetImfName());
    InitPickBox(m_frame.pickBox, static_cast<float>(g_renderer->m_width), static_cast<float>(g_renderer->m_height),
                0.0f, 0.0f, m_frame.rhw);

    const int32_t displayJob = pc.GetDisplayJob();
    bool headFirst = false;
    bool bodyAfterHead = false;
    for (int32_t slot = 8; slot >= 0; --slot) {
        const int32_t k = CPc::GetLayerForPriority(m_layerOrder, slot, pc.m_baseAction, pc.m_curAction,
                                                   pc.m_curMotion);
        // Stays true once the head's slot has come up, so the body's slot can tell whether the
        // head went before it.
        if (!headFirst) headFirst = k == 1;
        int32_t layer = CPc::kNoLayer;
        bool headgearRule = false;
        switch (k) {
        case 0:
            if (!headFirst) {
                layer = 0;
            } else {
                // With the head already passed, the body and layer 4 trade slots: the order 1, 0,
                // 2 draws head, layer 4, body, while 0, 1, 2 draws body, head, layer 4.
                bodyAfterHead = true;
                layer = 4;
                headgearRule = true;
            }
            break;
        case 2:
            if (bodyAfterHead) {
                layer = 0;
            } else {
                layer = 4;
                headgearRule = true;
            }
            break;
        case 4:
            // The order's numbers are not layer numbers here: its 4 means layer 2 and its 2
            // normally means layer 4.
            layer = 2;
            headgearRule = true;
            break;
        case 3:
            layer = 3;
            headgearRule = true;
            break;
        case 5:
        case 6:
        case 7:
            // Each of these tests leaves layer at kNoLayer, so the slot is skipped: all three
            // layers outside weapon actions, layer 7 for three display jobs, layers 5 and 6 for
            // outfit 1.
            if (!CPc::IsWeaponDrawAction(pc.m_curAction)) break;
            if (k == 7 && (displayJob == 4086 || displayJob == 4087 || displayJob == 4112)) break;
            if (k != 7 && pc.m_outfit == 1) break;
            layer = k;
            break;
        case 1:
            layer = 1;
            break;
        case 8:
            // Sets no headgearRule, so this layer may come before the head and then adds a head
            // shift of zero.
            if (pc.m_helmRobe) layer = 8;
            break;
        default:
            break;
        }
        if (layer == CPc::kNoLayer) continue;
        // A headgear whose slot comes before the head is left out of this frame, since the head's
        // shift is not known yet.
        if (headgearRule && !m_headDrawn) continue;
        DrawLayer(layer, slot);
    }
    // Has to follow the whole loop, because the queued depths are worked out from all the
    // headgears together.
    FlushPriorityLayers();

    // Without a single prepared clip there is no box to store, only the projected anchor point.
    if (m_frame.pickBoxValid)
        pc.UpdatePickRect(m_frame.pickBox, m_frame.screenX, m_frame.screenY);
    else
        pc.SetScreenAnchor(m_frame.screenX, m_frame.screenY);
    pc.m_renderFlagsConsumed = 1;
}

bool FuncRenderBodyLayer::GetLayerResources(int32_t layer, CSpriteResPair& out) const {
    out = CSpriteResPair(m_actor->GetLayerSpr(layer), m_actor->GetLayerAct(layer));
    // The layer's own pair must be complete even when the head is about to be replaced by the orc
    // face.
    if (!out.Complete()) return false;
    if (layer == 1 && ((static_cast<uint32_t>(m_actor->m_optionWord) >> 11) & 1u)) {
        out = CSpriteResPair(BodyLayerResource<CSprRes>(kOrcFaceSpr), BodyLayerResource<CActRes>(kOrcFaceAct));
    }
    return out.Complete();
}

std::string FuncRenderBodyLayer::GetLayerEventText(int32_t layer, const CMotion& motion, const CActRes& act) const {
    if (layer != 6 || motion.m_eventId == -1 || motion.m_eventId < 0) return {};
    std::string text = act.GetSoundName(static_cast<uint32_t>(motion.m_eventId));
    // An event name with ".wav" in it is a sound, not text to show.
    if (text.find(".wav") != std::string::npos) text.clear();
    return text;
}

// Works out where a layer sits relative to the body. The head's result is also remembered for
// later headgears. clip and image are in-out: a synchronised headgear motion replaces both, so the
// caller has to use them only after this call.
charlayers::LayerOffset FuncRenderBodyLayer::GetAnchorOffset(int32_t layer, const CSprClip*& clip, uint32_t clipIndex,
                                                             const CSpriteResPair& pair, const CMotion& motion,
                                                             const CSprImage*& image, bool overridden,
                                                             int32_t overrideAction, int32_t overrideMotion) {
    CPc& pc = *m_actor;
    // Negative values are raised to 0 before the cast, which would turn -1 into a huge index.
    const uint32_t action = static_cast<uint32_t>(std::max(0, pc.m_curAction));
    const uint32_t frame = static_cast<uint32_t>(std::max(0, pc.m_curMotion));
    if (layer == 1) {
        const CActRes* bodyAct = pc.GetLayerAct(0);
        if (!bodyAct) return {};
        const CMotion& body = bodyAct->GetMotion(action, frame);
        if (!charlayers::AnchorsMatch(body, motion)) return {};
        const charlayers::LayerOffset shift = charlayers::AnchorShift(body, motion);
        m_headOffsetX = shift.x;
        m_headOffsetY = shift.y;
        return shift;
    }
    if (!IsHeadgearLayer(layer)) return {};

    const CMotion* layerMotion = &motion;
    const CActRes* headAct = pc.GetLayerAct(1);
    if (const CClientData* data = InstanceCClientData(); data && headAct) {
        const CMotion& synced = charlayers::SyncedHeadgearMotion(*data, headAct, *pair.action, pc.m_curAction,
                                                                 pc.m_curMotion, pc.m_motionStartTime, motion);
        // Comparing addresses tells whether another motion was chosen. Clip and image then follow
        // it, so the offset and the picture come from the same frame.
        if (&synced != &motion) {
            layerMotion = &synced;
            const CSprClip& other = synced.GetClip(clipIndex);
            clip = &other;
            if (other.sprIndex != -1) image = pair.sprite->GetImage(other.sprType, other.sprIndex);
        }
    }
    charlayers::LayerOffset offset;
    if (headAct) {
        // An overridden layer is matched with the head's frame of the same override, not with its
        // current frame.
        const CMotion& head = overridden ? headAct->GetMotion(static_cast<uint32_t>(std::max(0, overrideAction)),
                                                              static_cast<uint32_t>(std::max(0, overrideMotion)))
                                         : headAct->GetMotion(action, frame);
        offset = charlayers::AnchorShift(head, *layerMotion);
    }
    // A headgear adds two shifts, its own against the head and the head's against the body: (1,
    // -5) and (2, -3) give (3, -8), which a clip zoom of 2 turns into (1, -4).
    offset.x += m_headOffsetX;
    if (pc.IsHeadgearIgnoringRiding(layer))
        offset.y += pc.GetRidingHeadgearOffset(*layerMotion);
    else
        offset.y += m_headOffsetY;
    offset.x = UnzoomOffset(offset.x, clip->zoomX);
    offset.y = UnzoomOffset(offset.y, clip->zoomY);
    return offset;
}

void FuncRenderBodyLayer::DrawLayer(int32_t layer, int32_t slot) {
    CPc& pc = *m_actor;
    CSpriteResPair pair;
    if (!GetLayerResources(layer, pair)) return;
    const CActRes& act = *pair.action;
    // Checked against this layer's own action file, which may hold fewer actions or frames than
    // the body's.
    if (!ActionInRange(act, pc.m_curAction, pc.m_curMotion)) return;

    int32_t overrideAction = pc.m_curAction;
    bool overridden = false;
    const CMotion* motion = pc.GetSpecialMotion(layer, act, overrideAction, 0, overridden);
    if (!motion) return;
    const int32_t overrideMotion = overridden ? 0 : pc.m_curMotion;

    // A sound event passes an empty text on; a motion without an event leaves the text alone.
    if (layer == 6 && motion->m_eventId != -1) pc.SetEventText(GetLayerEventText(layer, *motion, act));

    // Headgears with a whole multiple of the head's frames play that many
    // frames per head frame.
    if (IsHeadgearLayer(layer)) {
        const CActRes* headAct = pc.GetLayerAct(1);
        const uint32_t action = static_cast<uint32_t>(pc.m_curAction);
        const int32_t h = headAct ? headAct->GetMotionCount(action) : 0;
        const int32_t n = act.GetMotionCount(action);
        // With 3 head frames and 9 here the ratio is 3, so head frame 2 picks frame 6. This also
        // replaces a special motion chosen above.
        if (h > 0 && n > 0 && h < n && n % h == 0)
            motion = &act.GetMotion(action, static_cast<uint32_t>(pc.m_curMotion * (n / h)));
    }

    const CClientData* data = InstanceCClientData();
    const int32_t itemId = LayerItemId(layer);
    const int32_t baseDirection = pc.m_curAction - pc.m_baseAction;
    int32_t direction = baseDirection;
    // A turned head shifts the direction by one sector with wraparound, so 7 plus 1 is 0. Only the
    // Doram offset uses it; the priority lookup takes baseDirection.
    if (pc.m_headDirection == 1) direction += 1;
    if (pc.m_headDirection == 2) direction -= 1;
    if (direction < 0) direction = 7;
    if (direction > 7) direction = 0;
    const bool doram = CClientData::IsDoramJob(pc.GetJob());

    const uint32_t clipCount = static_cast<uint32_t>(motion->m_sprClips.size());
    for (uint32_t c = 0; c < clipCount; ++c) {
        // The head is clip 1 of its motion, layer 7 draws all its clips, and every other layer
        // only clip 0.
        if (layer == 1 ? c != 1 : (layer != 7 && c != 0)) continue;
        const CSprClip* clip = &motion->m_sprClips[c];
        if (clip->sprIndex == -1) continue;
        const CSprImage* image = pair.sprite->GetImage(clip->sprType, clip->sprIndex);

        charlayers::LayerOffset offset;
        if (doram && data) offset += charlayers::GetDoramOffset(*data, itemId, direction, pc.GetSex());
        offset += GetAnchorOffset(layer, clip, c, pair, *motion, image, overridden, overrideAction, overrideMotion);
        // Set before the image test: the shift is already stored, so headgears can be placed even
        // if the head has no picture.
        if (layer == 1) m_headDrawn = 1;
        if (!image) continue;
        float x = static_cast<float>(offset.x), y = static_cast<float>(offset.y);
        pc.SpinOffset(1, x, y, x, y);

        LayerQuad quad;
        LayerBox box;
        float bottomDepth = 0.0f, topDepth = 0.0f;
        uint32_t color = 0;
        if (!pc.RenderSprite(m_frame.layerCounter, slot, m_frame.bodyScale, *clip, m_frame.screenX, m_frame.screenY,
                             m_frame.worldPos, m_frame.spriteScale, bottomDepth, topDepth, image, quad, color, box, x,
                             y, false))
            continue;
        if (IsHeadgearLayer(layer))
            pc.GetLayerDepthBias(layer, quad, quad.bottomDepth, quad.topDepth);
        else
            pc.OffsetHeadgearDepth(layer, quad, quad.bottomDepth, quad.topDepth);

        const uint32_t* palette = pair.sprite->m_palette;
        if (layer == 0 && pc.m_usePaletteName >= 1) {
            // The sprite's own palette stays in use when the named one cannot be loaded.
            if (const CPaletteRes* named = BodyLayerResource<CPaletteRes>(pc.m_paletteName)) palette = named->m_palette;
        } else if (layer == 1 && pc.m_headPalette >= 1) {
            if (const CPaletteRes* named = BodyLayerResource<CPaletteRes>(pc.GetHeadPaletteName()))
                palette = named->m_palette;
        }

        uint32_t flags = 0x101;
        bool pickable = layer == 0 || layer == 1;
        if (layer == 2 || layer == 3 || layer == 8) {
            flags = 1;
        } else if (layer == 4) {
            flags = pc.m_accessoryMid == 185 ? 0x11 : 1;
        } else if ((quad.color >> 24) == 0xFF && m_drawMode == 1) {
            if (m_drawSubMode == 1 && layer == 5) {
                flags = 5;
                pickable = false;
            } else if (m_drawSubMode == 2 && (layer == 0 || layer == 1)) {
                flags = 0x11;
            }
        }
        if (pickable && pc.m_pickable) ExtendPickBox(m_frame.pickBox, quad);
        ++m_frame.layerCounter;
        m_frame.pickBoxValid = true;
        pc.ApplyLayerEffects(quad, *clip, layer, box, m_frame.spriteScale, palette, flags);

        if (IsHeadgearLayer(layer)) {
            if (itemId <= 0 || !data) continue;
            const int32_t priority = charlayers::GetLayerPriority(*data, baseDirection, layer, itemId);
            // Queued instead of drawn, so headgears are ordered by priority and not by slot. The
            // entry keeps only a pointer to the palette, which has to stay loaded until the flush.
            if (priority != charlayers::kNoPriority) m_priorityMap.Enter(priority, QueuedLayer{quad, palette, flags});
            continue;
        }
        // A lower headgear of view 331 or 1931 takes the head's place.
        if (!(layer == 1 && m_lowerHeadgearIs331Or1931)) SubmitLayerQuad(quad, palette, flags);
        // Reached at most once per body draw, as the body uses clip 0 alone.
        if (layer == 0) pc.RenderRobe(1, m_frame);
    }
}

// The tint passes come after the plain quad and reuse its geometry and palette.
void FuncRenderBodyLayer::SubmitLayerQuad(const LayerQuad& quad, const uint32_t* palette, uint32_t flags) {
    if (CClientData::IsViewUpsideDown())
        m_actor->DrawQuadMirrored(quad, palette, flags, m_frame.screenX, m_frame.screenY);
    else
        m_actor->DrawQuad(quad, palette, flags);
    m_actor->RenderTintPasses(quad, palette);
}

void FuncRenderBodyLayer::FlushPriorityLayers() {
    const auto queued = m_priorityMap.Entries();
    float nearest = 0.0f, nearestSecond = 0.0f;
    bool first = true;
    for (const auto& [priority, entry] : queued) {
        // The first entry seeds both maxima; starting from 0 would give a wrong result if all
        // depths were negative.
        nearest = first ? entry.quad.bottomDepth : std::max(nearest, entry.quad.bottomDepth);
        nearestSecond = first ? entry.quad.topDepth : std::max(nearestSecond, entry.quad.topDepth);
        first = false;
    }
    float step = 0.0f;
    for (auto& [priority, entry] : queued) {
        // Every headgear moves to the largest depth found plus a growing step: 0.2, 0.5 and 0.3
        // become 0.5, 0.5 plus one step and 0.5 plus two, so the queue's order decides and not the
        // depths they came with.
        entry.quad.bottomDepth = nearest + step;
        entry.quad.topDepth = nearestSecond + step;
        SubmitLayerQuad(entry.quad, entry.palette, entry.flags);
        step += kPriorityDepthStep;
    }
    // Emptied here so that the next frame does not draw these quads again.
    m_priorityMap.Clear();
}
