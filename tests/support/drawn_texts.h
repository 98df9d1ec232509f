#pragma once
// Every text the running program's windows draw, with the id of the window
// it belongs to: a trace is set on the back buffers of all open windows and
// their children between frames, and a window seen for the first time is
// drawn again, so that what it shows is recorded even when it drew before it
// was watched. The recorder keeps no window: a closed window's back buffer
// goes with it, and the traces belong to the recorder, which must outlive the
// program's windows (made before the program runs, gone after it ended).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class UIWindow;

namespace testsupport {

class DrawnTexts {
public:
    struct Text {
        int32_t window;  // the id of the top window it was drawn in
        std::string text;
    };

    DrawnTexts();
    ~DrawnTexts();
    DrawnTexts(const DrawnTexts&) = delete;
    DrawnTexts& operator=(const DrawnTexts&) = delete;

    // Watches every window open now and the modal box; true when one was not watched before
    // (it is drawn again in the next frame).
    bool WatchOpenWindows();
    const std::vector<Text>& Texts() const { return texts_; }

private:
    class Tap;
    bool Watch(UIWindow& window, Tap& tap);
    Tap& TapOf(int32_t windowId);

    std::vector<Text> texts_;
    std::map<int32_t, std::unique_ptr<Tap>> taps_;
};

// What is wrong with a drawn text for a player of the sample world, or "":
// the sample message table's stand-in for a missing text, bytes outside
// ASCII (the sample's language draws a Latin face, where a Korean text
// turns into mojibake), or a control character (drawn as a missing-glyph box).
std::string DrawnTextFault(const std::string& text);

}  // namespace testsupport
