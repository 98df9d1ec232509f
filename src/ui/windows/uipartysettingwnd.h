#pragma once
// The party's options (window 53 with party members; window 53 without
// them for a party about to be made under a name already given; window 207,
// the making form with a name field): how experience is shared and how
// items are picked up and handed out. Only the leader changes them, and
// only a change goes to the server. The invitation window (208) asks for a
// character's name to invite.
#include <array>
#include <cstdint>
#include <string>

#include "ui/windows/uiframewnd.h"

class UIEditCtrl;
class UIRadioBtn;
class LayoutRecord;

class UIPartySettingWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 53, kMakeWindowId = 207;
    static constexpr int32_t kOkId = 168, kCancelId = 169, kRadioId = 199;
    static constexpr int32_t kPartyHeight = 245, kOptionsHeight = 180, kMakeHeight = 220;
    enum Group : int32_t { kExperience = 0, kPickup = 1, kDistribution = 2 };

    UIPartySettingWnd() : UIFrameWnd(false) {}
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void StoreInfo() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    int32_t GetChoice(Group group) const { return m_choices[group]; }
    UIRadioBtn* GetRadio(Group group, int32_t index) const { return m_radios[group][index]; }
    UIEditCtrl* GetNameEdit() const { return m_nameEdit; }
    int32_t GetFormOffset() const { return m_formOffset; }

private:
    void LoadChoices(bool firstLook);
    void SelectRadios();
    void OnOk();
    void OnRadio(UIWindow* sender);

    std::array<int32_t, 3> m_choices = {};
    std::array<std::array<UIRadioBtn*, 2>, 3> m_radios = {};
    UIEditCtrl* m_nameEdit = nullptr;
    int32_t m_formOffset = 5;
    LayoutRecord* m_layout = nullptr;
};

class UIPartyInvitationToWnd : public UIPartySettingWnd {
public:
    static constexpr int32_t kWindowId = 208;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    UIEditCtrl* GetInviteEdit() const { return m_inviteEdit; }

private:
    UIEditCtrl* m_inviteEdit = nullptr;
};

void RegisterPartySettingWindows();
