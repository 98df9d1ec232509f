#pragma once
// A browser control that shows nothing: it keeps the addresses it was sent
// to and the size it was given, and reports the page the test sets.
#include <cstdint>
#include <string>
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
};

}  // namespace testsupport
