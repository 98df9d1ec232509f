#pragma once
// The party finder's application window (345): one party of the board, its
// leader, level range, type, wanted roles and memo; the player applies to
// join it (a game request) or whispers to its leader. Opened by the board only.
#include <cstdint>
#include <string>
#include <vector>

#include "contents/webservice/advenpartyinfo.h"
#include "ui/windowmessages.h"
#include "ui/windows/uiframewnd.h"

class LayoutRecord;

// A whisper to a party's leader, labelled as a friend or guild member; none
// to the player's own party.
void WhisperToPartyLeader(const CAdvenPartyInfo& party);

class UIApplyForPartyWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 345;
    static constexpr int32_t kWidth = 220, kHeight = 190;
    static constexpr int32_t kCommandMsg = windowmsg::CONTROL_COMMAND;
    static constexpr int32_t kLayoutRecordMsg = 34;
    static constexpr int32_t kApplyButton = 255, kWhisperButton = 365;
    // The game mode's application request.
    static constexpr int32_t kApplyModeMsg = 265;

    UIApplyForPartyWnd() : UIFrameWnd(false) {}
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void StoreInfo() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The party shown; the board copies it in.
    CAdvenPartyInfo m_party;

private:
    void Apply();

    LayoutRecord* m_record = nullptr;
    std::vector<std::string> m_noticeLines;
};

// The application window of the window factory.
void RegisterApplyForPartyWindow();
