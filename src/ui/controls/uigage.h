#pragma once
// Gauges: a quantity against its maximum as a bar over an actor or in the
// party and information windows, drawn from filled boxes. The mouse never
// hits them. Percentages are worked out in 64 bits, so large values (above
// 21,474,836) do not overflow.
#include <cstdint>

#include "ui/uiwindow.h"

class UIGage : public UIWindow {
public:
    bool IsHitTestable() override { return false; }
    // value x 100 / maximum, truncated; 0 for a maximum of 0.
    static int32_t Percent(int64_t value, int64_t maximum);
    // The width of a bar of that percentage inside a gauge w wide.
    static int32_t BarWidth(int32_t w, int32_t percent);
    void SetBackgroundColor(uint32_t colour) { m_backgroundColor = colour; }

    uint32_t m_frameColor = 0x9B1914;
    uint32_t m_backgroundColor = 0x444444;
    uint32_t m_barColor = 0x25EA16;
    uint32_t m_secondBarColor = 0xDB651D;
    uint32_t m_lowColor = 0x1616EA;
    uint32_t m_thirdBarColor = 0xE1E4FF;
    uint32_t m_thirdBarLowColor = 0x1616EA;
    uint32_t m_spareColor = 0x60C0FF;
};

class UIPcGage : public UIGage {
public:
    void OnDraw() override;
    void SetValue(int32_t current, int32_t maximum) {
        m_value = current;
        m_maximum = maximum;
        Invalidate();
    }
    void SetSecondValue(int32_t current, int32_t maximum) {
        m_secondValue = current;
        m_secondMaximum = maximum;
        Invalidate();
    }
    void SetMode(int32_t mode) { m_mode = mode; }
    int32_t GetValue() const { return m_value; }
    int32_t GetMaximum() const { return m_maximum; }

    int32_t m_mode = 0;
    int32_t m_value = 0;
    int32_t m_maximum = 0;
    int32_t m_secondValue = 0;
    int32_t m_secondMaximum = 0;
    // 0 keeps the gauge hidden whatever its owner asks.
    int32_t m_displayWord = 1;
};

class UIMonsterGage : public UIPcGage {
public:
    UIMonsterGage() {
        m_frameColor = 0x9C1810;
        m_backgroundColor = 0x424142;
        m_barColor = 0xE700FF;
        m_lowColor = 0x00FFFF;
        m_mode = 1;
    }
    void OnDraw() override;
    int32_t m_lowPercent = 25;
};

// Reads its values through pointers at every drawing (the client data and
// the game objects keep them up to date). Mode 7 shows only the third bar over
// the whole gauge; mode 8 three rows.
class UIPlayerGage : public UIGage {
public:
    bool NeedsRefresh() override { return true; }
    void OnDraw() override;
    void SetFirstBarSource(const int32_t* value, const int32_t* maximum) {
        m_firstValue = value;
        m_firstMaximum = maximum;
    }
    void SetSecondBarSource(const int32_t* value, const int32_t* maximum) {
        m_secondValue = value;
        m_secondMaximum = maximum;
    }
    void SetThirdBarSource(const int32_t* value, const int32_t* maximum) {
        m_thirdValue = value;
        m_thirdMaximum = maximum;
    }

    int32_t m_mode = 0;
    const int32_t* m_firstValue = nullptr;
    const int32_t* m_firstMaximum = nullptr;
    const int32_t* m_secondValue = nullptr;
    const int32_t* m_secondMaximum = nullptr;
    const int32_t* m_thirdValue = nullptr;
    const int32_t* m_thirdMaximum = nullptr;
};

class UIRechargeGage : public UIGage {
public:
    void OnDraw() override;
    void SetProgress(int32_t current, int32_t total) {
        m_current = current;
        m_total = total;
        Invalidate();
    }
    int32_t m_current = 0;
    int32_t m_total = 100;
};
