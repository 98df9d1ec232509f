#pragma once
// The basic information window (window 0): the character's name, job, base
// and job level, HP and SP, experience, money and weight, read from the
// client data whenever it is painted. It has a compact strip (55 high) and a
// full panel (134 high) and carries the control commands that open and close
// the character windows. The two experience gauges are public: the status
// packets set their values directly.
#include <cstdint>
#include <string>

#include "ui/windows/uiframewnd.h"

class LayoutRecord;
class UIBarGraphPlayer;
class UIINT64BarGraph;
class UIStaticText;

class UIBasicInfoWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 0;
    static constexpr int32_t kCompactHeight = 55;
    static constexpr int32_t kFullHeight = 134;
    static constexpr int32_t kWidth = 220;
    // The font of the full form's two level lines, which stand 12 pixels
    // apart and end before the experience gauges at x 85: the plain Latin
    // face at 12 (the HP face at 14 runs "Base Lv. 12" into the gauge).
    static constexpr int32_t kLevelLineFace = 1;
    static constexpr int32_t kLevelLineHeight = 12;
    // Messages: the saved layout, a repaint with the button bar's flag.
    enum : int32_t { MSG_LAYOUT = 34, MSG_REFRESH = 60 };
    // The size toggle of the title strip's button.
    static constexpr int32_t kSizeControl = 186;

    UIBasicInfoWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    bool NeedsRefresh() override { return true; }
    void StoreInfo() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // 55: the compact strip, 134: the full panel; other heights only move
    // the menu icon bar under the window.
    void ChangeSize(int32_t height);

    // The menu button bar and the menu icon bar go under the window again.
    void FollowCompanions();
    // The menu icon bar under the window, or under the menu button bar while that shows.
    void PlaceMenuIconBar();

    // The experience percentage of the compact strip (100.0 at the cap).
    static double ExperiencePercent(int64_t experience, int64_t next, bool atCap);

    // The compact strip's lines as it draws them.
    std::string GetLevelLine() { return MakeCompactLines().level; }
    std::string GetHpLine() { return MakeCompactLines().hp; }

    UIINT64BarGraph* m_baseExpGauge = nullptr;
    UIINT64BarGraph* m_jobExpGauge = nullptr;

private:
    struct CompactLines {
        std::string level, hp, sp;
        int32_t x0 = 9;  // where the lines start
        int32_t face = 1, height = 14;
        bool hpLow = false, spLow = false;
    };
    CompactLines MakeCompactLines();
    void DrawCompact();
    void DrawFull();
    void RunCommand(int32_t control);
    void ToggleSize();

    LayoutRecord* m_layout = nullptr;
    bool m_barShown = false;
    UIStaticText* m_nameLabel = nullptr;
    UIBarGraphPlayer* m_hpBar = nullptr;
    UIBarGraphPlayer* m_spBar = nullptr;
    int32_t m_yOffset = 13;
};

void RegisterBasicInfoWindow();
