// The text written on the ground and the rotating target marker of area
// skills.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <tuple>

#include "3dlib/ground.h"
#include "3dlib/texture.h"
#include "3dlib/world.h"
#include "actor/skill.h"
#include "platform/clock.h"

namespace {

// Write messages lay a text out glyph by glyph on a private texture, and each draw then spreads
// that texture over the ground cells around a centre. The marker takes another path: the skill
// message fixes its size and turning step, each draw maps one shared texture over that square, and
// the angle grows from draw to draw. Both turn the texture coordinates, not the tiles, so the
// cells drawn are the same at any angle. Both fetch the running map's ground on each draw and draw
// nothing without it.
constexpr int32_t kGraffitiWideGlyph = 32;
constexpr int32_t kGraffitiNarrowGlyph = 16;
constexpr int32_t kGraffitiPenStartChars = 144;
constexpr int32_t kGraffitiPenStartDivisor = 24;
constexpr const char* kGraffitiGlyphBitmap = "effect\\alpabet.bmp";
constexpr int32_t kGraffitiGlyphCell = 32;
constexpr int32_t kGraffitiGlyphsPerRow = 8;
constexpr float kGraffitiDegreesToRadians = 3.141592f / 180.0f;
constexpr const char* kScopeTexture = "effect\\magic_target.tga";
constexpr const char* kScopeCometTexture =
    "effect\\new_comet\\new_comet_cast_magicrune\\new_comet_cast_magicrune.tga";
constexpr int32_t kScopeCometSkill = 2213;

// The ground of the running map, when one is loaded.
C3dGround* GraffitiGround() {
    CWorld* world = CurrentWorld();
    return world ? world->m_ground.get() : nullptr;
}

// A tile's four corners in the ground's order: (0, 0), (1, 0), (0, 1), (1, 1).
template <typename Uv>
void FillTileCorners(GroundTexCoords& out, float a, float b, Uv uv) {
    // Bit 0 of k steps along x and bit 1 along y, so k = 2 is the corner (a, b + 1). The callback
    // writes u and v straight into out[k] by reference.
    for (int k = 0; k < 4; ++k) uv(a + static_cast<float>(k & 1), b + static_cast<float>(k >> 1), out[k][0], out[k][1]);
}

// The radius becomes a side length in MSG_SKILL, which adds 2, so the row with -2 ends at 0 cells
// and its skills show no marker.
struct GraffitiScopeRadius {
    int32_t radius;
    std::initializer_list<int32_t> skills;
};

int32_t GraffitiRadiusOf(int32_t skillId) {
    static const GraffitiScopeRadius kRadii[] = {
        {3, {11, 25, 47, 69, 80, 86, 88, 110, 129, 130, 137, 140, 381, 483, 2261}},
        {5, {17, 21, 70, 91, 92, 484, 770, 2005, 2032, 2044}},
        {7, {79, 478, 733, 739, 2237, 2450, 2452, 2453, 2454, 5006, 5013, 5028, 5042}},
        {9, {83, 89, 723, 731, 769, 2008, 2260, 2446, 5004}},
        {11, {85}},
        {18, {708, 2213}},
        {-2, {736, 2447, 2449}},
    };
    // The first row holding the id wins, so an id belongs in one row only.
    for (const GraffitiScopeRadius& row : kRadii)
        if (std::find(row.skills.begin(), row.skills.end(), skillId) != row.skills.end()) return row.radius;
    // An unlisted skill still gets a marker: radius 0 gives a square of 2 cells.
    return 0;
}

}  // namespace

std::pair<int32_t, int32_t> CGraffiSkill::GlyphOf(char c) {
    // Upper case letters take glyphs 0 to 25 and lower case 26 to 51, so 'c' gives 28.
    if (c >= 'A' && c <= 'Z') return {c - 'A', kGraffitiWideGlyph};
    if (c >= 'a' && c <= 'z') return {26 + (c - 'a'), kGraffitiWideGlyph};
    if (c >= '0' && c <= '9') return {54 + (c - '0'), kGraffitiWideGlyph};
    if (c == '?') return {53, kGraffitiNarrowGlyph};
    if (c == '!') return {54, kGraffitiNarrowGlyph};
    // A character without a glyph still moves the pen by 16, which leaves a gap in the line.
    return {-1, kGraffitiNarrowGlyph};
}

CGraffiSkill::CGraffiSkill() = default;
CGraffiSkill::~CGraffiSkill() = default;

void CGraffiSkill::DeleteTexture() {
    m_glyphs.clear();
    m_texture.reset();
}

void CGraffiSkill::Render(const C3dMatrix& viewMatrix) {
    C3dGround* ground = GraffitiGround();
    if (!ground || !m_texture) return;
    const float t = m_angle * kGraffitiDegreesToRadians;
    const float s = std::sin(t), c = std::cos(t);
    const float span = static_cast<float>(kTileSpan);
    const float half = span / 2.0f;
    // Covers 18 x 18 cells, from 9 below the centre to 8 above it on both axes.
    for (int32_t j = -kTileSpan / 2; j < kTileSpan / 2; ++j) {
        for (int32_t i = -kTileSpan / 2; i < kTileSpan / 2; ++i) {
            GroundTexCoords uv;
            FillTileCorners(uv, static_cast<float>(i), static_cast<float>(j), [&](float a, float b, float& u, float& v) {
                // The turn is about the point a = b = 0, which maps to (0.5, 0.5). At angle 0 the
                // corner (-9, -9) gets (1, 0) and (9, 9) gets (0, 1), so u runs against x.
                // Neighbouring tiles work out the same value at a shared corner, which keeps the
                // picture free of seams.
                u = 1.0f - (b * s + a * c + half) / span;
                v = (b * c - a * s + half) / span;
            });
            ground->DrawCellTile(viewMatrix, m_centreX + i, m_centreY + j, 0xFFFFFFFFu, m_texture.get(), uv);
        }
    }
}

void CGraffiSkill::BuildTexture() {
    m_glyphs.clear();
    const int32_t length = static_cast<int32_t>(m_text.size());
    m_penX = 0;
    // The division comes first and drops the remainder, so the start is a whole number of lines. A
    // text of 20 characters gives 124 / 24 = 5, hence y = 180, and longer texts start higher.
    m_penY = (kGraffitiPenStartChars - length) / kGraffitiPenStartDivisor * kLineHeight;
    int32_t lastWidth = length;  // a leading space advances by the text's length
    for (size_t i = 0; i < m_text.size(); ++i) {
        const char c = m_text[i];
        int32_t width = 0;
        int32_t glyph = -1;
        if (c == ' ') {
            // Looks ahead: a word that would reach the line's end starts a new line.
            int32_t ahead = m_penX;
            // Each letter ahead counts as a wide glyph, whatever its real width. With the pen at
            // 288 a two-letter word reaches 352 and wraps.
            for (size_t k = i + 1; k < m_text.size() && m_text[k] != ' '; ++k) ahead += kGraffitiWideGlyph;
            if (ahead >= kLineEnd) {
                m_penY += kLineHeight;
                m_penX = 0;
            }
            // The space takes the width of the character before it. It is added after a wrap too,
            // so the wrapped word starts one space in from the left edge.
            width = lastWidth;
        } else {
            std::tie(glyph, width) = GlyphOf(c);
        }
        // Breaks words that are too long for one line. Wide glyphs fit at x = 0 to 288, ten to a
        // line; the eleventh would end at 352 and moves down.
        if (m_penX + width >= kLineEnd) {
            m_penY += kLineHeight;
            m_penX = 0;
        }
        // Undrawable characters are kept with glyph -1 and skipped when copying; spaces are not
        // recorded at all.
        if (c != ' ') m_glyphs.push_back({glyph, m_penX, m_penY, width});
        m_penX += width;
        lastWidth = width;
    }
    // The layout above is complete even without a texture manager; only the picture is then left
    // out.
    if (!g_texMgr) return;
    CTexture* glyphs = g_texMgr->GetTexture(kGraffitiGlyphBitmap, true, true);
    // The new texture belongs to this object through m_texture, while the glyph sheet is only
    // borrowed from the manager.
    m_texture.reset(g_texMgr->CreateEmptyTexture(kTextureSize, kTextureSize, TEXFMT_A8R8G8B8));
    if (!m_texture || !glyphs) return;
    m_texture->ClearSurface(nullptr, 0);
    for (const PlacedGlyph& placed : m_glyphs) {
        if (placed.glyph < 0) continue;
        // The sheet has 8 glyphs to a row in cells of 32, so glyph 28 is read from x = 4 * 32 =
        // 128, y = 3 * 32 = 96.
        const int32_t sourceX = placed.glyph % kGraffitiGlyphsPerRow * kGraffitiGlyphCell;
        const int32_t sourceY = placed.glyph / kGraffitiGlyphsPerRow * kGraffitiGlyphCell;
        m_texture->CopyRect(glyphs, placed.x, placed.y, placed.width, kGraffitiGlyphCell, sourceX, sourceY,
                            placed.width, kGraffitiGlyphCell);
    }
    CWorld* world = CurrentWorld();
    const CRenderObject* player = world ? reinterpret_cast<const CRenderObject*>(world->m_player) : nullptr;
    // Taken once, in degrees, when the text is written; the text does not turn with the player
    // afterwards.
    m_angle = player ? player->m_dirAngle : 0.0f;
}

void CGraffiSkill::SendMsg(CGameObject* sender, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3,
                           int64_t arg4) {
    switch (message) {
    case MSG_UNIT_ID: m_serverId = static_cast<int32_t>(arg1); return;
    case MSG_VALUE: m_value = static_cast<int32_t>(arg1); return;
    // Argument 1 is a pointer carried as an integer. The text is copied before anything else, so
    // the sender's buffer has to live only for this call. The old texture goes before the new one
    // is built, so a build that gets no texture leaves nothing to draw.
    case MSG_WRITE: {
        const auto* text = reinterpret_cast<const char*>(static_cast<intptr_t>(arg1));
        // At most 256 bytes; characters outside ASCII draw nothing.
        m_text.assign(text ? text : "", text ? strnlen(text, kMaxText) : 0);
        m_centreX = static_cast<int32_t>(arg2);
        m_centreY = static_cast<int32_t>(arg3);
        DeleteTexture();
        BuildTexture();
        return;
    }
    default: CSkill::SendMsg(sender, message, arg1, arg2, arg3, arg4); return;
    }
}

int32_t CGroundScope::SkillRadius(int32_t skillId) { return GraffitiRadiusOf(skillId); }

void CGroundScope::SendMsg(CGameObject* sender, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3,
                           int64_t arg4) {
    switch (message) {
    // The cell's y comes in argument 3, and argument 2 is ignored.
    case MSG_CENTRE:
        m_centreX = static_cast<int32_t>(arg1);
        m_centreY = static_cast<int32_t>(arg3);
        return;
    case MSG_OWNER: m_owner = static_cast<int32_t>(arg1); return;
    case MSG_END_TIME: m_endTime = static_cast<uint32_t>(arg1); return;
    case MSG_SKILL:
        m_skillId = static_cast<int32_t>(arg1);
        // Skill 89 has radius 9 and so a side of 11 cells; its step is 0.5 / 11, about 0.045
        // radians a draw. As the step shrinks with the side, the middle of an edge moves about a
        // quarter cell per draw at every size.
        m_size = std::max(GraffitiRadiusOf(m_skillId) + 2, 0);
        m_step = m_size > 0 ? 0.5f / static_cast<float>(m_size) : 0.0f;
        return;
    default: CAbleToMakeEffect::SendMsg(sender, message, arg1, arg2, arg3, arg4); return;
    }
}

// The signed difference keeps the test right when the 32-bit clock wraps: end 5 and now 0xFFFFFFFE
// give 7, still running. The end tick itself counts as running. The end must lie less than 2^31
// ticks ahead.
bool CGroundScope::OnProcess() { return static_cast<int32_t>(m_endTime - platform::timeGetTime()) >= 0; }

void CGroundScope::Render(const C3dMatrix& viewMatrix) {
    if (m_size <= 0) return;
    C3dGround* ground = GraffitiGround();
    CTexture* texture =
        g_texMgr ? g_texMgr->GetTexture(m_skillId == kScopeCometSkill ? kScopeCometTexture : kScopeTexture, false, false)
                 : nullptr;
    if (ground && texture) {
        const int32_t n = m_size;
        const float size = static_cast<float>(n), half = static_cast<float>(n / 2);
        const float s = std::sin(m_angle), c = std::cos(m_angle);
        // The opacity swings between 88 and 168 with the sine of the angle, one pulse for each
        // full turn.
        const auto alpha = static_cast<uint32_t>(128 + static_cast<int32_t>(40.0f * s)) & 0xFFu;
        const uint32_t colour = alpha << 24 | 0x00FFFFFFu;
        for (int32_t q = 0; q < n; ++q) {
            for (int32_t p = 0; p < n; ++p) {
                GroundTexCoords uv;
                FillTileCorners(uv, static_cast<float>(p), static_cast<float>(q), [&](float a, float b, float& u, float& v) {
                    // At angle 0 this is a / size and b / size, so the square shows the texture
                    // exactly once. The turn is about the grid point (half, half).
                    u = ((b - half) * s + (a - half) * c + half) / size;
                    v = ((b - half) * c - (a - half) * s + half) / size;
                });
                ground->DrawCellTile(viewMatrix, m_centreX - n / 2 + p, m_centreY - n / 2 + q, colour, texture, uv);
            }
        }
    }
    // Advances once per draw, so the speed follows the frame rate. It also advances when the
    // ground or texture was missing. Unlike the ground text's angle, this one is in radians.
    m_angle += m_step;
}
