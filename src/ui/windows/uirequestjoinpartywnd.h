#pragma once
// The join-request window (326): one applicant to the player's recruiting
// party with job picture, level and name; accept, refuse, or refuse and
// block the applicant. The requests come one at a time from UIRequestJoinPartyMgr.
#include <cstdint>
#include <string>

#include "ui/windowmessages.h"
#include "ui/windows/uiframewnd.h"
#include "ui/windows/uirequestjoinpartymgr.h"

class UIBitmapButton;
class UICheckBox;
class UIStaticText;
class UITextViewer;

class UIRequestJoinPartyWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = UIRequestJoinPartyMgr::kWindowId;
    static constexpr int32_t kWidth = 220, kHeight = 160;
    static constexpr int32_t kCommandMsg = windowmsg::CONTROL_COMMAND;
    static constexpr int32_t kShowRequestMsg = UIRequestJoinPartyMgr::kShowRequestMsg;
    static constexpr int32_t kAcceptButton = 525, kRefuseButton = 526, kBlockBox = 197;
    // The game mode's answer to a join request.
    static constexpr int32_t kAnswerModeMsg = 264;

    UIRequestJoinPartyWnd() : UIFrameWnd(false) {}
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    uint32_t GetIdA() const { return m_idA; }
    uint32_t GetIdB() const { return m_idB; }
    int32_t GetLevel() const { return m_level; }
    int32_t GetJob() const { return m_job; }
    UICheckBox* GetBlockBox() const { return m_block; }
    UITextViewer* GetRequestText() const { return m_text; }
    UIBitmapButton* GetJobPicture() const { return m_jobPicture; }
    UIStaticText* GetLevelText() const { return m_levelText; }

private:
    void Show(const JOIN_PARTY_REQUEST& request);
    void Answer(bool accept);

    uint32_t m_idA = 0, m_idB = 0;
    int32_t m_job = 0, m_level = 0;
    UIBitmapButton* m_jobPicture = nullptr;
    UIStaticText* m_levelText = nullptr;
    UITextViewer* m_text = nullptr;
    UICheckBox* m_block = nullptr;
};

// The join-request window of the window factory.
void RegisterRequestJoinPartyWindow();
