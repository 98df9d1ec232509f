/*
 * Draws and drives two clickable panels of the login flow: a character slot and a race choice.
 * Neither marks itself selected on a click: it reports the press to its parent or to the creation
 * window, and its selected state changes when MSG_SELECT comes in through SendMsg. A slot stores
 * only an index and asks the current mode for the character's record when it draws, so its dates
 * follow the record, while the job icon changes only in SetSlotCharacter. The slot's selection
 * frame is stepped by OnProcess calls, the race preview by elapsed milliseconds at draw time.
 */
#include "ui/controls/uislotbmpbutton.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/loginrecords.h"
#include "app/loginshared.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "platform/clock.h"
#include "resource/actres.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uistatic.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/funcdrawwndchar.h"
#include "ui/windows/textsplit.h"

namespace {

// Folders inside the user-interface folder.
constexpr const char* kJobIconFolder = "vessaraparty\\";
constexpr const char* kSelectFolder = "select_character_ver3\\";
constexpr const char* kMakeFolder = "make_character_ver2\\";

constexpr int32_t kMsgFirstCharacterHint = 2797;
constexpr int32_t kMsgDeleteDate = 3104;
constexpr int32_t kMsgDeleteTime = 3349;
constexpr int32_t kMsgHumanTitle = 3016;
constexpr int32_t kMsgDoramTitle = 3018;
constexpr int32_t kMsgHumanText = 3020;
constexpr int32_t kMsgDoramText = 3021;

// Job 4218 gives "icon_jobs_4218.bmp" in the job icon folder. The longest int32_t takes 11
// characters, so the name always fits the buffer.
std::string JobIconPath(int32_t job) {
    char name[48];
    std::snprintf(name, sizeof name, "icon_jobs_%d.bmp", job);
    return controls::UIPath(kJobIconFolder) + name;
}

std::string SelectPath(const char* name) { return controls::UIPath(kSelectFolder) + name; }

std::string MakePath(const char* name) { return controls::UIPath(kMakeFolder) + name; }

// Turns a null message into an empty string, so callers can pass the result on as text without a
// check of their own.
const char* SlotMessage(int32_t id) {
    const char* text = MsgStr(id);
    return text ? text : "";
}

}  // namespace

// ---------------------------------------------------------------------------
// UISlotBmpButton

void UISlotBmpButton::OnCreate(int32_t, int32_t) {
    // The window owns the icon once AddChild takes it; m_jobIcon is only a borrowed pointer for
    // later changes. The icon starts with job 0 until SetSlotCharacter picks the real one or hides
    // it, and a missing bitmap gives it a size of 0 by 0.
    auto icon = std::make_unique<UIStaticBitmap>();
    const std::string path = JobIconPath(0);
    icon->SetBitmap(path.c_str());
    CBitmapRes* bitmap = controls::LoadUIBitmap(path);
    icon->Create(bitmap ? bitmap->m_width : 0, bitmap ? bitmap->m_height : 0);
    icon->Move(118, 14);
    m_jobIcon = icon.get();
    AddChild(std::move(icon));
}

void UISlotBmpButton::OnProcess() {
    ++m_frameCounter;
    // With the period of 5, counters 0 to 39 give steps 0 to 7 for five calls each. At 40 the
    // quotient would be 8, for which there is no step, so the counter starts again. The test for a
    // positive period also keeps the division from failing.
    if (m_framePeriod > 0 && m_frameCounter / m_framePeriod > 7) m_frameCounter = 0;
}

// An empty path means that no frame is drawn, which is the case for a disabled or unselected slot.
// Look 0 has one still frame; other looks are animated, so counter 12 with period 5 gives
// "img_slot_select2.bmp".
std::string UISlotBmpButton::SelectionFramePath() const {
    if (m_disabled || !m_selected) return {};
    if (m_look == 0) return SelectPath("img_slot2_select.bmp");
    char name[48];
    std::snprintf(name, sizeof name, "img_slot_select%d.bmp", GetFrameIndex());
    return SelectPath(name);
}

void UISlotBmpButton::OnDraw() {
    // Filling with the colour key first removes what the last draw left, such as an old selection
    // frame or old date lines.
    ClearDC(controls::kColorKey);
    UIBitmapButton::OnDraw();
    const std::string frame = SelectionFramePath();
    if (!frame.empty()) DrawBitmap(0, 0, controls::LoadUIBitmap(frame), true);

    // The hint balloon belongs to the first slot alone and shows only while the account has no
    // characters. Its lines are 13 pixels apart, at 34, 47 and so on.
    if (m_slotNumber == 0 && g_login.charCount == 0) {
        DrawBitmap(m_w / 2 - 46, 26, controls::LoadUIBitmap(SelectPath("balloon.bmp")), true);
        std::vector<std::string> lines;
        SplitTextByWidth(SlotMessage(kMsgFirstCharacterHint), lines, 20);
        int32_t y = 34;
        for (const std::string& line : lines) {
            TextOutCentered(33, y, line.c_str(), 92, 0, 11, 0xFFFFFF);
            y += 13;
        }
    }

    if (m_characterSlot < 0) return;
    // The record is asked for again at each draw, and the answer may be null for a slot without a
    // character; then no dates are drawn.
    const auto* info =
        reinterpret_cast<const CHARACTER_INFO*>(controls::SendModeMsg(kModeMsgCharacter, m_characterSlot, 0));
    if (info) DrawCharacterDates(*info);
}

void UISlotBmpButton::DrawCharacterDates(const CHARACTER_INFO& info) {
    // The two counters after the deletion time: slot changes and renames left.
    if (info.slotChangeCount > 0 || info.renameCount > 0)
        DrawBitmap(19, 25, controls::LoadUIBitmap(controls::UIPath("Add_Ons.bmp")), true);
    // A date of 0 means that no deletion is pending, so both lines are left out.
    if (info.deleteDate == 0) return;
    const std::time_t when = static_cast<std::time_t>(info.deleteDate);
    std::tm local{};
    if (!localtime_r(&when, &local)) return;
    // Colours carry blue in the high byte and red in the low one, as UIStaticText::OnDraw builds
    // them. A deletion time already past is therefore blue, and one still to come is red.
    const uint32_t colour = static_cast<int64_t>(info.deleteDate) < platform::CalendarTimeNow() ? 0xFF0000 : 0x0000FF;
    // tm_mon counts from 0, so January needs the added 1; tm_mday already counts from 1.
    const std::string date = FormatMsg(SlotMessage(kMsgDeleteDate), local.tm_mon + 1, local.tm_mday);
    const std::string time = FormatMsg(SlotMessage(kMsgDeleteTime), local.tm_hour, local.tm_min, local.tm_sec);
    const int32_t dateWidth = GetTextWidth(date.c_str(), 0, 0, 11, false);
    const int32_t timeWidth = GetTextWidth(time.c_str(), 0, 0, 11, false);
    // Both lines are centred on x = 79: a text 40 pixels wide starts at 59.
    TextOut(79 - dateWidth / 2, 40, date.c_str(), 0, 0, 11, colour);
    TextOut(79 - timeWidth / 2, 52, time.c_str(), 0, 0, 11, colour);
}

void UISlotBmpButton::OnLBtnDown(int32_t x, int32_t y) {
    UIButton::OnLBtnDown(x, y);
    if (!m_parent) return;
    // The parent hears of the selection before the command with this button's id. The slot leaves
    // m_selected alone here, so the parent has to send MSG_SELECT back for the frame to appear.
    m_parent->SendMsg(this, MSG_SELECT, 0, 0);
    m_parent->SendMsg(this, controls::kMsgCommand, static_cast<intptr_t>(m_id), 0);
}

void UISlotBmpButton::OnLBtnDblClk(int32_t x, int32_t y) {
    // The second press counts as a full press too, so the parent has received the selection and
    // the id before the double-click command arrives.
    UISlotBmpButton::OnLBtnDown(x, y);
    if (m_parent) m_parent->SendMsg(this, controls::kMsgCommand, kDoubleClickCommand, 0);
}

void UISlotBmpButton::OnRBtnDown(int32_t, int32_t) {
    // The id is the same as for a left press; only the last argument, 0 there and kRightPressValue
    // here, tells the two apart.
    if (m_parent) m_parent->SendMsg(this, controls::kMsgCommand, static_cast<intptr_t>(m_id), kRightPressValue);
}

intptr_t UISlotBmpButton::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                  intptr_t y) {
    switch (message) {
        case MSG_SELECT:
            m_selected = wparam != 0 ? 1 : 0;
            return 0;
        // OnCreate names none of the three state bitmaps; this message does, even for look 0,
        // which m_look already starts with. The look also decides whether SelectionFramePath gives
        // a still or an animated frame.
        case MSG_SET_LOOK: {
            m_look = static_cast<int32_t>(wparam);
            const bool second = m_look == 0;
            SetBitmapName(SelectPath(second ? "img_slot2_normal.bmp" : "img_slot_normal.bmp").c_str(), BITMAP_NORMAL);
            SetBitmapName(SelectPath(second ? "img_slot2_over.bmp" : "img_slot_over.bmp").c_str(), BITMAP_OVER);
            SetBitmapName(SelectPath(second ? "img_slot2_press.bmp" : "img_slot_press.bmp").c_str(), BITMAP_PRESSED);
            return 0;
        }
        default:
            return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// The slot is stored even before OnCreate has made the icon, but the icon is then not updated, so
// call this after creation. A negative slot or one without a record hides the icon.
void UISlotBmpButton::SetSlotCharacter(int32_t slot) {
    m_characterSlot = slot;
    if (!m_jobIcon) return;
    const auto* info =
        slot < 0 ? nullptr : reinterpret_cast<const CHARACTER_INFO*>(controls::SendModeMsg(kModeMsgCharacter, slot, 0));
    if (!info) {
        m_jobIcon->SetShow(0);
        return;
    }
    m_jobIcon->SetBitmap(JobIconPath(info->job).c_str());
    m_jobIcon->SetShow(1);
    m_jobIcon->Invalidate();
}

// ---------------------------------------------------------------------------
// UIDescriptRace

UIDescriptRace::UIDescriptRace(int32_t race)
    : m_race(race), m_lastFrameTime(platform::timeGetTime()), m_selected(race == RACE_HUMAN) {}

// Without client data the second race counts as unavailable.
bool UIDescriptRace::SecondRaceAvailable() {
    const CClientData* data = InstanceCClientData();
    return data && data->m_bDoramMakeable != 0;
}

// Sends itself its starting state, because the bitmap name is chosen only in the MSG_SELECT
// handler.
void UIDescriptRace::OnCreate(int32_t, int32_t) { SendMsg(this, MSG_SELECT, m_selected ? 1 : 0); }

intptr_t UIDescriptRace::SendMsg(UIWindow*, int32_t message, intptr_t wparam, intptr_t, intptr_t, intptr_t) {
    if (message != MSG_SELECT) return 0;
    // While the second race is unavailable the message is ignored: the panel stays unselected and
    // gets no bitmap name.
    if (m_race == RACE_DORAM && !SecondRaceAvailable()) return 0;
    m_selected = wparam != 0;
    const char* name = m_race == RACE_HUMAN ? (m_selected ? "img_human_on.bmp" : "img_human_off.bmp")
                                            : (m_selected ? "img_doram_on.bmp" : "img_doram_off.bmp");
    SetBitmapName(MakePath(name).c_str(), BITMAP_NORMAL);
    Invalidate();
    return 0;
}

void UIDescriptRace::OnLBtnDown(int32_t, int32_t) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // The command goes to the creation window by its id, not to the parent, and the sender pointer
    // tells that window which race was pressed.
    if (UIWindow* target = windows ? windows->GetWindow(kMakeCharacterWndId) : nullptr)
        target->SendMsg(this, controls::kMsgCommand, kRaceCommand, 0);
}

void UIDescriptRace::OnDraw() {
    UIBitmapButton::OnDraw();
    if (m_race == RACE_DORAM && !SecondRaceAvailable()) return;
    const char* title = SlotMessage(m_race == RACE_HUMAN ? kMsgHumanTitle : kMsgDoramTitle);
    // The same title is drawn twice, the darker copy one pixel right and down, so the white one
    // drawn over it gets a shadow.
    TextOut(50, 23, title, 0, 0, 12, 0x99634C, true);
    TextOut(49, 22, title, 0, 0, 12, 0xFFFFFF, true);
    std::vector<std::string> lines;
    SplitTextByWidth(SlotMessage(m_race == RACE_HUMAN ? kMsgHumanText : kMsgDoramText), lines, 40);
    int32_t y = 22;
    for (const std::string& line : lines) {
        TextOut(112, y, line.c_str(), 0, 0, 12, 0x000000);
        y += 20;
    }
    DrawPreview();
}

void UIDescriptRace::DrawPreview() {
    const int32_t action = m_selected ? kSelectedAction : kIdleAction;
    // Going back to frame 0 while unselected makes the animation begin at its start when the race
    // is chosen again.
    if (!m_selected) m_previewFrame = 0;
    // Body, then head (style 1), stacked by the layer file; missing layers draw nothing.
    FuncDrawWNDChar preview(this, kPreviewX, kPreviewY, m_sex,
                            static_cast<int16_t>(m_race == RACE_HUMAN ? kHumanJob : kDoramJob), 0, 1, 0, 0, 0, 0, 0,
                            0, 0, 0, action, m_previewFrame, 0);
    // The frame advances before it is drawn, wrapping after the action's last motion.
    const uint32_t now = platform::timeGetTime();
    // The unsigned difference stays right when the millisecond clock wraps: from 0xFFFFFFF0 to
    // 0x30 is 64 ms, enough for a step. A late draw still advances one frame only, as the time
    // restarts from now.
    if (m_selected && now - m_lastFrameTime >= kPreviewFrameMs) {
        m_lastFrameTime = now;
        // The layers have to be loaded before the body's action can be looked up for its motion
        // count. With no body or action the count is 0 and the frame stays 0.
        preview.LoadLayers(preview.BuildLayerOrder());
        const auto body = preview.m_layers.find(FuncDrawWNDChar::kBody);
        const int32_t motions = body != preview.m_layers.end() && body->second.action
                                    ? body->second.action->GetMotionCount(static_cast<uint32_t>(action))
                                    : 0;
        m_previewFrame = m_previewFrame + 1 < motions ? m_previewFrame + 1 : 0;
        // The preview was built with the old frame number, so the new one has to be handed to it
        // before Draw.
        preview.m_motionIndex = m_previewFrame;
    }
    preview.Draw(0);
}
