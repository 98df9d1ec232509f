#pragma once
// The short lists in which the player picks one thing the server offers:
// which item to identify (window 73, the base), which item a card goes into
// (74), which egg to hatch (90), which item to make (94) and which spell to
// cast (99). Four rows show at a time in a 200 x 200 window with a scroll
// bar, OK and Cancel; each list answers its own request.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "clientdata/itemrecord.h"
#include "ui/windows/uiframewnd.h"

class CGameMode;
class UIScrollBar;
class LayoutRecord;

class UIItemIdentifyWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 73;
    static constexpr int32_t kWidth = 200, kHeight = 200;
    static constexpr int32_t kOkId = 168, kCancelId = 169;
    static constexpr int32_t kRowHeight = 32, kListTop = 34, kVisibleRows = 4;
    enum : int32_t {
        MSG_SCROLL = 7,
        MSG_PAGE_UP = 9,
        MSG_PAGE_DOWN = 10,
        MSG_ADD = 31,
        MSG_REFRESH = 60,
        MSG_CLEAR = 75,
    };
    // A snapshot's tags: begin, end and the row block.
    struct StateTags {
        uint16_t begin, end, rows;
    };

    UIItemIdentifyWnd();
    ~UIItemIdentifyWnd() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    void StoreInfo() override;
    std::vector<uint8_t> GetReplayState() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    int32_t GetRowCount() const { return static_cast<int32_t>(m_rows.size()); }
    int32_t GetFirstRow() const { return m_firstRow; }
    int32_t GetSelectedRow() const { return m_selectedRow; }
    const std::string& GetTitle() const { return m_title; }
    // The row's item and whether the row exists.
    bool GetItem(int32_t row, ITEM_RECORD& item) const;
    bool GetSelectedItem(ITEM_RECORD& item) const { return GetItem(m_selectedRow, item); }
    void UpdateScrollBar();

protected:
    // The list's answer to OK (true) or Cancel.
    virtual void Answer(bool ok);
    // Whether the title bar shows the base-button picture.
    virtual bool ShowsTitleIcon() const { return false; }
    // Whether the row's item is still what the answer may name (for the
    // inventory lists: it is still in the inventory).
    virtual bool RowFound(int32_t row, ITEM_RECORD& item) const;
    // The messages of the list itself (scrolling, rows); true when taken.
    bool ListMsg(int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x, intptr_t y, intptr_t& result);
    virtual void AddRow(intptr_t wparam, intptr_t lparam);
    virtual void DrawRow(int32_t row, int32_t y);
    // Which value of a recorded press holds the selected row (2: the third).
    virtual int32_t RecordedRowSlot() const { return 2; }
    virtual StateTags GetStateTags() const { return {22300, 22301, 22303}; }
    // The packet the snapshot keeps the rows as, and whether a restore
    // fills the list again from it.
    virtual uint16_t StatePacketId() const { return 0x0177; }
    virtual bool RestoresRows() const { return true; }
    virtual void RestoreBlock(uint16_t tag, const uint8_t* payload, size_t size);
    // Fills the list again from its kept list packet (the game mode's
    // candidate builder of the list).
    virtual void RefillRows(CGameMode& game, std::span<const uint8_t> packet);
    void OnPress(int32_t controlId, intptr_t lparam, intptr_t x, intptr_t y);
    int32_t Scroll(int32_t rows);
    static void ModeMsg(int32_t message, intptr_t a, intptr_t b = 0);
    void DeleteSelf();

    UIScrollBar* m_bar = nullptr;
    int32_t m_firstRow = 0, m_selectedRow = -1, m_columns = 1, m_visibleRows = kVisibleRows;
    bool m_scrolling = false;
    std::vector<ITEM_RECORD> m_rows;
    std::vector<int32_t> m_indexes;  // each row's inventory index
    std::string m_title;
    LayoutRecord* m_layout = nullptr;
};

class UIItemCompositionWnd : public UIItemIdentifyWnd {
public:
    static constexpr int32_t kWindowId = 74;
    enum : int32_t { MSG_CARD_INDEX = 77 };
    void OnCreate(int32_t w, int32_t h) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    int32_t GetCardIndex() const { return m_cardIndex; }

protected:
    void Answer(bool ok) override;
    StateTags GetStateTags() const override { return {22350, 22351, 22353}; }
    uint16_t StatePacketId() const override { return 0x017B; }
    void RefillRows(CGameMode& game, std::span<const uint8_t> packet) override;

private:
    int32_t m_cardIndex = 0;
};

class UIPetEggListWnd : public UIItemIdentifyWnd {
public:
    static constexpr int32_t kWindowId = 90;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

protected:
    void Answer(bool ok) override;
    bool RestoresRows() const override { return false; }
};

class UIMakingArrowListWnd : public UIItemIdentifyWnd {
public:
    static constexpr int32_t kWindowId = 94;
    enum : int32_t { MSG_KIND = 34 };
    static constexpr int16_t kArrowKind = 2;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    std::vector<uint8_t> GetReplayState() override;
    int16_t GetKind() const { return m_kind; }

protected:
    void Answer(bool ok) override;
    bool RowFound(int32_t row, ITEM_RECORD& item) const override { return GetItem(row, item); }
    void AddRow(intptr_t wparam, intptr_t lparam) override;
    int32_t RecordedRowSlot() const override { return 3; }
    StateTags GetStateTags() const override { return {22100, 22101, 22103}; }
    void RestoreBlock(uint16_t tag, const uint8_t* payload, size_t size) override;

private:
    void AddItemId(uint32_t itemId);
    int16_t m_kind = kArrowKind;
    std::vector<uint32_t> m_itemIds;
};

class UISpellListWnd : public UIItemIdentifyWnd {
public:
    static constexpr int32_t kWindowId = 99;
    enum : int32_t { MSG_KIND = 27 };
    void OnCreate(int32_t w, int32_t h) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    const std::vector<int32_t>& GetSkillIds() const { return m_skillIds; }

protected:
    void Answer(bool ok) override;
    void AddRow(intptr_t wparam, intptr_t lparam) override;
    void DrawRow(int32_t row, int32_t y) override;
    int32_t RecordedRowSlot() const override { return -1; }
    bool RestoresRows() const override { return false; }
    bool ShowsTitleIcon() const override { return true; }

private:
    std::vector<int32_t> m_skillIds;
    uint16_t m_kind = 0;
};

void RegisterSelectListWindows();
