#include "platform/repeatframe.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "platform/clock.h"

namespace platform {

namespace {

std::atomic<bool> g_repeatedFramesKept{true};

template <class T>
bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool SameArea(const D3DVIEWPORT7& a, const D3DVIEWPORT7& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && SameBytes(a.minZ, b.minZ) &&
           SameBytes(a.maxZ, b.maxZ);
}

// Every field the back end may read; the members hold no padding of their own.
bool SameState(const DeviceState& a, const DeviceState& b) {
    return a.render == b.render && a.stage == b.stage && a.texture == b.texture && SameBytes(a.transform, b.transform) &&
           SameBytes(a.light, b.light) && SameBytes(a.lightEnabled, b.lightEnabled) && SameArea(a.viewport, b.viewport);
}

bool SameBatch(const DrawBatch& a, const DrawBatch& b) {
    return a.kind == b.kind && a.primitiveCalls == b.primitiveCalls && a.indices == b.indices &&
           a.vertices.size() == b.vertices.size() &&
           (a.vertices.empty() ||
            std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(BatchVertex)) == 0);
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool EmptyRect(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

void Unite(RECT& into, const RECT& r) {
    if (EmptyRect(r)) return;
    if (EmptyRect(into)) {
        into = r;
        return;
    }
    into.left = std::min(into.left, r.left);
    into.top = std::min(into.top, r.top);
    into.right = std::max(into.right, r.right);
    into.bottom = std::max(into.bottom, r.bottom);
}

// Pixels a draw may touch beyond its vertices' box: pixel centres, points
// and lines reach a little past the coordinates.
constexpr float kDrawMargin = 2.0f;

// The pixels a batch's vertices may cover, cut to the target (whole: the
// target); the whole target when a coordinate is not a number.
RECT BatchReach(const DrawBatch& batch, const RECT& whole) {
    if (batch.vertices.empty()) return {};
    float minX = batch.vertices[0].x, maxX = minX, minY = batch.vertices[0].y, maxY = minY;
    for (const BatchVertex& v : batch.vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return whole;
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    // Held to the target before the conversion, so far-off values stay in range.
    auto column = [&](float x) {
        return static_cast<int32_t>(std::clamp(x, static_cast<float>(whole.left), static_cast<float>(whole.right)));
    };
    auto row = [&](float y) {
        return static_cast<int32_t>(std::clamp(y, static_cast<float>(whole.top), static_cast<float>(whole.bottom)));
    };
    return {column(std::floor(minX - kDrawMargin)), row(std::floor(minY - kDrawMargin)),
            column(std::ceil(maxX + kDrawMargin) + 1.0f), row(std::ceil(maxY + kDrawMargin) + 1.0f)};
}

RECT ClearReach(const D3DVIEWPORT7& area, const RECT& whole) {
    const int64_t right = static_cast<int64_t>(area.x) + area.width, bottom = static_cast<int64_t>(area.y) + area.height;
    return {static_cast<int32_t>(std::min<int64_t>(area.x, whole.right)),
            static_cast<int32_t>(std::min<int64_t>(area.y, whole.bottom)),
            static_cast<int32_t>(std::min<int64_t>(right, whole.right)),
            static_cast<int32_t>(std::min<int64_t>(bottom, whole.bottom))};
}

}  // namespace

void SetRepeatedFramesKept(bool kept) { g_repeatedFramesKept = kept; }
bool RepeatedFramesKept() { return g_repeatedFramesKept; }

RepeatFrameFilter::RepeatFrameFilter(std::shared_ptr<Rasterizer> inner) : inner_(std::move(inner)) {}

bool RepeatFrameFilter::CreateTargets(uint32_t width, uint32_t height, uint32_t depthBits) {
    // The main target is made anew: what was held for the old one is dropped.
    held_.count = 0;
    held_.states.clear();
    heldTextures_.clear();
    frame_ = Frame::Start;
    lastValid_ = false;
    width_ = width;
    height_ = height;
    depthBits_ = depthBits;
    return inner_->CreateTargets(width, height, depthBits);
}

RepeatFrameFilter::Command& RepeatFrameFilter::NextCommand() {
    // The commands of earlier frames keep their buffers for reuse.
    if (held_.count == held_.commands.size()) held_.commands.emplace_back();
    return held_.commands[held_.count++];
}

void RepeatFrameFilter::Clear(const D3DVIEWPORT7& area, uint32_t flags, uint32_t argb, float z) {
    if (!MainSelected()) return inner_->Clear(area, flags, argb, z);
    const bool whole = area.x == 0 && area.y == 0 && area.width >= width_ && area.height >= height_;
    const bool everything = whole && (flags & D3DCLEAR_TARGET) && (depthBits_ == 0 || (flags & D3DCLEAR_ZBUFFER));
    if (frame_ == Frame::Start) frame_ = everything ? Frame::Holding : Frame::Passing;
    if (frame_ == Frame::Passing) return inner_->Clear(area, flags, argb, z);
    if (everything) {
        // What was held before is wiped out by this clear: only what follows counts.
        held_.count = 0;
        held_.states.clear();
        heldTextures_.clear();
    }
    Command& c = NextCommand();
    c.draw = false;
    c.area = area;
    c.flags = flags;
    c.argb = argb;
    c.z = z;
    c.batch.vertices.clear();
    c.batch.indices.clear();
}

void RepeatFrameFilter::Draw(const DeviceState& state, const DrawBatch& batch) {
    if (!MainSelected()) return inner_->Draw(state, batch);
    if (frame_ == Frame::Start) frame_ = Frame::Passing;
    if (frame_ == Frame::Passing) return inner_->Draw(state, batch);
    // Frames drawn without being shown must not pile up without end.
    if (held_.count >= kMaxHeldCommands) {
        Release();
        return inner_->Draw(state, batch);
    }
    if (held_.states.empty() || !SameState(held_.states.back(), state)) held_.states.push_back(state);
    Command& c = NextCommand();
    c.draw = true;
    c.state = static_cast<uint32_t>(held_.states.size() - 1);
    // Held past the scene, whose kept vertices may then change: every vertex is copied.
    FlattenBatch(batch, c.batch);
    for (uint32_t s = 0; s < kMaxTextureStages; ++s) {
        const Texture* t = state.texture[s];
        c.contents[s] = t ? ContentOf(t) : 0;
        if (t) heldTextures_.insert(t);
    }
}

uint8_t* RepeatFrameFilter::MapVertexUpload(size_t bytes) {
    if (MainSelected() && frame_ == Frame::Holding) return nullptr;
    return inner_->MapVertexUpload(bytes);
}

uint64_t RepeatFrameFilter::ContentOf(const Texture* texture) {
    auto [it, seen] = contents_.try_emplace(texture);
    Content& content = it->second;
    if (seen) {
        content.version = texture->Version();
        content.number = nextContent_++;
        return content.number;
    }
    if (content.version == texture->Version()) return content.number;
    content.version = texture->Version();
    const size_t size = static_cast<size_t>(texture->Pitch()) * texture->Height();
    const bool same = content.pixels.size() == size && content.colorKey == texture->ColorKey() &&
                      std::memcmp(content.pixels.data(), texture->Bits(), size) == 0;
    if (same) return content.number;
    // Changed: from now on its content is kept to compare with.
    content.pixels.assign(texture->Bits(), texture->Bits() + size);
    content.colorKey = texture->ColorKey();
    content.number = nextContent_++;
    return content.number;
}

bool RepeatFrameFilter::Overlaps(const RECT& a, const RECT& b) {
    return !EmptyRect(a) && !EmptyRect(b) && a.left < b.right && b.left < a.right && a.top < b.bottom &&
           b.top < a.bottom;
}

RECT RepeatFrameFilter::Whole() const { return {0, 0, static_cast<int32_t>(width_), static_cast<int32_t>(height_)}; }

bool RepeatFrameFilter::Holds(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

RECT RepeatFrameFilter::Reach(const Command& c) const {
    const RECT whole = Whole();
    return c.draw ? BatchReach(c.batch, whole) : ClearReach(c.area, whole);
}

void RepeatFrameFilter::Run(const Recorded& frame, const RECT* limit) {
    const uint32_t selected = inner_->SelectedTarget();
    inner_->SelectTarget(0);
    // A limit holding the whole target leaves every command in: the reach of
    // each need not be worked out (every frame of a moving map).
    if (limit && Holds(*limit, Whole())) limit = nullptr;
    for (size_t i = 0; i < frame.count; ++i) {
        const Command& c = frame.commands[i];
        // Limited to an area, a command that reaches none of it would change
        // nothing: the back end is spared its set-up.
        if (limit && !Overlaps(Reach(c), *limit)) continue;
        if (c.draw)
            inner_->Draw(frame.states[c.state], c.batch);
        else
            inner_->Clear(c.area, c.flags, c.argb, c.z);
    }
    inner_->SelectTarget(selected);
}

void RepeatFrameFilter::Release() {
    if (frame_ != Frame::Holding) return;
    Run(held_);
    held_.count = 0;
    held_.states.clear();
    heldTextures_.clear();
    frame_ = Frame::Passing;
}

void RepeatFrameFilter::ReadPixels(uint32_t* argb, uint32_t pitchBytes) {
    if (MainSelected()) Release();
    inner_->ReadPixels(argb, pitchBytes);
}

void RepeatFrameFilter::WritePixels(const uint32_t* argb, uint32_t pitchBytes) {
    if (MainSelected()) {
        Release();
        // Pixels from outside: the frame no longer follows from its commands.
        if (frame_ == Frame::Start) frame_ = Frame::Passing;
    }
    inner_->WritePixels(argb, pitchBytes);
}

void RepeatFrameFilter::TextureChanging(const Texture* texture) {
    // A held draw must see the texture as it was when it was drawn with.
    if (heldTextures_.count(texture)) Release();
    inner_->TextureChanging(texture);
}

void RepeatFrameFilter::ForgetTexture(const Texture* texture) {
    if (heldTextures_.count(texture)) Release();
    // Another texture may come to live at this address: it gets a content
    // number of its own.
    contents_.erase(texture);
    inner_->ForgetTexture(texture);
}

uint32_t RepeatFrameFilter::CreateOffscreenTarget(uint32_t width, uint32_t height) {
    return inner_->CreateOffscreenTarget(width, height);
}

void RepeatFrameFilter::DeleteOffscreenTarget(uint32_t id) { inner_->DeleteOffscreenTarget(id); }

bool RepeatFrameFilter::SameCommand(const Recorded& a, const Command& x, const Recorded& b, const Command& y) {
    if (x.draw != y.draw) return false;
    if (!x.draw) return SameArea(x.area, y.area) && x.flags == y.flags && x.argb == y.argb && SameBytes(x.z, y.z);
    return SameBytes(x.contents, y.contents) && SameState(a.states[x.state], b.states[y.state]) &&
           SameBatch(x.batch, y.batch);
}

bool RepeatFrameFilter::SameFrame(const Recorded& a, const Recorded& b) {
    if (a.count != b.count) return false;
    for (size_t i = 0; i < a.count; ++i)
        if (!SameCommand(a, a.commands[i], b, b.commands[i])) return false;
    return true;
}

RECT RepeatFrameFilter::ChangedArea() const {
    // Every reach lies within the target: once the area holds all of it,
    // the commands left cannot add to it.
    const RECT whole = Whole();
    RECT changed{};
    const size_t common = std::min(held_.count, last_.count);
    for (size_t i = 0; i < common; ++i) {
        const Command& now = held_.commands[i];
        const Command& before = last_.commands[i];
        if (SameCommand(held_, now, last_, before)) continue;
        Unite(changed, Reach(now));
        Unite(changed, Reach(before));
        if (Holds(changed, whole)) return changed;
    }
    for (size_t i = common; i < held_.count && !Holds(changed, whole); ++i) Unite(changed, Reach(held_.commands[i]));
    for (size_t i = common; i < last_.count && !Holds(changed, whole); ++i) Unite(changed, Reach(last_.commands[i]));
    return changed;
}

bool RepeatFrameFilter::Present(const RECT& source, const RECT& destination) {
    const Frame frame = frame_;
    frame_ = Frame::Start;
    const uint32_t now = timeGetTime();
    if (frame == Frame::Holding && lastValid_ && SameFrame(held_, last_)) {
        ++repeated_;
        held_.count = 0;
        held_.states.clear();
        heldTextures_.clear();
        if (SameRect(source, shownSource_) && SameRect(destination, shownDestination_) && now - shownAt_ < kReshowMs)
            return true;
    } else if (frame == Frame::Holding) {
        if (lastValid_) {
            // The target holds the last frame: only where the two differ is drawn.
            const RECT changed = ChangedArea();
            inner_->LimitDrawing(&changed);
            Run(held_, &changed);
            inner_->LimitDrawing(nullptr);
        } else {
            Run(held_);
        }
        std::swap(held_, last_);
        held_.count = 0;
        held_.states.clear();
        heldTextures_.clear();
        lastValid_ = true;
    } else if (frame == Frame::Passing) {
        lastValid_ = false;
    }
    shownSource_ = source;
    shownDestination_ = destination;
    shownAt_ = now;
    return inner_->Present(source, destination);
}

}  // namespace platform
