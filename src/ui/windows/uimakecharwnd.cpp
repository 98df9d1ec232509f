/*
 * Runs a character-creation window around one record, m_record, which the bars, the name field and
 * the preview share. The constructor fills the record and derives the sprite, palette and imf
 * names from it; OnCreate then places the bars from those values, so the record has to come first.
 * A bar message goes through SendMsg to MoveBar, which updates the record and the names that
 * depend on it and asks for a redraw, while OnDraw only reads them. OK leads to CheckName, and
 * most of its outcomes end in HandValues, which passes the name and numbers to the login mode.
 */
#include "ui/windows/uimakecharwnd.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "app/loginmode.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/funcdrawwndchar.h"
#include "ui/windows/loginwindowsupport.h"
#include "ui/windows/makecharpreview.h"

namespace {

// Message strings.
constexpr int32_t kOldMakeMsgTitle = 2368, kOldMakeMsgTurnLeft = 2174, kOldMakeMsgTurnRight = 2175;
constexpr int32_t kOldMakeMsgShort = 21, kOldMakeMsgLink = 2812;
// Mode messages to the login mode.
constexpr int32_t kOldMakeModeName = 10015;
constexpr int32_t kOldMakeModeValues = 10017, kOldMakeModeCommand = 0;
constexpr intptr_t kOldMakeModeBackToList = 10004;
constexpr int32_t kOldMakeNameMin = 4;
constexpr int32_t kOldMakeBarLength = 130;
constexpr uint32_t kOldMakeStartAlpha = 128, kOldMakeTargetAlpha = 255;

// The parent owns the button after AddChild; the returned pointer is only a borrowed one. With
// fromBottom, y is the lower edge to measure from: y = 286 and a button 20 high give a top of 261.
UIBitmapButton* AddOldMakeButton(UIWindow& parent, int32_t id, const std::string& normal, const std::string& over,
                                 const std::string& pressed, int32_t x, int32_t y, bool fromBottom) {
    auto button = std::make_unique<UIBitmapButton>();
    button->SetBitmapName(normal.c_str(), UIBitmapButton::BITMAP_NORMAL);
    button->SetBitmapName(over.c_str(), UIBitmapButton::BITMAP_OVER);
    button->SetBitmapName(pressed.c_str(), UIBitmapButton::BITMAP_PRESSED);
    // The size comes from the largest of the three bitmaps, so they have to be set before this
    // call.
    button->Create(button->GetLargestWidth(), button->GetLargestHeight());
    // The bottom buttons sit 5 pixels above the window's lower edge.
    button->Move(x, fromBottom ? y - button->GetHeight() - 5 : y);
    button->SetId(static_cast<uint32_t>(id));
    UIBitmapButton* raw = button.get();
    parent.AddChild(std::move(button));
    return raw;
}

// Positions run from 0 to max inclusive, so max + 1 values can be chosen: a max of 22 gives 23
// hair styles.
UIScrollBar* AddOldMakeBar(UIWindow& parent, int32_t y, int32_t max, int32_t position) {
    auto bar = std::make_unique<UIScrollBar>();
    bar->CreateAt(10, y, UIScrollBar::ORIENT_HORIZONTAL, kOldMakeBarLength);
    bar->SetRange(max, 1, max + 1);
    bar->SetPos(position);
    UIScrollBar* raw = bar.get();
    parent.AddChild(std::move(bar));
    return raw;
}

}  // namespace

UIMakeCharWnd::UIMakeCharWnd() {
    m_alpha = kOldMakeStartAlpha;
    StartFade(kOldMakeTargetAlpha);
    // BuildPreviewNames reads job, sex, hair and colours from the record, so the record must be
    // filled before it runs.
    loginwindows::StartNewCharacterRecord(m_record);
    BuildPreviewNames();
}

UIMakeCharWnd::~UIMakeCharWnd() = default;

// Fills slot 0 with the body and slot 1 with the head; the other slots stay empty. Without client
// data all names stay empty.
void UIMakeCharWnd::BuildPreviewNames() {
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    const int32_t job = m_record.job, sex = m_record.sex;
    m_actNames[0] = data->GetBodyActName(job, sex, 0, 0);
    m_sprNames[0] = data->GetBodySprName(job, sex, 0, 0);
    int32_t hairStyle = m_record.hairStyle;
    m_actNames[1] = data->GetHeadActName(job, sex, hairStyle);
    m_sprNames[1] = data->GetHeadSprName(job, sex, hairStyle);
    // Both head lookups work on the 32-bit local, and its value afterwards goes back into the
    // 16-bit record field, so the record and the imf lookup below agree on the style.
    m_record.hairStyle = static_cast<uint16_t>(hairStyle);
    m_bodyPalette = m_record.clothesColor;
    // Colour 0 stands for no palette, so no name is looked up for it.
    if (m_bodyPalette != 0) m_bodyPaletteName = data->GetBodyPaletteName(job, sex, m_bodyPalette, 0, 0);
    m_hairPalette = m_record.hairColor;
    RebuildHairPaletteName();
    m_imfName = data->GetImfName(job, sex, hairStyle);
}

// The name depends on style, job and sex as well as colour, so this has to run again after a style
// change, once the record holds the new style. At colour 0 the former name stays, so m_hairPalette
// must be looked at before the name is used.
void UIMakeCharWnd::RebuildHairPaletteName() {
    const CClientData* data = InstanceCClientData();
    if (!data || m_hairPalette == 0) return;
    m_hairPaletteName = data->GetHeadPaletteName(m_record.hairStyle, m_record.job, m_record.sex, m_hairPalette);
}

void UIMakeCharWnd::OnCreate(int32_t, int32_t) {
    auto name = std::make_unique<UIBitmapEditCtrl>();
    name->Create(1, 1);
    name->SetBitmap(controls::UIPath("login_interface\\name-edit.bmp").c_str());
    name->Move(40, 142);
    name->m_maxLength = static_cast<int32_t>(kNameLimit);
    // The field shares the OK button's id. SendMsg does not look at the sender of a command, so
    // this id runs CheckName whichever control sent it.
    name->SetId(ID_OK);
    m_nameField = name.get();
    AddChild(std::move(name));

    // The bottom buttons are placed from m_h, so the window needs its height before OnCreate runs.
    AddOldMakeButton(*this, ID_OK, controls::UIPath("btn_ok.bmp"), controls::UIPath("btn_ok_a.bmp"),
                     controls::UIPath("btn_ok_b.bmp"), 57, m_h, true);
    AddOldMakeButton(*this, ID_CANCEL, controls::UIPath("btn_cancel.bmp"), controls::UIPath("btn_cancel_a.bmp"),
                     controls::UIPath("btn_cancel_b.bmp"), 104, m_h, true);
    const std::string left = controls::UIPath("scroll1left.bmp"), right = controls::UIPath("scroll1right.bmp");
    m_turnLeft = AddOldMakeButton(*this, ID_TURN_LEFT, left, left, left, 20, 80, false);
    m_turnLeft->SetToolTip(MsgStr(kOldMakeMsgTurnLeft));
    m_turnRight = AddOldMakeButton(*this, ID_TURN_RIGHT, right, right, right, 110, 80, false);
    // Takes the left button's size, so both turn buttons measure the same even if their bitmaps
    // differ.
    m_turnRight->Resize(m_turnLeft->GetWidth(), m_turnLeft->GetHeight());
    m_turnRight->SetToolTip(MsgStr(kOldMakeMsgTurnRight));

    // Styles count from 1 and bar positions from 0: style 5 stands at position 4, and a style of 0
    // is held at position 0. Colours need no such shift, as position and palette number are the
    // same.
    m_hairStylePos = std::max(0, static_cast<int32_t>(m_record.hairStyle) - 1);
    m_hairStyleBar = AddOldMakeBar(*this, 190, kHairStyleBarMax, m_hairStylePos);
    m_hairColourPos = std::max(0, m_hairPalette);
    m_hairColourBar = AddOldMakeBar(*this, 230, kHairColourBarMax, m_hairColourPos);

    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_nameField);
    // MSG_ENTER forwards this id as a command, which makes Enter act as OK.
    m_defaultControlId = ID_OK;
}

void UIMakeCharWnd::OnDraw() {
    DrawBitmap(0, 17, controls::LoadUIBitmap(ResolveUIPath(controls::UIPath("login_interface\\win_make2.bmp").c_str())),
               false);
    DrawTitleBar(true, MsgStr(kOldMakeMsgTitle), m_w);
    DrawButtonBar(2, m_w, 1);
    // The preview: body and head only, turned to the chosen direction, each
    // at its place in the layer file and in its clip's zoom; the colour bar
    // at 0 draws the hair in the sprite's own colours.
    const makecharpreview::Names names{m_actNames,    m_sprNames,        m_imfName,        m_bodyPalette,
                                       m_hairPalette, m_bodyPaletteName, m_hairPaletteName};
    for (const FuncDrawWNDChar::PlacedLayer& layer :
         makecharpreview::Place(names, m_direction, m_motionIndex, m_previewX, m_previewY))
        makecharpreview::CopyZoomed(*this, layer);
}

// Returns the change really made, not the one asked for: from style position 21 a step of 5 is
// clamped to 22 and returns 1. A sender that is neither bar changes nothing and returns 0.
intptr_t UIMakeCharWnd::MoveBar(UIWindow* sender, int32_t message, intptr_t step) {
    // The null test matters because the bar pointers are null until OnCreate, and a null sender
    // would then match them.
    const bool style = sender != nullptr && sender == m_hairStyleBar;
    const bool colour = sender != nullptr && sender == m_hairColourBar;
    if (!style && !colour) return 0;
    int32_t& position = style ? m_hairStylePos : m_hairColourPos;
    const int32_t max = style ? kHairStyleBarMax : kHairColourBarMax;
    const int32_t before = position;
    const intptr_t delta = message == MSG_BAR_STEP ? step : message == MSG_BAR_BACK ? -1 : 1;
    // The sum is clamped at pointer width and narrowed afterwards, so a large step cannot lose its
    // upper bits before the limit applies.
    position = static_cast<int32_t>(std::clamp<intptr_t>(position + delta, 0, max));
    UIScrollBar* bar = style ? m_hairStyleBar : m_hairColourBar;
    bar->SetPos(position);
    bar->Invalidate();
    Invalidate();
    const CClientData* data = InstanceCClientData();
    if (colour) {
        m_hairPalette = position;
        RebuildHairPaletteName();
        m_record.hairColor = static_cast<uint16_t>(position);
    } else if (data) {
        int32_t hairStyle = position + 1;
        m_actNames[1] = data->GetHeadActName(m_record.job, m_record.sex, hairStyle);
        m_sprNames[1] = data->GetHeadSprName(m_record.job, m_record.sex, hairStyle);
        m_record.hairStyle = static_cast<uint16_t>(hairStyle);
        m_imfName = data->GetImfName(m_record.job, m_record.sex, m_record.hairStyle);
        // Runs after the record has its new style, since the palette name is built from it.
        RebuildHairPaletteName();
    }
    return position - before;
}

void UIMakeCharWnd::CheckName() {
    if (!m_nameField) return;
    const std::string name = m_nameField->GetText();
    // A name with an item link is wiped and nothing is handed to the mode, unlike a short name,
    // which stays in the field and is still handed over.
    if (UIEditCtrl::HasItemLinkTag(name)) {
        loginwindows::ShowBox(MsgStr(kOldMakeMsgLink), loginwindows::kKindOk);
        m_nameField->SetText("");
        return;
    }
    if (m_nameField->GetTextLength() < kOldMakeNameMin) {
        loginwindows::ShowBox(MsgStr(kOldMakeMsgShort), loginwindows::kKindOk);
        HandValues();
        return;
    }
    // Cleared and Reserved end here without sending anything; after Made or Refused the values go
    // to the mode.
    switch (loginwindows::OfferCharacterName(name, *m_nameField, m_record, *this)) {
        case loginwindows::NameOffer::Cleared:
        case loginwindows::NameOffer::Reserved:
            return;
        case loginwindows::NameOffer::Made:
        case loginwindows::NameOffer::Refused:
            break;
    }
    HandValues();
}

// Sends the name first, then the eight numbers. Both messages carry pointers to locals of this
// method, so a receiver must copy what it wants to keep before it returns.
void UIMakeCharWnd::HandValues() {
    const std::string name = m_nameField ? m_nameField->GetText() : std::string();
    loginwindows::SendModeMsg(kOldMakeModeName, reinterpret_cast<intptr_t>(name.c_str()));
    int32_t values[8];
    // The receiver reads by position: 0 to 5 are the stats, 6 the hair colour, 7 the hair style.
    for (size_t i = 0; i < 6; ++i) values[i] = m_record.stats[i];
    values[6] = m_record.hairColor;
    values[7] = m_record.hairStyle;
    loginwindows::SendModeMsg(kOldMakeModeValues, reinterpret_cast<intptr_t>(values));
}

intptr_t UIMakeCharWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                intptr_t y) {
    switch (message) {
        case MSG_ENTER:
            if (m_nameField) {
                const std::string& text = m_nameField->GetText();
                // Clearing the whole array first keeps the tail of a longer earlier name from
                // showing behind a shorter one; the copy is cut at the array's size.
                std::memset(m_record.name, 0, sizeof m_record.name);
                std::memcpy(m_record.name, text.data(), std::min(text.size(), sizeof m_record.name));
            }
            return SendMsg(this, kCommandMsg, m_defaultControlId);
        case kCommandMsg:
            switch (wparam) {
                case ID_OK: CheckName(); break;
                case ID_CANCEL:
                    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(this);
                    loginwindows::SendModeMsg(kOldMakeModeCommand, kOldMakeModeBackToList);
                    break;
                case ID_TURN_RIGHT:
                    // Right counts down and left counts up, both wrapping within the eight
                    // directions: from 0 right gives 7, and from 7 left gives 0.
                    if (--m_direction < m_baseDirection) m_direction = m_baseDirection + kDirections - 1;
                    Invalidate();
                    break;
                case ID_TURN_LEFT:
                    if (++m_direction >= m_baseDirection + kDirections) m_direction = m_baseDirection;
                    Invalidate();
                    break;
                default: break;
            }
            return 0;
        case MSG_BAR_STEP:
        case MSG_BAR_BACK:
        case MSG_BAR_ON: return MoveBar(sender, message, wparam);
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void RegisterOldMakeCharWindow() {
    // The lambda constructs a new window at each call, so each one starts from its own new record.
    UIWindowMgr::RegisterWindow(UIMakeCharWnd::kWindowId, [] { return std::make_unique<UIMakeCharWnd>(); });
}
