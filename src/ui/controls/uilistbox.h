#pragma once
// The scrollable list of one-line texts (which may carry colour escapes that
// colour the rest of their row and the rows after), with the navigation
// variant (dimmed rows, a click reports at once) and the server list (a hover
// balloon per row).
#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/uilistboxcore.h"

class UIListBox : public UIListBoxCore {
public:
    // An item dropped on the box: its information window (and the comparison).
    static constexpr int32_t kMsgItemDropped = 98;

    UIListBox();
    ~UIListBox() override;

    void Resize(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    virtual void AddItem(const char* text);
    void ClearItems() override;
    int32_t GetItemCount() const override { return static_cast<int32_t>(m_items.size()); }

    const std::string& GetItem(int32_t index) const;
    // The texts joined without separators; the first maxLen bytes (0: all)
    // into buffer, no terminator. False for a null buffer.
    bool CopyAllText(char* buffer, int32_t maxLen) const;
    int32_t GetTotalTextLength() const;
    void SetTextColor(uint32_t colour) { m_textColor = colour; }
    void SetCentreVertically(bool on) { m_centreVertically = on ? 1 : 0; }

protected:
    std::vector<std::string> m_items;
    uint32_t m_textColor = 0;
    uint8_t m_centreVertically = 0;
};

class UIListBoxNavi : public UIListBox {
public:
    static constexpr uint32_t kDimColour = 0x00D2D2D2;

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void AddItem(const char* text) override;
    void ClearItems() override;
    void SetItemValue(int32_t index, int32_t value);
    int32_t GetItemValue(int32_t index) const;
    void ClearItemValues();
    int32_t GetIndexOffset() const { return m_indexOffset; }
    void SetIndexOffset(int32_t offset) { m_indexOffset = offset; }
    void SetDimColor(uint32_t colour);

private:
    uint32_t m_dimColor = kDimColour;
    std::vector<int32_t> m_values;
    int32_t m_indexOffset = -1;
};

class UIServerListBox : public UIListBox {
public:
    static constexpr int32_t kBalloonLineBytes = 50;
    static constexpr int32_t kBalloonX = 80;
    static constexpr int32_t kBalloonY = -6;

    ~UIServerListBox() override;
    void OnMouseHover(int32_t x, int32_t y) override;
    // One hover text per item, filled by the owning window.
    std::vector<std::string>& HoverTexts() { return m_hoverTexts; }
    // The balloon shown now (null for none); found by its serial, so a balloon
    // the manager deleted meanwhile is never touched.
    UIWindow* GetHoverBalloon() const;

private:
    void DropBalloon();

    std::vector<std::string> m_hoverTexts;
    int32_t m_balloonSerial = 0;
};
