#pragma once
// The two small windows of a battleground application on its way: the
// stand-by window (209) shows the queue, its member total and the stand-by
// number and offers to leave the queue; the ready request window (210) asks
// for an answer within 20 seconds and declines by itself when none comes.
#include <array>
#include <cstdint>
#include <string>

#include "ui/windows/uiframewnd.h"

class UIBitmapButton;
class UIStaticText;
class UITextViewer;

// Where both windows stand on a screen of the size.
void EntryQueueSmallWindowPlace(int32_t screenW, int32_t screenH, int32_t* x, int32_t* y);

class UIEntryQueueStandByWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 209;
    static constexpr int32_t kWidth = 280, kHeight = 120;
    enum : int32_t { ID_CANCEL_WAITING = 0, ID_CLOSE = 1 };

    UIEntryQueueStandByWnd();
    ~UIEntryQueueStandByWnd() override;

    void OnDestroy() override {}
    void OnProcess() override {}
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    bool Setup();
    // Keeps and shows the queue's name, its member total and the stand-by number.
    void SetInfo(const std::string& queueName, int32_t total, int32_t standbyNumber);

    UITextViewer* GetTextViewer() const { return m_viewer; }

    // What the window shows; a replay's start state keeps and restores them.
    std::string m_queueName;
    int32_t m_total = 0;
    int32_t m_standbyNumber = 0;

private:
    UITextViewer* m_viewer = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    std::array<std::string, 3> m_lines;
};

class UIEntryQueueRequestWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 210;
    static constexpr int32_t kWidth = 300, kHeight = 250;
    // The answer is due within this many seconds.
    static constexpr int32_t kAnswerSeconds = 20;
    enum : int32_t { ID_OK = 0, ID_CANCEL = 1 };

    UIEntryQueueRequestWnd();
    ~UIEntryQueueRequestWnd() override;

    void OnDestroy() override {}
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    bool Setup();

    UITextViewer* GetTextViewer() const { return m_viewer; }
    // The countdown as shown (set by the last draw).
    std::string GetCountdownText() const;

private:
    void Answer(int32_t control);

    UITextViewer* m_viewer = nullptr;
    UIBitmapButton* m_okButton = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;
    uint32_t m_step = 1000;     // ms counted at a time
    uint32_t m_elapsed = 0;     // ms counted so far, in whole steps
    uint32_t m_lastGap = 0;     // the gap the last frame measured
    uint32_t m_lastTick = 0;    // tick of the last counted step
    UIStaticText* m_countdown = nullptr;
    bool m_answered = false;
};
