#pragma once
// The homunculus information window (window 113): its name (which may be
// changed once), level, combat values, HP, SP, experience and hunger bars,
// intimacy, and the buttons that release it, open its skills and feed it,
// with its auto-feeding switch.
#include <cstdint>

#include "ui/windows/uiframewnd.h"

class LayoutRecord;
class UIBarGraph4;
class UIBarGraphHomun;
class UIBitmapButton;
class UICheckBox;
class UIEditCtrl2;

class UIHomunInfoWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 113;
    static constexpr int32_t kSkillWnd = 114;
    static constexpr int32_t kReleaseId = 275, kSkillId = 273, kFeedId = 274;
    // The mode messages: a homunculus command, a new name.
    static constexpr int32_t kModeMsgCommand = 184, kModeMsgRename = 185;

    UIHomunInfoWnd();
    ~UIHomunInfoWnd() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void StoreInfo() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    UIEditCtrl2* GetNameEdit() const { return m_nameEdit; }
    UIWindow* GetOpenBox() const;

private:
    void Release();

    UIEditCtrl2* m_nameEdit = nullptr;
    UIBitmapButton* m_lastButton = nullptr;
    UIBarGraphHomun* m_hpBar = nullptr;
    UIBarGraphHomun* m_spBar = nullptr;
    UIBarGraph4* m_expBar = nullptr;
    UIBarGraph4* m_hungerBar = nullptr;
    LayoutRecord* m_layout = nullptr;
    int32_t m_boxSerial = 0;
    UICheckBox* m_autoFeed = nullptr;
};

void RegisterHomunInfoWindow();
