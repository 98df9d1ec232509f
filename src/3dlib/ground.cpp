// The ground's data shared by both ground classes: cell geometry, the
// attribute cells laid on it, and the water animation.
#include <cmath>
#include <cstdio>
#include <limits>

#include "3dlib/ground.h"
#include "3dlib/texture.h"
#include "resource/attr.h"

namespace {

// floor(v) as an int, held inside the int range (the cell arithmetic takes
// positions from anywhere, data and picking alike).
int32_t FloorToInt(float v) {
    // 2147483520 is the largest float below 2^31, so whatever passes both tests fits the cast.
    const float f = std::floor(v);
    if (!(f > -2147483520.0f)) return std::numeric_limits<int32_t>::min();  // also a NaN
    if (f > 2147483520.0f) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(f);
}

// "워터\water%d%02d.jpg" (water): the folder of the water frames.
constexpr char kWaterTextureFormat[] = "\xBF\xF6\xC5\xCD\\water%d%02d.jpg";

constexpr int32_t kWaterFrames = 32;

}  // namespace

// Without a texture manager the default texture stands in.
CTexture* C3dGround::LookupTexture(const char* name) {
    if (!g_texMgr) return g_defaultTexture;
    return g_texMgr->GetTexture(name, false, false);
}

// Gives the part of the texture that holds the image: 48 used of 64 wide gives ru = 0.75. A
// missing texture or a zero size leaves the ratio at 1.
void C3dGround::TextureRatios(const CTexture* texture, float& ru, float& rv) {
    ru = rv = 1.0f;
    if (!texture) return;
    if (texture->m_width > 0) ru = static_cast<float>(texture->m_usedWidth) / static_cast<float>(texture->m_width);
    if (texture->m_height > 0) rv = static_cast<float>(texture->m_usedHeight) / static_cast<float>(texture->m_height);
}

// The world origin lies at column m_width / 2. With 100 columns of size 10, column 0 starts at
// -500 and column 51 at 10. The 64-bit subtraction cannot overflow for any column.
float C3dGround::CellLeft(int32_t col) const {
    return static_cast<float>(static_cast<int64_t>(col) - m_width / 2) * m_cellSize;
}

float C3dGround::CellTop(int32_t row) const {
    return static_cast<float>(static_cast<int64_t>(row) - m_height / 2) * m_cellSize;
}

void C3dGround::WorldToCell(float x, float z, int32_t& col, int32_t& row) const {
    const int64_t c = static_cast<int64_t>(m_width / 2) + FloorToInt(x / m_cellSize);
    const int64_t r = static_cast<int64_t>(m_height / 2) + FloorToInt(z / m_cellSize);
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    col = static_cast<int32_t>(c < lo ? lo : (c > hi ? hi : c));
    row = static_cast<int32_t>(r < lo ? lo : (r > hi ? hi : r));
}

// Two attribute cells share a ground cell along each axis. The corners span the whole ground cell,
// with the attribute cell's heights: ax = 5 takes column 2. Negative indices are refused before
// halving, since -1 / 2 is 0 and would pass for the first cell.
bool C3dGround::GetAttrCellQuad(int32_t ax, int32_t ay, C3dVector (&out)[4]) const {
    if (ax < 0 || ay < 0 || ax / 2 >= m_width || ay / 2 >= m_height || !m_attr) return false;
    const CAttrCell* cell = m_attr->GetCell(ax, ay);
    if (!cell) return false;
    const float x0 = CellLeft(ax / 2), x1 = CellLeft(ax / 2 + 1);
    const float z0 = CellTop(ay / 2), z1 = CellTop(ay / 2 + 1);
    out[0] = {x0, cell->height[0], z0};
    out[1] = {x1, cell->height[1], z0};
    out[2] = {x0, cell->height[2], z1};
    out[3] = {x1, cell->height[3], z1};
    return true;
}

// Unlike GetAttrCellQuad, the corners span just the attribute cell, half a ground cell a side.
// With 100 columns of size 10, ax = 101 runs from x = 5 to 10.
bool C3dGround::GetAttrCellRect(int32_t ax, int32_t ay, C3dVector (&out)[4]) const {
    if (ax < 0 || ay < 0 || ax > 2 * static_cast<int64_t>(m_width) || ay > 2 * static_cast<int64_t>(m_height) ||
        !m_attr)
        return false;
    const CAttrCell* cell = m_attr->GetCell(ax, ay);
    if (!cell) return false;
    const float half = m_cellSize / 2.0f;
    const float x0 = static_cast<float>(static_cast<int64_t>(ax) - m_width) * half;
    const float x1 = static_cast<float>(static_cast<int64_t>(ax) - m_width + 1) * half;
    const float z0 = static_cast<float>(static_cast<int64_t>(ay) - m_height) * half;
    const float z1 = static_cast<float>(static_cast<int64_t>(ay) - m_height + 1) * half;
    out[0] = {x0, cell->height[0], z0};
    out[1] = {x1, cell->height[1], z0};
    out[2] = {x0, cell->height[2], z1};
    out[3] = {x1, cell->height[3], z1};
    return true;
}

// Writes only the heights; x and z keep what the caller put there. The corners follow the same
// order as in the two methods above.
bool C3dGround::GetCellCorners(C3dVector (&out)[4], int32_t ax, int32_t ay) const {
    const CAttrCell* cell = m_attr ? m_attr->GetCell(ax, ay) : nullptr;
    if (!cell) return false;
    for (int k = 0; k < 4; ++k) out[k].y = cell->height[k];
    return true;
}

void C3dGround::SetWater(float level, int32_t type, int32_t animSpeed, int32_t wavePitch, int32_t waveSpeed,
                         float waveHeight) {
    m_waterLevel = level;
    m_waterType = type;
    // A speed of 0 (or less) in a world file cannot pace frames; the fastest
    // pace keeps the water moving instead of stopping the animation step.
    m_waterAnimSpeed = animSpeed < 1 ? 1 : animSpeed;
    m_wavePitch = wavePitch;
    // The remainder keeps its sign and stays under a full turn (750 becomes 30, -400 becomes -40),
    // which lets AdvanceWater wrap the phase with a single correction.
    m_waveSpeed = waveSpeed % 360;
    m_waveHeight = waveHeight;
}

// The frame is padded to two digits: type 1, frame 5 ends in "water105.jpg".
std::string C3dGround::WaterTextureName(int32_t type, int32_t frame) {
    char name[64];
    std::snprintf(name, sizeof name, kWaterTextureFormat, type, frame);
    return name;
}

// m_waterFrame counts steps, and each picture stays for `speed` of them: at speed 3, step 7 shows
// frame 2. The clamp keeps the division from zero whatever the field holds.
CTexture* C3dGround::FrameTexture() const {
    const int32_t speed = m_waterAnimSpeed < 1 ? 1 : m_waterAnimSpeed;
    return LookupTexture(WaterTextureName(m_waterType, (m_waterFrame / speed) % kWaterFrames).c_str());
}

void C3dGround::AdvanceWater() {
    const int32_t speed = m_waterAnimSpeed < 1 ? 1 : m_waterAnimSpeed;
    ++m_waterFrame;
    // At speed 3 the counter runs from 0 to 95. The product is 64-bit because a large speed times
    // 32 would overflow an int.
    if (m_waterFrame >= static_cast<int64_t>(speed) * kWaterFrames || m_waterFrame < 0) m_waterFrame = 0;
    m_waterTexture = FrameTexture();
    // The phase stays within -180 to 180 degrees: 170 plus a speed of 30 gives 200, which wraps to
    // -160.
    m_wavePhase += m_waveSpeed;
    // Both ways: a negative wave speed from a world file runs the phase down.
    if (m_wavePhase > 180) m_wavePhase -= 360;
    if (m_wavePhase < -180) m_wavePhase += 360;
}

// Looks the picture up on demand when no step has set it yet; a lookup that gave null is repeated
// at the next call.
CTexture* C3dGround::WaterTexture() {
    if (!m_waterTexture) m_waterTexture = FrameTexture();
    return m_waterTexture;
}
