#pragma once
// The pop-up drop-down lists (windows 26 and 260): a window that only hosts
// a list covering it. Whoever opens one fills it with rows (message 31),
// selects the current row (40), names the window that hears the choice (83),
// sizes it and places it under itself; a chosen row comes back as message 39.
// Without a target window the choice reaches the drop-down's owner.
#include <cstdint>

#include "ui/windows/uiframewnd.h"

class UIComboBox;
class UIComboBoxID;

template <typename List>
class UIDropDownWnd : public UIFrameWnd {
public:
    UIDropDownWnd() : UIFrameWnd(false) {}

    void OnCreate(int32_t w, int32_t h) override;
    // Transparent everywhere: only the list shows.
    void OnDraw() override;
    void Resize(int32_t w, int32_t h) override;
    // 39 goes to the owner (this window as the sender); all else to the list.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    // The window that hears a choice the list reports to its parent; null
    // keeps the old one. It is kept by its serial number: an owner closed
    // while the list is open hears nothing.
    void SetOwner(UIWindow* owner) {
        if (owner) m_ownerSerial = owner->GetSerial();
    }
    UIWindow* GetOwner() const;
    List* GetList() const { return m_list; }

private:
    List* m_list = nullptr;
    int32_t m_ownerSerial = 0;
};

class UIComboBoxWnd : public UIDropDownWnd<UIComboBox> {
public:
    static constexpr int32_t kWindowId = 26;
};

class UIComboBoxIDWnd : public UIDropDownWnd<UIComboBoxID> {
public:
    static constexpr int32_t kWindowId = 260;
};

void RegisterDropDownWindows();
