// The bank window made by the real window manager on the handler bench: the
// step buttons, every refusal (in the chat window and inside the window) and
// the requests the map listener reads.
#include <cstdint>
#include <string>
#include <vector>

#include "chat_bench.h"
#include "ui/controls/uieditctrl.h"
#include "ui/windows/uibank_newwnd.h"

namespace chattest {
namespace {

using Bank = UIBank_NewWnd;

// Each test types into the amount field, sends a button's id as a command message and then looks
// at the field, the result text, the chat line or the packets the listener read. The window judges
// amounts against the money in hand (m_dude) and m_bankBalance, so a test sets both before the
// presses that depend on them. SetUp registers the window before making it, and TearDown destroys
// it before taking the registration back.
class BankWindowTest : public ChatBench {
protected:
    void SetUp() override {
        ChatBench::SetUp();
        // A fatal failure in the base's SetUp returns only from that function, so it is checked
        // before the bench is used.
        if (HasFatalFailure()) return;
        RegisterBankWindow();
        windows_.realIds.insert(Bank::kWindowId);
        bank_ = dynamic_cast<Bank*>(windows_.MakeWindow(Bank::kWindowId));
        ASSERT_NE(bank_, nullptr);
    }
    void TearDown() override {
        windows_.DeleteWindow(Bank::kWindowId);
        windows_.DeleteWindow(295);
        windows_.ProcessPostDeletes();
        // The registration is static and outlives the fixture, so it is cleared once no bank
        // window is left.
        UIWindowMgr::RegisterWindow(Bank::kWindowId, nullptr);
        ChatBench::TearDown();
    }
    // A null text leaves the field as it is, while "" empties it. The answer is the field's text
    // after the button has acted.
    std::string Press(int32_t id, const char* typed = nullptr) {
        if (typed) bank_->GetAmountField()->SetText(typed);
        bank_->SendMsg(nullptr, UIFrameWnd::kCommandMsg, id);
        return bank_->GetAmountField()->GetText();
    }
    // Presses deposit or withdraw with a typed amount; the chat line it
    // printed ("" for none).
    std::string Refusal(int32_t id, const char* typed) {
        // Old lines are dropped first, so a line found afterwards was printed by this press.
        windows_.chatLines.clear();
        Press(id, typed);
        return windows_.chatLines.empty() ? "" : windows_.chatLines.back();
    }
    // The expected packet is 10 bytes: a 2-byte id, the 4-byte account id and the 4-byte amount.
    Bytes Request(uint16_t id, int32_t amount) {
        return ByteWriter().U16(id).U32(data_->m_accountId).I32(amount).Take();
    }
    Bank* bank_ = nullptr;
};

TEST_F(BankWindowTest, TheAmountFieldIsFramedFocusedAndIndented) {
    UIEditCtrl* amount = bank_->GetAmountField();
    EXPECT_EQ(amount->m_maxLength, 10);
    EXPECT_EQ(amount->m_noFrame, 0);
    EXPECT_EQ(amount->m_textOffsetY, 1);
    EXPECT_EQ(windows_.GetFocus(), amount);
}

TEST_F(BankWindowTest, StepsClampTheFieldToTheSignedRange) {
    EXPECT_EQ(Press(Bank::kAdd100kId, ""), "100000");
    // An empty field counts as 0, and a step down from 0 stays there.
    EXPECT_EQ(Press(Bank::kDownId, ""), "0");
    EXPECT_EQ(Press(Bank::kUpId, "41"), "42");
    // 2137483648 + 10000000 is 2147483648, one past the largest signed 32-bit value, so the field
    // stops at 2147483647.
    EXPECT_EQ(Press(Bank::kAdd10mId, "2137483648"), "2147483647");
    EXPECT_EQ(Press(Bank::kAdd1mId, "2147483647"), "2147483647");
    EXPECT_EQ(Press(Bank::kAdd1mId, "12ab"), "1000000") << "a text that is no number starts afresh";
    // The "all" button writes a message text instead of a number. Deposit and withdraw recognise
    // that text, which is why later tests type MsgStr(2778).
    EXPECT_EQ(Press(Bank::kAllId, "5"), MsgStr(2778));
}

TEST_F(BankWindowTest, RefusedAmountsAreToldTwiceAndSendNothing) {
    data_->m_dude = 100;
    data_->m_bankBalance = 50;
    // With 100 in hand and 50 in the bank, 101 and 51 are each one too many. 9999999999 fits the
    // field's ten characters but not 32 bits.
    const struct {
        int32_t button;
        const char* typed;
        int32_t printed, shown;
    } cases[] = {
        {Bank::kDepositId, "", 2779, 2781},           {Bank::kDepositId, "1x", 2488, 2782},
        {Bank::kDepositId, "9999999999", 2768, 2783}, {Bank::kDepositId, "0", 2769, 2784},
        {Bank::kDepositId, "101", 2456, 2785},        {Bank::kWithdrawId, "51", 2455, 2786},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Refusal(c.button, c.typed), MsgStr(c.printed)) << c.typed;
        EXPECT_EQ(bank_->GetResultText(), MsgStr(c.shown)) << c.typed;
        EXPECT_EQ(bank_->GetAmountField()->GetText(), "") << "every read empties the field";
    }
    // "All" of nothing is refused with the same line in both directions.
    data_->m_bankBalance = 0;
    EXPECT_EQ(Refusal(Bank::kWithdrawId, MsgStr(2778)), MsgStr(2770));
    data_->m_dude = 0;
    EXPECT_EQ(Refusal(Bank::kDepositId, MsgStr(2778)), MsgStr(2770));
    // 2147483000 + 1000 passes the signed limit by 353. The balance covers the 1000, so only the
    // overflow can refuse it.
    data_->m_dude = 2147483000;
    data_->m_bankBalance = 1000;
    EXPECT_EQ(Refusal(Bank::kWithdrawId, "1000"), MsgStr(2459)) << "the money in hand would overflow";
    data_->m_bankBalance = 2147483647;
    EXPECT_EQ(Refusal(Bank::kDepositId, MsgStr(2778)), MsgStr(2787));
    EXPECT_EQ(Refusal(Bank::kDepositId, "1"), MsgStr(2787));

    // Only the final, allowed request reaches the listener.
    data_->m_dude = 10;
    data_->m_bankBalance = 0;
    EXPECT_EQ(Refusal(Bank::kDepositId, "10"), "") << "exactly the money in hand may go";
    EXPECT_EQ(bank_->GetResultText(), "");
    // The comparison is with everything sent since the test began, so it also shows that none of
    // the refusals above sent a request.
    EXPECT_EQ(SentUntilMarker(), std::vector<Bytes>{Request(Bank::kDepositRequest, 10)});
}

TEST_F(BankWindowTest, AllMovesWhatFitsUnderTheCeiling) {
    data_->m_dude = 100;
    // The bank has room for 47 more, so 47 of the 100 in hand are deposited. In the second half
    // the hand has room for 30, so 30 of the 500 are withdrawn.
    data_->m_bankBalance = 2147483647 - 47;
    Press(Bank::kDepositId, MsgStr(2778));
    data_->m_dude = 2147483647 - 30;
    data_->m_bankBalance = 500;
    Press(Bank::kWithdrawId, MsgStr(2778));
    EXPECT_EQ(SentUntilMarker(),
              (std::vector<Bytes>{Request(Bank::kDepositRequest, 47), Request(Bank::kWithdrawRequest, 30)}));
}

TEST_F(BankWindowTest, NotOpenedWhileRefiningAndClosedByItsButton) {
    bank_->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIFrameWnd::kCloseButtonId);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(Bank::kWindowId), nullptr);
    // While window 295 is open, making the bank window returns null and prints one chat line.
    windows_.MakeWindow(295);
    windows_.chatLines.clear();
    EXPECT_EQ(windows_.MakeWindow(Bank::kWindowId), nullptr);
    EXPECT_EQ(windows_.chatLines, std::vector<std::string>{MsgStr(3014)});
}

}  // namespace
}  // namespace chattest
