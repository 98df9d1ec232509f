#pragma once
// The trade window (window 31): the player's offer on the left and the
// partner's on the right, ten rows a side with the money under each, the
// money field of the player's own offer, OK (lock), Trade (only when both
// offers are locked) and Cancel, and the screenshot box. It keeps nothing
// of the trade beyond what it shows: the client data's trade tables fill
// its rows (message 23), and every action goes to the game mode.
#include <cstdint>
#include <string>
#include <vector>

#include "clientdata/itemrecord.h"
#include "ui/windows/uiframewnd.h"

class UIBitmapButton;
class UICheckBox;
class UIEditCtrl;

class UIExchangeWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 31;
    static constexpr int32_t kOkId = 168, kCancelId = 169, kScreenshotId = 197, kOfferMoneyId = 210,
                             kTradeId = 214;
    enum : int32_t {
        MSG_WHEEL = 7,
        MSG_REFRESH = 23,
        MSG_TAKE_DROP = 38,
        MSG_PARTNER = 50,
        MSG_OWN_LOCKED = 51,
        MSG_PARTNER_LOCKED = 52,
    };
    static constexpr int32_t kRowHeight = 30;
    static constexpr int32_t kRows = 10;
    // The largest money offer the field takes without asking.
    static constexpr int64_t kMoneyFieldCap = 1000000000;

    UIExchangeWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnProcess() override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    // The partner, the two locks and the three pressed commands as a run of
    // tagged blocks for a replay's start; the restore message reads it back
    // without sending any request again.
    std::vector<uint8_t> GetReplayState() override;

    // The record under a point of the window (an empty one, index 0, when none).
    ITEM_RECORD GetItemAt(int32_t x, int32_t y) const;

    const std::vector<ITEM_RECORD>& GetOwnRows() const { return m_ownRows; }
    const std::vector<ITEM_RECORD>& GetPartnerRows() const { return m_partnerRows; }
    const std::string& GetPartnerName() const { return m_partnerName; }
    int32_t GetPartnerId() const { return m_partnerId; }
    int16_t GetPartnerLevel() const { return m_partnerLevel; }
    // The partner's name as the title shows it (with level and code when known).
    std::string PartnerLabel() const;
    bool IsOwnLocked() const { return m_ownLocked != 0; }
    bool IsPartnerLocked() const { return m_partnerLocked != 0; }
    bool IsOkPressed() const { return m_okPressed != 0; }
    bool IsTradePressed() const { return m_tradePressed != 0; }
    bool IsCancelPressed() const { return m_cancelPressed != 0; }
    bool WantsScreenshot() const { return m_screenshot != 0; }
    UICheckBox* GetScreenshotBox() const { return m_screenshotBox; }
    UIEditCtrl* GetMoneyEdit() const { return m_moneyEdit; }
    UIBitmapButton* GetButton(int32_t i) const { return m_buttons[i]; }
    // Whether a button lies inside the window (hidden ones are moved below it).
    bool IsButtonShown(int32_t i) const;

private:
    void OnControl(int32_t controlId);
    void Refill();
    void PlaceButtons();
    void RemoveMoneyEdit();
    void TakeDrop();
    // The money of the field offered with what is already offered, at most
    // the money on hand; false when the text is not a number.
    bool OfferFromField(bool checked);
    void ValidateMoneyField();
    void RestoreState(intptr_t address, intptr_t count);

    UIBitmapButton* m_buttons[3] = {};
    UIEditCtrl* m_moneyEdit = nullptr;
    int32_t m_ownLocked = 0;
    int32_t m_partnerLocked = 0;
    int32_t m_okPressed = 0;
    int32_t m_tradePressed = 0;
    int32_t m_cancelPressed = 0;
    std::vector<ITEM_RECORD> m_ownRows;
    std::vector<ITEM_RECORD> m_partnerRows;
    std::string m_partnerName;
    int32_t m_partnerId = 0;
    int16_t m_partnerLevel = 0;
    int16_t m_hoverX = 0;
    UICheckBox* m_screenshotBox = nullptr;
    uint8_t m_screenshot = 0;
    int32_t m_seenLength = 0;
    std::string m_lastValidMoney;
};

// The trade's windows of the factory: the trade window and the request box.
void RegisterTradeWindows();
