/*
 * Plays videos into textures and sets their volume by distance. CVideoCache::Get opens a video on
 * first use, and Update then advances each one, copies a new frame into the texture of the same
 * name and asks the CVideoObject for the volume. The cache and each object guard their own list
 * with their own mutex, so Get and AddSoundPosition can run beside Update. Pointers from Get
 * belong to the cache and end with Clear, which must not run during Update.
 */
#include "resource/videoplayer.h"

#include <cmath>

#include "3dlib/texture.h"
#include "base/errormsg.h"
#include "platform/video.h"
#include "resource/resfile.h"

CVideoPlayer::CVideoPlayer() = default;
CVideoPlayer::~CVideoPlayer() { Close(); }

bool CVideoPlayer::Open(const char* path, int loopMode, bool fromArchive) {
    Close();
    std::string error;
    if (fromArchive) {
        std::vector<uint8_t> bytes;
        if (!ReadResourceFile(path, bytes)) return false;
        m_video = platform::Video::OpenMemory(std::move(bytes), &error);
    } else {
        std::string diskPath(path);
        for (char& c : diskPath)
            if (c == '\\') c = '/';
        m_video = platform::Video::OpenFile(diskPath, &error);
    }
    if (!m_video) {
        ErrorMsg(error);
        return false;
    }
    m_loopMode = loopMode;
    m_state = STATE_PLAYING;
    return true;
}

bool CVideoPlayer::DoFrame() {
    if (m_state != STATE_PLAYING || !m_video || m_video->Wait()) return false;
    m_video->DoFrame();
    // Skipped frames are still decoded; only the last one reached is left for the copy.
    while (m_video->ShouldSkip()) {
        m_video->NextFrame();
        m_video->DoFrame();
    }
    if (m_video->CurrentFrame() == m_video->FrameCount()) {
        // A LOOP_ONCE video ends with false, so its last frame is not copied; the state is set
        // after Close, which leaves m_state alone.
        if (m_loopMode == LOOP_ONCE) {
            Close();
            m_state = STATE_FINISHED;
            return false;
        }
        if (m_loopMode == LOOP_REPEAT) m_video->SetCurrentFrame(0);
    }
    m_video->NextFrame();
    return true;
}

bool CVideoPlayer::CopyToTexture(CTexture* texture) {
    if (!texture || !m_video) return false;
    int pitch = 0;
    uint32_t* pixels = texture->Lock(&pitch);
    if (!pixels) return false;
    m_video->CopyToBuffer(pixels, static_cast<uint32_t>(pitch), static_cast<uint32_t>(texture->m_height));
    texture->Unlock();
    return true;
}

void CVideoPlayer::Close() { m_video.reset(); }

void CVideoPlayer::Pause(bool pause) {
    if (m_video) m_video->Pause(pause);
}
bool CVideoPlayer::IsPaused() const { return m_video && m_video->IsPaused(); }
void CVideoPlayer::SetVolume(int volume) {
    if (m_video) m_video->SetVolume(volume);
}
uint32_t CVideoPlayer::GetWidth() const { return m_video ? m_video->Width() : 0; }
uint32_t CVideoPlayer::GetHeight() const { return m_video ? m_video->Height() : 0; }

CVideoObject::CVideoObject() = default;
CVideoObject::~CVideoObject() = default;

void CVideoObject::AddSoundPosition(float x, float y, float z) {
    std::lock_guard<std::mutex> hold(m_lock);
    for (const CVideoSoundPos& p : m_soundPositions)
        if (p.x == x && p.y == y) return;
    m_soundPositions.push_back({x, y, z});
}

std::vector<CVideoSoundPos> CVideoObject::GetSoundPositions() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_soundPositions;
}

int CVideoObject::ComputeVolume(float x, float y, float z, int effectVolume) const {
    std::lock_guard<std::mutex> hold(m_lock);
    // With no position in reach this value stays and, with the default range of 150, gives volume
    // 0.
    float d = kMaxDistance;
    for (const CVideoSoundPos& p : m_soundPositions) {
        const float dx = p.x - x, dy = p.y - y, dz = p.z - z;
        const float dist = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (dist < d) d = dist;
    }
    if (!(d < m_range) || m_range <= 0.0f) return 0;
    // Falls off in a straight line: effect volume 127 at distance 75 of 150 gives 63.5, cut to 63,
    // times 256 = 16128.
    const float volume = static_cast<float>(effectVolume) / m_range * (m_range - d);
    return static_cast<int>(volume) * 256;
}

CVideoCache::CVideoCache() = default;
CVideoCache::~CVideoCache() { Clear(); }

CVideoObject* CVideoCache::Get(const std::string& name, int loopMode) {
    {
        // loopMode counts only when the video is first opened; a later call gets the object as it
        // is.
        std::lock_guard<std::mutex> hold(m_lock);
        for (const auto& object : m_objects)
            if (object->m_name == name) return object.get();
    }
    if (name.empty()) return nullptr;
    // Opened outside the lock so the main thread's update never waits on it.
    auto object = std::make_unique<CVideoObject>();
    object->m_player = std::make_unique<CVideoPlayer>();
    if (!object->m_player->Open((std::string(kFolder) + name).c_str(), loopMode, true)) return nullptr;
    object->m_name = name;
    std::lock_guard<std::mutex> hold(m_lock);
    // The name may have been added while the lock was free. The object listed first wins, and the
    // one just opened is destroyed on return.
    for (const auto& existing : m_objects)
        if (existing->m_name == name) return existing.get();  // another thread was first
    m_objects.push_back(std::move(object));
    return m_objects.back().get();
}

void CVideoCache::Update(const CVideoListener& listener) {
    std::vector<CVideoObject*> objects;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // Plain pointers stay good when Get adds entries, because a growing vector moves the
        // unique_ptrs, not the objects.
        for (const auto& object : m_objects) objects.push_back(object.get());
    }
    for (CVideoObject* object : objects) {
        if (!object->m_player || object->m_name.empty()) continue;
        // DoFrame stands first so that playback goes on even without a texture manager.
        if (object->m_player->DoFrame() && g_texMgr) {
            if (CTexture* texture = g_texMgr->GetTexture(object->m_name.c_str(), false, false))
                object->m_player->CopyToTexture(texture);
        }
        // Without a player or sound positions the volume is left as it was.
        if (listener.hasPlayer && !object->GetSoundPositions().empty())
            object->m_player->SetVolume(
                object->ComputeVolume(listener.x, listener.y, listener.z, listener.effectVolume));
    }
}

void CVideoCache::Clear() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_objects.clear();
}

size_t CVideoCache::Count() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_objects.size();
}
