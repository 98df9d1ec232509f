/*
 * Hosts a single list in an otherwise invisible window. OnCreate makes the list, Resize keeps it
 * as large as the window, and SendMsg sorts messages between the list and the window that asked
 * for the choice. That window is known here only by its serial number and is looked up again at
 * each use.
 */
#include "ui/windows/uidropdownwnd.h"

#include <memory>

#include "ui/controls/uicombobox.h"
#include "ui/uiwindowmgr.h"

namespace {
// The colour the window manager leaves out when it puts a window on the screen.
constexpr uint32_t kDropDownTransparent = 0xFFFF00FFu;
constexpr int32_t kDropDownListStyle = 1;
}  // namespace

template <typename List>
void UIDropDownWnd<List>::OnCreate(int32_t w, int32_t h) {
    auto list = std::make_unique<List>();
    list->CreateAt(0, 0, w, h, kDropDownListStyle);
    m_list = list.get();
    AddChild(std::move(list));
}

template <typename List>
void UIDropDownWnd<List>::OnDraw() {
    ClearDC(kDropDownTransparent);
}

template <typename List>
void UIDropDownWnd<List>::Resize(int32_t w, int32_t h) {
    UIFrameWnd::Resize(w, h);
    // A resize that comes before OnCreate has no list to fit yet.
    if (!m_list) return;
    m_list->Resize(w, h);
    m_list->UpdateScrollBar();
    m_list->Invalidate();
}

template <typename List>
UIWindow* UIDropDownWnd<List>::GetOwner() const {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->FindWindowBySerial(m_ownerSerial) : nullptr;
}

template <typename List>
intptr_t UIDropDownWnd<List>::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                      intptr_t x, intptr_t y) {
    // Once an owner is set, a choice no longer reaches the list: if the owner cannot be found, the
    // answer is simply 0.
    if (message == dropdown::MSG_CHOSEN && m_ownerSerial != 0) {
        UIWindow* owner = GetOwner();
        return owner ? owner->SendMsg(this, message, wparam, lparam, x, y) : 0;
    }
    return m_list ? m_list->SendMsg(sender, message, wparam, lparam, x, y) : 0;
}

// The member bodies stand in this source file, so a list type used elsewhere needs its
// instantiation here.
template class UIDropDownWnd<UIComboBox>;
template class UIDropDownWnd<UIComboBoxID>;

void RegisterDropDownWindows() {
    UIWindowMgr::RegisterWindow(UIComboBoxWnd::kWindowId, [] { return std::make_unique<UIComboBoxWnd>(); });
    UIWindowMgr::RegisterWindow(UIComboBoxIDWnd::kWindowId, [] { return std::make_unique<UIComboBoxIDWnd>(); });
}
