#pragma once
// The bank window (window 275): moves money between the character and the
// account's bank. It shows both balances, holds one amount field with step
// buttons, and sends a deposit or withdrawal straight to the connection once
// the amount fits both balances. A refused amount is told twice: in the chat
// window and, in red, inside the window.
#include <cstdint>
#include <string>

#include "ui/windows/uiframewnd.h"

class UIEditCtrl;

class UIBank_NewWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 275;
    // Control ids of the buttons.
    static constexpr int32_t kUpId = 263, kDownId = 264, kAdd100kId = 376, kAdd1mId = 375, kAdd10mId = 374,
                             kAllId = 373, kDepositId = 446, kWithdrawId = 447;
    // Requests: deposit and withdraw (u16 id, u32 account id, i32 amount).
    static constexpr uint16_t kDepositRequest = 0x09A7, kWithdrawRequest = 0x09A9;

    UIBank_NewWnd();

    bool NeedsRefresh() override { return true; }
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    UIEditCtrl* GetAmountField() const { return m_amount; }
    // The last refusal shown in the window; empty after a sent request.
    const std::string& GetResultText() const { return m_resultText; }

private:
    void Step(int64_t delta);
    // The amount the field asks for; 0 (after telling why) when nothing is to go.
    int32_t ReadAmount(bool deposit);
    void Refuse(int32_t printed, int32_t shown);
    void Deposit();
    void Withdraw();
    void SendRequest(uint16_t id, int32_t amount);

    UIEditCtrl* m_amount = nullptr;
    std::string m_resultText;
};

void RegisterBankWindow();
