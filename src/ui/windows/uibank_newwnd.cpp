/*
 * Lets the player type or step an amount and sends it as a deposit or withdrawal request. The
 * single edit field is the shared input: the step buttons rewrite it, and `ReadAmount` empties it
 * and turns its text into a checked number. `Deposit` and `Withdraw` then compare that number with
 * both balances before `SendRequest` builds the packet. A failed check goes through `Refuse`,
 * whose text stays in the window until another refusal replaces it or a request is sent. The
 * balances are read from the client data each time and are not changed here.
 */
#include "ui/windows/uibank_newwnd.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "base/format.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "network/connection.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uieditctrl.h"
#include "ui/uiwindowmgr.h"

namespace {

// The largest amount either side may hold, 2147483647. It is kept as 64 bits so that sums compared
// with it do not overflow.
constexpr int64_t kBankCeiling = std::numeric_limits<int32_t>::max();
constexpr uint32_t kBankRed = 0x0000FF;
constexpr int32_t kBankMsgTitle = 2771, kBankMsgBalance = 2772, kBankMsgMoney = 2773, kBankMsgAll = 2778;
constexpr int32_t kBankFontHeight = 12, kBankNumberHeight = 11;
// "닫기" (close).
constexpr const char* kBankCloseTip = "\xb4\xdd\xb1\xe2";

// The value of a text of the digits 0-9 only; false for anything else. Longer
// texts than a 64-bit value holds read as a value above every limit.
bool BankDigits(const std::string& text, int64_t& value) {
    if (text.empty()) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        // Once the value reaches 21474836470 further digits are still checked but no longer added.
        // The value then stays far above the ceiling without overflowing, however long the text
        // is.
        if (value < kBankCeiling * 10) value = value * 10 + (c - '0');
    }
    return true;
}

CClientData* BankData() { return InstanceCClientData(); }
// Without client data both balances read as 0, so any typed amount is refused before a request is
// made.
int32_t BankMoney() { return BankData() ? BankData()->m_dude : 0; }
int64_t BankBalance() { return BankData() ? BankData()->m_bankBalance : 0; }

}  // namespace

UIBank_NewWnd::UIBank_NewWnd() : UIFrameWnd(false) {}

void UIBank_NewWnd::OnCreate(int32_t w, int32_t) {
    MakeCloseButton(kBankCloseTip, w);
    MakeImageButton(kDepositId, 209, 77, "bank\\btn_deposit", MsgStr(2774));
    MakeImageButton(kWithdrawId, 209, 102, "bank\\btn_withdraw", MsgStr(2775));
    MakeImageButton(kUpId, 177, 89, "bank\\btn_upper", MsgStr(2776));
    MakeImageButton(kDownId, 177, 99, "bank\\btn_buttom", MsgStr(2777));
    MakeImageButton(kAdd100kId, 189, 132, "bank\\btn_10mil", "+ 100,000");
    MakeImageButton(kAdd1mId, 141, 132, "bank\\btn_100mil", "+ 1,000,000");
    MakeImageButton(kAdd10mId, 93, 132, "bank\\btn_1000mil", "+ 10,000,000");
    MakeImageButton(kAllId, 45, 132, "bank\\btn_max", MsgStr(kBankMsgAll));

    auto amount = std::make_unique<UIEditCtrl>();
    amount->Create(99, 17);
    // Ten characters are just enough for the ceiling 2147483647. A larger ten-digit number such as
    // 9999999999 also fits and is refused in `ReadAmount`.
    amount->m_maxLength = 10;
    amount->Move(78, 90);
    amount->SetBackColor(247, 247, 247);
    amount->SetFrameColor(198, 198, 198);
    amount->m_noFrame = 0;
    // The field's text sits one pixel lower than the edit's own line.
    amount->m_textOffsetY = 1;
    // The raw pointer is taken before the move, because afterwards `amount` is empty and the child
    // list owns the field.
    m_amount = amount.get();
    AddChild(std::move(amount));
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_amount);
}

void UIBank_NewWnd::OnDraw() {
    const int32_t bar = DrawTitleBar(false, MsgStr(kBankMsgTitle), 0);
    DrawBitmap(0, bar, controls::LoadUIBitmap(controls::UIPath("bank\\bg_bank.bmp")), true);
    const char* balanceLabel = MsgStr(kBankMsgBalance);
    TextOut(30, 29, balanceLabel, 0, 0, kBankFontHeight, 0);
    // Both numbers start at this x, measured from the balance label, so they line up whatever the
    // length of the money label.
    const int32_t x = 43 + GetVerticalTextHeight(balanceLabel, 0, 0, kBankFontHeight, false);
    char number[kFormatNumber64BufferSize];
    // The digits are copied into `line` before `number` is used again for the money below.
    std::string line = std::string(FormatNumber64(BankBalance(), number, sizeof number)) + " z";
    TextOut(x, 29, line.c_str(), 0, 0, kBankNumberHeight, 0);
    TextOut(30, 46, MsgStr(kBankMsgMoney), 0, 0, kBankFontHeight, 0);
    line = std::string(FormatNumber(BankMoney(), number)) + " z";
    TextOut(x, 46, line.c_str(), 0, 0, kBankNumberHeight, 0);
    if (!m_resultText.empty()) {
        const int32_t extent = GetVerticalTextHeight(m_resultText.c_str(), 0, 0, kBankFontHeight, false);
        // Centres the text: a window 280 wide and an extent of 100 give 140 - 50 = 90.
        TextOut(static_cast<int32_t>(GetWidth() * 0.5 - extent * 0.5), 112, m_resultText.c_str(), 0, 0,
                kBankNumberHeight, kBankRed);
    }
}

void UIBank_NewWnd::Step(int64_t delta) {
    if (!m_amount) return;
    const std::string text = m_amount->GetText();
    m_amount->SetText("");
    // Text that is not a plain number, such as an empty field or the "all" caption, counts as 0.
    // An empty field plus 100000 gives 100000, and a step down from it stays at 0 through the
    // clamp. Stepping up from 2147483647 stays there.
    int64_t value = delta, typed = 0;
    if (BankDigits(text, typed)) value = typed + delta;
    value = std::clamp<int64_t>(value, 0, kBankCeiling);
    m_amount->SetText(std::to_string(value).c_str());
}

void UIBank_NewWnd::Refuse(int32_t printed, int32_t shown) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(printed)), kBankRed, 0);
    m_resultText = MsgStr(shown);
    Invalidate();
}

int32_t UIBank_NewWnd::ReadAmount(bool deposit) {
    if (!m_amount) return 0;
    const std::string text = m_amount->GetText();
    // Emptied before any check, so a refused amount has to be entered again.
    m_amount->SetText("");
    const int64_t money = BankMoney(), bank = BankBalance();
    // The "all" button writes this same message text into the field. It has to be recognised
    // before the digit check, which refuses any wording.
    if (text == MsgStr(kBankMsgAll)) {
        // What would lift the larger side over the ceiling stays where it is.
        const int64_t excess = money + bank > kBankCeiling ? money + bank - kBankCeiling : 0;
        if (deposit) {
            if (bank >= kBankCeiling) return Refuse(2787, 2783), 0;
            if (money == 0) return Refuse(2770, 2780), 0;
            // With money 2000000000 and bank 1000000000 the excess is 852516353, so 1147483647 is
            // deposited and the bank lands exactly on the ceiling.
            const int64_t amount = money - excess;
            if (amount < 0) return Refuse(2465, 2780), 0;
            return static_cast<int32_t>(amount);
        }
        if (bank == 0) return Refuse(2770, 2780), 0;
        // With the same balances a withdrawal takes 147483647, which lifts the money exactly to
        // the ceiling.
        int64_t amount = bank - excess;
        if (money + amount > kBankCeiling) amount = kBankCeiling - money;
        return static_cast<int32_t>(std::clamp<int64_t>(amount, 0, kBankCeiling));
    }
    // Tested ahead of `BankDigits`, which also fails on empty text, so that an empty field gets
    // its own message.
    if (text.empty()) return Refuse(2779, 2781), 0;
    int64_t value = 0;
    if (!BankDigits(text, value)) return Refuse(2488, 2782), 0;
    // This limit makes the narrowing to 32 bits at the end lossless.
    if (value > kBankCeiling) return Refuse(2768, 2783), 0;
    if (value == 0) return Refuse(2769, 2784), 0;
    return static_cast<int32_t>(value);
}

void UIBank_NewWnd::SendRequest(uint16_t id, int32_t amount) {
    const CClientData* data = BankData();
    ByteWriter writer;
    writer.U16(id).U32(data ? data->m_accountId : 0).I32(amount);
    // The packet is 2 + 4 + 4 = 10 bytes. If the connection's size for this id differs, nothing is
    // sent and the last refusal stays on screen.
    if (static_cast<int>(writer.Data().size()) != CTevConnection::GetPacketSize(id)) return;
    std::vector<uint8_t> packet = writer.Take();
    InstanceCTevConnection().SendPacket(static_cast<int>(packet.size()), packet.data());
    m_resultText.clear();
    Invalidate();
}

void UIBank_NewWnd::Deposit() {
    const int32_t amount = ReadAmount(true);
    if (amount == 0) return;
    // The player's own side is checked first, so an amount that fails both tests is reported as
    // too little money, not as a full bank.
    if (amount > BankMoney()) return Refuse(2456, 2785);
    if (BankBalance() + amount <= kBankCeiling) return SendRequest(kDepositRequest, amount);
    Refuse(2787, 2783);
}

void UIBank_NewWnd::Withdraw() {
    const int32_t amount = ReadAmount(false);
    if (amount == 0) return;
    if (amount > BankBalance()) return Refuse(2455, 2786);
    // The money is a 32-bit value, so it is widened before adding: 2000000000 + 1000000000 would
    // overflow otherwise.
    if (static_cast<int64_t>(BankMoney()) + amount <= kBankCeiling) return SendRequest(kWithdrawRequest, amount);
    Refuse(2459, 2787);
}

intptr_t UIBank_NewWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                intptr_t y) {
    if (message != kCommandMsg) return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    switch (wparam) {
        case kCloseButtonId:
            if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
            break;
        case kUpId: Step(1); break;
        case kDownId: Step(-1); break;
        case kAdd100kId: Step(100000); break;
        case kAdd1mId: Step(1000000); break;
        case kAdd10mId: Step(10000000); break;
        case kAllId:
            // Only the caption is written here. The actual amount is worked out when deposit or
            // withdraw is pressed, from the balances at that moment.
            if (m_amount) m_amount->SetText(MsgStr(kBankMsgAll));
            break;
        case kDepositId: Deposit(); break;
        case kWithdrawId: Withdraw(); break;
        default: break;
    }
    return 0;
}

void RegisterBankWindow() {
    UIWindowMgr::RegisterWindow(UIBank_NewWnd::kWindowId, [] { return std::make_unique<UIBank_NewWnd>(); });
}
