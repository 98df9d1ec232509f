#pragma once
// The item lists the server offers for one answer: what can be repaired
// (window 107), what can be made (79) and which weapon to refine (111). One
// body holds the list, its OK and Cancel and its replay state; each window
// keeps what its rows need for its request.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "ui/windows/uiframewnd.h"

class UIListBox;

// One entry of the repair and weapon-refine lists as it travels: the
// inventory index, the item id and the rest of the item's data, which the
// repair request hands back unchanged.
struct REPAIR_ITEM_ENTRY {
    static constexpr size_t kSize = 23;
    static constexpr size_t kRestSize = 17;
    int16_t inventoryIndex = 0;
    int32_t itemId = 0;
    std::array<uint8_t, kRestSize> rest = {};

    // Null for fewer than kSize bytes.
    static std::optional<REPAIR_ITEM_ENTRY> Read(std::span<const uint8_t> bytes);
    std::array<uint8_t, kSize> Write() const;
};

class UIItemListWnd : public UIFrameWnd {
public:
    static constexpr int32_t kOkId = 168, kCancelId = 169;
    enum : int32_t { MSG_ADD_ROW = 31, MSG_SELECT_UP = 18, MSG_SELECT_DOWN = 19 };

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    std::vector<uint8_t> GetReplayState() override;

    UIListBox* GetList() const { return m_list; }
    int32_t GetRowCount() const;

protected:
    struct StateTags {
        uint16_t begin, end, value;
        size_t payloadSize;
    };
    virtual int32_t TitleMsgId() const = 0;
    virtual StateTags Tags() const = 0;
    // Keeps what a row of message 31 brings; the body adds its text.
    virtual int32_t StoreRow(intptr_t wparam, intptr_t lparam) = 0;
    virtual void WriteRows(std::vector<uint8_t>& state) const = 0;
    // A value block's payload, exactly payloadSize bytes, as a row.
    virtual void RestoreRow(std::span<const uint8_t> payload) = 0;
    virtual void OnChosen(int32_t row) = 0;
    virtual void OnNoRows() = 0;
    virtual void OnCancel() = 0;

    void AddRow(intptr_t wparam, intptr_t lparam);
    void CloseSelf();

private:
    void OnCommand(intptr_t controlId, intptr_t lparam, intptr_t x, intptr_t y);

    UIListBox* m_list = nullptr;
};

class UIItemRepairWnd : public UIItemListWnd {
public:
    static constexpr int32_t kWindowId = 107;
    static constexpr int32_t kRepairMsg = 174;
    const std::vector<REPAIR_ITEM_ENTRY>& GetEntries() const { return m_entries; }

protected:
    int32_t TitleMsgId() const override { return 812; }
    StateTags Tags() const override { return {22150, 22151, 22152, REPAIR_ITEM_ENTRY::kSize}; }
    int32_t StoreRow(intptr_t wparam, intptr_t lparam) override;
    void WriteRows(std::vector<uint8_t>& state) const override;
    void RestoreRow(std::span<const uint8_t> payload) override;
    void OnChosen(int32_t row) override;
    void OnNoRows() override;
    void OnCancel() override;

private:
    int32_t Keep(const REPAIR_ITEM_ENTRY& entry);
    void SendRepair(const REPAIR_ITEM_ENTRY* entry);

    std::vector<int32_t> m_itemIds;
    std::vector<int32_t> m_indexes;
    std::vector<REPAIR_ITEM_ENTRY> m_entries;
};

class UIMakeTargetListWnd : public UIItemListWnd {
public:
    static constexpr int32_t kWindowId = 79;
    static constexpr int32_t kMakeMsg = 130;
    static constexpr int32_t kProcessWindowId = 80;
    static constexpr int32_t kProcessTargetMsg = 40;
    // The jobs that make at once, without the material window.
    static bool MakesWithoutMaterials(int32_t job);
    const std::vector<int32_t>& GetItemIds() const { return m_itemIds; }

protected:
    int32_t TitleMsgId() const override { return 425; }
    StateTags Tags() const override { return {22050, 22051, 22052, 4}; }
    int32_t StoreRow(intptr_t wparam, intptr_t lparam) override;
    void WriteRows(std::vector<uint8_t>& state) const override;
    void RestoreRow(std::span<const uint8_t> payload) override;
    void OnChosen(int32_t row) override;
    void OnNoRows() override;
    void OnCancel() override;

private:
    std::vector<int32_t> m_itemIds;
};

class UIWeaponRefineWnd : public UIItemListWnd {
public:
    static constexpr int32_t kWindowId = 111;
    static constexpr int32_t kRefineMsg = 182;
    const std::vector<int32_t>& GetItemIds() const { return m_itemIds; }
    const std::vector<int32_t>& GetIndexes() const { return m_indexes; }

protected:
    int32_t TitleMsgId() const override { return 910; }
    StateTags Tags() const override { return {22200, 22201, 22202, 8}; }
    int32_t StoreRow(intptr_t wparam, intptr_t lparam) override;
    void WriteRows(std::vector<uint8_t>& state) const override;
    void RestoreRow(std::span<const uint8_t> payload) override;
    void OnChosen(int32_t row) override;
    void OnNoRows() override;
    void OnCancel() override;

private:
    std::vector<int32_t> m_itemIds;
    std::vector<int32_t> m_indexes;
};

// The three list windows of the factory.
void RegisterItemListWindows();
