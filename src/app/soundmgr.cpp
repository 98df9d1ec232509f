/*
 * Plays wave sounds and music through the Miles library, set up from SetupSettings. Init opens the
 * digital driver and then a pool of 2D samples, or a 3D provider with a listener and a 3D pool; a
 * sound borrows a finished sample from the pool and is dropped when none is free. Music is a
 * single stream, shared with a fade thread that moves its volume step by step, so the handle is
 * used under a lock. Shutdown ends that thread first and then releases the library's objects
 * before what they were opened on.
 */
#include "app/soundmgr.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "3dlib/trig.h"
#include "app/setupsettings.h"
#include "platform/clock.h"
#include "platform/path.h"
#include "resource/resmgr.h"
#include "resource/wave.h"

using namespace platform;

namespace {
// Set only after Init has succeeded, so whoever finds a manager here finds a finished one.
CSoundMgr* g_soundMgr = nullptr;
constexpr const char* kProviderName = "Miles Fast 2D Positional Audio";

int Clamp127(int v) { return v < 0 ? 0 : v > 127 ? 127 : v; }

// The largest answer, 48, equals kMaxSamples, so the counts fit the sample arrays. A larger choice
// needs larger arrays.
int SampleCountOf(int type) { return type == 0 ? 48 : type == 1 ? 32 : 16; }
}  // namespace

// 버튼소리.wav: the one sound that plays while only button sounds are wanted.
const char* const CSoundMgr::kButtonSound = "\xB9\xF6\xC6\xB0\xBC\xD2\xB8\xAE.wav";

CSoundMgr* InstanceCSoundMgr() { return g_soundMgr; }

bool CSoundMgr::CreateInstance() {
    if (g_soundMgr) return false;
    auto mgr = std::make_unique<CSoundMgr>();
    // On failure the unique_ptr deletes the manager, and its destructor runs Shutdown, which
    // closes whatever Init had opened so far.
    if (!mgr->Init()) return false;
    g_soundMgr = mgr.release();
    return true;
}

void CSoundMgr::DestroyInstance() {
    CSoundMgr* mgr = g_soundMgr;
    // Cleared before the delete, so a lookup made during the teardown gets null and not a manager
    // that is half gone.
    g_soundMgr = nullptr;
    delete mgr;
}

CSoundMgr::CSoundMgr() = default;

CSoundMgr::~CSoundMgr() { Shutdown(); }

bool CSoundMgr::Init() {
    for (auto& s : m_samples) s = nullptr;
    for (auto& s : m_3dSamples) s = nullptr;
    for (int i = 0; i < kMaxProviders; ++i) m_providerNames[i] = nullptr, m_providers[i] = 0;

    const int mode = SetupSettings.soundMode;
    // m_opened stays false here, which also makes Shutdown skip the library calls.
    if (mode == 0) return true;  // no sound: every play call does nothing

    m_sampleCount = m_3dSampleCount = SampleCountOf(SetupSettings.numSampleType);
    AIL_set_redist_directory(".\\");
    // A program that leaves without destroying the manager still closes the
    // sound library; registered once however often the manager is made.
    static const bool shutdownAtExit = std::atexit(AIL_shutdown) == 0;
    (void)shutdownAtExit;
    AIL_startup();
    // Set directly after the start-up call, so that any later failure in Init is still cleaned up
    // by Shutdown.
    m_opened = true;

    m_channels = mode == 1 ? 1 : 2;
    m_sampleRate = SetupSettings.digitalRateType == 0 ? 22050 : SetupSettings.digitalRateType == 1 ? 11025 : 8000;
    m_sampleBits = SetupSettings.digitalBitsType == 0 ? 16 : 8;
    AIL_set_preference(15, 0);
    m_driver = AIL_open_digital_driver(static_cast<uint32_t>(m_sampleRate), m_sampleBits, m_channels, 1);
    if (!m_driver) return false;
    CloseStream();

    if (mode == 1) {
        for (int i = 0; i < m_sampleCount; ++i) {
            m_samples[i] = AIL_allocate_sample_handle(m_driver);
            // The first refusal ends the filling. The remaining slots stay null and the play loops
            // skip them, so the manager works with fewer voices.
            if (!m_samples[i]) break;
        }
        return true;
    }
    if (mode != 2) return true;

    // Replaces the name read from the registry; the search below compares against this one,
    // exactly and with case.
    std::strncpy(SetupSettings.providerName, kProviderName, sizeof SetupSettings.providerName - 1);
    HPROENUM next = HPROENUM_FIRST;
    for (int i = 0; i < kMaxProviders; ++i) {
        HPROVIDER provider = 0;
        const char* name = nullptr;
        if (!AIL_enumerate_3D_providers(&next, &provider, &name)) break;
        m_providerNames[i] = name;
        m_providers[i] = provider;
        if (name && std::strcmp(name, SetupSettings.providerName) == 0) {
            m_provider = provider;
            break;
        }
    }
    if (!m_provider) return true;  // wave sounds then play as 2D sounds
    if (AIL_open_3D_provider(m_provider) != M3D_NOERR) {
        // Zeroed so that Shutdown does not close a provider that never opened.
        m_provider = 0;
        return false;
    }
    if (AIL_3D_speaker_type(m_provider) != -1) AIL_set_3D_speaker_type(m_provider, SetupSettings.speakerType);
    m_listener = AIL_open_3D_listener(m_provider);
    if (!m_listener) return false;
    for (int i = 0; i < m_3dSampleCount; ++i) {
        m_3dSamples[i] = AIL_allocate_3D_sample_handle(m_provider);
        if (!m_3dSamples[i]) break;
    }
    return true;
}

// Can be called repeatedly: after the first pass m_opened is false and only the fade check runs.
// Samples and the listener go before the provider, the stream and 2D samples before the driver,
// and the library itself last, since each was opened on the next.
void CSoundMgr::Shutdown() {
    // The fade thread touches the stream: it ends before anything goes away.
    StopFade();
    if (!m_opened) return;
    if (m_provider) {
        for (auto& s : m_3dSamples) {
            if (s) AIL_release_3D_sample_handle(s);
            s = nullptr;
        }
        if (m_listener) AIL_close_3D_listener(m_listener);
        m_listener = nullptr;
        AIL_close_3D_provider(m_provider);
        m_provider = 0;
    }
    CloseStream();
    for (auto& s : m_samples) {
        if (s) AIL_release_sample_handle(s);
        s = nullptr;
    }
    if (m_driver) AIL_close_digital_driver(m_driver);
    m_driver = nullptr;
    AIL_shutdown();
    m_opened = false;
}

// The returned view borrows the bytes from the wave resource or the wave source; nothing is copied
// here. Empty means there is nothing to play.
std::string_view CSoundMgr::ReadWaveFile(const std::string& name) {
    // A source that has been set replaces the resource manager altogether, even for names it does
    // not know.
    if (m_waveSource) return m_waveSource(name);
    CResMgr* resources = InstanceCResMgr();
    // A sound that is not there stays silent (no load-failure report).
    if (!resources || !resources->IsExistString(name)) return {};
    // The cast turns away a resource of another kind that is stored under this name.
    auto* wave = dynamic_cast<CWave*>(resources->GetFromString(name));
    if (!wave || !wave->GetImage()) return {};
    return {reinterpret_cast<const char*>(wave->GetImage()), wave->GetImageSize()};
}

int CSoundMgr::PlayWave(const std::string& name, float x, float y, float z, int maxDistance, int minDistance,
                        float volumeFactor) {
    const int mode = SetupSettings.soundMode;
    if (mode == 0 || !m_effectsOn || !m_opened) return 0;
    if (m_buttonSoundOnly && name != kButtonSound) return 0;
    // Told before the bytes are read, so it also hears of waves that are then missing, too far
    // away or left without a free sample.
    if (m_waveObserver) m_waveObserver(name, x, y, z);
    std::string_view image = ReadWaveFile(name);
    if (image.empty()) return 0;
    if (mode == 1) return Play2DSample(image, x, y, z, maxDistance, minDistance, volumeFactor);
    if (mode != 2) return 0;
    // Without a 3D provider the sound plays in 2D at the default distances.
    if (!m_provider) return Play2DSample(image, x, y, z, m_maxDistance, m_minDistance, 1.0f);

    // With a level of 100 and a factor of 0.5 this gives 50. Distance is left to the provider,
    // unlike in the 2D path.
    int volume = static_cast<int>(static_cast<float>(m_3dEffectVolume) * volumeFactor);
    H3DSAMPLE sample = nullptr;
    for (int i = 0; i < kMaxSamples; ++i) {
        // Only finished samples are reused: a playing sound is never cut off, and the new one is
        // dropped when all are busy.
        if (m_3dSamples[i] && AIL_3D_sample_status(m_3dSamples[i]) == SMP_DONE) {
            sample = m_3dSamples[i];
            break;
        }
    }
    if (!sample) return 0;
    if (!AIL_set_3D_sample_file(sample, image.data(), image.size())) return 0;
    AIL_set_3D_sample_effects_level(sample, m_effectsLevel ? 1.0f : 0.0f);
    AIL_set_3D_position(sample, x, y, z);
    // Positions are relative to the listener, so the negated position points from the sound back
    // to the listener: a sound at (0, 0, 10) faces (0, 0, -10). The last three values are the up
    // direction.
    AIL_set_3D_orientation(sample, -x, -y, -z, 0, 1.0f, 0);
    AIL_set_3D_sample_volume(sample, volume);
    AIL_set_3D_sample_distances(sample, static_cast<float>(maxDistance), static_cast<float>(minDistance));
    AIL_start_3D_sample(sample);
    return 1;
}

// Imitates distance with volume alone. With an effect volume of 100 and a minDistance of 40, a
// sound at 80 gets 100 * 40 / 80 = 50, and a factor of 0.5 makes it 25. Up to minDistance it keeps
// the full volume; from maxDistance on it is not started.
bool CSoundMgr::Play2DSample(std::string_view image, float x, float y, float z, int maxDistance, int minDistance,
                             float volumeFactor) {
    float distance = std::sqrt(x * x + y * y + z * z);
    if (distance >= static_cast<float>(maxDistance)) return false;
    int volume = m_effectVolume;
    // For a minDistance of zero or more this test also keeps the division from meeting a distance
    // of zero.
    if (static_cast<float>(minDistance) < distance)
        volume = static_cast<int>(static_cast<float>(m_effectVolume) * static_cast<float>(minDistance) / distance);
    volume = static_cast<int>(static_cast<float>(volume) * volumeFactor);
    HSAMPLE sample = nullptr;
    for (int i = 0; i < m_sampleCount && i < kMaxSamples; ++i) {
        if (m_samples[i] && AIL_sample_status(m_samples[i]) == SMP_DONE) {
            sample = m_samples[i];
            break;
        }
    }
    if (!sample) return false;
    // The sample has played another sound before; initialising it keeps those settings from
    // carrying over.
    AIL_init_sample(sample);
    AIL_set_sample_file(sample, image.data(), image.size(), 0);
    AIL_set_sample_volume(sample, volume);
    AIL_start_sample(sample);
    return true;
}

void CSoundMgr::OpenStream(const std::string& name, int loopCount) {
    // Has to come before the lock below: CloseStream takes the same mutex, which is not recursive.
    // It also clears the music name, so the new name is stored after it.
    CloseStream();
    m_musicFileName = name;
    // Music files are loose files beside the program, named as the data writes them.
    std::string path = ResolveDataPath(name);
    std::lock_guard lock(m_streamLock);
    m_stream = path.empty() ? nullptr : AIL_open_stream(m_driver, path.c_str(), 0);
    if (!m_stream) return;  // a missing or undecodable file stays silent
    AIL_set_stream_volume(m_stream, m_streamVolume);
    AIL_set_stream_loop_count(m_stream, loopCount);
    AIL_start_stream(m_stream);
}

void CSoundMgr::PlayBGM(const char* name, int loopCount) {
    if (SetupSettings.soundMode == 0 || !m_opened) return;
    std::string music = name ? std::string(name) : m_mapMusicName;
    // The name is kept even when its file could not be opened, so a missing tune is not tried
    // again until the name changes or CloseStream clears it.
    if (music == m_musicFileName) return;
    OpenStream(music, loopCount);
}

void CSoundMgr::UpdateBGM(const std::string& name) {
    // Remembered even while music is off, so that PlayBGM with a null name can start it later.
    m_mapMusicName = name;
    if (m_musicOn && SetupSettings.soundMode != 0 && m_opened && m_mapMusicName != m_musicFileName)
        OpenStream(m_mapMusicName, 0);
    if (m_provider) {
        m_roomSupport = AIL_3D_room_type(m_provider) != -1;
        if (m_roomSupport) AIL_set_3D_room_type(m_provider, 0);
    }
}

void CSoundMgr::CloseStream() {
    // Forgetting the name lets the same tune be started again afterwards.
    m_musicFileName.clear();
    std::lock_guard lock(m_streamLock);
    if (m_stream) {
        AIL_close_stream(m_stream);
        m_stream = nullptr;
    }
}

bool CSoundMgr::IsBGMFinished() {
    if (SetupSettings.soundMode == 0) return false;
    std::lock_guard lock(m_streamLock);
    // Without a stream the answer is false, so a tune that never opened does not count as
    // finished.
    return m_stream && AIL_stream_status(m_stream) == SMP_DONE;
}

void CSoundMgr::StopAllSamples() {
    for (auto s : m_samples) {
        if (s) AIL_end_sample(s);
    }
    if (m_provider) {
        for (auto s : m_3dSamples) {
            if (s) AIL_end_3D_sample(s);
        }
    }
}

// Only the level a fade-in climbs to; the playing stream is changed by SetStreamVolume.
void CSoundMgr::SetBGMVolume(int volume) { m_bgmVolume = Clamp127(volume); }

void CSoundMgr::SetStreamVolume(int volume) {
    // Stored before the lock is taken: a stream being opened meanwhile either reads the new level
    // or gets it here. The fade thread calls this too, so a caller must not hold m_streamLock.
    m_streamVolume = Clamp127(volume);
    std::lock_guard lock(m_streamLock);
    if (m_stream) AIL_set_stream_volume(m_stream, m_streamVolume);
}

// Counts for sounds started from now on; samples already playing keep their volume.
void CSoundMgr::SetEffectVolume(int volume) { m_effectVolume = Clamp127(volume); }

void CSoundMgr::Set3dEffectVolume(int volume) { m_3dEffectVolume = Clamp127(volume); }

void CSoundMgr::SetListenerDirection(float angle) {
    if (!m_listener) return;
    // Cut to whole degrees. An angle of 0 gives 180 and a front of (0, 0, 1); an angle of 90 gives
    // 90 and a front of (1, 0, 0).
    int a = static_cast<int>(180.0f - angle);
    AIL_set_3D_orientation(m_listener, SinDeg(a), 0, -CosDeg(a), 0, 1.0f, 0);
}

void CSoundMgr::FadeInBGM() { StartFade(true); }

void CSoundMgr::FadeOutBGM() { StartFade(false); }

void CSoundMgr::StopFade() {
    // A fade that ended by itself is still joinable and has to be joined as well. Do not call this
    // with m_streamLock held, as the thread may be waiting for it.
    if (!m_fadeThread.joinable()) return;
    m_fadeStop = true;
    // The thread checks the stop request every step (10 ms), so this wait is short.
    m_fadeThread.join();
    m_fadeStop = false;
}

void CSoundMgr::StartFade(bool fadeIn) {
    // Assigning to a std::thread that is still joinable ends the program, so the previous fade is
    // joined first.
    StopFade();
    // Set before the thread exists, so IsFading is true as soon as this returns.
    m_fadeRunning = true;
    m_fadeThread = std::thread([this, fadeIn] {
        FadeThread(fadeIn);
        m_fadeRunning = false;
    });
}

// Moves one volume step every 10 ms, so a fade from 100 to 0 takes about a second. Volumes end at
// 127, well under the 1000 steps, which bound the loop should something else keep changing the
// volume.
void CSoundMgr::FadeThread(bool fadeIn) {
    for (int step = 0; step < 1000; ++step) {
        if (m_fadeStop) return;
        // Read afresh each step, so a volume set from outside during the fade is carried on from.
        int volume = m_streamVolume;
        if (fadeIn) {
            if (volume >= m_bgmVolume) return;
            SetStreamVolume(volume + 1);
        } else {
            if (volume <= 0) return;
            SetStreamVolume(volume - 1);
        }
        platform::Sleep(10);
    }
}
