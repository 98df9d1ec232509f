/*
 * Turns the guild's agit ids into a list of names, a two-row menu for one of them and a
 * confirmation box. A right click selects a row and sends the parent a position for the menu. The
 * menu acts on the id given through SetAgitId, and only while g_guildInfo still lists that id. Row
 * 1 sends its mode message at once, while row 0 opens the box, whose OK button sends the other
 * one. Names and costs come from Lua; without a bridge a name is empty and a cost is 0.
 */
#include "ui/windows/uilistboxagit.h"

#include <algorithm>
#include <memory>

#include "base/luabridge.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uitextviewer.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/guildinfo.h"
#include "ui/windows/uiguildwnd.h"

namespace agit {
namespace {

constexpr int32_t kAgitWarMapRefusalMsg = 3633, kAgitConfirmTextMsg = 3631, kAgitBoxTitleMsg = 3640;
// The scripts' name is looked at up to this many characters.
constexpr size_t kAgitNameChars = 256;
constexpr size_t kAgitConfirmTextBytes = 1023;

CLuaBridge* AgitScripts() {
    const CClientData* data = InstanceCClientData();
    return data ? data->GetLuaBridge() : nullptr;
}

// The flag picks which of the agit's two costs the script returns; the result stays 0 when there
// is no bridge to ask.
int32_t AgitCost(int32_t id, bool second) {
    int32_t cost = 0;
    if (CLuaBridge* lua = AgitScripts()) lua->Call("get_agit_costzeny", "db>d", id, second, &cost);
    return cost;
}

// Id 0 counts as not held even if the list contained it, because IdOfRow uses 0 for "no row".
bool GuildHoldsAgit(int32_t id) {
    return id != 0 && std::find(g_guildInfo.idList.begin(), g_guildInfo.idList.end(), id) != g_guildInfo.idList.end();
}

}  // namespace

std::string AgitName(int32_t id) {
    std::string name;
    if (CLuaBridge* lua = AgitScripts()) lua->Call("get_agit_name", "d>s", id, &name);
    if (name.size() > kAgitNameChars) name.resize(kAgitNameChars);
    return name;
}

}  // namespace agit

// ---- The list of agits ----

void UIListBoxAgit::Fill() {
    // Rows and m_rowIds are cleared and filled together, so index n means the same agit in both.
    // With ids 5, 7, 9 and no name for 7, row 0 is 5 and row 1 is 9.
    ClearItems();
    m_rowIds.clear();
    for (int32_t id : g_guildInfo.idList) {
        const std::string name = agit::AgitName(id);
        if (name.empty()) continue;
        AddItem(name.c_str());
        m_rowIds.push_back(id);
    }
    Invalidate();
}

int32_t UIListBoxAgit::IdOfRow(int32_t row) const {
    return row >= 0 && static_cast<size_t>(row) < m_rowIds.size() ? m_rowIds[static_cast<size_t>(row)] : 0;
}

void UIListBoxAgit::OnLBtnDown(int32_t x, int32_t y) {
    if (!m_parent) return;
    UIListBoxCore::OnLBtnDown(x, y);
    m_parent->SendMsg(this, agit::kHideMenuMsg);
}

void UIListBoxAgit::OnRBtnDown(int32_t x, int32_t y) {
    if (!m_parent) return;
    // The left-button handler of the base does the selecting, so a right click picks the row under
    // the pointer before the menu opens for it.
    UIListBoxCore::OnLBtnDown(x, y);
    if (m_selected < 0 || IdOfRow(m_selected) == 0) {
        m_parent->SendMsg(this, agit::kHideMenuMsg);
        return;
    }
    // Keeps the modulo below from dividing by zero when no row height is set.
    const int32_t rowHeight = std::max(1, m_rowHeight);
    // The position is in the parent's coordinates: 3 pixels inside the list's right edge and 2
    // below the top of the clicked row. With 16-pixel rows, y = 37 snaps to 32 and gives m_y + 34.
    m_parent->SendMsg(this, agit::kShowMenuMsg, m_x + m_w - 3, m_y + (y - y % rowHeight) + 2);
}

// ---- The agit menu ----

void UIListBoxAgitMenu::OnMouseHover(int32_t x, int32_t y) {
    int32_t hovered = -1;
    // Space below the second row still counts as row 1: with 16-pixel rows, y = 40 gives 2,
    // clamped to 1. Outside the menu the result is -1.
    if (x >= 0 && x < m_w && y >= 0 && y < m_h) hovered = std::clamp(y / std::max(1, m_rowHeight), 0, 1);
    if (hovered == m_selected) return;
    m_selected = hovered;
    Invalidate();
}

void UIListBoxAgitMenu::OnLBtnDown(int32_t x, int32_t y) {
    UIListBoxCore::OnLBtnDown(x, y);
    // The choice goes through the menu's own SendMsg to RunItem before the parent is told to hide
    // the menu, so the row is read before hiding can clear the selection. A selection of -1 runs
    // nothing.
    SendMsg(this, guildwnd::kMenuChosenMsg, m_selected);
    if (m_parent) m_parent->SendMsg(this, agit::kHideMenuMsg);
}

void UIListBoxAgitMenu::OnDraw() {
    using guildwnd::Chip;
    ClearDC(Chip(6, 6));
    // Filling one pixel inside the cleared area leaves the clear colour as a border.
    FillBox(1, 1, m_w - 2, m_h - 2, Chip(2, 2));
    const struct {
        const char* name;
        bool right, bottom;
    } corners[] = {{"sysboxs_lu", false, false}, {"sysboxs_ld", false, true}, {"sysboxs_ru", true, false},
                   {"sysboxs_rd", true, true}};
    for (const auto& corner : corners) {
        CBitmapRes* picture =
            controls::LoadUIBitmap(guildwnd::UiPicture((std::string("basic_interface\\") + corner.name + ".bmp").c_str()));
        if (!picture) continue;
        DrawBitmap(corner.right ? m_w - picture->m_width : 0, corner.bottom ? m_h - picture->m_height : 0, picture,
                   true);
    }
    const int32_t rowHeight = m_rowHeight > 0 ? m_rowHeight : kRowHeight;
    // Draws at most two rows, matching the two choices RunItem knows and the hover clamp.
    for (int32_t row = 0; row < 2 && row < GetItemCount(); ++row) {
        if (row == m_selected) FillBox(3, rowHeight * row + 1, m_w - 6, rowHeight - 2, Chip(6, 2));
        const std::string& text = GetItem(row);
        TextOut(3, rowHeight * row + 1, text.c_str(), static_cast<int32_t>(text.size()), 0, 12, 0);
    }
}

intptr_t UIListBoxAgitMenu::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                    intptr_t y) {
    if (message != guildwnd::kMenuChosenMsg) return UIListBox::SendMsg(sender, message, wparam, lparam, x, y);
    RunItem(static_cast<int32_t>(wparam));
    return 0;
}

void UIListBoxAgitMenu::RunItem(int32_t row) {
    // The guild may have lost the agit while the menu was open.
    if (!agit::GuildHoldsAgit(m_agitId)) return;
    // The check above compares the full id, but from here on only the low 16 bits are used, for
    // the mode message, the script calls and the box alike: 0x10005 becomes 5.
    const int32_t id = m_agitId & 0xFFFF;
    if (row == 1) {
        guildwnd::SendModeMsg(agit::kModeSecondItemMsg, id);
        return;
    }
    if (row != 0) return;
    const CClientData* data = InstanceCClientData();
    // The war map refusal concerns row 0 only; row 1 has already returned above.
    if (data && data->IsGuildWarMap()) {
        guildwnd::ChatLine(MsgStr(agit::kAgitWarMapRefusalMsg));
        return;
    }
    const std::string name = agit::AgitName(id);
    if (name.empty()) return;
    const int32_t first = agit::AgitCost(id, false), second = agit::AgitCost(id, true);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    auto box = std::make_unique<UIAgitMessageBox>();
    box->Create(FormatMsgCut(agit::kAgitConfirmTextBytes, MsgStr(agit::kAgitConfirmTextMsg), name, first, second),
                UIAgitMessageBox::kWidth, UIAgitMessageBox::kHeight);
    box->Move((windows->GetScreenWidth() - UIAgitMessageBox::kWidth) / 2,
              (windows->GetScreenHeight() - UIAgitMessageBox::kHeight) / 2);
    box->SetAgitId(id);
    box->SetShow(1);
    // The serial must be read before the move below empties the pointer. Keeping a serial instead
    // of a pointer lets LastBox look the box up afresh and return null once it is gone.
    m_lastBoxSerial = box->GetSerial();
    windows->AddWindow(std::move(box));
}

UIAgitMessageBox* UIListBoxAgitMenu::LastBox() const {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? dynamic_cast<UIAgitMessageBox*>(windows->FindWindowBySerial(m_lastBoxSerial)) : nullptr;
}

// ---- The confirmation box ----

void UIAgitMessageBox::Create(const std::string& text, int32_t w, int32_t h) {
    UIWindow::Create(w, h);
    m_text = text;
    auto viewer = std::make_unique<UITextViewer>();
    viewer->CreateAt(10, 22, w - 20, h - 55, 0);
    viewer->SetBackgroundColour(guildwnd::Chip(2, 2));
    // The message carries a raw pointer, so a writable local copy is passed and m_text cannot be
    // changed through it.
    std::string shown = text;
    viewer->SendMsg(this, UITextViewer::MSG_ADD_TEXT, reinterpret_cast<intptr_t>(shown.data()), w / 6);
    AddChild(std::move(viewer));
    const std::string ok = guildwnd::UiPicture("btn_ok"), cancel = guildwnd::UiPicture("btn_cancel");
    UIBitmapButton* okButton = AddBitmapButton(*this, kOkId, ok + ".bmp", ok + "_a.bmp", ok + "_b.bmp", nullptr);
    UIBitmapButton* cancelButton =
        AddBitmapButton(*this, kCancelId, cancel + ".bmp", cancel + "_a.bmp", cancel + "_b.bmp", nullptr);
    // Both buttons are placed from the right edge, and OK doubles its own width, so the two
    // pictures need equal widths. At 40 pixels each in a 310-wide box, OK starts at 220 and Cancel
    // at 265.
    okButton->Move(w - 2 * (okButton->GetWidth() + 5), h - 24);
    cancelButton->Move(w - (cancelButton->GetWidth() + 5), h - 24);
}

void UIAgitMessageBox::OnDraw() {
    DrawTitleBar(false, MsgStr(agit::kAgitBoxTitleMsg), m_w);
    DrawBody(17, m_w, nullptr);
    DrawButtonBar(2, m_w, 1);
}

intptr_t UIAgitMessageBox::SendMsg(UIWindow*, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                   intptr_t y) {
    if (message != controls::kMsgCommand) return kCancelId;
    RecordCommand(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam), static_cast<int32_t>(x),
                  static_cast<int32_t>(y));
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // OK sends the mode message before the box is given up for deletion; Cancel only gives it up.
    // Other ids are recorded and leave the box open.
    if (wparam == kOkId) {
        guildwnd::SendModeMsg(agit::kModeFirstItemMsg, m_agitId);
        if (windows) windows->PostDelete(this);
    } else if (wparam == kCancelId) {
        if (windows) windows->PostDelete(this);
    }
    return kCancelId;
}
