#pragma once
// The log of the trades other players made with the player's own shop while
// it stood open: every item bought from the vending shop (window 257) or
// sold to the buying shop (258), one line each with the item and its count,
// the trader's name, the trade's value in Dude and its date and time. The
// notices fill it hidden; the own shop window shows it when the shop closes.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uiitembasewnd.h"

class UIBitmapButton;

class UIMerchantItemLogWnd : public UIItemBaseWnd {
public:
    static constexpr int32_t kVendingId = 257, kBuyingId = 258;
    enum : int32_t { MSG_ADD_LINE = 23, MSG_RESIZE = 14, MSG_COMMAND = 6 };
    static constexpr int32_t kGripBottom = 3;
    // A trader's name is shown cut to this many bytes.
    static constexpr size_t kTraderNameBytes = 25;

    // The data of one line beside its item record.
    class lcData {
    public:
        virtual ~lcData() = default;
        std::string traderName;
        std::string itemName;
        int32_t time = 0;
        int32_t traderId = 0;
    };

    explicit UIMerchantItemLogWnd(int32_t variant);
    ~UIMerchantItemLogWnd() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    const std::vector<lcData>& GetLines() const { return m_lines; }
    // The name cut to its first kTraderNameBytes bytes.
    static std::string CutTraderName(const std::string& name);
    // The height a request snaps to: 120 plus whole rows of 32, at most 312.
    static int32_t SnapHeight(int32_t height);
    // "12/31 - 23:59:58" in local time.
    static std::string TimeText(int32_t time);

private:
    void ResizeTo(int32_t w, int32_t h) override;
    int32_t WindowId() const { return m_variant == 0 ? kVendingId : kBuyingId; }

    std::vector<lcData> m_lines;
    int32_t m_variant = 0;
    UIBitmapButton* m_close = nullptr;
};

void RegisterMerchantItemLogWindows();
