#pragma once
// The party and friends window (window 34): two tabs, the friends tab
// listing the client data's friends and the party tab its party members,
// each row one member with its level and the map it stands on. For now the
// lists and their drawing; the command bar, the row menu, the HP gauges and
// the dragging out of mini party windows are not part of it yet.
#include <cstdint>
#include <string>
#include <vector>

#include "clientdata/partymemberinfo.h"
#include "ui/windows/uiframewnd.h"

class UIMessengerGroupWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 34;
    static constexpr int32_t kFriendsTab = 0, kPartyTab = 1;
    // Rebuild the rows (the client data's reload message), select a tab.
    static constexpr int32_t kRefreshMsg = 23, kTabMsg = 199;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    int32_t GetTab() const { return m_tab; }
    const std::vector<CPartyMemberInfo>& GetRows() const { return m_rows; }
    // The text a row shows: "Lv.<level> <name>(<map>)" in the party tab (no
    // map while the member is away), the name in the friends tab.
    std::string RowText(const CPartyMemberInfo& row) const;

private:
    void Rebuild();

    int32_t m_tab = kPartyTab;
    std::vector<CPartyMemberInfo> m_rows;
};

void RegisterMessengerGroupWindow();
