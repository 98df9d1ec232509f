#pragma once
// The mercenary information window (window 125): its kind as the title, name,
// level, combat values, HP and SP, when its contract ends, its faith, calls
// and kills, and the buttons that dismiss it and open its skills.
#include <cstdint>
#include <string>

#include "ui/windows/uiframewnd.h"

class LayoutRecord;
class UIBarGraphPlayer;
class UIBitmapButton;

class UIMerInfoWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 125;
    static constexpr int32_t kSkillWnd = 126;
    static constexpr int32_t kDismissId = 334, kSkillId = 333;
    static constexpr int32_t kModeMsgCommand = 186;

    UIMerInfoWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void StoreInfo() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The contract's end as the message string's time format gives it, in
    // local time; empty when the format does not make a time text.
    static std::string ExpiryText(int64_t expiry);

private:
    void Dismiss();

    UIBitmapButton* m_lastButton = nullptr;
    UIBarGraphPlayer* m_hpBar = nullptr;
    UIBarGraphPlayer* m_spBar = nullptr;
    LayoutRecord* m_layout = nullptr;
};

void RegisterMerInfoWindow();
