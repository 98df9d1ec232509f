#pragma once
// The mileage window (267): a small picture in the upper right of the game
// screen with the player's point count and, while the points are below 300,
// the time left in the current hour. The map server shows, feeds and hides it
// (0x0A15, message 34); a click asks the server for the points' reward
// (0x0A16). Its values live in the client data, so that the game mode makes
// the window again with them on every map entry.
#include <cstdint>
#include <string>

#include "ui/windows/uiframewnd.h"

class UIMileageWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 267;
    static constexpr int32_t kValuesMsg = 34;
    // From this count on the countdown stops and the timer reads "-- : --".
    static constexpr int32_t kFullPoints = 300;
    static constexpr int32_t kHourSeconds = 3600;
    static constexpr uint16_t kRequestId = 0x0A16;
    static constexpr size_t kRequestSize = 26;
    // The fixed code the request carries: a request code, not a credential.
    static constexpr const char* kRequestCode = "BCMIQPQRQZ";
    // Without its background picture the window has this size.
    static constexpr int32_t kPlainWidth = 150, kPlainHeight = 70;
    // The first background picture, which sizes the window.
    static constexpr const char* kFirstBackground = "basic_interface\\mileage_bg1.bmp";

    // Whether the player lets the window show: one program-wide option, on
    // at start; the mileage chat command flips it.
    static bool IsShownByOption() { return s_shownByOption != 0; }
    static void SetShownByOption(bool shown) { s_shownByOption = shown ? 1 : 0; }
    // The value itself, which the scripts read and set as a command switch.
    static int32_t* ShownByOptionSwitch() { return &s_shownByOption; }

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnLBtnDown(int32_t, int32_t) override {}
    void OnMouseMove(int32_t, int32_t) override {}
    void OnLBtnUp(int32_t x, int32_t y) override;
    // 34: (shown, points, elapsed seconds, background number).
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // "MM : SS" of the time left, or "-- : --" at full points.
    std::string TimerText() const;
    int32_t GetPoints() const { return m_points; }
    int32_t GetRemaining() const { return m_remaining; }
    int32_t GetBackground() const { return m_background; }
    const std::string& GetToolTip() const { return m_toolTip; }

private:
    uint32_t m_secondStart = 0;
    int32_t m_points = 0;
    int32_t m_remaining = 0;
    int32_t m_background = 1;
    std::string m_toolTip;

    static inline int32_t s_shownByOption = 1;
};

void RegisterMileageWindow();
