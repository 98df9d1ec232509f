#include "ui/controls/uieditctrl.h"

#include <algorithm>

#include "app/mainwindow.h"
#include "base/clientinfo.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/ime.h"
#include "ui/language.h"
#include "ui/uiwindowmgr.h"

namespace {
constexpr uint32_t kEditCtrlBackground = 0xFFFFFFFF;  // white, fill order 0xAABBGGRR
constexpr int32_t kEditCtrlTextX = 3;
constexpr int32_t kEditCtrlTextY = 2;
constexpr uint32_t kEditCtrlCaretBlinkMs = 500;
}  // namespace

UIEditCtrl::UIEditCtrl() = default;
UIEditCtrl::~UIEditCtrl() = default;

bool UIEditCtrl::IsFocused() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows && windows->GetFocus() == this;
}

void UIEditCtrl::LimitText() {
    const size_t limit = static_cast<size_t>(std::max(m_maxLength, 0));
    if (m_text.size() <= limit) return;
    const char* start = m_text.c_str();
    const char* p = start;
    // The last character boundary at or below the limit.
    while (*p) {
        const char* next = platform::CharNextExA(g_codePage, p);
        if (static_cast<size_t>(next - start) > limit || next == p) break;
        p = next;
    }
    m_text.resize(static_cast<size_t>(p - start));
    m_text.append(limit - m_text.size(), ' ');
}

void UIEditCtrl::SyncFromInput() {
    if (!g_language) return;
    g_language->GetTextWithComposition(m_text);
    g_language->GetSelection(m_anchor, m_caret);
    LimitText();
    const int32_t length = static_cast<int32_t>(m_text.size());
    if (m_caret > length || m_anchor > length) {
        m_caret = std::min(m_caret, length);
        m_anchor = std::min(m_anchor, length);
        g_language->SetSelection(m_anchor, m_caret);
    }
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
    if (IsFocused() && g_language) return static_cast<int32_t>(g_language->GetText().size());
    return static_cast<int32_t>(m_text.size());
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

void UIEditCtrl::OnDraw() {
    ClearDC(kEditCtrlBackground);
    DrawText();
}

void UIEditCtrl::DrawText() {
    const bool focused = IsFocused();
    if (focused) SyncFromInput();
    const std::string shown = m_maskChar ? std::string(m_text.size(), static_cast<char>(m_maskChar)) : m_text;
    TextOut(kEditCtrlTextX, kEditCtrlTextY, shown.c_str(), static_cast<int32_t>(shown.size()), 0, 12, m_textColor);
    if (!focused) return;
    const int32_t caretX = kEditCtrlTextX + (m_caret > 0 ? GetTextWidth(shown.c_str(), m_caret, 0, 12, false) : 0);
    // The desktop's input method shows its windows beside the caret.
    int32_t sx = caretX, sy = 0;
    GetScreenPos(sx, sy);
    platform::ImmSetCaretRect(g_hMainWnd, sx, sy, 1, m_h);
    if (m_caret == m_anchor && (platform::timeGetTime() / kEditCtrlCaretBlinkMs) % 2 == 0)
        TextOut(caretX - 2, kEditCtrlTextY, "|", 1, 0, 12, m_textColor);
}
