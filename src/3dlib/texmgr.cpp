/*
 * Owns the named textures in a map and loads each on first request, from an image resource or
 * sized after a video. Callers get plain pointers, which stay good until the entry is erased:
 * ReleaseUnused drops idle textures with no uses, and ReloadAll refills textures in place. m_lock
 * guards the map but is not held while GetTexture loads, so GetTexture looks the name up again
 * before it inserts. Where no texture can be given, the caller gets g_defaultTexture.
 */
#include <cstring>
#include <vector>

#include "3dlib/3ddevice.h"
#include "3dlib/texture.h"
#include "base/drawworker.h"
#include "platform/clock.h"
#include "platform/d3ddevice.h"
#include "platform/d3dsurface.h"
#include "platform/memorystatus.h"
#include "resource/bitmapres.h"
#include "resource/resmgr.h"
#include "resource/videoplayer.h"

CTexMgr* g_texMgr = nullptr;
// A plain view of s_defaultTexture, set by CreateInstance and null again after DestroyInstance.
CTexture* g_defaultTexture = nullptr;

namespace {
std::unique_ptr<CTexture> s_defaultTexture;

constexpr size_t kMaxNameLength = 255;

std::string KeyOf(const char* name) {
    std::string key(name);
    // Names that agree in their first 255 bytes share one entry, and the shortened name is also
    // the one that gets loaded.
    if (key.size() > kMaxNameLength) key.resize(kMaxNameLength);
    return key;
}

// Age test that stays right when the millisecond clock wraps.
bool IdleLongerThan(uint32_t lastUse, uint32_t now, uint32_t age) { return now - lastUse > age; }
}  // namespace

CTexMgr::CTexMgr() = default;
CTexMgr::~CTexMgr() { DestroyAll(); }

bool CTexMgr::CreateInstance() {
    if (g_texMgr) return false;
    g_texMgr = new CTexMgr();
    // A texture without a surface: drawing it draws nothing.
    s_defaultTexture = std::make_unique<CTexture>(1, 1, TEXFMT_A1R5G5B5, nullptr);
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
    const std::string key = KeyOf(name);
    {
        std::lock_guard<std::mutex> hold(m_lock);
        auto it = m_textures.find(key);
        // An entry without a texture counts as missing and is filled further down.
        if (it != m_textures.end() && it->second) {
            it->second->StampUse(platform::timeGetTime());
            return it->second.get();
        }
    }
    // A drawing worker loads nothing: the pass is drawn again on the main
    // thread, which loads it.
    if (draw_worker::Refuse()) return g_defaultTexture;
    // Decoded outside the lock so the main thread is not held up by the loader.
    std::unique_ptr<CTexture> texture(LoadTexture(key.c_str(), blackTransparent, keepFullSize));
    // Nothing is stored for a failed load, so the next request for the name tries again.
    if (!texture) return g_defaultTexture;
    std::lock_guard<std::mutex> hold(m_lock);
    auto& slot = m_textures[key];
    // Another thread may have loaded the same name in the meantime. Its texture stays, because
    // pointers to it may already be in use, and the one loaded here is freed on return.
    if (!slot) {
        texture->m_name = key;
        slot = std::move(texture);
    }
    slot->StampUse(platform::timeGetTime());
    return slot.get();
}

// The caller owns the result. Null means there was no name or an image with no area.
CTexture* CTexMgr::LoadTexture(const char* name, bool blackTransparent, bool keepFullSize) {
    if (!name) return nullptr;
    // Matches the text anywhere in the name, in lower case only.
    if (std::strstr(name, ".bik")) {
        // The world's video cache writes the frames into the texture.
        CVideoCache* cache = m_videoCache ? m_videoCache() : nullptr;
        CVideoObject* video = cache ? cache->Get(name, CVideoPlayer::LOOP_REPEAT) : nullptr;
        if (video && video->m_player) {
            const auto w = static_cast<int>(video->m_player->GetWidth());
            const auto h = static_cast<int>(video->m_player->GetHeight());
            // A video that has no player or no size yet falls through to the placeholder.
            if (w > 0 && h > 0) return new CTexture(w, h, TEXFMT_A8R8G8B8);
        }
    } else {
        CResMgr* resMgr = InstanceCResMgr();
        // A resource of another type casts to null and is treated as a missing image.
        auto* bitmap = dynamic_cast<CBitmapRes*>(resMgr->Get(name));
        if (bitmap) {
            // An image that exists gives its own texture, or none (the caller
            // then draws the default texture); the placeholder is for missing
            // images only.
            CTexture* texture = CreateTexture(bitmap->m_width, bitmap->m_height, bitmap->m_pixels,
                                              bitmap->m_hasAlpha ? TEXFMT_A4R4G4B4 : TEXFMT_A1R5G5B5,
                                              blackTransparent, keepFullSize);
            // Only the texture's copy stays in memory.
            resMgr->Unload(bitmap);
            return texture;
        }
    }
    const int side = 1 / Divisor();
    auto placeholder = std::make_unique<CTexture>(side, side, TEXFMT_A1R5G5B5);
    const uint32_t clear = 0;
    // The single source pixel is 0, so the placeholder draws as transparent.
    placeholder->Update(0, 0, 1, 1, &clear, blackTransparent, 0);
    placeholder->m_keepFullSize = 0;
    return placeholder.release();
}

CTexture* CTexMgr::CreateTexture(int width, int height, const uint32_t* pixels, int format, bool blackTransparent,
                                 bool keepFullSize) {
    if (width <= 0 || height <= 0) return nullptr;
    // With divisor 2 a 128 x 128 image gets a 64 x 64 texture. Update still receives the full
    // image and takes every second pixel of every second row.
    const int divisor = keepFullSize ? 1 : Divisor();
    auto texture = std::make_unique<CTexture>(width / divisor, height / divisor, format);
    texture->m_keepFullSize = keepFullSize ? 1 : 0;
    texture->Update(0, 0, width, height, pixels, blackTransparent, 0);
    return texture.release();
}

CTexture* CTexMgr::CreateEmptyTexture(int width, int height, int format, platform::Texture* surface) {
    // The new texture takes ownership of the surface, so the caller must not free it.
    if (surface) return new CTexture(width, height, format, std::unique_ptr<platform::Texture>(surface));
    return new CTexture(width, height, format);
}

void CTexMgr::DestroyTexture(CTexture* texture) {
    // Textures still in use and the default one are left alone.
    if (!texture || texture->m_useCount != 0 || texture == g_defaultTexture) return;
    std::lock_guard<std::mutex> hold(m_lock);
    auto it = m_textures.find(texture->m_name);
    // The map owns the texture, so erasing the entry frees it.
    if (it != m_textures.end()) m_textures.erase(it);
}

void CTexMgr::ReleaseUnused() {
    const uint32_t now = platform::timeGetTime();
    std::lock_guard<std::mutex> hold(m_lock);
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        const CTexture* t = it->second.get();
        // If the last use was at 0xFFFFFF00 and the clock now reads 0x100, the unsigned difference
        // is 512 ms.
        if (!t || (t->m_useCount == 0 && IdleLongerThan(t->m_lastUse, now, kUnusedAge)))
            it = m_textures.erase(it);
        else
            ++it;
    }
    platform::CompactHeap();
    if (g_3dDevice.m_device) g_3dDevice.m_device->EvictManagedTextures();
}

// Rebuilds each image texture at the current divisor without replacing the object, so pointers
// held elsewhere stay good. The lock is held throughout, and GetTexture waits meanwhile. Videos
// and names whose image cannot be found keep what they have.
void CTexMgr::ReloadAll() {
    CResMgr* resMgr = InstanceCResMgr();
    std::lock_guard<std::mutex> hold(m_lock);
    for (auto& [name, texture] : m_textures) {
        if (!texture || std::strstr(name.c_str(), ".bik")) continue;
        auto* bitmap = dynamic_cast<CBitmapRes*>(resMgr->Get(name.c_str()));
        if (!bitmap) continue;
        if (bitmap->m_pixels && bitmap->m_width > 0 && bitmap->m_height > 0) {
            const int divisor = texture->m_keepFullSize == 1 ? 1 : Divisor();
            // Recreate throws the old pixels away, so Update has to follow.
            texture->Recreate(bitmap->m_width / divisor, bitmap->m_height / divisor, texture->m_format);
            texture->Update(0, 0, bitmap->m_width, bitmap->m_height, bitmap->m_pixels,
                            texture->m_blackTransparent != 0, 0);
        }
        resMgr->Unload(bitmap);
    }
}

// Frees textures whatever their use count, so holders must have dropped their pointers before
// this.
void CTexMgr::DestroyAll() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_textures.clear();
}

size_t CTexMgr::Count() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_textures.size();
}
