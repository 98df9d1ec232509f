// The compositor's drawing: the camera (its own for windows, the game view's
// for actors), the layer slots, the visit of the draw positions with the
// head offsets and frame stepping, the headgears in script order and the
// robe passes behind and in front of the body.
#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "3dlib/matrix.h"
#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "app/modemgr.h"
#include "clientdata/characterlayers.h"
#include "clientdata/clientdata.h"
#include "contents/uiresource/uiresourcemgr.h"
#include "gamemode/gamecamera.h"
#include "gamemode/gamemode.h"
#include "resource/actres.h"
#include "resource/imfres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"
#include "ui/windows/characterrender.h"

namespace {

constexpr float kComposeDegToRad = 3.141592f / 180.0f;
constexpr int32_t kComposeJob22 = 22;
// The highest slot id is 8, so nine entries let a slot id index the array directly. Entries 5 to 7
// belong to no slot and stay null.
constexpr int32_t kComposeSlotCount = 9;
// Render flags of the primitives: the body, head and shadow are picked.
constexpr uint32_t kComposeFlagsPicked = 257, kComposeFlagsPlain = 1, kComposeFlagsNone = 0;
// A middle headgear with this view id gets render flags 0 where the other middle headgears get 1.
constexpr int32_t kComposeMiddleWithoutFlags = 185;
// The robe pass behind, under a steep game camera, and the sitting actions
// pull the robe a little.
constexpr float kComposeRobeRhwStep = 0.0000065f;
constexpr float kComposeSteepPitch = -40.0f;
// An action index is eight times the action number plus the direction, so 64 to 71 is action 8 in
// its eight directions. DrawRobePass draws nothing there.
constexpr int32_t kComposeNoRobeActionFirst = 64, kComposeNoRobeActionLast = 71;
// 58 is 7 * 8 + 2 and 61 is 7 * 8 + 5: action 7, but only in directions 2 to 5.
constexpr int32_t kComposeRobeRaisedFirst = 58, kComposeRobeRaisedLast = 61;
// Middle headgears that keep the base job's head height on mounts.
constexpr std::array<int32_t, 13> kComposeRidingMiddles = {1582, 1656, 1669, 1705, 1715, 1741, 1754,
                                                          1756, 1757, 1804, 1812, 1815, 1818};

// Null stands for every failure alike: an empty name, no resource manager, or a resource of
// another type, which the dynamic_cast rejects. Callers must test the result, and since they only
// borrow the pointer they never delete it.
template <typename T>
T* ComposeCached(const std::string& name) {
    CResMgr* resources = InstanceCResMgr();
    if (name.empty() || !resources) return nullptr;
    return dynamic_cast<T*>(resources->GetFromString(name));
}

// Null whenever the current mode is not the game mode, so callers must cope without a view. The
// mode keeps ownership.
CView* ComposeGameView() {
    CModeMgr* modes = InstanceCModeMgr();
    auto* game = modes ? dynamic_cast<CGameMode*>(modes->GetCurrentMode()) : nullptr;
    return game ? game->m_view.get() : nullptr;
}

}  // namespace

// A layer needs both files. Compose skips a slot when either pointer is null, which is also how
// unused slots drop out.
struct CCharacterRender::ComposeSlot {
    CActRes* action = nullptr;
    CSprRes* sprite = nullptr;
};

// The state of one drawing, shared by Prepare, Compose and the robe passes. The caller sets the
// view matrix and the output list first, Prepare derives the projection, depth and scale from
// them, and Compose then only reads those.
struct CCharacterRender::ComposeFrame {
    bool window = false;
    C3dMatrix view;
    C3dVector viewPoint;
    float screenX = 0.0f, screenY = 0.0f, rhw = 0.0f, scale = 0.0f;
    QuadDepthValues depth;
    // Becomes n in BuildLayerQuad, whose depth bias holds (n + 3) * depthStep. With a step of
    // 0.000009, layer 0 gets 0.000027 and layer 1 gets 0.000036, so each later layer lies slightly
    // nearer. It must keep counting across the layers and the robe passes.
    int32_t layerCount = 0;
    bool pick = false;
    int32_t drawn = 0;
    Output* out = nullptr;
};

int32_t CCharacterRender::BodyJob() const {
    return m_alternateForm == 1 ? CClientData::GetAltFormJob(m_renderJob) : m_renderJob;
}

// Returns an empty name when the client data or the resource names are unavailable, which
// ComposeCached turns into a null file. The form has no effect on job 22 in windows.
std::string CCharacterRender::BodyFileName(bool window, int32_t kind, int32_t form) const {
    // Window drawing of job 22 takes the job's own body files in the head
    // job's race folder.
    if (window && m_renderJob == kComposeJob22) {
        const CUIResourceMgr* names = InstanceCUIResourceMgr();
        return names ? names->GetBodyResNameEx(kind, m_headJob, kComposeJob22, m_sex, 0) : std::string();
    }
    const CClientData* data = InstanceCClientData();
    if (!data) return {};
    return kind == 0 ? data->GetBodyActName(BodyJob(), m_sex, m_bodyCostume, form)
                     : data->GetBodySprName(BodyJob(), m_sex, m_bodyCostume, form);
}

// The body and the head have no view id and give 0. Compose enters only layers with an id of 1 or
// more into the headgear order.
int32_t CCharacterRender::ViewIdOf(int32_t id) const {
    switch (id) {
        case kSlotBottomHeadgear: return m_headgearBottom;
        case kSlotTopHeadgear: return m_headgearTop;
        case kSlotMiddleHeadgear: return m_headgearMid;
        case kSlotRobeAsHeadgear: return m_robe;
        default: return 0;
    }
}

uint32_t CCharacterRender::RenderFlagsOf(int32_t id) const {
    switch (id) {
        case kSlotBottomHeadgear:
        case kSlotTopHeadgear:
        case kSlotRobeAsHeadgear: return kComposeFlagsPlain;
        case kSlotMiddleHeadgear:
            return m_headgearMid == kComposeMiddleWithoutFlags ? kComposeFlagsNone : kComposeFlagsPlain;
        default: return kComposeFlagsPicked;
    }
}

bool CCharacterRender::IsRidingIgnoredHeadgear(int32_t id) const {
    // Splits the index into direction and action number: 19 gives direction 3 and action 2. Only
    // actions 0, 1, 2 and 8 can qualify.
    const int32_t direction = m_actionIndex % 8;
    const int32_t actionNumber = (m_actionIndex - direction) / 8;
    if (actionNumber != 0 && actionNumber != 1 && actionNumber != 2 && actionNumber != 8) return false;
    if (const CClientData* data = InstanceCClientData()) {
        const int32_t viewId = id == kSlotTopHeadgear ? m_headgearTop
                               : id == kSlotMiddleHeadgear ? m_headgearMid
                                                           : m_headgearBottom;
        if (charlayers::IsIgnoredRidingState(*data, viewId)) return true;
    }
    if (id != kSlotMiddleHeadgear) return false;
    if (std::find(kComposeRidingMiddles.begin(), kComposeRidingMiddles.end(), m_headgearMid) ==
        kComposeRidingMiddles.end())
        return false;
    // From the fixed list, action 8 counts only at index 64, its direction 0, while the client
    // data's list above applies to all eight directions.
    return actionNumber <= 2 || m_actionIndex == 64;
}

// Measures how far the head's anchor must move to meet the anchor of the base job's body, and
// returns only the vertical part. Compose uses it in place of m_headOffsetY. Missing data, a
// missing body file or anchors that do not match give 0.
int32_t CCharacterRender::GetRidingHeadYOffset(const CMotion& headMotion) const {
    const CClientData* data = InstanceCClientData();
    if (!data) return 0;
    const int32_t baseJob = CClientData::GetBaseJob(m_renderJob);
    const CActRes* body = ComposeCached<CActRes>(data->GetBodyActName(baseJob, m_sex, m_bodyCostume, 0));
    if (!body) return 0;
    // Clamped before the cast, because a negative index would turn into a huge unsigned one.
    const CMotion& bodyMotion = body->GetMotion(static_cast<uint32_t>(std::max(m_actionIndex, 0)),
                                                static_cast<uint32_t>(std::max(m_motionIndex, 0)));
    if (!charlayers::AnchorsMatch(bodyMotion, headMotion)) return 0;
    return charlayers::AnchorShift(bodyMotion, headMotion).y;
}

void CCharacterRender::RenderForWindow(std::vector<RenderQuadPrim*>& prims) {
    prims.clear();
    ComposeFrame frame;
    frame.window = true;
    C3dMatrix rotation, yaw;
    rotation.MakeXRotation(m_cameraPitch * kComposeDegToRad);
    yaw.MakeYRotation(m_cameraYaw * kComposeDegToRad);
    rotation.MakeProduct(rotation, yaw);
    const C3dVector position{m_x, m_y, m_z};
    // The eye circles the origin at the camera distance. The character's position enters only as
    // the look-at target, so moving the character turns the view and leaves the eye in place.
    const C3dVector eye = rotation.TransformPoint(C3dVector{0.0f, 0.0f, -m_cameraDistance});
    frame.view.MakeLookAt(eye, position, C3dVector{m_upX, m_upY, m_upZ});
    // Compose writes pairs with render flags. Windows have no use for the flags, so the pairs go
    // to a local list and only the primitives are handed on.
    Output out;
    frame.out = &out;
    if (!Prepare(frame, position, true)) return;
    Compose(frame);
    // Every primitive of a drawing is a quad (MakeQuadPrim's).
    for (const auto& [flags, prim] : out) prims.push_back(static_cast<RenderQuadPrim*>(prim));
}

void CCharacterRender::RenderForActor(std::vector<std::pair<uint32_t, RenderPrim*>>& pairs, bool pick,
                                      int32_t& drawn) {
    // Both results are reset before the first early return, so a caller never sees those of the
    // previous drawing.
    pairs.clear();
    drawn = 0;
    CView* view = ComposeGameView();
    if (!view || !g_renderer) return;
    ComposeFrame frame;
    frame.view = view->m_viewMatrix;
    frame.pick = pick;
    frame.out = &pairs;
    if (!Prepare(frame, C3dVector{m_x, m_y, m_z}, false)) return;
    Compose(frame);
    drawn = frame.drawn;
}

// Must succeed before Compose runs, since every quad is built from the screen position, view depth
// and scale set here. It fails only without a renderer.
bool CCharacterRender::Prepare(ComposeFrame& frame, const C3dVector& position, bool window) {
    if (!g_renderer) return false;
    frame.viewPoint = frame.view.TransformPoint(position);
    if (window) {
        // The offsets are added to the target size before projecting, and the sum loses its
        // fraction: a height of 100 with the default offset of 80 passes 180.
        g_renderer->ProjectPointInView(position, frame.view, &frame.screenX, &frame.screenY, &frame.rhw,
                                        static_cast<int>(static_cast<float>(m_targetWidth) + m_screenOffsetX),
                                       static_cast<int>(static_cast<float>(m_targetHeight) + m_screenOffsetY));
    } else {
        g_renderer->ProjectPoint(position, frame.view, &frame.screenX, &frame.screenY, &frame.rhw);
        // Only actor drawing stores the screen position; a window drawing leaves the stored one
        // untouched.
        m_screenX = frame.screenX;
        m_screenY = frame.screenY;
    }
    frame.depth = CurrentQuadDepthValues();
    // Starts inside out, with left and top at the screen's far edges and right and bottom at 0, so
    // that the min and max steps in Compose can grow it around the first layer. If no layer is
    // picked it stays inside out.
    if (!window) m_pickRect = PickRect{frame.depth.screenWidth, frame.depth.screenHeight, 0.0f, 0.0f, frame.rhw};
    frame.scale = g_renderer->GetScreenScale(frame.rhw) * CClientData::GetBodyScale(m_renderJob);
    return true;
}

// The output order is the drawing order: shadow, robe behind, body and head as visited with the
// front robe straight after the body, then the headgears by priority. The head's visit also leaves
// offsets that the headgears need.
void CCharacterRender::Compose(ComposeFrame& frame) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    const int32_t imfJob = frame.window ? m_headJob : m_renderJob;
    const CImfRes* imf = ComposeCached<CImfRes>(data->GetImfName(imfJob, m_sex));
    if (m_shadow == 1)
        if (RenderQuadPrim* shadow = MakeShadowPrim(frame.view, 1.0f)) frame.out->emplace_back(kComposeFlagsPicked, shadow);
    DrawRobePass(frame, false);

    // The slots.
    std::array<ComposeSlot, kComposeSlotCount> slots;
    const int32_t headJob = frame.window ? m_headJob : m_renderJob;
    // Window drawing takes the player's own mado form (the body mode that
    // status 1149 keeps); actor drawing the plain form.
    const int32_t form = frame.window ? data->m_playerBodyMode : 0;
    slots[kSlotBody] = ComposeSlot{ComposeCached<CActRes>(BodyFileName(frame.window, 0, form)),
                                   ComposeCached<CSprRes>(BodyFileName(frame.window, 1, form))};
    // One variable goes through both name calls and is stored back, so the accessory and palette
    // names below use the same hair style as the head files.
    int32_t hairStyle = m_hairStyle;
    const std::string headAct = data->GetHeadActName(headJob, m_sex, hairStyle);
    const std::string headSpr = data->GetHeadSprName(headJob, m_sex, hairStyle);
    m_hairStyle = hairStyle;
    slots[kSlotHead] = ComposeSlot{ComposeCached<CActRes>(headAct), ComposeCached<CSprRes>(headSpr)};
    for (int32_t id : {kSlotBottomHeadgear, kSlotTopHeadgear, kSlotMiddleHeadgear}) {
        const int32_t viewId = ViewIdOf(id);
        slots[static_cast<size_t>(id)] =
            ComposeSlot{ComposeCached<CActRes>(data->GetAccessoryActName(m_renderJob, m_sex, viewId, m_hairStyle)),
                        ComposeCached<CSprRes>(data->GetAccessorySprName(m_renderJob, m_sex, viewId, m_hairStyle))};
    }
    // Otherwise slot 8 keeps its null pointers and the visit passes over it.
    if (m_robeAsHeadgear == 1)
        slots[kSlotRobeAsHeadgear] =
            ComposeSlot{ComposeCached<CActRes>(data->GetAccessoryActName(m_renderJob, m_sex, m_robe, m_hairStyle)),
                        ComposeCached<CSprRes>(data->GetAccessorySprName(m_renderJob, m_sex, m_robe, m_hairStyle))};

    // A hidden head is still visited, because the headgears need its offsets; only its primitive
    // is left out.
    const bool hideHead = charlayers::HidesHead(m_headgearBottom);
    const bool doram = CClientData::IsDoramJob(m_renderJob);
    // Keeps the direction within 0 to 7 for a negative index too: -3 % 8 is -3, and adding 8 gives
    // 5.
    const int32_t direction = ((m_actionIndex % 8) + 8) % 8;
    const auto action = static_cast<uint32_t>(std::max(m_actionIndex, 0));
    const auto motionIndex = static_cast<uint32_t>(std::max(m_motionIndex, 0));
    const ComposeSlot& head = slots[kSlotHead];
    // Headgears hang on the head, so those visited before it, or without one, are skipped. It is
    // set once the head has a usable clip, even if the image turns out to be missing.
    bool headDrawn = false;
    struct HeadgearEntry {
        LayerQuad quad;
        const CSprImage* image;
        const uint32_t* palette;
        uint32_t flags;
    };
    // Headgears are collected instead of emitted, because their order comes from the priorities in
    // the layer scripts and not from the visit.
    charlayers::HeadgearOrder<HeadgearEntry> headgears;

    for (int32_t id : VisitOrder(imf, m_actionIndex, m_motionIndex)) {
        const ComposeSlot& slot = slots[static_cast<size_t>(id)];
        if (!slot.action || !slot.sprite) continue;
        const bool headgear = id != kSlotBody && id != kSlotHead;
        if (headgear && !headDrawn) continue;
        const int motionCount = slot.action->GetMotionCount(action);
        // A layer with too few motions is left out for this frame instead of being read past its
        // end.
        if (static_cast<int>(motionIndex) >= motionCount) continue;
        const CMotion* motion = &slot.action->GetMotion(action, motionIndex);
        if (headgear && head.action) {
            const int h = head.action->GetMotionCount(action), g = motionCount;
            // A headgear with a whole multiple of the head's motions is stepped faster to keep
            // pace: with 3 head motions and 9 headgear motions, motion 2 becomes 2 * (9 / 3) = 6.
            // The index stays in range because headDrawn already proves that motionIndex is below
            // h.
            if (h > 0 && h < g && g % h == 0)
                motion = &slot.action->GetMotion(action, motionIndex * static_cast<uint32_t>(g / h));
        }
        // The head's picture is in the second clip of its motion; every other layer uses the
        // first.
        const CSprClip* clip = &motion->GetClip(id == kSlotHead ? 1 : 0);
        if (clip->sprIndex == -1) continue;
        if (id == kSlotHead) headDrawn = true;
        const CSprImage* image = slot.sprite->GetImage(clip->sprType, clip->sprIndex);
        if (!image) continue;

        charlayers::LayerOffset offset;
        if (doram) offset = charlayers::GetDoramOffset(*data, ViewIdOf(id), direction, m_sex);
        if (id == kSlotHead) {
            // The anchor comes from the body's plain form 0 file, whatever form is drawn.
            const CActRes* bodyAct = ComposeCached<CActRes>(BodyFileName(frame.window, 0, 0));
            if (bodyAct) {
                const CMotion& bodyMotion = bodyAct->GetMotion(action, motionIndex);
                if (charlayers::AnchorsMatch(bodyMotion, *motion)) {
                    const charlayers::LayerOffset shift = charlayers::AnchorShift(bodyMotion, *motion);
                    // Stored in members because the headgears visited later add them to their own
                    // offsets. If the anchors do not match, the earlier values stay.
                    m_headOffsetX = offset.x + shift.x;
                    m_headOffsetY = offset.y + shift.y;
                    offset = {m_headOffsetX, m_headOffsetY};
                }
            }
        } else if (headgear) {
            const CMotion* headMotion = head.action ? &head.action->GetMotion(action, motionIndex) : nullptr;
            if (headMotion) {
                const CMotion& synced = charlayers::SyncedHeadgearMotion(*data, head.action, *slot.action,
                                                                         m_actionIndex, m_motionIndex, 0, *motion);
                // A different address means another motion was chosen, so clip and image must be
                // read again. An empty clip keeps the earlier clip and image; a missing image
                // keeps only the earlier image.
                if (&synced != motion) {
                    motion = &synced;
                    const CSprClip& again = motion->GetClip(0);
                    if (again.sprIndex != -1) {
                        clip = &again;
                        if (const CSprImage* other = slot.sprite->GetImage(clip->sprType, clip->sprIndex))
                            image = other;
                    }
                }
                // Comes after the synchronising step so that the anchors belong to the motion
                // finally used.
                offset += charlayers::AnchorShift(*headMotion, *motion);
            }
            offset.x += m_headOffsetX;
            offset.y += IsRidingIgnoredHeadgear(id) && headMotion ? GetRidingHeadYOffset(*headMotion) : m_headOffsetY;
            // BuildLayerQuad multiplies the offset by the clip's zoom, so it is divided out first:
            // an offset of 10 at zoom 2 becomes 5 and ends up as 10 again. The cast drops
            // fractions, so 11 also becomes 5.
            if (clip->zoomX != 1.0f) offset.x = static_cast<int32_t>(static_cast<float>(offset.x) / clip->zoomX);
            if (clip->zoomY != 1.0f) offset.y = static_cast<int32_t>(static_cast<float>(offset.y) / clip->zoomY);
        }

        LayerQuad quad;
        // A layer off the screen uses up no layer number.
        if (!BuildLayerQuad(frame.depth, frame.layerCount, frame.scale, *clip, frame.screenX, frame.screenY,
                            frame.viewPoint.z, 0.0f, *image, offset.x, offset.y, quad))
            continue;
        ++frame.layerCount;
        if (!frame.window) {
            frame.drawn = 1;
            // Only body and head widen the pick rectangle; large headgears do not. Mirroring swaps
            // firstX and secondX, hence the inner min and max.
            if (frame.pick && !headgear) {
                m_pickRect.left = std::min(m_pickRect.left, std::min(quad.firstX, quad.secondX));
                m_pickRect.right = std::max(m_pickRect.right, std::max(quad.firstX, quad.secondX));
                m_pickRect.top = std::min(m_pickRect.top, quad.top);
                m_pickRect.bottom = std::max(m_pickRect.bottom, quad.bottom);
            }
        }
        // The near and far corrections follow the game camera's zoom, in
        // windows as in the world; the window's own eye distance is not it.
        if (headgear)
            AdjustHeadgearDepth(id, quad, g_gameCamera.distance);
        else
            AdjustBodyLayerDepth(id, quad, g_gameCamera.distance, m_headgearTop);

        const uint32_t* palette = slot.sprite->m_palette;
        // The sprite's own palette stays in use when the number is below 1 or the palette file
        // cannot be had.
        if (id == kSlotBody && m_bodyPalette >= 1) {
            const std::string name = frame.window
                                         ? data->GetBodyPaletteName(BodyJob(), m_sex, m_bodyPalette, m_bodyCostume,
                                                                    form)
                                         : data->GetBodyPaletteName(m_renderJob, m_sex, m_bodyPalette, m_bodyCostume, 0);
            if (const CPaletteRes* own = ComposeCached<CPaletteRes>(name)) palette = own->m_palette;
        }
        if (id == kSlotHead && m_hairPalette >= 1) {
            const std::string name = data->GetHeadPaletteName(m_hairStyle, m_renderJob, m_sex, m_hairPalette);
            if (const CPaletteRes* own = ComposeCached<CPaletteRes>(name)) palette = own->m_palette;
        }
        const uint32_t flags = RenderFlagsOf(id);
        if (!headgear) {
            if (!(id == kSlotHead && hideHead))
                if (RenderQuadPrim* prim = MakeQuadPrim(quad, *image, palette, 0.0f, 0.0f))
                    frame.out->emplace_back(flags, prim);
            if (id == kSlotBody) {
                // Must be set before the robe pass below, which returns at once while all three
                // values are still -1.
                m_bodyRenderFlags = static_cast<int32_t>(flags);
                m_bodyClipX = clip->x;
                m_bodyClipY = clip->y;
                DrawRobePass(frame, true);
            }
            continue;
        }
        const int32_t viewId = ViewIdOf(id);
        if (viewId < 1) continue;
        // The priority depends on direction, slot and view id; a headgear without one is not
        // drawn.
        const int32_t priority = charlayers::GetLayerPriority(*data, direction, id, viewId);
        if (priority != charlayers::kNoPriority) headgears.Enter(priority, HeadgearEntry{quad, image, palette, flags});
    }

    // The first loop finds the greatest depth values, possibly from two different headgears, and
    // the second stacks all headgears from there. With a largest bottom value of 0.0025, the third
    // entry (k = 2) gets 0.002502.
    float largestBottom = 0.0f, largestTop = 0.0f;
    for (const auto& [priority, entry] : headgears.Entries()) {
        largestBottom = std::max(largestBottom, entry.quad.bottomRhw);
        largestTop = std::max(largestTop, entry.quad.topRhw);
    }
    int32_t k = 0;
    for (auto& [priority, entry] : headgears.Entries()) {
        SetHeadgearRhw(entry.quad, largestBottom, largestTop, k++);
        if (RenderQuadPrim* prim = MakeQuadPrim(entry.quad, *entry.image, entry.palette, 0.0f, 0.0f))
            frame.out->emplace_back(entry.flags, prim);
    }
    // For such a robe the front pass runs once more, so that its quads come last in the list,
    // after the headgears.
    if (frame.window && data->IsTopLayer(m_robe)) DrawRobePass(frame, true);
}

// Called for both sides of the body, and the layer scripts decide which of the two calls draws.
void CCharacterRender::DrawRobePass(ComposeFrame& frame, bool inFront) {
    if (m_robe < 1 || m_robeAsHeadgear == 1) return;
    if (m_actionIndex >= kComposeNoRobeActionFirst && m_actionIndex <= kComposeNoRobeActionLast) return;
    // True until a body has been drawn once, so the pass behind adds nothing to the very first
    // drawing.
    if (m_bodyRenderFlags == -1 && m_bodyClipX == -1 && m_bodyClipY == -1) return;
    const CClientData* data = InstanceCClientData();
    CResMgr* resources = InstanceCResMgr();
    if (!data || !resources) return;
    if (charlayers::IsRobeOnTop(*data, m_robe, m_sex, m_renderJob, m_actionIndex, m_motionIndex) != inFront) {
        // The pass that does not draw still takes a layer number. The body therefore gets the same
        // depth step whether the robe lies behind it or in front.
        ++frame.layerCount;
        return;
    }
    const std::string sprName = data->GetRobeSprName(m_renderJob, m_sex, m_robe, m_alternateForm != 0);
    const std::string actName = data->GetRobeActName(m_renderJob, m_sex, m_robe, m_alternateForm != 0);
    // Both files must exist, or the robe is left out without using a layer number.
    if (!resources->IsExistString(sprName) || !resources->IsExistString(actName)) return;
    const CSprRes* sprite = ComposeCached<CSprRes>(sprName);
    const CActRes* robeAct = ComposeCached<CActRes>(actName);
    if (!sprite || !robeAct) return;
    const CMotion& motion = robeAct->GetMotion(static_cast<uint32_t>(std::max(m_actionIndex, 0)),
                                               static_cast<uint32_t>(std::max(m_motionIndex, 0)));
    const int32_t alpha = data->GetBlinkAlpha(m_robe);
    const CView* gameView = ComposeGameView();
    // Read from the game view for window drawing too; without a game view the camera does not
    // count as steep.
    const bool steep = gameView && gameView->m_latitude >= kComposeSteepPitch;
    for (const CSprClip& clip : motion.m_sprClips) {
        if (clip.sprIndex == -1) continue;
        const CSprImage* image = sprite->GetImage(clip.sprType, clip.sprIndex);
        if (!image) continue;
        LayerQuad quad;
        if (!BuildLayerQuad(frame.depth, frame.layerCount, frame.scale, clip, frame.screenX, frame.screenY,
                            frame.viewPoint.z, 0.0f, *image, 0, 0, quad))
            continue;
        // The blink goes into this quad's colour; the cached action file keeps its own alpha.
        quad.colour = (quad.colour & 0x00FFFFFFu) | (static_cast<uint32_t>(alpha & 0xFF) << 24);
        // A smaller rhw lies farther away, so this pushes the robe back behind the body. In the
        // raised actions the next step cancels it.
        if (!inFront && steep) quad.bottomRhw -= kComposeRobeRhwStep, quad.topRhw -= kComposeRobeRhwStep;
        if (m_actionIndex >= kComposeRobeRaisedFirst && m_actionIndex <= kComposeRobeRaisedLast)
            quad.bottomRhw += kComposeRobeRhwStep, quad.topRhw += kComposeRobeRhwStep;
        if (RenderQuadPrim* prim = MakeQuadPrim(quad, *image, sprite->m_palette, 0.0f, 0.0f))
            frame.out->emplace_back(kComposeFlagsPlain, prim);
    }
    // Counted once after the loop, so all clips of the robe share one layer number.
    ++frame.layerCount;
}
