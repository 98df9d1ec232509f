#pragma once
// The base of every draggable top-level window: dragging with the left button
// (faded to half alpha while held), snapping onto screen and window edges,
// the snap group dragged along with its root, and Enter/Escape pressing the
// default and cancel controls; and the painting every frame window shares
// (the nine-piece box, title bar, body, button bar, item icons with counts)
// with the small system buttons of a title bar.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/uiwindow.h"

class UIBitmapButton;
class UICheckBox;
struct ITEM_RECORD;

class UIFrameWnd : public UIWindow {
public:
    // The command a control reports to its window (wparam = control id).
    static constexpr int32_t kCommandMsg = 6;

    explicit UIFrameWnd(bool composite = false);

    bool IsFrameWnd() const override { return true; }
    void Move(int32_t x, int32_t y) override;
    void SaveOrigin() override;
    void MoveFromOrigin(int32_t dx, int32_t dy) override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override {}
    void OnLBtnUp(int32_t x, int32_t y) override;
    void Snap() override;
    // Messages 0 and 1 press the default and the cancel control.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    int32_t GetWindowType() override { return 1; }

    // A link button was clicked (wparam: its id, x: the item or null, y: a flag).
    static constexpr int32_t kLinkClickMsg = 98;
    // The item information window and the message that hands it an item.
    static constexpr int32_t kItemInfoWndId = 12;
    static constexpr int32_t kItemInfoShowMsg = 24;
    // The control ids of the title bar's close and collapse buttons.
    static constexpr int32_t kCloseButtonId = 185;
    static constexpr int32_t kMiniButtonId = 186;

    // Replay records of this window's own actions, written only while a
    // replay is being recorded: a control command (before it is carried out),
    // the title of a vending shop being opened, an event with its payload
    // (nothing for an empty one), a message to the quest window (not while
    // a replay plays back).
    void RecordCommand(int32_t controlId, int32_t lparam, int32_t x, int32_t y);
    void RecordMerchantShopText(int32_t value, const std::string& title);
    // The record's length; 0 when nothing was written (no recording, no payload).
    int32_t RecordUiEvent(uint16_t subCode, const std::vector<uint8_t>& payload);
    void RecordQuestCommand(int32_t message, int32_t wparam, int32_t lparam, int32_t x, int32_t y);

    // --- Painting into the back buffer (window-relative coordinates). ---
    // The nine-piece frame of 14 x 14 tiles around a box filled with the
    // skin's body colour; a width or height of 0 takes the window's.
    void DrawSysBox(int32_t x, int32_t y, int32_t w, int32_t h);
    // The same frame from bitmaps named by a prefix (null: the system box's),
    // the inside filled or, with tiled 1, covered with the prefix's "bg" tile.
    void DrawFrameBox(const char* prefix, int32_t x, int32_t y, int32_t w, int32_t h, int32_t tiled);
    void DrawItemIcon(int32_t x, int32_t y, const ITEM_RECORD& item, bool identified);
    void DrawItemIconByName(int32_t x, int32_t y, const std::string& itemIdText, bool identified);
    // The icon and its count (counts of 0 and -1 are not written).
    void DrawItemIconWithCount(int32_t x, int32_t y, const ITEM_RECORD& item, bool identified, bool small);
    // The icon greyed (tint 0) or coloured (1 to 3), and its count unless 0.
    void DrawItemIconTinted(int32_t tint, int32_t x, int32_t y, const ITEM_RECORD& item, bool identified,
                            bool small);
    void DrawItemWinMid(int32_t x, int32_t y);
    void DrawNewItemMark(int32_t x, int32_t y);
    // A 70 x 16 box with "label:value" centred in it.
    void DrawLabelValueBox(int32_t x, int32_t y, const char* label, int32_t value, uint32_t outerColour,
                           uint32_t innerColour);
    // The title bar across the width (0: the window's); the bar's height.
    int32_t DrawTitleBar(bool drawIcon, const char* title, int32_t width);
    // The body below the title bar: a bitmap, or the skin's colours without one.
    void DrawBody(int32_t top, int32_t width, const char* bitmapPath);
    // The bottom button bar of n rows (variant 0: the plain pieces); the
    // height of one row.
    int32_t DrawButtonBar(int32_t variant, int32_t width, int32_t rows);

    // --- The small system buttons of a title bar (width 0: the window's). ---
    UIBitmapButton* MakeBaseButton();
    UIBitmapButton* MakeCloseButton(const char* toolTip, int32_t width);
    UIBitmapButton* MakeMiniButton(const char* toolTip, int32_t width);
    UIBitmapButton* MakeBigCloseButton(const char* toolTip, int32_t width);
    // A button from a bitmap stem ("_out", "_over", "_press"); null for no stem.
    UIBitmapButton* MakeImageButton(int32_t controlId, int32_t x, int32_t y, const char* stem, const char* toolTip);
    // A button of the pictures base + "_1.bmp" (normal), "_2.bmp" (hover) and
    // "_3.bmp" (pressed), under the interface folder when asked; null for no base.
    UIBitmapButton* MakeBitmapButton(int32_t controlId, int32_t x, int32_t y, const char* base, const char* toolTip,
                                     bool inInterfaceFolder);

    // --- Text measured in the standard font (type 0, height 12). ---
    int32_t GetStdStringWidth(const char* text, int32_t length);
    // Appends the text's lines no wider than the width; false when it fit whole.
    bool WrapTextToWidth(const std::string& text, int32_t width, std::vector<std::string>& lines);

    int32_t GetDefaultControlId() const { return m_defaultControlId; }
    int32_t GetCancelControlId() const { return m_cancelControlId; }

protected:
    // Hands a clicked item link to the item information window.
    void ShowLinkedItem(const ITEM_RECORD* item, bool alone = false);
    void DrawItemCount(int32_t x, int32_t y, int32_t count, bool small);

    int32_t m_dragStartX = 0, m_dragStartY = 0;
    int32_t m_originX = 0, m_originY = 0;
    // Set by the frame's own press, until its release: only that press
    // moves the frame (a derived window may hold the capture for more).
    bool m_dragHeld = false;
    int32_t m_defaultControlId = static_cast<int32_t>(kNoId);
    int32_t m_cancelControlId = static_cast<int32_t>(kNoId);
};
