/*
 * Shows paragraphs of laid-out text in a scrolling area and acts on the links in them.
 * AddParagraph turns a text into child windows and records where each stands in the unscrolled
 * content; UpdateScroll then places them by subtracting the shared scroll offset. Wheel, keys and
 * bar all end in HandleScroll, which changes that offset and calls UpdateScroll. Whatever changes
 * the recorded children has to call UpdateScroll afterwards, or the bar's range and their places
 * go stale.
 */
#include "ui/controls/uitagtextviewer.h"

#include <algorithm>
#include <memory>

#include "ui/controls/controlservices.h"
#include "ui/controls/createlineinfo.h"
#include "ui/controls/linkactions.h"
#include "ui/controls/uiscrollbar.h"

namespace TagTextViewer {

UIScroll::UIScroll() = default;
UIScroll::~UIScroll() = default;

void UIScroll::OnCreate(int32_t w, int32_t h) {
    auto bar = std::make_unique<UIScrollBar>();
    bar->CreateAt(w - kBarWidth, 0, UIScrollBar::ORIENT_VERTICAL, h);
    m_scrollBar = bar.get();
    // The bar is a child but is not entered in m_childPositions, so it neither scrolls with the
    // content nor counts towards its height.
    AddChild(std::move(bar));
    m_scrollBar->SetShow(0);
    UpdateScroll();
}

void UIScroll::OnWheel(int32_t delta) { SendMsg(m_scrollBar, delta < 0 ? MSG_SCROLL_DOWN : MSG_SCROLL_UP); }

// Measures from the recorded positions, not from where the children stand now, so scrolling does
// not change the result. Without content it is 0.
int32_t UIScroll::GetContentHeight() const {
    int32_t bottom = 0;
    for (const auto& [child, position] : m_childPositions)
        bottom = std::max(bottom, static_cast<int32_t>(position.second) + child->GetHeight());
    return bottom;
}

void UIScroll::UpdateScroll() {
    const int32_t content = std::max(m_h, GetContentHeight());
    if (content > m_h && m_scrollBar) {
        m_scrollBar->SetShow(1);
        m_scrollBar->SetRange(content - m_h, m_h, content);
        // With a view 100 high and content of 250 the offset stays within 0 to 150; at 150 a child
        // recorded at y = 180 stands at 30.
        m_scrollOffset = std::clamp(m_scrollOffset, 0, content - m_h);
        m_scrollBar->SetPos(m_scrollOffset);
        m_scrollBar->Invalidate();
        for (const auto& [child, position] : m_childPositions)
            child->Move(static_cast<int32_t>(position.first), static_cast<int32_t>(position.second) - m_scrollOffset);
    } else if (m_scrollBar) {
        m_scrollBar->SetShow(0);
    }
    Invalidate();
    if (m_parent) m_parent->Invalidate();
}

bool UIScroll::HandleScroll(int32_t message, intptr_t wparam, intptr_t& result) {
    int64_t next = m_scrollOffset;
    switch (message) {
        case MSG_VSCROLL: next += wparam; break;
        case MSG_SCROLL_UP: next -= kScrollStep; break;
        case MSG_SCROLL_DOWN: next += kScrollStep; break;
        default: return false;
    }
    // Content that fits keeps the offset it gathers (the bar stays hidden and
    // nothing moves); the next long content opens scrolled by it, clamped.
    const int32_t before = m_scrollOffset;
    next = std::clamp<int64_t>(next, INT32_MIN, INT32_MAX);
    if (next != before) {
        m_scrollOffset = static_cast<int32_t>(next);
        UpdateScroll();
    }
    // UpdateScroll may have clamped the offset, so this is the distance really scrolled: from 140
    // with a limit of 150, a request for 30 answers 10.
    result = m_scrollOffset - before;
    return true;
}

intptr_t UIScroll::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                           intptr_t y) {
    intptr_t result = 0;
    if (HandleScroll(message, wparam, result)) return result;
    // The keys scroll as the bar does; the answer is the base's.
    if (message == MSG_KEY_UP) SendMsg(m_scrollBar, MSG_SCROLL_UP);
    if (message == MSG_KEY_DOWN) SendMsg(m_scrollBar, MSG_SCROLL_DOWN);
    return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
}

}  // namespace TagTextViewer

UITagTextViewer::UITagTextViewer() = default;
UITagTextViewer::~UITagTextViewer() = default;

void UITagTextViewer::OnDraw() {
    ClearDC(0xFF000000u | m_backgroundColour);
    if (m_backgroundColour == 0xFF00FF && m_parent) m_parent->Invalidate();
}

void UITagTextViewer::Clear() {
    for (const auto& entry : m_childPositions) RemoveChild(entry.first, true);
    // Emptied before UpdateScroll, which would otherwise measure children that have just been
    // removed. The scroll offset is not reset here.
    m_childPositions.clear();
    UpdateScroll();
    m_texts.clear();
}

// The text must not be null, as a string is built from it; SendMsg checks this before calling.
void UITagTextViewer::AddParagraph(const char* text) {
    m_texts.emplace_back(text);
    if (m_lineWidth == 0) m_lineWidth = m_w - m_leftMargin - kBarWidth;
    const int32_t bottom = GetContentHeight();
    // The top margin is taken off because the move below adds it to each element. With content
    // down to 50, a gap of 4 and a margin of 10, start is 44 and the new paragraph begins at 54.
    const int32_t start = !m_childPositions.empty() && bottom >= 1 ? m_lineGap + bottom - m_topMargin : 0;
    CCreateLineInfo layout(this, text, m_lineWidth, m_lineGap, m_textColour, m_fontSize, m_styleFlags,
                           m_outline != 0, m_outlineColour);
    for (auto& line : layout.TakeLines()) {
        for (auto& element : line) {
            UIWindow* raw = element.get();
            raw->Move(m_leftMargin + raw->GetX(), m_topMargin + raw->GetY() + start);
            AddChild(std::move(element));
            // Recorded while the element still stands at its unscrolled place; UpdateScroll after
            // the loop shifts it by the offset.
            m_childPositions[raw] = {static_cast<float>(raw->GetX()), static_cast<float>(raw->GetY())};
        }
    }
    UpdateScroll();
}

void UITagTextViewer::OnNaviLink(const std::vector<std::string>& params) { linkaction::StartNaviLink(params); }

intptr_t UITagTextViewer::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                  intptr_t y) {
    intptr_t result = 0;
    if (HandleScroll(message, wparam, result)) return result;
    switch (message) {
        case MSG_ADD_TEXT:
            if (wparam) AddParagraph(reinterpret_cast<const char*>(wparam));
            break;
        case MSG_LINK: {
            std::vector<std::string> params;
            if (!LinkParamsOf(sender, params) || params.empty()) break;
            if (wparam == linkaction::kNavi)
                OnNaviLink(params);
            else
                linkaction::Run(static_cast<int32_t>(wparam), params);
            break;
        }
        case MSG_KEY_UP: SendMsg(m_scrollBar, MSG_SCROLL_UP); break;
        case MSG_KEY_DOWN: SendMsg(m_scrollBar, MSG_SCROLL_DOWN); break;
        default: break;
    }
    // Scroll messages have already returned their distance; for the rest the answer is the base's,
    // which gets the message with its arguments zeroed.
    return UIWindow::SendMsg(sender, message, 0, 0, 0, 0);
}
