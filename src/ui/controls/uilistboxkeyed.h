#pragma once
// List boxes whose rows carry a second value: a colour per row
// (UIListBoxEx), or an id that a double click reports instead of the row
// (UIListBoxID, and UIListBoxTitle with lower rows).
#include <cstdint>
#include <map>
#include <string>

#include "ui/controls/uilistboxcore.h"

class UIListBoxEx : public UIListBoxCore {
public:
    struct Row {
        std::string text;
        uint32_t colour = 0;
    };

    void OnDraw() override;
    virtual void AddItem(const char* text, uint32_t colour);
    // Leaves the scroll bar and the picture as they are.
    void ClearItems() override;
    int32_t GetItemCount() const override { return static_cast<int32_t>(m_rows.size()); }
    // The row of an index (null for none).
    const Row* GetRow(int32_t index) const;

protected:
    bool InvalidatesRootOnScroll() const override { return true; }

    std::map<int32_t, Row> m_rows;
};

class UIListBoxID : public UIListBoxCore {
public:
    struct Row {
        int32_t id = 0;
        std::string text;
    };

    void OnDraw() override;
    virtual void AddItem(const char* text, int32_t id);
    void ClearItems() override;
    int32_t GetItemCount() const override { return static_cast<int32_t>(m_rows.size()); }
    const Row* GetRow(int32_t index) const;

protected:
    intptr_t DoubleClickValue() const override;
    bool InvalidatesRootOnScroll() const override { return true; }

    std::map<int32_t, Row> m_rows;
};

class UIListBoxTitle : public UIListBoxID {
public:
    static constexpr int32_t kTitleRowHeight = 15;
    UIListBoxTitle() { m_rowHeight = kTitleRowHeight; }
    void OnDraw() override { UIListBoxID::OnDraw(); }
};
