#pragma once
// The bot report window (286): the player lists characters picked in the
// world, or reports an area of ground cells around a clicked cell, to the
// server as macro users. With pick mode on, the game mode hands it the
// clicks on characters (kind 0) or on the ground (kind 1).
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windowlayouts.h"
#include "ui/windows/uiframewnd.h"

class UIBitmapButton;
class UIButton;
class UICheckBox;
class UIEditCtrl;
class UIRadioBtn;
class UIScrollBar;
class UITextButton;

class UIMacroReporterWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 286;
    static constexpr int32_t kRadiusLimit = 5;
    static constexpr int32_t kVisibleRows = 10;
    // Control ids of the pick box, the kind buttons, the close, OK and
    // remove buttons.
    static constexpr int32_t kPickBox = 197;
    static constexpr int32_t kKindButton = 199;
    static constexpr int32_t kCloseButton = 185;
    static constexpr int32_t kOkButton = 329;
    static constexpr int32_t kRemoveButton = 195;

    // One listed player's buttons, children of the window.
    struct Row {
        UIBitmapButton* remove = nullptr;
        UITextButton* name = nullptr;
    };

    ~UIMacroReporterWnd() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnProcess() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    // Size, place, pick mode and list into the window manager's record.
    void StoreInfo() override;

    // A character of the world by its account id, listed once when it is a
    // player character.
    void AddUser(int32_t accountId);
    // A click on an object in the world while picking characters.
    void AddUserFromPick(uint32_t objectId) { AddUser(static_cast<int32_t>(objectId)); }
    // Reports the cells within the radius around (x, y) (0x0A6C).
    void SendAreaReport(int32_t x, int32_t y, int32_t radius);
    // The radius as the edit field takes it: one digit, at most the limit;
    // anything else leaves it. The field shows the radius afterwards.
    void SetRadiusText(const std::string& text);
    // OK: after the confirmation one 0x0A56 per listed player; the list empties.
    void ReportUsers();

    // 0 characters, 1 area.
    int32_t GetKind() const { return m_kind; }
    int32_t GetRadius() const { return m_radius; }
    bool IsPicking() const { return m_pick; }
    const std::vector<ReportedUser>& GetUsers() const { return m_users; }
    const std::vector<Row>& GetRows() const { return m_rows; }
    int32_t GetFirstRow() const { return m_firstRow; }
    bool IsScrollable() const { return m_scrollable; }
    UIBitmapButton* GetOkButton() const { return m_ok; }
    UIEditCtrl* GetRadiusEdit() const { return m_radiusEdit; }

    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

private:
    void Restore(MacroReporterState* state);
    void AddRow(int32_t accountId, const std::string& name);
    void DropRow(size_t index);
    void UpdateScroll();
    // Moves the first row by `by`; the change after clamping.
    int32_t ScrollBy(int32_t by);
    void ShowUserInfo(UIWindow* nameButton, int32_t accountId);

    std::vector<Row> m_rows;
    UIScrollBar* m_scroll = nullptr;
    bool m_scrollable = false;
    int32_t m_firstRow = 0;
    UICheckBox* m_pickBox = nullptr;
    UIBitmapButton* m_ok = nullptr;
    UIRadioBtn* m_kindButtons[2] = {};
    int32_t m_kind = 0;
    UIEditCtrl* m_radiusEdit = nullptr;
    int32_t m_radius = 1;
    MacroReporterState* m_state = nullptr;  // the window manager's
    std::vector<ReportedUser> m_users;
    bool m_pick = false;
    // Removed row buttons, deleted on the next frame (a button may remove its own row).
    std::vector<UIButton*> m_pendingDeletions;
};

// The reported-user window (287): a listed player's name and job beside its row.
class UIMacroUserInfoWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 287;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    bool IsPassThrough() override { return true; }
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    std::string m_name;
    std::string m_jobText;
};

// Makes windows 286 and 287 through the window factory.
void RegisterMacroReporterWindow();
