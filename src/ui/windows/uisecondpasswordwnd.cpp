/*
 * Takes a PIN by clicks on a keypad and sends it to be entered, checked, changed or registered.
 * Setup makes the key table and the controls; SendMsg then hands digit commands to PressDigit,
 * which appends to the field StepField picks for m_step, and hands OK or Next to Advance, which
 * checks that field and either moves m_step on or calls SendPin. UISecondPasswordEditWnd uses the
 * same steps with its own Advance. The fields hold key indices as characters, not the digits drawn
 * on the keys, so the key table must stay unchanged while a PIN is being typed.
 */
#include "ui/windows/uisecondpasswordwnd.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/loginshared.h"
#include "base/bytewriter.h"
#include "base/msgstringtable.h"
#include "base/securewipe.h"
#include "network/connection.h"
#include "platform/clock.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uistatic.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/loginwindowsupport.h"
#include "ui/windows/secondpwdrandom.h"

namespace {

// Window-relative places of the ten key positions and the reset key.
constexpr int32_t kKeyX[3] = {219, 279, 339};
// Four rows of three make twelve places. The keys use positions 0 to 9, and the reset key sits
// where position 10 would be.
constexpr int32_t kKeyY[4] = {78, 138, 198, 258};
constexpr int32_t kResetX = 279, kResetY = 258;
constexpr int32_t kBigButtonX = 414;
// OK and Next are both placed at kOkY, so only one of them may be shown at a time.
constexpr int32_t kOkY = 192, kChangeY = 220, kCancelY = 276;

constexpr int32_t kMsgTooManyOrFew = 1887;
constexpr int32_t kMsgMismatch = 1016;
constexpr int32_t kMsgQuitQuestion = 17;
constexpr int32_t kMsgFirstLine = 1905, kMsgSecondLine = 1906, kMsgEnterLine = 2566;
// The mode's message that ends the program.
constexpr int32_t kModeQuitMsg = 2;
// The PIN mode of the login in which the PIN is entered (server state 1).
constexpr int32_t kEnterPinMode = 2;

// Positions run left to right, then down: 4 gives column 1, row 1, which is (279, 138), and 9
// gives (219, 258). The position must lie in 0 to 11, as nothing checks it here.
void PlaceOfKey(int32_t position, int32_t& x, int32_t& y) {
    x = kKeyX[position % 3];
    y = kKeyY[position / 3];
}

std::string KeyPath(const std::string& name) {
    return controls::UIPath(("basic_interface\\" + name + ".bmp").c_str());
}

// Ties the picture and the command id to the same digit: 7 loads 7-a, 7-b and 7-c and sets
// ID_FIRST_DIGIT + 7. PressDigit later looks that digit up in the key table.
void LabelKey(UIBitmapButton& key, int32_t digit) {
    const std::string d = std::to_string(digit);
    key.SetBitmapName(KeyPath(d + "-a").c_str(), UIBitmapButton::BITMAP_NORMAL);
    key.SetBitmapName(KeyPath(d + "-b").c_str(), UIBitmapButton::BITMAP_OVER);
    key.SetBitmapName(KeyPath(d + "-c").c_str(), UIBitmapButton::BITMAP_PRESSED);
    key.SetId(static_cast<uint32_t>(UISecondPasswordInputWnd::ID_FIRST_DIGIT + digit));
    key.Invalidate();
}

std::unique_ptr<UIBitmapButton> MakeBigButton(const char* stem, const char* disabledStem, int32_t id, int32_t y) {
    const std::string base = std::string(stem);
    auto button = std::make_unique<UIBitmapButton>();
    button->SetBitmapName(controls::UIPath((base + ".bmp").c_str()).c_str(), UIBitmapButton::BITMAP_NORMAL);
    button->SetBitmapName(controls::UIPath((base + "_a.bmp").c_str()).c_str(), UIBitmapButton::BITMAP_OVER);
    button->SetBitmapName(controls::UIPath((base + "_b.bmp").c_str()).c_str(), UIBitmapButton::BITMAP_PRESSED);
    button->SetBitmapName(controls::UIPath((std::string(disabledStem) + ".bmp").c_str()).c_str(),
                          UIBitmapButton::BITMAP_DISABLED);
    // The size comes from the pictures, so they have to be set before Create.
    button->Create(button->GetLargestWidth(), button->GetLargestHeight());
    button->Move(kBigButtonX, y);
    button->SetId(static_cast<uint32_t>(id));
    return button;
}

void ShowButton(UIBitmapButton* button, bool shown) {
    if (button) button->Enable(shown);
}

// Greyed but still shown.
void ShowInactive(UIBitmapButton* button) {
    if (!button) return;
    // Enable is also what ShowButton hides a button with, so SetShow has to follow it to keep the
    // greyed picture visible.
    button->Enable(false);
    button->SetShow(1);
}

void ShowBox(int32_t msg) { loginwindows::ShowBox(MsgStr(msg), loginwindows::kKindOk); }

}  // namespace

UIStorePasswordInputWnd::UIStorePasswordInputWnd() : UIFrameWnd(false) {
    // While a PIN is being made there is no current one to ask for, so typing begins at the new
    // PIN. Setup later replaces this star row with one of its own.
    if (g_login.pinMaking) {
        m_step = STEP_NEW;
        m_starRow = 80;
    }
}

// The typed PINs are overwritten before the object's memory is given back.
UIStorePasswordInputWnd::~UIStorePasswordInputWnd() { SecureWipe(m_fields, sizeof m_fields); }

// Field 0 takes the PIN to enter or the current one, field 1 the new PIN and field 2 its
// confirmation.
char* UIStorePasswordInputWnd::StepField() {
    switch (m_step) {
        case STEP_NEW: return m_fields[1];
        case STEP_CONFIRM: return m_fields[2];
        default: return m_fields[0];
    }
}

void UIStorePasswordInputWnd::ClearField(int32_t index) { SecureWipe(m_fields[index], kFieldSize); }

void UIStorePasswordInputWnd::ClearFields() { SecureWipe(m_fields, sizeof m_fields); }

// Resets the count and the stars only. The text stays, because a finished step's field is still
// needed for the comparison or the packet; callers wipe what they want gone.
void UIStorePasswordInputWnd::RestartTyping() {
    m_count = 0;
    m_starOffset = 0;
}

UISecondPasswordInputWnd::UISecondPasswordInputWnd(int32_t editMode) : m_editMode(editMode) {}

bool UISecondPasswordInputWnd::IsRegistrationLook() const { return g_login.pinMaking; }

void UISecondPasswordInputWnd::MakeButtons() {
    // Hands the button to the window and gives back a plain pointer, which stays valid as long as
    // the child does.
    auto add = [this](std::unique_ptr<UIBitmapButton> button) {
        UIBitmapButton* raw = button.get();
        AddChild(std::move(button));
        return raw;
    };
    m_ok = add(MakeBigButton("btn_big_ok", "btn_big_ok_b", ID_OK, kOkY));
    m_change = add(MakeBigButton("btn_big_change", "btn_big_change_c", ID_CHANGE, kChangeY));
    // A fifth button that is never shown; the change command greys it with the change button.
    m_hidden = add(MakeBigButton("btn_big_change", "btn_big_change_c", 0, kChangeY));
    m_hidden->SetShow(0);
    m_next = add(MakeBigButton("btn_big_next", "btn_big_next_b", ID_NEXT, kOkY));
    m_cancel = add(MakeBigButton("btn_big_cancel", "btn_big_cancel_b", ID_CANCEL, kCancelY));
    for (int32_t i = 0; i < kKeyCount; ++i) {
        auto key = std::make_unique<UIBitmapButton>();
        // The label goes on before Create, which takes its size from the pictures.
        LabelKey(*key, m_keyTable[static_cast<size_t>(i)]);
        key->Create(key->GetLargestWidth(), key->GetLargestHeight());
        int32_t x = 0, y = 0;
        PlaceOfKey(i, x, y);
        key->Move(x, y);
        m_keys[static_cast<size_t>(i)] = add(std::move(key));
    }
    auto reset = std::make_unique<UIBitmapButton>();
    reset->SetBitmapName(KeyPath("reset-a").c_str(), UIBitmapButton::BITMAP_NORMAL);
    reset->SetBitmapName(KeyPath("reset-b").c_str(), UIBitmapButton::BITMAP_OVER);
    reset->SetBitmapName(KeyPath("reset-c").c_str(), UIBitmapButton::BITMAP_PRESSED);
    reset->Create(reset->GetLargestWidth(), reset->GetLargestHeight());
    reset->Move(kResetX, kResetY);
    reset->SetId(static_cast<uint32_t>(ID_RESET));
    m_reset = add(std::move(reset));
    auto line = [this](int32_t msg, int32_t y, int32_t w) {
        auto text = std::make_unique<UIStaticText>();
        text->Create(w, 15);
        text->Move(200, y);
        text->SetText(MsgStr(msg), 0);
        UIStaticText* raw = text.get();
        AddChild(std::move(text));
        return raw;
    };
    m_message = line(kMsgFirstLine, 30, 300);
    m_secondMessage = line(kMsgSecondLine, 50, 320);
}

// Can be called again: m_ok tells whether the controls exist already. The seed decides the key
// table, so another seed gives the same key objects other digits.
void UISecondPasswordInputWnd::Setup(uint32_t seed) {
    // The rows belong, from the top, to the current PIN, the new PIN and its confirmation.
    m_rowY[0] = 91, m_rowY[1] = 130, m_rowY[2] = 168;
    m_starRow = m_step == STEP_NEW ? m_rowY[1] : m_rowY[0];
    m_keyTable = MakeSecondPwdKeyTable(seed, SecondPwdSetting());
    if (!m_ok) {
        MakeButtons();
    } else {
        // Set up again: the same keys show the new table in their first places.
        for (int32_t i = 0; i < kKeyCount; ++i) {
            // Besides the labels, the places are put back too, since ShuffleKeypad may have moved
            // the keys.
            UIBitmapButton* key = m_keys[static_cast<size_t>(i)];
            LabelKey(*key, m_keyTable[static_cast<size_t>(i)]);
            int32_t x = 0, y = 0;
            PlaceOfKey(i, x, y);
            key->Move(x, y);
        }
    }
    // OK starts hidden and Next visible; only the mode for entering a PIN swaps them.
    ShowButton(m_ok, false);
    if (g_login.secondPasswordMode == kEnterPinMode) {
        ShowButton(m_ok, true);
        ShowButton(m_next, false);
    }
    // There is no PIN to change while the first one is being made.
    if (IsRegistrationLook()) ShowInactive(m_change);
    Invalidate();
}

void UISecondPasswordInputWnd::SetEditMode(int32_t mode) {
    m_editMode = mode;
    // The text exists only after Setup; before that the mode is merely stored. Modes other than 0
    // leave the text as it is.
    if (mode == 0 && m_message) m_message->SetText(MsgStr(kMsgEnterLine), 0);
}

void UISecondPasswordInputWnd::ShuffleKeypad() {
    std::array<uint8_t, kKeyCount> places{};
    // Starts from each position once, so that shuffling gives every key a place of its own. If
    // places[0] becomes 4, the first key moves to (279, 138).
    for (uint8_t i = 0; i < places.size(); ++i) places[i] = i;
    // Only the picture moves: the keys keep their ids, so the indices sent stay the server's.
    CSecondPwdRandom random(platform::timeGetTime(), SecondPwdSetting());
    random.Shuffle(places);
    for (int32_t i = 0; i < kKeyCount; ++i) {
        UIBitmapButton* key = m_keys[static_cast<size_t>(i)];
        if (!key) continue;
        int32_t x = 0, y = 0;
        PlaceOfKey(places[static_cast<size_t>(i)], x, y);
        key->Move(x, y);
    }
    Invalidate();
}

// Both buttons lead to Advance, so the swap changes what the user sees, not what a press does.
void UISecondPasswordInputWnd::ShowOkInsteadOfNext(bool ok) {
    ShowButton(m_ok, ok);
    ShowButton(m_next, !ok);
}

void UISecondPasswordInputWnd::InvalidateKeys() {
    for (UIBitmapButton* key : m_keys)
        if (key) key->Invalidate();
}

void UISecondPasswordInputWnd::PressDigit(int32_t digit) {
    // The count rises even for a refused press, so with a PIN length of 4 the fifth press and
    // those after it bring the box until RestartTyping sets it back to 0.
    if (++m_count > m_pinLength) {
        ShowBox(kMsgTooManyOrFew);
        return;
    }
    const auto found = std::find(m_keyTable.begin(), m_keyTable.end(), static_cast<uint8_t>(digit));
    if (found == m_keyTable.end()) return;
    char* field = StepField();
    // The end of the text is found by its first zero byte, so a field has to be wiped before
    // typing into it starts. The last byte is never written and keeps the text terminated.
    const size_t length = strnlen(field, kFieldSize - 1);
    if (length >= kFieldSize - 1) return;
    // Stores the digit's index in the key table, not the digit itself. If the table begins 3, 7,
    // 1, the key showing 7 adds the character 1.
    field[length] = static_cast<char>('0' + (found - m_keyTable.begin()));
    // Moves the stars on by 5 for each accepted digit, so three digits make 15.
    m_starOffset += 5;
    Invalidate();
}

void UISecondPasswordInputWnd::Reset() {
    // Entering a PIN has a single step and stays in it; the other flows return to their first
    // step. A reset during the confirmation of a change goes back to the current PIN, with all
    // three fields wiped and Next shown.
    if (m_step == STEP_PIN) {
        m_starRow = m_rowY[0];
    } else if (IsRegistrationLook()) {
        m_step = STEP_NEW;
        m_starRow = m_rowY[1];
    } else {
        m_step = STEP_CURRENT;
        m_starRow = m_rowY[0];
    }
    RestartTyping();
    ClearFields();
    ShowOkInsteadOfNext(m_step != STEP_CURRENT);
    // The keys change places on each reset, while their ids and the key table stay the same.
    ShuffleKeypad();
}

// Begins the change of a PIN from any step: whatever was typed is dropped and the current PIN is
// asked for first.
void UISecondPasswordInputWnd::StartChange() {
    m_changeFlag = 1;
    m_step = STEP_CURRENT;
    m_starRow = m_rowY[0];
    RestartTyping();
    ClearFields();
    ShowOkInsteadOfNext(false);
    ShowInactive(m_change);
    if (m_hidden) {
        m_hidden->Enable(false);
        m_hidden->SetShow(0);
    }
    Invalidate();
}

void UISecondPasswordInputWnd::AskCancel() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    // Any answer but yes leaves the window and the typing as they were.
    if (loginwindows::ShowBox(MsgStr(kMsgQuitQuestion), loginwindows::kKindYesNo) != loginwindows::kAnswerYes) return;
    controls::SendModeMsg(kModeQuitMsg, 0, 0);
    // Posted, not deleted on the spot, because this still runs inside the window's own message
    // handling.
    windows->PostDelete(this);
}

// Builds the packet id, the account's number from the login, four bytes of the first PIN and, when
// given, four of the second: 10 or 14 bytes.
void UISecondPasswordInputWnd::SendPin(uint16_t packetId, const char* first, const char* second) {
    ByteWriter writer;
    writer.U16(packetId).U32(g_login.secondPasswordAid).Bytes(first, 4);
    if (second) writer.Bytes(second, 4);
    std::vector<uint8_t> packet = writer.Take();
    // Fills up with zero bytes to the length listed for this packet. The maximum keeps a smaller
    // or negative listed size from cutting the data.
    packet.resize(static_cast<size_t>(std::max<int>(static_cast<int>(packet.size()),
                                                     CTevConnection::GetPacketSize(packetId))));
    InstanceCTevConnection().SendPacket(static_cast<int>(packet.size()), packet.data());
    SecureWipe(packet.data(), packet.size());
    // The fields and their stars stay while the answer is awaited: a further
    // press past the PIN's length is refused with its box.
    InvalidateKeys();
}

// Asks for exactly m_pinLength characters; the bounded search does not read past the field even if
// no zero byte is found.
bool UISecondPasswordInputWnd::IsFieldFull(int32_t index) const {
    return strnlen(m_fields[index], kFieldSize) == static_cast<size_t>(m_pinLength);
}

void UISecondPasswordInputWnd::AdvanceFromNewPin() {
    if (IsFieldFull(1)) {
        m_step = STEP_CONFIRM;
        m_starRow = m_rowY[2];
        // The confirmation starts from an empty field, while field 1 is kept to be compared with
        // it.
        ClearField(2);
        ShowOkInsteadOfNext(true);
    } else {
        ShowBox(kMsgTooManyOrFew);
        // The step stays at the new PIN, so it is typed again from the first digit.
        ClearField(1);
        ClearField(2);
    }
    RestartTyping();
    Invalidate();
}

void UISecondPasswordInputWnd::AdvanceFromConfirmation(uint16_t packetId, bool withCurrent) {
    if (!IsFieldFull(2)) {
        // Too short a confirmation costs only itself: the step and the new PIN remain.
        ShowBox(kMsgTooManyOrFew);
        ClearField(2);
    } else if (std::memcmp(m_fields[1], m_fields[2], kFieldSize) == 0) {
        // Both fields are equal here, so field 2 serves as the new PIN. A change sends field 0
        // before it; a registration sends it alone.
        SendPin(packetId, withCurrent ? m_fields[0] : m_fields[2], withCurrent ? m_fields[2] : nullptr);
        return;
    } else {
        ShowBox(kMsgMismatch);
        // A mismatch goes back to the new PIN, not just to the confirmation, since either of the
        // two may hold the slip.
        m_step = STEP_NEW;
        m_starRow = m_rowY[1];
        ClearField(1);
        ClearField(2);
        ShowOkInsteadOfNext(false);
    }
    RestartTyping();
    Invalidate();
}

void UISecondPasswordInputWnd::Advance() {
    switch (m_step) {
        case STEP_PIN:
            if (IsFieldFull(0)) {
                SendPin(0x08B8, m_fields[0], nullptr);
                return;
            }
            ShowBox(kMsgTooManyOrFew);
            m_starRow = m_rowY[0];
            ClearFields();
            ShowOkInsteadOfNext(false);
            break;
        case STEP_CURRENT:
            if (IsFieldFull(0)) {
                // Only the length is checked here. The current PIN stays in field 0 and travels
                // with the new one when the confirmation matches.
                m_step = STEP_NEW;
                m_starRow = m_rowY[1];
                ClearField(1);
                ClearField(2);
            } else {
                ShowBox(kMsgTooManyOrFew);
                m_starRow = m_rowY[0];
                ClearFields();
            }
            break;
        case STEP_NEW: AdvanceFromNewPin(); return;
        // A change carries the current PIN and the new one.
        case STEP_CONFIRM: AdvanceFromConfirmation(0x08BE, true); return;
        // Returns without the shared ending below, as do the two cases above, whose helpers
        // restart the typing themselves.
        default: return;
    }
    RestartTyping();
    Invalidate();
}

// Differs from the other Advance in the packets sent and in letting STEP_CURRENT through without a
// typed PIN.
void UISecondPasswordEditWnd::Advance() {
    switch (m_step) {
        case STEP_PIN:
            // The check of the current PIN.
            if (IsFieldFull(0)) {
                SendPin(0x08BC, m_fields[0], nullptr);
                return;
            }
            // This window repaints nothing here: the stars go with the next
            // repaint the keys make.
            ShowBox(kMsgTooManyOrFew);
            ClearFields();
            RestartTyping();
            return;
        case STEP_CURRENT:
            // The registration passes here on its way to the new PIN.
            m_step = STEP_NEW;
            m_starRow = m_rowY[1];
            ClearField(1);
            ClearField(2);
            break;
        case STEP_NEW: AdvanceFromNewPin(); return;
        // A registration carries the new PIN alone.
        case STEP_CONFIRM: AdvanceFromConfirmation(0x08BA, false); return;
        default: return;
    }
    RestartTyping();
    Invalidate();
}

intptr_t UISecondPasswordInputWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                           intptr_t x, intptr_t y) {
    // The keys' commands are not recorded: they are the PIN.
    if (message == kCommandMsg) {
        // Digit ids form one run of kKeyCount values, so subtracting the first gives back the
        // digit LabelKey put in.
        if (wparam >= ID_FIRST_DIGIT && wparam < ID_FIRST_DIGIT + kKeyCount) {
            PressDigit(static_cast<int32_t>(wparam - ID_FIRST_DIGIT));
        } else {
            switch (wparam) {
                case ID_RESET: Reset(); break;
                case ID_CHANGE: StartChange(); break;
                // Returns at once, as the window may have been posted for deletion; the other
                // commands go on to the base class.
                case ID_CANCEL: AskCancel(); return 0;
                case ID_OK:
                case ID_NEXT: Advance(); break;
                default: break;
            }
        }
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// The factories only construct the windows. Setup still has to be called on each, as it makes the
// keys and the table PressDigit searches.
void RegisterSecondPasswordWindows() {
    UIWindowMgr::RegisterWindow(UISecondPasswordInputWnd::kWindowId,
                                [] { return std::make_unique<UISecondPasswordInputWnd>(0); });
    UIWindowMgr::RegisterWindow(UISecondPasswordEditWnd::kWindowId,
                                [] { return std::make_unique<UISecondPasswordEditWnd>(); });
}
