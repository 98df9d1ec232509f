#pragma once
// The small windows that help a player found and run a guild: the guide
// (window 212) with its help, create-guild and OK buttons; the name box in
// its two uses, naming a new guild (213) and typing the guild's name again
// to disband it (215); and the guild tips (214).
#include <cstdint>
#include <string>

#include "ui/windows/uiframewnd.h"

class LayoutRecord;
class UIEditCtrl;
class UITextViewer;

class UIGuildHelperWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 212;
    static constexpr int32_t kHelpId = 327, kCreateId = 432;

    void StoreInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

private:
    // The name box stands beside the guide.
    void PlaceNameBox(UIWindow& nameBox) const;

    LayoutRecord* m_record = nullptr;
};

class UICreateGuildWnd : public UIGuildHelperWnd {
public:
    static constexpr int32_t kCreateWindowId = 213, kDisbandWindowId = 215;
    static constexpr int32_t kNameChars = 23;

    // Variant 0 names a new guild; 1 confirms disbanding.
    explicit UICreateGuildWnd(int32_t variant) : m_variant(variant) {}

    void StoreInfo() override {}
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t, int32_t) override {}
    void OnMouseMove(int32_t, int32_t) override {}
    void OnLBtnUp(int32_t, int32_t) override {}
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    UIEditCtrl* NameEdit() const { return m_nameEdit; }
    int32_t Variant() const { return m_variant; }

private:
    void SendName();
    int32_t OwnWindowId() const { return m_variant == 0 ? kCreateWindowId : kDisbandWindowId; }

    int32_t m_variant = 0;
    UIEditCtrl* m_nameEdit = nullptr;
};

class UIGuildTipWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 214;
    static constexpr int32_t kWrapWidth = 50;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    UITextViewer* Viewer() const { return m_viewer; }
    // The lines handed to the viewer, in file order.
    int32_t LineCount() const { return m_lineCount; }

private:
    UITextViewer* m_viewer = nullptr;
    int32_t m_lineCount = 0;
};
