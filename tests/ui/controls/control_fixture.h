#pragma once
// What the control tests share: fonts, a resource manager over a temporary
// data folder with user-interface bitmaps written by the test, a window
// manager, a mode that records its cursor, balloon and messages, and a parent
// window that records what its controls send it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/mode.h"
#include "base/clientinfo.h"
#include "support/temp_dir.h"
#include "ui/language.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

// One SendMsg call as the recording parent saw it.
struct SentMsg {
    UIWindow* sender;
    int32_t message;
    intptr_t wparam, lparam, extra1, extra2;
    bool operator==(const SentMsg&) const = default;
};

class RecordingParent : public UIWindow {
public:
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                     intptr_t extra2) override {
        sent.push_back({sender, message, wparam, lparam, extra1, extra2});
        return answer;
    }
    void OnLBtnDown(int32_t x, int32_t y) override { events.push_back("down " + Point(x, y)); }
    void OnLBtnDblClk(int32_t x, int32_t y) override { events.push_back("dblclk " + Point(x, y)); }
    void OnLBtnUp(int32_t x, int32_t y) override { events.push_back("up " + Point(x, y)); }
    void OnMouseMove(int32_t x, int32_t y) override { events.push_back("move " + Point(x, y)); }
    void OnRBtnUp(int32_t x, int32_t y) override { events.push_back("rup " + Point(x, y)); }
    void OnWheel(int32_t delta) override { events.push_back("wheel " + std::to_string(delta)); }
    void Snap() override { events.push_back("snap"); }
    // The messages of one number.
    std::vector<SentMsg> Of(int32_t message) const {
        std::vector<SentMsg> out;
        for (const SentMsg& m : sent)
            if (m.message == message) out.push_back(m);
        return out;
    }

    std::vector<SentMsg> sent;
    std::vector<std::string> events;
    intptr_t answer = 0;

private:
    static std::string Point(int32_t x, int32_t y) { return std::to_string(x) + "," + std::to_string(y); }
};

class RecordingControlMode : public CMode {
public:
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t, intptr_t) override {
        messages.push_back({message, value1, value2});
        return 0;
    }
    struct ModeMsg {
        int32_t message;
        intptr_t value1, value2;
        bool operator==(const ModeMsg&) const = default;
    };
    std::vector<ModeMsg> messages;
};

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a bitmap of one colour (0xRRGGBB) under the user-interface folder
    // ("유저인터페이스\" + name, '\' in the name as a folder).
    void WriteUIBitmap(const std::string& name, int32_t w, int32_t h, uint32_t rgb);
    // Adds the parent as a top-level window of the manager, then the control
    // as its child; returns the control.
    template <typename T>
    T* Adopt(std::unique_ptr<T> control) {
        T* raw = control.get();
        parent->AddChild(std::move(control));
        return raw;
    }
    // The balloon text the mode shows ("" for none).
    std::string BalloonText();
    static uint32_t Pixel(const UIWindow& window, int32_t x, int32_t y);

    TempDir dir;
    std::unique_ptr<ScopedWorkingDir> cwd;
    UIWindowMgr windows;
    UIWindowMgr* previousWindows = nullptr;
    RecordingControlMode mode;
    RecordingParent* parent = nullptr;
    int savedService = 0, savedCodePage = 0, savedLanguageType = 0;
    bool savedTag = false;
};

// Controls that type through a real text-input object, installed as the
// program's one for the test and restored afterwards.
class TextInputControlTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        if (IsSkipped()) return;
        previousLanguage = g_language;
        g_language = &language;
    }
    void TearDown() override {
        if (!IsSkipped()) {
            windows.SetFocus(nullptr);
            g_language = previousLanguage;
        }
        ControlTest::TearDown();
    }

    CLanguage language;
    CLanguage* previousLanguage = nullptr;
};
