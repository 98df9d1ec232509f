/*
 * Runs the form on which a player fills in a chat room's settings. OnCreate builds the controls
 * and keeps raw pointers to them; clicks and list choices then come in through SendMsg and are
 * stored in m_limit and m_chosenRadio, while the title and password stay in their edit fields
 * until OK. Submit checks the input with Refusal, packs it into a ChatRoomInfo, hands that to the
 * current game mode and closes the form. The derived form differs in its id, caption and mode
 * request, and ShowRoom fills it from a room message.
 */
#include "ui/windows/uichatroommakewnd.h"

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uicombobox.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uilistboxcore.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/wordfilter.h"
#include "ui/windows/npcwindowsupport.h"

namespace {

// "메시지" (message), the title of the form's refusal boxes.
constexpr const char* kRoomFormBoxTitle = "\xb8\xde\xbd\xc3\xc1\xf6";
constexpr int32_t kRoomFormBoxW = 280, kRoomFormBoxH = 120;
// Refusals: no title, a forbidden word, a non-ASCII title where the service
// takes none, a private room without or with too short a password.
constexpr int32_t kRoomMsgNoTitle = 13, kRoomMsgBadWord = 14, kRoomMsgAsciiOnly = 190, kRoomMsgNoPassword = 15,
                  kRoomMsgShortPassword = 16;
// Printed when the form may not open now.
constexpr int32_t kRoomMsgNotNow = 661;
constexpr uint32_t kRoomRed = 0x0000FF;
// The label after a limit's number ("people"), the one type, the radios.
constexpr int32_t kRoomMsgPeople = 131, kRoomMsgType = 130, kRoomMsgPublic = 201, kRoomMsgPrivate = 200;
// OnCreate takes the last entry as the preset limit, so adding one at the end changes what a fresh
// form starts with.
constexpr int32_t kRoomLimits[] = {2, 3, 5, 10, 15, 20};
constexpr int32_t kRoomListW = 74, kRoomListRowH = 16, kRoomListTallest = 32, kRoomListCutH = 48;
constexpr uint32_t kRoomWhite = 0xFFFFFF, kRoomBlack = 0x000000;

std::string LimitLabel(int32_t limit) { return std::to_string(limit) + " " + MsgStr(kRoomMsgPeople); }

std::unique_ptr<UIEditCtrl> RoomEdit(int32_t w, int32_t x, int32_t y, int32_t bytes) {
    auto edit = std::make_unique<UIEditCtrl>();
    edit->Create(w, 16);
    edit->Move(x, y);
    edit->m_maxLength = bytes;
    edit->SetBackColor(242, 242, 242);
    return edit;
}

bool HasHighByte(const std::string& text) {
    // Plain char may be signed, and then a byte such as 0xB8 is negative and never reaches 0x80;
    // the cast makes it 184.
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

bool RoomFormBlocked() {
    const CClientData* data = InstanceCClientData();
    // Without client data there is no status to ask, so the form may open.
    if (!data) return false;
    return data->IsPlayerStatusActive(UIChatRoomMakeWnd::kNoRoomStatus);
}

}  // namespace

void UIChatRoomMakeWnd::OnCreate(int32_t, int32_t) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // kWindowId is this class's 27 here, while the virtual OwnId() gives 30 in the change form:
    // the status stops making a room but not changing one. The early return leaves the control
    // pointers null, which is why the other methods test them before use.
    if (OwnId() == kWindowId && RoomFormBlocked()) {
        if (windows) {
            windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kRoomMsgNotNow)), kRoomRed);
            // Not yet listed under its id while it is being made: queued by itself.
            windows->PostDelete(this);
        }
        return;
    }
    // Filled once and not changed later, so the label pointers that OpenList hands out stay valid
    // as long as the form.
    for (int32_t limit : kRoomLimits) m_limits.push_back({LimitLabel(limit), limit});
    m_types.push_back({MsgStr(kRoomMsgType), 0});
    m_limit = m_limits.back().value;
    m_type = m_types.front().value;

    // The raw pointer has to be taken before the move: afterwards title is null and the field
    // belongs to the form's children.
    auto title = RoomEdit(228, 45, 24, kTitleBytes);
    m_titleEdit = title.get();
    AddChild(std::move(title));
    auto password = RoomEdit(90, 182, 70, kPasswordBytes);
    password->m_maskChar = '*';
    m_passwordEdit = password.get();
    AddChild(std::move(password));

    // The order must match RadioIndex, since the loop's index is what m_chosenRadio stores: public
    // first, private second.
    const struct {
        int32_t text, x, w;
    } radios[] = {{kRoomMsgPublic, 44, 40}, {kRoomMsgPrivate, 84, 52}};
    for (size_t i = 0; i < m_radios.size(); ++i) {
        auto radio = std::make_unique<UIRadioBtn>();
        radio->Create(radios[i].w, 12);
        radio->Move(radios[i].x, 70);
        // Both radios share one id, so ChooseRadio tells them apart by the sender.
        radio->SetId(kRadioId);
        radio->SetText(MsgStr(radios[i].text));
        m_radios[i] = radio.get();
        AddChild(std::move(radio));
    }
    ShowRadios();

    auto label = [this](int32_t x, const std::string& text) {
        auto shown = std::make_unique<UIStaticText>();
        shown->Create(68, 14);
        shown->Move(x, 49);
        shown->SetText(text.c_str(), 0);
        UIStaticText* raw = shown.get();
        AddChild(std::move(shown));
        return raw;
    };
    m_limitLabel = label(48, m_limits.back().label);
    m_typeLabel = label(187, m_types.front().label);

    for (auto [stem, id, x] : {std::tuple{"btn_ok", kOkId, 189}, std::tuple{"btn_cancel", kCancelId, 234}}) {
        auto button = npcwindows::MakeButton(stem, id);
        button->Move(x, 96);
        AddChild(std::move(button));
    }
    const std::string drop = "basic_interface\\txtbox_btn_";
    for (auto [id, x] : {std::pair{kLimitListId, 119}, std::pair{kTypeListId, 256}}) {
        UIBitmapButton* button =
            AddBitmapButton(*this, id, controls::UIPath((drop + "a.bmp").c_str()),
                            controls::UIPath((drop + "b.bmp").c_str()), controls::UIPath((drop + "c.bmp").c_str()),
                            nullptr);
        if (button) button->Move(x, 46);
    }
    m_closeButton = MakeCloseButton("Alt+C", 0);
    m_defaultControlId = kOkId;
    if (windows) windows->SetFocus(m_titleEdit);
}

void UIChatRoomMakeWnd::OnDraw() {
    DrawBitmap(0, 0, controls::LoadUIBitmap(controls::UIPath("basic_interface\\titlebar_fix.bmp")), false);
    DrawBitmap(0, 17, controls::LoadUIBitmap(controls::UIPath("basic_interface\\chatwin0_bg.bmp")), false);
    const char* caption = MsgStr(CaptionId());
    // The white copy goes first, one pixel right and down; the black one then covers it and leaves
    // a light edge.
    TextOut(9, 4, caption, 0, 0, 12, kRoomWhite);
    TextOut(8, 3, caption, 0, 0, 12, kRoomBlack);
}

// Pushes m_chosenRadio out to both buttons, so that one shows as set and the other as clear
// whatever a click did to them. Call it after changing m_chosenRadio.
void UIChatRoomMakeWnd::ShowRadios() {
    for (size_t i = 0; i < m_radios.size(); ++i)
        if (m_radios[i])
            m_radios[i]->SendMsg(this, UIRadioBtn::kMsgSetState, static_cast<int32_t>(i) == m_chosenRadio ? 1 : 0);
}

// Finds the clicked radio by comparing addresses. A null or unknown sender keeps the old choice,
// and ShowRadios brings the buttons back in line with it.
void UIChatRoomMakeWnd::ChooseRadio(UIWindow* sender) {
    for (size_t i = 0; i < m_radios.size(); ++i)
        if (sender && m_radios[i] == sender) m_chosenRadio = static_cast<int32_t>(i);
    ShowRadios();
    Invalidate();
}

void UIChatRoomMakeWnd::OpenList(ListKind kind) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    // A list still open is closed before the new one is made under the same id.
    dropdown::CloseDropDownFrame();
    UIWindow* list = windows->MakeWindow(dropdown::kDropDownFrameId);
    if (!list) return;
    // The later kMsgChoice brings only an index; TakeChoice needs m_openList to know which list it
    // counts in.
    m_openList = kind;
    const std::vector<Choice>& entries = kind == kLimitList ? m_limits : m_types;
    for (const Choice& entry : entries)
        list->SendMsg(this, dropdown::MSG_ADD_ITEM, reinterpret_cast<intptr_t>(entry.label.c_str()));
    list->SendMsg(this, UIListBoxCore::MSG_SELECT_INDEX, 0);
    const int32_t rowsH = kRoomListRowH * static_cast<int32_t>(entries.size());
    // Up to two rows get their full height: the single type gets 16. The six limits would need 6 *
    // 16 = 96 and are cut to 48.
    list->Resize(kRoomListW, rowsH > kRoomListTallest ? kRoomListCutH : rowsH);
    // OwnId() rather than kWindowId, so that a list opened by the change form reports to window
    // 30.
    list->SendMsg(this, dropdown::MSG_SET_TARGET, OwnId());
    // kind counts as 0 or 1 here: the limit list opens at x 45, the type list at 182. GetScreenPos
    // then turns these form coordinates into screen ones in place.
    int32_t x = 44 + 137 * kind + 1, y = 64;
    GetScreenPos(x, y);
    list->Move(x, y);
}

void UIChatRoomMakeWnd::TakeChoice(int32_t index) {
    const std::vector<Choice>& entries = m_openList == kLimitList ? m_limits : m_types;
    // The negative test comes before the cast, which would turn -1 into a huge index. Of the six
    // limits, 0 to 5 pass; another index leaves the form as it was.
    if (index < 0 || static_cast<size_t>(index) >= entries.size()) return;
    const Choice& entry = entries[static_cast<size_t>(index)];
    if (m_openList == kLimitList) {
        m_limit = entry.value;
        if (m_limitLabel) m_limitLabel->SetText(entry.label.c_str(), 0);
    } else {
        m_type = entry.value;
        if (m_typeLabel) m_typeLabel->SetText(entry.label.c_str(), 0);
    }
    Invalidate();
}

// Returns the first rule that fails, in the order of the tests, so one try brings up one message.
// The password of a public room is not checked.
int32_t UIChatRoomMakeWnd::Refusal() {
    const std::string title = m_titleEdit ? m_titleEdit->GetText() : std::string();
    const std::string password = m_passwordEdit ? m_passwordEdit->GetText() : std::string();
    if (title.empty()) return kRoomMsgNoTitle;
    if (g_wordFilter.HasForbiddenWord(title.c_str())) return kRoomMsgBadWord;
    if (g_serviceType == kServiceAmerica && HasHighByte(title)) return kRoomMsgAsciiOnly;
    // One to three bytes are too short: "abc" is refused and "abcd" passes. An empty password gets
    // a message of its own.
    if (m_chosenRadio == kPrivateRadio && password.size() <= kShortPassword)
        return password.empty() ? kRoomMsgNoPassword : kRoomMsgShortPassword;
    return 0;
}

void UIChatRoomMakeWnd::Submit() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // A refusal leaves the form open with its input in place, so the player can correct it and
    // press OK again.
    if (const int32_t refusal = Refusal()) {
        if (windows)
            windows->ShowModalMessageBox(MsgStr(refusal), 0, 1, 0, 0, kRoomFormBoxTitle, kRoomFormBoxW, kRoomFormBoxH,
                                         0);
        return;
    }
    ChatRoomInfo room;
    room.title = m_titleEdit ? m_titleEdit->GetText() : std::string();
    room.password = m_passwordEdit ? m_passwordEdit->GetText() : std::string();
    // The room's type runs opposite to the radio's index: private is radio 1 but type 0, public is
    // radio 0 but type 1. ShowRoom turns it back the same way.
    room.type = m_chosenRadio == kPrivateRadio ? 0 : 1;
    room.users = 0;
    room.limit = m_limit;
    room.roomId = -1;
    CModeMgr* modes = InstanceCModeMgr();
    // room lives on this stack frame, so the receiver may use the pointer only during the call.
    if (CMode* mode = modes ? modes->GetCurrentMode() : nullptr)
        mode->SendMsg(ModeRequest(), reinterpret_cast<intptr_t>(&room));
    // Comes last because it has the manager delete this form. It also runs when there was no mode
    // to ask.
    Close();
}

void UIChatRoomMakeWnd::Close() {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(OwnId());
}

// Copies the room into the controls and into m_limit, which OK sends back unchanged unless the
// player picks another limit.
void UIChatRoomMakeWnd::ShowRoom(const ChatRoomInfo& room) {
    m_limit = room.limit;
    // The label names the room's own limit, also one the list does not offer.
    if (m_limitLabel) m_limitLabel->SetText(LimitLabel(room.limit).c_str(), 0);
    if (m_passwordEdit) m_passwordEdit->SetText(room.password.c_str());
    if (m_titleEdit) {
        m_titleEdit->SetText(room.title.c_str());
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_titleEdit);
        // With the whole title selected, the first key typed replaces it.
        m_titleEdit->SelectAll();
    }
    m_chosenRadio = room.type == 0 ? kPrivateRadio : kPublicRadio;
    ShowRadios();
    if (m_closeButton) m_closeButton->SetToolTip("");
    Invalidate();
}

// The form's own commands and the list's choice end here with 0; other messages, unknown command
// ids among them, go to the base window. After Submit or Close the form may be gone, so their
// cases return without touching a member.
intptr_t UIChatRoomMakeWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                    intptr_t y) {
    if (message == kCommandMsg) {
        switch (wparam) {
            case kOkId: Submit(); return 0;
            case kCancelId:
            case kCloseButtonId: Close(); return 0;
            case kRadioId: ChooseRadio(sender); return 0;
            case kLimitListId: OpenList(kLimitList); return 0;
            case kTypeListId: OpenList(kTypeList); return 0;
            default: break;
        }
    }
    if (message == kMsgChoice) {
        TakeChoice(static_cast<int32_t>(wparam));
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

intptr_t UIChatRoomChangeWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                      intptr_t y) {
    if (message == kMsgRoom) {
        // A null room changes nothing but still counts as handled.
        if (wparam) ShowRoom(*reinterpret_cast<const ChatRoomInfo*>(wparam));
        return 0;
    }
    return UIChatRoomMakeWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterChatRoomMakeWindows() {
    // Each id gets a factory, so no form exists until the manager is asked to make one.
    UIWindowMgr::RegisterWindow(UIChatRoomMakeWnd::kWindowId, [] { return std::make_unique<UIChatRoomMakeWnd>(); });
    UIWindowMgr::RegisterWindow(UIChatRoomChangeWnd::kWindowId, [] { return std::make_unique<UIChatRoomChangeWnd>(); });
}
