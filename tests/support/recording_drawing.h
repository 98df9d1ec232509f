#pragma once
// What windows drew into their back buffers: each fill, text run and named
// picture with its place (in the window) and colour, for window tests that
// check what a player would see without reading pixels.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class UIWindow;

class RecordingDrawing {
public:
    enum class Kind { kFill, kText, kPicture };
    struct Call {
        Kind kind;
        const UIWindow* window;  // whose back buffer
        int x, y, w, h;          // texts: the extent they measure
        uint32_t colour;         // pictures: 0
        std::string text;        // the text, or the picture's name
    };

    RecordingDrawing();
    ~RecordingDrawing();
    RecordingDrawing(const RecordingDrawing&) = delete;
    RecordingDrawing& operator=(const RecordingDrawing&) = delete;

    // Watches the window and all its children (their back buffers as they are
    // now: attach again after a resize). Detached when this is destroyed.
    void Attach(UIWindow& window);
    void Detach();
    void Clear() { calls.clear(); }

    // The last text run that contains the part, or null: the one on top, as
    // outlines and shadows are drawn first under the text itself.
    const Call* FindText(std::string_view part) const;
    // The last picture whose name ends with the part (any case, either
    // slash), or null.
    const Call* FindPicture(std::string_view nameEnd) const;
    // Every text run drawn, in order.
    std::vector<std::string> Texts() const;

    std::vector<Call> calls;

private:
    class Tap;
    std::vector<std::unique_ptr<Tap>> taps_;
};
