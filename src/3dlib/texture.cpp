#include "3dlib/texture.h"

#include <cstring>

#include "platform/clock.h"
#include "resource/bitmapres.h"
#include "resource/resmgr.h"

CTexMgr* g_texMgr = nullptr;
CTexture* g_defaultTexture = nullptr;

namespace {
std::unique_ptr<CTexture> s_defaultTexture;

// Halves a size until it is not larger than the allocated one.
int FitUsed(int wanted, int allocated) {
    while (wanted > allocated && wanted > 0) wanted /= 2;
    return wanted;
}

// The smallest whole step m (1 or at least 2) with allocated >= wanted / m.
int SampleStep(int wanted, int allocated) {
    if (allocated >= wanted) return 1;
    if (allocated <= 0) return 0;
    int m = 2;
    while (allocated < wanted / m) ++m;
    return m;
}
}  // namespace

CTexture::CTexture(int width, int height, int format) : m_format(format) {
    // Sizes come from files: a texture never holds more than 16384 x 16384.
    constexpr int kMaxSide = 16384;
    m_width = width > 0 ? (width < kMaxSide ? width : kMaxSide) : 0;
    m_height = height > 0 ? (height < kMaxSide ? height : kMaxSide) : 0;
    m_usedWidth = m_width;
    m_usedHeight = m_height;
    m_pixels.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0);
}

CTexture::~CTexture() = default;

void CTexture::Update(int x, int y, int w, int h, const uint32_t* pixels, bool blackTransparent,
                      int pitch) {
    m_usedWidth = FitUsed(w, m_width);
    m_usedHeight = FitUsed(h, m_height);
    m_blackTransparent = blackTransparent ? 1 : 0;
    if (!pixels || w <= 0 || h <= 0 || m_pixels.empty()) return;
    const int sx = SampleStep(w, m_width);
    const int sy = SampleStep(h, m_height);
    if (sx == 0 || sy == 0) return;
    const size_t srcPitch = static_cast<size_t>(pitch > 0 ? pitch : w);
    const int dx = x / sx, dy = y / sy, dw = w / sx, dh = h / sy;
    for (int row = 0; row < dh; ++row) {
        const int ty = dy + row;
        if (ty < 0 || ty >= m_height) continue;
        const uint32_t* src = pixels + static_cast<size_t>(row) * sy * srcPitch;
        uint32_t* dst = m_pixels.data() + static_cast<size_t>(ty) * m_width;
        for (int col = 0; col < dw; ++col) {
            const int tx = dx + col;
            if (tx < 0 || tx >= m_width) continue;
            dst[tx] = src[static_cast<size_t>(col) * sx];
        }
    }
    ++m_version;
}

int CTexture::AddRef() {
    m_lastUse = platform::timeGetTime();
    return ++m_useCount;
}

int CTexture::Release() { return --m_useCount; }

uint32_t* CTexture::Lock(int* pitchBytes) {
    if (pitchBytes) *pitchBytes = m_width * 4;
    if (m_pixels.empty()) return nullptr;
    ++m_version;
    return m_pixels.data();
}

CTexMgr::CTexMgr() = default;
CTexMgr::~CTexMgr() { DestroyAll(); }

bool CTexMgr::CreateInstance() {
    if (g_texMgr) return false;
    g_texMgr = new CTexMgr();
    s_defaultTexture = std::make_unique<CTexture>(1, 1, TEXFMT_A1R5G5B5);
    g_defaultTexture = s_defaultTexture.get();
    return true;
}

void CTexMgr::DestroyInstance() {
    delete g_texMgr;
    g_texMgr = nullptr;
    g_defaultTexture = nullptr;
    s_defaultTexture.reset();
}

CTexture* CTexMgr::GetTexture(const char* name, bool blackTransparent, bool keepFullSize) {
    if (!name) return g_defaultTexture;
    std::string key(name);
    if (key.size() > 255) key.resize(255);
    auto it = m_textures.find(key);
    if (it != m_textures.end() && it->second) {
        it->second->m_lastUse = platform::timeGetTime();
        return it->second.get();
    }
    CTexture* texture = LoadTexture(name, blackTransparent, keepFullSize);
    if (!texture) return g_defaultTexture;
    texture->m_name = key;
    texture->m_lastUse = platform::timeGetTime();
    m_textures[key].reset(texture);
    return texture;
}

CTexture* CTexMgr::LoadTexture(const char* name, bool blackTransparent, bool keepFullSize) {
    // Video textures are filled by the world's video cache; without a running
    // world they get the placeholder below.
    if (!std::strstr(name, ".bik")) {
        CResMgr* resMgr = InstanceCResMgr();
        auto* bitmap = dynamic_cast<CBitmapRes*>(resMgr->Get(name));
        if (bitmap && bitmap->m_pixels) {
            CTexture* texture = CreateTexture(bitmap->m_width, bitmap->m_height, bitmap->m_pixels,
                                              bitmap->m_hasAlpha ? TEXFMT_A4R4G4B4 : TEXFMT_A1R5G5B5,
                                              blackTransparent, keepFullSize);
            resMgr->Unload(bitmap);
            if (texture) return texture;
        } else if (bitmap) {
            resMgr->Unload(bitmap);
        }
    }
    const int side = 1 / (m_textureDetailDivisor > 0 ? m_textureDetailDivisor : 1);
    auto placeholder = std::make_unique<CTexture>(side, side, TEXFMT_A1R5G5B5);
    const uint32_t clear = 0;
    placeholder->Update(0, 0, 1, 1, &clear, blackTransparent, 0);
    return placeholder.release();
}

CTexture* CTexMgr::CreateTexture(int width, int height, const uint32_t* pixels, int format,
                                 bool blackTransparent, bool keepFullSize) {
    if (width <= 0 || height <= 0) return nullptr;
    const int divisor = (!keepFullSize && m_textureDetailDivisor > 1) ? m_textureDetailDivisor : 1;
    auto texture = std::make_unique<CTexture>(width / divisor, height / divisor, format);
    texture->m_keepFullSize = keepFullSize ? 1 : 0;
    texture->Update(0, 0, width, height, pixels, blackTransparent, 0);
    return texture.release();
}

CTexture* CTexMgr::CreateEmptyTexture(int width, int height, int format, void* /*surface*/) {
    return new CTexture(width, height, format);
}

void CTexMgr::DestroyTexture(CTexture* texture) {
    if (!texture || texture->m_useCount != 0 || texture == g_defaultTexture) return;
    auto it = m_textures.find(texture->m_name);
    if (it != m_textures.end() && it->second.get() == texture) m_textures.erase(it);
}

void CTexMgr::DestroyAll() { m_textures.clear(); }
