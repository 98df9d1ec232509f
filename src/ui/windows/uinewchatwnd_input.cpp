// The chat window's input line: its three small buttons (height step,
// whisper names, chat modes), the two drop-down lists they open and the
// choice that comes back from them.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/msgstringtable.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uicombobox.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uilistboxcore.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uinewchatwnd.h"

namespace {

constexpr int32_t kInputOff = -100;
constexpr uint32_t kInputRed = 0x0000FF;
// Tool tips of the three buttons.
constexpr int32_t kInputMsgSizeTip = 3189, kInputMsgWhisperTip = 3187, kInputMsgModeTip = 3188;
// Printed when the whisper-name list is asked for while it is empty.
constexpr int32_t kInputMsgNoWhisperNames = 192;
// The chat modes' names: normal, party, guild, the further channel.
constexpr int32_t kInputModeNames[UINewChatWnd::kChatModeCount] = {85, 86, 437, 2361};
// The chat line's text colour per chat mode (red, green, blue). The fourth
// mode has no colour of its own: the line keeps the normal black.
constexpr uint8_t kInputModeColours[UINewChatWnd::kChatModeCount][3] = {
    {0, 0, 0}, {128, 0, 128}, {0, 128, 128}, {0, 0, 0}};

std::string InputUi(const char* stem) {
    return controls::UIPath((std::string("basic_interface\\") + stem + ".bmp").c_str());
}

UIBitmapButton* InputButton(UIWindow& parent, int32_t id, const char* normal, const char* over, const char* pressed,
                            int32_t tip) {
    UIBitmapButton* button = AddBitmapButton(parent, id, InputUi(normal), InputUi(over), InputUi(pressed), MsgStr(tip));
    if (button) button->Move(kInputOff, kInputOff);
    return button;
}

// The drop-down frame the input line fills: any open one goes first.
UIWindow* FreshDropDown(UIWindowMgr& windows) {
    dropdown::CloseDropDownFrame();
    return windows.MakeWindow(dropdown::kDropDownFrameId);
}

}  // namespace

void UINewChatWnd::MakeInputButtons() {
    auto grip = std::make_unique<UIResizer>();
    grip->SetBitmap(InputUi("dialog_mid").c_str());
    grip->SetDirection(UIResizer::DIR_LEFT);
    grip->Move(kInputOff, kInputOff);
    m_inputGrip = grip.get();
    AddChild(std::move(grip));
    m_whisperListButton =
        InputButton(*this, kWhisperListId, "dialog_btn0", "dialog_btn1", "dialog_btn2", kInputMsgWhisperTip);
    m_sizeButton = InputButton(*this, kSizeButtonId, "sys_base_off", "sys_base_on", "sys_base_on", kInputMsgSizeTip);
    m_chatModeButton =
        InputButton(*this, kChatModeListId, "sys_base_off", "sys_base_on", "sys_base_on", kInputMsgModeTip);
}

void UINewChatWnd::PlaceInputButtons(bool open) {
    const int32_t h = GetHeight();
    auto place = [open](UIWindow* control, int32_t x, int32_t y) {
        if (control) control->Move(open ? x : kInputOff, open ? y : kInputOff);
    };
    place(m_inputGrip, 3, h - (m_inputGrip ? m_inputGrip->GetHeight() : 0));
    place(m_whisperListButton, 97, h - 21);
    place(m_sizeButton, 586, h - 17);
    place(m_chatModeButton, 572, h - 17);
}

void UINewChatWnd::OpenWhisperNameList() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    dropdown::CloseDropDownFrame();
    // The names the player whispered with or was whispered by, kept by the
    // window manager for this window.
    const std::vector<std::string>& names = windows->m_whisperNames;
    if (names.empty()) {
        windows->SendMsg(UIWindowMgr::MSG_OPEN_CHAT);
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kInputMsgNoWhisperNames)),
                         kInputRed, 0);
        return;
    }
    UIWindow* list = FreshDropDown(*windows);
    if (!list) return;
    m_openList = LIST_WHISPER_NAMES;
    for (const std::string& name : names)
        list->SendMsg(this, dropdown::MSG_ADD_ITEM, reinterpret_cast<intptr_t>(name.c_str()));
    // The last row empties the whisper field.
    list->SendMsg(this, dropdown::MSG_ADD_ITEM, reinterpret_cast<intptr_t>(""));
    list->SendMsg(this, UIListBoxCore::MSG_SELECT_INDEX, windows->m_selectedWhisper);
    const int32_t rows = static_cast<int32_t>(names.size()) + 1;
    const int32_t height = std::min(rows * kDropDownRowH, kWhisperListMaxH);
    list->Resize(kDropDownW, height);
    list->SendMsg(this, dropdown::MSG_SET_TARGET, kWindowId);
    int32_t x = 0, y = GetHeight() - kInputHeight;
    GetScreenPos(x, y);
    list->Move(x + 1, y - height + 1);
}

void UINewChatWnd::OpenChatModeList() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    UIWindow* list = FreshDropDown(*windows);
    if (!list) return;
    m_openList = LIST_CHAT_MODES;
    for (int32_t id : kInputModeNames) list->SendMsg(this, dropdown::MSG_ADD_ITEM, reinterpret_cast<intptr_t>(MsgStr(id)));
    list->SendMsg(this, UIListBoxCore::MSG_SELECT_INDEX, windows->m_chatTarget);
    list->Resize(kDropDownW, 3 * kDropDownRowH);
    list->SendMsg(this, dropdown::MSG_SET_TARGET, kWindowId);
    int32_t x = GetWidth() - 115, y = GetHeight() - kInputHeight;
    GetScreenPos(x, y);
    list->Move(x + 1, y - 47);
}

void UINewChatWnd::OnDropDownChoice(int32_t index) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    // The window manager selects whisper names with this message too: only a
    // choice made while the chat-mode list is still up is a chat mode.
    const bool modeList = m_openList == LIST_CHAT_MODES && windows->GetWindow(dropdown::kDropDownFrameId);
    m_openList = LIST_WHISPER_NAMES;
    if (modeList) {
        if (index < 0 || index >= kChatModeCount) return;
        windows->m_chatTarget = index;
        const uint8_t* rgb = kInputModeColours[index];
        if (m_chatLine) m_chatLine->SetTextColor(rgb[0], rgb[1], rgb[2], -1);
        Invalidate();
        return;
    }
    const auto count = static_cast<int32_t>(windows->m_whisperNames.size());
    if (index < 0 || index > count || !m_whisperField) return;
    m_whisperField->SetText(index == count ? "" : windows->m_whisperNames[static_cast<size_t>(index)].c_str());
    windows->m_selectedWhisper = index;
    windows->SetFocus(m_whisperField);
    if (m_chatLine) windows->SetFocus(m_chatLine);
}

void UINewChatWnd::RemoveWhisperName(const char* name) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows || !name) return;
    std::vector<std::string>& names = windows->m_whisperNames;
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return;
    const auto removed = static_cast<int32_t>(it - names.begin());
    names.erase(it);
    if (removed == windows->m_selectedWhisper) windows->m_selectedWhisper = static_cast<int32_t>(names.size());
    else if (removed < windows->m_selectedWhisper) --windows->m_selectedWhisper;
}
