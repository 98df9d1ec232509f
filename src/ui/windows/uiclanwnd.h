#pragma once
// The clan information window (237): what the client knows of the player's
// clan (names, numbers, map, emblem, illustration and the clans it stands
// with or against), read from the clan information manager. The tabbed
// frame is shared by clan windows; the information tab is the one there is.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uiframewnd.h"

class CBitmapRes;
class LayoutRecord;
class UIStaticText;

class UIClanWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWidth = 400, kHeight = 317;

    void StoreInfo() override;
    void OnCreate(int32_t w, int32_t h) override = 0;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    // The tab's own kind (0: the information tab).
    virtual int32_t GetTabKind() = 0;

    LayoutRecord* GetPlacement() const { return m_placement; }

protected:
    LayoutRecord* m_placement = nullptr;
    UIStaticText* m_tabLabel = nullptr;
};

class UIClanInfoManageWnd : public UIClanWnd {
public:
    static constexpr int32_t kWindowId = 237;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override { UIFrameWnd::OnLBtnDown(x, y); }
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    int32_t GetTabKind() override { return 0; }

    // A text of the tab and where it is drawn.
    struct Line {
        int32_t x, y;
        std::string text;
        bool operator==(const Line&) const = default;
    };
    // Every text the tab draws: the clan's names, numbers and map, the
    // captions, and at most three relations of each kind.
    std::vector<Line> TextLines() const;

    void LoadEmblem();
    const CBitmapRes* GetEmblem() const { return m_emblem; }
    // The map name as looked up: ".gat" becomes ".rsw".
    static std::string MapLookupName(const std::string& mapName);
    // The clan's picture and its x (the fallback stands at 50 without a clan).
    std::string IllustrationPath(int32_t* x) const;

private:
    CBitmapRes* m_emblem = nullptr;
};

void RegisterClanWindow();
