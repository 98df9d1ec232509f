/*
 * Builds the character creation window and turns its clicks into a character record that the login
 * mode receives. OnCreate makes the controls and keeps those needed later in m_controls, where a
 * fixed slot layout lets the getters find them by number. SendMsg routes a command by its id, and
 * the Choose methods identify the pressed control, update m_record and call RefreshPreviewNames,
 * because PlacePreview draws from the stored names and not from the record. The make command runs
 * CheckName, which hands name, stats and hair to the mode through HandValues. The hair style
 * buttons keep their own race and sex, so both must be pushed to them on each change.
 */
#include "ui/windows/uinewmakecharwnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/loginmode.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "platform/clock.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibmpradiobtn.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uislotbmpbutton.h"
#include "ui/controls/uistatic.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/funcdrawwndchar.h"
#include "ui/windows/loginwindowsupport.h"
#include "ui/windows/makecharpreview.h"

namespace {

// The trailing backslash is needed because MakeCharPath appends the file name directly to this
// folder.
constexpr const char* kMakeCharFolder = "make_character_ver2\\";
// Message strings.
constexpr int32_t kMakeCharMsgMake = 3345, kMakeCharMsgCancel = 3351, kMakeCharMsgTitle = 3355;
constexpr int32_t kMakeCharMsgHairStyle = 3346, kMakeCharMsgHairColour = 3347;
constexpr int32_t kMakeCharMsgTurnLeft = 2174, kMakeCharMsgTurnRight = 2175;
constexpr int32_t kMakeCharMsgShort = 21, kMakeCharMsgLink = 2812;
// Hair styles a race offers: the Doram's six, the human's twenty-three.
constexpr int32_t kMakeCharDoramStyles = 6, kMakeCharHumanStyles = 23;
// Inclusive: a length of 3 is refused in CheckName, 4 is let through.
constexpr int32_t kMakeCharNameMin = 4;
// Slots of m_controls: 0 and 1 hold the race pictures, 2 to 25 the hair styles, 26 to 34 the
// colours, 35 and 36 the two sex buttons. The groups sit back to back, so more than 24 styles or
// nine colours would run into the next group, and the later numbers would have to move.
constexpr int32_t kMakeCharFirstHairStyleControl = 2, kMakeCharFirstColourControl = 26;
constexpr int32_t kMakeCharFemaleControl = 35, kMakeCharMaleControl = 36;

std::string MakeCharPath(const char* name) { return controls::UIPath(kMakeCharFolder) + name; }

// Sets up a button and gives it to the parent, which owns it from then on. The returned pointer
// has the button's concrete type, so callers can go on to set a caption, value or tool tip without
// a cast.
template <typename Button>
Button* AddMakeCharButton(UIWindow& parent, std::unique_ptr<Button> button, int32_t id, int32_t x, int32_t y,
                          const char* normal, const char* over, const char* pressed) {
    button->SetBitmapName(MakeCharPath(normal).c_str(), UIBitmapButton::BITMAP_NORMAL);
    button->SetBitmapName(MakeCharPath(over).c_str(), UIBitmapButton::BITMAP_OVER);
    button->SetBitmapName(MakeCharPath(pressed).c_str(), UIBitmapButton::BITMAP_PRESSED);
    // The size comes from the largest bitmap, so the three names have to be set first. A button
    // that already has a width, such as a hair style button, keeps it.
    if (button->GetWidth() == 0) button->Create(button->GetLargestWidth(), button->GetLargestHeight());
    button->Move(x, y);
    button->SetId(static_cast<uint32_t>(id));
    // Taken before the move, which leaves the unique_ptr empty.
    Button* raw = button.get();
    parent.AddChild(std::move(button));
    return raw;
}

// Gives the caption the same font, colour and centring in states 0 to 2, so the text does not
// change when the button is hovered or pressed.
void StyleMakeCharCaption(UIBmpTextButton& button, int32_t msgId) {
    button.SetCaption(MsgStr(msgId));
    for (int32_t state = 0; state < 3; ++state)
        button.AddTextStyle(state, 14, 0x313131, 1, 1, UIBmpTextButton::kCentred, UIBmpTextButton::kCentred);
}

UIStaticText* AddMakeCharLabel(UIWindow& parent, int32_t x, int32_t y, int32_t msgId) {
    auto label = std::make_unique<UIStaticText>();
    label->Create(100, 15);
    label->Move(x, y);
    label->SetFont(0, 11, 1, 0);
    label->SetTextColor(64, 64, 64);
    label->SetText(MsgStr(msgId), 0);
    UIStaticText* raw = label.get();
    parent.AddChild(std::move(label));
    return raw;
}

}  // namespace

// ---------------------------------------------------------------------------
// UIHairStyleButton and its picture

UIHairStyleButton::~UIHairStyleButton() = default;

// Lays a picture of the button's full size over it. m_picture has to be set before MSG_REFRESH is
// sent, since the refresh does nothing without it.
void UIHairStyleButton::OnCreate(int32_t, int32_t) {
    auto picture = std::make_unique<UIHairBitmap>();
    picture->Create(kWidth, kHeight);
    picture->Move(0, 0);
    m_picture = picture.get();
    AddChild(std::move(picture));
    SendMsg(this, MSG_REFRESH);
}

// MSG_SELECT changes the button's own frame, MSG_REFRESH the hair picture on top of it. SetRace
// and SetSex callers follow up with MSG_REFRESH to get the matching picture loaded.
intptr_t UIHairStyleButton::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                    intptr_t y) {
    switch (message) {
        case MSG_SELECT: {
            const uint8_t selected = wparam != 0 ? 1 : 0;
            // wparam is reduced to 0 or 1 first, so any nonzero value counts as selected and a
            // repeated selection reloads no bitmaps.
            if (selected == m_selected) return 0;
            m_selected = selected;
            // While selected, normal and hover use the same bitmap, so the mouse passing over does
            // not make the button look unselected.
            SetBitmapName(MakeCharPath(selected ? "bt_hairStyle_select.bmp" : "bt_hairStyle_normal.bmp").c_str(),
                          BITMAP_NORMAL);
            SetBitmapName(MakeCharPath(selected ? "bt_hairStyle_select.bmp" : "bt_hairStyle_over.bmp").c_str(),
                          BITMAP_OVER);
            SetBitmapName(MakeCharPath("bt_hairStyle_select.bmp").c_str(), BITMAP_PRESSED);
            Invalidate();
            return 0;
        }
        case MSG_REFRESH: {
            if (!m_picture) return 0;
            const bool doram = m_race == UINewMakeCharWnd::RACE_DORAM;
            // Highest index with a picture, one less than kMakeCharDoramStyles and
            // kMakeCharHumanStyles. These numbers have to change together, or ChooseHairStyle
            // would accept a button that shows no style.
            const int32_t last = doram ? 5 : 22;
            if (m_index > last) {
                // A hidden picture still shows the "none" picture in its
                // disabled state, also on a button never shown before.
                m_picture->Enable(false);
                m_picture->SetBitmapName(MakeCharPath("img_hairStyle_none.bmp").c_str(), BITMAP_DISABLED);
                InvalidateAll();
                return 0;
            }
            const char* format = doram ? (m_sex == 1 ? "img_hairStyle_doramBoy%02d.bmp" : "img_hairStyle_doramGirl%02d.bmp")
                                       : (m_sex == 1 ? "img_hairStyle%02d.bmp" : "img_hairStyle_girl%02d.bmp");
            char name[128];
            // File numbers start at 1 and have two digits: index 4 of a female Doram gives
            // img_hairStyle_doramGirl05.bmp.
            std::snprintf(name, sizeof name, format, m_index + 1);
            // Undoes the disabling above: button index 6 is disabled for a Doram and has to come
            // back when the player returns to the human race.
            m_picture->Enable(true);
            const std::string path = MakeCharPath(name);
            for (int32_t state : {BITMAP_NORMAL, BITMAP_OVER, BITMAP_PRESSED})
                m_picture->SetBitmapName(path.c_str(), state);
            m_picture->SetBitmapName(MakeCharPath("img_hairStyle_none.bmp").c_str(), BITMAP_DISABLED);
            InvalidateAll();
            return 0;
        }
        default: return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

UIHairBitmap::~UIHairBitmap() = default;
// The picture covers the whole button and would otherwise keep the mouse to itself, so this and
// the handlers below pass the events to the button. The coordinates go on unchanged, as the
// picture lies at 0, 0 with the button's size.
void UIHairBitmap::OnLBtnDown(int32_t x, int32_t y) {
    if (m_parent) m_parent->OnLBtnDown(x, y);
}
void UIHairBitmap::OnLBtnDblClk(int32_t x, int32_t y) {
    if (m_parent) m_parent->OnLBtnDblClk(x, y);
}
void UIHairBitmap::OnMouseMove(int32_t x, int32_t y) {
    if (m_parent) m_parent->OnMouseMove(x, y);
}
void UIHairBitmap::OnMouseHover(int32_t x, int32_t y) {
    if (m_parent) m_parent->OnMouseHover(x, y);
}
void UIHairBitmap::UpdateHover(int32_t x, int32_t y) {
    if (m_parent) m_parent->UpdateHover(x, y);
}
void UIHairBitmap::OnSetCursor(int32_t x, int32_t y) {
    if (m_parent) m_parent->OnSetCursor(x, y);
}
void UIHairBitmap::OnLBtnUp(int32_t x, int32_t y) {
    if (m_parent) m_parent->OnLBtnUp(x, y);
}

// ---------------------------------------------------------------------------
// UINewMakeCharWnd

UINewMakeCharWnd::UINewMakeCharWnd() : m_startTime(platform::timeGetTime()) {
    // The record has to be filled first, because RefreshPreviewNames reads job, sex and hair from
    // it.
    loginwindows::StartNewCharacterRecord(m_record);
    RefreshPreviewNames();
}

UINewMakeCharWnd::~UINewMakeCharWnd() = default;

// Rebuilds the file names the preview is drawn from, index 0 for the body and 1 for the head. It
// has to run after every change of job, sex, hair style or hair colour in m_record; until then the
// preview shows the former look. Without client data the names stay as they are.
void UINewMakeCharWnd::RefreshPreviewNames() {
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    const int32_t job = m_record.job, sex = m_record.sex;
    m_actNames[0] = data->GetBodyActName(job, sex, 0, 0);
    m_sprNames[0] = data->GetBodySprName(job, sex, 0, 0);
    // The lookups work on a 32-bit local while the record's field has 16 bits. Whatever the local
    // holds after the head lookups is written back, and the hair palette lookup below uses that
    // same value.
    int32_t hairStyle = m_record.hairStyle;
    m_actNames[1] = data->GetHeadActName(job, sex, hairStyle);
    m_sprNames[1] = data->GetHeadSprName(job, sex, hairStyle);
    m_record.hairStyle = static_cast<uint16_t>(hairStyle);
    m_bodyPalette = m_record.clothesColor;
    // Palette 0 has no name looked up, here and for the hair below; the number itself is stored
    // either way and goes to the preview along with the name.
    if (m_bodyPalette >= 1) m_bodyPaletteName = data->GetBodyPaletteName(job, sex, m_bodyPalette, 0, 0);
    m_hairPalette = m_record.hairColor;
    if (m_hairPalette >= 1) m_hairPaletteName = data->GetHeadPaletteName(hairStyle, job, sex, m_hairPalette);
    m_imfName = data->GetImfName(job, sex);
}

// Valid only after OnCreate has filled the slots, with i from 0 to kHairStyleCount - 1; there is
// no range check.
UIHairStyleButton* UINewMakeCharWnd::GetHairStyleButton(int32_t i) const {
    return static_cast<UIHairStyleButton*>(m_controls[static_cast<size_t>(kMakeCharFirstHairStyleControl + i)]);
}

UIBmpRadioBtn* UINewMakeCharWnd::GetColourButton(int32_t k) const {
    return static_cast<UIBmpRadioBtn*>(m_controls[static_cast<size_t>(kMakeCharFirstColourControl + k)]);
}

// Sex 1 is male, and any other value gives the female button.
UIBitmapButton* UINewMakeCharWnd::GetSexButton(int32_t sex) const {
    return static_cast<UIBitmapButton*>(m_controls[sex == 1 ? kMakeCharMaleControl : kMakeCharFemaleControl]);
}

UIDescriptRace* UINewMakeCharWnd::GetRaceImage(int32_t race) const {
    return static_cast<UIDescriptRace*>(m_controls[race == RACE_DORAM ? 1 : 0]);
}

// Builds the controls from the state the constructor left, so the sex buttons, race pictures and
// hair styles start out agreeing with m_record and m_selectedRace.
void UINewMakeCharWnd::OnCreate(int32_t, int32_t) {
    AddMakeCharButton(*this, std::make_unique<UIBitmapButton>(), ID_CLOSE, 768, 9, "bt_close_normal.bmp",
                      "bt_close_over.bmp", "bt_close_press.bmp");
    auto make = std::make_unique<UIBmpTextButton>();
    UIBmpTextButton* makeRaw = AddMakeCharButton(*this, std::move(make), ID_MAKE, 616, 379, "bt_make_normal.bmp",
                                                 "bt_make_over.bmp", "bt_make_press.bmp");
    StyleMakeCharCaption(*makeRaw, kMakeCharMsgMake);

    auto name = std::make_unique<UIEditCtrl2>();
    name->Create(130, 20);
    name->Move(435, 268);
    name->m_maxLength = kNameFieldMax;
    m_nameEdit = name.get();
    AddChild(std::move(name));

    // Shares ID_CLOSE with the cross in the corner, so both leave the window by the same branch of
    // SendMsg.
    UIBmpTextButton* cancel = AddMakeCharButton(*this, std::make_unique<UIBmpTextButton>(), ID_CLOSE, 25, 379,
                                                "bt_make_normal.bmp", "bt_make_over.bmp", "bt_make_press.bmp");
    StyleMakeCharCaption(*cancel, kMakeCharMsgCancel);

    m_controls[0] = AddMakeCharButton(*this, std::make_unique<UIDescriptRace>(UIDescriptRace::RACE_HUMAN), 0, 21, 36,
                                      "img_human_off.bmp", "img_human_on.bmp", "img_human_on.bmp");
    // While the second race is not available its picture uses one bitmap for all three states and
    // so does not react to the mouse; ChooseRace ignores a press on it.
    const bool doramMade = UIDescriptRace::SecondRaceAvailable();
    m_controls[1] = AddMakeCharButton(*this, std::make_unique<UIDescriptRace>(UIDescriptRace::RACE_DORAM), 0, 21, 202,
                                      doramMade ? "img_doram_off.bmp" : "img_doram_comingSoon.bmp",
                                      doramMade ? "img_doram_on.bmp" : "img_doram_comingSoon.bmp",
                                      doramMade ? "img_doram_on.bmp" : "img_doram_comingSoon.bmp");
    // The race pictures preview a character of the chosen sex.
    for (int32_t race : {UIDescriptRace::RACE_HUMAN, UIDescriptRace::RACE_DORAM})
        GetRaceImage(race)->SetSex(m_record.sex);
    const bool male = m_record.sex == 1;
    auto* maleButton = AddMakeCharButton(*this, std::make_unique<UIBitmapButton>(), ID_SEX, 437, 59,
                                         male ? "bt_male_on.bmp" : "bt_male_off.bmp", "bt_male_over.bmp",
                                         "bt_male_press.bmp");
    // ChooseSex reads this value back to learn which sex was pressed, as both buttons send the
    // same ID_SEX.
    maleButton->SetValue(1);
    m_controls[kMakeCharMaleControl] = maleButton;
    auto* femaleButton = AddMakeCharButton(*this, std::make_unique<UIBitmapButton>(), ID_SEX, 500, 59,
                                           male ? "bt_female_off.bmp" : "bt_female_on.bmp", "bt_female_over.bmp",
                                           "bt_female_press.bmp");
    femaleButton->SetValue(0);
    m_controls[kMakeCharFemaleControl] = femaleButton;
    auto* left = AddMakeCharButton(*this, std::make_unique<UIBitmapButton>(), ID_TURN_LEFT, 426, 179,
                                   "bt_leftTurn_normal.bmp", "bt_leftTurn_over.bmp", "bt_leftTurn_press.bmp");
    left->SetToolTip(MsgStr(kMakeCharMsgTurnLeft));
    auto* right = AddMakeCharButton(*this, std::make_unique<UIBitmapButton>(), ID_TURN_RIGHT, 551, 179,
                                    "bt_rightTurn_normal.bmp", "bt_rightTurn_over.bmp", "bt_rightTurn_press.bmp");
    right->SetToolTip(MsgStr(kMakeCharMsgTurnRight));

    AddMakeCharLabel(*this, 609, 46, kMakeCharMsgHairStyle);
    // Four styles to a row, filled from the left: i = 5 is column 1 of row 1, at x = 38 + 606 =
    // 644 and y = 37 + 59 = 96.
    for (int32_t i = 0; i < kHairStyleCount; ++i) {
        auto style = std::make_unique<UIHairStyleButton>(i, m_record.sex, m_selectedRace);
        style->Create(UIHairStyleButton::kWidth, UIHairStyleButton::kHeight);
        m_controls[static_cast<size_t>(kMakeCharFirstHairStyleControl + i)] =
            AddMakeCharButton(*this, std::move(style), ID_HAIR_STYLE, (i % 4) * 38 + 606, (i / 4) * 37 + 59,
                              "bt_hairStyle_normal.bmp", "bt_hairStyle_over.bmp", "bt_hairStyle_select.bmp");
    }
    AddMakeCharLabel(*this, 609, 287, kMakeCharMsgHairColour);
    for (int32_t k = 0; k < kColourCount; ++k) {
        auto colour = std::make_unique<UIBmpRadioBtn>();
        char name[3][48];
        std::snprintf(name[0], sizeof name[0], "color%02d_off.bmp", k + 1);
        std::snprintf(name[1], sizeof name[1], "color%02d_over.bmp", k + 1);
        std::snprintf(name[2], sizeof name[2], "color%02d_on.bmp", k + 1);
        for (int32_t state = 0; state < 3; ++state) colour->SetBitmapName(MakeCharPath(name[state]).c_str(), state);
        if (colour->GetWidth() == 0) colour->Create(24, 22);
        // Five colours to a row: k = 6 is column 1 of row 1, at x = 619 + 27 = 646 and y = 306 +
        // 24 = 330, with the bitmaps numbered 07.
        colour->Move(619 + 27 * (k % 5), 306 + 24 * (k / 5));
        colour->SetId(ID_COLOUR);
        // Every colour button carries the same id and value, so ChooseColour can only tell them
        // apart by comparing the sender's pointer.
        colour->m_value = static_cast<int32_t>(kColourValue);
        m_controls[static_cast<size_t>(kMakeCharFirstColourControl + k)] = colour.get();
        AddChild(std::move(colour));
    }
    // The first style and colour start selected. This has to follow both loops, since the getters
    // return what the loops stored.
    GetHairStyleButton(0)->SendMsg(this, UIHairStyleButton::MSG_SELECT, 1);
    GetColourButton(0)->SendMsg(this, UIBmpRadioBtn::MSG_SELECT, 1);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_nameEdit);
    // Enter is turned into a press of this control by SendMsg.
    m_defaultControlId = ID_MAKE;
}

// Marks only the chosen race's picture for redrawing on each call; the other picture stays as last
// drawn.
void UINewMakeCharWnd::OnProcess() {
    if (UIWindow* image = m_controls[m_selectedRace == RACE_DORAM ? 1 : 0]) image->Invalidate();
}

void UINewMakeCharWnd::OnDraw() {
    // The background goes first, as the title and the preview layers are drawn over it.
    DrawBitmap(0, 0, controls::LoadUIBitmap(ResolveUIPath(MakeCharPath("bg_makeBg.bmp").c_str())), false);
    TextOut(44, 17, MsgStr(kMakeCharMsgTitle), 0, 0, 12, 0x5F5F5F, true);
    for (const FuncDrawWNDChar::PlacedLayer& layer : PlacePreview()) FuncDrawWNDChar::CopyToBackBuffer(*this, layer);
}

// The preview is the body and the head of the names built for it, each at
// its place in the layer file, the head on the body's anchor.
std::vector<FuncDrawWNDChar::PlacedLayer> UINewMakeCharWnd::PlacePreview() const {
    // The members are filled by position, so this order has to follow the declaration of
    // makecharpreview::Names.
    const makecharpreview::Names names{m_actNames,    m_sprNames,        m_imfName,        m_bodyPalette,
                                       m_hairPalette, m_bodyPaletteName, m_hairPaletteName};
    return makecharpreview::Place(names, m_actionIndex, m_motionIndex, m_previewX, m_previewY);
}

// Handles Enter and the race message first; only kCommandMsg reaches the second switch, where
// wparam is the control id. Ids without a branch there are swallowed with 0 and do not reach the
// base class.
intptr_t UINewMakeCharWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                   intptr_t y) {
    switch (message) {
        case kMsgEnter:
            if (m_nameEdit) {
                // Clearing first keeps the tail of a longer, earlier name from staying behind a
                // shorter one. The copy is cut at the size of the field.
                std::memset(m_record.name, 0, sizeof m_record.name);
                const std::string& text = m_nameEdit->GetText();
                std::memcpy(m_record.name, text.data(), std::min(text.size(), sizeof m_record.name));
            }
            // Takes the same way as a click on the default button. The sender is null, which the
            // make branch allows because CheckName does not use it.
            return SendMsg(nullptr, kCommandMsg, m_defaultControlId);
        case kMsgSelectRace:
            m_selectedRace = static_cast<int32_t>(wparam);
            return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
        case kCommandMsg: break;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
    switch (wparam) {
        case ID_MAKE: CheckName(); break;
        case ID_CLOSE:
            if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(this);
            loginwindows::SendModeMsg(MODE_COMMAND, kModeBackToList);
            break;
        case ID_RACE: ChooseRace(sender); break;
        case ID_COLOUR:
            if (lparam == kColourValue) ChooseColour(sender);
            break;
        case ID_TURN_RIGHT:
            if (lparam != 0) break;
            // The preview has eight directions, m_baseAction to m_baseAction + 7, and turns in a
            // circle: with base 0, right from 0 gives 7, and left from 7 gives 0.
            if (--m_actionIndex < m_baseAction) m_actionIndex = m_baseAction + 7;
            Invalidate();
            break;
        case ID_TURN_LEFT:
            if (lparam != 0) break;
            if (++m_actionIndex >= m_baseAction + 8) m_actionIndex = m_baseAction;
            Invalidate();
            break;
        case ID_HAIR_STYLE: ChooseHairStyle(sender); break;
        case ID_SEX: ChooseSex(sender); break;
        default: break;
    }
    return 0;
}

// Selects the pressed picture, deselects the other and restarts the hair choice, since the races
// offer different styles. Pressing the race already chosen resets the hair style as well. Sex and
// hair colour are kept.
void UINewMakeCharWnd::ChooseRace(UIWindow* sender) {
    if (!UIDescriptRace::SecondRaceAvailable() && sender == m_controls[1]) return;
    for (int32_t race = 0; race < 2; ++race) {
        UIWindow* image = m_controls[static_cast<size_t>(race)];
        if (!image) continue;
        image->SendMsg(this, UIDescriptRace::MSG_SELECT, image == sender ? 1 : 0);
        // The slot number is stored as the race, so slots 0 and 1 have to agree with the race
        // constants.
        if (image == sender) m_selectedRace = race;
        image->Invalidate();
    }
    // Holds only if the sender was one of the two pictures; for another sender the record and the
    // hair buttons stay untouched.
    if (sender != m_controls[static_cast<size_t>(m_selectedRace)]) return;
    // The record counts styles from 1, so this is button index 0, the one selected in the loop
    // below.
    m_record.hairStyle = 1;
    for (int32_t i = 0; i < kHairStyleCount; ++i) {
        UIHairStyleButton* button = GetHairStyleButton(i);
        button->SendMsg(this, UIHairStyleButton::MSG_SELECT, i == 0 ? 1 : 0);
        // The race has to be set before MSG_REFRESH, which picks the bitmap and the number of
        // offered styles by it.
        button->SetRace(m_selectedRace);
        button->SendMsg(this, UIHairStyleButton::MSG_REFRESH);
    }
    m_record.job = static_cast<uint16_t>(m_selectedRace == RACE_DORAM ? kDoramJob : 0);
    RefreshPreviewNames();
}

void UINewMakeCharWnd::ChooseColour(UIWindow* sender) {
    for (int32_t k = 0; k < kColourCount; ++k) {
        UIBmpRadioBtn* button = GetColourButton(k);
        if (button == sender) {
            button->SendMsg(this, UIBmpRadioBtn::MSG_SELECT, 1);
            // Colours count from 0 in the record, unlike hair styles: the button with the bitmaps
            // numbered 01 stores 0, for which no palette name is looked up.
            m_record.hairColor = static_cast<uint16_t>(k);
            RefreshPreviewNames();
        } else {
            button->SendMsg(this, UIBmpRadioBtn::MSG_SELECT, 0);
        }
    }
}

void UINewMakeCharWnd::ChooseHairStyle(UIWindow* sender) {
    // The limit follows the job in the record, which ChooseRace sets, and not m_selectedRace. For
    // a Doram, indexes 0 to 5 pass and are stored as styles 1 to 6.
    const int32_t available = CClientData::IsDoramJob(m_record.job) ? kMakeCharDoramStyles : kMakeCharHumanStyles;
    for (int32_t i = 0; i < kHairStyleCount; ++i) {
        UIHairStyleButton* button = GetHairStyleButton(i);
        if (button != sender) {
            button->SendMsg(this, UIHairStyleButton::MSG_SELECT, 0);
            continue;
        }
        if (button->GetIndex() >= available) return;
        button->SendMsg(this, UIHairStyleButton::MSG_SELECT, 1);
        m_record.hairStyle = static_cast<uint16_t>(button->GetIndex() + 1);
        RefreshPreviewNames();
    }
}

// Switches the record, both sex buttons, the race pictures and all hair pictures to the pressed
// sex. Job, hair style and hair colour stay, so only the files shown for them change.
void UINewMakeCharWnd::ChooseSex(UIWindow* sender) {
    // Gives null for a null sender or one that is no bitmap button, and such a press is ignored.
    auto* pressed = dynamic_cast<UIBitmapButton*>(sender);
    if (!pressed) return;
    const int32_t sex = pressed->GetValue();
    if (sex == m_record.sex) return;
    m_record.sex = static_cast<uint8_t>(sex);
    UIBitmapButton* male = GetSexButton(1);
    UIBitmapButton* female = GetSexButton(0);
    // Only the normal state tells the chosen sex from the other one; the hover and pressed bitmaps
    // stay as OnCreate set them.
    male->SetBitmapName(MakeCharPath(sex == 1 ? "bt_male_on.bmp" : "bt_male_off.bmp").c_str(),
                        UIBitmapButton::BITMAP_NORMAL);
    female->SetBitmapName(MakeCharPath(sex == 1 ? "bt_female_off.bmp" : "bt_female_on.bmp").c_str(),
                          UIBitmapButton::BITMAP_NORMAL);
    male->Invalidate();
    female->Invalidate();
    for (int32_t race : {UIDescriptRace::RACE_HUMAN, UIDescriptRace::RACE_DORAM})
        GetRaceImage(race)->SetSex(static_cast<uint8_t>(sex));
    for (int32_t i = 0; i < kHairStyleCount; ++i) {
        UIHairStyleButton* button = GetHairStyleButton(i);
        button->SetSex(sex);
        button->SendMsg(this, UIHairStyleButton::MSG_REFRESH);
    }
    RefreshPreviewNames();
}

// Tests the cheap local rules first, length and then item links, each with its own message box; a
// name that fails either is never offered and the window stays open for another try.
void UINewMakeCharWnd::CheckName() {
    if (!m_nameEdit) return;
    // A copy and not a reference, so the text stays the same even if the edit's content changes
    // while the name is being offered.
    const std::string name = m_nameEdit->GetText();
    if (m_nameEdit->GetTextLength() < kMakeCharNameMin) {
        loginwindows::ShowBox(MsgStr(kMakeCharMsgShort), loginwindows::kKindOk);
        return;
    }
    if (UIEditCtrl::HasItemLinkTag(name)) {
        loginwindows::ShowBox(MsgStr(kMakeCharMsgLink), loginwindows::kKindOk);
        return;
    }
    // Cleared and Reserved end the attempt here, while Made and Refused both go on to HandValues.
    switch (loginwindows::OfferCharacterName(name, *m_nameEdit, m_record, *this)) {
        case loginwindows::NameOffer::Cleared:
        case loginwindows::NameOffer::Reserved:
            return;
        case loginwindows::NameOffer::Made:
        case loginwindows::NameOffer::Refused:
            break;
    }
    HandValues();
}

// Expects m_nameEdit to be set, which CheckName has tested. Both messages carry plain pointers,
// one into the edit's text and one to an array on the stack, so the receiver must read or copy
// them before the call returns.
void UINewMakeCharWnd::HandValues() {
    loginwindows::SendModeMsg(MODE_NAME, reinterpret_cast<intptr_t>(m_nameEdit->GetText().c_str()));
    int32_t values[8];
    // Layout the receiver has to know: 0 to 5 the stats in record order, 6 the hair colour counted
    // from 0, 7 the hair style counted from 1.
    for (size_t i = 0; i < 6; ++i) values[i] = m_record.stats[i];
    values[6] = m_record.hairColor;
    values[7] = m_record.hairStyle;
    loginwindows::SendModeMsg(MODE_VALUES, reinterpret_cast<intptr_t>(values));
}

// The window manager gets a factory and no window, so each window it makes runs the constructor
// and starts with a new record.
void RegisterMakeCharWindow() {
    UIWindowMgr::RegisterWindow(UINewMakeCharWnd::kWindowId, [] { return std::make_unique<UINewMakeCharWnd>(); });
}
