/*
 * Records what windows draw by hanging an observer on their back buffers. Attach walks the window
 * tree and gives each CDC one Tap, which installs itself as m_trace; its On methods then append a
 * Call to the owner's list. The find methods search that list from its end, so the latest match
 * wins, while Texts reads it from the start.
 */
#include "support/recording_drawing.h"

#include <algorithm>
#include <cctype>

#include "3dlib/dc.h"
#include "ui/uiwindow.h"

// One back buffer's observer: it knows its window and records into the
// drawing it belongs to.
class RecordingDrawing::Tap : public CDCTrace {
public:
    Tap(RecordingDrawing& owner, UIWindow& window, CDC& dc) : owner_(owner), window_(window), dc_(dc) {
        dc_.m_trace = this;
    }
    ~Tap() override {
        // Another observer may have taken the buffer over since, and its pointer must stay.
        if (dc_.m_trace == this) dc_.m_trace = nullptr;
    }
    Tap(const Tap&) = delete;
    Tap& operator=(const Tap&) = delete;

    const CDC* Dc() const { return &dc_; }

    void OnFill(int left, int top, int right, int bottom, uint32_t colour) override {
        // A fill comes as two corners and is kept as place and size: left 10 and right 30 give x
        // 10 and w 20.
        owner_.calls.push_back({Kind::kFill, &window_, left, top, right - left, bottom - top, colour, {}});
    }
    void OnText(int x, int y, int width, int height, std::string_view text, uint32_t colour) override {
        owner_.calls.push_back({Kind::kText, &window_, x, y, width, height, colour, std::string(text)});
    }
    void OnPicture(int x, int y, int width, int height, std::string_view name) override {
        owner_.calls.push_back({Kind::kPicture, &window_, x, y, width, height, 0, std::string(name)});
    }

private:
    RecordingDrawing& owner_;
    UIWindow& window_;
    CDC& dc_;
};

RecordingDrawing::RecordingDrawing() = default;
RecordingDrawing::~RecordingDrawing() { Detach(); }

void RecordingDrawing::Attach(UIWindow& window) {
    if (CDC* dc = window.GetDC()) {
        // Attach may run again on the same tree; a second tap on a buffer would take m_trace from
        // the first.
        const bool known = std::any_of(taps_.begin(), taps_.end(), [&](const auto& tap) { return tap->Dc() == dc; });
        if (!known) taps_.push_back(std::make_unique<Tap>(*this, window, *dc));
    }
    // Children are visited even when the window itself has no back buffer.
    for (const auto& child : window.Children())
        if (child) Attach(*child);
}

// Windows deleted before the drawing must be detached first: the taps touch
// their back buffers.
void RecordingDrawing::Detach() { taps_.clear(); }

// The result points into calls, so it goes stale once more is recorded or the list is cleared.
const RecordingDrawing::Call* RecordingDrawing::FindText(std::string_view part) const {
    for (auto call = calls.rbegin(); call != calls.rend(); ++call)
        if (call->kind == Kind::kText && call->text.find(part) != std::string::npos) return &*call;
    return nullptr;
}

namespace {
// Compares only the tail of the name, as long as the end given, lower-cased and with / read as \,
// so "UI\Ok.bmp" ends with "ok.BMP". An empty end matches every name.
bool SameNameEnd(std::string_view name, std::string_view end) {
    if (end.size() > name.size()) return false;
    name.remove_prefix(name.size() - end.size());
    for (size_t i = 0; i < end.size(); ++i) {
        auto fold = [](char c) {
            return c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        };
        if (fold(name[i]) != fold(end[i])) return false;
    }
    return true;
}
}  // namespace

const RecordingDrawing::Call* RecordingDrawing::FindPicture(std::string_view nameEnd) const {
    for (auto call = calls.rbegin(); call != calls.rend(); ++call)
        if (call->kind == Kind::kPicture && SameNameEnd(call->text, nameEnd)) return &*call;
    return nullptr;
}

std::vector<std::string> RecordingDrawing::Texts() const {
    std::vector<std::string> texts;
    for (const Call& call : calls)
        if (call.kind == Kind::kText) texts.push_back(call.text);
    return texts;
}
