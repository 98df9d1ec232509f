/*
 * Shows one skill's description in a window that grows with its text. A kMsgShow message reaches
 * Show, which asks the data script for the text, hands it to the viewer child made by OnCreate and
 * sets both heights from the resulting line count. The skill id is remembered, so asking for the
 * same skill again skips the reload.
 */
#include "ui/windows/uiskilldescribewnd.h"

#include <memory>
#include <string>
#include <vector>

#include "base/clientinfo.h"
#include "base/luabridge.h"
#include "clientdata/clientdata.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uitextviewer.h"
#include "ui/language.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"

namespace {
constexpr int32_t kDescribeRow = 18, kDescribeLineBytes = 35;
constexpr uint32_t kDescribeGrey = 0xFFC3C3C3u, kDescribeWhite = 0xFFFFFFFFu;
}  // namespace

void UISkillDescribeWnd::OnCreate(int32_t w, int32_t h) {
    auto viewer = std::make_unique<UITextViewer>();
    viewer->CreateAt(3, 3, w - 6, h - 6, 0);
    viewer->SetBackgroundColour(SkinChipFill(2, 2));
    m_viewer = viewer.get();
    AddChild(std::move(viewer));
    m_close = MakeCloseButton("ESC", 0);
}

void UISkillDescribeWnd::OnDraw() {
    ClearDC(controls::kColorKey);
    DrawRoundRect(0, 0, m_w, m_h, kDescribeGrey);
    DrawRoundRect(2, 2, m_w - 4, m_h - 4, kDescribeWhite);
}

// The close button is moved before the early return, so a click on a skill already shown by hover
// brings the button back from its parked place at -100.
void UISkillDescribeWnd::Show(int32_t skillId, intptr_t a, intptr_t b, intptr_t hover) {
    if (m_close) m_close->Move(hover != 0 ? -100 : m_w - 14, hover != 0 ? -100 : 3);
    if (skillId == m_skillId || !m_viewer) return;
    m_skillId = skillId;
    m_viewer->ClearItems();
    CClientData* data = InstanceCClientData();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    std::string text;
    // The flag is 1 only for a hover whose two values are both zero.
    const int32_t brief = a == 0 && b == 0 && hover == 1 ? 1 : 0;
    // The script's text wraps by the viewer's pixels; the fallback line by bytes.
    bool pixelWrap = true;
    if (lua && lua->Call("GetSkillDescript", "ddd>s", data->m_playerJob, skillId, brief, &text)) {
        text = (g_language ? g_language->GetCharsetTag(0) : std::string()) + text;
    } else {
        text = "Unknown Skill";
        pixelWrap = false;
    }
    // The message takes the text as an address, so it gets a NUL-terminated buffer that lives
    // until Show returns.
    std::vector<char> copy(text.begin(), text.end());
    copy.push_back('\0');
    m_viewer->SendMsg(this, UITextViewer::MSG_ADD_TEXT, reinterpret_cast<intptr_t>(copy.data()), kDescribeLineBytes,
                      0, pixelWrap ? 1 : 0);
    const int32_t lines = m_viewer->GetItemCount();
    // Five lines give a viewer 94 high in a window 100 high; the viewer starts at 3, so 3 pixels
    // stay free below it too.
    m_viewer->Resize(m_viewer->GetWidth(), kDescribeRow * lines + 4);
    Resize(m_w, kDescribeRow * lines + 10);
    Invalidate();
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->BringToTop(this);
}

intptr_t UISkillDescribeWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                     intptr_t y) {
    if (message == kMsgShow) {
        // Compared before Show runs, because Show overwrites m_skillId with the new id.
        const bool same = static_cast<int32_t>(wparam) == m_skillId;
        Show(static_cast<int32_t>(wparam), lparam, x, y);
        return same ? -1 : 0;
    }
    if (message == kCommandMsg) {
        if (wparam == kCloseButtonId)
            if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterSkillDescribeWindow() {
    UIWindowMgr::RegisterWindow(UISkillDescribeWnd::kWindowId, [] { return std::make_unique<UISkillDescribeWnd>(); });
}
