#pragma once
// The small notices the packet handlers raise when something happened to the
// character: the 43 x 43 icons of a base level up (21), a job level up (49)
// and quest news (143), each one button whose click opens the window where
// the news is used, and the item-obtained strip (58) near the top of the
// screen with the icon and name of an item just gained, gone five seconds
// after its last item.
#include <cstdint>
#include <string>

#include "clientdata/itemrecord.h"
#include "ui/windows/uiframewnd.h"

class UINotifyLevelUpWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 21;
    static constexpr int32_t kButtonId = 176;
    static constexpr int32_t kSize = 43;

    UINotifyLevelUpWnd() : UIFrameWnd(false) {}
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override {}
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

protected:
    // The picture stem under the basic interface folder.
    virtual const char* Stem() const { return "lv_up"; }
    // Opens the status window (expanded) on top.
    virtual void OnClick();
};

class UINotifyJobLevelUpWnd : public UINotifyLevelUpWnd {
public:
    static constexpr int32_t kWindowId = 49;

protected:
    // Opens the skill tree on top.
    void OnClick() override;
};

class UINotifyQuestWnd : public UINotifyLevelUpWnd {
public:
    static constexpr int32_t kWindowId = 143;

protected:
    const char* Stem() const override { return "quest"; }
    // Opens the quest window on top.
    void OnClick() override;
};

class UINotifyItemObtainWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 58;
    static constexpr int32_t kHeight = 32;
    static constexpr uint32_t kShownMs = 5000;
    // Messages of the senders, in the order they send them.
    enum : int32_t { MSG_IDENTIFIED = 76, MSG_NOTICE = 36, MSG_ITEM = 34 };

    UINotifyItemObtainWnd() : UIFrameWnd(false) {}
    void OnCreate(int32_t, int32_t) override {}
    void OnDraw() override;
    void OnProcess() override;
    // The notice never takes the mouse: clicks reach what lies below.
    bool IsHitTestable() override { return false; }
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The strip's width for a notice text of the given width: the text, the
    // icon and margins, rounded up to whole 28-pixel steps.
    static int32_t WidthForText(int32_t textWidth);

    const std::string& GetNoticeText() const { return m_noticeText; }

private:
    std::string m_itemIdText;
    std::string m_noticeText;
    uint32_t m_startTime = 0;
    ITEM_RECORD m_item;
    int32_t m_count = 0;
    bool m_identified = false;
};

void RegisterNotifyWindows();
