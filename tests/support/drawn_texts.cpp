/*
 * Records window text by setting a trace on each window's drawing context. WatchOpenWindows walks
 * every open window and its children and attaches the tap kept for the top window's id; later text
 * draws reach that tap, which appends to one shared list. A window opened after a call is not
 * recorded until the next call, so the call has to be repeated while the program runs.
 */
#include "support/drawn_texts.h"

#include <string_view>

#include "3dlib/dc.h"
#include "support/sampleworld.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace testsupport {

class DrawnTexts::Tap : public CDCTrace {
public:
    Tap(DrawnTexts& owner, int32_t windowId) : owner_(owner), windowId_(windowId) {}
    void OnFill(int, int, int, int, uint32_t) override {}
    void OnText(int, int, int, int, std::string_view text, uint32_t) override {
        // The text is copied because a string_view does not own its characters.
        owner_.texts_.push_back({windowId_, std::string(text)});
    }
    void OnPicture(int, int, int, int, std::string_view) override {}

private:
    DrawnTexts& owner_;
    int32_t windowId_;
};

DrawnTexts::DrawnTexts() = default;
DrawnTexts::~DrawnTexts() = default;

DrawnTexts::Tap& DrawnTexts::TapOf(int32_t windowId) {
    // The map holds pointers, so a tap's address stays fixed while others are added; the drawing
    // contexts keep that raw address.
    std::unique_ptr<Tap>& tap = taps_[windowId];
    if (!tap) tap = std::make_unique<Tap>(*this, windowId);
    return *tap;
}

bool DrawnTexts::Watch(UIWindow& window, Tap& tap) {
    bool fresh = false;
    if (CDC* dc = window.GetDC(); dc && dc->m_trace != &tap) {
        dc->m_trace = &tap;
        fresh = true;
    }
    // Each child is visited even once fresh is true; stopping at the first new one would leave its
    // siblings without the tap.
    for (const auto& child : window.Children())
        if (child && Watch(*child, tap)) fresh = true;
    return fresh;
}

bool DrawnTexts::WatchOpenWindows() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return false;
    // The first call, with null, only supplies the count that sizes the list; the second fills it.
    std::vector<int32_t> ids(static_cast<size_t>(windows->GetWindowIds(nullptr)));
    windows->GetWindowIds(ids.data());
    bool fresh = false;
    for (const int32_t id : ids) {
        UIWindow* window = windows->GetWindow(id);
        // Windows already watched are skipped, since redrawing them on each call would record the
        // same texts again and again.
        if (!window || !Watch(*window, TapOf(id))) continue;
        window->InvalidateAll();
        fresh = true;
    }
    // A modal box made by its owner (the airship box of the navigation
    // window) is in no list by id, yet it is on the screen.
    if (UIWindow* modal = windows->m_modalWindow; modal && Watch(*modal, TapOf(static_cast<int32_t>(modal->GetId())))) {
        modal->InvalidateAll();
        fresh = true;
    }
    return fresh;
}

std::string DrawnTextFault(const std::string& text) {
    if (sample::IsPlaceholderText(text)) return "a placeholder";
    for (const char c : text) {
        // Plain char may be signed: 0xC0 would then be -64 and be reported as a control character.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) return "bytes outside ASCII";
        if (byte < 0x20) return "a control character";
    }
    return "";
}

}  // namespace testsupport
