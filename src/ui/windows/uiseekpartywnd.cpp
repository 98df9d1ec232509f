/*
 * Runs the player's standing booking: a recruiting window with a clock and an animation, and a
 * list in which wanted jobs can be unticked. SetWantedJobs fills the shared map BookingWantedJobs,
 * RebuildJobCheckBoxes turns it into check boxes, and SendUpdate reads the ticks back into it and
 * sends them. Both walks use the map's key order, which ties box k to entry k, so the map must not
 * gain or lose entries between them. OnProcess advances the animation and the clock about once a
 * second.
 */
#include "ui/windows/uiseekpartywnd.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>

#include "base/bytewriter.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "base/random.h"
#include "clientdata/clientdata.h"
#include "platform/clock.h"
#include "resource/resmgr.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uitoggle.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiadvenpartyboardwnd.h"

// Maps a job value to whether it is still wanted. Unticked jobs stay in as false, so the list can
// offer them again.
std::map<int16_t, bool> BookingWantedJobs;

namespace {

constexpr uint16_t kCancelPacket = 0x0806, kUpdateJobsPacket = 0x0808;
constexpr int32_t kRecruitTitleMsg = 1754, kAllUntickedMsg = 1767;
// The client formats the title into a buffer of 128 bytes.
constexpr size_t kRecruitTitleText = 127;
constexpr int32_t kRecruitMinimizedHeight = 44, kRecruitBodyBottom = 38;
constexpr int32_t kPictureTypes = 5;
struct PictureKind {
    const char* name;
    // Inclusive: the frames run from 0 up to this number.
    int32_t lastFrame;
};
constexpr PictureKind kPictureKinds[kPictureTypes] = {
    {"bibibic", 5}, {"bibibic", 5}, {"\xb4\xde\xb1\xe2\xb8\xb0", 17},  // "달기린"
    {"\xb4\xde\xb1\xe2\xb8\xb0", 11},                                  // "달기린"
    {"boya", 11},
};
constexpr int32_t kJobBoxW = 120, kJobBoxH = 15, kJobBoxX = 10, kJobBoxTop = 25, kJobBoxStep = 25;

CPartyBookingList* OwnBooking() {
    CClientData* data = InstanceCClientData();
    return data ? &data->m_partyBooking : nullptr;
}

}  // namespace

void UISeekPartyWnd::OnCreate(int32_t w, int32_t h) {
    Resize(w, h);
    CPartyBookingList* booking = OwnBooking();
    if (booking) booking->bookingWindowShown = 1;
    const int32_t level = booking ? booking->lastRegisteredLevel : 0;
    const int32_t highest = PartyBookingHighestLevel();
    // The upper level is 15 above the booked one, held to the highest level if that is above 0:
    // with 99 as the highest, level 50 gives 50~65 and level 90 gives 90~99.
    const int32_t top = highest > 0 ? std::min(level + 15, highest) : level + 15;
    m_titleText = FormatMsgCut(kRecruitTitleText, "%s - %d~%d", MsgStr(kRecruitTitleMsg), level, top);
    partybooking::AddTitle(*this, w, m_titleText.c_str());
    MakeCloseButton(nullptr, w);
    MakeMiniButton(nullptr, w);
    m_cancel = partybooking::AddStateButton(*this, kCancelButton, "btn_cancel", w - 46, h - 24);
    m_rewrite = partybooking::AddStateButton(*this, kRewriteButton, "btn_rewrite", w - 92, h - 24);
    m_pictureType = ClientRand() % kPictureTypes;
    m_pictureFrame = 1;
    // The clock starts from the registration, not from the opening of this window; the unsigned
    // difference stays right when the tick count wraps.
    m_elapsed = platform::GetTickCount() - (booking ? booking->registeredTick : 0);
    m_lastStep = 0;
}

void UISeekPartyWnd::OnProcess() {
    const uint32_t now = platform::GetTickCount();
    if (now - m_lastStep <= kFrameInterval) return;
    // The frame goes back to 0 after the last one, so with lastFrame 5 it runs 1, 2, 3, 4, 5, 0,
    // 1.
    m_pictureFrame = m_pictureFrame >= kPictureKinds[m_pictureType].lastFrame ? 0 : m_pictureFrame + 1;
    // The clock counts the steps, one interval each, not the real gap since
    // the last one.
    m_elapsed += kFrameInterval;
    m_lastStep = now;
    Invalidate();
}

// The type appears in the folder and again in the file name, so kinds with the same name still
// have their own pictures: type 4, frame 3 gives type_04\seekparty_boya_04_3.bmp. The clamp keeps
// a type outside 0 to 4 from reading past the table.
std::string UISeekPartyWnd::PicturePath(int32_t type, int32_t frame) {
    const int32_t kind = std::clamp(type, 0, kPictureTypes - 1);
    char rest[160];
    std::snprintf(rest, sizeof rest, "basic_interface\\seekparty\\type_0%d\\seekparty_%s_0%d_%d.bmp", kind,
                  kPictureKinds[kind].name, kind, frame);
    return controls::UIPath(rest);
}

// Works on whole seconds: 3725000 ms are 3725 s, shown as 01:02:05.
std::string UISeekPartyWnd::ElapsedText(uint32_t elapsedMs) {
    const uint32_t seconds = elapsedMs / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", seconds / 3600 % 60, seconds / 60 % 60, seconds % 60);
    return text;
}

void UISeekPartyWnd::OnDraw() {
    DrawTitleBar(false, nullptr, m_w);
    FillRectColor(SkinChipFill(2, 2), 0, 17, m_w, m_h - kRecruitBodyBottom);
    if (!m_minimized) {
        const std::string picture = PicturePath(m_pictureType, m_pictureFrame);
        CResMgr* resources = InstanceCResMgr();
        if (resources && resources->IsExistString(picture)) DrawBitmap(1, 18, controls::LoadUIBitmap(picture), true);
    }
    DrawButtonBar(0, m_w, 2);
    const std::string clock = ElapsedText(m_elapsed);
    // Placed from the bottom edge and drawn outside the minimized check, so the clock stays
    // visible in the small window as well.
    TextOut(10, m_h - 20, clock.c_str(), 0, 0, 12, 0x000000);
}

void UISeekPartyWnd::ToggleMinimized() {
    if (!m_minimized) {
        m_savedHeight = m_h;
        m_minimized = true;
        Resize(m_w, kRecruitMinimizedHeight);
    } else {
        m_minimized = false;
        Resize(m_w, m_savedHeight);
    }
    // The buttons sit at a fixed distance from the bottom, so they must follow the new height: y
    // is 175 at a height of 199 and 20 at 44.
    if (m_cancel) m_cancel->Move(m_w - 46, m_h - 24);
    if (m_rewrite) m_rewrite->Move(m_w - 92, m_h - 24);
    InvalidateAll();
}

void UISeekPartyWnd::StoreInfo() { StoreAgencyLayoutRecord(*this, m_record); }

// Register fills its slots from the front, so the first negative entry ends the list: 3, 7, -1 and
// so on leaves two entries, both wanted. The jobs of an earlier booking are dropped first.
void UISeekPartyWnd::SetWantedJobs(const std::array<int16_t, 6>& jobs) {
    BookingWantedJobs.clear();
    for (const int16_t job : jobs) {
        if (job < 0) break;
        BookingWantedJobs.emplace(job, true);
    }
}

intptr_t UISeekPartyWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                 intptr_t y) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (message == kCommandMsg) {
        switch (wparam) {
            case kCancelButton:
                // The window stays until the server answers.
                partybooking::SendRequest(ByteWriter().U16(kCancelPacket).Take());
                if (windows) windows->DeleteWindow(partybooking::kJobListWnd);
                return 0;
            case kMiniButtonId: ToggleMinimized(); return 0;
            case kRewriteButton:
                // The boxes are made by this extra call, because the list's OnCreate leaves its
                // slots empty.
                if (windows)
                    if (auto* jobs = dynamic_cast<UIJobListWnd*>(windows->MakeWindow(partybooking::kJobListWnd)))
                        jobs->RebuildJobCheckBoxes();
                return 0;
            default: break;
        }
    }
    if (message == kLayoutRecordMsg) {
        TakeAgencyLayoutRecord(*this, m_record, wparam);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// --- The job list -----------------------------------------------------------------

void UIJobListWnd::OnCreate(int32_t w, int32_t h) {
    Resize(w, h);
    partybooking::AddTitle(*this, w, "Job List");
    MakeCloseButton(nullptr, w);
    partybooking::AddStateButton(*this, kOkButton, "btn_ok", w - 92, h - 24);
    m_slots.fill(nullptr);
}

// Can be called again on an open list: the old boxes are removed and their slots cleared before
// new ones are made, so no slot points to a removed box.
void UIJobListWnd::RebuildJobCheckBoxes() {
    for (UICheckBox*& slot : m_slots) {
        if (slot) RemoveChild(slot, true);
        slot = nullptr;
    }
    size_t k = 0;
    const std::string on = controls::UIPath("basic_interface\\grp_online.bmp");
    const std::string off = controls::UIPath("basic_interface\\grp_offline.bmp");
    for (const auto& [value, wanted] : BookingWantedJobs) {
        if (k == m_slots.size()) break;
        auto box = std::make_unique<UICheckBox>();
        box->Create(kJobBoxW, kJobBoxH);
        box->SetBitmapAndText(on.c_str(), off.c_str(), PartyBookingJobName(value));
        box->Move(kJobBoxX, kJobBoxTop + kJobBoxStep * static_cast<int32_t>(k));
        box->SetCheckNoNotify(wanted ? 1 : 0);
        m_slots[k++] = box.get();
        AddChild(std::move(box));
    }
    InvalidateAll();
}

// Unticked jobs are sent as -1 in their own place rather than closed up: with 3, 5 and 9 listed
// and 5 unticked, the packet holds 3, -1, 9, -1, -1, -1.
void UIJobListWnd::SendUpdate() {
    std::array<int16_t, 6> jobs = {-1, -1, -1, -1, -1, -1};
    int32_t count = 0;
    size_t k = 0;
    for (auto& [value, wanted] : BookingWantedJobs) {
        if (k == jobs.size()) break;
        const bool ticked = m_slots[k] && m_slots[k]->GetCheck() != 0;
        jobs[k] = ticked ? value : static_cast<int16_t>(-1);
        wanted = ticked;
        if (ticked) ++count;
        ++k;
    }
    // With nothing ticked no packet is sent and the list stays open.
    if (count == 0) {
        partybooking::ShowBox(MsgStr(kAllUntickedMsg));
        return;
    }
    ByteWriter packet;
    packet.U16(kUpdateJobsPacket);
    for (const int16_t job : jobs) packet.I16(job);
    partybooking::SendRequest(packet.Take());
    // This comes last, as the window asks for its own deletion and its members must not be used
    // afterwards.
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
}

void UIJobListWnd::OnDraw() {
    DrawTitleBar(false, nullptr, m_w);
    FillRectColor(SkinChipFill(2, 2), 0, 17, m_w, m_h - kRecruitBodyBottom);
    DrawButtonBar(0, m_w, 2);
}

void UIJobListWnd::StoreInfo() { StoreAgencyLayoutRecord(*this, m_record); }

intptr_t UIJobListWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                               intptr_t y) {
    if (message == kCommandMsg && wparam == kOkButton) {
        SendUpdate();
        return 0;
    }
    if (message == kCommandMsg && wparam == kCloseButtonId) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
        return 0;
    }
    if (message == kLayoutRecordMsg) {
        TakeAgencyLayoutRecord(*this, m_record, wparam);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}
