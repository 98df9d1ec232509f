#pragma once
// A window manager for game-mode tests: every window id it is asked for is a
// window that only records the messages it gets (but the ids a test names,
// which the window factory makes as their registered classes); the manager records its
// own messages, the chat lines and the texts of modal boxes (which answer at
// once with a chosen result).
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace testsupport {

struct WindowCall {
    int32_t id;
    int32_t message;
    intptr_t a, b;
};

// A window that only records what it was told.
class RecordedWindow : public UIWindow {
public:
    explicit RecordedWindow(std::vector<WindowCall>* calls) : calls_(calls) {}
    intptr_t SendMsg(UIWindow*, int32_t message, intptr_t a, intptr_t b, intptr_t, intptr_t) override {
        calls_->push_back({static_cast<int32_t>(m_id), message, a, b});
        return 0;
    }

private:
    std::vector<WindowCall>* calls_;
};

// Makes a recording window for every id; records window-manager messages.
class RecordingGameWindows : public UIWindowMgr {
public:
    UIWindow* MakeWindow(int32_t id) override {
        if (realIds.contains(id)) {
            UIWindow* window = UIWindowMgr::MakeWindow(id);
            if (window) made.push_back(id);
            return window;
        }
        if (UIWindow* open = GetWindow(id)) return open;
        made.push_back(id);
        return PutWindow(id, std::make_unique<RecordedWindow>(&calls));
    }
    // Windows in the manager's list (top-level windows of every kind).
    size_t WindowCount() const { return m_windows.size(); }
    // A window of the test's own class as the window of the id.
    UIWindow* PutWindow(int32_t id, std::unique_ptr<UIWindow> window) {
        window->SetId(id);
        UIWindow* raw = window.get();
        AddWindow(std::move(window));
        m_byId[id] = raw;
        return raw;
    }
    intptr_t SendMsg(int32_t message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
        managerCalls.push_back({-1, message, a, b});
        if (message == 1 && a) {
            chatLines.push_back(reinterpret_cast<const char*>(a));
            chatKinds.push_back(static_cast<int32_t>(c));
        }
        if ((message == 1 || message == 5 || message == 19) && a)
            chatTexts.push_back({message, reinterpret_cast<const char*>(a), static_cast<uint32_t>(b),
                                 static_cast<int32_t>(c), d ? reinterpret_cast<const char*>(d) : ""});
        return routeMessages ? UIWindowMgr::SendMsg(message, a, b, c, d) : 0;
    }
    // Modal boxes answer with `boxAnswer` once `whileBoxOpen` (the frames the
    // box would run, when set) has returned; their texts are kept.
    int32_t ShowModalMessageBox(const std::string& text, int32_t, int32_t, int32_t, uint32_t, const std::string&,
                                int32_t, int32_t, uint8_t) override {
        boxTexts.push_back(text);
        if (whileBoxOpen) whileBoxOpen();
        return boxAnswer;
    }
    // Ids made as their registered window class, by the window factory, and
    // whether the manager's messages also reach the real windows.
    std::set<int32_t> realIds;
    bool routeMessages = false;
    int32_t boxAnswer = 0;
    std::function<void()> whileBoxOpen;
    // Another window's box stands open (null: none).
    void SetCurrentMessageBox(UIWindow* box) { m_currentMessageBox = box; }
    std::vector<std::string> chatLines;  // the texts of message 1
    // The lines of messages 1 (chat), 5 (chat room) and 19 (second list),
    // copied with their colour, kind and partner name.
    struct ChatText {
        int32_t message;
        std::string text;
        uint32_t colour;
        int32_t kind;
        std::string partner;
        bool operator==(const ChatText&) const = default;
        friend void PrintTo(const ChatText& t, std::ostream* os) {
            *os << "{" << t.message << ", \"" << t.text << "\", 0x" << std::hex << t.colour << std::dec << ", "
                << t.kind << ", \"" << t.partner << "\"}";
        }
    };
    std::vector<ChatText> chatTexts;
    std::vector<int32_t> chatKinds;      // and their chat kinds
    std::vector<std::string> boxTexts;
    std::vector<int32_t> made;
    std::vector<WindowCall> calls;
    std::vector<WindowCall> managerCalls;
};

}  // namespace testsupport
