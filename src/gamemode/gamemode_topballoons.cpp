// The two balloons at the top of the screen: the announcement balloon for
// the game masters' broadcasts and whispers, and the notice balloon below it
// for coloured broadcasts and notices. The overlay step removes each some
// time after it was last shown.
#include <memory>
#include <string>
#include <vector>

#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/textsplit.h"

namespace {

constexpr int32_t kTopBalloonY = 51;
constexpr int32_t kTopBalloonGap = 17;
constexpr int32_t kTopBalloonLineBytes = 72;

UITransBalloonText* EnsureTopBalloon(UIWindowMgr& windows, UITransBalloonText*& balloon) {
    // An achievement banner in the notice balloon's place draws its own way:
    // a notice takes a plain balloon instead.
    if (balloon && dynamic_cast<UIAchBalloonText*>(balloon)) {
        windows.PostDelete(balloon);
        balloon = nullptr;
    }
    if (!balloon) {
        balloon = windows.AddBalloonAtBottom();
    }
    return balloon;
}

// The text in lines of at most 72 bytes, every line in the colour.
void FillTopBalloon(UITransBalloonText& balloon, const std::string& text, uint32_t colour) {
    std::vector<std::string> lines;
    SplitTextByWidth(text.c_str(), lines, kTopBalloonLineBytes);
    if (lines.empty()) lines.emplace_back();
    balloon.SetColoredText(lines.front().c_str(), colour);
    for (size_t i = 1; i < lines.size(); ++i) balloon.AddColoredLine(lines[i].c_str(), colour);
    balloon.m_textColor = colour;
    balloon.m_secondColor = 0;
}

int32_t TopBalloonX(const UIWindowMgr& windows, const UITransBalloonText& balloon) {
    return (windows.GetScreenWidth() - 640) / 2 - balloon.GetWidth() / 2 + 320;
}

}  // namespace

void CGameMode::ShowAnnouncementBalloon(const std::string& text, uint32_t colour) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    m_noticeTime = platform::timeGetTime();
    UITransBalloonText* balloon = EnsureTopBalloon(*windows, m_noticeBalloon);
    FillTopBalloon(*balloon, text, colour);
    balloon->Move(TopBalloonX(*windows, *balloon), kTopBalloonY);
    // A notice shown before stands below it.
    if (m_extraBalloon)
        m_extraBalloon->Move(m_extraBalloon->GetX(), balloon->GetY() + balloon->GetHeight() + kTopBalloonGap);
}

void CGameMode::ShowNoticeBalloon(const std::string& text, uint32_t colour, bool belowAnnouncement,
                                  int32_t fontHeight) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    m_extraBalloonTime = platform::timeGetTime();
    UITransBalloonText* balloon = EnsureTopBalloon(*windows, m_extraBalloon);
    FillTopBalloon(*balloon, text, colour);
    if (fontHeight >= 0) balloon->SetFontHeight(fontHeight);
    const int32_t y = belowAnnouncement && m_noticeBalloon
                          ? m_noticeBalloon->GetY() + m_noticeBalloon->GetHeight() + kTopBalloonGap
                          : kTopBalloonY;
    balloon->Move(TopBalloonX(*windows, *balloon), y);
}

void CGameMode::ShowQuestHuntBalloon(const std::vector<std::string>& texts) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows || texts.empty()) return;
    // The notice balloon's place and time: it goes as a notice goes.
    m_extraBalloonTime = platform::timeGetTime();
    UITransBalloonText* balloon = EnsureTopBalloon(*windows, m_extraBalloon);
    constexpr uint32_t kHuntColour = 0x00FFFF;
    balloon->SetColoredText(texts.front().c_str(), kHuntColour);
    for (size_t i = 1; i < texts.size(); ++i) balloon->AddColoredLine(texts[i].c_str(), kHuntColour);
    balloon->Move(TopBalloonX(*windows, *balloon), kTopBalloonY);
}
