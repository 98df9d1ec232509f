/*
 * Each control here overrides a few steps of the single-line edit control and leaves the rest to
 * its base. The text lives in m_text and, while the control has focus, also in the live line of
 * the global g_language, so changes made with focus go there too. SendMsg takes the key messages,
 * where 18 and 19 step through remembered lines or names by an index; the list's size as index
 * means that no entry is recalled. The money field lets SendMsg steer the caret around commas
 * before an edit and regroups the digits afterwards in OnProcess.
 */
#include "ui/controls/uieditctrlvariants.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/clientinfo.h"
#include "base/format.h"
#include "clientdata/itemrecord.h"
#include "platform/clock.h"
#include "platform/winmsg.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uiitemtagctrl.h"
#include "ui/language.h"
#include "ui/uiwindowmgr.h"

namespace {
constexpr int32_t kVariantMsgPrevious = 18;
constexpr int32_t kVariantMsgNext = 19;
constexpr int32_t kVariantMsgKeyDown = 256;
constexpr int32_t kVariantTextX = 3;
constexpr int32_t kVariantBitmapTextY = 3;
constexpr uint32_t kVariantWhite = 0xFFFFFFFFu;

uint32_t VariantTextColour(int32_t colour) { return static_cast<uint32_t>(colour) & 0xFFFFFFu; }

}  // namespace

// --- Hint text -----------------------------------------------------------------

void UIEditCtrl4::OnSetFocus() {
    m_text.clear();
    UIEditCtrl::OnSetFocus();
}

// A null hint counts as an empty one. With focus the hint itself becomes the live line and is
// selected from end to end, so typing replaces it; without focus the hint does not go into m_text,
// and only the selection is set, from 0 to the end.
void UIEditCtrl4::SetHintText(const char* text) {
    m_hintText = text ? text : "";
    LimitText();
    if (IsFocused() && g_language) {
        g_language->ClearInput();
        g_language->InsertText(m_hintText.c_str());
        g_language->SetSelection(0, static_cast<int32_t>(m_hintText.size()));
    } else {
        m_anchor = 0;
        m_caret = static_cast<int32_t>(m_text.size());
    }
    if (m_parent) m_parent->Invalidate();
}

void UIEditCtrl4::DrawText() {
    if ((IsFocused() && g_language) || m_boldColor != -1) {
        UIEditCtrl::DrawText();
        return;
    }
    // A scrolled text starts further left by the width of the part scrolled out: a hidden prefix
    // 20 pixels wide gives 3 - 20 = -17. With m_parentRefresh set it stays at 3.
    int32_t x0 = kVariantTextX;
    if (m_parentRefresh == 0 && m_firstVisible > 0) x0 = kVariantTextX - PrefixWidth(m_text, m_firstVisible);
    const std::string shown = m_maskChar ? std::string(m_text.size(), static_cast<char>(m_maskChar)) : m_text;
    if (m_showHint) {
        const std::string& drawn = shown.empty() ? m_hintText : shown;
        if (!drawn.empty())
            TextOut(x0, m_textY, drawn.c_str(), static_cast<int32_t>(drawn.size()), 0, 12, VariantTextColour(m_hintColor));
    } else if (!shown.empty()) {
        TextOut(x0, m_textY, shown.c_str(), static_cast<int32_t>(shown.size()), 0, 12, m_textColor);
    }
    if (m_parentRefresh && m_parent) m_parent->Invalidate();
}

intptr_t UIEditCtrl5::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                              intptr_t y) {
    if (message == MSG_DEFAULT_ACTION) return EnterMovesOn();
    return UIEditCtrl4::SendMsg(sender, message, wparam, lparam, x, y);
}

// --- Chat line -----------------------------------------------------------------

UIChatEditCtrl::UIChatEditCtrl() { m_history.reserve(kEditHistoryLimit); }

UIChatEditCtrl::~UIChatEditCtrl() {
    // The links' buttons are children of this line: let them go while it stands.
    m_itemTag.reset();
}

void UIChatEditCtrl::OnDraw() {
    UIEditCtrl::OnDraw();
    if (!m_itemTag) return;
    m_itemTag->SetTagText(GetText(), m_w);
    m_itemTag->BuildTaggedText();
    if (m_itemTag->GetSyncedLinkCount() == 0) m_itemTag.reset();
}

void UIChatEditCtrl::OnLBtnDown(int32_t x, int32_t y) {
    if (m_disabled) return;
    UIEditCtrl::OnLBtnDown(x, y);
    if (m_parent) m_parent->OnLBtnDown(x + m_x, y + m_y);
}

// m_historyIndex runs from 0 to the list's size, and the size stands for the line being typed.
// With {a, b} kept, index 2 and "c" typed, Up saves "c" in m_pendingLine and shows b, then a, and
// stays there; Down goes to b and then brings "c" back.
intptr_t UIChatEditCtrl::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                 intptr_t y) {
    const int32_t size = static_cast<int32_t>(m_history.size());
    if (message == kVariantMsgPrevious) {
        if (size == 0) return 0;
        if (m_historyIndex == size) m_pendingLine = GetText();
        if (m_historyIndex > 0) --m_historyIndex;
        SetText(m_history[static_cast<size_t>(std::min(m_historyIndex, size - 1))].c_str());
        OnSetFocus();
        return 0;
    }
    if (message == kVariantMsgNext) {
        if (m_historyIndex < size) ++m_historyIndex;
        SetText(m_historyIndex < size ? m_history[static_cast<size_t>(m_historyIndex)].c_str() : m_pendingLine.c_str());
        OnSetFocus();
        return 0;
    }
    return UIEditCtrl::SendMsg(sender, message, wparam, lparam, x, y);
}

// A line sent from the end of the list is appended; a recalled one replaces its entry, and the
// field then offers the entry after it. With {a, b, c} and index 1, sending B leaves {a, B, c},
// index 2 and c in the field.
void UIChatEditCtrl::PushHistory() {
    const std::string text = GetText();
    if (text.empty()) return;
    m_historyIndex = std::clamp(m_historyIndex, 0, static_cast<int32_t>(m_history.size()));
    if (m_historyIndex == static_cast<int32_t>(m_history.size())) {
        if (m_history.size() >= kEditHistoryLimit) {
            m_history.erase(m_history.begin());
            // Erasing the oldest line shifts the others down by one, so the index has to follow.
            --m_historyIndex;
        }
        m_history.push_back(text);
    } else {
        m_history[static_cast<size_t>(m_historyIndex)] = text;
    }
    ++m_historyIndex;
    const int32_t size = static_cast<int32_t>(m_history.size());
    SetText(m_historyIndex < size ? m_history[static_cast<size_t>(m_historyIndex)].c_str() : "");
}

// The checks come before the text is changed: the marker goes in first, and a refusal by
// AddItemLink after that would leave a marker without a link.
void UIChatEditCtrl::InsertItemLink(const ITEM_RECORD& item) {
    if (!UIItemTagCtrl::FitsLink(item)) return;  // a name or body too long for a link
    if (!m_itemTag) {
        m_itemTag = std::make_unique<UIItemTagOnChat>();
        m_itemTag->SetHost(this);
    }
    std::string name;
    item.MakeFullName(name);
    if (!m_itemTag->CanAddLink(name, m_w)) return;
    // CanAddLink has left m_tagText with the marker already appended, so the plain text is set
    // again; without this AppendLinkName would add the marker twice.
    m_itemTag->SetTagText(GetText(), m_w);
    const std::string newText = m_itemTag->AppendLinkName(name);
    if (IsFocused() && g_language) {
        g_language->ClearInput();
        g_language->InsertText(newText.c_str());
    } else {
        SetText(newText.c_str());
    }
    m_itemTag->AddItemLink(item, kItemLinkColor);
}

// --- Whisper names ---------------------------------------------------------------

void UIWhisperEditCtrl::RememberName() {
    const std::string text = GetText();
    const int32_t count = static_cast<int32_t>(m_names.size());
    if (text.empty()) {
        m_nameIndex = count;
        return;
    }
    if (std::find(m_names.begin(), m_names.end(), text) != m_names.end()) return;
    // Both branches end with the index on the name just added, so SetText writes the same name
    // back. With three names and index 3 the push makes four, and index 3 is the new one.
    if (m_nameIndex == count) {
        if (m_names.size() >= kEditHistoryLimit) {
            m_names.erase(m_names.begin());
            --m_nameIndex;
        }
        m_names.push_back(text);
    } else {
        m_names.push_back(text);
        m_nameIndex = static_cast<int32_t>(m_names.size()) - 1;
    }
    const int32_t size = static_cast<int32_t>(m_names.size());
    SetText(m_nameIndex < size ? m_names[static_cast<size_t>(m_nameIndex)].c_str() : "");
}

void UIWhisperEditCtrl::OnKillFocus() {
    RememberName();
    UIEditCtrl::OnKillFocus();
}

void UIWhisperEditCtrl::SetText(const char* text) {
    UIEditCtrl::SetText(text);
    if (m_text.empty()) m_nameIndex = static_cast<int32_t>(m_names.size());
}

intptr_t UIWhisperEditCtrl::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                    intptr_t y) {
    const int32_t size = static_cast<int32_t>(m_names.size());
    // Unlike in the chat line, the text typed so far is not saved: with {A, B} and index 2, Up
    // gives B, then A, and Down from B leaves the field empty.
    if (message == kVariantMsgPrevious) {
        if (size == 0) return 0;
        if (m_nameIndex > 0) --m_nameIndex;
        m_nameIndex = std::min(m_nameIndex, size - 1);
        SetText(m_names[static_cast<size_t>(m_nameIndex)].c_str());
        OnSetFocus();
        return 0;
    }
    if (message == kVariantMsgNext) {
        if (m_nameIndex < size) ++m_nameIndex;
        SetText(m_nameIndex < size ? m_names[static_cast<size_t>(m_nameIndex)].c_str() : "");
        OnSetFocus();
        return 0;
    }
    return UIEditCtrl::SendMsg(sender, message, wparam, lparam, x, y);
}

// --- Bitmap background -------------------------------------------------------------

void UIBitmapEditCtrl::SetBitmap(const char* path) {
    m_bitmapPath = path ? path : "";
    // The size goes through Resize, which makes the back buffer anew: the owners
    // create the control first (at 1 x 1), and a size written without a new back
    // buffer would leave the field a one-pixel picture under a window of the
    // bitmap's size, its background and text never shown.
    if (CBitmapRes* bitmap = controls::LoadUIBitmap(m_bitmapPath)) Resize(bitmap->m_width, bitmap->m_height);
}

void UIBitmapEditCtrl::OnDraw() {
    ClearDC(kVariantWhite);
    // The path as it was given: only the sizing maps it to the interface copy.
    DrawBitmap(0, 0, controls::LoadBitmap(m_bitmapPath), false);
    m_textY = kVariantBitmapTextY;
    DrawText();
}

// --- Reporting by id ---------------------------------------------------------------

void UIEditCtrlVarId::OnKillFocus() {
    UIEditCtrl::OnKillFocus();
    SendMsg(this, MSG_DEFAULT_ACTION);
}

void UIEditCtrlVarId::OnWheel(int32_t delta) {
    if (m_parent) m_parent->OnWheel(delta);
}

intptr_t UIEditCtrlVarId::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                  intptr_t y) {
    if (message != MSG_DEFAULT_ACTION) return UIEditCtrl::SendMsg(sender, message, wparam, lparam, x, y);
    // The message carries the window id but not the text, so the parent has to read that from the
    // sender. Without a parent the action is dropped.
    if (m_parent) m_parent->SendMsg(this, controls::kMsgCommand, static_cast<intptr_t>(m_id), 0, 0, 0);
    return 0;
}

void UIEditCtrlVarId::SetText(const char* text) {
    UIEditCtrl::SetText(text);
    Invalidate();
}

// --- Aligned text --------------------------------------------------------------------

void UIEditCtrl_Custom::LimitText() { LimitTextRefillingInput(); }

void UIEditCtrl_Custom::DrawText() {
    const bool focused = IsFocused() && g_language;
    if (focused) SyncFromInput();
    std::string shown;
    // lo and hi become byte offsets into the drawn string. Behind a charset tag of 4 bytes, a
    // caret at 3 with 2 bytes being composed gives lo 7 and hi 9. A masked text gets no tag and
    // one mask character per byte, so its offsets stay.
    int32_t lo = std::min(m_anchor, m_caret), hi = std::max(m_anchor, m_caret);
    if (m_maskChar) {
        shown.assign(m_text.size(), static_cast<char>(m_maskChar));
    } else if (focused) {
        const std::string tag = g_language->GetCharsetTag(0);
        shown = tag + m_text;
        lo += static_cast<int32_t>(tag.size());
        hi += static_cast<int32_t>(g_language->GetCompositionText().size() + tag.size());
    } else {
        shown = m_text;
    }
    const bool bold = m_bold != 0;
    const int32_t len = static_cast<int32_t>(shown.size());
    const int32_t width = len > 0 ? GetTextWidth(shown.c_str(), len, 0, 12, bold) : 0;
    // In a field 100 wide with no margin, a text 40 wide starts at 3 on the left, at 100 - 3 - 40
    // = 57 on the right and at 50 - 20 = 30 centred. The margin does not count for centred text.
    int32_t x = m_xMargin + kVariantTextX;
    if (m_alignment == ALIGN_RIGHT) x = m_w - (m_xMargin + kVariantTextX) - width;
    else if (m_alignment == ALIGN_CENTRE) x = static_cast<int32_t>(m_w * 0.5 - width * 0.5);
    const int32_t y = m_yOffset + m_textY;
    auto drawShown = [&]() {
        if (len == 0) return;
        TextOut(x, y, shown.c_str(), len, 0, 12, m_textColor, bold);
        if (m_boldColor != -1) TextOut(x - 1, y, shown.c_str(), len, 0, 12, static_cast<uint32_t>(m_boldColor), bold);
    };
    if (!focused) {
        drawShown();
    } else {
        const int32_t xLo = PrefixWidth(shown, lo);
        const int32_t xHi = PrefixWidth(shown, hi);
        const bool blinkOn = (platform::timeGetTime() / kCaretBlinkMs) % 2 == 0;
        // Three cases: a plain caret, a caret with text being composed, and a selection. The boxes
        // go down before the text so that they do not cover it, and a composition box is at least
        // 2 pixels wide.
        if (m_anchor == m_caret) {
            if (g_language->GetCompositionText().empty()) {
                drawShown();
                if (blinkOn && IsCaretAllowed()) TextOut(x + xLo - 2, y, "|", 1, 0, 12, m_textColor);
            } else {
                PlaceCandidateWindow(xLo);
                PlaceKeyStrokeWindow(xHi);
                if (blinkOn) DrawSelectionBox(x + xLo, std::max(2, xHi - xLo));
                drawShown();
            }
        } else {
            DrawSelectionBox(x + xLo, xHi - xLo);
            drawShown();
        }
    }
    if (m_parentRefresh && m_parent) m_parent->Invalidate();
}

// --- Money amounts --------------------------------------------------------------------

void UIEditCtrl_Currency::OnProcess() {
    if (!g_language || !IsFocused()) return;
    const std::string line = g_language->GetText();
    // A length other than the one last formatted is the sign of an edit; without this test the
    // line would be refilled and the caret placed again on every call.
    if (static_cast<int32_t>(line.size()) == m_formattedLength) return;
    int32_t anchor = 0, caret = 0;
    g_language->GetSelection(anchor, caret);
    const int32_t commas = static_cast<int32_t>(
        std::count(line.begin(), line.begin() + std::clamp<std::ptrdiff_t>(anchor, 0, static_cast<std::ptrdiff_t>(line.size())), ','));
    int64_t value = 0;
    bool anyDigit = false;
    for (char c : line) {
        if (c < '0' || c > '9') continue;
        anyDigit = true;
        const int64_t digit = c - '0';
        // A number past the 64-bit range stays at its largest value.
        value = value > (std::numeric_limits<int64_t>::max() - digit) / 10 ? std::numeric_limits<int64_t>::max()
                                                                            : value * 10 + digit;
    }
    char buffer[kFormatNumber64BufferSize] = {};
    FormatNumber64(value, buffer, sizeof(buffer));
    m_text = buffer;
    LimitText();
    g_language->ClearInput();
    g_language->InsertText(m_text.c_str());
    const int32_t length = static_cast<int32_t>(m_text.size());
    // In a grouped number length / 4 is the count of commas, and (length - p) / 4 that of the
    // commas right of p; the difference replaces the commas counted on the left before. Typing 1
    // after "999" gives "9991" with the caret at 4; "9,991" has length 5, so 4 + 1 - 0 - 0 = 5,
    // the end. The clamp serves shrinking texts: "07" with the caret at 2 becomes "7" with the
    // caret at 1.
    auto place = [&](int32_t p) { return std::clamp(p + length / 4 - (length - p) / 4 - commas, 0, length); };
    anchor = anyDigit ? place(anchor) : 1;
    caret = anyDigit ? place(caret) : 1;
    g_language->SetSelection(anchor, caret);
    m_formattedLength = length;
    Invalidate();
}

intptr_t UIEditCtrl_Currency::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                      intptr_t y) {
    // Deleting only a comma would change nothing, as OnProcess would put it back. So the caret
    // steps over it before the key is passed on: Backspace at 3 in "12,345" first moves to 2,
    // Delete at 2 first moves to 3. A lone leading digit is selected with its comma, so "1,234"
    // loses "1," as a whole.
    if (message == kVariantMsgKeyDown && g_language) {
        int32_t anchor = 0, caret = 0;
        g_language->GetSelection(anchor, caret);
        const std::string& line = g_language->GetText();
        const int32_t size = static_cast<int32_t>(line.size());
        const bool secondIsComma = size > 1 && line[1] == ',';
        if (anchor == caret && wparam == platform::VK_BACK) {
            if (caret > 2 && caret <= size && line[static_cast<size_t>(caret) - 1] == ',')
                g_language->SetSelection(caret - 1, caret - 1);
            else if (caret <= 2 && secondIsComma)
                g_language->SetSelection(0, 2);
        } else if (anchor == caret && wparam == platform::VK_DELETE) {
            if (caret > 0 && caret < size && line[static_cast<size_t>(caret)] == ',')
                g_language->SetSelection(caret + 1, caret + 1);
            else if (caret == 0 && secondIsComma)
                g_language->SetSelection(0, 2);
        }
    }
    return UIEditCtrl_Custom::SendMsg(sender, message, wparam, lparam, x, y);
}
