#pragma once
// The mail windows: the mail list (263) with its box tabs, search, six rows a
// page and the delete and take buttons; the compose window (264) with the
// recipient check, title, text with item links, attachments and Dude and
// the postage; the read window (265) with the mail's text, Dude and items and
// the take, answer and delete buttons. They show the mail store and turn the
// player's clicks into the mail requests.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "clientdata/itemrecord.h"
#include "ui/controls/uieditctrl3.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/windows/uiframewnd.h"
#include "ui/windows/uiitemwnd.h"

class UIBasicButton;
class UIBitmapButton;
class UIBmpRadioBtn;
class UIBmpTextButton;
class UICheckBox;
class UIEditCtrl;
class UIEditCtrl_Currency;
class UIEditCtrl_Custom;
class UIItemTagOnMail;
class UIRadioBtn;
class UIStaticText;
class UITextButton;
struct MAIL_RECORD;

// What the mail windows share: the chat colour of their lines, the colour of
// item links, the attachment slots' places, the game mode's mail messages
// and the caption of their questions ("메시지").
namespace vumalwnd {
inline constexpr uint32_t kChatColour = 0x64FFFF;
inline constexpr uint32_t kLinkColour = 0xD630A9;
inline constexpr int32_t kKeptWithAttachments = 2612;
inline constexpr int32_t kSlotCount = 5, kSlotX = 26, kSlotStep = 34, kSlotY = 319, kIconX = 30, kIconY = 309;
inline constexpr int32_t kModeEndDrag = 18, kModeSendMail = 192, kModeReadMail = 194, kModeAttach = 195,
                         kModeDeleteMail = 196, kModeCompose = 268, kModeDetach = 294;
inline constexpr const char* kBoxCaption = "\xb8\xde\xbd\xc3\xc1\xf6";
}  // namespace vumalwnd

// The folder of the mail windows' pictures.
inline constexpr const char* kVumalPictureFolder = "basic_interface\\vumalsystem\\vessara\\";
// A mail picture's full path under the interface folder.
std::string VumalPicture(const char* name);

// The thin bar of the mail text fields: a white track, small arrows and a
// flat thumb.
class UIVumalScrollBar : public UIScrollBar3 {
public:
    static constexpr int32_t kArrowSize = 5;
    void OnDraw() override;
};

// The multi-line edit of the mail windows, with the thin bar.
class UIVumalEditCtrl3 : public UIEditCtrl3 {
public:
    void OnCreate(int32_t w, int32_t h) override;
};

class UIVumalInboxWnd : public UIItemWnd {
public:
    static constexpr int32_t kWindowId = 263;
    static constexpr int32_t kRows = 6;
    static constexpr int32_t kRowHeight = 44;
    enum : int32_t {
        ID_TAB = 199, ID_SEARCH_KIND = 305, ID_ROW_CHECK = 197, ID_REFRESH = 399, ID_WRITE = 289,
        ID_SENDER = 306, ID_TITLE = 307, ID_PREV = 300, ID_NEXT = 301, ID_SEARCH = 305,
        ID_DELETE_SELECTED = 195, ID_DELETE_ALL = 530, ID_TAKE_SELECTED = 531, ID_TAKE_ALL = 532,
    };
    enum : int32_t { MSG_RESET = 23, MSG_REDRAW = 60, MSG_ROW_CLICK = 98 };
    // The requests the list builds itself.
    static constexpr uint16_t kOpenListPacket = 0x0AC0, kRefreshPacket = 0x0AC1, kCloseListPacket = 0x09E9;
    static constexpr uint16_t kTakeItemsPacket = 0x09F3, kTakeDudePacket = 0x09F1;

    struct SearchHit {
        int32_t boxType = 0;
        int64_t id = 0;
    };

    UIVumalInboxWnd();
    ~UIVumalInboxWnd() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override {}
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t, int32_t) override {}
    void OnRBtnDown(int32_t, int32_t) override {}
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // Calls of the list handlers: the buttons usable again (0) or waiting,
    // the next page with the rows cleared, the first page.
    void SetWaiting(int32_t waiting);
    void NextPage();
    void ResetList();

    int32_t GetPage() const { return m_page; }
    bool IsSearchMode() const { return m_isSearchMode; }
    const std::vector<SearchHit>& GetSearchResults() const { return m_searchResults; }
    // The mail id a row shows (0 empty, -1 deleted).
    int64_t GetRowMailId(int32_t row) const { return m_rowIds[static_cast<size_t>(row)]; }
    UICheckBox* GetRowCheck(int32_t row) const { return m_rowChecks[static_cast<size_t>(row)]; }
    UITextButton* GetTitleButton(int32_t row) const { return m_titleButtons[static_cast<size_t>(row)]; }
    UITextButton* GetSenderButton(int32_t row) const { return m_senderButtons[static_cast<size_t>(row)]; }
    UIBmpRadioBtn* GetTab(int32_t box) const;
    UIBmpRadioBtn* GetSearchTab() const { return m_searchTab; }
    UIBasicButton* GetDeleteButton() const { return m_deleteButton; }
    UIBasicButton* GetReceiveButton() const { return m_receiveButton; }
    UIBitmapButton* GetRefreshButton() const { return m_refreshButton; }
    UIEditCtrl* GetSearchEdit() const { return m_searchEdit; }
    UIRadioBtn* GetSearchSenderRadio() const { return m_searchSenderRadio; }
    // The expiry text of a row as last drawn.
    const std::string& GetRowExpiry(int32_t row) const { return m_rowExpiry[static_cast<size_t>(row)]; }

private:
    void OnCommand(UIWindow* sender, int32_t command, intptr_t value);
    void ChangeTab(UIBmpRadioBtn* tab);
    void Refresh();
    void Search();
    void ClearRows();
    void UpdateSelectionButtons();
    // The mails of the current list (the box, or the search results).
    std::vector<SearchHit> CurrentList() const;
    std::vector<SearchHit> SelectedMails() const;
    int32_t CurrentTabCaption() const;
    void DeleteMails(const std::vector<SearchHit>& mails);
    void TakeMails(const std::vector<SearchHit>& mails);
    void SendNewestIds(uint16_t packetId);
    int32_t RowOf(const UIWindow* sender) const;
    void OpenMail(int32_t row);
    void AnswerMail(int32_t row);
    // Draws one row from its mail; false when the mail has expired.
    bool DrawRow(int32_t row, int32_t boxType, int64_t id, MAIL_RECORD& mail);
    void HideRow(int32_t row);
    void DrawRows();

    UIBmpRadioBtn* m_box0Tab = nullptr;
    UIBmpRadioBtn* m_box1Tab = nullptr;
    UIBmpRadioBtn* m_box2Tab = nullptr;
    UIBitmapButton* m_refreshButton = nullptr;
    UIBitmapButton* m_writeButton = nullptr;
    std::array<UITextButton*, kRows> m_senderButtons{};
    std::array<UITextButton*, kRows> m_titleButtons{};
    std::array<UICheckBox*, kRows> m_rowChecks{};
    std::array<int64_t, kRows> m_rowIds{};
    std::array<int32_t, kRows> m_rowBoxes{};
    std::array<std::string, kRows> m_rowExpiry;
    UIBasicButton* m_deleteButton = nullptr;
    UIBasicButton* m_receiveButton = nullptr;
    UIBitmapButton* m_prevButton = nullptr;
    UIBitmapButton* m_nextButton = nullptr;
    int32_t m_page = 0;
    bool m_rowExpired = false;
    UIRadioBtn* m_searchTitleRadio = nullptr;
    UIRadioBtn* m_searchSenderRadio = nullptr;
    UIEditCtrl* m_searchEdit = nullptr;
    UIBitmapButton* m_searchButton = nullptr;
    UIBmpRadioBtn* m_searchTab = nullptr;
    bool m_isSearchMode = false;
    bool m_searchBySender = false;
    std::vector<SearchHit> m_searchResults;
};

// The attachment places the compose and read windows share: five slots 34
// pixels apart from x 30, 24 wide, between y 309 and 333.
int32_t VumalAttachmentAt(int32_t x, int32_t y);
// The balloon over an attachment slot of the compose and read windows: the
// item's full name, with its option count for an identified item that has
// options, in the item's name colour, above the slot.
void ShowVumalAttachmentBalloon(UIWindow& window, const ITEM_RECORD& item, int32_t slot);
// Copies of the client data's occupied mail attachment slots, in slot order.
std::vector<ITEM_RECORD> VumalAttachedItems();
// A plain captioned button of the mail windows, added to the parent.
UIBasicButton* AddVumalButton(UIWindow& parent, int32_t id, int32_t x, int32_t y, int32_t width, int32_t caption);

class UIVumalComposeWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 264;
    static constexpr int32_t kTextLimit = 500;
    static constexpr int32_t kPostagePerItem = 2500;
    enum : int32_t { ID_CHECK_NAME = 197, ID_SEND = 329, ID_TEXT = 475 };
    enum : int32_t { MSG_REFRESH = 23, MSG_ATTACH_DRAG = 38, MSG_ITEM_INFO = 98, MSG_DETACH_DRAG = 104 };
    // The count box's purpose for an item put into a mail.
    static constexpr int32_t kCountPurpose = 13;

    UIVumalComposeWnd();
    ~UIVumalComposeWnd() override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* dragInfo) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    void SetReceiverName(const std::string& name);
    void SetReceiverInfo(uint32_t charId, int32_t job, int32_t level, const std::string& name);
    void InsertItemLink(const ITEM_RECORD& item);

    // The postage of the attachments and the typed Dude.
    int64_t ComputeFee() const;
    int64_t GetFee() const { return m_fee; }
    uint32_t GetRecipientCharId() const { return m_recipientCharId; }
    UIEditCtrl_Custom* GetRecipientEdit() const { return m_recipientEdit; }
    UIEditCtrl_Custom* GetRecipientNameEdit() const { return m_recipientNameEdit; }
    UIEditCtrl_Custom* GetTitleEdit() const { return m_titleEdit; }
    UIVumalEditCtrl3* GetTextEdit() const { return m_textEdit; }
    UIEditCtrl_Currency* GetDudeEdit() const { return m_dudeEdit; }
    UIStaticText* GetLevelText() const { return m_levelText; }
    UIStaticText* GetCodeText() const { return m_codeText; }
    UIBmpTextButton* GetCheckNameButton() const { return m_checkNameButton; }
    UIItemTagOnMail* GetLinkCtrl() const { return m_linkCtrl.get(); }
    const std::vector<ITEM_RECORD>& GetAttachments() const { return m_attachments; }

private:
    void CheckRecipient();
    void Send();
    void Rebuild();
    void SyncLinks();
    int64_t TypedDude() const;
    int64_t CharacterDude() const;
    ITEM_RECORD HitAttachment(int32_t x, int32_t y);

    UIEditCtrl_Custom* m_recipientEdit = nullptr;
    UIEditCtrl_Custom* m_recipientNameEdit = nullptr;
    UIBmpTextButton* m_checkNameButton = nullptr;
    UIStaticText* m_levelText = nullptr;
    UIStaticText* m_jobText = nullptr;
    UIStaticText* m_codeText = nullptr;
    uint32_t m_recipientCharId = 0;
    UIEditCtrl_Custom* m_titleEdit = nullptr;
    UIVumalEditCtrl3* m_textEdit = nullptr;
    UIBasicButton* m_sendButton = nullptr;
    UIEditCtrl_Currency* m_dudeEdit = nullptr;
    std::vector<ITEM_RECORD> m_attachments;
    int32_t m_hoverIndex = -1;
    int64_t m_fee = 0;
    std::unique_ptr<UIItemTagOnMail> m_linkCtrl;
};

class UIVumalContentsWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 265;
    enum : int32_t { ID_TAKE_ITEMS = 173, ID_TAKE_DUDE = 174, ID_DELETE = 195, ID_ANSWER = 289, ID_TEXT = 488 };
    enum : int32_t { MSG_REFRESH = 23, MSG_NO_REPLY = 106 };

    UIVumalContentsWnd();
    ~UIVumalContentsWnd() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // Calls of the take-result handlers.
    void SetItemButtonWaiting(int32_t waiting);
    void SetDudeButtonWaiting(int32_t waiting);
    void DisableItemButton();
    void DisableDudeButton();
    void ClearDude();

    const std::string& GetSenderName() const { return m_senderName; }
    const std::string& GetTitle() const { return m_title; }
    int64_t GetDude() const { return m_dude; }
    bool IsNoReply() const { return m_isNoReply; }
    const std::vector<ITEM_RECORD>& GetAttachments() const { return m_attachments; }
    UIVumalEditCtrl3* GetTextEdit() const { return m_textEdit; }
    UIBitmapButton* GetTakeItemsButton() const { return m_takeItemsButton; }
    UIBitmapButton* GetTakeDudeButton() const { return m_takeDudeButton; }
    UIBasicButton* GetAnswerButton() const { return m_answerButton; }
    UIBasicButton* GetDeleteButton() const { return m_deleteButton; }

private:
    void BuildContents();
    void RefillAttachments();
    void TakeAttachments(uint16_t packetId, UIBitmapButton* button);
    void Delete();
    ITEM_RECORD HitAttachment(int32_t x, int32_t y);

    UIVumalEditCtrl3* m_textEdit = nullptr;
    std::string m_senderName;
    std::string m_title;
    int64_t m_dude = 0;
    std::vector<ITEM_RECORD> m_attachments;
    int32_t m_hoverIndex = -1;
    UIBitmapButton* m_takeItemsButton = nullptr;
    UIBitmapButton* m_takeDudeButton = nullptr;
    UIBasicButton* m_deleteButton = nullptr;
    UIBasicButton* m_answerButton = nullptr;
    bool m_isNoReply = false;
};

void RegisterVumalWindows();
