/*
 * Builds one party booking registration and sends it to the server. OnCreate makes the controls,
 * fills the combos and creates the job check boxes of all groups, of which one group shows at a
 * time. Combo choices come back through SendMsg, which keeps the region and map index and switches
 * the visible group. The OK button runs Register, which reads the ticks, the level and the place,
 * answers bad input with a message box and otherwise sends the packet.
 */
#include "ui/windows/uiseekpartymbwnd.h"

#include <memory>

#include "base/bytewriter.h"
#include "base/luabridge.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uicomboboxwnd.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uitoggle.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiadvenpartyboardwnd.h"

namespace {

constexpr uint16_t kRegisterPacket = 0x0802;
constexpr int32_t kMbTitleMsg = 1688, kMbLevelTipMsg = 1949;
constexpr int32_t kMbNoJobMsg = 1768, kMbTooManyJobsMsg = 1769, kMbLevelLettersMsg = 1770;
// The client formats the count refusal into a buffer of 100 bytes.
constexpr size_t kMbTooManyJobsText = 99;
constexpr int32_t kMbJobBoxW = 110, kMbJobBoxH = 12, kMbJobLeftX = 54, kMbJobRightX = 180, kMbJobTop = 99,
                  kMbJobStep = 25, kMbJobColumnRows = 8;
constexpr int32_t kMbMinimizedHeight = 17, kMbBodyBottom = 38;
constexpr uint32_t kMbComboText = 0x000000;

}  // namespace

void UISeekPartyMBWnd::OnCreate(int32_t w, int32_t h) {
    Resize(w, h);
    partybooking::AddTitle(*this, w, MsgStr(kMbTitleMsg));
    MakeCloseButton(nullptr, w);
    MakeMiniButton(nullptr, w);
    partybooking::AddLabel(*this, "LEVEL", 10, 23);
    partybooking::AddLabel(*this, "MAP", 10, 45);
    partybooking::AddLabel(*this, "JOB", 10, 70);
    partybooking::AddStateButton(*this, kOkButton, "btn_ok", w - 93, h - 24);
    partybooking::AddStateButton(*this, kCancelButton, "btn_cancel", w - 46, h - 24);
    CreateJobCheckBoxes();
    m_levelEdit = partybooking::AddLevelEdit(*this, 50, 20);
    m_levelEdit->m_tooltip = MsgStr(kMbLevelTipMsg);
    m_groupCombo = partybooking::AddCombo(*this, 50, 68, 150);
    m_regionCombo = partybooking::AddCombo(*this, 50, 43, 100);
    m_mapCombo = partybooking::AddCombo(*this, 155, 43, 190);
    // LoadPlaces needs the region and map combos to exist already, as it fills the first and,
    // through SendMsg, the second.
    LoadPlaces();
    InitJobGroupCombo();
}

void UISeekPartyMBWnd::CreateJobCheckBoxes() {
    for (size_t g = 0; g < partybooking::kJobGroups.size(); ++g) {
        const partybooking::JobGroup& group = partybooking::kJobGroups[g];
        for (int32_t i = 0; i < group.count; ++i) {
            const int32_t value = group.first + i;
            const int32_t x = i < kMbJobColumnRows ? kMbJobLeftX : kMbJobRightX;
            // Entries 0 to 7 fill the left column and later ones go to the right: entry 9 lands at
            // x 180, y 99 + 25 * 1 = 124.
            const int32_t y = kMbJobTop + kMbJobStep * (i < kMbJobColumnRows ? i : i - kMbJobColumnRows);
            auto box = std::make_unique<UICheckBox>();
            box->Create(kMbJobBoxW, kMbJobBoxH);
            box->SetBitmapAndText(controls::UIPath("checkbox_1.bmp").c_str(), controls::UIPath("checkbox_0.bmp").c_str(),
                                  PartyBookingJobName(value));
            box->Move(x, y);
            box->SetCheckNoNotify(0);
            // Boxes start hidden and disabled, because the groups share the same places on the
            // window; ShowJobGroup reveals one group.
            box->SetHidden(true);
            box->SetDisabled(1);
            // The map keeps a plain pointer for lookups while AddChild takes the ownership, so the
            // pointer has to be taken before the move empties box.
            m_boxes[g][value] = box.get();
            AddChild(std::move(box));
        }
    }
    ShowJobGroup(0);
}

// A repeated or out-of-range group changes nothing. Only visibility and the disabled state are
// touched, so ticks in a group that is no longer shown survive and still count in Register.
void UISeekPartyMBWnd::ShowJobGroup(int32_t group) {
    if (group == m_shownGroup || group < 0 || group >= static_cast<int32_t>(m_boxes.size())) return;
    if (m_shownGroup != -1) {
        for (auto& boxes : m_boxes)
            for (auto& [value, box] : boxes) {
                box->SetHidden(true);
                box->SetDisabled(1);
            }
    }
    for (auto& [value, box] : m_boxes[static_cast<size_t>(group)]) {
        box->SetHidden(false);
        box->SetDisabled(0);
    }
    m_shownGroup = group;
    InvalidateAll();
}

void UISeekPartyMBWnd::LoadPlaces() {
    m_regionNames.clear();
    m_places.clear();
    const CClientData* data = InstanceCClientData();
    if (CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr)
        LoadPartyBookingPlaces(*lua, CPartyBookingList::kFirstRegion, m_regionNames, m_places);
    if (m_regionCombo) {
        m_regionCombo->ResetContent();
        for (const std::string& name : m_regionNames) m_regionCombo->AddItem(name.c_str(), kMbComboText);
        m_regionCombo->SetCurSel(0);
    }
    // Acts as if the player had picked the first region, so that the map combo and both indices
    // match the fresh region list. With no region combo the sender is null and the message goes to
    // the base class instead.
    SendMsg(m_regionCombo, kComboChosenMsg, 0);
}

void UISeekPartyMBWnd::InitJobGroupCombo() {
    if (!m_groupCombo) return;
    for (const partybooking::JobGroup& group : partybooking::kJobGroups)
        m_groupCombo->AddItem(MsgStr(group.labelMsg), kMbComboText);
    m_groupCombo->SetCurSel(0);
}

UICheckBox* UISeekPartyMBWnd::GetJobBox(int32_t value) const {
    for (const auto& boxes : m_boxes)
        if (const auto it = boxes.find(value); it != boxes.end()) return it->second;
    return nullptr;
}

// The checks run in this order: number of jobs, level format, level range, open recruiting window.
// Any of them can end the call before a packet is built.
void UISeekPartyMBWnd::Register() {
    m_jobs.fill(-1);
    size_t checked = 0;
    for (const auto& boxes : m_boxes)
        for (const auto& [value, box] : boxes) {
            if (box->GetCheck() == 0) continue;
            // Counting goes on past the six slots so that the refusal can name the real number:
            // with 8 ticks, six are stored and checked ends at 8.
            if (checked < m_jobs.size()) m_jobs[checked] = static_cast<int16_t>(value);
            ++checked;
        }
    if (checked == 0) {
        partybooking::ShowBox(MsgStr(kMbNoJobMsg));
        return;
    }
    if (checked > m_jobs.size()) {
        partybooking::ShowBox(FormatMsgCut(kMbTooManyJobsText, MsgStr(kMbTooManyJobsMsg), static_cast<int32_t>(checked)));
        return;
    }
    int32_t parsed = 0;
    if (!m_levelEdit || !partybooking::ParseLevel(m_levelEdit->GetText(), parsed)) {
        partybooking::ShowBox(MsgStr(kMbLevelLettersMsg));
        return;
    }
    const auto level = static_cast<int16_t>(parsed);
    // UISeekPartyWnd::OnCreate builds the level range of its title from this value.
    if (CClientData* data = InstanceCClientData()) data->m_partyBooking.lastRegisteredLevel = level;
    if (level < 1 || level > PartyBookingHighestLevel()) {
        partybooking::ShowBox(partybooking::LevelRangeRefusal());
        return;
    }
    // The region's one-based number goes in the high byte and the map index in the low byte:
    // region index 2 and map index 5 give 3 << 8 | 5 = 773.
    const auto place = static_cast<int16_t>((m_regionIndex + 1) << 8 | m_mapIndex);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // If the recruiting window is open, this call closes it and sends no registration.
    if (windows && windows->GetWindow(partybooking::kRecruitingWnd)) {
        partybooking::CloseRecruitingWindow();
        return;
    }
    ByteWriter packet;
    packet.U16(kRegisterPacket).I16(level).I16(place);
    // All six slots are written, with -1 in the unused ones, so the packet has the same length for
    // any number of jobs.
    for (const int16_t job : m_jobs) packet.I16(job);
    partybooking::SendRequest(packet.Take());
}

void UISeekPartyMBWnd::OnDraw() {
    DrawTitleBar(false, nullptr, m_w);
    if (m_minimized) return;
    FillRectColor(SkinChipFill(2, 2), 0, 17, m_w, m_h - kMbBodyBottom);
    FillRectColor(0x000000, 50, 95, 310, 293);
    FillRectColor(0xF0F0F0, 51, 96, 309, 292);
    DrawButtonBar(0, m_w, 2);
}

void UISeekPartyMBWnd::ToggleMinimized() {
    if (!m_minimized) {
        m_savedHeight = m_h;
        m_minimized = true;
        Resize(m_w, kMbMinimizedHeight);
    } else {
        m_minimized = false;
        Resize(m_w, m_savedHeight);
    }
    InvalidateAll();
}

void UISeekPartyMBWnd::StoreInfo() { StoreAgencyLayoutRecord(*this, m_record); }

intptr_t UISeekPartyMBWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                   intptr_t y) {
    if (message == kCommandMsg) {
        switch (wparam) {
            case kOkButton: Register(); return 0;
            case kCancelButton:
            case kCloseButtonId:
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
                    // The job list goes along with this window. The return follows at once, so no
                    // member is touched after the window has asked for its own deletion.
                    windows->DeleteWindow(partybooking::kJobListWnd);
                    windows->DeleteWindow(kWindowId);
                }
                return 0;
            case kMiniButtonId: ToggleMinimized(); return 0;
            default: break;
        }
    }
    if (message == kLayoutRecordMsg) {
        TakeAgencyLayoutRecord(*this, m_record, wparam);
        return 0;
    }
    if (message == kComboChosenMsg && sender) {
        const auto index = static_cast<int32_t>(wparam);
        if (sender == m_regionCombo) {
            if (m_mapCombo) m_mapCombo->ResetContent();
            // The place table is keyed by region number but the combo counts from 0, hence the
            // offset. A region without maps leaves the map combo empty.
            if (const auto maps = m_places.find(index + CPartyBookingList::kFirstRegion); maps != m_places.end() && m_mapCombo)
                for (const PartyBookingMap& map : maps->second) m_mapCombo->AddItem(map.name.c_str(), map.colour);
            m_regionIndex = static_cast<int16_t>(index);
            if (m_mapCombo) m_mapCombo->SetCurSel(0);
            // An index left from the former region would name a wrong map in the new one.
            m_mapIndex = 0;
            return 0;
        }
        if (sender == m_mapCombo) {
            m_mapIndex = static_cast<int16_t>(index);
            return 0;
        }
        if (sender == m_groupCombo) {
            ShowJobGroup(index);
            return 0;
        }
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}
