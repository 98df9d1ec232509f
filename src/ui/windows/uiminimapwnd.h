#pragma once
// The mini-map window (273): the current map's picture at 512 x 512 with the
// player's head, the boss, party and guild members, warps, the town
// facilities and quest marks (a click guides the player there) and up to 20
// memo points of the player's own. The game mode moves the markers with
// messages 465 to 470; the memo points come from the map's memo file.
#include <cstdint>
#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ui/windows/uiframewnd.h"

class UIBitmapButton;
class UICheckBox;
class UIHeadsprButton;
class LayoutRecord;

namespace minimapwnd {

// Where the map's south-west corner lies in the window and how many pixels a
// cell is; a map of no size has no mapping and places every mark out of sight.
struct Mapping {
    float scale = 0.0f;
    float offsetX = 2.0f, offsetY = 531.0f;
    bool valid = false;
};
Mapping MapOf(int32_t mapWidth, int32_t mapHeight);
// The top-left pixel of a mark of half-size k on the cell, in float32 and
// truncated toward zero, as the picture is letterboxed.
std::pair<int32_t, int32_t> PlaceCell(const Mapping& mapping, int32_t x, int32_t y, int32_t halfSize);

}  // namespace minimapwnd

class UIMiniMapWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 273;
    enum : int32_t {
        ID_SHOW_FACILITY = 178, ID_PLAYER = 184, ID_BOSS = 189, ID_MEMO = 340, ID_SHOW_QUEST = 345,
        ID_SHOW_MEMBER = 357, ID_FIRST_MEMO_POINT = 551, ID_LAST_MEMO_POINT = 570, ID_FIRST_FACILITY = 1000,
        ID_LAST_FACILITY = 1999, ID_FIRST_QUEST = 2001,
    };
    // The game mode's messages: the player's and the boss's cell, one member
    // mark, a kind's mark count, one quest mark, the map changed.
    enum : int32_t {
        MSG_PLAYER_CELL = 465, MSG_BOSS_CELL = 466, MSG_MEMBER = 467, MSG_MEMBER_COUNT = 468, MSG_QUEST_MARK = 469,
        MSG_RESET_ICONS = 470,
    };
    static constexpr int32_t kMapLeft = 2, kMapTop = 19, kMapSize = 512;
    static constexpr int32_t kHidden = -100;

    UIMiniMapWnd();
    ~UIMiniMapWnd() override;

    void StoreInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnSetCursor(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // Places the memo points from the map's memo file; the number placed.
    int32_t LoadMemoFile();
    // The memo file of the map shown.
    std::string MemoFilePath() const;

    const minimapwnd::Mapping& GetMapping() const { return m_mapping; }
    bool IsPlacingMemo() const { return m_placingMemo; }
    UIHeadsprButton* GetPlayerMarker() const { return m_player; }
    UIBitmapButton* GetBossMarker() const { return m_boss; }
    UIBitmapButton* GetMemoPoint(int32_t index) const;
    const std::map<int32_t, UIBitmapButton*>& GetFacilityIcons() const { return m_facilityIcons; }
    const std::map<int32_t, UIBitmapButton*>& GetQuestIcons() const { return m_questIcons; }
    const std::vector<std::pair<int32_t, int32_t>>& GetMarks(int32_t kind) const { return m_marks[kind]; }

private:
    void MakeTownInfoIcons();
    void AddQuestIcon(int32_t effect, int32_t type, int32_t x, int32_t y);
    void RemoveIcons();
    void EnableAll(const std::map<int32_t, UIBitmapButton*>& icons, bool enable);
    void Navigate(int32_t controlId);
    void DeleteMemo(int32_t index);
    void MoveToCell(UIWindow* marker, int32_t x, int32_t y, int32_t halfSize);

    LayoutRecord* m_layout = nullptr;  // the manager's record (not owned)
    minimapwnd::Mapping m_mapping;
    std::vector<UIBitmapButton*> m_memoPoints;
    std::vector<int32_t> m_memoLines;  // the file line of each placed memo point
    bool m_placingMemo = false;
    UICheckBox* m_showQuest = nullptr;
    UICheckBox* m_showFacility = nullptr;
    UICheckBox* m_showMember = nullptr;
    UIHeadsprButton* m_player = nullptr;
    UIBitmapButton* m_boss = nullptr;
    std::map<int32_t, UIBitmapButton*> m_facilityIcons;
    std::map<int32_t, UIBitmapButton*> m_questIcons;
    std::map<int32_t, std::pair<int32_t, int32_t>> m_questCells;
    // The marks shown (effect, type, cell): the game mode sends all its marks
    // again on every change, and each stays one icon.
    std::set<std::array<int32_t, 4>> m_questMarksShown;
    std::vector<std::pair<int32_t, int32_t>> m_marks[3];
};

// The memo edit window (274): the text of a new memo, saved at the place the
// player clicked on the mini-map.
class UIEditCtrl;

class UIEditctrlWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 274;
    static constexpr int32_t kOkId = 168;
    static constexpr int32_t kMaxTextBytes = 20;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    UIEditCtrl* GetEdit() const { return m_edit; }

private:
    void AppendMemo();

    UIEditCtrl* m_edit = nullptr;
};

// Where the next memo goes (mini-map window pixels), kept at program level:
// the mini-map writes it on the click, the edit window reads it on OK.
struct PendingMemoPlace {
    int32_t x = 0, y = 0;
};
extern PendingMemoPlace g_pendingMemoPlace;

void RegisterMiniMapWindows();
