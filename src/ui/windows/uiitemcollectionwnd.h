#pragma once
// The item information window (window 12): the picture, name, description,
// random options and card slots of one item, with buttons for what the item
// carries beyond that: a card's illustration, a book to read (at once or
// aloud) and the preview of a headgear or robe on the character. The card
// information window (82) is the same window opened from a card slot; the
// comparisons (234 beside 12, 250 beside 82) show what is worn or slotted
// now and move with their partner.
// A right click on the same item a second time closes it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "clientdata/itemrecord.h"
#include "ui/windows/uiframewnd.h"

class LayoutRecord;
class UIBasicButton;
class UIBitmapButton;
class UIItemMoveInfo;
class UIResizer;
class UISpriteButton;
class UITextViewer;

class UIItemCollectionWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 12, kCardWindowId = 82, kComparisonWindowId = 234,
                             kCardComparisonWindowId = 250;
    enum : int32_t { ID_ILLUSTRATION = 234, ID_READ = 271, ID_AUTO_READ = 272, ID_PREVIEW = 338, ID_MOVE_INFO = 471 };
    enum : int32_t { MSG_RESIZE = 14, MSG_SHOW = 24, MSG_PET_EGG = 29, MSG_LAYOUT = 34 };
    static constexpr int32_t kWidth = 280, kPlainHeight = 120, kCardRowHeight = 175, kMaxHeight = 450;
    // The height the preview button needs.
    static constexpr int32_t kPreviewHeight = 172;

    // The pet an egg holds, as the server tells it for the egg shown.
    struct PetEggInfo {
        int32_t level = -1;  // -1: no pet
        int32_t fullness = 0, intimacy = 0, accessory = 0, renamed = 0;
        std::string name;
    };

    explicit UIItemCollectionWnd(int32_t ownId = kWindowId);
    ~UIItemCollectionWnd() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnProcess() override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void Move(int32_t x, int32_t y) override;
    void StoreInfo() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // Shows an item; `refresh` is set when the same item comes again to be
    // redrawn (an update from the server, a shop's left click) rather than
    // from a right click, which closes the window on the item it shows.
    void ShowItem(const ITEM_RECORD& item, bool refresh, bool compare = true);
    // Rewrites the description with the egg's pet above the item's own lines.
    void ShowPetEgg(const PetEggInfo& egg);
    // The height within its limits: the card row's or the plain minimum plus
    // the option boxes, and at most kMaxHeight.
    void SetHeight(int32_t height);
    // The card slot (0-3) under a window point, -1 for none; the slot's
    // screen position is written in any case.
    int32_t GetCardSlotAt(int32_t x, int32_t y, int32_t* screenX, int32_t* screenY);

    int32_t GetOwnId() const { return m_ownId; }
    const ITEM_RECORD& GetShownItem() const { return m_item; }
    const std::map<int32_t, std::vector<std::string>>& GetOptionGroups() const { return m_optionGroups; }
    int32_t GetOptionBoxesHeight() const { return m_optionBoxesHeight; }
    bool HasCardRow() const { return m_cardRow; }
    std::vector<std::string> GetDescriptionLines() const;
    bool IsIllustrationShown() const;
    bool AreReadButtonsShown() const;
    bool IsBlinking() const { return m_blinkClock != 0; }
    UISpriteButton* GetAutoReadButton() const { return m_autoRead; }
    UIBasicButton* GetPreviewButton() const { return m_preview; }
    UIBitmapButton* GetCloseButton() const { return m_close; }
    UIBitmapButton* GetIllustrationButton() const { return m_illustration; }
    // The button naming where the item may not go (off the window when the
    // item may go anywhere).
    UIItemMoveInfo* GetMoveInfoButton() const { return m_moveInfo; }

    // An option's name text as a script gave it, with its value and
    // parameter: only integer conversions, two at most, are filled in; any
    // other conversion stays in the text as written.
    static std::string FormatOptionText(const std::string& text, int32_t value, int32_t param);
    // The expiry line's date by a format from the message table; conversions
    // other than the date and time fields stay as written.
    static std::string FormatExpiryDate(const std::string& format, int64_t time);

private:
    void OnCommand(int32_t controlId);
    void OpenBook(int32_t controlId);
    void BuildOptionGroups();
    // The illustration and read buttons; with animate the auto-read button's
    // blink starts or stops with them.
    void PlaceButtons(bool refresh, bool animate);
    void FadeComparisonAlong();
    void FillDescription();
    void FitToDescription();
    void PlacePreviewButton();
    void AddViewerLine(const std::string& line, int32_t wrap);
    int32_t SlotCount() const;
    bool HasMoveRestriction() const;
    // The room the move-restriction button takes below the description.
    int32_t MoveInfoRoom() const;
    void BindMoveInfo();
    void PlaceMoveInfo(bool restricted, int32_t lift);
    void DrawCardRow(int32_t c);
    bool IsComparison() const { return m_ownId == kComparisonWindowId || m_ownId == kCardComparisonWindowId; }
    void ShowComparison();
    void ShowCardComparison(int32_t slot);
    // The layout record's place (the scaled defaults when it fails its check).
    void PlaceAtLayout();
    // Places a comparison window left of its partner when both are open.
    static void DockComparison(int32_t partnerId, int32_t comparisonId);

    int32_t m_ownId;
    ITEM_RECORD m_item;
    UITextViewer* m_viewer = nullptr;
    UIBitmapButton* m_illustration = nullptr;
    UISpriteButton* m_read = nullptr;
    UISpriteButton* m_autoRead = nullptr;
    uint32_t m_blinkClock = 0;
    std::string m_imagePath;
    int32_t m_optionCount = 0;
    LayoutRecord* m_layout = nullptr;
    UIResizer* m_grip = nullptr;
    bool m_cardRow = false;
    UIBasicButton* m_preview = nullptr;
    // A preview button taken off waits here until the next item, so a press
    // on it never deletes it under its own call.
    std::unique_ptr<UIWindow> m_retiredPreview;
    std::map<int32_t, std::vector<std::string>> m_optionGroups;
    int32_t m_optionBoxesHeight = 0;
    UIBitmapButton* m_close = nullptr;
    UIItemMoveInfo* m_moveInfo = nullptr;
};

// The three windows of the same kind, each made with its own id: the
// comparison beside window 12, the card information and its comparison.
class UIItemCollection_ComparisonWnd : public UIItemCollectionWnd {
public:
    UIItemCollection_ComparisonWnd() : UIItemCollectionWnd(kComparisonWindowId) {}
};

class UICombinedCardItemCollectionWnd : public UIItemCollectionWnd {
public:
    UICombinedCardItemCollectionWnd() : UIItemCollectionWnd(kCardWindowId) {}
};

class UICombinedCardItemCollection_ComparisonWnd : public UIItemCollectionWnd {
public:
    UICombinedCardItemCollection_ComparisonWnd() : UIItemCollectionWnd(kCardComparisonWindowId) {}
};

void RegisterItemCollectionWindows();
