#pragma once
// A drawing back end in front of another that does not draw a frame again
// when it repeats the last one shown. The clears and draws of the main target
// are held until the frame is shown; when they equal the last shown frame's
// (same clears, states, textures at the same content, vertices and indices),
// nothing reaches the back end and nothing is shown: the main target and the
// window still hold that frame. An idle screen then costs no drawing at all.
//
// A texture written again with the very content it had (a window that
// redraws itself every frame) counts as unchanged: a texture is compared by
// content once it has changed, by its version before.
//
// Only a frame that starts by clearing the whole main target (and its depth)
// is held, as only then does its picture depend on nothing drawn before.
// Whatever reads or writes the main target's pixels, a held texture about to
// change, or a held texture going away hands the held commands to the back
// end at once, and the rest of that frame goes straight through.
//
// A held frame that differs from the last one drawn is drawn again only
// where it can differ: the commands are compared in turn, and the back end is
// limited to the pixels that the differing ones (in either frame) may touch.
// Every pixel outside is touched by the same commands in both frames, so it
// already shows the new frame. A blinking caret redraws a few pixels.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/d3ddevice.h"

namespace platform {

// Process-wide; read when a display's back end is made (benchmarks compare
// both ways in one run). On by default.
void SetRepeatedFramesKept(bool kept);
bool RepeatedFramesKept();

class RepeatFrameFilter : public Rasterizer {
public:
    // A shown frame that repeats the last one is shown again after this long
    // anyway, for a window system that keeps no copy of an uncovered window.
    static constexpr uint32_t kReshowMs = 1000;
    // At most this many clears and draws are held; beyond, the frame goes through.
    static constexpr size_t kMaxHeldCommands = 1u << 16;

    explicit RepeatFrameFilter(std::shared_ptr<Rasterizer> inner);

    bool CreateTargets(uint32_t width, uint32_t height, uint32_t depthBits) override;
    void Clear(const D3DVIEWPORT7& area, uint32_t flags, uint32_t argb, float z) override;
    void Draw(const DeviceState& state, const DrawBatch& batch) override;
    void ReadPixels(uint32_t* argb, uint32_t pitchBytes) override;
    void WritePixels(const uint32_t* argb, uint32_t pitchBytes) override;
    bool Present(const RECT& source, const RECT& destination) override;
    void TextureChanging(const Texture* texture) override;
    void ForgetTexture(const Texture* texture) override;
    void LimitDrawing(const RECT* area) override { inner_->LimitDrawing(area); }
    uint64_t DrawCount() const override { return inner_->DrawCount(); }
    uint32_t CreateOffscreenTarget(uint32_t width, uint32_t height) override;
    void DeleteOffscreenTarget(uint32_t id) override;
    void SelectTarget(uint32_t id) override { inner_->SelectTarget(id); }
    // A held frame's draws are copies of their own, which no upload holds:
    // while a frame is held none is offered (the copy would go unread);
    // otherwise the back end's goes through.
    uint8_t* MapVertexUpload(size_t bytes) override;
    void UnmapVertexUpload(const std::vector<UploadedRange>& ranges) override { inner_->UnmapVertexUpload(ranges); }
    void DropVertexUpload() override { inner_->DropVertexUpload(); }
    uint32_t SelectedTarget() const override { return inner_->SelectedTarget(); }

    // Frames shown that repeated the last one and were not drawn.
    uint64_t RepeatedFrames() const { return repeated_; }

private:
    enum class Frame : uint8_t { Start, Holding, Passing };
    struct Command {
        bool draw = false;
        uint32_t state = 0;  // index into the frame's states (draws)
        D3DVIEWPORT7 area;   // clears
        uint32_t flags = 0, argb = 0;
        float z = 0;
        DrawBatch batch;  // flattened: its vertices are all its own
        uint64_t contents[kMaxTextureStages] = {};  // the textures' content numbers
    };
    // What a texture drawn with held: a number for each content it had, and
    // a copy of the content once it changed (to see a rewrite that changed nothing).
    struct Content {
        uint64_t version = 0;
        uint64_t number = 0;
        std::optional<uint32_t> colorKey;
        std::vector<uint8_t> pixels;
    };
    struct Recorded {
        std::vector<Command> commands;
        size_t count = 0;
        std::vector<DeviceState> states;
    };

    bool MainSelected() const { return inner_->SelectedTarget() == 0; }
    // Hands the held commands to the back end; the rest of the frame goes through.
    void Release();
    // Hands the frame's commands to the back end; limited to an area, only
    // those that reach into it.
    void Run(const Recorded& frame, const RECT* limit = nullptr);
    // The pixels of the main target a command may touch.
    RECT Reach(const Command& c) const;
    RECT Whole() const;
    static bool Overlaps(const RECT& a, const RECT& b);
    static bool Holds(const RECT& outer, const RECT& inner);
    Command& NextCommand();
    static bool SameFrame(const Recorded& a, const Recorded& b);
    static bool SameCommand(const Recorded& a, const Command& x, const Recorded& b, const Command& y);
    // The part of the main target where the held frame may differ from the
    // last one drawn (which the target holds).
    RECT ChangedArea() const;
    uint64_t ContentOf(const Texture* texture);

    std::shared_ptr<Rasterizer> inner_;
    uint32_t width_ = 0, height_ = 0, depthBits_ = 0;
    Frame frame_ = Frame::Start;
    Recorded held_, last_;
    bool lastValid_ = false;  // the main target holds exactly what last_ draws
    std::unordered_set<const Texture*> heldTextures_;
    std::unordered_map<const Texture*, Content> contents_;
    uint64_t nextContent_ = 1;
    RECT shownSource_{}, shownDestination_{};
    uint32_t shownAt_ = 0;
    uint64_t repeated_ = 0;
};

}  // namespace platform
