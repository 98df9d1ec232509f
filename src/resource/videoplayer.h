#pragma once
// Video objects: a player over one open video, and the world's cache of video
// textures keyed by video name.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {
class Video;
}
class CTexture;

class CVideoPlayer {
public:
    enum { STATE_NONE = 0, STATE_PLAYING = 1, STATE_FINISHED = 2 };
    enum { LOOP_ONCE = 0, LOOP_REPEAT = 1 };

    CVideoPlayer();
    ~CVideoPlayer();
    CVideoPlayer(const CVideoPlayer&) = delete;
    CVideoPlayer& operator=(const CVideoPlayer&) = delete;

    // Opens a video read whole through the file layer (archives or disk) when
    // fromArchive, else straight from the disk path.
    bool Open(const char* path, int loopMode, bool fromArchive);
    // True when a new frame was decoded and should be copied.
    bool DoFrame();
    bool CopyToTexture(CTexture* texture);
    void Close();

    void Pause(bool pause);
    bool IsPaused() const;
    // Volume 0..32768 on track 0.
    void SetVolume(int volume);
    platform::Video* GetVideo() const { return m_video.get(); }
    uint32_t GetWidth() const;
    uint32_t GetHeight() const;

    int32_t m_state = STATE_NONE;
    int32_t m_loopMode = LOOP_ONCE;

private:
    std::unique_ptr<platform::Video> m_video;
};

struct CVideoSoundPos {
    float x, y, z;
};

class CVideoObject {
public:
    static constexpr float kHearingRange = 150.0f;
    static constexpr float kMaxDistance = 250.0f;

    CVideoObject();
    ~CVideoObject();

    // Appends a position unless one with the same x and y is listed.
    void AddSoundPosition(float x, float y, float z);
    std::vector<CVideoSoundPos> GetSoundPositions() const;
    // Volume (0..32512) for a listener at (x, y, z) with the effect volume 0..127.
    int ComputeVolume(float x, float y, float z, int effectVolume) const;

    std::string m_name;
    std::unique_ptr<CVideoPlayer> m_player;
    float m_range = kHearingRange;

private:
    mutable std::mutex m_lock;  // positions are added from the loading thread
    std::vector<CVideoSoundPos> m_soundPositions;
};

// What the cache needs of the world each frame to set the videos' volume.
struct CVideoListener {
    bool hasPlayer = false;
    float x = 0, y = 0, z = 0;
    int effectVolume = 0;  // 0..127
};

class CVideoCache {
public:
    static constexpr const char* kFolder = "video\\";

    CVideoCache();
    ~CVideoCache();
    CVideoCache(const CVideoCache&) = delete;
    CVideoCache& operator=(const CVideoCache&) = delete;

    // The object of a name (case-sensitive), opening the video on first use;
    // null for an empty name or a video that cannot be opened.
    CVideoObject* Get(const std::string& name, int loopMode);
    // Advances every video, copies new frames into their textures and sets the
    // volumes for the listener.
    void Update(const CVideoListener& listener = CVideoListener());
    void Clear();
    size_t Count() const;

private:
    mutable std::mutex m_lock;  // Get runs on the loading thread as well
    std::vector<std::unique_ptr<CVideoObject>> m_objects;
};
