#pragma once
// The change panel of a styling shop tab or favourite slot: one row per style
// part in which the preview differs from the character's look, with its price
// (money or an item the player must own), a tick for what can be paid, and
// the purchase request built from the ticked rows.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/uiwindow.h"

class UICheckBox;
class UIDisplayCharacter;

class UIShowInfoWnd : public UIWindow {
public:
    enum : int32_t { ID_ROW = 173 };
    static constexpr int32_t kRows = 7;
    static constexpr uint16_t kBuyRequest = 0x0AFC;
    static constexpr size_t kBuyRequestSize = 16;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    void InitForTab(int32_t tab);
    void SetPreview(UIDisplayCharacter* preview) { m_preview = preview; }
    UIDisplayCharacter* GetPreview() const { return m_preview; }

    // The list of differing parts, cleared first when a listed part went back.
    void BuildChangeList();
    void ClearIfReverted(bool& allowed);
    // Whether a row can be paid; sets the row's tool tip on the way.
    bool CheckPayment(int32_t row, int64_t moneyNeeded, int32_t item, int32_t alternative);
    void DrawPaymentIcon(int32_t part, int32_t money, int32_t item, bool payable, int32_t row);
    // The request (16 bytes) for the ticked rows; empty when none is ticked.
    std::vector<uint8_t> BuildBuyRequest() const;
    // Sends it; false when no row was ticked.
    bool SendBuyRequest();

    const std::vector<int32_t>& GetChangeList() const { return m_changes; }
    bool IsAllPayable() const { return m_allPayable != 0; }
    UICheckBox* GetRow(int32_t i) const { return i >= 0 && i < kRows ? m_rows[static_cast<size_t>(i)] : nullptr; }
    const std::string& RowToolTip(int32_t row) const;
    // The empty-list text as last drawn (lines), for the owner's checks.
    const std::vector<std::string>& GetEmptyLines() const { return m_emptyLines; }

private:
    void DrawRows();
    void DrawEmptyText();
    void SetBuyButton();
    int32_t Pitch() const { return m_h / kRows; }
    void SetRowTip(size_t row, const char* text);

    UIDisplayCharacter* m_preview = nullptr;
    std::array<UICheckBox*, kRows> m_rows = {};
    uint8_t m_emptyText = 0, m_icons = 0, m_rowLines = 0;
    int32_t m_rowTop = 5;
    int32_t m_fontHeight = 12;
    uint8_t m_allPayable = 0;
    std::array<uint8_t, kRows> m_listed = {};
    std::vector<int32_t> m_changes;
    int32_t m_iconX = 0, m_iconY = 0;
    int32_t m_textX = 0, m_textY = 0;
    int32_t m_boxX = 0;
    std::string m_rowBackground;
    std::string m_tickedBitmap, m_untickedBitmap;
    std::vector<std::string> m_emptyLines;
    std::array<std::string, kRows> m_rowTips;
};
