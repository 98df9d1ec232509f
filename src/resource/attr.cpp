#include "resource/attr.h"

#include <algorithm>
#include <cstring>

#include "3dlib/geometry.h"
#include "base/bytereader.h"
#include "base/errormsg.h"
#include "base/file.h"
#include "resource/recordcopy.h"

namespace {

// "블록 속성이 없는 옛 버전의 속성 파일입니다. 새 맵 에디터로 변환해 주세요."
// (an old attribute file without block attributes; convert it with the new map editor)
constexpr const char* kOldFormat =
    "\xBA\xED\xB7\xCF \xBC\xD3\xBC\xBA\xC0\xCC \xBE\xF8\xB4\xC2 \xBF\xBE \xB9\xF6\xC0\xFC\xC0\xC7 "
    "\xBC\xD3\xBC\xBA \xC6\xC4\xC0\xCF\xC0\xD4\xB4\xCF\xB4\xD9. \xBB\xF5 \xB8\xCA \xBF\xA1\xB5\xF0\xC5\xCD\xB7\xCE "
    "\xBA\xAF\xC8\xAF\xC7\xD8 \xC1\xD6\xBC\xBC\xBF\xE4.";

// The integer part of a float, clamped to the int32 range (NaN gives 0).
int32_t IntegerPart(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(v);
}

}  // namespace

bool C3dAttr::Load(const char* path) {
    // A file that does not open reads as nothing: the old-format box.
    CFile file;
    file.Open(path, CFile::MODE_READ);
    return Parse(std::span<const uint8_t>(file.GetBuffer(), file.GetSize()));
}

void C3dAttr::Reset() {
    width = 0;
    height = 0;
}

bool C3dAttr::Parse(std::span<const uint8_t> data) {
    ByteReader r(data);
    char magic[4];
    r.Bytes(magic, 4);
    if (r.Failed() || std::memcmp(magic, "VRAT", 4) != 0) {
        LoadErrorMsg(kOldFormat);
        return false;
    }
    // What lies past the end of the file reads as 0: a file cut in its
    // version is an unsupported version, one cut in its size an empty map.
    const uint8_t major = r.U8();
    const uint8_t minor = r.U8();
    // A newer or older ground file is no failure: the map loads without ground.
    if (major != 1 || minor > 2) {
        LoadErrorMsg("C3dAttr::Unsupported Version");
        Reset();
        return true;
    }
    const int32_t w = r.I32();
    const int32_t h = r.I32();
    if (w < 0 || h < 0) return false;
    const uint64_t count = static_cast<uint64_t>(w) * static_cast<uint64_t>(h);
    if (count > 0 && !r.HasRoomFor(count, kCellRecordSize)) return false;
    Reset();
    cells.resize(count);
    const bool read = count == 0 || ReadRecords<CAttrCell, kCellRecordSize>(r, cells, [](ByteReader& in, CAttrCell& cell) {
        for (float& v : cell.height) v = in.F32();
        cell.type = in.I32();
    });
    if (!read) return false;
    width = w;
    height = h;
    return true;
}

bool C3dAttr::WorldToCell(float x, float z, int32_t& cx, int32_t& cz, float& offsetX, float& offsetZ) const {
    const float s = static_cast<float>(cellSize);
    const float gx = static_cast<float>(width) * s * 0.5f + x;
    const float gz = static_cast<float>(height) * s * 0.5f + z;
    const float colF = gx / s;
    const float rowF = gz / s;
    // Truncation toward zero: up to one cell beyond the low edges still
    // falls into column or row 0.
    if (!(colF > -1.0f && colF < static_cast<float>(width))) return false;
    if (!(rowF > -1.0f && rowF < static_cast<float>(height))) return false;
    cx = static_cast<int32_t>(colF);
    cz = static_cast<int32_t>(rowF);
    if (cx >= width || cz >= height) return false;
    offsetX = gx - static_cast<float>(cx) * s;
    offsetZ = gz - static_cast<float>(cz) * s;
    return true;
}

float C3dAttr::GetHeight(float x, float z) const {
    int32_t cx, cz;
    float fx, fz;
    if (!WorldToCell(x, z, cx, cz, fx, fz)) return 0.0f;
    const CAttrCell& c = cells[static_cast<size_t>(cx) + static_cast<size_t>(cz) * static_cast<size_t>(width)];
    const float s = static_cast<float>(cellSize);
    const float a = c.height[0] + (c.height[2] - c.height[0]) * fz / s;
    const float b = c.height[1] + (c.height[3] - c.height[1]) * fz / s;
    return a + (b - a) * fx / s;
}

const CAttrCell* C3dAttr::GetCell(int32_t cx, int32_t cz) const {
    if (cx < 0 || cz < 0 || cx >= width || cz >= height) return nullptr;
    return &cells[static_cast<size_t>(cx) + static_cast<size_t>(cz) * static_cast<size_t>(width)];
}

bool C3dAttr::IsWalkable(int32_t cx, int32_t cz) const {
    const CAttrCell* c = GetCell(cx, cz);
    return c && c->type != 1 && c->type != 5;
}

int32_t C3dAttr::GetCellType(float x, float z) const {
    int32_t cx, cz;
    float fx, fz;
    if (WorldToCell(x, z, cx, cz, fx, fz)) return GetCell(cx, cz)->type;
    ErrorMsgInt(IntegerPart(x));
    ErrorMsgInt(IntegerPart(z));
    return 1;
}

void C3dAttr::GetHeightRange(int32_t x0, int32_t z0, int32_t x1, int32_t z1, float& lowest, float& highest) const {
    lowest = 999999.0f;
    highest = -999999.0f;
    // Only the part of the rectangle inside the grid is visited.
    const int32_t xa = std::max(x0, 0), xb = std::min(x1, width - 1);
    const int32_t za = std::max(z0, 0), zb = std::min(z1, height - 1);
    if (xa > xb || za > zb) return;  // also an empty grid of many rows
    for (int32_t z = za; z <= zb; ++z)
        for (int32_t x = xa; x <= xb; ++x)
            for (float h : GetCell(x, z)->height) {
                lowest = std::min(lowest, h);
                highest = std::max(highest, h);
            }
}

float C3dAttr::IntersectRay(const C3dRay& ray, int32_t cx, int32_t cz) const {
    const CAttrCell* c = GetCell(cx, cz);
    if (!c) return 0.0f;
    const float s = static_cast<float>(cellSize);
    const float x0 = static_cast<float>(cx - width / 2) * s, x1 = x0 + s;
    const float z0 = static_cast<float>(cz - height / 2) * s, z1 = z0 + s;
    const C3dVector a{x0, c->height[0], z0}, b{x1, c->height[1], z0};
    const C3dVector cc{x0, c->height[2], z1}, d{x1, c->height[3], z1};
    float best = kNoHit, u, v, t;
    if (IntersectRayTriangle(ray, a, b, cc, u, v, t) && t < best) best = t;
    if (IntersectRayTriangle(ray, b, d, cc, u, v, t) && t < best) best = t;
    return best;
}
