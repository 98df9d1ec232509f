#include "ui/controls/uieditctrl.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "app/mainwindow.h"
#include "base/clientinfo.h"
#include "clientdata/itemrecord.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/ime.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/iteminfowindows.h"
#include "ui/controls/tagmgr.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uitextbutton.h"
#include "ui/language.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uinewchatwnd.h"

namespace {
constexpr uint32_t kEditOpaque = 0xFF000000u;  // fill colours carry their alpha
constexpr int32_t kEditTextX = 3;
constexpr int32_t kEditTextY = 2;
// The caret keeps this far from the right edge when the text scrolls.
constexpr int32_t kEditScrollMargin = 12;
constexpr int32_t kEditDimStep = 30;
constexpr int32_t kEditCandidateWndId = 51;
constexpr int32_t kEditKeyStrokeWndId = 85;
constexpr int32_t kEditImeGap = 6;
constexpr uint32_t kEditNaviLinkId = 422;
constexpr uint32_t kEditNaviLinkColor = 0x9E68F0;
// While the mail compose window is open only its body steps the caret over labels.
constexpr int32_t kEditMailComposeWndId = 264;
constexpr uint32_t kEditMailBodyId = 475;
// The selection colour when no skin gives one (0xRRGGBB as the chip cell would).
constexpr int32_t kEditDefaultSelection[3] = {180, 200, 240};
// Parked out of sight.
constexpr int32_t kEditHiddenX = 1000;

uint32_t EditGdiColor(const int32_t rgb[3]) {
    return static_cast<uint32_t>(rgb[0] & 0xFF) | static_cast<uint32_t>(rgb[1] & 0xFF) << 8 |
           static_cast<uint32_t>(rgb[2] & 0xFF) << 16;
}

}  // namespace

UIEditCtrl::UIEditCtrl() { m_text.reserve(255); }
UIEditCtrl::~UIEditCtrl() = default;

bool UIEditCtrl::IsFocused() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows && windows->GetFocus() == this;
}

bool UIEditCtrl::IsCaretAllowed() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return true;
    // Either input line of the chat window: the chat line or the whisper name.
    const auto* chat = dynamic_cast<UINewChatWnd*>(windows->GetWindow(UINewChatWnd::kWindowId));
    const UIWindow* focus = windows->GetFocus();
    const bool chatLine = chat && focus &&
                          (focus == static_cast<const UIWindow*>(chat->GetChatLine()) ||
                           focus == static_cast<const UIWindow*>(chat->GetWhisperField()));
    return !(chatLine && windows->m_chatInputOpen == 0);
}

bool UIEditCtrl::HasItemLinkTag(const std::string& text) {
    return text.find("<ITEML>") != std::string::npos || text.find("</ITEML>") != std::string::npos;
}

bool UIEditCtrl::HasNaviLinkTag(const std::string& text) {
    return text.find("<NAVIL>") != std::string::npos || text.find("</NAVIL>") != std::string::npos;
}

int32_t UIEditCtrl::PrefixWidth(const std::string& text, int32_t n) {
    n = std::min(n, static_cast<int32_t>(text.size()));
    if (n <= 0) return 0;
    return GetTextWidth(text.c_str(), n, 0, 12, false);
}

size_t UIEditCtrl::LimitBoundary() const {
    return LimitBoundary(m_text, static_cast<size_t>(std::max(m_maxLength, 0)));
}

size_t UIEditCtrl::LimitBoundary(const std::string& text, size_t limit) {
    if (text.size() <= limit) return text.size();
    const char* start = text.c_str();
    const char* p = start;
    // The last character boundary at or below the limit.
    while (*p) {
        const char* next = platform::CharNextExA(g_codePage, p);
        if (static_cast<size_t>(next - start) > limit || next == p) break;
        p = next;
    }
    return static_cast<size_t>(p - start);
}

void UIEditCtrl::LimitText() {
    const size_t limit = static_cast<size_t>(std::max(m_maxLength, 0));
    if (m_text.size() <= limit) return;
    m_text.resize(LimitBoundary());
    m_text.append(limit - m_text.size(), ' ');
}

// Fault mend: the control shows at most its limit, but the live line took
// every letter typed past it; the owner read that longer line (a name field
// took 300 letters of which 23 showed, and only its make button refused
// them), and keys such as Delete worked on letters nobody saw. The line
// holds no more than the control shows.
void UIEditCtrl::CutInputToLimit() {
    const std::string& line = g_language->GetText();
    const size_t limit = static_cast<size_t>(std::max(m_maxLength, 0));
    // A composition still pending is the input method's: it is left alone.
    if (line.size() <= limit || !g_language->GetCompositionText().empty()) return;
    int32_t anchor = 0, caret = 0;
    g_language->GetSelection(anchor, caret);
    const std::string cut = line.substr(0, LimitBoundary(line, limit));
    const int32_t length = static_cast<int32_t>(cut.size());
    g_language->ClearInput();
    g_language->InsertText(cut.c_str());
    g_language->SetSelection(std::min(anchor, length), std::min(caret, length));
}

void UIEditCtrl::SyncFromInput() {
    if (!g_language) return;
    const int32_t oldCaret = m_caret;
    CutInputToLimit();
    g_language->GetTextWithComposition(m_text);
    g_language->GetSelection(m_anchor, m_caret);
    LimitText();
    const int32_t length = static_cast<int32_t>(m_text.size());
    bool clamped = false;
    if (m_caret > length || m_anchor > length) {
        m_caret = std::min(m_caret, length);
        m_anchor = std::min(m_anchor, length);
        g_language->SetSelection(m_anchor, m_caret);
        clamped = true;
    }
    if (m_caret == 0) {
        m_firstVisible = 0;
        return;
    }
    if (std::abs(m_caret - m_anchor) >= length) m_firstVisible = 0;
    const int32_t room = m_w - kEditScrollMargin;
    if (m_caret > oldCaret || clamped) {
        const int32_t scrolled = PrefixWidth(m_text, m_firstVisible);
        const int32_t caretX = PrefixWidth(m_text, m_caret);
        if (room < kEditTextX - scrolled + caretX) {
            // The shortest tail of the text that fits the room.
            const char* start = m_text.c_str();
            const char* end = start + m_text.size();
            const char* p = start < end ? platform::CharNextExA(g_codePage, start) : end;
            while (p < end &&
                   room < GetTextWidth(p, static_cast<int32_t>(end - p), 0, 12, false) + kEditTextX) {
                const char* next = platform::CharNextExA(g_codePage, p);
                if (next == p) break;
                p = next;
            }
            const int32_t tailLength = static_cast<int32_t>(end - p);
            int32_t candidate = m_firstVisible + (m_caret - oldCaret);
            if (m_caret - tailLength >= 0 && m_caret - tailLength <= candidate) candidate = m_caret - tailLength;
            m_firstVisible = candidate;
        }
    } else if (m_caret < oldCaret) {
        const int32_t caretX = PrefixWidth(m_text, m_caret);
        if (caretX + kEditTextX < room && m_caret < m_firstVisible) m_firstVisible = m_firstVisible - oldCaret + m_caret;
        m_firstVisible = std::max(0, m_firstVisible);
    }
    m_firstVisible = std::clamp(m_firstVisible, 0, length);
}

void UIEditCtrl::SetText(const char* text) {
    m_text = text ? text : "";
    LimitText();
    const int32_t length = static_cast<int32_t>(m_text.size());
    if (IsFocused() && g_language) {
        g_language->ClearInput();
        g_language->InsertText(m_text.c_str());
        g_language->SetSelection(0, length);
    } else {
        m_anchor = 0;
        m_caret = length;
    }
    if (m_parent) m_parent->Invalidate();
}

const std::string& UIEditCtrl::GetText() {
    if (IsFocused()) SyncFromInput();
    return m_text;
}

int32_t UIEditCtrl::GetTextLength() {
    if (IsFocused() && g_language) {
        CutInputToLimit();
        return static_cast<int32_t>(g_language->GetText().size());
    }
    return static_cast<int32_t>(m_text.size());
}

void UIEditCtrl::SetInputCaret(int32_t pos) {
    m_anchor = m_caret = pos;
    // The text-input object holds the focused control's line: an unfocused
    // control setting its caret there would move another field's caret.
    if (g_language && IsFocused()) g_language->SetSelection(pos, pos);
}

void UIEditCtrl::SetCaretPos(int32_t pos) { SetInputCaret(std::clamp(pos, 0, static_cast<int32_t>(m_text.size()))); }

void UIEditCtrl::MoveCaretToEnd() {
    if (IsFocused() && g_language) {
        const int32_t length = static_cast<int32_t>(g_language->GetText().size());
        g_language->SetSelection(length, length);
        return;
    }
    m_anchor = m_caret = static_cast<int32_t>(m_text.size());
}

void UIEditCtrl::SelectAll() {
    if (IsFocused() && g_language) {
        g_language->SetSelection(0, static_cast<int32_t>(g_language->GetText().size()));
        return;
    }
    m_anchor = 0;
    m_caret = static_cast<int32_t>(m_text.size());
}

void UIEditCtrl::SetBackColor(int32_t r, int32_t g, int32_t b) {
    m_backColor[0] = r;
    m_backColor[1] = g;
    m_backColor[2] = b;
    Invalidate();
}

void UIEditCtrl::SetFrameColor(int32_t r, int32_t g, int32_t b) {
    m_frameColor[0] = r;
    m_frameColor[1] = g;
    m_frameColor[2] = b;
}

void UIEditCtrl::SetTextColor(int32_t r, int32_t g, int32_t b, int32_t boldColor) {
    const int32_t rgb[3] = {r, g, b};
    m_textColor = EditGdiColor(rgb);
    m_boldColor = boldColor;
    Invalidate();
}

void UIEditCtrl::OnSetFocus() {
    if (!g_language) return;
    g_language->ClearInput();
    g_language->InsertText(m_text.c_str());
    g_language->SetMasked(m_maskChar != 0);
    const int32_t length = static_cast<int32_t>(m_text.size());
    if (IsFocused()) {
        g_language->SetSelection(0, length);
    } else {
        m_anchor = 0;
        m_caret = length;
    }
}

void UIEditCtrl::OnKillFocus() {
    SyncFromInput();
    Invalidate();
}

// A click focuses the control, which selects its whole text. A click on the
// control that has the focus already leaves it as it is: focusing it afresh
// would select everything typed so far, and the next key would replace it
// (a mail body written so far would be lost to one keystroke).
void UIEditCtrl::OnLBtnDown(int32_t, int32_t) {
    if (m_disabled || IsFocused()) return;
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(this);
}

void UIEditCtrl::OnMouseHover(int32_t x, int32_t y) {
    if (m_disabled) return;
    OnMouseMove(x, y);
    if (!m_tooltip.empty()) controls::ShowBalloonAt(*this, m_tooltip, 10, -20);
}

intptr_t UIEditCtrl::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                             intptr_t y) {
    switch (message) {
        case MSG_DEFAULT_ACTION: {
            const bool clear = !m_keepInput;
            UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
            // The owner has read the line (it may have closed this control).
            if (clear && g_language) g_language->ClearInput();
            return 0;
        }
        case kMsgItemInfo:
            if (x != 0) iteminfo::ShowItemInformation(this, *reinterpret_cast<const ITEM_RECORD*>(x), y != 0);
            return 0;
        case kMsgInsertNaviLink:
            UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
            if (wparam != 0) InsertNaviLink(reinterpret_cast<const char*>(wparam));
            return 0;
        default: return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// --- Drawing ----------------------------------------------------------------

void UIEditCtrl::OnDraw() {
    int32_t back[3] = {m_backColor[0], m_backColor[1], m_backColor[2]};
    if (m_disabled)
        for (int32_t& c : back)
            if (c > kEditDimStep) c -= kEditDimStep;
    const uint32_t background = kEditOpaque | EditGdiColor(back);
    if (m_noFrame) {
        ClearDC(background);
    } else {
        FillRectColor(kEditOpaque | EditGdiColor(m_frameColor), 0, 0, m_w, m_h);
        FillRectColor(background, 1, 1, m_w - 1, m_h - 1);
    }
    m_textY = m_textOffsetY + kEditTextY;
    DrawText();
}

void UIEditCtrl::DrawShownString(int32_t x, const std::string& shown) {
    const int32_t len = static_cast<int32_t>(shown.size());
    if (len == 0) return;
    if (m_boldColor == -1)
        TextOut(x, m_textY, shown.c_str(), len, 0, 12, m_textColor);
    else
        TextOutBold(x, m_textY, shown.c_str(), m_textColor, static_cast<uint32_t>(m_boldColor), len, 0, 12);
}

void UIEditCtrl::DrawSelectionBox(int32_t x, int32_t w) {
    if (x < kEditTextX) {
        w -= kEditTextX - x;
        x = kEditTextX;
    }
    if (x >= m_w || w <= 0) return;
    int32_t rgb[3] = {kEditDefaultSelection[0], kEditDefaultSelection[1], kEditDefaultSelection[2]};
    if (CSkinMgr* skins = InstanceCSkinMgr()) skins->GetChipColor(6, 2, rgb[0], rgb[1], rgb[2]);
    FillBox(x, 0, std::min(w, m_w - x), m_h, kEditOpaque | EditGdiColor(rgb));
}

void UIEditCtrl::PlaceImeWindow(int32_t windowId, int32_t x) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* window = windows ? windows->GetWindow(windowId) : nullptr;
    if (!window) return;
    int32_t sx = x, sy = m_h + kEditImeGap;
    GetScreenPos(sx, sy);
    if (sx + window->GetWidth() > windows->GetScreenWidth()) sx = windows->GetScreenWidth() - window->GetWidth();
    if (sy + window->GetHeight() > windows->GetScreenHeight()) sy = sy - m_h - window->GetHeight() - 2 * kEditImeGap;
    window->Move(sx, sy);
}

void UIEditCtrl::PlaceCandidateWindow(int32_t x) { PlaceImeWindow(kEditCandidateWndId, x); }
void UIEditCtrl::PlaceKeyStrokeWindow(int32_t x) { PlaceImeWindow(kEditKeyStrokeWndId, x); }

void UIEditCtrl::DrawText() {
    int32_t x0 = kEditTextX;
    if (m_parentRefresh == 0 && m_firstVisible > 0) x0 = kEditTextX - PrefixWidth(m_text, m_firstVisible);
    if (!IsFocused() || !g_language) {
        DrawShownString(x0, m_maskChar ? std::string(m_text.size(), static_cast<char>(m_maskChar)) : m_text);
        if (m_parentRefresh && m_parent) m_parent->Invalidate();
        UpdateNaviLinks();
        return;
    }
    // The origin stays the one taken before the line was pulled back: a
    // scroll that this pull makes shows from the next draw on.
    SyncFromInput();
    std::string shown;
    int32_t lo = std::min(m_anchor, m_caret), hi = std::max(m_anchor, m_caret);
    if (m_maskChar) {
        shown.assign(m_text.size(), static_cast<char>(m_maskChar));
    } else {
        const std::string tag = g_language->GetCharsetTag(0);
        shown = tag + m_text;
        lo += static_cast<int32_t>(tag.size());
        hi += static_cast<int32_t>(g_language->GetCompositionText().size() + tag.size());
    }
    const int32_t xLo = PrefixWidth(shown, lo);
    const int32_t xHi = PrefixWidth(shown, hi);
    const bool blinkOn = (platform::timeGetTime() / kCaretBlinkMs) % 2 == 0;
    if (m_anchor == m_caret) {
        if (g_language->GetCompositionText().empty()) {
            DrawShownString(x0, shown);
            if (blinkOn && IsCaretAllowed()) TextOut(x0 + xLo - 2, m_textY, "|", 1, 0, 12, m_textColor);
            if (m_parentRefresh && m_parent) m_parent->Invalidate();
        } else {
            PlaceCandidateWindow(xLo);
            PlaceKeyStrokeWindow(xHi);
            if (blinkOn) DrawSelectionBox(x0 + xLo, std::max(2, xHi - xLo));
            DrawShownString(x0, shown);
        }
    } else {
        DrawSelectionBox(x0 + xLo, xHi - xLo);
        DrawShownString(x0, shown);
    }
    // The desktop's input method shows its own windows beside the caret.
    int32_t sx = x0 + xLo, sy = 0;
    GetScreenPos(sx, sy);
    platform::ImmSetCaretRect(g_hMainWnd, sx, sy, 1, m_h);
    UpdateNaviLinks();
}

// --- Navigation links -------------------------------------------------------

std::string UIEditCtrl::NaviLabelText(const std::string& linkData) {
    return FitStringToWidth(CTagMgr::FormatNaviLink(linkData, false).c_str(), m_w / 2);
}

void UIEditCtrl::RemoveNaviLinkButton(size_t index) {
    UINaviLinkButton* button = m_linkButtons[index];
    m_linkButtons.erase(m_linkButtons.begin() + static_cast<std::ptrdiff_t>(index));
    RemoveChild(button, true);
}

void UIEditCtrl::InsertNaviLink(const std::string& text) {
    if (!HasNaviLinkTag(text)) {
        SetText(text.c_str());
        return;
    }
    const size_t open = text.find("<NAVIL>");
    const size_t close = open == std::string::npos ? std::string::npos : text.find("</NAVIL>", open);
    const std::string linkData = CTagMgr::ExtractNaviLink(text);
    const std::string newLabel = "<" + NaviLabelText(linkData) + ">";
    std::string current = GetText();
    size_t earlierAt = std::string::npos, earlierLength = 0;
    for (size_t i = m_linkButtons.size(); i-- > 0;) {
        if (m_linkButtons[i]->GetId() != kEditNaviLinkId) continue;
        const std::string label = "<" + NaviLabelText(m_linkButtons[i]->m_linkText) + ">";
        const size_t at = current.find(label);
        if (at != std::string::npos) {
            earlierAt = at;
            earlierLength = label.size();
        }
        RemoveNaviLinkButton(i);
    }
    // The link shows as the label its button is laid over: the text takes the
    // label cut to the control's half width, so a long map name keeps its
    // button and link instead of losing them at the next draw. A link without
    // its closing tag has no shown form: nothing is added, and its button,
    // whose label the text lacks, goes at the next draw.
    const std::string shownForm =
        close == std::string::npos ? std::string() : text.substr(0, open) + newLabel + text.substr(close + 8);
    if (current.size() + shownForm.size() > static_cast<size_t>(std::max(m_maxLength, 0))) return;
    if (earlierAt == std::string::npos)
        current += shownForm;
    else
        current.replace(earlierAt, earlierLength, newLabel);
    SetText(current.c_str());
    SetInputCaret(static_cast<int32_t>(m_text.size()));

    auto button = std::make_unique<UINaviLinkButton>();
    button->SetText(newLabel.c_str(), kEditNaviLinkColor, 0, 12, false, false);
    button->SetId(kEditNaviLinkId);
    button->m_linkText = linkData;
    m_linkButtons.push_back(button.get());
    AddChild(std::move(button));
}

bool UIEditCtrl::CheckNaviLink(size_t index) {
    UINaviLinkButton* button = m_linkButtons[index];
    const std::string label = NaviLabelText(button->m_linkText);
    if (label.empty() || m_text.find(label) == std::string::npos) {
        RemoveNaviLinkButton(index);
        return false;
    }
    const bool focused = IsFocused() && g_language;
    const int32_t caret = focused ? g_language->GetCaret() : -1;
    for (size_t at = m_text.find(label); at != std::string::npos; at = m_text.find(label, at + 1)) {
        const size_t end = at + label.size();
        const bool opened = at > 0 && m_text[at - 1] == '<';
        const bool closed = end < m_text.size() && m_text[end] == '>';
        if (opened && closed) return true;
        // One bracket was just deleted where the caret stands: the whole label goes.
        const bool lostClose = opened && !closed && caret == static_cast<int32_t>(end);
        const bool lostOpen = !opened && closed && caret == static_cast<int32_t>(at);
        if (!lostClose && !lostOpen) continue;
        const size_t cutFrom = opened ? at - 1 : at;
        const size_t cutTo = closed ? end + 1 : end;
        m_text.erase(cutFrom, cutTo - cutFrom);
        g_language->ClearInput();
        g_language->InsertText(m_text.c_str());
        g_language->GetSelection(m_anchor, m_caret);
        RemoveNaviLinkButton(index);
        return false;
    }
    return true;
}

void UIEditCtrl::UpdateNaviLinks() {
    if (std::none_of(m_linkButtons.begin(), m_linkButtons.end(),
                     [](UINaviLinkButton* b) { return b->GetId() == kEditNaviLinkId; }))
        return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    const bool focused = IsFocused() && g_language;
    UIWindow* focus = windows ? windows->GetFocus() : nullptr;
    const bool mayStep = focused && !(windows && windows->GetWindow(kEditMailComposeWndId) &&
                                      (!focus || focus->GetId() != kEditMailBodyId));
    std::string linkText, shownSoFar, rest = m_text;
    for (size_t i = 0; i < m_linkButtons.size();) {
        if (!CheckNaviLink(i)) {
            // The text-input object holds another field's line while this
            // control has no focus.
            rest = focused ? g_language->GetText() : m_text;
            break;
        }
        UINaviLinkButton* button = m_linkButtons[i++];
        const std::string text = NaviLabelText(button->m_linkText);
        const std::string label = "<" + text + ">";
        const size_t at = rest.find(label);
        if (at == std::string::npos) continue;
        const std::string before = rest.substr(0, at);
        shownSoFar += before;
        linkText += before + button->m_linkText;
        const int32_t shownLength = static_cast<int32_t>(shownSoFar.size());
        if (m_firstVisible > 0 && m_firstVisible >= shownLength)
            button->Move(kEditHiddenX, m_textY - 1);
        else
            button->Move(PrefixWidth(shownSoFar.substr(static_cast<size_t>(m_firstVisible)), shownLength - m_firstVisible) + 2,
                         m_textY - 1);
        if (mayStep) {  // only the focused control's caret is in the text-input object
            // The caret never stands inside a label: arrows jump over it whole.
            const int32_t c = g_language->GetCaret();
            const int32_t n = static_cast<int32_t>(text.size());
            const int32_t s = shownLength;
            if (c > s && c < s + n + 2) SetInputCaret(c < s + n / 2 + 1 ? s + n + 2 : s);
        }
        rest = rest.substr(at + label.size());
        shownSoFar += label;
    }
    m_linkText = linkText + rest;
}

// --- UIEditCtrl2 -------------------------------------------------------------

intptr_t UIEditCtrl::EnterMovesOn() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows && m_parent) {
        // The first later field that takes the focus; none: the parent's first
        // one, which may be this control itself, focused afresh.
        if (UIWindow* next = m_parent->GetNextFocusChild(this))
            windows->SetFocus(next);
        else if (windows->GetFocus() == this)
            windows->FocusFirstControl();
    }
    if (m_parent) m_parent->SendMsg(this, MSG_DEFAULT_ACTION, 0, 0, 0, 0);
    return 0;
}

void UIEditCtrl::LimitTextRefillingInput() {
    const size_t limit = static_cast<size_t>(std::max(m_maxLength, 0));
    if (m_text.size() <= limit) return;
    const std::string cut = m_text.substr(0, LimitBoundary());
    UIEditCtrl::LimitText();
    // Only a focused control's line is the one being edited.
    if (!IsFocused() || !g_language) return;
    g_language->ClearInput();
    g_language->InsertText(cut.c_str());
}

intptr_t UIEditCtrl2::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                              intptr_t y) {
    if (message != MSG_DEFAULT_ACTION) return UIEditCtrl::SendMsg(sender, message, wparam, lparam, x, y);
    return EnterMovesOn();
}
