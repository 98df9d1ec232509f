#pragma once
// Video playback over FFmpeg: open a clip from memory or from a file, decode
// frames in order to 32-bit pixels, and keep frame timing on the client's
// millisecond clock (so tests drive it with the fake clock). The clip's sound
// track plays through the sound output (OpenAL) at the volume set.
//
// Frames are numbered from 1. The clip's timeline starts when it is opened:
// the k-th shown frame (counting every NextFrame, across loops) is due k - 1
// frame durations after the start.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Video {
public:
    ~Video();
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    // Null on failure, with the reason in *error.
    static std::unique_ptr<Video> OpenMemory(std::vector<uint8_t> bytes, std::string* error);
    static std::unique_ptr<Video> OpenFile(const std::string& path, std::string* error);

    uint32_t Width() const;
    uint32_t Height() const;
    uint32_t FrameCount() const;
    // The number of the frame DoFrame decodes next.
    uint32_t CurrentFrame() const;
    // Sets the frame number; 0 makes the next NextFrame go to frame 1.
    void SetCurrentFrame(uint32_t frame);
    // Milliseconds per frame.
    double FrameDuration() const;

    // True while the current frame is not yet due.
    bool Wait() const;
    // Decodes the current frame.
    bool DoFrame();
    // True when playback is behind: the frame after the current one is due.
    bool ShouldSkip() const;
    // Moves to the next frame (after the last one, back to frame 1).
    void NextFrame();
    // Copies the last decoded frame as 0xAARRGGBB pixels (alpha 0xFF) into rows
    // `pitchBytes` apart; at most `rows` rows and `pitchBytes / 4` columns.
    bool CopyToBuffer(void* dst, uint32_t pitchBytes, uint32_t rows) const;

    // 0 to 32768; the sound track plays at volume / 32768 of full loudness.
    void SetVolume(int volume);
    int Volume() const { return volume_; }
    // The clip's sound track: decoded when it opens and played, from the
    // open, through the sound output that is open then (none: silent). It
    // starts over when the pictures go back to the first one.
    bool HasSound() const;
    bool SoundPlaying() const;
    // How often the sound track has begun from its start (the open, then each
    // return to the first picture).
    uint32_t SoundStarts() const;
    float SoundGain() const;
    void Pause(bool pause);
    bool IsPaused() const { return paused_; }

private:
    struct Impl;
    explicit Video(std::unique_ptr<Impl> impl);
    static std::unique_ptr<Video> Finish(std::unique_ptr<Impl> impl, std::string* error);

    std::unique_ptr<Impl> impl_;
    int volume_ = 32768;
    bool paused_ = false;
    uint32_t pausedAt_ = 0;
};

}  // namespace platform
