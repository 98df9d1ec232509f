/*
 * Gives the NPC talk windows their common controls and their starting place. The two Add functions
 * fill a window with an OK button, a Cancel button and either a list or a text viewer; the window
 * owns these children and the caller gets a plain pointer to the list or viewer to fill. All
 * buttons go through MakeButtonOfLooks. PlaceAtLayout works apart from the controls, and the
 * function at the end calls the register functions of the single windows.
 */
#include "ui/windows/npcwindowsupport.h"

#include <algorithm>

#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uilistbox.h"
#include "ui/controls/uitextviewer.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/uichoosewnd.h"
#include "ui/windows/uiframewnd.h"
#include "ui/windows/uisaydialogwnd.h"
#include "ui/windows/uiselectlistwnd.h"

namespace npcwindows {

// The stem "btn_ok" becomes the looks "btn_ok", "btn_ok_a" and "btn_ok_b"; ".bmp" is added in the
// next function.
std::unique_ptr<UIBitmapButton> MakeButton(const std::string& stem, int32_t controlId) {
    return MakeButtonOfLooks(stem, stem + "_a", stem + "_b", controlId);
}

std::unique_ptr<UIBitmapButton> MakeButtonOfLooks(const std::string& normal, const std::string& over,
                                                  const std::string& pressed, int32_t controlId) {
    auto button = std::make_unique<UIBitmapButton>();
    button->SetBitmapName(controls::UIPath((normal + ".bmp").c_str()).c_str(), UIBitmapButton::BITMAP_NORMAL);
    button->SetBitmapName(controls::UIPath((over + ".bmp").c_str()).c_str(), UIBitmapButton::BITMAP_OVER);
    button->SetBitmapName(controls::UIPath((pressed + ".bmp").c_str()).c_str(), UIBitmapButton::BITMAP_PRESSED);
    // Must follow the three SetBitmapName calls, because the width and height are measured from
    // those bitmaps.
    button->Create(button->GetLargestWidth(), button->GetLargestHeight());
    button->SetId(static_cast<uint32_t>(controlId));
    return button;
}

// Everything is placed from the box size: 280 x 120 gives a list of 256 x 65 at (12, 26), OK at
// (188, 96) and Cancel at (234, 96). The list never gets smaller than 20 x 30, however small the
// box.
UIListBox* AddChoiceListControls(UIFrameWnd& window, int32_t w, int32_t h, int32_t okId, int32_t cancelId) {
    constexpr int32_t kListX = 12, kListY = 26, kListMargin = 24, kListBottom = 55;
    constexpr int32_t kListMinW = 20, kListMinH = 30, kListGrey = 240;
    constexpr int32_t kOkRight = 92, kCancelRight = 46, kButtonBottom = 24;
    auto list = std::make_unique<UIListBox>();
    list->Create(std::max(w - kListMargin, kListMinW), std::max(h - kListBottom, kListMinH));
    list->Move(kListX, kListY);
    list->SetBackground(kListGrey, kListGrey, kListGrey);
    list->SetId(static_cast<uint32_t>(okId));
    UIListBox* shown = list.get();
    window.AddChild(std::move(list));
    auto ok = MakeButton("btn_ok", okId);
    ok->Move(w - kOkRight, h - kButtonBottom);
    window.AddChild(std::move(ok));
    auto cancel = MakeButton("btn_cancel", cancelId);
    cancel->Move(w - kCancelRight, h - kButtonBottom);
    window.AddChild(std::move(cancel));
    return shown;
}

// Only the viewer follows w and h: 280 x 120 makes it 260 x 65. The buttons stay at fixed places
// that suit a box of that size, and the viewer has no lower limit, so w must be above 20 and h
// above 55.
UITextViewer* AddAcceptControls(UIFrameWnd& window, int32_t w, int32_t h, int32_t okId, int32_t cancelId) {
    constexpr int32_t kButtonY = 96, kOkX = 189, kCancelX = 234;
    constexpr int32_t kTextX = 10, kTextY = 22, kTextMargin = 20, kTextBottom = 55;
    const struct {
        const char* stem;
        int32_t id, x;
    } buttons[] = {{"btn_ok", okId, kOkX}, {"btn_cancel", cancelId, kCancelX}};
    for (const auto& b : buttons) {
        auto button = MakeButton(b.stem, b.id);
        button->Move(b.x, kButtonY);
        window.AddChild(std::move(button));
    }
    auto view = std::make_unique<UITextViewer>();
    view->CreateAt(kTextX, kTextY, w - kTextMargin, h - kTextBottom, 0);
    view->SetBackgroundColour(SkinChipFill(2, 2));
    UITextViewer* text = view.get();
    window.AddChild(std::move(view));
    return text;
}

void PlaceAtLayout(UIFrameWnd& window, LayoutRecord* record) {
    if (!record) return;
    LayoutContext context;
    // With no window manager the context keeps its default screen size and the record is still
    // checked against that.
    if (const UIWindowMgr* windows = InstanceUIWindowMgr()) {
        context.screenWidth = windows->GetScreenWidth();
        context.screenHeight = windows->GetScreenHeight();
    }
    // Must come before X() and Y() are read, since the check may put the record back to its
    // defaults.
    record->Check(context);
    // The qualified name calls the frame window's own Move, so an override in a derived window
    // does not run here.
    window.UIFrameWnd::Move(record->X(), record->Y());
}

}  // namespace npcwindows

void RegisterNpcTalkWindows() {
    RegisterSayDialogWindow();
    RegisterChooseWindow();
    RegisterChooseWarpWindow();
    RegisterNpcEditDialogWindows();
    RegisterSelectListWindows();
}
