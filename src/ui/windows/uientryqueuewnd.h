#pragma once
// The battleground entry window (157): the declared queues in a list, the
// details and picture of the queue the player works with, the three ways to
// apply (alone, with the party, with the guild), each tested on the client
// first and confirmed in a box, and the help button that opens and closes
// the help window (211), a fixed frame of nine lines.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "ui/controls/uilistbox.h"
#include "ui/windows/uiframewnd.h"

class LayoutRecord;
class UIBitmapButton;
class UIStaticText;
class UITextViewer;
struct EntryQueueInfo;

// The queue list: display names in order of Id, each once.
class UIEntryQueueListBox : public UIListBox {
public:
    ~UIEntryQueueListBox() override;

    // A release over a chosen row tells the parent (message 135) which one.
    void OnLBtnUp(int32_t x, int32_t y) override;
    // Lists the name once: a name already listed keeps its first id.
    virtual void AddQueueItem(const char* displayName, int32_t id);
    // The id listed under the row; -1 for no such row or name.
    virtual int32_t GetQueueId(int32_t row) const;

private:
    std::map<std::string, int32_t> m_ids;
};

class UIEntryQueueWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 157;
    static constexpr int32_t kWidth = 350, kHeight = 350;
    static constexpr int32_t kRowChosenMsg = 135;
    static constexpr int32_t kRows = 7;
    enum : int32_t { ID_APPLY_ALONE = 0, ID_APPLY_PARTY = 1, ID_APPLY_GUILD = 2, ID_HELP = 3, ID_CLOSE = 4 };

    UIEntryQueueWnd();
    ~UIEntryQueueWnd() override;

    void StoreInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // Makes the queue the current one and shows its details.
    void ShowQueueInfo(const EntryQueueInfo* queue);
    // The OK/Cancel box naming the current queue; true only for OK.
    bool ConfirmApply(const char* text);
    // The list's chosen row, -1 for none (kept in a replay's start state).
    int32_t GetSelectedIndex() const;

    UIEntryQueueListBox* GetQueueList() const { return m_list; }
    // The text shown in a detail row (empty for none).
    std::string GetRowValue(int32_t row) const;

private:
    void Apply(int32_t control);
    // The first refusal of an application kind (0 when every test passes,
    // -1 when it ends without a word).
    int32_t ApplyRefusal(int32_t control) const;

    std::array<UIBitmapButton*, 3> m_applyButtons{};
    UIBitmapButton* m_helpButton = nullptr;
    std::array<UIStaticText*, kRows> m_labels{};
    std::array<UIStaticText*, kRows> m_values{};
    UIEntryQueueListBox* m_list = nullptr;
    LayoutRecord* m_layout = nullptr;  // the window manager's, not owned
};

class UIEntryQueueHelpWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 211;
    static constexpr int32_t kFirstLine = 2116, kLastLine = 2124;

    UIEntryQueueHelpWnd();
    ~UIEntryQueueHelpWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDestroy() override {}
    void OnProcess() override {}
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    UITextViewer* GetTextViewer() const { return m_viewer; }

private:
    UITextViewer* m_viewer = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
};

// The entry queue's four windows of the factory: 157, 209, 210 and 211.
void RegisterEntryQueueWindows();
