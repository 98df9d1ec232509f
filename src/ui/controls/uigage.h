#pragma once
// Gauges: a quantity against its maximum as a bar over an actor. The mouse
// never hits them.
#include <cstdint>

#include "ui/uiwindow.h"

class UIGage : public UIWindow {
public:
    bool IsHitTestable() override { return false; }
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
    int32_t m_lowPercent = 25;
};

class UIRechargeGage : public UIGage {
public:
    void SetProgress(int32_t current, int32_t total) {
        m_current = current;
        m_total = total;
        Invalidate();
    }
    int32_t m_current = 0;
    int32_t m_total = 100;
};
