#pragma once
// The equipment preview (window 294): the player's character as it is worn,
// drawn by a character compositor into the window's own quads, on which the
// player tries headgears and robes from the item information window; two
// arrows turn the character, a button puts back what is really worn.
#include <cstdint>
#include <memory>

#include "ui/windows/uiframewnd.h"

class CCharacterRender;
class LayoutRecord;
struct ITEM_RECORD;

class UIPreviewEquipWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 294;
    static constexpr int32_t kWidth = 280, kHeight = 260;
    enum : int32_t { ID_CLOSE = 185, ID_RESET = 347, ID_LEFT = 368, ID_RIGHT = 369 };
    static constexpr int32_t kMsgTryOn = 23, kMsgLayout = 34;

    UIPreviewEquipWnd();
    ~UIPreviewEquipWnd() override;
    void StoreInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override { Invalidate(); }
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    void CopyPlayerAppearance();
    void SetSlotOwnersFromWornItems();
    // Puts the item's look on the drawn character by its wear location.
    void TryOn(const ITEM_RECORD& item);

    CCharacterRender* GetRenderer() const { return m_renderer.get(); }
    int32_t GetDirection() const;

private:
    LayoutRecord* m_layout = nullptr;
    std::unique_ptr<CCharacterRender> m_renderer;
};

void RegisterPreviewEquipWindow();
