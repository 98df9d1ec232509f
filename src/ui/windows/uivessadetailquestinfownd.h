#pragma once
// The quest detail window (window 322): one quest in full, in one of two
// panes at the same place. The ongoing pane scrolls through the
// description, the hunt targets with their counts, the NPC, two information
// lines and the rewards; the recommended pane shows three text blocks and
// the NPC over the quest's picture. The NPC's picture starts the navigation
// to the NPC when clicked.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/uiscrollwnd.h"
#include "ui/windows/uiframewnd.h"

class CActRes;
class CSprRes;
class UIStaticText;
class UIBitmapButton;

// The quest NPC's sprite; a click guides the player to the NPC.
class UINpcSprWnd : public UIWindow {
public:
    static constexpr int32_t kNaviId = 1002;
    ~UINpcSprWnd() override;
    void OnDraw() override;
    void OnSetCursor(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    // Loads "npc\<name>" and takes the size of its first picture (the given
    // size without one).
    void SetSprite(int32_t width, int32_t height, const std::string& spriteName);
    void SetNaviTarget(const std::string& mapName, int32_t x, int32_t y);
    const std::string& GetMapName() const { return m_mapName; }

private:
    std::string m_mapName;
    CActRes* m_action = nullptr;
    CSprRes* m_sprite = nullptr;
    int32_t m_naviX = 0, m_naviY = 0;
};

class UIOngoingQuestScrollWnd : public UIScrollWnd {
public:
    static constexpr int32_t kSpacing = 18;
    UIOngoingQuestScrollWnd() : UIScrollWnd(342, 322, false) {}
    ~UIOngoingQuestScrollWnd() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    void SetQuest(uint32_t questId);
    void UpdateHuntTexts();
    const std::vector<UIStaticText*>& GetHuntLines() const { return m_huntLines; }
    // Where the line under the description lies (its height plus 48).
    int32_t GetSeparatorY() const { return m_separatorY; }
    UINpcSprWnd* GetNpc() const { return m_npc; }

private:
    std::vector<UIStaticText*> m_huntLines;
    uint32_t m_questId = 0;
    int32_t m_separatorY = 0;
    UINpcSprWnd* m_npc = nullptr;
};

class UIRecommededQuestScrollWnd : public UIScrollWnd {
public:
    UIRecommededQuestScrollWnd() : UIScrollWnd(342, 322, false) {}
    ~UIRecommededQuestScrollWnd() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    void SetQuest(uint32_t questId);
    UINpcSprWnd* GetNpc() const { return m_npc; }

private:
    uint32_t m_questId = 0;
    UINpcSprWnd* m_npc = nullptr;
};

class UIVessaDetailQuestInfoWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 322;
    static constexpr int32_t kWidth = 342, kHeight = 412;
    static constexpr int32_t kRefreshMsg = 23;

    ~UIVessaDetailQuestInfoWnd() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    void ShowQuest(uint32_t questId, bool recommended);

    uint32_t GetQuestId() const { return m_questId; }
    bool IsRecommended() const { return m_recommended; }
    const std::string& GetEndTimeText() const { return m_endTimeText; }
    UIOngoingQuestScrollWnd* GetOngoingPane() const { return m_ongoing; }
    UIRecommededQuestScrollWnd* GetRecommendedPane() const { return m_recommendedPane; }

private:
    UIOngoingQuestScrollWnd* m_ongoing = nullptr;
    UIRecommededQuestScrollWnd* m_recommendedPane = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    uint32_t m_questId = 0;
    std::string m_endTimeText;
    std::string m_picturePath;
    bool m_recommended = false;
};

void RegisterVessaDetailQuestWindow();
