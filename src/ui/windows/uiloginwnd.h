#pragma once
// The first interactive window: the account id and password with their grey
// hints, the remembered id, the account class, and the connect, join and
// close buttons. It hands what was typed to the login mode and closes.
#include <cstdint>
#include <string>

#include "ui/windows/uiframewnd.h"

class UIEditCtrl_Custom;
class UIComboBoxDef2Wnd;

class UILoginWnd : public UIFrameWnd {
public:
    // The account class drop-down.
    UIComboBoxDef2Wnd* GetClassCombo() const { return m_classCombo; }
    static constexpr int32_t kWindowId = 3;
    static constexpr int32_t kWidth = 301, kHeight = 132;
    // Where the connect button sits.
    static constexpr int32_t kConnectX = 192, kConnectY = 32;
    // Control ids.
    enum : int32_t {
        ID_CONNECT = 170,
        ID_BACK = 169,
        ID_CLOSE = 205,
        ID_CLOSE_TEXT = 269,
        ID_JOIN = 251,
        ID_SAVE_ID = 197,
    };
    static constexpr int32_t kMsgAccountClass = 39;
    static constexpr int32_t kMsgNothing = 88;
    // Registry values under the client's key.
    static constexpr const char* kIdValue = "ID";
    static constexpr const char* kCheckSaveValue = "CHECKSAVE";
    static constexpr const char* kBitwiseValue = "BITWISE";
    // The id is stored zero-padded to this many bytes.
    static constexpr size_t kStoredIdBytes = 51;
    static constexpr int32_t kFieldMaxLength = 24;
    static constexpr const char* kIdHint = "ID";
    static constexpr const char* kPasswordHint = "PASSWORD";
    static constexpr const char* kClassPlain = "G000";
    static constexpr const char* kClassSecond = "G007";

    UILoginWnd();
    ~UILoginWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    // The window stays where it is put.
    void OnMouseMove(int32_t x, int32_t y) override {}
    void StoreInfo() override { SaveId(); }
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    void LoadSavedId();
    void SaveId();

    UIEditCtrl_Custom* GetIdField() const { return m_idField; }
    UIEditCtrl_Custom* GetPasswordField() const { return m_passwordField; }
    const char* GetAccountClass() const { return m_accountClass; }
    int32_t GetSaveIdFlag() const { return m_saveId; }
    bool ShowsIdHint() const { return m_idHint != 0; }
    bool ShowsPasswordHint() const { return m_passwordHint != 0; }

private:
    void Connect();
    void Join();
    // The typed texts: a field that shows its hint holds nothing.
    std::string TypedId();
    std::string TypedPassword();

    UIEditCtrl_Custom* m_idField = nullptr;
    UIEditCtrl_Custom* m_passwordField = nullptr;
    UIWindow* m_background = nullptr;
    uint8_t m_idHint = 0;
    uint8_t m_passwordHint = 0;
    int32_t m_saveId = 0;
    UIComboBoxDef2Wnd* m_classCombo = nullptr;
    const char* m_accountClass = kClassPlain;
};

void RegisterLoginWindow();
