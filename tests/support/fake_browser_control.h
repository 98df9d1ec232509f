#pragma once
// A browser control that shows nothing: it keeps the addresses it was sent
// to and the size it was given, and reports the page the test sets.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/webbrowser.h"

namespace testsupport {

struct FakeBrowserControl : CBrowserControl {
    std::string location;
    std::vector<std::string> navigated;
    int32_t w = 0, h = 0;
    bool Navigate(const std::string& address) override {
        navigated.push_back(address);
        return true;
    }
    std::string GetLocationURL() override { return location; }
    void SetVisible(bool) override {}
    void SetSize(int32_t width, int32_t height) override { w = width, h = height; }
    int32_t GetWidth() override { return w; }
    int32_t GetHeight() override { return h; }

    // An address bar of this height when set (none at 0).
    int32_t barHeight = 0;
    std::string addressText;
    // What the page or the player asks for, taken on the next frame.
    std::vector<std::string> newWindows, entered;
    bool closeRequested = false;
    bool HasAddressBar() override { return barHeight > 0; }
    int32_t ShowAddressBar(bool shown) override { return shown ? barHeight : 0; }
    void SetAddressText(const std::string& address) override { addressText = address; }
    std::vector<std::string> TakeNewWindowRequests() override { return std::exchange(newWindows, {}); }
    std::vector<std::string> TakeEnteredAddresses() override { return std::exchange(entered, {}); }
    bool TakeCloseRequest() override { return std::exchange(closeRequested, false); }
};

}  // namespace testsupport
