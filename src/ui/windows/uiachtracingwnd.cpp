/*
 * Draws the followed achievements and answers clicks on them. OnCreate makes a title button and an
 * arrow for each position once; OnDraw then labels, places and enables them from the client data,
 * so what a button stands for is settled by the latest draw. SendMsg flips an entry's fold state
 * in the client data or passes its id to the achievement window, then invalidates so that the next
 * draw lays the list out anew. The layout record arrives by message, and StoreInfo writes the
 * position back to it.
 */
#include "ui/windows/uiachtracingwnd.h"

#include <memory>

#include "base/msgformat.h"
#include "clientdata/clientdata.h"
#include "ui/controls/uitextbutton.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/uiachievementwnd.h"

namespace {

constexpr uint32_t kTracingKey = 0xFFFF00FF;
constexpr uint32_t kTracingBlack = 0x000000, kTracingWhite = 0xFFFFFF;
// (111, 255, 13) as a text colour.
constexpr uint32_t kTracingDone = 0x0DFF6F;
constexpr int32_t kTracingFont = 12;
// A folded entry takes 15 + 5 = 20 pixels, so three folded titles sit at y 10, 30 and 50. Unfolded
// with two lines, an entry takes 15 + 2 * 15 + 5 = 50.
constexpr int32_t kTracingTop = 10, kTracingLine = 15, kTracingGap = 5, kTracingIndent = 20;
constexpr int32_t kTracingArrowFromRight = 20;
constexpr const char* kTracingArrow = "\xA2\xBA";   // "▶"
constexpr const char* kTracingBullet = "\xA1\xDC";  // "●"

// The id tells only title from arrow, since the positions share the same two ids; OnDraw sets the
// value that names the achievement.
std::unique_ptr<UITextButton> TracingButton(int32_t id, const char* text) {
    auto button = std::make_unique<UITextButton>();
    button->SetText(text, kTracingBlack, 0, kTracingFont, true, false);
    button->SetId(static_cast<uint32_t>(id));
    return button;
}

}  // namespace

void UIAchTracingWnd::OnCreate(int32_t, int32_t) {
    for (int32_t k = 0; k < kPositions; ++k) {
        auto title = TracingButton(kTitleButtonId, "");
        // The plain pointer is taken before the move hands the button to the window, which owns it
        // from then on.
        m_titles[static_cast<size_t>(k)] = title.get();
        AddChild(std::move(title));
        auto open = TracingButton(kOpenButtonId, kTracingArrow);
        m_opens[static_cast<size_t>(k)] = open.get();
        AddChild(std::move(open));
    }
}

void UIAchTracingWnd::OnDraw() {
    ClearDC(kTracingKey);
    for (int32_t k = 0; k < kPositions; ++k) {
        // Everything starts disabled, so a position without an entry, or a draw without client
        // data, leaves no clickable button from the draw before.
        m_titles[static_cast<size_t>(k)]->Enable(false);
        m_opens[static_cast<size_t>(k)]->Enable(false);
    }
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    const std::vector<CTracedAchievement>& traced = data->m_tracedAchievements;
    int32_t y = kTracingTop;
    // Open achievements first, then the completed ones; each keeps the
    // buttons of its own list position.
    for (const uint8_t completedPass : {uint8_t{0}, uint8_t{1}}) {
        for (size_t k = 0; k < traced.size() && k < static_cast<size_t>(kPositions); ++k) {
            const CTracedAchievement& entry = traced[k];
            // With folded entries whose completed flags are 1, 0, 0, the first pass puts positions
            // 1 and 2 at y 10 and 30, and the second puts position 0 at y 50.
            if ((entry.completed != 0) != (completedPass != 0)) continue;
            UITextButton* title = m_titles[k];
            UITextButton* open = m_opens[k];
            title->Enable(true);
            open->Enable(true);
            title->SetText(FormatMsg("%s [%s]", kTracingBullet, entry.title).c_str(), kTracingBlack, 0, kTracingFont,
                           true, false);
            // Must follow SetText and come before GetWidth below, because the line count is placed
            // right after the fitted title.
            title->FitToText();
            title->Move(10, y);
            open->Move(m_w - kTracingArrowFromRight, y);
            title->SetValue(entry.id);
            open->SetValue(entry.id);
            if (entry.expanded == 0) {
                const std::string count = FormatMsg("(+%d)", static_cast<int32_t>(entry.lines.size()));
                // White one pixel right and down, then black on top, gives the count a shadow; x
                // is the title's left edge of 10 plus its width and a 5 pixel gap.
                TextOut(title->GetWidth() + 16, y + 1, count.c_str(), 0, 0, kTracingFont, kTracingWhite, true);
                TextOut(title->GetWidth() + 15, y, count.c_str(), 0, 0, kTracingFont, kTracingBlack, true);
            }
            y += kTracingLine;
            if (entry.expanded != 0) {
                for (const auto& [text, done] : entry.lines) {
                    TextOut(kTracingIndent + 1, y + 1, text.c_str(), 0, 0, kTracingFont, kTracingBlack);
                    TextOut(kTracingIndent, y, text.c_str(), 0, 0, kTracingFont, done ? kTracingDone : kTracingWhite);
                    y += kTracingLine;
                }
            }
            y += kTracingGap;
        }
    }
}

void UIAchTracingWnd::StoreInfo() {
    // There is no record until LAYOUT_RECORD brings one, and that message may also bring null.
    if (!m_record) return;
    m_record->X() = m_x;
    m_record->Y() = m_y;
}

intptr_t UIAchTracingWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                  intptr_t y) {
    switch (message) {
        case windowmsg::LAYOUT_RECORD:
            m_record = reinterpret_cast<LayoutRecord*>(wparam);
            if (m_record) {
                // A place off the screen gives way to the default.
                m_record->Check(ScreenLayoutContext());
                Move(m_record->X(), m_record->Y());
            }
            Invalidate();
            return 0;
        case kLinkClickMsg: {
            const auto id = static_cast<int32_t>(lparam);
            if (wparam == kTitleButtonId) {
                if (CClientData* data = InstanceCClientData())
                    for (CTracedAchievement& entry : data->m_tracedAchievements)
                        if (entry.id == id) {
                            // The flag lives in the client data and not in the window, so the fold
                            // state outlasts the window.
                            entry.expanded = entry.expanded == 0 ? 1 : 0;
                            break;
                        }
            } else if (wparam == kOpenButtonId) {
                UIWindowMgr* windows = InstanceUIWindowMgr();
                // A missing manager and a window of another type both end as null here, and the
                // click then does nothing.
                if (auto* achievements =
                        dynamic_cast<UIAchievementWnd*>(windows ? windows->MakeWindow(UIAchievementWnd::kWindowId) : nullptr))
                    achievements->ShowAchievement(id);
            }
            Invalidate();
            return 0;
        }
        default: return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void RegisterAchTracingWindow() {
    UIWindowMgr::RegisterWindow(UIAchTracingWnd::kWindowId, [] { return std::make_unique<UIAchTracingWnd>(); });
}
