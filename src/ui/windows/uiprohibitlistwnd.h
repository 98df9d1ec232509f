#pragma once
// The chat bans a moderator gave to one account on this server (window 103),
// from the client data's ban log, and the command list that gives another
// ban. Opened from the game mode's menu over a character, which names the
// account. The commands act only for accounts on the configured moderator
// lists; the server decides in the end.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uiframewnd.h"

struct CHAT_BAN_RECORD;

class UIProhibitListWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 103;
    static constexpr int32_t kCommandListId = 252;
    // The account whose bans are shown (wparam), the command list's choice.
    static constexpr int32_t kMsgAccount = 34, kMsgChoice = 39;
    // The game mode's bans: of the first kind, of the second kind (logged).
    static constexpr int32_t kModeMsgBan = 151, kModeMsgLoggedBan = 152;
    static constexpr int32_t kLongestBan = 30000;
    enum Command : int32_t { kTimedLoggedBan = 0, kLongestBanNow = 1, kTimedBan = 2 };

    UIProhibitListWnd() : UIFrameWnd(false) {}

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    int32_t GetAccount() const { return m_account; }
    // The lines the window shows, in drawing order.
    std::vector<std::string> ShownLines() const;

private:
    void OpenCommandList();
    void RunCommand(int32_t index);

    int32_t m_account = 0;
    size_t m_seenRecords = 0;
};

void RegisterProhibitListWindow();
