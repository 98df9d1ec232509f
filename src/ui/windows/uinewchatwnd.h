#pragma once
// The in-game chat window (window 1): the chat histories, one per tab, and
// the input line below them (whisper-target field and chat line). Every chat
// line game code prints arrives here and goes to the tabs whose filter
// takes its kind; what the player types becomes a whisper, a chat command
// or a chat line that the game mode sends.
//
// Its least form: the tab strip with its title buttons, the drop-down lists
// and the tab windows are not made; the window holds one tab that shows
// every kind until the saved tab layout is kept by the client data.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uiframewnd.h"

class UIChatEditCtrl;
class UIChatHisBox;
class UIWhisperEditCtrl;

class UINewChatWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 1;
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

    // One tab: its label, which message kinds it shows, its history.
    struct ChatTab {
        std::string name;
        std::array<uint8_t, kKindCount> options{};
        UIChatHisBox* box = nullptr;
    };

    UINewChatWnd();

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void StoreInfo() override;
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
    void LayoutInputLine();
    void SetHeightLines(int32_t n);

    int32_t GetLineCount() const { return m_lineCount; }
    const std::vector<ChatTab>& GetTabs() const { return m_tabs; }
    UIChatEditCtrl* GetChatLine() const { return m_chatLine; }
    UIWhisperEditCtrl* GetWhisperField() const { return m_whisperField; }

private:
    void AddChatLine(const char* text, uint32_t colour, int32_t kind, const char* speaker);
    void SendChatLine();
    // The chat line refused: emptied, the reason printed in red.
    void RefuseLine(int32_t messageId);
    void PlaceBoxes();

    std::vector<ChatTab> m_tabs;
    int32_t m_currentTab = 0;
    int32_t m_lineCount = 0;
    UIChatEditCtrl* m_chatLine = nullptr;
    UIWhisperEditCtrl* m_whisperField = nullptr;
};

void RegisterChatWindow();
