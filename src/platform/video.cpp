/*
 * Plays a clip by pulling packets through a demuxer and decoder, scaling the wanted picture into
 * one pixel buffer, and timing it against a millisecond clock. Both open functions end in Finish,
 * which sets up the decoder, counts frames, decodes the sound track, and then starts clock and
 * sound together. After that a caller repeats Wait, DoFrame, CopyToBuffer and NextFrame, with
 * ShouldSkip telling when to drop a picture. Frame counting, sound decoding and picture decoding
 * share one demuxer, so each full read of the clip is followed by a rewind.
 */
#include "platform/video.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/clock.h"

namespace platform {

namespace {
constexpr int kIoBufferSize = 32 * 1024;
// At this limit a picture takes 16384 * 16384 * 4 bytes, 1 GiB, and a row 65536 bytes, which still
// fits the int strides the scaler takes.
constexpr int kMaxSide = 16384;
// No single block of a video the client plays comes near this; a damaged
// file's size field could otherwise ask the demuxer for gigabytes.
constexpr size_t kMaxVideoBlock = size_t{256} << 20;
// The sound track is decoded whole when the clip opens; a longer one (about
// six minutes of stereo at 44.1 kHz) keeps what fits and falls silent after.
constexpr size_t kMaxSoundSamples = size_t{32} << 20;
// The volume the client passes for full loudness.
constexpr float kFullVolume = 32768.0f;

// The limit belongs to FFmpeg as a whole, not to one clip. The static initialiser sets it on the
// first open and later opens skip it.
void LimitVideoBlocks() {
    static const bool limited = [] {
        av_max_alloc(kMaxVideoBlock);
        return true;
    }();
    (void)limited;
}

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}
}  // namespace

// Owns the FFmpeg and OpenAL handles of one clip. FFmpeg keeps a pointer to this object for its
// read and seek callbacks, so it must stay at one heap address; moving the unique_ptr does not
// move it.
struct Video::Impl {
    // Memory source (empty for files).
    std::vector<uint8_t> bytes;
    int64_t pos = 0;

    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;

    uint32_t width = 0, height = 0, frameCount = 0;
    // Stays at 40 ms, 25 frames a second, when the stream states no usable rate.
    double duration = 40.0;
    std::vector<uint32_t> pixels;  // the last decoded frame
    // Also the number of the last frame received, which DoFrame compares with the wanted one to
    // choose between reading on and rewinding.
    uint32_t decoded = 0;          // frames received since the start
    bool flushed = false;          // the demuxer ended and the decoder was drained
    // Starts at 1, so the first DoFrame needs no NextFrame before it.
    uint32_t current = 1;
    // Grows across loops and is not reset by a rewind; the due times are computed from it, not
    // from the frame number.
    uint64_t played = 0;           // NextFrame calls since the start
    uint32_t start = 0;

    // The sound track, decoded whole (interleaved 16-bit, one or two
    // channels), and the sound output's buffer and source playing it (0 when
    // the clip has no sound or no sound output is open).
    std::vector<int16_t> sound;
    int soundRate = 0;
    int soundChannels = 0;
    ALuint soundBuffer = 0;
    ALuint soundSource = 0;
    uint32_t soundStarts = 0;  // times the sound track began from its start

    // The order matters. OpenAL refuses to delete a buffer still attached to a source, so the
    // source goes first. The format context reads through io and is closed before it. Handles left
    // null by a failed open are skipped or accepted by the free functions.
    ~Impl() {
        if (soundSource) alDeleteSources(1, &soundSource);
        if (soundBuffer) alDeleteBuffers(1, &soundBuffer);
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        if (io) {
            // Freeing the context does not free its buffer. The pointer is taken from the context
            // because FFmpeg may have replaced the buffer it was given.
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }

    // Copies at most what is left: with 100 bytes remaining, a request for 32768 returns 100, and
    // the next call reports the end. FFmpeg expects AVERROR_EOF there, not 0.
    static int Read(void* opaque, uint8_t* dst, int size) {
        auto* self = static_cast<Impl*>(opaque);
        const int64_t left = static_cast<int64_t>(self->bytes.size()) - self->pos;
        if (left <= 0) return AVERROR_EOF;
        const int n = static_cast<int>(left < size ? left : size);
        std::memcpy(dst, self->bytes.data() + self->pos, static_cast<size_t>(n));
        self->pos += n;
        return n;
    }

    static int64_t Seek(void* opaque, int64_t offset, int whence) {
        auto* self = static_cast<Impl*>(opaque);
        const int64_t size = static_cast<int64_t>(self->bytes.size());
        // A question for the total size, not a move; the position stays as it is.
        if (whence == AVSEEK_SIZE) return size;
        int64_t target;
        // AVSEEK_FORCE is a flag added to the mode and would keep the cases from matching.
        switch (whence & ~AVSEEK_FORCE) {
            case SEEK_SET: target = offset; break;
            case SEEK_CUR: target = self->pos + offset; break;
            case SEEK_END: target = size + offset; break;
            default: return -1;
        }
        // The position just past the last byte is valid; a read there reports the end. A refused
        // seek leaves the position unchanged.
        if (target < 0 || target > size) return -1;
        self->pos = target;
        return target;
    }

    // Receives the next frame in decoding order; false at the end of the clip.
    bool ReceiveNext() {
        for (;;) {
            // The decoder is asked first and fed only when it wants more, because one packet may
            // yield no picture or several.
            const int r = avcodec_receive_frame(codec, frame);
            if (r == 0) {
                ++decoded;
                return true;
            }
            if (r != AVERROR(EAGAIN) || flushed) return false;
            if (av_read_frame(format, packet) < 0) {
                // A null packet starts draining: pictures the decoder held back for reordering
                // still come out. Once `flushed` is set, the next result other than a frame ends
                // the clip.
                avcodec_send_packet(codec, nullptr);
                flushed = true;
                continue;
            }
            // Packets of other streams, such as the sound, are dropped here. The packet is
            // unreferenced either way, as the next read reuses it.
            if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
        }
    }

    bool Rewind() {
        // Seeks to the start by the picture stream first; if the container refuses, tries again
        // with no particular stream and any timestamp allowed.
        if (av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD) < 0 &&
            avformat_seek_file(format, -1, INT64_MIN, 0, INT64_MAX, 0) < 0)
            return false;
        // Drops reference pictures from the old position and ends draining; without this the
        // decoder would accept no packets after the end of the clip.
        avcodec_flush_buffers(codec);
        decoded = 0;
        flushed = false;
        return true;
    }

    // Decodes the whole sound track into `sound`, then rewinds for the
    // pictures. A clip without sound, or sound that cannot be decoded, plays
    // silent.
    void DecodeSound() {
        const AVCodec* decoder = nullptr;
        const int index = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
        if (index < 0 || !decoder) return;
        AVCodecContext* audio = avcodec_alloc_context3(decoder);
        SwrContext* resampler = nullptr;
        AVFrame* samples = av_frame_alloc();
        const AVCodecParameters* parameters = format->streams[index]->codecpar;
        AVChannelLayout layout;
        // Mono stays mono and everything wider is mixed down to stereo: a six-channel track
        // becomes two. The sample rate is kept.
        const int channels = parameters->ch_layout.nb_channels >= 2 ? 2 : 1;
        av_channel_layout_default(&layout, channels);
        const bool ready = audio && samples && avcodec_parameters_to_context(audio, parameters) >= 0 &&
                           avcodec_open2(audio, decoder, nullptr) >= 0 && audio->sample_rate > 0 &&
                           swr_alloc_set_opts2(&resampler, &layout, AV_SAMPLE_FMT_S16, audio->sample_rate,
                                               &audio->ch_layout, audio->sample_fmt, audio->sample_rate, 0,
                                               nullptr) >= 0 &&
                           swr_init(resampler) >= 0;
        auto take = [&] {
            while (avcodec_receive_frame(audio, samples) == 0) {
                // Taking the smaller value first keeps the unsigned subtraction from wrapping
                // below zero.
                const size_t room = kMaxSoundSamples - std::min(kMaxSoundSamples, sound.size());
                // An upper bound on the samples per channel. The vector grows by that much, and
                // after the conversion is cut back to what really arrived, or to its old size on
                // an error.
                const int wanted = swr_get_out_samples(resampler, samples->nb_samples);
                // The frame is dropped but the loop goes on, so the decoder is still emptied and
                // can take the next packet.
                if (wanted <= 0 || static_cast<size_t>(wanted) * channels > room) continue;
                const size_t at = sound.size();
                sound.resize(at + static_cast<size_t>(wanted) * channels);
                auto* out = reinterpret_cast<uint8_t*>(sound.data() + at);
                const int got = swr_convert(resampler, &out, wanted, const_cast<const uint8_t**>(samples->extended_data),
                                            samples->nb_samples);
                sound.resize(at + static_cast<size_t>(got > 0 ? got : 0) * channels);
            }
        };
        if (ready) {
            while (av_read_frame(format, packet) >= 0) {
                if (packet->stream_index == index && avcodec_send_packet(audio, packet) >= 0) take();
                av_packet_unref(packet);
            }
            // Drains the frames the decoder still holds at the end of the track.
            avcodec_send_packet(audio, nullptr);
            take();
            soundRate = audio->sample_rate;
            soundChannels = channels;
        }
        // Swapping with an empty vector also releases its memory. An empty `sound` is what
        // HasSound and StartSound go by.
        if (!ready || sound.empty()) std::vector<int16_t>().swap(sound);
        swr_free(&resampler);
        av_frame_free(&samples);
        avcodec_free_context(&audio);
        av_channel_layout_uninit(&layout);
        // The loop above read the shared demuxer to its end, so without this the first DoFrame
        // would find no pictures.
        Rewind();
    }

    // Hands the sound track to the open sound output and starts it with the
    // pictures' timeline. Without a sound output the clip plays silent.
    void StartSound(int volume) {
        if (sound.empty() || !alcGetCurrentContext()) return;
        // Clears an error left by earlier calls, so that the check below sees only the two
        // generate calls.
        alGetError();
        alGenBuffers(1, &soundBuffer);
        alGenSources(1, &soundSource);
        if (alGetError() != AL_NO_ERROR) {
            // One of the two may have succeeded, so each is deleted on its own. Both end as 0,
            // which the other methods read as no sound.
            if (soundSource) alDeleteSources(1, &soundSource);
            if (soundBuffer) alDeleteBuffers(1, &soundBuffer);
            soundSource = soundBuffer = 0;
            return;
        }
        alBufferData(soundBuffer, soundChannels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, sound.data(),
                     static_cast<ALsizei>(sound.size() * sizeof(int16_t)), soundRate);
        alSourcei(soundSource, AL_BUFFER, static_cast<ALint>(soundBuffer));
        // Relative to the listener at distance zero, so moving the listener changes neither
        // loudness nor direction.
        alSourcei(soundSource, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(soundSource, AL_POSITION, 0.0f, 0.0f, 0.0f);
        // Linear: volume 16384 gives a gain of 0.5.
        alSourcef(soundSource, AL_GAIN, static_cast<float>(volume) / kFullVolume);
        alSourcePlay(soundSource);
        ++soundStarts;
    }

    bool Convert() {
        if (frame->width <= 0 || frame->height <= 0) return false;
        // Reuses the scaler while the frame's size and format stay the same and builds another
        // when they change mid-clip. The output keeps the size fixed at opening, which `pixels`
        // was allocated for.
        scaler = sws_getCachedContext(scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                      static_cast<int>(width), static_cast<int>(height), AV_PIX_FMT_BGRA,
                                      SWS_POINT, nullptr, nullptr, nullptr);
        if (!scaler) return false;
        uint8_t* planes[4] = {reinterpret_cast<uint8_t*>(pixels.data()), nullptr, nullptr, nullptr};
        int strides[4] = {static_cast<int>(width * 4), 0, 0, 0};
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
        // Video pictures are opaque.
        for (uint32_t& p : pixels) p |= 0xFF000000u;
        return true;
    }
};

Video::Video(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Video::~Video() = default;

std::unique_ptr<Video> Video::OpenMemory(std::vector<uint8_t> bytes, std::string* error) {
    LimitVideoBlocks();
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferSize));
    if (!buffer) {
        if (error) *error = "out of memory";
        return nullptr;
    }
    // The 0 makes the context read-only. From here the buffer belongs to the context and ~Impl
    // frees it; before that, the failure branch must.
    impl->io = avio_alloc_context(buffer, kIoBufferSize, 0, impl.get(), &Impl::Read, nullptr, &Impl::Seek);
    if (!impl->io) {
        av_free(buffer);
        if (error) *error = "out of memory";
        return nullptr;
    }
    impl->format = avformat_alloc_context();
    if (!impl->format) {
        if (error) *error = "out of memory";
        return nullptr;
    }
    impl->format->pb = impl->io;
    // Tells FFmpeg that the caller owns pb, so closing the format leaves it for ~Impl.
    impl->format->flags |= AVFMT_FLAG_CUSTOM_IO;
    const int r = avformat_open_input(&impl->format, nullptr, nullptr, nullptr);
    if (r < 0) {
        if (error) *error = "cannot open the video: " + AvError(r);
        return nullptr;  // avformat_open_input freed the context
    }
    return Finish(std::move(impl), error);
}

std::unique_ptr<Video> Video::OpenFile(const std::string& path, std::string* error) {
    LimitVideoBlocks();
    auto impl = std::make_unique<Impl>();
    const int r = avformat_open_input(&impl->format, path.c_str(), nullptr, nullptr);
    if (r < 0) {
        if (error) *error = "cannot open " + path + ": " + AvError(r);
        return nullptr;
    }
    return Finish(std::move(impl), error);
}

// The second half of both open functions. Any failure drops `impl`, whose destructor releases
// whatever was set up so far.
std::unique_ptr<Video> Video::Finish(std::unique_ptr<Impl> impl, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return std::unique_ptr<Video>();
    };
    if (avformat_find_stream_info(impl->format, nullptr) < 0) return fail("no stream information");
    const AVCodec* decoder = nullptr;
    impl->stream = av_find_best_stream(impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (impl->stream < 0 || !decoder) return fail("no video stream");
    AVStream* stream = impl->format->streams[impl->stream];
    impl->codec = avcodec_alloc_context3(decoder);
    if (!impl->codec || avcodec_parameters_to_context(impl->codec, stream->codecpar) < 0)
        return fail("cannot set up the decoder");
    if (avcodec_open2(impl->codec, decoder, nullptr) < 0) return fail("cannot open the decoder");
    const int w = stream->codecpar->width, h = stream->codecpar->height;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return fail("bad picture size");
    impl->width = static_cast<uint32_t>(w);
    impl->height = static_cast<uint32_t>(h);
    AVRational rate = stream->avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0) rate = stream->r_frame_rate;
    // A rate of 30000/1001 gives 1000 * 1001 / 30000, about 33.37 ms.
    if (rate.num > 0 && rate.den > 0) impl->duration = 1000.0 * rate.den / rate.num;
    impl->packet = av_packet_alloc();
    impl->frame = av_frame_alloc();
    if (!impl->packet || !impl->frame) return fail("out of memory");

    // The frame count: from the container when it knows, else by counting packets.
    if (stream->nb_frames > 0 && stream->nb_frames <= UINT32_MAX) {
        impl->frameCount = static_cast<uint32_t>(stream->nb_frames);
    } else {
        uint32_t count = 0;
        // This reads the clip to its end without decoding, hence the rewind below.
        while (av_read_frame(impl->format, impl->packet) >= 0) {
            if (impl->packet->stream_index == impl->stream) ++count;
            av_packet_unref(impl->packet);
        }
        impl->frameCount = count;
        if (!impl->Rewind()) return fail("cannot rewind the video");
    }
    if (impl->frameCount == 0) return fail("the video has no frames");
    impl->DecodeSound();
    // Opaque black, so CopyToBuffer has a defined picture before the first DoFrame.
    impl->pixels.assign(static_cast<size_t>(impl->width) * impl->height, 0xFF000000u);
    std::unique_ptr<Video> video(new Video(std::move(impl)));
    // Taken after the sound is decoded; otherwise that time would count as playback and the first
    // frames would already be late.
    video->impl_->start = timeGetTime();
    video->impl_->StartSound(video->volume_);
    return video;
}

uint32_t Video::Width() const { return impl_->width; }
uint32_t Video::Height() const { return impl_->height; }
uint32_t Video::FrameCount() const { return impl_->frameCount; }
uint32_t Video::CurrentFrame() const { return impl_->current; }
// Takes any number: DoFrame treats 0 as 1, and NextFrame goes to 1 from 0 or from the last frame
// onwards.
void Video::SetCurrentFrame(uint32_t frame) { impl_->current = frame; }
double Video::FrameDuration() const { return impl_->duration; }

// Paused, it keeps answering true, so a loop that waits on it holds the current picture. At 40 ms
// a frame, after one NextFrame it is true at 39 ms and false at 40.
bool Video::Wait() const {
    if (paused_) return true;
    const uint32_t now = timeGetTime();
    const double due = static_cast<double>(impl_->played) * impl_->duration;
    // Subtracting in 32 bits survives the clock's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    return static_cast<double>(static_cast<uint32_t>(now - impl_->start)) < due;
}

// Looks one frame ahead of Wait: at 40 ms a frame, after one NextFrame it turns true at 80 ms. The
// last frame is not skipped, so the end of a clip gets shown.
bool Video::ShouldSkip() const {
    if (paused_ || impl_->current >= impl_->frameCount) return false;
    const double due = static_cast<double>(impl_->played + 1) * impl_->duration;
    return static_cast<double>(static_cast<uint32_t>(timeGetTime() - impl_->start)) >= due;
}

bool Video::DoFrame() {
    Impl& v = *impl_;
    const uint32_t wanted = v.current == 0 ? 1 : v.current;
    // Decoding only runs forward. With 5 frames decoded, frame 6 needs one more, while frame 3, or
    // 5 again, starts over from the beginning.
    if (wanted <= v.decoded && !v.Rewind()) return false;
    bool got = false;
    while (v.decoded < wanted) {
        if (!v.ReceiveNext()) break;
        // Frames passed on the way are decoded but not converted; later frames may depend on them.
        got = v.decoded == wanted;
    }
    // A clip shorter than its count keeps showing its last picture.
    return got ? v.Convert() : false;
}

void Video::NextFrame() {
    Impl& v = *impl_;
    // Back at the first picture, whether from the last one or from frame 0
    // (where a looping player puts a clip that reached its end): the sound
    // starts over with it. Restarting only on the wrap past the last frame
    // left a looping video silent after its first pass.
    const bool startsOver = v.current == 0 || v.current >= v.frameCount;
    // Past the end this returns to 1, but `played` goes on counting, so the due times continue
    // without a jump.
    v.current = startsOver ? 1 : v.current + 1;
    ++v.played;
    if (startsOver && v.soundSource) {
        // While paused the source is only rewound; Pause(false) then plays it from the start. The
        // start is counted in both cases.
        alSourceRewind(v.soundSource);
        if (!paused_) alSourcePlay(v.soundSource);
        ++v.soundStarts;
    }
}

// Applies at once to a source that exists; without one, only the number is kept for Volume().
void Video::SetVolume(int volume) {
    volume_ = volume;
    if (impl_->soundSource) alSourcef(impl_->soundSource, AL_GAIN, static_cast<float>(volume) / kFullVolume);
}

bool Video::HasSound() const { return !impl_->sound.empty(); }

uint32_t Video::SoundStarts() const { return impl_->soundStarts; }

// False while paused and after the track has run out, not only when there is no source.
bool Video::SoundPlaying() const {
    if (!impl_->soundSource) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(impl_->soundSource, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float Video::SoundGain() const {
    if (!impl_->soundSource) return 0.0f;
    float gain = 0.0f;
    alGetSourcef(impl_->soundSource, AL_GAIN, &gain);
    return gain;
}

bool Video::CopyToBuffer(void* dst, uint32_t pitchBytes, uint32_t rows) const {
    if (!dst) return false;
    const Impl& v = *impl_;
    // With a pitch of 2048 and a width of 500, 2000 bytes are copied per row and the other 48 are
    // left untouched.
    const uint32_t columns = std::min<uint32_t>(pitchBytes / 4, v.width);
    const uint32_t height = std::min<uint32_t>(rows, v.height);
    for (uint32_t y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(dst) + static_cast<size_t>(y) * pitchBytes,
                    v.pixels.data() + static_cast<size_t>(y) * v.width, static_cast<size_t>(columns) * 4);
    return true;
}

void Video::Pause(bool pause) {
    // A second Pause(true) must not move pausedAt_, or the time paused before it would count as
    // playback. Shifting `start` on resume hides the pause: started at 200, paused at 1000 and
    // resumed at 1600, it becomes 800, and 800 ms have elapsed as before.
    if (pause == paused_) return;
    const uint32_t now = timeGetTime();
    if (pause)
        pausedAt_ = now;
    else
        impl_->start += now - pausedAt_;  // the paused time does not count
    paused_ = pause;
    if (impl_->soundSource) {
        if (pause)
            alSourcePause(impl_->soundSource);
        else
            alSourcePlay(impl_->soundSource);
    }
}

}  // namespace platform
