/*
 * Lists the places a warp can lead to and sends back the name behind the chosen row. Messages
 * bring the names one by one; m_places keeps them as they came while the list box holds their
 * display texts, so the two must grow together for a row number to index the right name. OK and
 * Cancel both end in Answer, which hands the name and the request code to the game mode and then
 * deletes the window. A replay saves the raw names and restores them through AddPlace.
 */
#include "ui/windows/uichoosewarpwnd.h"

#include <memory>

#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uilistbox.h"
#include "ui/controls/uistatic.h"
#include "ui/replaywindowstate.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowmessages.h"
#include "ui/windows/npcwindowsupport.h"

namespace {

constexpr int32_t kWarpTitleX = 12, kWarpTitleY = 9, kWarpTitleMargin = 30, kWarpTitleH = 15;
constexpr int32_t kWarpTitleText = 213, kWarpRandomText = 212, kWarpCancelText = 218;
// Room for the four places and "cancel", with one to spare.
constexpr size_t kWarpPlacesReserved = 6;
constexpr char kWarpRandom[] = "Random";
// Matched against incoming names and also sent as the answer of Cancel, so it must stay
// untranslated; only RowText turns it into a localized text.
constexpr char kWarpCancel[] = "cancel";

}  // namespace

std::string UIChooseWarpWnd::RowText(const std::string& place) {
    if (place == kWarpRandom) return MsgStr(kWarpRandomText);
    if (place == kWarpCancel) return MsgStr(kWarpCancelText);
    const CClientData* data = InstanceCClientData();
    return data ? data->GetMapDisplayName(CClientData::GetRswName(place)) : place;
}

UIChooseWarpWnd::UIChooseWarpWnd() : UIFrameWnd(false) { m_places.reserve(kWarpPlacesReserved); }

void UIChooseWarpWnd::OnCreate(int32_t w, int32_t h) {
    auto title = std::make_unique<UIStaticText>();
    title->Create(w - kWarpTitleMargin, kWarpTitleH);
    title->Move(kWarpTitleX, kWarpTitleY);
    title->SetFont(0, 12, 0, 0);
    title->SetText(MsgStr(kWarpTitleText), 0);
    AddChild(std::move(title));
    m_list = npcwindows::AddChoiceListControls(*this, w, h, kOkId, kCancelId);
    m_defaultControlId = kOkId;
}

void UIChooseWarpWnd::OnDraw() { DrawSysBox(0, 0, m_w, m_h); }

std::vector<uint8_t> UIChooseWarpWnd::GetReplayState() {
    std::vector<uint8_t> state;
    MakeTlvBlock(state, kStateBegin, {});
    for (const std::string& place : m_places) MakeTlvTextBlock(state, kStatePlace, std::string_view(place));
    MakeTlvBlock(state, kStateEnd, {});
    return state;
}

// The name is stored even when there is no list, so OnCreate has to run first: a name without a
// row would put later rows out of step with m_places.
void UIChooseWarpWnd::AddPlace(const char* place) {
    if (!place) return;
    m_places.emplace_back(place);
    if (m_list) m_list->AddItem(RowText(m_places.back()).c_str());
    Invalidate();
}

// The name travels as a bare address, so the string must live until SendModeMsg returns. The
// window is deleted last because m_requestCode is read from it.
void UIChooseWarpWnd::Answer(const std::string& place) {
    controls::SendModeMsg(kAnswerRequest, reinterpret_cast<intptr_t>(place.c_str()), m_requestCode);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
}

void UIChooseWarpWnd::OnControl(int32_t controlId, intptr_t lparam, intptr_t x, intptr_t y) {
    RecordCommand(controlId, static_cast<int32_t>(lparam), static_cast<int32_t>(x), static_cast<int32_t>(y));
    if (controlId == kOkId) {
        const int32_t row = m_list ? m_list->GetCurSel() : -1;
        // No selection (-1) or a row without a name sends nothing and leaves the list open.
        if (row < 0 || row >= static_cast<int32_t>(m_places.size())) return;
        // A copy: the answer deletes the window and its names with it.
        const std::string place = m_places[static_cast<size_t>(row)];
        Answer(place);
    } else if (controlId == kCancelId) {
        Answer(kWarpCancel);
    }
}

intptr_t UIChooseWarpWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                  intptr_t y) {
    switch (message) {
        case kCommandMsg: OnControl(static_cast<int32_t>(wparam), lparam, x, y); return 0;
        case windowmsg::ARROW_UP:
        case windowmsg::ARROW_DOWN:
            if (m_list) m_list->SendMsg(this, message);
            return 0;
        case MSG_ADD_PLACE: AddPlace(reinterpret_cast<const char*>(wparam)); return 0;
        case MSG_REQUEST_CODE: m_requestCode = static_cast<uint16_t>(wparam); return 0;
        case kRestoreStateMsg:
            // Restored names are appended to those already held, and blocks with other tags are
            // skipped.
            WalkTlvBlocks(RestoreStateBytes(wparam, lparam), kStateBegin, kStateEnd,
                          [this](uint16_t tag, const uint8_t* payload, size_t size) {
                              if (tag != kStatePlace) return;
                              const std::string place = TlvText(payload, size);
                              AddPlace(place.c_str());
                          });
            return 0;
        default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterChooseWarpWindow() {
    UIWindowMgr::RegisterWindow(UIChooseWarpWnd::kWindowId, [] { return std::make_unique<UIChooseWarpWnd>(); });
}
