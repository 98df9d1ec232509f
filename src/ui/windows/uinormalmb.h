#pragma once
// The plain message box that its users make themselves: a text, one of the
// button sets, and for each button either a handler function or, without
// one, a message to the owner window. The box closes after the first press.
#include <cstdint>
#include <map>
#include <string>

#include "ui/windows/uimessagebox.h"

class UINormalMB : public UIMessageBox {
public:
    using ButtonHandler = int32_t (*)();
    // What the owner receives for a button without handler: message 6 with
    // this value and the button's control id.
    static constexpr intptr_t kOwnerButtonNotice = 472;

    UINormalMB() = default;
    ~UINormalMB() override;

    // Size, text, title and the buttons of the kind (2: OK 171 and Cancel
    // 172, the default one by the flag).
    void Setup(UIWindow* owner, const std::string& text, int32_t kind, uint8_t defaultFlag, const std::string& title,
               int32_t width, int32_t height, const char* picture = nullptr);
    // Stores or replaces the handler of a button.
    void SetButtonHandler(int32_t buttonId, ButtonHandler handler) { m_handlers[buttonId] = handler; }

    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

private:
    UIWindow* m_owner = nullptr;
    std::map<int32_t, ButtonHandler> m_handlers;
};
