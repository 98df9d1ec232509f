#pragma once
// The guild window's first tab: the guild's name, master, counts, further
// numbers, its emblem, its allied and hostile guilds and its agits. The
// master also uploads a new emblem from the emblem folder, disbands the
// guild and ends relations from a context menu.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/windows/uiguildwnd.h"

class UIListBoxAgit;
class UIListBoxAgitMenu;

class UIGuildInfoManageWnd : public UIGuildWnd {
public:
    static constexpr int32_t kWindowId = 60;
    static constexpr int32_t kEmblemId = 262, kDisbandId = 433, kAgitListId = 542, kAgitMenuId = 543;
    // The command of the relation menu's one entry.
    static constexpr int32_t kEndRelationCommand = 27;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    int32_t GetTabIndex() const override { return 0; }

    // The folder the emblem files are listed from and uploaded out of
    // (beside the program).
    static std::filesystem::path EmblemFolder();
    const std::vector<std::string>& EmblemFiles() const { return m_emblemFiles; }
    int32_t SelectedAlly() const { return m_selectedAlly; }
    int32_t SelectedEnemy() const { return m_selectedEnemy; }
    UIListBoxAgit* AgitList() const { return m_agitList; }
    UIListBoxAgitMenu* AgitMenu() const { return m_agitMenu; }
    UIBitmapButton* EmblemButton() const { return m_editEmblemButton; }
    UIBitmapButton* DisbandButton() const { return m_disbandButton; }

private:
    void PlaceMasterButtons();
    void ChooseEmblem();
    void UploadEmblem(intptr_t index);
    void OpenRelationMenu();
    void EndRelation();
    void HideAgitMenu();
    // The guild id of the relation's row-th entry (the first three count); 0 when none.
    static int32_t RelationGuildAt(int32_t relation, int32_t row);

    UIBitmapButton* m_editEmblemButton = nullptr;
    UIBitmapButton* m_disbandButton = nullptr;
    std::vector<std::string> m_emblemFiles;
    std::vector<guildwnd::MenuEntry> m_menuEntries;
    int32_t m_emblemGuildId = 0;
    int32_t m_selectedAlly = -1;
    int32_t m_selectedEnemy = -1;
    UIListBoxAgit* m_agitList = nullptr;
    UIListBoxAgitMenu* m_agitMenu = nullptr;
};
