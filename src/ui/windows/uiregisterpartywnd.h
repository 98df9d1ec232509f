#pragma once
// The party finder's registration window (323): a party leader writes the
// recruitment entry of the own party (level range, wanted roles, a memo)
// and sends it to the agency, as a new entry or as an edit of the one on the
// board. Opened by the board only.
#include <cstdint>
#include <string>
#include <vector>

#include "contents/webservice/advenpartyinfo.h"
#include "ui/windowmessages.h"
#include "ui/windows/uiadvenpartyboardwnd.h"
#include "ui/windows/uiframewnd.h"

class LayoutRecord;
class UIBasicButton;
class UIEditCtrl;

class UIRegisterPartyWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 323;
    static constexpr int32_t kWidth = 220, kHeight = 215;
    static constexpr int32_t kCommandMsg = windowmsg::CONTROL_COMMAND;
    static constexpr int32_t kLayoutRecordMsg = 34;
    static constexpr int32_t kTypeChosenMsg = 39;
    // The confirm button: an edit of the registered entry, or a new one.
    static constexpr int32_t kEditButton = 548, kRegisterButton = 549;

    UIRegisterPartyWnd() : UIFrameWnd(false) {}
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void StoreInfo() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // Fills the fields from an entry (the board's own entry).
    void SetPartyInfo(const CAdvenPartyInfo& entry);

    UIEditCtrl* GetMinLevelField() const { return m_minLevel; }
    UIEditCtrl* GetMaxLevelField() const { return m_maxLevel; }
    UIEditCtrl* GetMemoField() const { return m_memo; }
    UIJobSlotButton* GetRoleBox(size_t role) const { return role < 4 ? m_roles.boxes[role] : nullptr; }
    UIComboBoxDefWnd* GetTypeCombo() const { return m_typeCombo; }
    int32_t GetSelectedType() const { return m_selectedType; }
    UIBasicButton* GetConfirmButton() const { return m_confirm; }
    const std::string& GetLeaderName() const { return m_leaderName; }

private:
    void Register();
    void Close();

    LayoutRecord* m_record = nullptr;
    std::string m_leaderName;
    int32_t m_selectedType = 0;
    std::vector<std::string> m_noticeLines;
    UIEditCtrl* m_minLevel = nullptr;
    UIEditCtrl* m_maxLevel = nullptr;
    UIEditCtrl* m_memo = nullptr;
    AgencyRoleBoxes m_roles;
    UIComboBoxDefWnd* m_typeCombo = nullptr;
    UIBasicButton* m_confirm = nullptr;
};
