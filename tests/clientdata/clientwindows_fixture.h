#pragma once
// A window manager whose windows only record what they are told, and which
// records the chat lines and manager messages it gets; installed for a
// test's lifetime.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "clientdata/clientdata.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

struct RecordedWindowMsg {
    int32_t window;
    int32_t message;
    intptr_t value;
    bool operator==(const RecordedWindowMsg&) const = default;
};

struct RecordedChatLine {
    std::string text;
    uint32_t colour;
    int32_t kind;
};

class RecordingClientWindow : public UIWindow {
public:
    explicit RecordingClientWindow(std::vector<RecordedWindowMsg>* log) : m_log(log) {}
    intptr_t SendMsg(UIWindow*, int32_t message, intptr_t value, intptr_t, intptr_t, intptr_t) override {
        m_log->push_back({static_cast<int32_t>(GetId()), message, value});
        return 0;
    }
    void OnInvalidate() override { ++invalidates; }
    bool NeedsRefresh() override { return reportsChange; }
    int32_t invalidates = 0;
    bool reportsChange = false;

private:
    std::vector<RecordedWindowMsg>* m_log;
};

class RecordingClientWindows : public UIWindowMgr {
public:
    RecordingClientWindows() { m_old = UIWindowMgr::ReplaceInstance(this); }
    ~RecordingClientWindows() override { UIWindowMgr::ReplaceInstance(m_old); }

    // Opens a recording window of the id.
    RecordingClientWindow* Open(int32_t id) {
        auto window = std::make_unique<RecordingClientWindow>(&messages);
        window->SetId(static_cast<uint32_t>(id));
        RecordingClientWindow* raw = window.get();
        AddWindow(std::move(window));
        m_byId[id] = raw;
        return raw;
    }
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3, intptr_t) override {
        if (message == MSG_CHAT_LINE)
            chat.push_back({reinterpret_cast<const char*>(value1), static_cast<uint32_t>(value2),
                            static_cast<int32_t>(value3)});
        else
            managerMessages.push_back({-1, message, value1});
        return 0;
    }

    // Modal boxes are recorded (text, title) and answered OK at once: no modal loop runs.
    int32_t ShowModalMessageBox(const std::string& text, int32_t, int32_t, int32_t, uint32_t, const std::string& title,
                                int32_t, int32_t, uint8_t) override {
        modalBoxes.push_back({text, title});
        return MODAL_OK;
    }

    std::vector<RecordedWindowMsg> messages;
    std::vector<RecordedWindowMsg> managerMessages;
    std::vector<RecordedChatLine> chat;
    std::vector<std::pair<std::string, std::string>> modalBoxes;

private:
    UIWindowMgr* m_old = nullptr;
};

// A fresh client data object per test, with the recording windows installed.
class ClientDataWindowsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CClientData::CreateInstance()); }
    void TearDown() override { CClientData::DestroyInstance(); }
    CClientData& data() { return *InstanceCClientData(); }
    RecordingClientWindows windows;
};
