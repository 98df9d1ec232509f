/*
 * Draws a character into a UI window from separate body, head, robe and headgear sprites. Each
 * Draw works out the back-to-front order, loads the sprite and action of each layer, and places
 * the layers by lining up their anchor points. The head's shift against the body is kept in
 * members that the headgears then add, so the body must be placed before the head and the head
 * before the headgears. The placed layers are finally rendered as sprite clips or copied to the
 * window's back buffer, depending on the flag.
 */
#include "ui/windows/funcdrawwndchar.h"

#include <map>

#include "3dlib/dc.h"
#include "3dlib/renderer.h"
#include "3dlib/spritecache.h"
#include "3dlib/texture.h"
#include "clientdata/characterlayers.h"
#include "clientdata/clientdata.h"
#include "contents/uiresource/uiresourcemgr.h"
#include "resource/actres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"
#include "ui/uiwindow.h"

namespace {

// Top headgears that sit lower on the sprite and are lifted.
constexpr int32_t kLiftedBy7A = 181, kLiftedBy7B = 197, kLiftedBy4ForFemale = 200;

template <typename T>
T* CachedAs(const std::string& name) {
    // An empty name is turned away before the lookup; LoadLayers relies on this for layers that
    // have no names.
    CResMgr* resources = InstanceCResMgr();
    if (name.empty() || !resources) return nullptr;
    return dynamic_cast<T*>(resources->GetFromString(name));
}

}  // namespace

FuncDrawWNDChar::FuncDrawWNDChar(UIWindow* target, int32_t x, int32_t y, uint8_t sex, int16_t job, int16_t bodyCostume,
                                 int16_t hairStyle, int16_t bottomHeadgear, int16_t topHeadgear,
                                 int16_t middleHeadgear, int32_t robe, uint8_t alternateForm, int32_t bodyForm,
                                 int32_t bodyPalette, int32_t hairPalette, int32_t actionIndex, int32_t motionIndex,
                                 int32_t startTime)
    : m_target(target), m_x(x), m_y(y), m_sex(sex), m_job(job), m_bodyCostume(bodyCostume), m_hairStyle(hairStyle),
      m_bottomHeadgear(bottomHeadgear), m_topHeadgear(topHeadgear), m_middleHeadgear(middleHeadgear), m_robe(robe),
      m_alternateForm(alternateForm), m_bodyForm(bodyForm), m_bodyPalette(bodyPalette), m_hairPalette(hairPalette),
      m_actionIndex(actionIndex), m_motionIndex(motionIndex), m_startTime(startTime) {
    // Runs in the body, once the robe, job, action and motion it reads are set.
    InitLayerFlags();
}

int32_t FuncDrawWNDChar::BodyJob() const { return m_alternateForm == 1 ? CClientData::GetAltFormJob(m_job) : m_job; }

// Settles what the robe does before any layer is ordered, and zeroes the head shift. Without
// client data the robe is not a headgear and lies in front of the body.
void FuncDrawWNDChar::InitLayerFlags() {
    m_headOffsetX = m_headOffsetY = 0;
    m_robeAsHeadgear = 0;
    m_robeInFront = 1;
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    m_robeAsHeadgear = charlayers::IsHelmRobe(*data, m_robe, false) ? 1 : 0;
    // The new layer rule is asked with the alternate form's job, the old one
    // with the job itself.
    const int32_t robeJob = data->m_bNew2DLayerTable ? BodyJob() : m_job;
    m_robeInFront = charlayers::IsRobeOnTop(*data, m_robe, m_sex, robeJob, m_actionIndex, m_motionIndex) ? 1 : 0;
}

// Lists the layers from back to front. With a robe in front and one top headgear the order is
// body, robe, head, headgear; with the robe behind, it comes before the body. The headgears follow
// the order of their priorities in HeadgearOrder, not that of the slots table.
std::vector<int32_t> FuncDrawWNDChar::BuildLayerOrder() const {
    charlayers::HeadgearOrder<int32_t> headgears;
    if (const CClientData* data = InstanceCClientData()) {
        struct Slot {
            int32_t layer, kind, viewId;
        };
        const Slot slots[] = {{kMiddleHeadgear, charlayers::kKindMiddleHeadgear, m_middleHeadgear},
                              {kTopHeadgear, charlayers::kKindTopHeadgear, m_topHeadgear},
                              {kBottomHeadgear, charlayers::kKindBottomHeadgear, m_bottomHeadgear},
                              {kRobeAsHeadgear, charlayers::kKindBottomHeadgear, m_robeAsHeadgear ? m_robe : 0}};
        for (const Slot& slot : slots) {
            // View ids below 1 mean nothing is worn there, which also drops the robe entry when
            // its flag is off.
            if (slot.viewId < 1) continue;
            headgears.Enter(charlayers::GetLayerPriority(*data, 0, slot.kind, slot.viewId), slot.layer);
        }
    }
    std::vector<int32_t> order;
    if (m_robe > 0 && !m_robeInFront) order.push_back(kRobeBehind);
    order.push_back(kBody);
    if (m_robe > 0 && m_robeInFront) order.push_back(kRobeInFront);
    order.push_back(kHead);
    for (const auto& [priority, layer] : headgears.Entries()) order.push_back(layer);
    return order;
}

// Fills m_layers for PlaceLayers. A layer counts only when both its sprite and its action load;
// otherwise no entry is made for it here, and the others go on without it.
void FuncDrawWNDChar::LoadLayers(const std::vector<int32_t>& order) {
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    for (int32_t layer : order) {
        std::string spr, act;
        switch (layer) {
            case kBody:
                spr = data->GetBodySprName(BodyJob(), m_sex, m_bodyCostume, m_bodyForm);
                act = data->GetBodyActName(BodyJob(), m_sex, m_bodyCostume, m_bodyForm);
                m_bodyPaletteName = data->GetBodyPaletteName(BodyJob(), m_sex, m_bodyPalette, m_bodyCostume, m_bodyForm);
                break;
            case kHead: {
                // Looked up through a local and written back, so a hair number the lookups change
                // reaches the palette name too. As the head precedes the headgears in the order,
                // their names are also built with the updated number.
                int32_t hair = m_hairStyle;
                spr = data->GetHeadSprName(m_job, m_sex, hair);
                act = data->GetHeadActName(m_job, m_sex, hair);
                m_hairStyle = static_cast<int16_t>(hair);
                m_hairPaletteName = data->GetHeadPaletteName(m_hairStyle, m_job, m_sex, m_hairPalette);
                break;
            }
            case kMiddleHeadgear:
            case kTopHeadgear:
            case kBottomHeadgear:
            case kRobeAsHeadgear: {
                const int32_t viewId = layer == kMiddleHeadgear ? m_middleHeadgear
                                       : layer == kTopHeadgear  ? m_topHeadgear
                                       : layer == kBottomHeadgear ? m_bottomHeadgear
                                                                  : m_robe;
                spr = data->GetAccessorySprName(m_job, m_sex, viewId, m_hairStyle);
                act = data->GetAccessoryActName(m_job, m_sex, viewId, m_hairStyle);
                break;
            }
            case kRobeBehind:
            case kRobeInFront:
                // A body form has no robe sprites.
                if (m_bodyForm == 0) {
                    if (const CUIResourceMgr* names = InstanceCUIResourceMgr()) {
                        spr = names->GetRobeResName(1, m_job, m_sex, m_robe, m_alternateForm != 0);
                        act = names->GetRobeResName(0, m_job, m_sex, m_robe, m_alternateForm != 0);
                    }
                }
                break;
            default:
                break;
        }
        CSprRes* sprite = CachedAs<CSprRes>(spr);
        CActRes* action = CachedAs<CActRes>(act);
        if (sprite && action) m_layers[layer] = SpritePair{sprite, action};
    }
}

// Returns what can be drawn, in drawing order, with the window position and the anchor shifts
// already added. The entries point into the loaded resources without owning them, so they are
// meant to be used at once.
std::vector<FuncDrawWNDChar::PlacedLayer> FuncDrawWNDChar::PlaceLayers() {
    std::vector<PlacedLayer> placed;
    const CClientData* data = InstanceCClientData();
    if (!data) return placed;
    const std::vector<int32_t> order = BuildLayerOrder();
    LoadLayers(order);
    const bool hideHead = charlayers::HidesHead(m_bottomHeadgear);
    const bool doram = CClientData::IsDoramJob(m_job);
    const int32_t direction = charlayers::HeadTurnedDirection(m_actionIndex, m_motionIndex);
    // Negative indexes become 0 before the cast; -1 would otherwise turn into 4294967295.
    const auto action = static_cast<uint32_t>(m_actionIndex < 0 ? 0 : m_actionIndex);
    const auto motionIndex = static_cast<uint32_t>(m_motionIndex < 0 ? 0 : m_motionIndex);
    const auto layerAt = [this](int32_t id) -> const SpritePair* {
        const auto it = m_layers.find(id);
        return it == m_layers.end() ? nullptr : &it->second;
    };

    for (int32_t layer : order) {
        const SpritePair* pair = layerAt(layer);
        // A layer that failed to load is passed over, so the positions of the later ones must not
        // depend on it being there.
        if (!pair) continue;
        const int32_t viewId = layer == kMiddleHeadgear   ? m_middleHeadgear
                               : layer == kTopHeadgear    ? m_topHeadgear
                               : layer == kBottomHeadgear ? m_bottomHeadgear
                               : layer == kRobeAsHeadgear ? m_robe
                                                          : 0;
        charlayers::LayerOffset offset;
        // The logged-in character's sex picks the offsets and the lift below,
        // whoever is drawn.
        if (doram) offset = charlayers::GetDoramOffset(*data, viewId, direction, data->GetCharSex());
        const CMotion* motion = &pair->action->GetMotion(action, motionIndex);

        if (layer == kHead) {
            if (const SpritePair* body = layerAt(kBody)) {
                const CMotion& bodyMotion = body->action->GetMotion(action, motionIndex);
                // Without matching anchors the head shift keeps its earlier value, which is 0
                // after InitLayerFlags.
                if (charlayers::AnchorsMatch(bodyMotion, *motion)) {
                    const charlayers::LayerOffset shift = m_bodyForm != 0
                                                              ? charlayers::ZoomedAnchorShift(bodyMotion, *motion)
                                                              : charlayers::AnchorShift(bodyMotion, *motion);
                    m_headOffsetX = shift.x;
                    m_headOffsetY = shift.y;
                }
            }
            offset += {m_headOffsetX, m_headOffsetY};
        } else if (layer >= kMiddleHeadgear && layer <= kRobeAsHeadgear) {
            charlayers::LayerOffset shift;
            if (const SpritePair* head = layerAt(kHead)) {
                const CMotion& headMotion = head->action->GetMotion(action, motionIndex);
                // The motion is swapped for the synced one before the shift is taken, so the
                // anchor and the clip drawn later come from the same motion.
                motion = &charlayers::SyncedHeadgearMotion(*data, head->action, *pair->action, m_actionIndex,
                                                           m_motionIndex, static_cast<uint32_t>(m_startTime), *motion);
                shift = charlayers::AnchorShift(headMotion, *motion);
            }
            // The headgear is shifted against the head, and the head against the body, so both
            // shifts add up: a head shift of (2, -3) and an own shift of (1, -10) give (3, -13).
            shift += {m_headOffsetX, m_headOffsetY};
            if (layer == kTopHeadgear) {
                // Smaller y is higher on the screen, so the lift is subtracted: a headgear at y
                // 100 moves to 93.
                if (viewId == kLiftedBy7A || viewId == kLiftedBy7B) shift.y -= 7;
                if (viewId == kLiftedBy4ForFemale && data->GetCharSex() == 0) shift.y -= 4;
            }
            offset += shift;
        }

        // The sprite's own palette is the fallback: a palette number below 1, or a palette that
        // does not load, leaves it in use.
        const uint32_t* palette = pair->sprite->m_palette;
        if (layer == kBody && m_bodyPalette >= 1) {
            if (const CPaletteRes* own = CachedAs<CPaletteRes>(m_bodyPaletteName)) palette = own->m_palette;
        }
        if (layer == kHead && m_hairPalette >= 1) {
            if (const CPaletteRes* own = CachedAs<CPaletteRes>(m_hairPaletteName)) palette = own->m_palette;
        }
        // Skipped only here, after the head shift has been worked out, so that headgears still
        // follow a head that is not drawn.
        if (layer == kHead && hideHead) continue;

        // The head's picture is taken from the second clip of its motion, that of the other layers
        // from the first.
        const CSprClip& clip = motion->GetClip(layer == kHead ? 1 : 0);
        if (clip.sprIndex == -1) continue;
        const CSprImage* image = pair->sprite->GetImage(clip.sprType, clip.sprIndex);
        if (!image) continue;
        placed.push_back(PlacedLayer{layer, m_x + offset.x, m_y + offset.y, &clip, image, palette});
    }
    return placed;
}

// Drops the rows above the top edge and starts reading the source that much lower. For y -5 and
// height 20 the result is row 0, source row 5, height 15; for y -30 the height is 0 and nothing is
// left to draw.
FuncDrawWNDChar::BackBufferRows FuncDrawWNDChar::CutAboveBackBuffer(int32_t y, int32_t height) {
    if (y >= 0) return {y, 0, height};
    const int32_t cut = -y;
    return {0, cut, height > cut ? height - cut : 0};
}

void FuncDrawWNDChar::Draw(int32_t flag) {
    // The observer is called even when there is no target to draw on.
    if (s_drawObserver) s_drawObserver(*this);
    if (!m_target) return;
    const std::vector<PlacedLayer> layers = PlaceLayers();
    for (const PlacedLayer& layer : layers) {
        // Only flag 1 applies the job's body scale and the window's colour; any other value copies
        // the layers without them.
        if (flag == 1) {
            m_target->RenderSpriteClip(layer.x, layer.y, layer.clip, layer.image, CClientData::GetBodyScale(m_job), 0,
                                       m_target->GetColor(), layer.palette, 1.0f);
        } else {
            CopyToBackBuffer(*m_target, layer);
        }
    }
}

void FuncDrawWNDChar::CopyToBackBuffer(UIWindow& target, const PlacedLayer& layer) {
    CDCBitmap* dc = target.GetDC();
    if (!dc) return;
    const CSprImage& image = *layer.image;
    CTexture* texture = nullptr;
    int32_t sourceX = 0, sourceY = 0;
    // A palette image has to be coloured into a cached texture first, where it may fill only a
    // part; other images bring a texture of their own, read from its corner.
    if (layer.clip->sprType == CSprRes::PALETTE_IMAGE) {
        if (!g_renderer || !layer.palette) return;
        TexRect rect;
        texture = g_renderer->FindCachedSprite(&image, layer.palette, &rect);
        // Cached only when the search finds nothing, so repeated draws reuse the texture.
        if (!texture) texture = g_renderer->CacheSprite(&image, layer.palette, &rect);
        if (!texture) return;
        // The rectangle is in fractions of the texture: left 0.25 in a texture 256 wide starts at
        // pixel 64.
        sourceX = static_cast<int32_t>(rect.left * static_cast<float>(texture->m_width));
        sourceY = static_cast<int32_t>(rect.top * static_cast<float>(texture->m_height));
    } else {
        texture = image.m_texture.get();
        if (!texture) return;
    }
    const BackBufferRows rows = CutAboveBackBuffer(layer.y + layer.clip->y, image.m_height);
    if (rows.height <= 0) return;
    // Bit 0 of mirror flips the picture, and a halved flag of 1 gives a scale of 2, bringing a
    // halved image back to its full size.
    dc->DrawTexture(layer.x + layer.clip->x, rows.y, texture, sourceX, sourceY + rows.sourceY, image.m_width,
                    rows.height, (layer.clip->mirror & 1) != 0, 1 + image.m_halvedWidth, 1 + image.m_halvedHeight);
}
