/*
 * Shows the manager's current tip and lets the user page through it, search titles and choose
 * another. The current tip and page live in the shared CTipBoxMgr; commands reach SendMsg, change
 * the manager and end in Refresh, which reads everything back from it. Refresh sets only a flag
 * for the page text, and the next OnProcess loads it into the viewer. OnProcess also runs the
 * clocks of the icons and trail dots that BuildEffects made from the tip's marks. A search empties
 * the tip display without calling Refresh, so the tip comes back only when a result is chosen or
 * ShowTip is called.
 */
#include "ui/windows/uitipboxwnd.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/setupsettings.h"
#include "app/startupsteps.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "clientdata/tipboxmgr.h"
#include "platform/clock.h"
#include "platform/font.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uilistboxkeyed.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitextviewer.h"
#include "ui/controls/uitoggle.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/textsplit.h"
#include "ui/windows/uitipofthedaywnd.h"

namespace {

constexpr int32_t kTipSearchHint = 3253;
// The title lines' and page figures' blue.
constexpr int32_t kTipTitleRed = 44, kTipTitleGreen = 77, kTipTitleBlue = 160;
constexpr int32_t kTipViewerX = 250, kTipViewerY = 70, kTipViewerW = 226, kTipViewerH = 245;
// The page viewer's selection: red 46, green 48, blue 56.
constexpr uint32_t kTipViewerSelection = 0x38302E;
// A title of two lines pushes the page down by one line.
constexpr int32_t kTipTitleLineStep = 20;
// The page figures are centred together in this space.
constexpr int32_t kTipFiguresX = 426, kTipFiguresY = 320, kTipFiguresWidth = 36;
// "시작할 때 열기" (open at start-up) and "닫기" (close).
constexpr const char* kTipOpenAtStartLabel = "\xbd\xc3\xc0\xdb\xc7\xd2\x20\xb6\xa7\x20\xbf\xad\xb1\xe2";
constexpr const char* kTipCloseCaption = "\xb4\xdd\xb1\xe2";

std::string TipBoxPath(const char* name) { return controls::UIPath((std::string("tipbox\\") + name).c_str()); }

CTipBoxMgr* TipBoxes() { return CTipBoxMgr::GetInstance(); }

// A title is shown up to its first "#".
std::string ShownTipTitle(const std::string& title) { return title.substr(0, title.find('#')); }

// Fixes the colour, so that the two title lines and the two page figures share it and callers give
// only place, size and weight.
UIStaticText* AddTipStatic(UIWindow& parent, int32_t x, int32_t y, int32_t w, int32_t h, int32_t height,
                        uint8_t weight) {
    return AddStaticText(parent, x, y, w, h, height, weight, kTipTitleRed, kTipTitleGreen, kTipTitleBlue);
}

}  // namespace

UITipboxWnd::UITipboxWnd() : UIFrameWnd(false) {}

UITipboxWnd::~UITipboxWnd() = default;

// Builds the controls and fills them last: Refresh uses the figures, title lines, viewer and
// result list without null tests, so it can't run before they exist.
void UITipboxWnd::OnCreate(int32_t w, int32_t) {
    m_openAtStart = SetupSettings.showTipsAtStartup;
    m_defaultControlId = ID_SEARCH;
    // The random choice comes first because the page count and the later Refresh both depend on
    // which tip is current.
    const size_t pages = TipBoxes() ? TipBoxes()->PickRandomTip().pages.size() : 0;

    auto viewer = std::make_unique<UITextViewer>();
    viewer->CreateAt(kTipViewerX, kTipViewerY, kTipViewerW, kTipViewerH, 0);
    viewer->SetBackgroundColour(SkinChipFill(2, 2));
    viewer->SetSelectionColor(kTipViewerSelection);
    m_pageViewer = viewer.get();
    AddChild(std::move(viewer));
    m_titleLines[0] = AddTipStatic(*this, 254, 50, 220, 18, 13, 1);
    // This second line shares y 70 with the top of the page viewer, which is why Refresh moves the
    // viewer down when a title needs two lines.
    m_titleLines[1] = AddTipStatic(*this, 254, 70, 220, 18, 13, 1);
    m_pageNumber = AddTipStatic(*this, kTipFiguresX, kTipFiguresY, 150, 20, 12, 1);
    m_pageNumber->SetText("1", 0);
    m_pageCount = AddTipStatic(*this, kTipFiguresX, kTipFiguresY, 90, 15, 12, 0);
    m_pageCount->SetText(("/" + std::to_string(pages)).c_str(), 0);

    UIBitmapButton* search = AddBitmapButton(*this, ID_SEARCH, TipBoxPath("btn_searchbar_normal.bmp"),
                                             TipBoxPath("btn_searchbar_over.bmp"), TipBoxPath("btn_searchbar_press.bmp"),
                                             nullptr);
    search->Move(448, 21);

    // The two fixed labels are the program's own Korean words: they are
    // drawn as Korean whatever the language (the language's charset would
    // turn their bytes into other letters).
    auto box = std::make_unique<UICheckBox>();
    box->SetTextCharset(platform::HANGUL_CHARSET);
    // Created one pixel wide because the box measures its own label. The charset has to be set
    // before that measurement, since it decides which glyphs the bytes stand for.
    box->Create(1, 12);
    box->Resize(box->GetTextWidth(kTipOpenAtStartLabel, 0, 0, 12, false) + 12, 12);
    box->SetBitmapAndText(TipBoxPath("checkBox_check.bmp").c_str(), TipBoxPath("checkBox.bmp").c_str(), kTipOpenAtStartLabel);
    box->SetId(ID_OPEN_AT_START);
    // Set before the box is added, so that it tells no parent.
    box->SetCheckNoNotify(m_openAtStart);
    box->Move(9, 347);
    m_openAtStartBox = box.get();
    AddChild(std::move(box));

    auto close = std::make_unique<UIBmpTextButton>();
    close->SetTextCharset(platform::HANGUL_CHARSET);
    close->SetBitmapName(TipBoxPath("btn_close_normal.bmp").c_str(), UIBitmapButton::BITMAP_NORMAL);
    close->SetBitmapName(TipBoxPath("btn_close_over.bmp").c_str(), UIBitmapButton::BITMAP_OVER);
    close->SetBitmapName(TipBoxPath("btn_close_press.bmp").c_str(), UIBitmapButton::BITMAP_PRESSED);
    // The size comes from the bitmaps, so their names must be set first. The lower bound of 1
    // keeps the button from having no area when they give no size.
    close->Create(std::max(1, close->GetLargestWidth()), std::max(1, close->GetLargestHeight()));
    close->SetCaption(kTipCloseCaption);
    close->AddTextStyle(UIButton::STATE_NORMAL, 12, 0, 0, 0, UIBmpTextButton::kCentred, UIBmpTextButton::kCentred);
    // The corner button made below carries the same id, so both end in the same case of SendMsg.
    close->SetId(kCloseButtonId);
    close->Move(415, 341);
    AddChild(std::move(close));

    auto edit = std::make_unique<UIEditCtrl4>();
    edit->Create(193, 15);
    edit->Move(253, 22);
    edit->m_maxLength = 150;
    edit->SetTextColor(0, 0, 0, -1);
    edit->SetBackColor(255, 255, 255);
    edit->SetHintText(MsgStr(kTipSearchHint));
    edit->SetHintColor(0xB1B1B1);
    edit->SetShowHint(true);
    // The hint is only shown: the field itself starts empty.
    edit->SetText("");
    m_searchEdit = edit.get();
    AddChild(std::move(edit));

    // Normal, hovered and pressed share one picture; only the disabled state looks different, so
    // the arrow shows whether there is a page to go to.
    m_leftArrow = AddBitmapButton(*this, ID_PREVIOUS, TipBoxPath("bt_arrowL_on.bmp"), TipBoxPath("bt_arrowL_on.bmp"),
                                  TipBoxPath("bt_arrowL_on.bmp"), nullptr);
    m_leftArrow->SetBitmapName(TipBoxPath("bt_arrowL_off.bmp").c_str(), UIBitmapButton::BITMAP_DISABLED);
    m_leftArrow->Move(415, 319);
    m_rightArrow = AddBitmapButton(*this, ID_NEXT, TipBoxPath("bt_arrowR_on.bmp"), TipBoxPath("bt_arrowR_on.bmp"),
                                   TipBoxPath("bt_arrowR_on.bmp"), nullptr);
    m_rightArrow->SetBitmapName(TipBoxPath("bt_arrowR_off.bmp").c_str(), UIBitmapButton::BITMAP_DISABLED);
    m_rightArrow->Move(462, 319);

    auto list = std::make_unique<UIListBoxID>();
    // The list lies over the title lines and the page viewer, from y 50 to 316, and stays hidden
    // until a search shows it.
    list->CreateAt(250, 50, 216, 266, 0);
    list->SetBackground(240, 240, 240);
    list->SetId(ID_RESULTS);
    list->SetShow(0);
    m_resultList = list.get();
    AddChild(std::move(list));

    const std::string sysClose = controls::UIPath("basic_interface\\sys_close_off.bmp");
    const std::string sysCloseOn = controls::UIPath("basic_interface\\sys_close_on.bmp");
    AddBitmapButton(*this, kCloseButtonId, sysClose, sysCloseOn, sysCloseOn, nullptr)->Move(w - 15, 3);

    Refresh();
    // Refresh leaves the arrows alone, so their first state is set here: no way back, and no way
    // on from a single page.
    if (pages == 1) m_rightArrow->Enable(false);
    m_leftArrow->Enable(false);
}

// Selects the tip in the manager, then sends the window its own ID_TIP_CHANGED command, so that a
// request from outside resets arrows and display just as a chosen search result does.
void UITipboxWnd::ShowTip(int32_t n) {
    if (CTipBoxMgr* tips = TipBoxes()) tips->SelectTip(n);
    SendMsg(this, kCommandMsg, ID_TIP_CHANGED);
}

// Only the lower end is bounded: -1 gives 0, but an index past the last page comes back unchanged,
// so LoadPageText compares it with the page count.
int32_t UITipboxWnd::PageIndex() const {
    const CTipBoxMgr* tips = TipBoxes();
    return tips && tips->m_currentPage > 0 ? tips->m_currentPage : 0;
}

// Brings the display in line with the manager after a change of tip or page. It doesn't set the
// arrows: the callers do that, as they know which way the user moved.
void UITipboxWnd::Refresh() {
    CTipBoxMgr* tips = TipBoxes();
    const std::string number = std::to_string(PageIndex() + 1);
    const std::string count = "/" + std::to_string(tips ? tips->CurrentTip().pages.size() : 0);
    m_pageNumber->SetText(number.c_str(), 0);
    m_pageCount->SetText(count.c_str(), 0);
    // The widths are measured in the weights the two texts were created with, 1 for the number and
    // 0 for the count. With widths 7 and 13 the pair starts at 426 + (36 - 20) / 2 = 434 and the
    // count follows at 441.
    const int32_t a = GetTextWidth(number.c_str(), 0, 0, 12, true);
    const int32_t b = GetTextWidth(count.c_str(), 0, 0, 12, false);
    const int32_t x = kTipFiguresX + (kTipFiguresWidth - a - b) / 2;
    m_pageNumber->Move(x, kTipFiguresY);
    m_pageCount->Move(x + a, kTipFiguresY);

    // Runs on a page change too, so icons return to their start and trails go dark although the
    // tip is the same.
    BuildEffects();
    // Hiding the list is what ends the search view; DrawPictureArea looks at the same visibility
    // to choose its picture.
    m_resultList->SetShow(0);

    std::vector<std::string> lines;
    if (tips) SplitTextByWidth(ShownTipTitle(tips->CurrentTip().title).c_str(), lines, kTitleLineBytes);
    // Both lines are emptied and hidden first, so nothing stays from a longer title. A title that
    // splits into three or more lines loses those after the second.
    for (int32_t n = 0; n < 2; ++n) {
        m_titleLines[n]->SetText("", 0);
        m_titleLines[n]->SetShow(0);
        if (static_cast<size_t>(n) < lines.size()) {
            m_titleLines[n]->SetText(lines[static_cast<size_t>(n)].c_str(), 0);
            m_titleLines[n]->SetShow(1);
        }
    }
    // The bottom edge stays at 315 either way: 70 + 245 for one line, 90 + 225 for two. Without a
    // title line the viewer keeps its last place.
    if (lines.size() >= 2) {
        m_pageViewer->Move(kTipViewerX, kTipViewerY + kTipTitleLineStep);
        m_pageViewer->Resize(kTipViewerW, kTipViewerH - kTipTitleLineStep);
    } else if (lines.size() == 1) {
        m_pageViewer->Move(kTipViewerX, kTipViewerY);
        m_pageViewer->Resize(kTipViewerW, kTipViewerH);
    }
    // Several refreshes before the next OnProcess lead to one load, of the page that is current by
    // then.
    m_pageDirty = true;
    Invalidate();
}

// Empties the viewer even when there is no manager or the index has no page, so the text of the
// former tip can't remain.
void UITipboxWnd::LoadPageText() {
    m_pageDirty = false;
    m_pageViewer->ClearItems();
    const CTipBoxMgr* tips = TipBoxes();
    const size_t page = static_cast<size_t>(PageIndex());
    if (tips && page < tips->CurrentTip().pages.size()) {
        std::vector<std::string> lines;
        SplitTextByWidth(tips->CurrentTip().pages[page].c_str(), lines, kPageLineBytes);
        // The viewer is given a raw address inside the local lines, which ends with this function.
        for (std::string& line : lines)
            m_pageViewer->SendMsg(this, UITextViewer::MSG_ADD_TEXT, reinterpret_cast<intptr_t>(line.data()), 32);
    }
    Invalidate();
}

// Rebuilds icons and dots from the current tip's marks. In a mark, values[0] is the blink flag and
// values[1] to values[4] are the start and end points; realValue is a dot count for a trail but a
// travel time in seconds for an icon.
void UITipboxWnd::BuildEffects() {
    m_effects.clear();
    m_dots.clear();
    const uint32_t now = platform::timeGetTime();
    if (const CTipBoxMgr* tips = TipBoxes()) {
        for (const TipBoxMark& mark : tips->CurrentTip().marks) {
            const int32_t x1 = mark.values[1], y1 = mark.values[2], x2 = mark.values[3], y2 = mark.values[4];
            if (mark.kind == kTrailKind) {
                int32_t count = static_cast<int32_t>(mark.realValue);
                // The fraction is cut off first, so 0.9 also gets the default of 5 dots. A
                // negative count is raised to 0 below and gives no dots.
                if (count == 0) count = kDefaultTrailDots;
                // A script's count is bounded: a trail longer than the picture area's width says nothing more.
                count = std::clamp(count, 0, 240);
                for (int32_t j = 0; j < count; ++j) {
                    // Dots stand at j / count of the way, so the end point gets none: from 10 to
                    // 60 with 5 dots they are at 10, 20, 30, 40 and 50. The product is formed in
                    // 64 bits because j times a large distance could overflow 32. A count of 0
                    // never enters the loop, so it never divides.
                    const int64_t x = x1 + static_cast<int64_t>(j) * (static_cast<int64_t>(x2) - x1) / count;
                    const int64_t y = y1 + static_cast<int64_t>(j) * (static_cast<int64_t>(y2) - y1) / count;
                    m_dots.push_back({static_cast<float>(x), static_cast<float>(y), false});
                }
                continue;
            }
            EffectIcon icon;
            icon.icon = mark.kind;
            icon.blinking = mark.values[0];
            icon.startX = x1;
            icon.startY = y1;
            icon.endX = x2;
            icon.endY = y2;
            icon.x = static_cast<float>(x1);
            icon.y = static_cast<float>(y1);
            icon.duration = mark.realValue;
            icon.moveStart = icon.blinkTime = now;
            m_effects.push_back(icon);
        }
    }
    // Sets the base for the next step, so the icons don't jump by the time that passed before they
    // were made.
    m_frameClock = now;
}

// Moves and blinks the icons by the time since m_frameClock. It must run before OnProcess sets
// that clock to now, or the elapsed time would be zero. The unsigned differences stay right when
// the millisecond counter wraps.
void UITipboxWnd::AnimateEffects(uint32_t now) {
    const float seconds = static_cast<float>(now - m_frameClock) / 1000.0f;
    for (EffectIcon& icon : m_effects) {
        if (icon.blinking != 0) {
            // In the first 500 ms nothing changes, from 500 the icon shows, and at 1000 it goes
            // dark and the period restarts. As icons start visible, the first dark half comes
            // after a full second.
            const uint32_t since = now - icon.blinkTime;
            if (since >= 2 * kBlinkHalfMs) {
                icon.visible = false;
                icon.blinkTime = now;
            } else if (since >= kBlinkHalfMs) {
                icon.visible = true;
            }
        }
        if (icon.startX == icon.endX && icon.startY == icon.endY) continue;
        // A duration of zero or less lands here on every call, so the division below is reached
        // only with a positive duration.
        if (static_cast<float>(now - icon.moveStart) >= icon.duration * 1000.0f) {
            icon.x = static_cast<float>(icon.startX);
            icon.y = static_cast<float>(icon.startY);
            icon.moveStart = m_frameClock;
        } else {
            // Adds this step's share of the whole way: 100 pixels in 2 seconds with a 20 ms step
            // give 100 * 0.02 / 2 = 1 pixel. Positions are floats so that smaller steps add up.
            icon.x += static_cast<float>(icon.endX - icon.startX) * seconds / icon.duration;
            icon.y += static_cast<float>(icon.endY - icon.startY) * seconds / icon.duration;
        }
    }
}

// Runs the window's periodic work: the pending page text first, then the dots, then the icons,
// with the frame clock moved on last because both animations still read its old value.
void UITipboxWnd::OnProcess() {
    if (m_pageDirty) LoadPageText();
    const uint32_t now = platform::timeGetTime();
    // Only a tip with marks needs constant repainting; for the others the window is redrawn when
    // something else invalidates it.
    if (const CTipBoxMgr* tips = TipBoxes(); tips && tips->HasMarks()) Invalidate();
    if (m_frameClock - m_dotClock >= kDotStepMs) {
        m_dotClock = now;
        bool lit = false;
        // One more dot lights at each step, and when none is left dark they all go out together. A
        // trail of 5 dots thus repeats every 6 steps, about 1.8 seconds. All trails of a tip share
        // this one list, so they light one after another.
        for (TrailDot& dot : m_dots) {
            if (!dot.lit) {
                dot.lit = lit = true;
                break;
            }
        }
        if (!lit)
            for (TrailDot& dot : m_dots) dot.lit = false;
    }
    AnimateEffects(now);
    m_frameClock = now;
}

void UITipboxWnd::NextPage() {
    CTipBoxMgr* tips = TipBoxes();
    if (!tips) return;
    tips->m_currentPage = PageIndex() + 1;
    // Asked after the index has moved, so the arrow goes off on arrival at the last page and not
    // one click later.
    if (tips->IsLastPage()) m_rightArrow->Enable(false);
    m_leftArrow->Enable(true);
    Refresh();
}

void UITipboxWnd::PreviousPage() {
    CTipBoxMgr* tips = TipBoxes();
    if (!tips) return;
    const int32_t old = PageIndex();
    tips->m_currentPage = old - 1;
    m_rightArrow->Enable(true);
    // An old index of 1 means that the first page has just been reached. The forward arrow can go
    // on without a test, since the page just left lies ahead.
    if (old == 1) m_leftArrow->Enable(false);
    Refresh();
}

// Clears the tip from view and shows the result list in its place. An empty search text returns
// before anything changes, so the tip stays on view.
void UITipboxWnd::StartSearch() {
    const std::string text = m_searchEdit->GetText();
    if (text.empty()) return;
    m_resultList->SetShow(1);
    m_resultList->ClearItems();
    m_pageViewer->ClearItems();
    for (UIStaticText* line : m_titleLines) line->SetText("", 0);
    m_pageNumber->SetText("", 0);
    m_pageCount->SetText("", 0);
    m_leftArrow->Enable(false);
    m_rightArrow->Enable(false);
    // The text was copied above, so the search still has it after the field is emptied.
    m_searchEdit->SetText("");
    // Otherwise the tip's icons and dots would go on being painted over the search picture;
    // Refresh builds them again.
    m_effects.clear();
    m_dots.clear();
    SearchTips(text);
}

// Fills the list with the matching titles, each row carrying its tip's id for ChooseResult. It
// clears the list itself, so a direct call doesn't add to older results.
void UITipboxWnd::SearchTips(const std::string& text) {
    m_resultList->ClearItems();
    if (CTipBoxMgr* tips = TipBoxes()) {
        const std::vector<int32_t> ids = tips->SearchTips(text);
        for (int32_t id : ids) {
            const std::string title = ShownTipTitle(tips->GetTip(id).title);
            // A title that starts with "#" is cut to nothing and would make a blank row; "Cards#2"
            // is listed as "Cards".
            if (!title.empty()) m_resultList->AddItem(title.c_str(), id);
        }
    }
    m_resultList->Invalidate();
    Invalidate();
}

void UITipboxWnd::ChooseResult() {
    const UIListBoxID::Row* row = m_resultList->GetRow(m_resultList->GetCurSel());
    // With no row selected the list stays open and the current tip is kept.
    if (!row) return;
    m_leftArrow->Enable(true);
    m_rightArrow->Enable(true);
    if (CTipBoxMgr* tips = TipBoxes()) tips->SelectTip(row->id);
    TipChanged();
}

// Puts both arrows in the state for a newly chosen tip, whatever they were before. Without a
// manager both are off.
void UITipboxWnd::TipChanged() {
    const CTipBoxMgr* tips = TipBoxes();
    // A tip without pages has no next page either.
    const bool last = !tips || tips->IsLastPage() || tips->CurrentTip().pages.empty();
    m_rightArrow->Enable(!last);
    m_leftArrow->Enable(false);
    Refresh();
}

// For a command, wparam is the control's id; unknown ids are ignored and answered with 0.
// ID_TIP_CHANGED belongs to no control made here: ShowTip sends it.
intptr_t UITipboxWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                              intptr_t y) {
    if (message != kCommandMsg) return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    switch (wparam) {
        case ID_SEARCH: StartSearch(); break;
        case ID_RESULTS: ChooseResult(); break;
        case ID_TIP_CHANGED: TipChanged(); break;
        case ID_NEXT: NextPage(); break;
        case ID_PREVIOUS: PreviousPage(); break;
        case ID_OPEN_AT_START:
            // The box passes its new state in lparam, and it is stored at once, so closing the
            // window needs no saving step.
            m_openAtStart = static_cast<int32_t>(lparam);
            StoreOpenTipsAtStartup(m_openAtStart);
            break;
        case kCloseButtonId:
            // Nothing after this call touches a member, so the handler doesn't depend on the
            // window still existing.
            if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
            break;
        default: break;
    }
    return 0;
}

// Both tip windows store through here, so their check boxes write the same setting.
void StoreOpenTipsAtStartup(int32_t state) { WriteShowTipsAtStartup(g_registryKey, state); }

void RegisterTipWindows() {
    UIWindowMgr::RegisterWindow(UITipboxWnd::kWindowId, [] { return std::make_unique<UITipboxWnd>(); });
    UIWindowMgr::RegisterWindow(UITipOfTheDayWnd::kWindowId, [] { return std::make_unique<UITipOfTheDayWnd>(); });
}
