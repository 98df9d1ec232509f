#include "ui/windows/uiguildwnd.h"

#include <cstdio>
#include <memory>

#include "ui/controls/uicombobox.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/guildinfo.h"

namespace {

constexpr int32_t kTabCount = 6, kTabWidth = 66, kBodyTop = 41;
constexpr int32_t kRowsTop = 66, kRowPitch = 44, kVisibleRows = 5, kRowX = 6;
constexpr uint32_t kRowColour = 0x000000;

}  // namespace

std::string UIGuildWnd::StripNamelessTag(const std::string& name) {
    const size_t tag = name.find("<NAMELESS>");
    return tag == std::string::npos ? name : name.substr(0, tag);
}

intptr_t UIGuildWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                             intptr_t y) {
    if (message == kRefreshMsg) {
        InvalidateAll();
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void UIGuildWnd::OnDraw() {
    FillBox(0, 17, m_w, 24, dropdown::ChipColour(10, 2));
    for (int32_t i = 0; i < kTabCount; ++i)
        FillBox(1 + kTabWidth * i, 18, 64, 23, dropdown::ChipColour(i == GetTabIndex() ? 2 : 14, i == GetTabIndex() ? 2 : 6));
    DrawTitleBar(false, "", m_w);
    FillBox(0, kBodyTop, m_w, m_h - kBodyTop, dropdown::ChipColour(14, 6));
    FillBox(1, kBodyTop, m_w - 2, m_h - kBodyTop, dropdown::ChipColour(2, 2));
}

std::vector<std::string> UIGuildInfoManageWnd::Lines() const {
    const CGuildInfo& guild = g_guildInfo;
    std::vector<std::string> lines{guild.guildName, StripNamelessTag(guild.masterName),
                                   std::to_string(guild.memberCount) + " / " + std::to_string(guild.totalCount)};
    if (!guild.noticeSubject.empty()) lines.push_back(guild.noticeSubject);
    if (!guild.noticeText.empty()) lines.push_back(guild.noticeText);
    return lines;
}

void UIGuildInfoManageWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    const std::vector<std::string> lines = Lines();
    for (size_t i = 0; i < lines.size(); ++i)
        TextOut(kRowX, kRowsTop + 20 * static_cast<int32_t>(i), lines[i].c_str(), 0, 0, 12, kRowColour);
}

void UIGuildMemberManageWnd::OnCreate(int32_t w, int32_t h) { Resize(w, h); }

intptr_t UIGuildMemberManageWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                         intptr_t x, intptr_t y) {
    if (message == kPositionsMsg) {
        Invalidate();
        return 0;
    }
    return UIGuildWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

std::vector<std::string> UIGuildMemberManageWnd::RowTexts() const {
    std::vector<std::string> rows;
    for (const GUILD_MEMBER_RECORD& member : g_guildInfo.members) {
        char share[32];
        std::snprintf(share, sizeof share, "%.1f%%", static_cast<double>(member.share));
        rows.push_back(StripNamelessTag(member.name) + " | " + member.positionName + " | " + share + " | " +
                       std::to_string(member.contribution));
    }
    return rows;
}

void UIGuildMemberManageWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    const std::vector<std::string> rows = RowTexts();
    for (size_t i = 0; i < rows.size() && i < static_cast<size_t>(kVisibleRows); ++i)
        TextOut(kRowX, kRowsTop + kRowPitch * static_cast<int32_t>(i), rows[i].c_str(), 0, 0, 12, kRowColour);
}

void RegisterGuildWindows() {
    UIWindowMgr::RegisterWindow(UIGuildInfoManageWnd::kWindowId, [] { return std::make_unique<UIGuildInfoManageWnd>(); });
    UIWindowMgr::RegisterWindow(UIGuildMemberManageWnd::kWindowId,
                                [] { return std::make_unique<UIGuildMemberManageWnd>(); });
}
