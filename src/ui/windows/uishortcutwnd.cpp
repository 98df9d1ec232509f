#include "ui/windows/uishortcutwnd.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "base/format.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/clientdatatypes.h"
#include "clientdata/itemrecord.h"
#include "clientdata/skillinfo.h"
#include "gamemode/cooltimermgr.h"
#include "gamemode/statuslists.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"

namespace {

constexpr int32_t kBarShownTableValue = 10;  // user value: the table the bar shows
constexpr int32_t kBarMapWaitValue = 5;      // user value: waiting for the map's acknowledgement
constexpr int32_t kBarSlotCount = UIShortCutWnd::kColumns * UIShortCutWnd::kMaxRows;
// Skill delays that stand for groups of skills.
constexpr int32_t kBarAllPlayerSkillsDelay = 577;
constexpr int32_t kBarCompanionSkillsDelay = 9999;
// Item types used straight away, and the equipment types worn by a use.
constexpr int32_t kBarAskFirstItemId = 12802;
constexpr int32_t kBarMsgAskFirst = 2373;
constexpr int32_t kBarMsgUseTicket = 1226;
constexpr int32_t kBarAmmunitionMask = 0x8000;
// Game-mode messages: use an item, equip, equip ammunition, use a skill.
constexpr int32_t kBarModeUseItem = 27, kBarModeEquip = 19, kBarModeEquipAmmo = 87, kBarModeUseSkill = 113;
constexpr int32_t kBarBoxYes = 171, kBarBoxNo = 172;
// "메시지"
constexpr const char* kBarBoxTitle = "\xb8\xde\xbd\xc3\xc1\xf6";
constexpr uint32_t kBarRowNumberColour = 0x2F4A4A;
constexpr uint32_t kBarBlack = 0x000000, kBarWhite = 0xFFFFFF;
// "유저인터페이스\item\" skill icons, the fallback and the row frame.
constexpr const char* kBarSkillIconFormat = "item\\%s.bmp";
constexpr const char* kBarMissingSkillIcon = "item\\am_berserkpitcher.bmp";
constexpr const char* kBarRowFrame = "Shortcut\\shortcut_frame.bmp";

CClientData* BarData() { return InstanceCClientData(); }

int32_t BarShownTable() {
    const CClientData* data = BarData();
    return data ? data->GetUserValue(kBarShownTableValue) : 0;
}

// A skill slot the character can use: the skill known, its level not 0 and
// at least the slot's level.
bool BarUsableSkill(const SHORTCUT_SLOT& slot, CSkillInfo& skill) {
    const CClientData* data = BarData();
    if (!data) return false;
    skill = data->GetSkillInfo(static_cast<int32_t>(slot.id));
    return skill.kind != 0 && skill.level != 0 && slot.count != 0 && skill.level >= static_cast<int32_t>(slot.count);
}

bool BarIsCompanionSkill(int32_t id) { return CClientData::IsHomunSkill(id) || CClientData::IsMercSkill(id); }

void BarForgetClockKey(int32_t skillId, int32_t key) {
    for (SkillDelayEntry& entry : g_skillDelayList) {
        if (entry.id != skillId) continue;
        std::erase_if(entry.shortcutClocks, [key](const CCooltimer& c) { return c.key == key; });
        return;
    }
}

}  // namespace

UIShortCutWnd::UIShortCutWnd() : UIFrameWnd(false) {}

void UIShortCutWnd::OnCreate(int32_t w, int32_t) {
    if (UIBitmapButton* close = MakeCloseButton("F12", w)) close->Move(w - 10, 0);
    m_slots.fill(nullptr);
    RefreshSlots();
}

intptr_t UIShortCutWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                intptr_t y) {
    switch (message) {
        case kCommandMsg:
            if (wparam == kCloseButtonId)
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetWindowShow(kWindowId, 0);
            return 0;
        case MSG_ROWS: ApplyRows(); return 0;
        case MSG_REFRESH: RefreshSlots(); return 0;
        case MSG_LAYOUT: {
            m_layout = reinterpret_cast<LayoutRecord*>(wparam);
            if (!m_layout) return 0;
            m_layout->Check(ScreenLayoutContext());
            Resize(m_w, m_layout->H());
            m_rows = std::clamp(m_layout->H() / kRowHeight, 1, kMaxRows);
            RefreshSlots();
            Move(m_layout->X(), std::max(0, m_layout->Y()));
            return 0;
        }
        case MSG_USE: UseSlot(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam)); return 0;
        case MSG_ROTATE: Rotate(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam)); return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void UIShortCutWnd::StoreInfo() {
    if (!m_layout) return;
    m_layout->X() = m_x;
    m_layout->Y() = m_y;
    m_layout->W() = m_w;
    m_layout->H() = m_h;
}

void UIShortCutWnd::ApplyRows() {
    const int32_t h = kRowHeight * m_rows;
    if (h != m_h) Resize(m_w, h);
}

void UIShortCutWnd::RefreshSlots() {
    CClientData* data = BarData();
    if (!data) return;
    const int32_t table = BarShownTable();
    for (int32_t v = 0; v < kBarSlotCount; ++v) {
        if (table != 0 && table != 1) continue;
        const int32_t index = data->GetShortcutSlotIndex(v, table);
        if (index < 0 || index >= kBarSlotCount) continue;
        SHORTCUT_SLOT& slot = (table == 0 ? data->m_shortcutSlots : data->m_shortcutSlots2)[static_cast<size_t>(index)];
        m_slots[static_cast<size_t>(v)] = &slot;
        if (slot.type == 0 || slot.id == 0) continue;
        const int32_t id = static_cast<int32_t>(slot.id);
        CSkillInfo skill = data->m_skillBundle.GetSkillInfo(id);
        if (skill.kind == 0) {
            BarForgetClockKey(id, v);
            skill = data->FindHomunSkillInfo(id);
            if (skill.kind == 0) skill = data->FindMercSkillInfo(id);
            if (skill.kind == 0) skill = data->FindGuildSkillInfo(id);
            if (skill.kind == 0) continue;
        }
        // A slot without a chosen use level follows the skill's level.
        if (skill.level != 0 && data->GetSkillUseLevel(id) == 0) slot.count = static_cast<uint16_t>(skill.level);
    }
    Invalidate();
}

void UIShortCutWnd::OnProcess() {
    // The clocks move: the bar is drawn again every frame.
    Invalidate();
}

void UIShortCutWnd::OnDraw() {
    CClientData* data = BarData();
    CBitmapRes* frame = controls::LoadUIBitmap(controls::UIPath(kBarRowFrame));
    for (int32_t r = 0; r < m_rows; ++r) DrawBitmap(0, kRowHeight * r, frame, false);
    g_shortcutSkillIcons.clear();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    for (int32_t r = 0; r < m_rows && data; ++r) {
        for (int32_t c = 0; c < kColumns; ++c) {
            const int32_t v = c + kColumns * r;
            const SHORTCUT_SLOT* slot = m_slots[static_cast<size_t>(v)];
            if (!slot || slot->id == 0) continue;
            const int32_t x = IconX(c), y = IconY(r);
            int32_t number = 0;
            if (slot->type != 0) {
                CSkillInfo skill;
                if (!BarUsableSkill(*slot, skill)) continue;
                const std::string name = lua ? skill.GetSkillIdName(*lua) : std::string();
                CBitmapRes* icon = controls::LoadUIBitmap(controls::UIPath(FormatStdString(kBarSkillIconFormat, name.c_str()).c_str()));
                if (!icon) icon = controls::LoadUIBitmap(controls::UIPath(kBarMissingSkillIcon));
                g_shortcutSkillIcons.push_back({skill.id, v, x, y});
                DrawBitmap(x, y, icon, true);
                number = slot->count;
            } else {
                const ITEM_RECORD item = data->FindInventoryItemByItemId(static_cast<int32_t>(slot->id), true);
                if (item.itemIdText.empty()) continue;
                DrawItemIcon(x, y, item, true);
                number = item.count;
            }
            if (number == 0) continue;
            const std::string text = std::to_string(number);
            TextOutOutlinedRight(x + 27, y + 17, text.c_str(), static_cast<int32_t>(text.size()), kBarBlack, kBarWhite, 0,
                                 11);
        }
    }
    for (int32_t r = 0; r < m_rows; ++r) {
        const std::string label = std::to_string(r + 1);
        TextOut(6, kRowHeight * r + 13, label.c_str(), static_cast<int32_t>(label.size()), 0, 11, kBarRowNumberColour);
    }
    DrawClocks();
}

void UIShortCutWnd::DrawClocks() {
    CCooltimerMgr* clocks = InstanceCCooltimerMgr();
    const uint32_t now = GameClockNow();
    // Entries whose period is over go with their clocks.
    std::erase_if(g_skillDelayList, [now](const SkillDelayEntry& e) { return static_cast<int32_t>(e.endTime - now) <= 0; });
    int32_t screenX = 0, screenY = 0;
    GetScreenPos(screenX, screenY);
    for (SkillDelayEntry& entry : g_skillDelayList) {
        for (const SkillIconPlace& icon : g_shortcutSkillIcons) {
            const bool matches = entry.id == icon.skillId ||
                                 (entry.id == kBarAllPlayerSkillsDelay && !CClientData::IsHomunSkill(icon.skillId)) ||
                                 (entry.id == kBarCompanionSkillsDelay && BarIsCompanionSkill(icon.skillId));
            if (!matches) continue;
            const bool shown = std::any_of(entry.shortcutClocks.begin(), entry.shortcutClocks.end(),
                                           [&icon](const CCooltimer& c) { return c.key == icon.key; });
            if (shown) continue;
            entry.shortcutClocks.emplace_back(icon.key, icon.x, icon.y, static_cast<uint32_t>(entry.totalTime),
                                              entry.endTime - static_cast<uint32_t>(entry.totalTime), 0u, 0);
        }
        if (!clocks) continue;
        for (CCooltimer& clock : entry.shortcutClocks)
            clocks->DrawCooltimer(0, 0, 12, 12, clock, kRowHeight * m_rows + 4, screenX, screenY);
    }
}

void UIShortCutWnd::UseSlot(int32_t column, int32_t row) {
    CClientData* data = BarData();
    if (!data || data->GetUserValue(kBarMapWaitValue) >= 1) return;
    if (column < 0 || column >= kColumns || row < 0 || row >= kMaxRows) return;
    const SHORTCUT_SLOT* slot = m_slots[static_cast<size_t>(column + kColumns * row)];
    if (!slot || slot->id == 0) return;
    if (slot->type != 0) {
        CSkillInfo skill;
        if (BarUsableSkill(*slot, skill))
            controls::SendModeMsg(kBarModeUseSkill, reinterpret_cast<intptr_t>(&skill), slot->count);
        return;
    }
    const ITEM_RECORD item = data->FindInventoryItemByItemId(static_cast<int32_t>(slot->id), true);
    if (item.itemIdText.empty()) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    auto ask = [windows](const std::string& text) {
        return windows ? windows->ShowModalMessageBox(text, 1, 1, 1, 0, kBarBoxTitle, 280, 120, 0) : kBarBoxNo;
    };
    switch (item.type) {
        case 0: case 1: case 2:
            if (item.GetItemId() == kBarAskFirstItemId && ask(MsgStr(kBarMsgAskFirst)) == kBarBoxNo) return;
            controls::SendModeMsg(kBarModeUseItem, item.index, 0);
            return;
        case 18: {
            if (data->m_statusValue4 < 0) return;
            std::string fullName;
            item.MakeFullName(fullName);
            if (ask(FormatMsg(MsgStr(kBarMsgUseTicket), fullName.c_str())) == kBarBoxYes)
                controls::SendModeMsg(kBarModeUseItem, item.index, 0);
            return;
        }
        case 10: case 16: case 17: case 19:
            if (item.wornLocation == kBarAmmunitionMask)
                controls::SendModeMsg(kBarModeEquipAmmo, item.index, static_cast<intptr_t>(item.wearLocation));
            return;
        default:
            if (item.wearLocation != 0 && item.wornLocation == 0 && item.isIdentified != 0)
                controls::SendModeMsg(kBarModeEquip, item.index, static_cast<intptr_t>(item.wearLocation));
            return;
    }
}

void UIShortCutWnd::Rotate(int32_t rows, int32_t table) {
    const int32_t n = rows < 4 ? rows : rows % 4;
    if (n < 1) return;
    CClientData* data = BarData();
    if (data && (table == 0 || table == 1)) {
        int32_t& shift = data->m_shortcutPageShift[static_cast<size_t>(table)];
        shift += n;
        if (shift >= 4) shift -= 4;
    }
    const uint32_t now = GameClockNow();
    std::erase_if(g_skillDelayList, [now](const SkillDelayEntry& e) { return static_cast<int32_t>(e.endTime - now) <= 0; });
    for (SkillDelayEntry& entry : g_skillDelayList) {
        for (CCooltimer& clock : entry.shortcutClocks) {
            clock.key -= kColumns * n;
            clock.y -= kRowHeight * n;
            if (clock.key < 0) {
                clock.key += kBarSlotCount;
                clock.y += kRowHeight * kMaxRows;
            }
        }
    }
    RefreshSlots();
}

void RegisterShortCutWindow() {
    UIWindowMgr::RegisterWindow(UIShortCutWnd::kWindowId, [] { return std::make_unique<UIShortCutWnd>(); });
}
