/*
 * Draws a particle as one motion of an action file, a stack of layers whose pictures come from a
 * sprite file. Render steps m_frame by age and play mode, builds one matrix that places the sprite
 * facing the camera, then for each layer finds the texture, works out colour and size, projects
 * four corners and hands the quad to the renderer. Both files are held by reference count, taken
 * in SetSprite and SetAct and given back by ReleaseResources, which the destructor calls too.
 */
#include "effect/spriteparticle.h"

#include <cmath>

#include "3dlib/floatconv.h"
#include "3dlib/renderer_quad_inline.h"
#include "3dlib/spritecache.h"
#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "resource/actres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"

namespace {

// Later layers of a motion lie this much (in rhw) in front of earlier ones.
constexpr float kLayerDepthStep = 0.00001f;
// Sprite particles drawn with these flags blend additively.
constexpr int32_t kAdditiveRenderFlags = 5;
constexpr uint32_t kInverseSourceAlpha = 6;
// A layer draws as the strip a quad record draws.
constexpr uint32_t kQuadStrip = 5;

// Swaps one held reference for another. The old one is given back here, so the caller must store
// the result in place of the pointer it passed. A null name, no manager or a resource of another
// type gives null.
template <class T>
T* HoldResource(T* current, const char* fileName) {
    if (current) current->Release();
    CResMgr* resources = fileName ? InstanceCResMgr() : nullptr;
    T* next = resources ? dynamic_cast<T*>(resources->Get(fileName)) : nullptr;
    if (next) next->AddRef();
    return next;
}

// The texture a picture is drawn from and the picture's range on it: its own
// texture, or its cell in the renderer's sprite cache.
CTexture* PictureTexture(const CSprImage& image, const uint32_t* palette, TexRect& range) {
    if (image.m_texture) {
        const CTexture& own = *image.m_texture;
        if (own.m_width <= 0 || own.m_height <= 0) return nullptr;
        // Only the used part is shown: 24 used of a width of 32 ends at 0.75.
        range = {0.0f, 0.0f, static_cast<float>(own.m_usedWidth) / static_cast<float>(own.m_width),
                 static_cast<float>(own.m_usedHeight) / static_cast<float>(own.m_height)};
        return image.m_texture.get();
    }
    // The picture is put in the cache only when it is not found there; a null result makes Render
    // skip the layer.
    CTexture* page = g_renderer->FindCachedSprite(&image, palette, &range);
    return page ? page : g_renderer->CacheSprite(&image, palette, &range);
}

}  // namespace

CSpriteParticle::~CSpriteParticle() { ReleaseResources(); }

void CSpriteParticle::Reset() {
    CParticle::Reset();
    m_spriteOffset = {};
    m_spinStep = 0.0f;
    m_frameDelay = 0.0f;
    // Cleared without a release: ReleaseResources must run before a particle that holds files is
    // reset, or their references are lost.
    m_sprite = nullptr;
    m_act = nullptr;
    m_action = 0;
    m_frame = 0;
    m_playMode = PLAY_LOOP;
}

void CSpriteParticle::ReleaseResources() {
    m_sprite = HoldResource<CSprRes>(m_sprite, nullptr);
    m_act = HoldResource<CActRes>(m_act, nullptr);
}

void CSpriteParticle::SetSprite(const char* fileName) { m_sprite = HoldResource(m_sprite, fileName); }

void CSpriteParticle::SetAct(const char* fileName) { m_act = HoldResource(m_act, fileName); }

void CSpriteParticle::Render() {
    if (!m_sprite || !m_act || m_action < 0) return;
    const auto action = static_cast<uint32_t>(m_action);
    if (m_playMode != PLAY_STILL) {
        const int32_t motions = m_act->GetMotionCount(action);
        const int32_t delay = TruncToInt32(m_frameDelay);
        // A delay of 8 steps at ages 8, 16 and so on; the first test keeps age 0 out, as 0 % 8 is
        // 0 too. A delay such as 0.5 is cut to 0 and steps on each call, without reaching the
        // remainder, which would divide by zero.
        if (delay == 0 || (m_age >= delay && int64_t{m_age} % delay == 0)) ++m_frame;
        if (m_frame >= motions) {
            if (m_playMode == PLAY_ONCE) {
                // m_frame stays past the end, so later calls return here too, and the negative
                // life tells SpriteLives that the sprite is done.
                m_life = -1.0f;
                return;
            }
            m_frame = m_playMode == PLAY_HOLD ? motions - 1 : 0;
        }
    }
    const CView* view = GetEffectView();
    if (!g_renderer || !view || m_frame < 0) return;

    float centreX = 0.0f, centreY = 0.0f, rhw = 0.0f;
    g_renderer->ProjectPoint(m_pos, view->m_viewMatrix, &centreX, &centreY, &rhw);
    const float screenScale = g_renderer->GetScreenScale(rhw);
    const float unitX = g_renderer->m_xScale * rhw, unitY = g_renderer->m_yScale * rhw;
    // The negated test turns away a NaN rhw as well; unitX and unitY are divisors below.
    if (!(rhw > 0.0f) || unitX == 0.0f || unitY == 0.0f || !std::isfinite(screenScale)) return;

    C3dMatrix placement;
    placement.MakeScale(m_size, m_size, 1.0f);
    placement.AppendZRotation(DegreesToRadians(m_angle));
    placement.AppendXRotation(DegreesToRadians(view->m_latitude));
    placement.MakeProduct(placement, view->BillboardTurn());
    // Moved only after the turns, so that the sprite turns about its own position and not about
    // the origin.
    placement.AppendTranslate(m_pos);
    placement.MakeProduct(placement, m_matrix);
    placement.MakeProduct(placement, view->m_viewMatrix);

    const CMotion& motion = m_act->GetMotion(action, static_cast<uint32_t>(m_frame));
    int32_t layerNumber = -1;
    for (const CSprClip& clip : motion.m_sprClips) {
        // Counted before the skips, so a layer keeps its depth step even when an earlier one has
        // no picture.
        ++layerNumber;
        if (clip.sprIndex == -1) continue;
        const CSprImage* image = m_sprite->GetImage(clip.sprType, clip.sprIndex);
        if (!image) continue;
        TexRect range;
        CTexture* texture = PictureTexture(*image, m_sprite->m_palette, range);
        if (!texture) continue;
        if (clip.mirror)
            FillQuadColorUV(m_corners, range.bottom, range.top, range.right, range.left);
        else
            FillQuadColorUV(m_corners, range.bottom, range.top, range.left, range.right);
        uint32_t layerColour = 0;
        const bool ownColour = (m_flags & kLayerColourFlag) != 0;
        if (ownColour) {
            // The particle's and the layer's alpha multiply: 200 and 128 give 100.4, cut to 100.
            const float alpha = static_cast<float>(m_alpha) / 255.0f * static_cast<float>(clip.a) / 255.0f * 255.0f;
            layerColour = (TruncToUint32(alpha) & 0xFFu) << 24 | uint32_t{clip.r} << 16 | uint32_t{clip.g} << 8 |
                          clip.b;
        }

        // A halved picture counts double: a width of 40 gives a half width of 40 with
        // m_halvedWidth 1, and 20 with 0.
        const float halfW = static_cast<float>(image->m_width * (1 + image->m_halvedWidth)) * 0.5f;
        const float halfH = static_cast<float>(image->m_height * (1 + image->m_halvedHeight)) * 0.5f;
        const float sx = clip.zoomX * screenScale / unitX;
        const float sy = clip.zoomY * screenScale / unitY;
        C3dMatrix layer;
        layer.MakeScale(sx * halfW, sy * halfH, 1.0f);
        // Turned before the shift, so the layer's angle does not swing it around the sprite's
        // centre.
        layer.AppendZRotation(DegToRad(clip.angle));
        layer.AppendTranslate({(static_cast<float>(clip.x) + halfW) * sx, (static_cast<float>(clip.y) + halfH) * sy, 0.0f});
        layer.MakeProduct(layer, placement);

        // The corners are projected first and written once, whole, where
        // the quad is drawn from.
        const float bias = static_cast<float>(layerNumber) * kLayerDepthStep + m_depthBias;
        TLVertex projected[4];
        for (int i = 0; i < 4; ++i) {
            g_renderer->ProjectVertex({m_corners[i].x, m_corners[i].y, m_corners[i].z}, layer, &projected[i]);
            if (bias != 0.0f) {
                // A greater rhw is nearer, and z is worked out again to agree with it. Layer 2 of
                // a sprite with bias 0.0003 is moved by 0.00032.
                projected[i].rhw += bias;
                projected[i].z = GetDepthFromRhw(projected[i].rhw);
            }
        }
        const auto write = [&](TLVertex* to) {
            for (int i = 0; i < 4; ++i) {
                TLVertex& v = to[i];
                v.x = projected[i].x;
                v.y = projected[i].y;
                v.z = projected[i].z;
                v.rhw = projected[i].rhw;
                v.diffuse = ownColour ? layerColour : m_corners[i].diffuse;
                v.specular = m_corners[i].specular;
                v.u = m_corners[i].u;
                v.v = m_corners[i].v;
            }
        };
        const bool drawable = IsDrawableQuad(projected, 4);
        const auto flags = static_cast<uint32_t>(m_renderFlags);
        // An exact comparison, not a bit test: flags of 257 or 512 blend by inverse source alpha.
        const uint32_t destBlend = m_renderFlags == kAdditiveRenderFlags ? kDefaultDestBlend : kInverseSourceAlpha;
        if (drawable) {
            // Null sends the quad on to the record below; a pointer must be matched by
            // EndQuadInline.
            if (TLVertex* out = g_renderer->BeginQuadInline(flags, texture, kQuadStagePreset, kDefaultSrcBlend,
                                                            destBlend, kQuadStrip)) {
                write(out);
                g_renderer->EndQuadInline();
                continue;
            }
        }
        // Filed as a record (a layer nothing draws takes its record too, as
        // it always has: the records lent after it stay where they were).
        RenderQuadPrim* prim = g_renderer->BorrowQuadPrimitive();
        *prim = RenderQuadPrim();
        prim->stagePreset = kQuadStagePreset;
        prim->texture = texture;
        write(prim->quad);
        if (!drawable) continue;
        prim->srcBlend = kDefaultSrcBlend;
        prim->destBlend = destBlend;
        g_renderer->AddPrimitive(prim, flags);
    }
}
