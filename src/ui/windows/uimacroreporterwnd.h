#pragma once
// The bot report window (286): the player lists characters picked in the
// world, or reports an area of ground cells around a clicked cell, to the
// server as macro users. With pick mode on, the game mode hands it the
// clicks on characters (kind 0) or on the ground (kind 1).
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uiframewnd.h"

// One listed character.
struct ReportedUser {
    std::string name;
    int32_t accountId = 0;
    uint16_t job = 0;
};

class UIMacroReporterWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 286;
    static constexpr int32_t kRadiusLimit = 5;
    // Control ids of the pick box, the kind buttons and the close button.
    static constexpr int32_t kPickBox = 197;
    static constexpr int32_t kKindButton = 199;
    static constexpr int32_t kCloseButton = 185;

    ~UIMacroReporterWnd() override;

    // A character of the world by its account id, listed once when it is a
    // player character.
    void AddUser(int32_t accountId);
    // A click on an object in the world while picking characters.
    void AddUserFromPick(uint32_t objectId) { AddUser(static_cast<int32_t>(objectId)); }
    // Reports the cells within the radius around (x, y) (0x0A6C).
    void SendAreaReport(int32_t x, int32_t y, int32_t radius);
    // The radius as the edit field takes it: one digit, at most the limit;
    // anything else leaves it.
    void SetRadiusText(const std::string& text);

    // 0 characters, 1 area.
    int32_t GetKind() const { return m_kind; }
    int32_t GetRadius() const { return m_radius; }
    bool IsPicking() const { return m_pick; }
    const std::vector<ReportedUser>& GetUsers() const { return m_users; }

    // Message 6 with the pick box (its state), a kind button (its value) or
    // the close button.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

private:
    int32_t m_kind = 0;
    int32_t m_radius = 1;
    bool m_pick = false;
    std::vector<ReportedUser> m_users;
};

// Makes window 286 through the window factory.
void RegisterMacroReporterWindow();
