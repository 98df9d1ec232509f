#include "ui/windows/uiseekpartylistwnd.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "base/bytewriter.h"
#include "base/clientinfo.h"
#include "base/luabridge.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uicomboboxwnd.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitextbutton.h"
#include "ui/controls/uitextviewer.h"
#include "ui/controls/uitoggle.h"
#include "ui/language.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/uiadvenpartyboardwnd.h"
#include "ui/windows/uiapplyforpartywnd.h"
#include "ui/windows/uirequestjoinpartywnd.h"
#include "ui/windows/uiseekpartymbwnd.h"
#include "ui/windows/uiseekpartywnd.h"

namespace {

constexpr uint16_t kSearchPacket = 0x0804;
constexpr int16_t kResultsWanted = 10;
constexpr int32_t kListTitleMsg = 1689, kSearchTitleMsg = 1765, kStatusMsg = 1834, kAlarmLabelMsg = 1694;
constexpr int32_t kRegisterCaptionMsg = 1763, kRegisterTipMsg = 1764, kLevelLettersMsg = 1770;
constexpr int32_t kColumnHeadMsgs[4] = {1697, 407, 408, 1698};
constexpr int32_t kColumnHeadX[4] = {33, 106, 220, 365};
constexpr int32_t kColumnHeadY = 104, kColumnHeadW = 50, kColumnHeadH = 20;
// The list window's region combo starts at script region 1 (any place).
constexpr int32_t kListFirstRegion = 1;
constexpr int32_t kMinimizedHeight = 17, kBodyBottom = 38;
constexpr int32_t kRowAreaTop = 120, kRowLeft = 20, kRowWidth = 510, kRowNameWidth = 130;
constexpr uint32_t kRowFrame = 0xCECECE, kRowFill = 0xFFFFFF, kRowSelected = 0xEF9C73, kRowText = 0x000000;
constexpr uint32_t kRegisterHover = 0xEFB700;
constexpr int32_t kWheelStep = 3;
constexpr int32_t kHelpTitleMsg = 1716;

int32_t GroupFirstValue(int32_t group) {
    return group <= 0 || group > static_cast<int32_t>(partybooking::kJobGroups.size())
               ? 0
               : partybooking::kJobGroups[static_cast<size_t>(group - 1)].first;
}

CPartyBookingList* Booking() {
    CClientData* data = InstanceCClientData();
    return data ? &data->m_partyBooking : nullptr;
}

}  // namespace

void UISeekPartyListWnd::OnCreate(int32_t w, int32_t h) {
    Resize(w, h);
    m_title = partybooking::AddTitle(*this, w, MsgStr(kListTitleMsg));
    m_titleText = MsgStr(kListTitleMsg);
    MakeCloseButton(nullptr, w);
    MakeMiniButton(nullptr, w);
    partybooking::AddLabel(*this, "LEVEL", 10, 23);
    partybooking::AddLabel(*this, "MAP", 10, 45);
    partybooking::AddLabel(*this, "JOB", 10, 70);
    m_levelEdit = partybooking::AddLevelEdit(*this, 50, 20);

    auto status = std::make_unique<UIStaticText>();
    status->Create(w - 110, 15);
    status->Move(100, h - 20);
    status->SetText(MsgStr(kStatusMsg), 0);
    AddChild(std::move(status));
    for (size_t i = 0; i < std::size(kColumnHeadMsgs); ++i) {
        auto head = std::make_unique<UIStaticText>();
        head->Create(kColumnHeadW, kColumnHeadH);
        head->Move(kColumnHeadX[i], kColumnHeadY);
        head->SetText(MsgStr(kColumnHeadMsgs[i]), 0);
        AddChild(std::move(head));
    }
    auto bar = std::make_unique<UIScrollBar>();
    bar->CreateAt(515, kRowAreaTop, UIScrollBar::ORIENT_VERTICAL, 200);
    m_scrollBar = bar.get();
    AddChild(std::move(bar));

    // In this order, so that the upper row's lists drop over the lower row.
    m_groupCombo = partybooking::AddCombo(*this, 50, 68, 150);
    m_jobCombo = partybooking::AddCombo(*this, 220, 68, 200);
    m_regionCombo = partybooking::AddCombo(*this, 50, 43, 150);
    m_mapCombo = partybooking::AddCombo(*this, 220, 43, 200);

    const CPartyBookingList* booking = Booking();
    m_alarm = MakeCheckBox(static_cast<int32_t>(UICheckBox::kDefaultId), 13, 13, MsgStr(kAlarmLabelMsg), 430, 43,
                           booking && booking->alarmOn ? 1 : 0, nullptr);

    partybooking::AddStateButton(*this, kOkButton, "btn_ok", w - 45, h - 24);
    partybooking::AddStateButton(*this, kSearchButton, "btn_find", 480, 37);
    const std::string whisper = controls::UIPath("basic_interface\\direct_chat.bmp");
    if (UIBitmapButton* button = AddBitmapButton(*this, kWhisperButton, whisper, whisper, whisper, nullptr))
        button->Move(70, h - 24);
    partybooking::AddStateButton(*this, kHelpButton, "battle_field\\btn_help", w - 110, h - 24);

    auto registerButton = std::make_unique<UITextButton>();
    registerButton->SetText(MsgStr(kRegisterCaptionMsg), kRowText, 0, 12, false, false);
    registerButton->SetColors(kRowText, kRegisterHover);
    registerButton->SetToolTip(MsgStr(kRegisterTipMsg));
    registerButton->Move(10, h - 22);
    registerButton->SetId(static_cast<uint32_t>(kRegisterButton));
    AddChild(std::move(registerButton));

    m_scrollPos = 0;
    m_selected = -1;
    m_scrollBarActive = false;
    LoadPlaces();
    InitJobLists();
    UpdateScrollBar();
}

void UISeekPartyListWnd::LoadPlaces() {
    m_regionNames.clear();
    m_places.clear();
    const CClientData* data = InstanceCClientData();
    if (CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr)
        LoadPartyBookingPlaces(*lua, kListFirstRegion, m_regionNames, m_places);
    if (m_regionCombo) {
        m_regionCombo->ResetContent();
        for (const std::string& name : m_regionNames) m_regionCombo->AddItem(name.c_str(), kRowText);
        m_regionCombo->SetCurSel(0);
    }
    m_regionIndex = 0;
    ShowMapsOfRegion(kListFirstRegion);
}

void UISeekPartyListWnd::ShowMapsOfRegion(int32_t regionId) {
    if (m_mapCombo) m_mapCombo->ResetContent();
    const auto maps = m_places.find(regionId);
    if (maps == m_places.end()) return;
    if (m_mapCombo) {
        for (const PartyBookingMap& map : maps->second) m_mapCombo->AddItem(map.name.c_str(), map.colour);
        m_mapCombo->SetCurSel(0);
    }
    m_mapIndex = 0;
    Invalidate();
}

void UISeekPartyListWnd::InitJobLists() {
    if (m_groupCombo) {
        m_groupCombo->ResetContent();
        m_groupCombo->AddItem(MsgStr(partybooking::kAnyJobMsg), kRowText);
        for (const partybooking::JobGroup& group : partybooking::kJobGroups)
            m_groupCombo->AddItem(MsgStr(group.labelMsg), kRowText);
    }
    m_jobNames[0] = {MsgStr(partybooking::kAnyJobMsg)};
    for (size_t g = 0; g < partybooking::kJobGroups.size(); ++g) {
        std::vector<std::string>& names = m_jobNames[g + 1];
        names.clear();
        const partybooking::JobGroup& group = partybooking::kJobGroups[g];
        for (int32_t value = group.first; value < group.first + group.count; ++value)
            names.emplace_back(PartyBookingJobName(value));
    }
    if (m_groupCombo) m_groupCombo->SetCurSel(0);
    ShowJobsOfGroup(0);
}

void UISeekPartyListWnd::ShowJobsOfGroup(int32_t group) {
    if (group < 0 || group >= static_cast<int32_t>(m_jobNames.size())) return;
    if (group == m_group && group != 0) return;
    if (m_jobCombo) {
        m_jobCombo->ResetContent();
        for (const std::string& name : m_jobNames[static_cast<size_t>(group)]) m_jobCombo->AddItem(name.c_str(), kRowText);
        m_jobCombo->SetCurSel(0);
    }
    m_group = group;
    m_jobSelection = 1;
    Invalidate();
}

bool UISeekPartyListWnd::MatchesFilter(const PARTY_BOOKING_RECORD& record) const {
    if (m_sentLevel > 0 && (record.level < m_sentLevel || record.level > m_sentLevel + 15)) return false;
    if (m_sentPlace > 0 && record.place != static_cast<uint16_t>(m_sentPlace)) return false;
    if (m_sentJob > 0) return std::find(record.jobs.begin(), record.jobs.end(), m_sentJob) != record.jobs.end();
    return true;
}

void UISeekPartyListWnd::PlayAlarm() {
    if (m_alarm && m_alarm->GetCheck() != 0) RingPartyAlarm();
}

void UISeekPartyListWnd::Search(bool more) {
    CPartyBookingList* booking = Booking();
    if (!booking || !m_levelEdit) return;
    int32_t level = 0;
    if (!partybooking::ParseLevel(m_levelEdit->GetText(), level)) {
        partybooking::ShowBox(MsgStr(kLevelLettersMsg));
        return;
    }
    if (level < 0 || level > PartyBookingHighestLevel()) {
        partybooking::ShowBox(partybooking::LevelRangeRefusal());
        return;
    }
    const auto place = static_cast<int16_t>(m_regionIndex == 0 ? 0 : (m_regionIndex << 8 | m_mapIndex));
    const auto job = static_cast<int16_t>(m_group == 0 ? -1 : GroupFirstValue(m_group) + m_jobSelection - 1);
    uint32_t from = 0;
    if (!more) {
        if (level == m_sentLevel && place == m_sentPlace && job == m_sentJob) return;
        booking->Clear();
    } else {
        if (!booking->morePages) {
            booking->FlushPending();
            UpdateScrollBar();
            Invalidate();
            return;
        }
        from = static_cast<uint32_t>(booking->lastId);
    }
    ByteWriter packet;
    packet.U16(kSearchPacket).I16(static_cast<int16_t>(level)).I16(place).I16(job).U32(from).I16(kResultsWanted);
    partybooking::SendRequest(packet.Take());
    m_sentLevel = static_cast<int16_t>(level);
    m_sentPlace = place;
    m_sentJob = job;

    std::string title = MsgStr(kSearchTitleMsg);
    if (level > 0) title += " Level: " + std::to_string(level);
    if (m_regionIndex != 0 && m_regionCombo && m_mapCombo)
        title += " Map: " + m_regionCombo->GetText() + " " + m_mapCombo->GetText();
    if (m_group != 0 && m_jobCombo) title += " Job: " + m_jobCombo->GetText();
    m_titleText = title;
    if (m_title) m_title->SetTextEllipsis(title.c_str());
    booking->PartyBookingSetFilter(level, job, place);
    UpdateScrollBar();
    Invalidate();
}

int32_t UISeekPartyListWnd::EntryCount() const {
    const CPartyBookingList* booking = Booking();
    return booking ? static_cast<int32_t>(booking->rows.size()) : 0;
}

void UISeekPartyListWnd::ActOnSelected() {
    CPartyBookingList* booking = Booking();
    if (!booking || m_selected < 0 || m_selected < m_scrollPos || m_selected >= EntryCount()) return;
    auto entry = std::next(booking->rows.begin(), m_selected);
    if (entry->second.isMoreRow) {
        const int32_t key = entry->first;
        SendMsg(this, kCommandMsg, kMoreCommand);
        booking->EraseRow(key);
        UpdateScrollBar();
        Invalidate();
        return;
    }
    const CClientData* data = InstanceCClientData();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!data || !windows || entry->second.whisperName == data->GetCharName()) return;
    windows->SendMsg(UIWindowMgr::MSG_OPEN_WHISPER, reinterpret_cast<intptr_t>(entry->second.whisperName.c_str()), 0,
                     0);
}

int32_t UISeekPartyListWnd::HitTestRow(int32_t x, int32_t y) const {
    if (x < kRowLeft || x > m_w - kRowLeft || y < kRowAreaTop || y > m_h - 30) return -1;
    const int32_t index = m_scrollPos + (y - kRowAreaTop) / kRowStep;
    return index < EntryCount() ? index : -1;
}

void UISeekPartyListWnd::UpdateScrollBar() {
    const int32_t rows = EntryCount();
    const int32_t most = std::max(0, rows - kVisibleRows);
    m_scrollBarActive = most > 0;
    if (m_scrollBarActive) {
        m_scrollPos = std::clamp(m_scrollPos, 0, most);
        if (m_scrollBar) {
            m_scrollBar->SetRange(most, kVisibleRows, rows);
            m_scrollBar->SetPos(m_scrollPos);
        }
    } else {
        m_scrollPos = 0;
        if (m_scrollBar) m_scrollBar->SetRange(0, kVisibleRows, rows);
    }
    if (m_scrollBar) m_scrollBar->Invalidate();
}

int32_t UISeekPartyListWnd::ScrollBy(int32_t delta) {
    const int32_t before = m_scrollPos;
    m_scrollPos += delta;
    UpdateScrollBar();
    if (m_scrollPos == before) return 0;
    Invalidate();
    return m_scrollPos - before;
}

void UISeekPartyListWnd::OnDraw() {
    DrawTitleBar(false, nullptr, m_w);
    if (m_minimized) return;
    FillRectColor(SkinChipFill(2, 2), 0, 17, m_w, m_h - kBodyBottom);
    const CPartyBookingList* booking = Booking();
    if (booking && !booking->rows.empty()) {
        int32_t index = 0, shown = 0;
        const int32_t last = static_cast<int32_t>(booking->rows.size()) - 1;
        for (const auto& [key, entry] : booking->rows) {
            const int32_t current = index++;
            if (current < m_scrollPos) continue;
            if (shown == kVisibleRows) break;
            const int32_t y = kRowTop + kRowStep * shown++;
            FillBox(kRowLeft, y - 1, kRowWidth, kRowStep, kRowFrame);
            if (entry.isMoreRow) {
                FillBox(kRowLeft + 1, y, kRowWidth - 2, kRowStep - 1, kRowFill);
                DrawBitmap(22, y + 1, controls::LoadUIBitmap(controls::UIPath("basic_interface\\more_info.bmp")), true);
                continue;
            }
            FillBox(kRowLeft + 1, y, kRowWidth - 2, current == last ? kRowStep - 2 : kRowStep - 1, kRowFill);
            if (current == m_selected) FillBox(kRowLeft, y - 1, kRowWidth, kRowStep, kRowSelected);
            TextOut(22, y + 2, entry.timeText.c_str(), 0, 0, 12, kRowText);
            TextOut(76, y + 2, GetShortenedString(entry.name.c_str(), kRowNameWidth, 0, 12, false).c_str(), 0, 0, 12,
                    kRowText);
            TextOut(215, y + 2, entry.levelText.c_str(), 0, 0, 12, kRowText);
            TextOut(280, y + 2, entry.placeText.c_str(), 0, 0, 12, kRowText);
            TextOut(22, y + 22, entry.jobsText.c_str(), 0, 0, 12, kRowText);
        }
    }
    UpdateScrollBar();
    DrawButtonBar(0, m_w, 2);
}

void UISeekPartyListWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y < kRowAreaTop) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int32_t hit = HitTestRow(x, y);
    if (hit != m_selected) {
        m_selected = hit;
        Invalidate();
    }
}

void UISeekPartyListWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    if (y < kRowAreaTop) return;
    OnLBtnDown(x, y);
    SendMsg(this, kCommandMsg, kWhisperButton);
}

void UISeekPartyListWnd::OnWheel(int32_t delta) {
    if (!m_scrollBarActive) return;
    const int32_t step = kVisibleRows < 4 ? kVisibleRows - 1 : kWheelStep;
    SendMsg(this, kScrollMsg, delta < 0 ? step : -step);
}

void UISeekPartyListWnd::ToggleMinimized() {
    if (!m_minimized) {
        m_savedHeight = m_h;
        m_minimized = true;
        Resize(m_w, kMinimizedHeight);
    } else {
        m_minimized = false;
        Resize(m_w, m_savedHeight);
    }
    // The controls below the title bar go with the body (the window hides
    // none of them otherwise).
    for (const auto& child : Children())
        if (child && child->GetY() >= kMinimizedHeight) child->SetShow(m_minimized ? 0 : 1);
    InvalidateAll();
}

void UISeekPartyListWnd::StoreInfo() { StoreAgencyLayoutRecord(*this, m_record); }

intptr_t UISeekPartyListWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                     intptr_t y) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    switch (message) {
        case kCommandMsg:
            switch (wparam) {
                case kOkButton:
                    if (CPartyBookingList* booking = Booking()) booking->alarmOn = m_alarm && m_alarm->GetCheck() != 0;
                    if (windows) windows->DeleteWindow(kWindowId);
                    return 0;
                case kMiniButtonId: ToggleMinimized(); return 0;
                case kHelpButton:
                    if (windows) windows->MakeWindow(partybooking::kHelpWnd);
                    return 0;
                case kSearchButton: Search(false); return 0;
                case kMoreCommand: Search(true); return 0;
                case kWhisperButton: ActOnSelected(); return 0;
                default: break;
            }
            break;
        case kScrollMsg: return ScrollBy(static_cast<int32_t>(wparam));
        case kPageUpMsg: return ScrollBy(-(kVisibleRows - 1));
        case kPageDownMsg: return ScrollBy(kVisibleRows - 1);
        case kLayoutRecordMsg: TakeAgencyLayoutRecord(*this, m_record, wparam); return 0;
        case kComboChosenMsg: {
            const auto index = static_cast<int32_t>(wparam);
            if (sender && sender == m_regionCombo) {
                ShowMapsOfRegion(index + 1);
                m_regionIndex = index;
            } else if (sender && sender == m_mapCombo) {
                m_mapIndex = index;
            } else if (sender && sender == m_groupCombo) {
                ShowJobsOfGroup(index);
            } else if (sender && sender == m_jobCombo) {
                m_jobSelection = index + 1;
            }
            return 0;
        }
        case kTextButtonMsg:
            if (wparam == kRegisterButton && windows) {
                if (windows->GetWindow(partybooking::kRegistrationWnd)) {
                    windows->DeleteWindow(partybooking::kRegistrationWnd);
                } else {
                    windows->MakeWindow(partybooking::kRegistrationWnd);
                }
                return 0;
            }
            break;
        default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// --- The help window -----------------------------------------------------------

void UIPartyBookingHelpWnd::OnCreate(int32_t w, int32_t h) {
    Resize(w, h);
    MakeBaseButton();
    MakeCloseButton(nullptr, w);
    auto viewer = std::make_unique<UITextViewer>();
    viewer->CreateAt(10, 25, w - 20, h - 35, 0);
    UITextViewer* view = viewer.get();
    AddChild(std::move(viewer));
    const CClientData* data = InstanceCClientData();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    const char* help = nullptr;
    if (!lua || !lua->HasFunction("GetPartyBookingHelp") || !lua->Call("GetPartyBookingHelp", "d>s", -1, &help) ||
        !help || !*help)
        return;
    m_helpText = help;
    std::string shown = (g_language ? g_language->GetCharsetTag(1) : std::string()) + m_helpText;
    view->SendMsg(this, UITextViewer::MSG_ADD_TEXT, reinterpret_cast<intptr_t>(shown.data()), 0, 1, 1);
}

void UIPartyBookingHelpWnd::OnDraw() {
    DrawTitleBar(false, MsgStr(kHelpTitleMsg), m_w);
    FillRectColor(SkinChipFill(2, 2), 0, 17, m_w, m_h);
}

intptr_t UIPartyBookingHelpWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                        intptr_t x, intptr_t y) {
    if (message == windowmsg::CONTROL_COMMAND && wparam == kCloseButtonId) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterPartyBookingWindows() {
    UIWindowMgr::RegisterWindow(UISeekPartyListWnd::kWindowId, [] { return std::make_unique<UISeekPartyListWnd>(); });
    UIWindowMgr::RegisterWindow(UIPartyBookingHelpWnd::kWindowId,
                                [] { return std::make_unique<UIPartyBookingHelpWnd>(); });
    UIWindowMgr::RegisterWindow(UISeekPartyMBWnd::kWindowId, [] { return std::make_unique<UISeekPartyMBWnd>(); });
    UIWindowMgr::RegisterWindow(UISeekPartyWnd::kWindowId, [] { return std::make_unique<UISeekPartyWnd>(); });
    UIWindowMgr::RegisterWindow(UIJobListWnd::kWindowId, [] { return std::make_unique<UIJobListWnd>(); });
    RegisterApplyForPartyWindow();
    RegisterRequestJoinPartyWindow();
}
