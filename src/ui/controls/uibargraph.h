#pragma once
// Bar graphs: a quantity against its maximum drawn from colour-chip colours
// or bitmap pieces, some with a text, some with a percentage balloon while
// the mouse rests on them (the information, homunculus, mercenary and pet
// windows, the loading bar and the replay position).
#include <cstdint>

#include "ui/uiwindow.h"

class UIBarGraph : public UIWindow {
public:
    void SetPercent(float percent) {
        m_percent = percent;
        Invalidate();
    }
    float m_percent = 0.0f;
};

class UIBarGraph2 : public UIBarGraph {
public:
    void OnDraw() override;
    int32_t m_vertical = 0;
    int32_t m_backRed = 142, m_backGreen = 142, m_backBlue = 142;
    int32_t m_barRed = 42, m_barGreen = 75, m_barBlue = 143;
};

class UIBarGraph3 : public UIWindow {
public:
    const int32_t* m_value = nullptr;
    const int32_t* m_maximum = nullptr;
};

class UIBarGraph4 : public UIBarGraph3 {
public:
    void OnDraw() override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void SetSource(const int32_t* value, const int32_t* maximum) {
        m_value = value;
        m_maximum = maximum;
    }
    uint8_t m_noLowColor = 0;
};

class UIReplayBarGraph : public UIBarGraph4 {
public:
    // The parent's message asking to seek: clicked and played parts in thousandths.
    static constexpr int32_t kMsgSeek = 125;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    // Recordings shorter than this (milliseconds) cannot be sought by clicking.
    int32_t m_seekThreshold = 300000;
};

class UIINT64BarGraph : public UIWindow {
public:
    void OnDraw() override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void SetValues(uint32_t valueLow, int32_t valueHigh, uint32_t maximumLow, int32_t maximumHigh);
    uint8_t m_noLowColor = 0;
    int64_t m_value = 0;
    int64_t m_maximum = 0;
};

// The bitmap bars of the homunculus and the player with "value / maximum".
class UIBarGraphHomun : public UIWindow {
public:
    void OnDraw() override;
    void SetSource(const int32_t* value, const int32_t* maximum) {
        m_value = value;
        m_maximum = maximum;
    }
    // The count of middle pieces drawn last (for the owners' layout and tests).
    int32_t GetMiddleCount() const { return m_middleCount; }
    bool UsedRedPieces() const { return m_red; }

protected:
    void DrawPieces(const char* background, bool wide);

    const int32_t* m_value = nullptr;
    const int32_t* m_maximum = nullptr;
    int32_t m_middleCount = 0;
    bool m_red = false;
};

class UIBarGraphPlayer : public UIBarGraphHomun {
public:
    void OnDraw() override;
};

class UIPetInfoBarGraph : public UIWindow {
public:
    void OnDraw() override;
    void SetValue(int32_t percent) {
        m_percent = percent;
        Invalidate();
    }
    int32_t m_percent = 0;
};
