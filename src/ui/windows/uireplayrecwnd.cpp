// The recording bar (window 198): its four views, the option cascade, the
// named start and the running time.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "base/msgstringtable.h"
#include "contents/replay/replayfilemgr.h"
#include "contents/replay/replaymgr.h"
#include "platform/clock.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/loginwindowsupport.h"
#include "ui/windows/uireplaywnd.h"

namespace {

// Parking place for controls a view does not show. Controls are moved here rather than hidden or
// destroyed, and they keep their state between views. It is y that does the work for wide ones: a
// box 150 wide at x -100 still reaches x 50, but at y -100 with height 12 it ends above the
// window.
constexpr int32_t kRecOut = -100;
constexpr int32_t kRecGameStart = 274, kRecGameStop = 275;
constexpr int32_t kRecOptionsTitleMsg = 1971, kRecEmptyNameMsg = 1972, kRecLinkNameMsg = 2812;
constexpr int32_t kRecOptionsHeadingMsg = 1973, kRecFileHeadingMsg = 1974;
// The views' tool tips: start, stop, named start, options, back, close.
constexpr int32_t kRecStartTipMsg = 1977, kRecStopTipMsg = 1978, kRecNamedStartTipMsg = 1979, kRecOptionsTipMsg = 1980,
                  kRecBackTipMsg = 1981, kRecCloseTipMsg = 1982;
// Indexed by the option number in OnCreate, so the order must match the OPT_ values, and
// OPTION_COUNT must not pass the ten labels here.
constexpr const char* kRecOptionLabels[] = {"Basicinfo", "Equip", "Item",     "Skill",  "Guild",
                                         "Party",     "Chatting", "Shortcut", "Status", "ALL"};
// Where the options view puts its boxes ("Guild" and "Status" stay out of sight).
struct RecBoxPlace {
    int32_t option, x, y;
};
// Two columns, at x 17 and x 104, with rows 18 apart. Layout walks this table, so an option
// without an entry here stays parked.
constexpr RecBoxPlace kRecOptionPlaces[] = {{UIReplayRECControlWnd::OPT_BASICINFO, 17, 63},
                                      {UIReplayRECControlWnd::OPT_EQUIP, 17, 81},
                                      {UIReplayRECControlWnd::OPT_ITEM, 17, 99},
                                      {UIReplayRECControlWnd::OPT_SKILL, 17, 117},
                                      {UIReplayRECControlWnd::OPT_ALL, 104, 63},
                                      {UIReplayRECControlWnd::OPT_PARTY, 104, 81},
                                      {UIReplayRECControlWnd::OPT_CHATTING, 104, 99},
                                      {UIReplayRECControlWnd::OPT_SHORTCUT, 104, 117}};
// The light blinks through its four pictures, each shown this long.
constexpr uint32_t kRecLightStepMs = 250;
// The time text is written at most this often.
constexpr uint32_t kRecTimeTextStepMs = 200;
// Also the mark of a lit light: GetLitLight compares a light's position with these two values, so
// a blinking light must be placed exactly here.
constexpr int32_t kRecLightX = 6, kRecLightY = 5;

// "유저인터페이스\replay_interface\" + rest
std::string RecPicture(const std::string& rest) { return controls::UIPath("replay_interface\\") + rest; }

// A bar button out of sight, with its tool tip.
UIBitmapButton* AddRecBarButton(UIWindow& parent, std::unique_ptr<UIBitmapButton> button, int32_t id, const char* stem,
                             int32_t toolTipMsg) {
    return AddReplayButton(parent, std::move(button), id, stem, kRecOut, kRecOut, MsgStr(toolTipMsg));
}

// Returns a borrowed pointer; the parent owns the box.
UICheckBox* AddRecBox(UIWindow& parent, const char* label, int32_t w) {
    auto box = std::make_unique<UICheckBox>();
    box->Create(w, 12);
    box->Move(kRecOut, kRecOut);
    // "유저인터페이스\checkbox_1.bmp", "유저인터페이스\checkbox_0.bmp"
    box->SetBitmapAndText(controls::UIPath("checkbox_1.bmp").c_str(), controls::UIPath("checkbox_0.bmp").c_str(),
                          label);
    // The boxes all carry this same id, so a command from one says only that some box changed.
    // OnOptionChanged tells them apart by the sender's pointer.
    box->SetId(UICheckBox::kDefaultId);
    UICheckBox* raw = box.get();
    parent.AddChild(std::move(box));
    return raw;
}

UIStaticText* AddRecWhiteText(UIWindow& parent, int32_t w, const char* text) {
    auto label = std::make_unique<UIStaticText>();
    label->Create(w, 12);
    label->Move(kRecOut, kRecOut);
    label->SetTextColor(255, 255, 255);
    label->SetText(text, 0);
    UIStaticText* raw = label.get();
    parent.AddChild(std::move(label));
    return raw;
}

// Accepts null, so Layout and Tick can run over control pointers without checking each one first.
void PlaceRecControl(UIWindow* control, int32_t x, int32_t y) {
    if (control) control->Move(x, y);
}

void SendRecGameMsg(int32_t message) { loginwindows::SendModeMsg(message); }

// The repaint is asked for here, so a caller that changes the state need not remember it.
void EnableRecButton(UIBitmapButton* button, bool enable) {
    if (!button) return;
    button->Enable(enable);
    button->Invalidate();
}

}  // namespace

// The first view follows the replay manager, so a window opened while a recording runs starts with
// the stop button instead of offering a second start.
UIReplayRECControlWnd::UIReplayRECControlWnd()
    : m_view(InstanceCReplayMgr()->GetPlayState() == CReplayMgr::STATE_RECORDING ? VIEW_RECORDING : VIEW_IDLE) {}

// Writes the current rectangle back into the layout record received with MSG_LAYOUT. Until that
// message has come there is no record, and nothing is stored.
void UIReplayRECControlWnd::StoreInfo() {
    if (!m_layout) return;
    m_layout->X() = m_x;
    m_layout->Y() = m_y;
    m_layout->W() = m_w;
    m_layout->H() = m_h;
}

// The given size is ignored, since Layout sets the size for each view. The controls are first
// created out of sight and Layout places them at the end, so a new control has to be made before
// that call.
void UIReplayRECControlWnd::OnCreate(int32_t, int32_t) {
    // The cast is valid because AddRecBarButton hands back the very object it was given. Start and
    // stop are UIReplayButton objects, which report a release in their own way; the other four are
    // plain bitmap buttons.
    m_start = static_cast<UIReplayButton*>(
        AddRecBarButton(*this, std::make_unique<UIReplayButton>(), ID_START, "btn_start_", kRecStartTipMsg));
    m_stop = static_cast<UIReplayButton*>(
        AddRecBarButton(*this, std::make_unique<UIReplayButton>(), ID_STOP, "btn_stop_", kRecStopTipMsg));
    auto plain = [] { return std::make_unique<UIBitmapButton>(); };
    m_namedStart = AddRecBarButton(*this, plain(), ID_NAMED_START, "btn_start_", kRecNamedStartTipMsg);
    m_options = AddRecBarButton(*this, plain(), ID_OPTIONS, "btn_save_", kRecOptionsTipMsg);
    m_back = AddRecBarButton(*this, plain(), ID_BACK, "btn_setup_", kRecBackTipMsg);
    m_close = AddRecBarButton(*this, plain(), ID_CLOSE, "btn_close_", kRecCloseTipMsg);
    // The pictures are numbered from 1 while the array counts from 0. The first four lights are
    // the blinking ones and the one at index 4 belongs to the options view, so the array needs at
    // least five places.
    for (size_t i = 0; i < m_lights.size(); ++i) {
        auto light = std::make_unique<UIStaticBitmap>();
        // The picture is loaded before Create because the control takes its size from it.
        light->SetBitmap(RecPicture("replay_recrun_" + std::to_string(i + 1) + ".bmp").c_str());
        light->Create(light->GetWidth(), light->GetHeight());
        light->Move(kRecOut, kRecOut);
        m_lights[i] = light.get();
        AddChild(std::move(light));
    }
    m_timeText = AddRecWhiteText(*this, 50, "000:00:00");
    m_optionsTitle = AddRecWhiteText(*this, 80, MsgStr(kRecOptionsTitleMsg));

    const CReplayMgr* replay = InstanceCReplayMgr();
    for (int32_t i = 0; i < OPTION_COUNT; ++i) {
        const auto at = static_cast<size_t>(i);
        m_optionBoxes[at] = AddRecBox(*this, kRecOptionLabels[at], 70);
        // Reduces the stored option to exactly 0 or 1, the values that OnOptionChanged compares
        // against.
        m_optionFlags[at] = replay->GetInfo().options[at] != 0 ? 1 : 0;
        // The cascade must not run at this point: it touches the boxes of all the options without
        // null checks, and those after this one do not exist yet.
        m_optionBoxes[at]->SetCheckNoNotify(m_optionFlags[at]);
    }
    CReplayFileMgr* files = InstanceCReplayFileMgr();
    m_userNameBox = AddRecBox(*this, "User Defined File Name", 150);
    m_repeatedFileBox = AddRecBox(*this, "Repeated File Check", 150);
    // The two file settings live in the file manager and outlast this window. The window's flags
    // are copies, and m_userNameFlag is what the start button looks at.
    m_userNameBox->SetCheck(files->m_useGivenName ? 1 : 0);
    m_repeatedFileBox->SetCheck(files->m_refuseExisting ? 1 : 0);
    m_userNameFlag = files->m_useGivenName;
    m_repeatedFileFlag = files->m_refuseExisting;

    auto field = std::make_unique<UIEditCtrl>();
    field->Create(151, 18);
    field->Move(kRecOut, kRecOut);
    field->m_maxLength = 80;
    field->SetBackColor(232, 232, 232);
    field->m_tooltip = MsgStr(kRecEmptyNameMsg);
    m_nameField = field.get();
    AddChild(std::move(field));
    m_nameField->SelectAll();
    // From here the controls are in place for the view chosen in the constructor.
    Layout();
    Invalidate();
}

// Places the controls for m_view. A caller sets m_view first and then calls this; setting the view
// alone changes nothing on screen. Each view moves out what it does not show and then places its
// own controls, so nothing here depends on which view came before.
void UIReplayRECControlWnd::Layout() {
    // Back to the bar's size first. The options view grows the window again below, and without
    // this step the other views would keep that height.
    Resize(kWidth, kBarHeight);
    auto hideAll = [](auto& controls) {
        for (UIWindow* control : controls) PlaceRecControl(control, kRecOut, kRecOut);
    };
    switch (m_view) {
        case VIEW_IDLE:
        case VIEW_RECORDING: {
            const bool recording = m_view == VIEW_RECORDING;
            // Moves out the button that does not fit the state: start while recording, stop while
            // idle. The other one is placed at 110, 5 further down.
            PlaceRecControl(recording ? m_start : m_stop, kRecOut, kRecOut);
            hideAll(m_lights);
            hideAll(m_optionBoxes);
            // The casts to UIWindow* give the list one element type; the loop could not deduce it
            // from a mix of control types.
            for (UIWindow* control : {static_cast<UIWindow*>(m_namedStart), static_cast<UIWindow*>(m_back),
                                      static_cast<UIWindow*>(m_nameField), static_cast<UIWindow*>(m_optionsTitle),
                                      static_cast<UIWindow*>(m_userNameBox), static_cast<UIWindow*>(m_repeatedFileBox)})
                PlaceRecControl(control, kRecOut, kRecOut);
            // Restarts the interval for the time text, so Tick first writes it when more than 200
            // ms have passed since this layout.
            if (recording) m_lastUpdate = platform::timeGetTime();
            PlaceRecControl(recording ? m_stop : m_start, 110, 5);
            PlaceRecControl(m_options, 136, 5);
            // Options and close stay in sight but are disabled while recording, so with the bar's
            // own buttons a recording has to be stopped before the view is changed or the window
            // closed.
            EnableRecButton(m_options, !recording);
            PlaceRecControl(m_close, 162, 5);
            EnableRecButton(m_close, !recording);
            PlaceRecControl(m_timeText, 32, 12);
            PlaceRecControl(m_lights[0], kRecLightX, kRecLightY);
            break;
        }
        case VIEW_OPTIONS:
            for (UIWindow* control : {static_cast<UIWindow*>(m_start), static_cast<UIWindow*>(m_stop),
                                      static_cast<UIWindow*>(m_options), static_cast<UIWindow*>(m_close),
                                      static_cast<UIWindow*>(m_timeText), static_cast<UIWindow*>(m_namedStart),
                                      static_cast<UIWindow*>(m_nameField),
                                      static_cast<UIWindow*>(m_optionBoxes[OPT_GUILD])})
                PlaceRecControl(control, kRecOut, kRecOut);
            // The first four lights only. The fifth is the picture of this view and is placed just
            // below.
            for (size_t i = 0; i < 4; ++i) PlaceRecControl(m_lights[i], kRecOut, kRecOut);
            // Makes room under the bar for the two panels that OnDraw paints in this view.
            Resize(kWidth, kOptionsHeight);
            PlaceRecControl(m_lights[4], kRecLightX, kRecLightY);
            PlaceRecControl(m_back, 162, 5);
            PlaceRecControl(m_optionsTitle, 42, 12);
            for (const RecBoxPlace& place : kRecOptionPlaces)
                PlaceRecControl(m_optionBoxes[static_cast<size_t>(place.option)], place.x, place.y);
            PlaceRecControl(m_userNameBox, 17, 160);
            PlaceRecControl(m_repeatedFileBox, 17, 178);
            break;
        case VIEW_NAMING:
            for (UIWindow* control : {static_cast<UIWindow*>(m_start), static_cast<UIWindow*>(m_stop),
                                      static_cast<UIWindow*>(m_options), static_cast<UIWindow*>(m_close),
                                      static_cast<UIWindow*>(m_timeText), static_cast<UIWindow*>(m_back),
                                      static_cast<UIWindow*>(m_userNameBox),
                                      static_cast<UIWindow*>(m_repeatedFileBox)})
                PlaceRecControl(control, kRecOut, kRecOut);
            hideAll(m_lights);
            hideAll(m_optionBoxes);
            PlaceRecControl(m_namedStart, 162, 5);
            PlaceRecControl(m_nameField, 7, 8);
            // Gives the name field the keyboard at once, so the user can type without clicking it.
            // NamedStart takes the focus away again.
            if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_nameField);
            break;
    }
    // Handled by SendMsg below, which invalidates the window and calls InvalidateAll after the
    // controls have moved.
    SendMsg(nullptr, MSG_REFRESH);
}

// Paints the bar for each view and the two panels for the options view. The three inner outlines
// step in by one pixel on each side. Their heights are fixed numbers, so they do not follow a
// change of kBarHeight.
void UIReplayRECControlWnd::OnDraw() {
    ClearDC(0xFFFF00FFu);
    FillRoundRect(0, 0, m_w, kBarHeight, 0xF5B899u);
    DrawRoundRect(0, 0, m_w, kBarHeight, 0x945A63u);
    DrawRoundRect(1, 1, m_w - 2, 32, 0xF7C6ADu);
    DrawRoundRect(2, 2, m_w - 4, 30, 0xFFFFFFu);
    DrawRoundRect(3, 3, m_w - 6, 28, 0xAD7B84u);
    if (m_view != VIEW_OPTIONS) return;
    FillRoundRect(0, kBarHeight, m_w, m_h - kBarHeight, 0xDEDEDEu);
    // This panel runs from y 38 to 133 and holds the option boxes, whose rows start at 63 and end
    // at 117 + 12 = 129. The next one runs from 138 to 195 and holds the file boxes at 160 and
    // 178. Moving boxes in Layout means changing these numbers too.
    FillRoundRect(4, 38, m_w - 8, 95, 0xFFFFFFu);
    FillRoundRect(4, 138, m_w - 8, 57, 0xFFFFFFu);
    for (const auto& [msg, y] : {std::pair{kRecOptionsHeadingMsg, 42}, std::pair{kRecFileHeadingMsg, 142}}) {
        const char* text = MsgStr(msg);
        TextOutWithOutline(10, y, text, static_cast<int32_t>(std::strlen(text)), 0x7F3C00u, 0xFFFFFFu, 0, 12, false);
    }
}

// Takes a changed box, found by its pointer, and keeps the options consistent: checking ALL checks
// the rest, clearing Basicinfo clears the rest, and other boxes pull Basicinfo in or ALL out. With
// nothing checked, checking "Skill" gives Basicinfo and Skill; with everything checked, clearing
// "Skill" clears Skill and ALL and leaves the others.
void UIReplayRECControlWnd::OnOptionChanged(UIWindow* sender, int32_t state) {
    const uint8_t s = state != 0 ? 1 : 0;
    CReplayFileMgr* files = InstanceCReplayFileMgr();
    if (sender == m_userNameBox) {
        // The two file boxes write straight to the file manager and return, so they take no part
        // in the option cascade and SetInitData is not called for them.
        files->m_useGivenName = s != 0;
        m_userNameFlag = files->m_useGivenName;
        return;
    }
    if (sender == m_repeatedFileBox) {
        files->m_refuseExisting = s != 0;
        m_repeatedFileFlag = files->m_refuseExisting;
        return;
    }
    int32_t option = -1;
    for (int32_t i = 0; i < OPTION_COUNT; ++i)
        if (sender == m_optionBoxes[static_cast<size_t>(i)]) option = i;
    // A sender that is not one of this window's boxes changes nothing.
    if (option < 0) return;
    // The flags are all written before the first box is touched. If a box's change comes back into
    // this method, it finds the flags already at their final values.
    auto setOthers = [this](int32_t except, uint8_t value) {
        for (int32_t i = 0; i < OPTION_COUNT; ++i)
            if (i != except) m_optionFlags[static_cast<size_t>(i)] = value;
        for (int32_t i = 0; i < OPTION_COUNT; ++i)
            if (i != except) m_optionBoxes[static_cast<size_t>(i)]->SetCheck(value);
    };
    if (option == OPT_ALL) {
        // Clearing ALL by itself leaves the other options as they are.
        if (s == 1) setOthers(OPT_ALL, 1);
    } else if (option == OPT_BASICINFO) {
        // Checking Basicinfo alone pulls nothing else in. Clearing it takes ALL along with the
        // rest, since ALL is one of the others.
        if (s == 0) setOthers(OPT_BASICINFO, 0);
    } else {
        // Any one option needs the basic information; one off is no longer all.
        if (s == 1 && m_optionBoxes[OPT_BASICINFO]->GetCheck() == 0) {
            m_optionBoxes[OPT_BASICINFO]->SetCheck(1);
            m_optionFlags[OPT_BASICINFO] = 1;
        }
        if (s == 0 && m_optionBoxes[OPT_ALL]->GetCheck() != 0) {
            m_optionBoxes[OPT_ALL]->SetCheck(0);
            m_optionFlags[OPT_ALL] = 0;
        }
    }
    // The sender's own flag is set here for all the branches, because setOthers leaves it out.
    m_optionFlags[static_cast<size_t>(option)] = s;
    // The replay manager gets the whole set after each option change, not just the option that
    // changed.
    InstanceCReplayMgr()->SetInitData(m_optionFlags.data(), OPTION_COUNT);
}

// Starts a recording under the typed name. A name that is empty or holds an item link is refused
// with a message box, and the naming view stays open for another try.
void UIReplayRECControlWnd::NamedStart() {
    // Without a name field the name is empty and the check below returns, which is why m_nameField
    // can be used unchecked further down.
    const std::string name = m_nameField ? m_nameField->GetText() : std::string();
    if (name.empty() || UIEditCtrl::HasItemLinkTag(name)) {
        loginwindows::ShowBox(MsgStr(name.empty() ? kRecEmptyNameMsg : kRecLinkNameMsg), loginwindows::kKindOk);
        return;
    }
    // The name is handed over before the start message goes out, so it is already set when the
    // game mode handles that message.
    InstanceCReplayFileMgr()->SetFileName(name);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(nullptr);
    m_nameField->SetText("");
    // The play state is read right after this, so the message has to be handled before the call
    // returns. If the state is still idle, the view stays on naming with an emptied field.
    SendRecGameMsg(kRecGameStart);
    // The recording did not start: the name is typed again.
    if (InstanceCReplayMgr()->GetPlayState() == CReplayMgr::STATE_IDLE) return;
    m_view = VIEW_RECORDING;
    Layout();
}

// Moves the blinking light and, less often, rewrites the time. It does not look at m_view, so
// whoever sends MSG_TICK decides when it runs.
void UIReplayRECControlWnd::Tick() {
    const uint32_t now = platform::timeGetTime();
    for (size_t i = 0; i < 4; ++i) PlaceRecControl(m_lights[i], kRecOut, kRecOut);
    // The clock alone picks the light, with no counter kept: at 1620 ms, 1620 % 1000 / 250 is 2,
    // the third light. The step must not go below 250, or the index would pass the first four
    // lights.
    PlaceRecControl(m_lights[now % 1000 / kRecLightStepMs], kRecLightX, kRecLightY);
    // The difference is unsigned, so it stays right when the millisecond clock wraps around to
    // zero. A gap of exactly 200 still waits.
    if (now - m_lastUpdate <= kRecTimeTextStepMs) return;
    const uint32_t e = now - InstanceCReplayMgr()->GetStartTime();
    // Minutes and seconds are what is left after the larger units. For e = 3725000: hours 1,
    // minutes 62 - 60 = 2, seconds 3725 - 60 * 62 = 5, written as "001:02:05".
    const uint32_t hours = e / 3600000, minutes = e / 60000 - 60 * hours, seconds = e / 1000 - 60 * (e / 60000);
    if (hours == 100) PlaceRecControl(m_timeText, 124, 47);
    if (hours == 1000) PlaceRecControl(m_timeText, 116, 47);
    char text[32];
    // Three digits is a minimum width, not a limit. The largest 32-bit time gives "1193:02:47",
    // well within the buffer.
    std::snprintf(text, sizeof text, "%03u:%02u:%02u", hours, minutes, seconds);
    if (m_timeText) m_timeText->SetTextEllipsis(text);
    Invalidate();
    InvalidateAll();
    // Set only when the text was really written; the early return above leaves it alone, so the
    // interval counts from the last writing.
    m_lastUpdate = now;
}

// Returns a reference, so the case without a label needs a string that outlives the call: the
// static empty one.
const std::string& UIReplayRECControlWnd::GetTimeText() const {
    static const std::string kNone;
    return m_timeText ? m_timeText->GetText() : kNone;
}

// Finds the lit light by its position and returns 1 to 4, or 0 when none of the four is in place.
// The options view gives 0, as its own light is not counted; the idle view gives 1, because Layout
// puts the first light there.
int32_t UIReplayRECControlWnd::GetLitLight() const {
    for (size_t i = 0; i < 4; ++i)
        if (m_lights[i] && m_lights[i]->GetX() == kRecLightX && m_lights[i]->GetY() == kRecLightY)
            return static_cast<int32_t>(i) + 1;
    return 0;
}

// Looks up the six bar buttons by command id. The boxes, the name field and the texts are not
// reachable this way and give null.
UIWindow* UIReplayRECControlWnd::GetControl(int32_t id) const {
    switch (id) {
        case ID_START: return m_start;
        case ID_STOP: return m_stop;
        case ID_NAMED_START: return m_namedStart;
        case ID_OPTIONS: return m_options;
        case ID_BACK: return m_back;
        case ID_CLOSE: return m_close;
        default: return nullptr;
    }
}

// Button and box commands change m_view and call Layout; the other messages handle position,
// repainting and the tick. Messages not named here go to the base window.
intptr_t UIReplayRECControlWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                        intptr_t x, intptr_t y) {
    switch (message) {
        case kCommandMsg:
            switch (wparam) {
                // For a box, lparam carries its new state.
                case UICheckBox::kDefaultId: OnOptionChanged(sender, static_cast<int32_t>(lparam)); break;
                case ID_START:
                    // With a user-defined name wanted, no recording starts yet: the naming view
                    // opens and NamedStart does the rest. Otherwise the view is set to recording
                    // without asking whether the recording began.
                    if (m_userNameFlag) {
                        m_view = VIEW_NAMING;
                    } else {
                        m_view = VIEW_RECORDING;
                        SendRecGameMsg(kRecGameStart);
                    }
                    Layout();
                    break;
                // The bar goes back to idle before the stop message is sent.
                case ID_STOP:
                    m_view = VIEW_IDLE;
                    Layout();
                    SendRecGameMsg(kRecGameStop);
                    break;
                case ID_NAMED_START: NamedStart(); break;
                case ID_OPTIONS:
                    m_view = VIEW_OPTIONS;
                    Layout();
                    break;
                case ID_BACK:
                    m_view = VIEW_IDLE;
                    Layout();
                    break;
                // Deletes the window by its id. Nothing of this object is used after the call, and
                // that must stay so.
                case ID_CLOSE:
                    m_view = VIEW_IDLE;
                    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
                    break;
                default: break;
            }
            return 0;
        // wparam carries the layout record. The window keeps the pointer without owning it, so the
        // record has to live as long as StoreInfo may run. Check comes before the position is
        // read, so the window moves to the checked values. A null record leaves everything as it
        // was.
        case MSG_LAYOUT:
            if (auto* record = reinterpret_cast<LayoutRecord*>(wparam)) {
                m_layout = record;
                record->Check(ScreenLayoutContext());
                Move(record->X(), record->Y());
            }
            return 0;
        case MSG_REFRESH:
            Invalidate();
            InvalidateAll();
            return 0;
        // Keeps the position in the replay manager, apart from the layout record, so it is still
        // there when this window is gone.
        case MSG_STORE_POSITION: {
            CReplayMgr* replay = InstanceCReplayMgr();
            replay->m_recWindowX = m_x;
            replay->m_recWindowY = m_y;
            return 0;
        }
        case MSG_TICK: Tick(); return 0;
        case 123:
        case 235:
        // UIReplayButton sends this after its command. By then the command has already laid the
        // bar out again, so there is nothing left to swap.
        case UIReplayButton::kMsgSwap: return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// Ties each window id to a function that builds a new window of that kind. It covers the selection
// window and the playback panel as well as this bar, and has to run before the window manager is
// asked for any of them.
void RegisterReplayWindows() {
    UIWindowMgr::RegisterWindow(UISelectReplayDataWnd::kWindowId, [] { return std::make_unique<UISelectReplayDataWnd>(); });
    UIWindowMgr::RegisterWindow(UIReplayControlWnd::kWindowId, [] { return std::make_unique<UIReplayControlWnd>(); });
    UIWindowMgr::RegisterWindow(UIReplayRECControlWnd::kWindowId, [] { return std::make_unique<UIReplayRECControlWnd>(); });
}
