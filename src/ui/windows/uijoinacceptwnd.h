#pragma once
// The boxes in which the player accepts or refuses another player's
// invitation to a party (window 35) or request of friendship (window 109):
// a question naming the other player, OK and Cancel; either answer closes
// the box and goes to the game mode, which sends it to the server.
#include <cstdint>
#include <string>

#include "ui/windows/uiframewnd.h"

class UITextViewer;

class UIJoinAcceptBox : public UIFrameWnd {
public:
    static constexpr int32_t kOkId = 168, kCancelId = 169;

    UIJoinAcceptBox() : UIFrameWnd(false) {}
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    const std::string& GetQuestion() const { return m_question; }

protected:
    void SetQuestion(const std::string& question);
    // The answer (OK: true) after the box was closed.
    virtual void Answer(bool accepted) = 0;
    // The set-up message of the box; true when it was this one.
    virtual bool SetUp(int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x) = 0;
    static void ModeMsg(int32_t message, intptr_t a, intptr_t b, intptr_t c = 0);

private:
    UITextViewer* m_text = nullptr;
    std::string m_question;
};

class UIJoinPartyAcceptWnd : public UIJoinAcceptBox {
public:
    static constexpr int32_t kWindowId = 35, kSetUpMsg = 56;

protected:
    void Answer(bool accepted) override;
    bool SetUp(int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x) override;

private:
    intptr_t m_partyId = 0;
};

class UIJoinFriendAcceptWnd : public UIJoinAcceptBox {
public:
    static constexpr int32_t kWindowId = 109, kSetUpMsg = 95;

protected:
    void Answer(bool accepted) override;
    bool SetUp(int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x) override;

private:
    int32_t m_accountId = 0, m_charId = 0;
};

void RegisterJoinAcceptWindows();
