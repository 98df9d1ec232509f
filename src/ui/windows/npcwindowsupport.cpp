#include "ui/windows/npcwindowsupport.h"

#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/uichoosewnd.h"
#include "ui/windows/uiframewnd.h"
#include "ui/windows/uisaydialogwnd.h"

namespace npcwindows {

std::unique_ptr<UIBitmapButton> MakeButton(const std::string& stem, int32_t controlId) {
    auto button = std::make_unique<UIBitmapButton>();
    button->SetBitmapName(controls::UIPath((stem + ".bmp").c_str()).c_str(), UIBitmapButton::BITMAP_NORMAL);
    button->SetBitmapName(controls::UIPath((stem + "_a.bmp").c_str()).c_str(), UIBitmapButton::BITMAP_OVER);
    button->SetBitmapName(controls::UIPath((stem + "_b.bmp").c_str()).c_str(), UIBitmapButton::BITMAP_PRESSED);
    button->Create(button->GetLargestWidth(), button->GetLargestHeight());
    button->SetId(static_cast<uint32_t>(controlId));
    return button;
}

void PlaceAtLayout(UIFrameWnd& window, LayoutRecord* record) {
    if (!record) return;
    LayoutContext context;
    if (const UIWindowMgr* windows = InstanceUIWindowMgr()) {
        context.screenWidth = windows->GetScreenWidth();
        context.screenHeight = windows->GetScreenHeight();
    }
    record->Check(context);
    window.UIFrameWnd::Move(record->X(), record->Y());
}

}  // namespace npcwindows

void RegisterNpcTalkWindows() {
    RegisterSayDialogWindow();
    RegisterChooseWindow();
}
