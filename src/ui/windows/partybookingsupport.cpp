/*
 * Holds the helpers the party booking windows use for their message boxes, level fields, requests
 * and controls. The Add functions create a control, place it, move it into the owner window and
 * return a plain pointer that is good while the owner keeps the child. A level goes from the edit
 * field's text through ParseLevel, and LevelRangeRefusal supplies the text for a level out of
 * range. Functions that need the window manager or the client data do nothing for the one that is
 * absent.
 */
#include "ui/windows/partybookingsupport.h"

#include <memory>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemodemsgs.h"
#include "network/connection.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uicomboboxwnd.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uistatic.h"
#include "ui/uiwindowmgr.h"

namespace partybooking {

namespace {

constexpr int32_t kBoxWidth = 280, kBoxHeight = 120;
constexpr int32_t kLevelRangeMsg = 2601;
// The client formats the level refusal into a buffer of 260 bytes.
constexpr size_t kLevelRangeText = 259;
constexpr int32_t kLevelChars = 5, kFieldGrey = 232, kFrameGrey = 100, kComboListHeight = 80, kComboHeight = 18;
constexpr int32_t kTitleX = 16, kTitleY = 2, kTitleMargin = 32, kTitleHeight = 15;
constexpr int32_t kLabelWidth = 40, kLabelHeight = 15;

}  // namespace

void ShowBox(const std::string& text) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->ShowModalMessageBox(text, 0, 1, 1, 0, kGameBoxCaption, kBoxWidth, kBoxHeight, 0);
}

// The result is built digit by digit and is reset first, so an empty text gives true and 0. On a
// false return level may hold the digits read so far: "12a" leaves 12.
bool ParseLevel(const std::string& text, int32_t& level) {
    level = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Signs and blanks are refused too, so "+5" and " 5" are not numbers here.
        if (byte < '0' || byte > '9') return false;
        // The field holds at most five digits; longer text (from elsewhere) stays bounded.
        if (level < 1000000) level = level * 10 + (byte - '0');
    }
    return true;
}

std::string LevelRangeRefusal() {
    // The cut at 259 bytes is the buffer of 260 less its terminating zero.
    return FormatMsgCut(kLevelRangeText, MsgStr(kLevelRangeMsg), PartyBookingHighestLevel());
}

void CloseRecruitingWindow() {
    // The flag and the window are handled apart: the flag is cleared even when no window manager
    // exists to delete the window.
    if (CClientData* data = InstanceCClientData()) data->m_partyBooking.bookingWindowShown = 0;
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kRecruitingWnd);
}

void SendRequest(const std::vector<uint8_t>& bytes) {
    // The packet id is the first two bytes, low byte first: 0x34, 0x12 is id 0x1234. A request
    // whose length differs from the table's is dropped without a message, so a caller cannot tell
    // it was not sent.
    if (bytes.empty() || static_cast<int>(bytes.size()) != CTevConnection::GetPacketSize(bytes[0] | bytes[1] << 8))
        return;
    // The caller's vector is const, so the connection gets a writable pointer to a copy.
    std::vector<uint8_t> copy = bytes;
    InstanceCTevConnection().SendPacket(static_cast<int>(copy.size()), copy.data());
}

UIStaticText* AddLabel(UIWindow& owner, const char* text, int32_t x, int32_t y) {
    auto label = std::make_unique<UIStaticText>();
    label->Create(kLabelWidth, kLabelHeight);
    label->Move(x, y);
    label->SetShadow(1);
    label->SetText(text, 1);
    UIStaticText* raw = label.get();
    owner.AddChild(std::move(label));
    return raw;
}

UIStaticText* AddTitle(UIWindow& owner, int32_t windowWidth, const char* text) {
    auto title = std::make_unique<UIStaticText>();
    // The margin of 32 leaves 16 pixels free on either side: a window 280 wide gets a title of
    // 248. Longer text is shortened by the ellipsis call below.
    title->Create(windowWidth - kTitleMargin, kTitleHeight);
    title->Move(kTitleX, kTitleY);
    title->SetShadow(1);
    title->SetTextEllipsis(text);
    UIStaticText* raw = title.get();
    owner.AddChild(std::move(title));
    return raw;
}

UIEditCtrl* AddLevelEdit(UIWindow& owner, int32_t x, int32_t y) {
    constexpr int32_t kEditWidth = 40, kEditHeight = 16;
    auto edit = std::make_unique<UIEditCtrl>();
    edit->Create(kEditWidth, kEditHeight);
    edit->Move(x, y);
    // Five characters keep what the user types far below the bound at which ParseLevel stops
    // adding digits.
    edit->m_maxLength = kLevelChars;
    edit->m_noFrame = 0;
    edit->SetBackColor(kFieldGrey, kFieldGrey, kFieldGrey);
    edit->SetFrameColor(kFrameGrey, kFrameGrey, kFrameGrey);
    UIEditCtrl* raw = edit.get();
    owner.AddChild(std::move(edit));
    return raw;
}

UIComboBoxDefWnd* AddCombo(UIWindow& owner, int32_t x, int32_t y, int32_t w) {
    auto combo = std::make_unique<UIComboBoxDefWnd>();
    combo->SetListHeight(kComboListHeight);
    combo->Create(w, kComboHeight);
    combo->Move(x, y);
    combo->SetBorderColor(kFrameGrey, kFrameGrey, kFrameGrey);
    combo->SetFillColor(kFieldGrey, kFieldGrey, kFieldGrey);
    UIComboBoxDefWnd* raw = combo.get();
    owner.AddChild(std::move(combo));
    return raw;
}

UIBitmapButton* AddStateButton(UIWindow& owner, int32_t id, const std::string& stem, int32_t x, int32_t y) {
    // Only the interface folder is put before the stem here; the picture endings are left to
    // AddStemButton.
    return AddStemButton(owner, id, controls::UIPath(stem.c_str()), x, y);
}

}  // namespace partybooking
