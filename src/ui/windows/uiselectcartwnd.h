#pragma once
// Two picture windows the game mode opens: the cart choice (window 95), one
// sprite button per cart look the player may take, and the pet taming slot
// machine (window 91), which spins until clicked and stops on the frame the
// server's answer names, then closes two seconds later.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uiframewnd.h"

class UISelectCartWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 95;
    static constexpr int32_t kWidth = 385, kRowHeight = 98;
    static constexpr int32_t kFirstCartId = 9000;
    // The game-mode message of the choice: (type, request value).
    static constexpr int32_t kChooseRequest = 154;
    enum : int32_t { MSG_SERVER_LIST = 34 };
    static constexpr int32_t kLastType = 13;

    UISelectCartWnd() : UIFrameWnd(false) {}
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    const std::vector<int32_t>& GetTypes() const { return m_types; }
    uint32_t GetRequestValue() const { return m_requestValue; }
    // The types a character of the base level may take.
    static std::vector<int32_t> TypesForLevel(int32_t baseLevel);
    // The window's height for that many types (five a row).
    static int32_t HeightFor(size_t count);
    // The sprite of a type's look without ".spr" or ".act" (0 to kLastType).
    static std::string LookStem(int32_t type);

private:
    void MakeButtons();

    uint32_t m_requestValue = 0;
    std::vector<int32_t> m_types;
};

class UIPetTamingDeceiveWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 91;
    // The game-mode message of the click: (target id).
    static constexpr int32_t kTameRequest = 149;
    enum : int32_t { MSG_SET = 80 };
    static constexpr int32_t kClickStopFrame = 7, kAnswerDivisor = 7, kWaitingDivisor = 10000;
    static constexpr uint32_t kCloseAfterMs = 1999;
    // The machine's sprite and its actions: 0 spins while waiting, 1 after the click.
    static constexpr const char* kSprite = "SlotMachine.spr";
    static constexpr const char* kActions = "SlotMachine.act";

    UIPetTamingDeceiveWnd() : UIFrameWnd(false) {}
    void OnDraw() override;
    void OnProcess() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    int32_t GetFrame() const { return m_tick / std::max(m_divisor, 1); }
    int32_t GetStopFrame() const { return m_stopFrame; }
    uint32_t GetTargetId() const { return m_targetId; }
    bool StandsStill() const { return GetFrame() == m_stopFrame && m_finalDivisor >= m_divisor; }
    // One frame of the machine: drawn, then the counter moves on.
    void Step();

private:
    int32_t m_divisor = 1;
    int32_t m_action = 0;
    int32_t m_tick = 0;
    uint32_t m_targetId = 0;
    int32_t m_stopFrame = -1;
    int32_t m_finalDivisor = kWaitingDivisor;
    bool m_clicked = false;
    int64_t m_stopTime = -1;
};

void RegisterSelectCartWindows();
