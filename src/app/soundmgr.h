#pragma once
// The one sound manager: wave sounds on a pool of 2D or 3D samples, one music
// stream, and the music fades on a thread of their own.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/miles.h"

class CSoundMgr {
public:
    static constexpr int kMaxSamples = 48;
    static constexpr int kMaxProviders = 64;

    // Makes the manager and runs Init; false when one exists or Init fails.
    static bool CreateInstance();
    static void DestroyInstance();

    CSoundMgr();
    virtual ~CSoundMgr();  // runs Shutdown
    CSoundMgr(const CSoundMgr&) = delete;
    CSoundMgr& operator=(const CSoundMgr&) = delete;

    bool Init();
    void Shutdown();

    // Plays a wave file at a position relative to the listener; nonzero when
    // a sample was started.
    int PlayWave(const std::string& name, float x, float y, float z, int maxDistance = 250, int minDistance = 40,
                 float volumeFactor = 1.0f);
    bool Play2DSample(std::string_view image, float x, float y, float z, int maxDistance, int minDistance,
                      float volumeFactor);
    // Null means the map music. The music already playing is not restarted.
    void PlayBGM(const char* name, int loopCount);
    void UpdateBGM(const std::string& name);
    bool IsBGMFinished();
    void CloseStream();
    void StopAllSamples();
    void FadeInBGM();
    void FadeOutBGM();

    void SetBGMVolume(int volume);
    void SetStreamVolume(int volume);
    void SetEffectVolume(int volume);
    void Set3dEffectVolume(int volume);
    int GetStreamVolume() const { return m_streamVolume; }
    int GetBGMVolume() const { return m_bgmVolume; }
    int GetEffectVolume() const { return m_effectVolume; }
    int Get3dEffectVolume() const { return m_3dEffectVolume; }
    void SetListenerDirection(float angle);

    // Switches of the options and chat commands.
    int32_t m_effectsOn = 1;
    int32_t m_buttonSoundOnly = 0;
    int32_t m_musicOn = 1;
    int32_t m_serverMusic = 0;
    int32_t m_effectsLevel = 0;
    // Set by whoever plays a tune once in place of the map music: once the
    // tune has finished the game mode starts the map music again.
    int32_t m_replayMapMusic = 0;

    // Where the bytes of a wave file come from; by default the resource
    // manager's sound resources.
    using WaveSource = std::function<std::string_view(const std::string& name)>;
    void SetWaveSource(WaveSource source) { m_waveSource = std::move(source); }
    // Told of every wave that is played, with its place relative to the
    // listener (tests follow where effects play their sounds).
    using WaveObserver = std::function<void(const std::string& name, float x, float y, float z)>;
    void SetWaveObserver(WaveObserver observer) { m_waveObserver = std::move(observer); }

    // Inspection for tests and the options window.
    bool IsOpened() const { return m_opened; }
    platform::HSTREAM GetStream() const { return m_stream; }
    const std::string& GetMusicFileName() const { return m_musicFileName; }
    bool HasProvider() const { return m_provider != 0; }
    int GetSampleCount() const { return m_sampleCount; }
    platform::HSAMPLE GetSample(int i) const { return m_samples[i]; }
    platform::H3DSAMPLE Get3dSample(int i) const { return m_3dSamples[i]; }
    platform::H3DPOBJECT GetListener() const { return m_listener; }
    bool IsFading() const { return m_fadeRunning; }
    bool IsFadeStopRequested() const { return m_fadeStop; }

    static const char* const kButtonSound;

private:
    void StartFade(bool fadeIn);
    void StopFade();
    void FadeThread(bool fadeIn);
    void OpenStream(const std::string& name, int loopCount);
    std::string_view ReadWaveFile(const std::string& name);

    bool m_opened = false;
    platform::HDIGDRIVER m_driver = nullptr;
    platform::HSTREAM m_stream = nullptr;
    // Guards the stream handle: the fade thread sets its volume while the
    // main thread may switch the music.
    std::mutex m_streamLock;
    platform::HSAMPLE m_samples[kMaxSamples] = {};
    std::atomic<int32_t> m_bgmVolume{100};
    std::atomic<int32_t> m_streamVolume{100};
    int32_t m_effectVolume = 100;
    int32_t m_maxDistance = 250;
    int32_t m_minDistance = 40;
    int32_t m_sampleRate = 0;
    int32_t m_sampleBits = 0;
    int32_t m_channels = 0;
    int32_t m_sampleCount = 0;
    std::string m_musicFileName;
    std::string m_mapMusicName;
    int32_t m_3dEffectVolume = 100;
    const char* m_providerNames[kMaxProviders] = {};
    platform::HPROVIDER m_providers[kMaxProviders] = {};
    platform::HPROVIDER m_provider = 0;
    platform::H3DSAMPLE m_3dSamples[kMaxSamples] = {};
    platform::H3DPOBJECT m_listener = nullptr;
    int32_t m_roomSupport = 0;
    int32_t m_3dSampleCount = 0;

    std::thread m_fadeThread;
    std::atomic<bool> m_fadeStop{false};
    std::atomic<bool> m_fadeRunning{false};

    WaveSource m_waveSource;
    WaveObserver m_waveObserver;
};

// The one manager, or null.
CSoundMgr* InstanceCSoundMgr();
