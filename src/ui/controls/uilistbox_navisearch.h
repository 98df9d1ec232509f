#pragma once
// The lists of the navigation windows: one text line per result, route step
// or group member, each with a small kind icon before it chosen by a number
// kept beside the line; and the narrow bitmap scroll bar they (and the
// navigation drop-down list) scroll with.
#include <cstdint>
#include <vector>

#include "ui/controls/uilistbox.h"
#include "ui/controls/uiscrollbar.h"

class UIScrollBar_Navi : public UIScrollBar {
public:
    static constexpr int32_t kArrowLength = 7;

    UIScrollBar_Navi();
    void OnDraw() override;
};

class UIListBox_NaviSearch : public UIListBox {
public:
    // The numbers kept beside the lines and the icon each shows.
    enum : int32_t {
        VALUE_MAP = 1,
        VALUE_NPC = 2,
        VALUE_MOB = 3,
        VALUE_ROUTE_START = 100,
        VALUE_ROUTE_STEP = 200,
        VALUE_ROUTE_TARGET = 300,
    };
    // A line with a positive number starts this far right, icon or not.
    static constexpr int32_t kIconAdvance = 11;
    static constexpr int32_t kWheelRows = 6;
    static constexpr uint32_t kEdgeColour = 0xEBDEDE;

    void OnCreate(int32_t w, int32_t h) override;
    // Lays out the bars again and keeps the first visible row.
    void Resize(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override {}
    void OnWheel(int32_t delta) override;
    void ClearItems() override;

    // The number of the next line: appended before its text.
    void AddValue(int32_t value) { m_values.push_back(value); }
    // The number of a line (0 outside the list).
    int32_t GetValue(int32_t index) const;
    size_t GetValueCount() const { return m_values.size(); }
    // The icon's path of a number; null for numbers without one.
    static const char* IconName(int32_t value);

private:
    std::vector<int32_t> m_values;
};
