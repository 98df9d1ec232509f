#pragma once
// The character selection of the login flow: the account's slots in pages of
// fifteen (five columns, three rows), each occupied slot with its character
// drawn, the selected character's information, and the buttons to play,
// create, reserve, cancel and carry out a deletion, move a character to
// another slot and rename it. The login mode owns the characters; the window
// asks for them by slot number. The selection is remembered as "CURSLOT".
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "ui/windows/uiframewnd.h"

class UIBitmapButton;
class UIBmpTextButton;
class UISlotBmpButton;
class UIStaticText;
struct CHARACTER_INFO;

class UINewSelectCharWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 277;
    static constexpr int32_t kSlotsPerPage = 15;
    static constexpr int32_t kColumns = 5;
    static constexpr int32_t kInfoTextCount = 12;
    // Control ids.
    enum : int32_t {
        ID_START = 168,
        ID_CLOSE = 169,
        ID_CREATE = 187,
        ID_SLOT = 188,
        ID_DELETE_NOW = 195,
        ID_BILLING_INFO_OLD = 268,
        ID_BILLING_INFO = 270,
        ID_PAGE_LEFT = 300,
        ID_PAGE_RIGHT = 301,
        ID_RENAME = 335,
        ID_RENAME_DONE = 336,
        ID_RESERVE_DELETE = 391,
        ID_CANCEL_DELETE = 392,
        ID_MAKE = 400,
        ID_DELETE = 401,
        ID_PIN_CHECK = 402,
        ID_MOVE_SOURCE = 416,
        ID_MOVE = 417,
        ID_PRESS_SLOT0 = 418,
    };
    // Messages besides the control command.
    enum : int32_t {
        MSG_SELECT = 13,
        MSG_UP = 18,
        MSG_DOWN = 19,
        MSG_LEFT = 20,
        MSG_RIGHT = 21,
        MSG_DELETE_NOW = 33,
    };
    // The action index of a character waiting for its deletion.
    static constexpr int32_t kDeletionAction = 16;
    // The registry value of the last selection.
    static constexpr const char* kSlotValue = "CURSLOT";
    // The backdrop picture the window manager puts behind this window.
    static constexpr const char* kBackdrop = "select_character_ver3\\bg_back1.tga";
    static constexpr int32_t kBackdropCopies = 5;

    // What one slot number shows: where its character stands and how it moves.
    struct SlotDisplay {
        int32_t x = 0, y = 0;
        int32_t action = 0;
    };

    UINewSelectCharWnd();
    ~UINewSelectCharWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    // The window stays where the manager put it.
    void OnLBtnDown(int32_t x, int32_t y) override {}
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The login mode turns the make and delete buttons on and off (400 or 401).
    void EnableButton(int32_t id);
    void DisableButton(int32_t id);
    void UpdateInfo();

    int32_t GetPage() const { return m_page; }
    int32_t GetSelected() const { return m_selected; }
    int32_t GetPageCount() const { return m_pageCount; }
    int32_t GetSlotCount() const { return m_slotCount; }
    int32_t GetSlotNumberCount() const { return m_slotNumberCount; }
    int32_t GetMoveSource() const { return m_moveSource; }
    bool IsBusy() const { return m_busy != 0; }
    bool IsEmpty(int32_t slotNumber) const;
    const SlotDisplay& GetSlotDisplay(int32_t slotNumber) const { return m_display[static_cast<size_t>(slotNumber)]; }
    UISlotBmpButton* GetSlotButton(int32_t j) const { return m_slotButtons[static_cast<size_t>(j)]; }
    UIStaticText* GetNameLabel(int32_t j) const { return m_nameLabels[static_cast<size_t>(j)]; }
    UIStaticText* GetInfoText(int32_t k) const { return m_infoTexts[static_cast<size_t>(k)]; }
    UIStaticText* GetPageText() const { return m_pageText; }
    UIBmpTextButton* GetStartButton() const { return m_startButton; }
    UIBmpTextButton* GetDeleteNowButton() const { return m_deleteNowButton; }
    UIBmpTextButton* GetReserveButton() const { return m_reserveButton; }
    UIBmpTextButton* GetCancelDeleteButton() const { return m_cancelDeleteButton; }
    UIBitmapButton* GetMakeButton() const { return m_makeButton; }
    UIBitmapButton* GetDeleteButton() const { return m_deleteButton; }
    UIBitmapButton* GetPageLeftButton() const { return m_pageLeft; }
    UIBitmapButton* GetPageRightButton() const { return m_pageRight; }
    // The premium or billing mark drawn over slot j of the page ("" for none).
    const char* SlotServiceMark(int32_t j) const;
    // Whether slot j of the page shows the locked look.
    bool IsSlotLocked(int32_t j) const;

    // The usable slot count (creation below it) and the open slot count
    // (empty slots below it show the creation look).
    static int32_t UsableSlotCount();
    static int32_t OpenSlotCount();

private:
    // The login mode's message that answers the character of a slot number.
    static constexpr int32_t kModeMsgCharacterBySlot = 8;
    // The user value that says the selection was shown.
    static constexpr int32_t kUserValueSelectionShown = 6;
    // Windows this one looks after: the login mode's action menu, the notice.
    static constexpr int32_t kMenuWndId = 18;
    static constexpr int32_t kNoticeWndId = 93;

    // Creating the controls.
    void MakeControls();
    void MarkCharacters();
    void PlaceNameLabels();
    void PlaceNameLabel(int32_t j);
    void SetArrowLooks();
    void SetPageText();

    // The actions behind the messages.
    void Start();
    void Close();
    void CreateOnSlot(intptr_t slotNumber);
    void ClickSlot(UIWindow* sender, intptr_t lparam);
    void DeleteNow();
    void ShowBillingInfo();
    void Rename();
    void RenameDone();
    void ReserveDeletion();
    void CancelDeletion();
    void OpenSecondPassword(bool make);
    void AskMove();
    void PressSlot(int32_t j);
    void TurnPage(int32_t delta);
    void MoveSelection(int32_t message);
    // After a changed selection: the buttons' marks, the selected slot
    // number, the information, "CURSLOT".
    void SelectionChanged();
    void SetSelectedSlotNumber();
    void SaveSlot() const;

    const CHARACTER_INFO* Character(int32_t slotNumber) const;
    const CHARACTER_INFO* SelectedCharacter() const { return Character(SelectedSlotNumber()); }
    int32_t SelectedSlotNumber() const { return m_page * kSlotsPerPage + m_selected; }
    // A blocked character's entry text; null when the character may play.
    const char* BlockedText(uint32_t charId) const;
    // Whether a window that holds the input of this one is open.
    static bool InputHeldElsewhere();
    static bool ModalOpen();
    static int32_t DefaultSex();

    UIBmpTextButton* m_billingButton = nullptr;
    UIBitmapButton* m_makeButton = nullptr;
    UIBitmapButton* m_deleteButton = nullptr;
    UIBmpTextButton* m_reserveButton = nullptr;
    UIBmpTextButton* m_cancelDeleteButton = nullptr;
    std::map<int32_t, int32_t> m_charIdBySlot;
    std::array<UIStaticText*, kInfoTextCount> m_infoTexts = {};
    std::array<UIStaticText*, kSlotsPerPage> m_nameLabels = {};
    std::array<UISlotBmpButton*, kSlotsPerPage> m_slotButtons = {};
    UIBitmapButton* m_pageLeft = nullptr;
    UIBitmapButton* m_pageRight = nullptr;
    UIBmpTextButton* m_startButton = nullptr;
    UIBmpTextButton* m_deleteNowButton = nullptr;
    UIStaticText* m_pageText = nullptr;
    std::vector<SlotDisplay> m_display;
    std::vector<uint8_t> m_empty;
    uint32_t m_startTime = 0;
    uint8_t m_busy = 0;
    int32_t m_page = 0;
    int32_t m_selected = 0;
    int32_t m_pageCount = 0;
    int32_t m_slotsPerPage = kSlotsPerPage;
    int32_t m_slotNumberCount = 0;
    int32_t m_slotCount = 0;
    int32_t m_moveSource = -1;
};

// Makes the window factory build this window for its id.
void RegisterSelectCharWindow();
