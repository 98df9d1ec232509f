/*
 * Keeps the item links of an edit field in step with its text, where each link stands as a
 * "<name>" marker under a button. An owner asks CanAddLink, puts the marker in with
 * AppendLinkName, registers the link with AddItemLink and on later draws calls SetTagText and
 * BuildTaggedText. That last call matches links to markers, drops a link whose marker was broken,
 * places the buttons through PlaceLinkButton and builds the stored text with the link bodies in
 * it. The subclasses differ in the field they read and in how they turn the text before a marker
 * into a button position.
 */
#include "ui/controls/uiitemtagctrl.h"

#include <algorithm>

#include "base/clientinfo.h"
#include "clientdata/itemrecord.h"
#include "ui/controls/chatlinkbuttons.h"
#include "ui/controls/tagmgr.h"
#include "ui/controls/uieditctrl3.h"
#include "ui/controls/uitextbutton.h"
#include "ui/language.h"
#include "ui/uiwindowmgr.h"

namespace {
constexpr std::string_view kTagCtrlItemOpen = "<ITEML>";
constexpr std::string_view kTagCtrlItemClose = "</ITEML>";
constexpr int32_t kTagCtrlMailComposeWndId = 264;
constexpr uint32_t kTagCtrlMailBodyId = 475;
constexpr uint32_t kTagCtrlWhisperLineId = 474;
constexpr uint32_t kTagCtrlDialogLineId = 476;
constexpr uint32_t kTagCtrlChatLineId = 477;
constexpr uint32_t kTagCtrlChatRoomLineId = 478;

UIWindow* TagCtrlFocus() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->GetFocus() : nullptr;
}

int32_t TagCtrlWidth(UIWindow& measurer, const std::string& text) {
    return text.empty() ? 0 : measurer.GetTextWidth(text.c_str(), static_cast<int32_t>(text.size()), 0, 12, false);
}

}  // namespace

UIItemTagCtrl::UIItemTagCtrl() {
    // A back buffer of its own only to measure texts with.
    Create(1, 15);
}

UIItemTagCtrl::~UIItemTagCtrl() { ClearLinks(); }

// Markers are found again by this cut name, so m_widthLimit must hold the same value when a marker
// is made and when it is searched for.
std::string UIItemTagCtrl::ShortName(const std::string& name) { return FitStringToWidth(name.c_str(), m_widthLimit / 2); }

UIWindow* UIItemTagCtrl::ButtonWindow() { return m_host ? m_host : TagCtrlFocus(); }

UIEditCtrl* UIItemTagCtrl::Input() { return dynamic_cast<UIEditCtrl*>(TagCtrlFocus()); }

bool UIItemTagCtrl::MayMoveCaret() {
    // There is one g_language for whichever field has focus. While window 264 is open the caret
    // may therefore be moved only if the field with id 475 has focus; otherwise the caret of
    // another field would jump.
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows || !windows->GetWindow(kTagCtrlMailComposeWndId)) return true;
    UIWindow* focus = windows->GetFocus();
    return focus && focus->GetId() == kTagCtrlMailBodyId;
}

bool UIItemTagCtrl::CanAddLink(const std::string&, int32_t) { return true; }

// The window takes ownership and the link keeps only the raw pointer, so a link that goes must
// take its button out through DetachLinkButton. Without a window AddItemLink still keeps the link,
// with a null button.
UIItemTagButton* UIItemTagCtrl::AttachLinkButton(std::unique_ptr<UIItemTagButton> button) {
    UIWindow* window = ButtonWindow();
    if (!window) return nullptr;  // no window takes it: it goes at once
    UIItemTagButton* raw = button.get();
    window->AddChild(std::move(button));
    return raw;
}

void UIItemTagCtrl::DetachLinkButton(UIItemTagButton* button) {
    if (button && button->GetParent()) button->GetParent()->RemoveChild(button, true);
}

void UIItemTagCtrl::SetTagText(const std::string& text, int32_t widthLimit) {
    if (&text != &m_tagText) m_tagText = text;
    m_widthLimit = widthLimit;
}

std::string UIItemTagCtrl::AppendLinkName(const std::string& name) {
    m_tagText += Marker(name);
    return m_tagText;
}

bool UIItemTagCtrl::FitsLink(const ITEM_RECORD& item) {
    std::string name;
    item.MakeFullName(name);
    return name.size() <= ITEM_LINK::kMaxName && CTagMgr::MakeItemLinkBody(item).size() <= ITEM_LINK::kMaxBody;
}

bool UIItemTagCtrl::AddItemLink(const ITEM_RECORD& item, uint32_t colour) {
    ITEM_LINK link;
    item.MakeFullName(link.name);
    link.body = CTagMgr::MakeItemLinkBody(item);
    if (link.name.size() > ITEM_LINK::kMaxName || link.body.size() > ITEM_LINK::kMaxBody) return false;
    auto button = std::make_unique<UIItemTagButton>();
    const std::string caption = Marker(link.name);
    button->SetText(caption.c_str(), colour, 0, 12, false, false);
    button->SetToolTip(link.name.c_str());
    button->SetId(kItemLinkButtonId);
    button->Move(0, 0);
    button->SetItem(item);
    link.button = AttachLinkButton(std::move(button));
    m_links.push_back(std::move(link));
    return true;
}

void UIItemTagCtrl::ClearLinks() {
    for (ITEM_LINK& link : m_links) DetachLinkButton(link.button);
    m_links.clear();
}

// Puts the links in the order of their markers. Each marker, from left to right, claims the first
// unclaimed link whose cut name it contains, so two equal items need two markers. In "<Knife> and
// <Apple>" Knife gets position 0 and Apple 1, whatever order they were added in.
void UIItemTagCtrl::SyncLinks() {
    std::list<ITEM_LINK> ordered;
    std::string work = m_tagText;
    for (;;) {
        const size_t open = work.find('<');
        if (open == std::string::npos) break;
        const size_t close = work.find('>', open);
        if (close == std::string::npos) {
            work.erase(0, open + 1);
            continue;
        }
        const std::string candidate = work.substr(open, close - open);
        work.erase(0, close + 1);
        for (auto it = m_links.begin(); it != m_links.end(); ++it) {
            if (candidate.find(ShortName(it->name)) == std::string::npos) continue;
            it->position = static_cast<int32_t>(ordered.size());
            ordered.splice(ordered.end(), m_links, it);
            // After the splice the iterator belongs to ordered, so the search must stop here.
            break;
        }
    }
    ClearLinks();  // the links whose markers are gone
    m_links = std::move(ordered);
}

// True means that the link is gone and its iterator no longer valid. m_syncedLinkCount is not
// touched, so the next BuildTaggedText sees a different count and orders the links again.
bool UIItemTagCtrl::CheckLinkMarker(std::list<ITEM_LINK>::iterator link) {
    const std::string name = ShortName(link->name);
    const size_t n = name.size();
    auto drop = [&]() {
        DetachLinkButton(link->button);
        m_links.erase(link);
        return true;
    };
    if (n == 0 || m_tagText.find(name) == std::string::npos) return drop();
    const bool guard = MayMoveCaret() && g_language;
    const int32_t caret = g_language ? g_language->GetCaret() : -1;
    int32_t complete = 0;
    for (size_t at = m_tagText.find(name); at != std::string::npos; at = m_tagText.find(name, at + n)) {
        const bool opened = at > 0 && m_tagText[at - 1] == '<';
        const bool closed = at + n < m_tagText.size() && m_tagText[at + n] == '>';
        bool broken = false;
        // A marker counts as broken only with the caret at the end that lost its bracket, as just
        // after the deletion. With ">" deleted from "<Knife>", the name is at 1, 5 long, and the
        // caret at 6, so "<Knife" goes as a whole.
        if (opened && !closed) broken = guard && caret == static_cast<int32_t>(at + n);
        else if (!opened && closed) broken = guard && caret == static_cast<int32_t>(at);
        else if (opened && closed && ++complete > link->position) return false;
        else if (!opened && !closed) continue;
        if (broken) {
            // A half-deleted marker goes whole.
            const std::string cut = m_tagText.substr(0, opened ? at - 1 : at) + m_tagText.substr(closed ? at + n + 1 : at + n);
            m_tagText = cut;
            if (g_language) {
                g_language->ClearInput();
                g_language->InsertText(cut.c_str());
            }
            return drop();
        }
        if (link->position == 0) return false;
    }
    return false;
}

void UIItemTagCtrl::BuildTaggedText() {
    m_storedText.clear();
    // The loop below needs the links in text order, since it cuts work behind each marker and
    // looks for the next one only in the rest. A changed count means that links were added or
    // dropped, so they are ordered first.
    if (static_cast<int32_t>(m_links.size()) != m_syncedLinkCount) {
        SyncLinks();
        m_syncedLinkCount = static_cast<int32_t>(m_links.size());
    }
    std::string work = m_tagText;
    std::string shown;
    UIWindow* focus = TagCtrlFocus();
    int32_t scroll = 0;
    if (focus) {
        const uint32_t id = focus->GetId();
        if (id == kTagCtrlWhisperLineId || id == kTagCtrlDialogLineId || id == kTagCtrlChatLineId ||
            id == kTagCtrlChatRoomLineId)
            if (auto* edit = dynamic_cast<UIEditCtrl*>(focus)) scroll = edit->GetFirstVisible();
    }
    // The iterator moves on before the check, because CheckLinkMarker may erase the link.
    for (auto it = m_links.begin(); it != m_links.end();) {
        auto link = it++;
        const std::string body = link->body;
        UIItemTagButton* button = link->button;
        const std::string name = ShortName(link->name);
        if (CheckLinkMarker(link)) break;  // the rest goes unencoded; the next draw goes on
        const std::string marker = "<" + name + ">";
        const size_t at = work.find(marker);
        if (at == std::string::npos) continue;
        const std::string prefix = work.substr(0, at);
        shown += prefix;
        const size_t s = static_cast<size_t>(std::max(scroll, 0));
        // Only what is in view before the marker is measured: after "hello " with 2 bytes scrolled
        // out this is "llo ", and with 8 scrolled out the button goes to kHiddenPos.
        const std::string visible = focus && shown.size() >= s ? shown.substr(s) : prefix;
        const int32_t xOverride = focus && s != 0 && s >= shown.size() ? kHiddenPos : 0;
        if (button) PlaceLinkButton(button, visible, xOverride);
        if (MayMoveCaret() && g_language) {
            const int32_t o = static_cast<int32_t>(shown.size());
            const int32_t len = static_cast<int32_t>(name.size());
            const int32_t c = g_language->GetCaret();
            // The caret may not stay inside a marker and goes to the nearer end: for "<Knife>" at
            // offset 3, which ends at 10, carets 4 and 5 go to 3, and 6 to 9 go to 10.
            if (o < c && c < o + len + 2) {
                const int32_t to = c < o + len / 2 + 1 ? o : o + len + 2;
                g_language->SetSelection(to, to);
            }
        }
        m_storedText += prefix;
        m_storedText += kTagCtrlItemOpen;
        m_storedText += body;
        m_storedText += kTagCtrlItemClose;
        work.erase(0, at + marker.size());
        shown += marker;
    }
    m_storedText += work;
}

// --- Chat lines --------------------------------------------------------------

UIItemTagOnChat::~UIItemTagOnChat() { ClearLinks(); }

UIEditCtrl* UIItemTagOnChat::Input() { return dynamic_cast<UIEditCtrl*>(m_host); }

// Refuses and drops the links it holds unless a whisper or chat room line has focus or the chat
// input is open. On the way it fills m_tagText with the marker included, so the caller has to set
// the plain text again before AppendLinkName.
bool UIItemTagOnChat::CanAddLink(const std::string& name, int32_t widthLimit) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* focus = windows ? windows->GetFocus() : nullptr;
    const bool chatFocus = focus && (focus->GetId() == kTagCtrlWhisperLineId || focus->GetId() == kTagCtrlChatRoomLineId);
    if (!chatFocus && !(windows && windows->m_chatInputOpen)) {
        ClearLinks();
        return false;
    }
    if (m_links.size() >= kMaxLinks) return false;
    UIEditCtrl* input = Input();
    if (!input) return false;
    m_widthLimit = widthLimit;
    m_tagText = input->GetText() + Marker(name);
    // A negative limit counts as 0; cast directly to size_t it would become a huge one.
    return static_cast<size_t>(std::max(input->m_maxLength, 0)) >= m_tagText.size();
}

void UIItemTagOnChat::PlaceLinkButton(UIItemTagButton* button, const std::string& textBefore, int32_t xOverride) {
    UIEditCtrl* input = Input();
    if (!input) return;
    // The line itself is the button's parent, so its own position is not added here.
    button->Move(xOverride != 0 ? xOverride : TagCtrlWidth(*this, textBefore) + 2, input->GetTextY() - 1);
}

// --- Mail text ---------------------------------------------------------------

UIItemTagOnMail::~UIItemTagOnMail() { ClearLinks(); }

UIEditCtrl* UIItemTagOnMail::Input() { return m_textBox; }

bool UIItemTagOnMail::CanAddLink(const std::string& name, int32_t widthLimit) {
    if (m_links.size() >= kMaxLinks || !m_textBox) return false;
    m_widthLimit = widthLimit;
    const std::string text = m_textBox->GetText() + Marker(name);
    return static_cast<size_t>(std::max(m_textBox->m_maxLength, 0)) >= text.size();
}

void UIItemTagOnMail::PlaceLinkButton(UIItemTagButton* button, const std::string& textBefore, int32_t) {
    if (!m_host || !m_textBox) return;
    const int32_t h = std::max(m_textBox->m_lineHeight, 1);
    const int32_t first = m_textBox->GetFirstLine();
    size_t remaining = textBefore.size();
    int32_t sum = 0;
    size_t line = 0;
    for (; line < m_lineList.size() && remaining >= m_lineList[line].size(); ++line) {
        remaining -= m_lineList[line].size();
        sum += TagCtrlWidth(*this, m_lineList[line]);
    }
    const int32_t i = static_cast<int32_t>(line);
    if (i - first < 0 || i >= first + m_textBox->GetHeight() / h) {
        button->Move(kHiddenPos, kHiddenPos);
        return;
    }
    button->Move(m_textBox->GetX() + TagCtrlWidth(*this, textBefore) - sum + 2, (i - first) * h + m_textBox->GetY());
}

// --- Text input dialog -------------------------------------------------------

UIItemTagOnMegaPhone::~UIItemTagOnMegaPhone() { ClearLinks(); }

bool UIItemTagOnMegaPhone::CanAddLink(const std::string& name, int32_t widthLimit) {
    if (m_links.size() >= kMaxLinks || !m_inputLine) return false;
    m_widthLimit = widthLimit;
    const std::string marker = Marker(name);
    m_markerWidth = TagCtrlWidth(*this, marker);
    const std::string text = m_inputLine->GetText() + marker;
    return static_cast<size_t>(std::max(m_inputLine->m_maxLength, 0)) >= text.size();
}

void UIItemTagOnMegaPhone::PlaceLinkButton(UIItemTagButton* button, const std::string& textBefore, int32_t xOverride) {
    if (!m_host || !m_inputLine || m_inputLine->GetId() != kInputLineId) return;
    const int32_t ex = m_inputLine->GetX(), ey = m_inputLine->GetY();
    const int32_t w = TagCtrlWidth(*this, textBefore);
    if (m_markerWidth + w > m_inputLine->GetWidth()) {
        button->Move(kHiddenPos, ey + 1);
        return;
    }
    button->Move(xOverride != 0 ? xOverride : w + ex + 2, ey + 1);
}
