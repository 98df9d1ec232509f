#include "ui/windows/uimessengergroupwnd.h"

#include <cstdio>
#include <memory>

#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "ui/controls/uicombobox.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int32_t kRowsTop = 17, kPartyRowHeight = 34, kFriendRowHeight = 23, kRowX = 5;
constexpr uint32_t kOfflineColour = 0xA38A86, kLevelColour = 0x493A37;

}  // namespace

void UIMessengerGroupWnd::OnCreate(int32_t w, int32_t h) {
    Resize(w, h);
    Rebuild();
}

intptr_t UIMessengerGroupWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                      intptr_t x, intptr_t y) {
    switch (message) {
        case kRefreshMsg: Rebuild(); return 0;
        case kTabMsg:
            if (wparam == kFriendsTab || wparam == kPartyTab) {
                m_tab = static_cast<int32_t>(wparam);
                Rebuild();
            }
            return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void UIMessengerGroupWnd::Rebuild() {
    m_rows.clear();
    const CClientData* data = InstanceCClientData();
    if (data) {
        const bool party = m_tab == kPartyTab;
        const int32_t count = party ? data->GetPartyMemberCount() : data->GetFriendCount();
        for (int32_t i = 0; i < count; ++i) {
            const CPartyMemberInfo row = party ? data->GetPartyMemberAt(i) : data->GetFriendAt(i);
            if (row.state != 0) m_rows.push_back(row);
        }
    }
    Invalidate();
}

std::string UIMessengerGroupWnd::RowText(const CPartyMemberInfo& row) const {
    if (m_tab == kFriendsTab) return row.charName.empty() ? std::string(MsgStr(581)) : row.charName;
    const CClientData* data = InstanceCClientData();
    std::string name = row.charName;
    if (!row.mapName.empty() && row.offline == 0)
        name += "(" + (data ? data->GetMapDisplayName(row.mapName) : row.mapName) + ")";
    return "Lv." + std::to_string(row.baseLevel) + " " + name;
}

void UIMessengerGroupWnd::OnDraw() {
    DrawTitleBar(false, "", m_w);
    FillBox(0, kRowsTop, m_w, m_h - 38, dropdown::ChipColour(2, 2));
    const int32_t rowHeight = m_tab == kPartyTab ? kPartyRowHeight : kFriendRowHeight;
    int32_t y = kRowsTop + kRowX;
    for (const CPartyMemberInfo& row : m_rows) {
        if (y + rowHeight > m_h - 38) break;
        const std::string text = RowText(row);
        const uint32_t colour = row.offline ? kOfflineColour : kLevelColour;
        TextOut(kRowX + 28, y + 3, text.c_str(), static_cast<int32_t>(text.size()), 0, 12, colour, true);
        y += rowHeight;
    }
}

void RegisterMessengerGroupWindow() {
    UIWindowMgr::RegisterWindow(UIMessengerGroupWnd::kWindowId, [] { return std::make_unique<UIMessengerGroupWnd>(); });
}
