/*
 * Plays sounds and music through OpenAL behind plain handles. Opening the driver makes one context
 * current; samples are decoded whole into a single buffer, while a stream has a thread that keeps
 * refilling a queue of buffers. 3D objects store their vectors and push them to OpenAL through
 * Apply. The record returned by sound() holds the open driver and the provider flag. The driver is
 * opened first, then the provider, then 3D handles; samples and streams must be released before
 * the driver closes, because their OpenAL calls need its context.
 */
#include "platform/miles.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <mpg123.h>
#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/plainfile.h"

namespace platform {

// `discard` runs only with the loopback device. It must be joined before this object is deleted,
// since destroying a joinable std::thread ends the program.
struct DigitalDriver {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Without a sound device: a loopback device whose output a thread of its
    // own takes at the playing pace and drops, so sounds still start and end.
    std::thread discard;
    std::atomic<bool> stopDiscard{false};
};

// A `source` or `buffer` of 0 means there is none. `volume` is kept in the range 0 to 127 and
// turned into a gain when it is applied.
struct Sample {
    HDIGDRIVER driver = nullptr;
    ALuint source = 0;
    ALuint buffer = 0;
    int32_t volume = 127;
    bool started = false;
};

// Vectors are kept in the caller's axes, so reading them back gives the values that were set; the
// overrides of Apply convert them for OpenAL.
struct Object3D {
    float position[3] = {0, 0, 0};
    float front[3] = {0, 0, 1};
    float up[3] = {0, 1, 0};
    virtual ~Object3D() = default;
    virtual void Apply() {}
};

struct Sample3D : Object3D {
    Sample sample;
    float effectsLevel = 0;
    float maxDistance = 250;
    float minDistance = 40;
    void Apply() override;
};

namespace {

constexpr const char* kProviderName = "Miles Fast 2D Positional Audio";
constexpr HPROVIDER kProvider = 1;
// A decoded sample may hold at most this many 16-bit values (about six
// minutes of 48 kHz stereo): a corrupt header cannot ask for more.
constexpr sf_count_t kMaxSampleValues = 32 * 1024 * 1024;

// The mutex covers opening and closing the driver and the provider. `forceSilent` is read only
// while a driver is being opened, so changing it does not touch one already open.
struct SoundSystem {
    std::mutex mutex;
    HDIGDRIVER driver = nullptr;  // the open driver; its context is current
    bool providerOpen = false;
    bool forceSilent = false;
    int32_t speakerType = 0;
};

SoundSystem& sound() {
    static SoundSystem s;
    return s;
}

// Maps 0..127 linearly to 0..1: 64 gives about 0.504, and 200 is clamped to 127 and gives 1.
float Gain(int32_t volume) { return static_cast<float>(std::clamp(volume, 0, 127)) / 127.0f; }

// --- WAV images in memory through libsndfile ---------------------------------

struct MemoryFile {
    // Borrowed, not copied: the image must stay in memory until DecodeImage has closed the file.
    const unsigned char* data;
    sf_count_t size;
    sf_count_t position;
};

sf_count_t MemLength(void* user) { return static_cast<MemoryFile*>(user)->size; }
// A target outside the image answers -1 and leaves the position alone. For 100 bytes, -10 from
// SEEK_END goes to 90; the end itself, 100, is allowed.
sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t base = whence == SEEK_CUR ? f->position : whence == SEEK_END ? f->size : 0;
    sf_count_t target = base + offset;
    if (target < 0 || target > f->size) return -1;
    f->position = target;
    return target;
}
// Hands out no more than what is left: at position 90 of 100 a request for 40 bytes gets 10, and
// the next one gets 0, which libsndfile takes as the end.
sf_count_t MemRead(void* out, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t n = std::max<sf_count_t>(0, std::min(count, f->size - f->position));
    if (n > 0) std::memcpy(out, f->data + f->position, static_cast<size_t>(n));
    f->position += n;
    return n;
}
// Fills the write slot of the callback table; the image is opened with SFM_READ, so there is
// nothing to write.
sf_count_t MemWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t MemTell(void* user) { return static_cast<MemoryFile*>(user)->position; }

struct Pcm {
    std::vector<int16_t> values;
    int channels = 0;
    int rate = 0;
};

// Decodes the whole image to 16-bit values. On false `pcm` may be partly filled and must not be
// used.
bool DecodeImage(const void* image, size_t size, Pcm& pcm) {
    if (!image || size == 0) return false;
    MemoryFile file{static_cast<const unsigned char*>(image), static_cast<sf_count_t>(size), 0};
    SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
    SF_INFO info{};
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sf) return false;
    // The limit is divided by the channel count instead of multiplying the frames, so a huge frame
    // count cannot overflow. Stereo may have up to 33554432 / 2 = 16777216 frames. The channel
    // check comes first and rules out a division by zero.
    bool ok = info.channels > 0 && info.channels <= 8 && info.samplerate > 0 && info.frames > 0 &&
              info.frames <= kMaxSampleValues / info.channels;
    if (ok) {
        pcm.channels = info.channels;
        pcm.rate = info.samplerate;
        pcm.values.resize(static_cast<size_t>(info.frames * info.channels));
        sf_count_t got = sf_readf_short(sf, pcm.values.data(), info.frames);
        // The header may promise more than the data holds: with 1000 stereo frames announced and
        // 600 read, the vector shrinks from 2000 values to 1200.
        pcm.values.resize(static_cast<size_t>(std::max<sf_count_t>(got, 0) * info.channels));
        ok = got > 0;
    }
    sf_close(sf);
    return ok;
}

// Keeps at most two channels (OpenAL's plain formats), or mixes down to one.
void Reduce(Pcm& pcm, int wanted) {
    // Channels are never added: mono stays mono when two are wanted, so callers choose the format
    // from the resulting channel count.
    if (pcm.channels <= wanted) return;
    size_t frames = pcm.values.size() / static_cast<size_t>(pcm.channels);
    std::vector<int16_t> out(frames * static_cast<size_t>(wanted));
    for (size_t f = 0; f < frames; ++f) {
        const int16_t* in = &pcm.values[f * static_cast<size_t>(pcm.channels)];
        if (wanted == 1) {
            // Summed in 32 bits, as two loud values already exceed 16: 30000 + 20000 = 50000,
            // averaged to 25000.
            int32_t sum = 0;
            for (int c = 0; c < pcm.channels; ++c) sum += in[c];
            out[f] = static_cast<int16_t>(sum / pcm.channels);
        } else {
            // With more than two channels the first two are kept and the others dropped.
            out[f * 2] = in[0];
            out[f * 2 + 1] = in[1];
        }
    }
    pcm.values = std::move(out);
    pcm.channels = wanted;
}

// Replaces the sound of a sample that already has a source. The old sound goes first, so after a
// failed load the sample is empty and AIL_start_sample does nothing with it.
bool LoadSample(Sample& sample, const void* image, size_t size, int maxChannels) {
    if (!sample.source) return false;
    alSourceStop(sample.source);
    // OpenAL refuses to delete a buffer still attached to a source, so it is detached before the
    // delete below.
    alSourcei(sample.source, AL_BUFFER, 0);
    sample.started = false;
    if (sample.buffer) {
        alDeleteBuffers(1, &sample.buffer);
        sample.buffer = 0;
    }
    Pcm pcm;
    if (!DecodeImage(image, size, pcm)) return false;
    Reduce(pcm, maxChannels);
    alGenBuffers(1, &sample.buffer);
    alBufferData(sample.buffer, pcm.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.values.data(),
                 static_cast<ALsizei>(pcm.values.size() * sizeof(int16_t)), pcm.rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &sample.buffer);
        sample.buffer = 0;
        return false;
    }
    alSourcei(sample.source, AL_BUFFER, static_cast<ALint>(sample.buffer));
    return true;
}

// Creates the OpenAL source of a 2D or 3D sample; on failure `source` is 0 and the caller drops
// the sample.
bool MakeSource(Sample& sample, bool positioned) {
    // Clears an error left by an earlier call, so that the check below judges alGenSources alone.
    alGetError();
    alGenSources(1, &sample.source);
    if (alGetError() != AL_NO_ERROR) {
        sample.source = 0;
        return false;
    }
    // A relative source at (0, 0, 0) sits on the listener wherever it moves, so 2D sounds do not
    // change with distance. Positioned sources use world coordinates.
    alSourcei(sample.source, AL_SOURCE_RELATIVE, positioned ? AL_FALSE : AL_TRUE);
    alSource3f(sample.source, AL_POSITION, 0, 0, 0);
    alSourcef(sample.source, AL_GAIN, Gain(sample.volume));
    return true;
}

// Stops, detaches and then deletes, since an attached buffer cannot be deleted. Both ids end as 0,
// so a second call finds nothing to free.
void FreeSource(Sample& sample) {
    if (sample.source) {
        alSourceStop(sample.source);
        alSourcei(sample.source, AL_BUFFER, 0);
        alDeleteSources(1, &sample.source);
    }
    if (sample.buffer) alDeleteBuffers(1, &sample.buffer);
    sample.source = sample.buffer = 0;
}

// A paused source still counts as playing; one that was never started, was ended or ran out is
// done.
uint32_t Status(const Sample& sample) {
    if (!sample.source || !sample.started) return SMP_DONE;
    ALint state = AL_STOPPED;
    alGetSourcei(sample.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED ? SMP_PLAYING : SMP_DONE;
}

// --- Music decoders ---------------------------------------------------------

class Decoder {
public:
    // Deletion goes through the base pointer, so this destructor must be virtual for the library
    // handles to be closed.
    virtual ~Decoder() = default;
    // Reads up to `frames` frames of 16-bit samples; 0 at the end.
    virtual size_t Read(int16_t* out, size_t frames) = 0;
    // Goes back to the first frame for another loop; false makes the stream treat the file as
    // finished.
    virtual bool Rewind() = 0;
    int channels = 0;
    int rate = 0;
};

// Reads music files through libsndfile. Open hands out a decoder only once `sf_` is set, so the
// other methods use it without a check.
class SndfileDecoder : public Decoder {
public:
    static std::unique_ptr<Decoder> Open(const char* path) {
        SF_INFO info{};
        SNDFILE* sf = sf_open(path, SFM_READ, &info);
        if (!sf) return nullptr;
        if (info.channels <= 0 || info.channels > 8 || info.samplerate <= 0) {
            sf_close(sf);
            return nullptr;
        }
        auto d = std::make_unique<SndfileDecoder>();
        d->sf_ = sf;
        d->channels = info.channels;
        d->rate = info.samplerate;
        return d;
    }
    ~SndfileDecoder() override { sf_close(sf_); }
    size_t Read(int16_t* out, size_t frames) override {
        sf_count_t got = sf_readf_short(sf_, out, static_cast<sf_count_t>(frames));
        // libsndfile counts in frames here, so no conversion by channels is needed; a negative
        // answer becomes 0, the end.
        return got > 0 ? static_cast<size_t>(got) : 0;
    }
    bool Rewind() override { return sf_seek(sf_, 0, SEEK_SET) == 0; }

private:
    SNDFILE* sf_ = nullptr;
};

class Mpg123Decoder : public Decoder {
public:
    static std::unique_ptr<Decoder> Open(const char* path) {
        static std::once_flag once;
        // The library is initialised once per process, even if two threads open their first
        // streams at the same time.
        std::call_once(once, [] { mpg123_init(); });
        int error = 0;
        mpg123_handle* mh = mpg123_new(nullptr, &error);
        if (!mh) return nullptr;
        auto d = std::make_unique<Mpg123Decoder>();
        // The decoder owns the handle from here on, so each early return below frees it through
        // the destructor.
        d->mh_ = mh;
        mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
        // Drops the default output formats, then permits only signed 16-bit mono or stereo at the
        // listed rates. Read depends on this when it treats the output as int16_t.
        mpg123_format_none(mh);
        for (long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
            mpg123_format(mh, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
        if (mpg123_open(mh, path) != MPG123_OK) return nullptr;
        long rate = 0;
        int ch = 0, encoding = 0;
        if (mpg123_getformat(mh, &rate, &ch, &encoding) != MPG123_OK || ch <= 0 || rate <= 0) return nullptr;
        d->channels = ch;
        d->rate = static_cast<int>(rate);
        return d;
    }
    ~Mpg123Decoder() override {
        mpg123_close(mh_);
        mpg123_delete(mh_);
    }
    size_t Read(int16_t* out, size_t frames) override {
        size_t done = 0;
        // mpg123 counts bytes: 5512 stereo frames are 5512 * 2 * 2 = 22048 bytes, and `done` is
        // divided by 4 to get frames again. MPG123_DONE is accepted because the call may still
        // have delivered samples.
        int err = mpg123_read(mh_, reinterpret_cast<unsigned char*>(out), frames * channels * sizeof(int16_t), &done);
        if (err != MPG123_OK && err != MPG123_DONE && err != MPG123_NEW_FORMAT) return 0;
        return done / (channels * sizeof(int16_t));
    }
    bool Rewind() override { return mpg123_seek(mh_, 0, SEEK_SET) >= 0; }

private:
    mpg123_handle* mh_ = nullptr;
};

std::unique_ptr<Decoder> OpenDecoder(const char* path) {
    // Both decoders open the path themselves: a pipe there would hold them.
    if (!IsPlainFile(path)) return nullptr;
    // libsndfile gets the first try; what it does not open goes to mpg123, and null comes back
    // when both decline.
    if (auto d = SndfileDecoder::Open(path)) return d;
    return Mpg123Decoder::Open(path);
}

}  // namespace

// --- Streams ----------------------------------------------------------------

// A music stream: its own thread keeps about two seconds of decoded sound
// queued on the source, so a long stall of the main thread never empties it.
struct Stream {
    static constexpr int kBuffers = 8;
    static constexpr int kChunkMs = 250;

    std::unique_ptr<Decoder> decoder;
    ALuint source = 0;
    ALuint buffers[kBuffers] = {};
    // Buffers not queued on the source: all eight at first. Fill takes them from the back and
    // returns them once they are played.
    std::vector<ALuint> freeBuffers;
    // The atomics are set or read by callers while the thread runs, partly without the mutex.
    std::atomic<int32_t> volume{127};
    // How often the file is played in all; 0 repeats it without end.
    std::atomic<int32_t> loopCount{1};
    std::atomic<bool> started{false};
    std::atomic<bool> paused{false};
    std::atomic<bool> finished{false};
    int32_t played = 0;  // thread only: times the file reached its end
    // Set when decoding is over, which is earlier than `finished`: queued sound may still be
    // playing. Like `played`, it is touched only in Fill, under the mutex.
    bool endOfFile = false;

    // Held during every Fill, so the thread and AIL_start_stream never use the decoder or the
    // buffer list at the same time.
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::thread thread;

    // The thread's loop. The lock is held except inside wait_for, which is when callers get their
    // turn. Waking every 20 ms is ample for chunks of 250 ms, and a notify cuts the wait short.
    void Run() {
        std::vector<int16_t> chunk;
        std::unique_lock lock(mutex);
        while (!stopping) {
            if (started && !finished) Fill(chunk);
            wake.wait_for(lock, std::chrono::milliseconds(20));
        }
    }

    // Takes back played buffers, decodes into the free ones, queues them and keeps the source
    // playing. The caller must hold the mutex; `chunk` is passed in so that the thread can reuse
    // its memory.
    void Fill(std::vector<int16_t>& chunk) {
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        while (processed-- > 0) {
            ALuint b = 0;
            alSourceUnqueueBuffers(source, 1, &b);
            freeBuffers.push_back(b);
        }
        const int channels = std::min(decoder->channels, 2);
        // A chunk is 250 ms long: at 22050 Hz that is 22050 * 250 / 1000 = 5512 frames, rounded
        // down.
        const size_t frames = static_cast<size_t>(decoder->rate) * kChunkMs / 1000;
        while (!freeBuffers.empty() && !endOfFile) {
            chunk.resize(frames * static_cast<size_t>(decoder->channels));
            size_t got = decoder->Read(chunk.data(), frames);
            if (got == 0) {
                // `played` counts the finished pass before the test. With a loop count of 3 it
                // rewinds at 1 and 2 and stops at 3; with 0 it always rewinds.
                ++played;
                int32_t loops = loopCount;
                if ((loops == 0 || played < loops) && decoder->Rewind()) {
                    got = decoder->Read(chunk.data(), frames);
                }
                // Nothing came even after a rewind, or none was due. Without this exit an empty
                // file set to endless looping would spin here forever.
                if (got == 0) {
                    endOfFile = true;
                    break;
                }
            }
            Pcm pcm;
            pcm.channels = decoder->channels;
            pcm.rate = decoder->rate;
            // Only the frames really read are taken, so a short last chunk does not carry stale
            // values from the previous one.
            pcm.values.assign(chunk.begin(), chunk.begin() + static_cast<long>(got * static_cast<size_t>(decoder->channels)));
            Reduce(pcm, 2);
            ALuint b = freeBuffers.back();
            freeBuffers.pop_back();
            alBufferData(b, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.values.data(),
                         static_cast<ALsizei>(pcm.values.size() * sizeof(int16_t)), decoder->rate);
            alSourceQueueBuffers(source, 1, &b);
        }
        ALint queued = 0, state = AL_STOPPED;
        alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        // The stream is finished only when the last queued buffer has been played and taken back,
        // not when the file has been read.
        if (queued == 0 && endOfFile) {
            finished = true;
            return;
        }
        // Start, or restart after the queue ran dry.
        if (!paused && state != AL_PLAYING && queued > 0) alSourcePlay(source);
    }
};

// OpenAL looks along negative z, while the stored vectors have positive z in front: the default
// front (0, 0, 1) becomes (0, 0, -1). Negating z in both vectors keeps them consistent with the
// listener.
void Sample3D::Apply() {
    if (!sample.source) return;
    alSource3f(sample.source, AL_POSITION, position[0], position[1], -position[2]);
    alSource3f(sample.source, AL_DIRECTION, front[0], front[1], -front[2]);
}

// --- Start-up and driver ------------------------------------------------------

int32_t AIL_startup() { return 1; }

void AIL_shutdown() {}

void AIL_set_redist_directory(const char*) {}

int32_t AIL_set_preference(uint32_t, int32_t) { return 0; }

namespace {

// Opens OpenAL Soft's loopback device and starts the thread that drains it. False when the
// extension is absent or the device or context cannot be made; nothing stays open then.
bool OpenSilentOutput(DigitalDriver& driver, ALCint frequency) {
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !render) return false;
    driver.device = open(nullptr);
    if (!driver.device) return false;
    // A loopback device has no hardware format to fall back on, so channels, sample type and rate
    // are all given; the 0 ends the list.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                 ALC_FREQUENCY, frequency, 0};
    driver.context = alcCreateContext(driver.device, attributes);
    if (!driver.context) {
        alcCloseDevice(driver.device);
        driver.device = nullptr;
        return false;
    }
    ALCdevice* device = driver.device;
    // The thread keeps this pointer, so the driver object must stay at its address until the
    // thread is joined.
    std::atomic<bool>* stop = &driver.stopDiscard;
    driver.discard = std::thread([device, render, stop, frequency] {
        // Room for a fiftieth of a second in stereo: at 22050 Hz, 441 frames or 882 values.
        std::vector<int16_t> sink(static_cast<size_t>(frequency) / 50 * 2);
        auto last = std::chrono::steady_clock::now();
        while (!*stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            auto now = std::chrono::steady_clock::now();
            // Counts frames from the time really passed, so a late wake-up is made good. After 25
            // ms at 22050 Hz, 551 frames are due, rendered as 441 and then 110.
            auto frames = std::chrono::duration_cast<std::chrono::microseconds>(now - last).count() * frequency / 1000000;
            last = now;
            while (frames > 0) {
                ALCsizei n = static_cast<ALCsizei>(std::min<int64_t>(frames, static_cast<int64_t>(sink.size() / 2)));
                render(device, sink.data(), n);
                frames -= n;
            }
        }
    });
    return true;
}

}  // namespace

// Tries the default sound device first and falls back to the silent loopback one. Null when a
// driver is already open or neither way works.
HDIGDRIVER AIL_open_digital_driver(uint32_t frequency, int32_t, int32_t, uint32_t) {
    SoundSystem& s = sound();
    std::lock_guard lock(s.mutex);
    if (s.driver) return nullptr;  // one driver at a time
    auto driver = std::make_unique<DigitalDriver>();
    const ALCint rate = static_cast<ALCint>(frequency ? frequency : 22050);
    driver->device = s.forceSilent ? nullptr : alcOpenDevice(nullptr);
    if (driver->device) {
        const ALCint attributes[] = {ALC_FREQUENCY, rate, 0};
        driver->context = alcCreateContext(driver->device, attributes);
        if (!driver->context) {
            alcCloseDevice(driver->device);
            driver->device = nullptr;
        }
    }
    if (!driver->device && !OpenSilentOutput(*driver, rate)) return nullptr;
    if (!alcMakeContextCurrent(driver->context)) {
        // The loopback thread renders from the device, so it must end before the context and the
        // device go. With a real device there is no thread to join.
        driver->stopDiscard = true;
        if (driver->discard.joinable()) driver->discard.join();
        alcDestroyContext(driver->context);
        alcCloseDevice(driver->device);
        return nullptr;
    }
    // Gain falls as reference distance / distance. With the default 40 and 250, a source 80 away
    // plays at half gain, and beyond 250 it stays at 0.16 instead of fading out.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    s.driver = driver.release();
    return s.driver;
}

void UseSilentSoundOutput(bool silent) {
    SoundSystem& s = sound();
    std::lock_guard lock(s.mutex);
    s.forceSilent = silent;
}

// Takes the driver down in reverse order: the draining thread, the current context, the context
// itself, the device. Clearing `s.driver` lets another driver be opened.
void AIL_close_digital_driver(HDIGDRIVER driver) {
    if (!driver) return;
    SoundSystem& s = sound();
    std::lock_guard lock(s.mutex);
    driver->stopDiscard = true;
    if (driver->discard.joinable()) driver->discard.join();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(driver->context);
    alcCloseDevice(driver->device);
    if (s.driver == driver) s.driver = nullptr;
    delete driver;
}

// --- 2D samples ---------------------------------------------------------------

HSAMPLE AIL_allocate_sample_handle(HDIGDRIVER driver) {
    if (!driver) return nullptr;
    auto sample = std::make_unique<Sample>();
    sample->driver = driver;
    if (!MakeSource(*sample, false)) return nullptr;
    return sample.release();
}

void AIL_release_sample_handle(HSAMPLE sample) {
    if (!sample) return;
    FreeSource(*sample);
    delete sample;
}

// Stops the sample and restores full volume, but keeps the loaded sound, so it can be started
// again without another load.
void AIL_init_sample(HSAMPLE sample) {
    if (!sample || !sample->source) return;
    alSourceStop(sample->source);
    sample->started = false;
    sample->volume = 127;
    alSourcef(sample->source, AL_GAIN, 1.0f);
}

int32_t AIL_set_sample_file(HSAMPLE sample, const void* image, size_t size, int32_t) {
    // Two channels are allowed here, since a 2D sample is not placed in space.
    return sample && LoadSample(*sample, image, size, 2) ? 1 : 0;
}

void AIL_set_sample_volume(HSAMPLE sample, int32_t volume) {
    if (!sample) return;
    sample->volume = std::clamp(volume, 0, 127);
    if (sample->source) alSourcef(sample->source, AL_GAIN, Gain(sample->volume));
}

int32_t AIL_sample_volume(HSAMPLE sample) { return sample ? sample->volume : 0; }

void AIL_start_sample(HSAMPLE sample) {
    if (!sample || !sample->source || !sample->buffer) return;
    // Playing a source that is already playing starts it again from the beginning.
    alSourcePlay(sample->source);
    sample->started = true;
}

void AIL_end_sample(HSAMPLE sample) {
    if (!sample || !sample->source) return;
    alSourceStop(sample->source);
    sample->started = false;
}

uint32_t AIL_sample_status(HSAMPLE sample) { return sample ? Status(*sample) : SMP_FREE; }

// --- 3D -----------------------------------------------------------------------

int32_t AIL_enumerate_3D_providers(HPROENUM* next, HPROVIDER* provider, const char** name) {
    // The list has a single entry, handed out for HPROENUM_FIRST; any other value ends the
    // enumeration.
    if (!next || *next != HPROENUM_FIRST) return 0;
    *next = 1;
    if (provider) *provider = kProvider;
    if (name) *name = kProviderName;
    return 1;
}

int32_t AIL_open_3D_provider(HPROVIDER provider) {
    SoundSystem& s = sound();
    std::lock_guard lock(s.mutex);
    // The provider is part of the open driver, so AIL_open_digital_driver must have succeeded
    // before.
    if (provider != kProvider || !s.driver) return M3D_NOT_INIT;
    s.providerOpen = true;
    return M3D_NOERR;
}

void AIL_close_3D_provider(HPROVIDER) {
    SoundSystem& s = sound();
    std::lock_guard lock(s.mutex);
    // Only stops new listeners and 3D samples from being made; existing handles are left as they
    // are.
    s.providerOpen = false;
}

int32_t AIL_3D_speaker_type(HPROVIDER) { return sound().speakerType; }
void AIL_set_3D_speaker_type(HPROVIDER, int32_t type) { sound().speakerType = type; }
int32_t AIL_3D_room_type(HPROVIDER) { return -1; }
void AIL_set_3D_room_type(HPROVIDER, int32_t) {}

namespace {
struct Listener : Object3D {
    void Apply() override {
        // OpenAL expects the front vector followed by the up vector in one array, with z negated
        // as in Sample3D::Apply.
        const float orientation[6] = {front[0], front[1], -front[2], up[0], up[1], -up[2]};
        alListenerfv(AL_ORIENTATION, orientation);
        alListener3f(AL_POSITION, position[0], position[1], -position[2]);
    }
};
}  // namespace

H3DPOBJECT AIL_open_3D_listener(HPROVIDER provider) {
    if (provider != kProvider || !sound().providerOpen) return nullptr;
    auto* listener = new Listener;
    // Pushes the default position and orientation at once, as OpenAL's single listener may still
    // hold the values of an earlier object.
    listener->Apply();
    return listener;
}

void AIL_close_3D_listener(H3DPOBJECT listener) { delete listener; }

H3DSAMPLE AIL_allocate_3D_sample_handle(HPROVIDER provider) {
    if (provider != kProvider || !sound().providerOpen) return nullptr;
    auto sample = std::make_unique<Sample3D>();
    sample->sample.driver = sound().driver;
    if (!MakeSource(sample->sample, true)) return nullptr;
    // The defaults 40 and 250 are sent explicitly because OpenAL's own defaults differ.
    alSourcef(sample->sample.source, AL_REFERENCE_DISTANCE, sample->minDistance);
    alSourcef(sample->sample.source, AL_MAX_DISTANCE, sample->maxDistance);
    return sample.release();
}

void AIL_release_3D_sample_handle(H3DSAMPLE sample) {
    if (!sample) return;
    FreeSource(sample->sample);
    delete sample;
}

uint32_t AIL_3D_sample_status(H3DSAMPLE sample) { return sample ? Status(sample->sample) : SMP_FREE; }

int32_t AIL_set_3D_sample_file(H3DSAMPLE sample, const void* image, size_t size) {
    // Mixed down to one channel, because OpenAL places only mono buffers in space; a stereo one
    // would play without position.
    return sample && LoadSample(sample->sample, image, size, 1) ? 1 : 0;
}

void AIL_set_3D_sample_effects_level(H3DSAMPLE sample, float level) {
    if (sample) sample->effectsLevel = level;
}

void AIL_set_3D_position(H3DPOBJECT object, float x, float y, float z) {
    if (!object) return;
    object->position[0] = x, object->position[1] = y, object->position[2] = z;
    // Virtual: the same call updates the OpenAL listener or a sample's source, depending on the
    // object.
    object->Apply();
}

void AIL_set_3D_orientation(H3DPOBJECT object, float fx, float fy, float fz, float ux, float uy, float uz) {
    if (!object) return;
    object->front[0] = fx, object->front[1] = fy, object->front[2] = fz;
    object->up[0] = ux, object->up[1] = uy, object->up[2] = uz;
    object->Apply();
}

void AIL_3D_orientation(H3DPOBJECT object, float* fx, float* fy, float* fz) {
    if (!object) return;
    if (fx) *fx = object->front[0];
    if (fy) *fy = object->front[1];
    if (fz) *fz = object->front[2];
}

void AIL_set_3D_position(H3DSAMPLE sample, float x, float y, float z) {
    // The cast selects the overload for the base type; without it this function would call itself.
    AIL_set_3D_position(static_cast<H3DPOBJECT>(sample), x, y, z);
}

void AIL_set_3D_orientation(H3DSAMPLE sample, float fx, float fy, float fz, float ux, float uy, float uz) {
    AIL_set_3D_orientation(static_cast<H3DPOBJECT>(sample), fx, fy, fz, ux, uy, uz);
}

void AIL_set_3D_sample_volume(H3DSAMPLE sample, int32_t volume) {
    if (sample) AIL_set_sample_volume(&sample->sample, volume);
}

int32_t AIL_3D_sample_volume(H3DSAMPLE sample) { return sample ? sample->sample.volume : 0; }

void AIL_set_3D_sample_distances(H3DSAMPLE sample, float maxDistance, float minDistance) {
    if (!sample || !sample->sample.source) return;
    sample->maxDistance = maxDistance;
    // Kept above zero because the reference distance is the numerator of the gain formula.
    sample->minDistance = std::max(minDistance, 0.001f);
    alSourcef(sample->sample.source, AL_REFERENCE_DISTANCE, sample->minDistance);
    // OpenAL never gets a maximum below the minimum, but the stored value stays as given: for 10
    // and 40 it gets 40, while AIL_start_3D_sample cuts off at 10.
    alSourcef(sample->sample.source, AL_MAX_DISTANCE, std::max(sample->maxDistance, sample->minDistance));
}

void AIL_start_3D_sample(H3DSAMPLE sample) {
    if (!sample) return;
    // The cut-off is worked out at the start, so position, distances and volume belong before this
    // call. A sample at (150, 200, 0) is 250 from the origin and, with the default maximum, starts
    // with gain 0.
    const float* p = sample->position;
    float distance = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    // Beyond its greatest distance a sample is not heard at all.
    float gain = distance >= sample->maxDistance ? 0.0f : Gain(sample->sample.volume);
    if (sample->sample.source) alSourcef(sample->sample.source, AL_GAIN, gain);
    AIL_start_sample(&sample->sample);
}

void AIL_end_3D_sample(H3DSAMPLE sample) {
    if (sample) AIL_end_sample(&sample->sample);
}

// --- Streams ------------------------------------------------------------------

HSTREAM AIL_open_stream(HDIGDRIVER driver, const char* fileName, int32_t) {
    // The file is opened before any OpenAL object is made, so an unreadable one leaves nothing to
    // undo.
    if (!driver || !fileName || !*fileName) return nullptr;
    auto decoder = OpenDecoder(fileName);
    if (!decoder) return nullptr;
    auto stream = std::make_unique<Stream>();
    stream->decoder = std::move(decoder);
    alGetError();
    alGenSources(1, &stream->source);
    alGenBuffers(Stream::kBuffers, stream->buffers);
    if (alGetError() != AL_NO_ERROR) {
        if (stream->source) alDeleteSources(1, &stream->source);
        return nullptr;
    }
    alSourcei(stream->source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(stream->source, AL_GAIN, 1.0f);
    stream->freeBuffers.assign(stream->buffers, stream->buffers + Stream::kBuffers);
    Stream* raw = stream.get();
    // The thread idles until `started` is set. Its raw pointer stays valid because release() hands
    // out the same object and AIL_close_stream joins the thread before deleting it.
    stream->thread = std::thread([raw] { raw->Run(); });
    return stream.release();
}

void AIL_close_stream(HSTREAM stream) {
    if (!stream) return;
    {
        std::lock_guard lock(stream->mutex);
        // Set under the mutex, so the thread cannot check the flag and then miss the notification
        // before it begins to wait.
        stream->stopping = true;
    }
    stream->wake.notify_all();
    // The thread must be gone before its source, buffers and decoder are destroyed; the mutex is
    // already released here, as the thread needs it to leave its wait.
    stream->thread.join();
    alSourceStop(stream->source);
    alSourcei(stream->source, AL_BUFFER, 0);
    alDeleteSources(1, &stream->source);
    alDeleteBuffers(Stream::kBuffers, stream->buffers);
    delete stream;
}

void AIL_set_stream_volume(HSTREAM stream, int32_t volume) {
    if (!stream) return;
    stream->volume = std::clamp(volume, 0, 127);
    // Goes straight to the source, so the change is heard at once and not only after the queued
    // two seconds.
    alSourcef(stream->source, AL_GAIN, Gain(stream->volume));
}

int32_t AIL_stream_volume(HSTREAM stream) { return stream ? stream->volume.load() : 0; }

void AIL_set_stream_loop_count(HSTREAM stream, int32_t count) {
    // Negative counts become 0 and so mean endless repetition.
    if (stream) stream->loopCount = std::max(count, 0);
}

void AIL_start_stream(HSTREAM stream) {
    if (!stream) return;
    {
        std::lock_guard lock(stream->mutex);
        stream->started = true;
        // Cleared before Fill, which does not start the source while the stream is paused.
        stream->paused = false;
        // Decode the first chunks now, so the music starts without waiting
        // for the thread's next turn.
        std::vector<int16_t> chunk;
        stream->Fill(chunk);
    }
    stream->wake.notify_all();
}

void AIL_pause_stream(HSTREAM stream, int32_t paused) {
    if (!stream) return;
    // Keeps Fill from running between the flag and the source call. While paused, Fill may go on
    // queueing sound but does not play it.
    std::lock_guard lock(stream->mutex);
    stream->paused = paused != 0;
    if (paused)
        alSourcePause(stream->source);
    else if (stream->started)
        alSourcePlay(stream->source);
}

uint32_t AIL_stream_status(HSTREAM stream) {
    if (!stream) return SMP_FREE;
    // Checked first, so a finished stream is done even if it was paused afterwards. The flags are
    // atomic, so polling does not wait for a chunk being decoded.
    if (stream->finished) return SMP_DONE;
    if (!stream->started || stream->paused) return SMP_STOPPED;
    return SMP_PLAYING;
}

}  // namespace platform
