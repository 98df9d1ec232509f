#pragma once
// The plain message box that its users make themselves: a text, an optional
// picture, one of the button sets, and for each button either a handler
// function or, without one, a message to the owner window. The box closes
// after the first press.
#include <cstdint>
#include <map>
#include <string>

#include "ui/windows/uiframewnd.h"

class UITextViewer;

class UINormalMB : public UIFrameWnd {
public:
    using ButtonHandler = int32_t (*)();
    // What the owner receives for a button without handler: message 6 with
    // this value and the button's control id.
    static constexpr intptr_t kOwnerButtonNotice = 472;
    enum : int32_t { MSG_SET_TEXT = 57 };
    enum : int32_t { ID_OK = 168, ID_CANCEL = 169, ID_YES = 171, ID_NO = 172 };

    UINormalMB() = default;
    ~UINormalMB() override;

    // The whole set-up: size, the centre of the screen, the picture (none for
    // null) left of the text, the text and the buttons of the kind (0: OK;
    // 2: OK 171 and Cancel 172, the default one by the flag; 4: Cancel; any
    // other none). A null title is the standard one.
    void Setup(UIWindow* owner, const std::string& text, int32_t kind, uint8_t defaultFlag, const char* title,
               int32_t width, int32_t height, const char* picture = nullptr);
    // Stores or replaces the handler of a button.
    void SetButtonHandler(int32_t buttonId, ButtonHandler handler) { m_handlers[buttonId] = handler; }

    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    const std::string& GetText() const { return m_text; }
    const std::string& GetTitle() const { return m_title; }
    UITextViewer* GetTextViewer() const { return m_viewer; }

private:
    // Hands the viewer a text, wrapped at a number of characters.
    void ShowText(const std::string& text, int32_t lineChars);

    UIWindow* m_owner = nullptr;
    UITextViewer* m_viewer = nullptr;
    std::string m_text;
    std::string m_title;
    std::map<int32_t, ButtonHandler> m_handlers;
};
