#pragma once
// The in-game chat window (window 1): the chat histories, one per tab, and
// the input line below them (whisper-target field and chat line). Every chat
// line game code prints arrives here and goes to the tabs whose filter
// takes its kind; what the player types becomes a whisper, a chat command
// or a chat line that the game mode sends.
//
// Its tabs are the records of the chat layout's tab list (one history box
// each, in the same order); tabs torn off live in their own windows with
// their records in the torn-off list. While the drag lock is open the title
// strip's buttons add, delete and tear off tabs, and a tab window dropped
// on the chat window comes back as a tab.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uiframewnd.h"

class UIBitmapButton;
class UIChatEditCtrl;
class UIChatHisBox;
class UIResizer;
class UISubChatHisWnd;
class UITabControl;
class UIWhisperEditCtrl;

class UINewChatWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 1;
    static constexpr int32_t kInputLineId = 477;  // the input line's id, by which an item link finds it
    static constexpr int32_t kWidth = 600;
    static constexpr int32_t kKindCount = 22;
    // Kind shown in every tab whatever its filter.
    static constexpr int32_t kKindEveryTab = 22;
    static constexpr int32_t kMaxLines = 15;
    static constexpr int32_t kInputHeight = 24;
    static constexpr int32_t kStripHeight = 16;
    // The input line's controls.
    static constexpr int32_t kChatLineW = 460, kChatLineH = 16, kChatLineMaxBytes = 70;
    static constexpr int32_t kWhisperW = 90, kWhisperH = 16, kWhisperMaxBytes = 24;
    static constexpr int32_t kInputGrey = 240;
    // Control ids and messages.
    static constexpr int32_t kSendId = 168;
    static constexpr int32_t kWhisperNameId = 331;
    static constexpr int32_t kMsgHeightStep = 2;
    static constexpr int32_t kMsgSetLines = 15;
    static constexpr int32_t kMsgShowOneLine = 16;
    static constexpr int32_t kMsgRestoreLayout = 34;
    static constexpr int32_t kMsgAddLine = 37;
    static constexpr int32_t kMsgFocusChatLine = 54;
    // A character's name has arrived: every tab's item links waiting for it.
    static constexpr int32_t kMsgNameArrived = 154;
    // Longest piece of a line without links before it is wrapped.
    static constexpr int32_t kPieceBytes = 94;
    static constexpr size_t kSendBufferBytes = 256;
    static constexpr size_t kSpeakerBytes = 24;

    static constexpr int32_t kMaxTabs = 10;
    static constexpr int32_t kStripSpare = 90;
    // Title strip buttons and the input line's.
    static constexpr int32_t kTearOffId = 342, kOptionsId = 177, kAddTabId = 358, kDeleteTabId = 186;
    static constexpr int32_t kSizeButtonId = 196, kWhisperListId = 209, kChatModeListId = 222;
    static constexpr int32_t kMsgTabChosen = 22;
    static constexpr int32_t kMsgStripDraw = 116;
    static constexpr int32_t kMsgTearOff = 117;
    static constexpr int32_t kMsgPutBack = 118;
    static constexpr int32_t kMsgResizeGrip = 14;
    // The tab options window.
    static constexpr int32_t kOptionsWndId = 132;
    // The input line's drop-down lists: the choice comes back as 39; 70 takes
    // a name off the whisper-name list.
    static constexpr int32_t kMsgDropDownChoice = 39;
    static constexpr int32_t kMsgRemoveWhisperName = 70;
    enum : int32_t { LIST_WHISPER_NAMES = 0, LIST_CHAT_MODES = 1 };
    static constexpr int32_t kDropDownW = 112, kDropDownRowH = 16, kWhisperListMaxH = 80;
    static constexpr int32_t kChatModeCount = 4;
    // The name a new tab gets, followed by the number of tabs it makes.
    static constexpr const char* kNewTabPrefix = "NewTab_";

    UINewChatWnd();

    ~UINewChatWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void StoreInfo() override;
    void Resize(int32_t w, int32_t h) override;
    void Move(int32_t x, int32_t y) override;
    void SetShow(int32_t show) override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    bool HasCustomBox(BOXINFO* box) override;
    void DrawCustomBox() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // Enter while no edit has the focus: opens the input line (or closes an
    // empty one with the chat on/off mode on); the focused edit, null when closed.
    UIWindow* ToggleChatInput();
    // A text converted for display as the tabs show it: message references
    // expanded, then each tab's item links shown by name.
    std::string ConvertChatTags(const std::string& text);
    // The same through the open chat window; the text as it is while there
    // is none.
    static std::string ConvertChatTagsIfOpen(const std::string& text);
    // Each tab's lines into "Chat\Chat_<tab>.txt" of the program folder (the
    // first free name), each saved file named in the chat.
    void SaveChatLog();
    // The tab layout into the player's layout file, as data; a failure is
    // printed in the chat.
    void SaveChatWndInfo();
    void LayoutInputLine();
    void SetHeightLines(int32_t n);
    void PlaceTitleButtons();
    void PlaceTabBoxes(bool moveBoxes);

    int32_t GetLineCount() const { return m_lineCount; }
    int32_t GetCurrentTab() const { return m_currentTab; }
    int32_t GetTabWidth() const { return m_tabWidth; }
    // One history box per tab of the tab list, in its order.
    const std::vector<UIChatHisBox*>& GetTabBoxes() const { return m_boxes; }
    UITabControl* GetTabStrip() const { return m_tabStrip; }
    UIChatEditCtrl* GetChatLine() const { return m_chatLine; }
    UIWhisperEditCtrl* GetWhisperField() const { return m_whisperField; }
    UIBitmapButton* GetWhisperListButton() const { return m_whisperListButton; }
    UIBitmapButton* GetChatModeButton() const { return m_chatModeButton; }
    UIBitmapButton* GetSizeButton() const { return m_sizeButton; }

private:
    void AddChatLine(const char* text, uint32_t colour, int32_t kind, const char* speaker);
    void SendChatLine();
    // The chat line refused: emptied, the reason printed in red.
    void RefuseLine(int32_t messageId);
    UIChatHisBox* MakeTabBox(int32_t h);
    void DropTabBox(size_t index);
    void RecomputeTabWidth();
    void ClearStripArea(int32_t width);
    void RefreshOptionsWnd(int32_t mode);
    void AddTab();
    void DeleteTab();
    void TearOffTab(bool fromStrip, int32_t tabUnderMouse);
    void PutBackTab(UIWindow* sender);
    void RenameTab(const char* name, int32_t index, int32_t oldWidth);
    void OpenOptionsWnd();
    void MakeInputButtons();
    void PlaceInputButtons(bool open);
    void OpenWhisperNameList();
    void OpenChatModeList();
    void OnDropDownChoice(int32_t index);
    void RemoveWhisperName(const char* name);

    std::vector<UIChatHisBox*> m_boxes;
    UITabControl* m_tabStrip = nullptr;
    UIBitmapButton* m_tearOffButton = nullptr;
    UIBitmapButton* m_optionsButton = nullptr;
    UIBitmapButton* m_addButton = nullptr;
    UIBitmapButton* m_deleteButton = nullptr;
    UIResizer* m_topGrip = nullptr;
    UIResizer* m_inputGrip = nullptr;
    UIBitmapButton* m_sizeButton = nullptr;
    UIBitmapButton* m_whisperListButton = nullptr;
    UIBitmapButton* m_chatModeButton = nullptr;
    // Which drop-down list the input line opened last.
    int32_t m_openList = LIST_WHISPER_NAMES;
    int32_t m_currentTab = 0;
    int32_t m_lineCount = 0;
    int32_t m_tabWidth = 0;
    int32_t m_lockX = 0;
    int32_t m_modeIconX = 0;
    UIChatEditCtrl* m_chatLine = nullptr;
    UIWhisperEditCtrl* m_whisperField = nullptr;
};

void RegisterChatWindow();
