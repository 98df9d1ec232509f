#pragma once
// The character rename window (window 128): the selection window hands it the
// chosen character's record; OK checks the new name, asks once more and sends
// the rename request, remembering the name for the server's answer.
#include <cstdint>
#include <string>

#include "app/loginrecords.h"
#include "ui/windows/uiframewnd.h"

class UIBitmapEditCtrl;

class UIChangeNameWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 128;
    enum : int32_t { ID_OK = 168, ID_CANCEL = 169 };
    // Hands over the character record (wparam: a CHARACTER_INFO pointer).
    static constexpr int32_t kRecordMsg = 34;
    static constexpr size_t kNameSize = 24;

    UIChangeNameWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The name's measure with code page 949 (1 a single-byte character, 2 a
    // double-byte one, 0 a lead byte without its trail) is below the limit.
    static bool IsNameShortEnough(const std::string& name, int32_t limit);
    UIBitmapEditCtrl* GetEdit() const { return m_edit; }

private:
    void Confirm();

    UIBitmapEditCtrl* m_edit = nullptr;
    bool m_haveRecord = false;
    CHARACTER_INFO m_record{};
};

void RegisterChangeNameWindow();
