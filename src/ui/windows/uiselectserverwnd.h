#pragma once
// The list-choice window of the login flow: the login mode fills it with the
// accounts, servers or zones to pick from and names the mode message that
// carries the choice and the registry value that remembers it; the last
// choice of each list kind is preselected the next time.
#include <cstdint>
#include <string>

#include "ui/windows/uiframewnd.h"

class UIBitmapButton;
class UIServerListBox;

class UISelectServerWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 2;
    // Control ids: the list shares OK's, so a double click chooses.
    enum : int32_t { ID_OK = 168, ID_CANCEL = 169, ID_EXIT = 205 };
    enum : int32_t {
        MSG_ADD_ENTRY = 31,        // wparam: the entry's text
        MSG_SELECT_REMEMBERED = 40,
        MSG_SETUP = 80,            // wparam: the mode message, lparam: the registry value's name
        MSG_SHOW_EXIT = 89,
        MSG_ADD_BALLOON = 90,      // wparam: the hover text of the last entry
    };
    // Mode messages: the list was cancelled; leave the program.
    static constexpr int32_t kModeMsgCancelled = 10006;
    static constexpr int32_t kModeMsgQuit = 2;

    UISelectServerWnd();
    ~UISelectServerWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    UIServerListBox* GetList() const { return m_list; }
    int32_t GetRememberedIndex() const { return m_rememberedIndex; }

private:
    void Choose();
    void AskToQuit();

    UIServerListBox* m_list = nullptr;
    UIBitmapButton* m_exitButton = nullptr;
    std::string m_valueName;
    int32_t m_rememberedIndex = 0;
    int32_t m_modeMessage = 0;
};

// Makes the window factory build this window for its id.
void RegisterSelectServerWindow();
