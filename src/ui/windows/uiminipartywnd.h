#pragma once
// The small party-member windows: one placed in a numbered slot on the left
// of the screen per member the player dragged out of the party list (its
// information child draws the member and holds its HP gauge and row menu),
// the translucent copy of a party row that follows the mouse while such a
// member is dragged, and the job icon button of the party list's rows. Each
// keeps a copy of its member's record (message 23 hands it over).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "clientdata/partymemberinfo.h"
#include "ui/controls/uibutton.h"
#include "ui/windows/uiframewnd.h"

class UIPcGage;
class UIMiniPartyInfoWnd;

namespace miniparty {
// The pictures of the party rows and mini windows.
std::string JobIconPath(int32_t job, bool dead);
std::string PartyPicture(const char* name);
// Whether the member is the player, and dead (its own flag or the player's).
bool IsPlayer(const CPartyMemberInfo& member);
bool DrawsDead(const CPartyMemberInfo& member);
// The tag a whisper window gets: the friends' tab name, "GuildMember" or none.
std::string WhisperTag(const CPartyMemberInfo& member);
// A whisper to the member (tagged as a friend or guild member); nothing for
// an invalid record or the player's own name.
void WhisperTo(const CPartyMemberInfo& member);
// Asks the question (kind 2); true on the answer OK.
bool Ask(int32_t msgId);
// The game mode's message with the text (or value) when a game mode runs.
void SendGameMsg(int32_t message, intptr_t v1 = 0, intptr_t v2 = 0);
// Hands the party leadership to the member after asking; an invalid or
// offline member gets the chat line instead.
void HandOverTo(const CPartyMemberInfo& member);
// The member's HP now: the player's own values, else the HP bar its actor
// carries; false when the member has no actor in the world.
bool MemberHp(const CPartyMemberInfo& member, int32_t& current, int32_t& maximum);
// Makes window 18 with the entries' texts, answering `target` (and key),
// at the mouse kept inside the screen.
void ShowMenu(const std::vector<std::pair<std::string, int32_t>>& entries, int32_t target, int32_t key);
}  // namespace miniparty

class UIMiniPartyWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWidth = 174, kHeight = 52;
    enum : int32_t { MSG_MEMBER_RECORD = 23 };
    static constexpr const char* kBackground = "vessaraparty\\img_partymini_bg.tga";

    UIMiniPartyWnd() : UIFrameWnd(true) { m_member.state = 1; }
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    CPartyMemberInfo GetMember() const { return m_member; }
    const CPartyMemberInfo& Member() const { return m_member; }
    int32_t GetSlot() const { return m_slot; }
    void SetSlot(int32_t slot) { m_slot = slot; }
    UIMiniPartyInfoWnd* GetInfoWnd() const { return m_info; }
    // The background quads drawn last (three online, one offline).
    int32_t GetBackgroundQuads() const { return m_backgroundQuads; }
    // The slot a release at the screen point asks for.
    static int32_t SlotAt(int32_t x, int32_t y);

protected:
    CPartyMemberInfo m_member;
    int32_t m_slot = -1;
    UIMiniPartyInfoWnd* m_info = nullptr;
    int32_t m_backgroundQuads = 0;
};

class UIMiniPartyInfoWnd : public UIFrameWnd {
public:
    static constexpr int32_t kGaugeX = 35, kGaugeY = 23;

    explicit UIMiniPartyInfoWnd(UIMiniPartyWnd* owner) : m_owner(owner) {}
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t, int32_t) override {}
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    UIPcGage* GetGauge() const { return m_gauge; }
    const std::vector<std::pair<std::string, int32_t>>& GetMenuEntries() const { return m_menu; }

private:
    void RefreshHp();
    void ShowMenu();
    void OnMenuChosen(int32_t entry);
    std::string InfoText() const;

    std::vector<std::pair<std::string, int32_t>> m_menu;
    UIPcGage* m_gauge = nullptr;
    UIMiniPartyWnd* m_owner = nullptr;
};

class UIDragMiniPartyWnd : public UIFrameWnd {
public:
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnMouseMove(int32_t, int32_t) override {}
    void OnLBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    const CPartyMemberInfo& Member() const { return m_member; }
    void SetGrab(int32_t x, int32_t y) { m_grabX = x, m_grabY = y; }
    int32_t GetGrabX() const { return m_grabX; }
    int32_t GetGrabY() const { return m_grabY; }
    bool IsBeingDragged() const { return m_dragging != 0; }
    void SetDragging(bool dragging) { m_dragging = dragging ? 1 : 0; }
    bool IsReleased() const { return m_released != 0; }
    void SetReleased() { m_released = 1; }
    void SetRowIndex(int32_t index) { m_rowIndex = index; }
    void SetLayoutMode(int32_t mode) { m_layoutMode = mode == 1 ? 1 : 0; }
    UIPcGage* GetGauge() const { return m_gauge; }
    // The gauge goes when the member's actor is not in the world.
    void RemoveGauge();

protected:
    CPartyMemberInfo m_member;
    UIPcGage* m_gauge = nullptr;
    int32_t m_rowIndex = -1;
    int32_t m_grabX = 0, m_grabY = 0;
    int32_t m_layoutMode = 0;
    uint8_t m_dragging = 1;
    uint8_t m_released = 0;
};

// The job icon of a party row: drawn greyed for a member who is away; its
// clicks act as clicks on the party and friends window's row under it.
class UIJobIconButton : public UIBitmapButton {
public:
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    void SetOffline(int32_t offline) { m_offline = offline; }
    int32_t GetOffline() const { return m_offline; }

private:
    int32_t m_offline = 0;
};
