/*
 * Runs the main chat window: a strip of filtered tabs, the whisper and chat input line, and the
 * routing of lines between the game and the tabs. Tab i is held in three parallel places, the
 * record with key i in g_chatSubWndOnList, tab i of m_tabStrip and m_boxes[i], so adding,
 * deleting, tearing off and putting back a tab change all three together. Torn-off tabs have their
 * records in g_chatSubWndOffList and their windows in the window manager. Incoming messages go
 * through SendMsg, which hands text to AddChatLine and the send button to SendChatLine. Controls
 * are taken out of sight by moving them to negative coordinates, so a layout method must run after
 * a change of height, tab, lock or input state.
 */
#include "ui/windows/uinewchatwnd.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/screenquads.h"
#include "app/mode.h"
#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "base/folderutil.h"
#include "base/mouse.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "contents/whisper/whisperblockmgr.h"
#include "ui/chatlayoutfile.h"
#include "ui/chatlogfiles.h"
#include "ui/chatsubwndlist.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uitabcontrol.h"
#include "ui/controls/uitoggle.h"
#include "ui/controls/tagmgr.h"
#include "ui/controls/uichathisbox.h"
#include "ui/controls/uicombobox.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uiitemtagctrl.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/textsplit.h"
#include "ui/windows/uibattlemsgoptionwnd.h"
#include "ui/windows/uicommandlistwnd.h"
#include "ui/windows/uigraffistrboxwnd.h"
#include "ui/windows/uiprohibitlistwnd.h"
#include "ui/windows/uisubchathiswnd.h"
#include "ui/windows/uisubchatminiwnd.h"

namespace {

// Red sits in the low byte, as in a Windows COLORREF. AddChatLine also compares against this
// value: a red line of kind 0 goes to every tab, so another shade here would put such lines back
// under the tab filters.
constexpr uint32_t kChatWndRed = 0x0000FF;
constexpr uint32_t kChatWndLinkWarning = 0x64FFFF;
constexpr uint32_t kChatWndTransparent = 0xFFFF00FFu;
constexpr uint32_t kChatWndGrey = 0xFF8E8E8Eu;
constexpr uint32_t kChatWndWhite = 0xFFFFFFFFu;
// Printed when a line is refused.
constexpr int32_t kChatWndMsgTypedTag = 3042;
constexpr int32_t kChatWndMsgNotAscii = 190;
constexpr int32_t kChatWndMsgLinkInCommand = 2812;
// The mode messages the input line sends: a whisper and a chat command.
constexpr int32_t kChatWndModeMsgWhisper = 11;
constexpr int32_t kChatWndModeMsgCommand = 42;
// Chat command kinds with their own rules here.
constexpr int32_t kChatWndCmdBlockWhisper = 17, kChatWndCmdAllowWhisper = 18;
constexpr int32_t kChatWndCmdNoLinks1 = 25, kChatWndCmdNoLinks2 = 54;
constexpr int32_t kChatWndServiceAsciiOnly = 1;
constexpr int32_t kChatWndServiceLongNames = 10;
// The replay option byte that shows chat during playback.
constexpr size_t kChatWndReplayChatOption = 6;
// Boxes out of sight.
constexpr int32_t kChatWndOffY = -100;
constexpr int32_t kChatWndOff = -100;
// The name taken from "name : text" for these kinds.
constexpr int32_t kChatWndNamedKinds[] = {1, 3, 4, 20};
// The drawn font height of the chat lines.
constexpr int32_t kChatWndFontHeight = 12;
// The top byte is the opacity of a black shade: 0x66 is 102 of 255, or 40 percent, and 0x99 is 153
// of 255, or 60 percent. The chosen tab is therefore the lighter one and matches the chat area
// below it.
constexpr uint32_t kChatWndShadeCurrent = 0x66000000u;
constexpr uint32_t kChatWndShadeOther = 0x99000000u;
constexpr uint32_t kChatWndLabelColour = 0xFFFFFF;
constexpr uint32_t kChatWndLabelDim = 0x8E8E8E;
constexpr int32_t kChatWndTabMargin = 10;
constexpr int32_t kChatWndTitleGap = 2;
constexpr int32_t kChatWndIconSize = 14;
// The box shown when an eleventh tab is asked for; the tab window dropped
// back that does not fit.
constexpr int32_t kChatWndMsgTooManyTabs = 1578;
constexpr int32_t kChatWndMsgTabDoesNotFit = 1776;
constexpr const char* kChatWndBoxTitle = "\xb8\xde\xbd\xc3\xc1\xf6";  // 메시지
constexpr int32_t kChatWndBoxW = 280, kChatWndBoxH = 120;
// The default tab when the layout gives none: every kind.
constexpr const char* kChatWndDefaultTab = "General";

std::string ChatWndUi(const char* rest) { return controls::UIPath((std::string("basic_interface\\") + rest).c_str()); }

// Reads the drag lock shared by the main window and the torn-off tabs. Without client data the
// lock counts as closed.
bool ChatWndCanDrag() {
    const CClientData* data = InstanceCClientData();
    return data && data->m_bCanDragWnd != 0;
}

// Builds a title button from the "_a" and "_b" images of one prefix and parks it out of sight.
// PlaceTitleButtons gives it a real position later, and it skips a button that came back null.
UIBitmapButton* ChatWndTitleButton(UIWindow& parent, int32_t id, const char* prefix) {
    const std::string base = ChatWndUi(prefix);
    UIBitmapButton* button =
        AddBitmapButton(parent, id, base + "_a.bmp", base + "_b.bmp", base + "_b.bmp", nullptr);
    if (button) button->Move(kChatWndOff, kChatWndOff);
    return button;
}

// The tab records of the main window, in strip order.
std::vector<ChatSubWndInfo*> ChatWndTabRecords() {
    std::vector<ChatSubWndInfo*> records;
    // The keys are taken to run from 0 to Size() - 1 without gaps. A key with no record still
    // yields a null entry, so positions in the result keep matching the strip.
    for (int32_t key = 0; key < static_cast<int32_t>(g_chatSubWndOnList.Size()); ++key)
        records.push_back(g_chatSubWndOnList.Find(key));
    return records;
}

// True just while a replay is playing and its chat option is zero. SendMsg then swallows all
// messages for this window.
bool ChatWndReplayHidesChat() {
    CReplayMgr* replay = InstanceCReplayMgr();
    return ReplayPlaybackFlag && replay && replay->GetInfo().options[kChatWndReplayChatOption] == 0;
}

// Turns a line count into a window height. Count 1 already gives four rows of text, since three
// extra rows are added; count 0 or less leaves just the input line.
int32_t ChatWndHeightOfLines(int32_t n) {
    return n >= 1 ? UINewChatWnd::kInputHeight + UINewChatWnd::kStripHeight + (n + 3) * UIChatHisBox::kRowHeight
                  : UINewChatWnd::kInputHeight;
}

// Passes a message to the current mode and returns its answer, or 0 when there is no mode. Strings
// travel as plain addresses, so the caller has to keep them alive for the length of the call.
intptr_t ChatWndSendModeMsg(int32_t message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0, intptr_t d = 0) {
    CModeMgr* modes = InstanceCModeMgr();
    CMode* mode = modes ? modes->GetCurrentMode() : nullptr;
    return mode ? mode->SendMsg(message, a, b, c, d) : 0;
}

}  // namespace

UINewChatWnd::UINewChatWnd() : UIFrameWnd(false) {}

UINewChatWnd::~UINewChatWnd() {
    // The layout outlives the window only in its file; a client that never
    // read the player's layout has none to keep and must not replace it.
    const CClientData* data = InstanceCClientData();
    if (data && data->GetLuaBridge()) SaveChatWndInfo();
}

// Makes the history box of one tab, parked left of the window until PlaceTabBoxes shows it. The
// window owns the box through AddChild; the returned pointer, kept in m_boxes, is a plain
// reference.
UIChatHisBox* UINewChatWnd::MakeTabBox(int32_t h) {
    const int32_t w = GetWidth();
    auto box = std::make_unique<UIChatHisBox>();
    box->Create(w - 8, h);
    box->Move(-w - 100, kChatWndOffY);
    box->SetId(477);
    UIChatHisBox* made = box.get();
    AddChild(std::move(box));
    return made;
}

// Takes the pointer out of m_boxes before the child is removed, so the list does not keep a
// pointer to a removed box. The record and the strip tab are left to the caller.
void UINewChatWnd::DropTabBox(size_t index) {
    if (index >= m_boxes.size()) return;
    UIChatHisBox* box = m_boxes[index];
    m_boxes.erase(m_boxes.begin() + static_cast<ptrdiff_t>(index));
    if (box) RemoveChild(box, true);
}

// All tabs share the strip's width equally, rounded down: a 250 pixel strip with 3 tabs gives 83.
// With no tabs the old width stays, which also avoids a division by zero.
void UINewChatWnd::RecomputeTabWidth() {
    if (!m_tabStrip || m_tabStrip->GetTabCount() == 0) return;
    m_tabWidth = m_tabStrip->GetWidth() / m_tabStrip->GetTabCount();
}

// The width is that of the strip before it shrank, so callers that remove a tab read it first. The
// 3 added to it is the strip's own left offset.
void UINewChatWnd::ClearStripArea(int32_t width) {
    // The strip's back buffer shrinks with it: what it covered is cleared.
    FillRectColor(kChatWndTransparent, 3, 0, width + 3, kStripHeight);
    Invalidate();
}

void UINewChatWnd::OnCreate(int32_t w, int32_t h) {
    // Derives the starting count from the height given at creation: 90 gives 1, 174 gives 84 / 42
    // + 1 = 3, and anything from 216 up stops at 4. SetHeightLines replaces it once a stored
    // layout is restored.
    m_lineCount = h <= kInputHeight ? 0 : std::min(4, (h - 90) / 42 + 1);
    m_lockX = w - 20;

    auto strip = std::make_unique<UITabControl>();
    // The strip must exist before the tab records are read below, because each record is added to
    // it as a tab.
    strip->Init(UITabControl::STYLE_HORIZONTAL_DOWN, kStripHeight, kChatWndTabMargin, false, true, true, 0, 0, 0, 0,
                kChatWndLabelColour, kChatWndLabelDim);
    strip->Move(3, 0);
    m_tabStrip = strip.get();
    AddChild(std::move(strip));

    m_tearOffButton = ChatWndTitleButton(*this, kTearOffId, "stickoff");
    m_optionsButton = ChatWndTitleButton(*this, kOptionsId, "battle_option2");
    m_addButton = ChatWndTitleButton(*this, kAddTabId, "battle_option");
    m_deleteButton = ChatWndTitleButton(*this, kDeleteTabId, "wnd_mini");

    // With no layout at all the window keeps one tab that shows every kind.
    if (g_chatSubWndOnList.Size() == 0 && ChatSubWndTotal() < kMaxChatSubWnds) {
        ChatSubWndInfo every;
        every.tabName = kChatWndDefaultTab;
        std::fill(std::begin(every.options), std::end(every.options), uint8_t{1});
        g_chatSubWndOnList.Append(every);
    }
    for (ChatSubWndInfo* record : ChatWndTabRecords()) {
        // A missing record still gets an unnamed tab and a box, so that strip positions and
        // m_boxes stay in step.
        m_tabStrip->AddTab(record ? record->tabName.c_str() : "");
        // The height is provisional; SetHeightLines resizes and rewraps the boxes to the real
        // window height.
        m_boxes.push_back(MakeTabBox(70));
    }
    m_tabStrip->SelectTab(0);
    RecomputeTabWidth();

    // The chat line is the window's first edit line (the manager looks for it there).
    auto line = std::make_unique<UIChatEditCtrl>();
    line->Create(kChatLineW, kChatLineH);
    line->m_maxLength = kChatLineMaxBytes;
    line->SetBackColor(kInputGrey, kInputGrey, kInputGrey);
    line->SetId(kInputLineId);
    // The raw pointer is taken before the unique_ptr is moved into AddChild, which leaves the
    // local empty. The other controls made here follow the same order.
    m_chatLine = line.get();
    AddChild(std::move(line));
    auto whisper = std::make_unique<UIWhisperEditCtrl>();
    whisper->Create(kWhisperW, kWhisperH);
    whisper->m_maxLength = kWhisperMaxBytes;
    whisper->SetBackColor(kInputGrey, kInputGrey, kInputGrey);
    m_whisperField = whisper.get();
    AddChild(std::move(whisper));

    auto grip = std::make_unique<UIResizer>();
    grip->Create(w - 26, 6);
    grip->SetDirection(UIResizer::DIR_TOP);
    grip->Move(3, 16);
    m_topGrip = grip.get();
    AddChild(std::move(grip));
    MakeInputButtons();
    m_defaultControlId = kSendId;

    // Tabs torn off in an earlier session come back in their own windows.
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows)
        for (const auto& [key, record] : g_chatSubWndOffList)
            windows->OpenSubChatWnd(key, record.x, record.y, record.width, record.height);

    // When the line cannot be toggled, it has to start open, as there would be no mode icon to
    // open it with.
    if (windows && windows->m_changeChatMode == 0) windows->m_chatInputOpen = 1;
    // Placement comes last because it needs the edit lines, the input buttons, the strip and the
    // boxes to exist.
    LayoutInputLine();
    PlaceTabBoxes(true);
    PlaceTitleButtons();
    if (windows) windows->SetFocus(m_chatLine);
}

// Copies the line count, height and position into the shared layout options. The kMsgRestoreLayout
// branch of SendMsg reads the count and position back.
void UINewChatWnd::StoreInfo() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    UIOptions& options = windows->GetLayouts().options;
    options.chatStatus = m_lineCount;
    options.chatHeight = GetHeight();
    options.chatX = GetX();
    options.chatY = GetY();
}

void UINewChatWnd::Resize(int32_t w, int32_t h) {
    UIFrameWnd::Resize(w, h);
    if (m_topGrip) m_topGrip->Resize(w - 26, 6);
}

void UINewChatWnd::Move(int32_t x, int32_t y) {
    UIFrameWnd::Move(x, y);
    // The icon pair stays docked at the lower right corner.
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (UIWindow* mini = windows ? windows->GetWindow(UISubChatMiniWnd::kWindowId) : nullptr)
        mini->SendMsg(this, kCommandMsg, UISubChatMiniWnd::kDockId, GetX() + kWidth, GetY() + GetHeight());
}

// Torn-off tabs follow the main window's visibility. The snap rectangle is registered just while
// the window is shown, so other windows do not snap to a hidden one.
void UINewChatWnd::SetShow(int32_t show) {
    UIFrameWnd::SetShow(show);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (show) {
        Invalidate();
        if (windows) windows->UpdateSnapRect(this);
    } else if (windows) {
        windows->RemoveSnapRect(this);
    }
    if (windows)
        for (const auto& [key, window] : windows->GetSubChatWnds())
            if (window) window->SetShow(show);
}

// Places the edit lines and input buttons from the manager's m_chatInputOpen flag. Call it after
// each change of that flag or of the height, because the y positions are counted from the bottom
// edge.
void UINewChatWnd::LayoutInputLine() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    const bool open = windows && windows->m_chatInputOpen != 0;
    const int32_t h = GetHeight();
    if (m_whisperField) m_whisperField->Move(open ? 6 : kChatWndOff, open ? h - 20 : kChatWndOff);
    if (m_chatLine) m_chatLine->Move(open ? 110 : kChatWndOff, open ? h - 20 : kChatWndOff);
    PlaceInputButtons(open);
    Invalidate();
}

// Shows the current tab's box at (5, 18) and parks the others left of the window. While collapsed
// no box is moved, since SetHeightLines has parked them all. The options window and the strip are
// refreshed in either case.
void UINewChatWnd::PlaceTabBoxes(bool moveBoxes) {
    const int32_t w = GetWidth();
    if (moveBoxes && m_lineCount > 0) {
        for (size_t i = 0; i < m_boxes.size(); ++i) {
            UIChatHisBox* box = m_boxes[i];
            if (!box) continue;
            if (static_cast<int32_t>(i) == m_currentTab) {
                box->Move(5, 18);
                box->Invalidate();
            } else {
                box->Move(-w - 100, kChatWndOffY);
            }
        }
    }
    RefreshOptionsWnd(2);
    if (m_tabStrip) m_tabStrip->Invalidate();
    Invalidate();
}

// Lays the title buttons out from the lock icon towards the left and then sets the mode icon's
// position, which OnDraw and OnLBtnDown both use.
void UINewChatWnd::PlaceTitleButtons() {
    UIBitmapButton* const leftwards[] = {m_deleteButton, m_addButton, m_tearOffButton, m_optionsButton};
    for (UIBitmapButton* button : leftwards)
        if (button) button->Move(kChatWndOff, kChatWndOff);
    // Everything is parked first, so the early return below leaves no button behind. At -100 the
    // mode icon is also out of reach of the hit test in OnLBtnDown.
    m_modeIconX = kChatWndOff;
    int32_t x = m_lockX;
    auto place = [&x](UIBitmapButton* button) {
        if (!button) return;
        // Each button starts its own width plus the gap left of the previous one. With the lock at
        // 580 and buttons 14 wide, they land at 564, 548 and so on.
        x -= button->GetWidth() + kChatWndTitleGap;
        button->Move(x, 4);
    };
    if (ChatWndCanDrag()) {
        // The tab buttons go with the tabs when the window collapses.
        if (m_lineCount == 0) return;
        for (UIBitmapButton* button : leftwards) place(button);
    } else {
        // With the lock closed the options button is all the strip offers,
        // collapsed or not.
        place(m_optionsButton);
    }
    m_modeIconX = x - kChatWndIconSize - kChatWndTitleGap;
    Invalidate();
}

// Changes the number of chat lines and lays the whole window out again, with the bottom edge held
// in place. Count 0 collapses the window to the input line and parks the strip and boxes.
void UINewChatWnd::SetHeightLines(int32_t n) {
    // Out-of-range counts wrap around: one step below zero opens the window fully, and a step past
    // kMaxLines collapses it.
    if (n < 0) n = kMaxLines;
    if (n > kMaxLines) n = 0;
    dropdown::CloseDropDownFrame();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // Not while the window itself is being dragged.
    if (windows && windows->GetCapture() == this) return;
    m_lineCount = n;
    const int32_t height = ChatWndHeightOfLines(n);
    // The bottom edge is read before Resize changes the height. A window at y 500 with height 100
    // that grows to 142 moves to y 458, so the input line stays where it was.
    const int32_t bottom = GetY() + GetHeight();
    Resize(kWidth, height);
    Move(GetX(), bottom - height);
    const int32_t w = GetWidth();
    if (n >= 1) {
        // Boxes of hidden tabs are resized too, so switching tabs later needs no new wrap.
        for (UIChatHisBox* box : m_boxes)
            if (box) box->ResizeRewrap(w - 8, height - 44, true);
        if (m_tabStrip) m_tabStrip->Move(3, 0);
        PlaceTabBoxes(true);
    } else {
        for (UIChatHisBox* box : m_boxes)
            if (box) box->Move(-w - 100, kChatWndOffY);
        if (m_tabStrip) m_tabStrip->Move(kChatWndOff, kChatWndOff);
    }
    PlaceTitleButtons();
    LayoutInputLine();
}

// Closes the input line if it is open, empty and allowed to close; otherwise opens it, empties it
// and gives it the focus. Returns the control that takes the typing, or null when the line was
// closed or cannot be used.
UIWindow* UINewChatWnd::ToggleChatInput() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows || !m_chatLine) return nullptr;
    if (windows->m_changeChatMode && windows->m_chatInputOpen && m_chatLine->GetText().empty()) {
        windows->m_chatInputOpen = 0;
        // The closed line shows no links: their buttons go with it.
        if (UIItemTagOnChat* tag = m_chatLine->GetItemTagCtrl()) tag->ClearLinks();
        LayoutInputLine();
        windows->SetFocus(nullptr);
        return nullptr;
    }
    windows->m_chatInputOpen = 1;
    LayoutInputLine();
    windows->SetFocus(m_chatLine);
    m_chatLine->SetText("");
    // Runs the full layout with the count unchanged when the line is fixed open.
    if (!windows->m_changeChatMode) SetHeightLines(m_lineCount);
    // The line's item links are typed through their part when it has one.
    if (UIItemTagOnChat* tag = m_chatLine->GetItemTagCtrl()) return tag;
    return m_chatLine;
}

// Replaces message tags first, then lets each box convert item links in the result of the box
// before it. With no boxes just the message tags are replaced.
std::string UINewChatWnd::ConvertChatTags(const std::string& text) {
    std::string converted = CTagMgr::ReplaceMsgTags(text);
    for (UIChatHisBox* box : m_boxes)
        if (box) converted = box->ConvertItemLinks(converted);
    return converted;
}

void UINewChatWnd::SaveChatLog() {
    const std::string folder = chatlog::LogFolder("Chat");
    if (folder.empty()) return;
    auto save = [&folder](const std::string& name, UIChatHisBox* box) {
        if (!box) return;
        // A tab's name can come from the player's own layout file: it names a
        // file in the folder, never another folder.
        const std::string path = chatlog::FirstFreeName(folder + "\\Chat_" + ReplaceInvalidFileNameChars(name), "_");
        if (!path.empty() && box->SaveToFile(path.c_str())) chatlog::ReportSaved(path);
    };
    // Declared outside the loop: a box without a record is saved under the name of the tab before
    // it. A box is skipped while the name is empty.
    std::string name;
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        if (const ChatSubWndInfo* record = g_chatSubWndOnList.Find(static_cast<int32_t>(i))) name = record->tabName;
        if (!name.empty()) save(name, m_boxes[i]);
    }
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        for (const auto& [key, window] : windows->GetSubChatWnds())
            if (auto* tab = dynamic_cast<UISubChatHisWnd*>(window)) save(tab->GetName(), tab->GetBox());
}

void UINewChatWnd::SaveChatWndInfo() {
    // Written without a word: the chat that could show a failure is going
    // away with this window, and the next start falls back to the default.
    const CClientData* data = InstanceCClientData();
    const std::string text = chatlayout::Format(data && data->m_bCanDragWnd, g_chatSubWndOnList, g_chatSubWndOffList);
    chatlayout::WriteFile(chatlayout::kUserFile, text);
}

// Lets callers convert text without holding the window. The text comes back unchanged when the
// chat window does not exist.
std::string UINewChatWnd::ConvertChatTagsIfOpen(const std::string& text) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    auto* chat = windows ? dynamic_cast<UINewChatWnd*>(windows->GetWindow(kWindowId)) : nullptr;
    return chat ? chat->ConvertChatTags(text) : text;
}

// Draws the frame lines, the input background and the mode and lock icons over a cleared surface.
// The translucent shading is not done here but in DrawCustomBox.
void UINewChatWnd::OnDraw() {
    const int32_t w = GetWidth(), h = GetHeight();
    ClearDC(kChatWndTransparent);
    FillRectColor(kChatWndGrey, 4, h - kInputHeight, w - 4, h - kInputHeight + 1);
    if (h > 40) {
        // The top line starts where the last tab ends, leaving the tabs open towards the chat
        // area. Three tabs of 80 pixels put its start at 243.
        const int32_t tabsEnd = m_tabWidth * static_cast<int32_t>(m_boxes.size()) + 3;
        FillRectColor(kChatWndWhite, 3, 16, 4, h);
        FillRectColor(kChatWndWhite, tabsEnd, 16, w - 7, 17);
        // Two single pixels step down from the top line to the right border and cut off the
        // corner.
        FillRectColor(kChatWndGrey, w - 6, 16, w - 5, 17);
        FillRectColor(kChatWndGrey, w - 5, 17, w - 4, 18);
        FillRectColor(kChatWndGrey, w - 4, 18, w - 3, h);
    }
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows && windows->m_chatInputOpen)
        if (CBitmapRes* bg = controls::LoadUIBitmap(ChatWndUi("dialog_bg.bmp")))
            DrawBitmap(0, h - kInputHeight, bg, true);
    if (m_lineCount > 0) {
        if (windows && windows->m_changeChatMode)
            if (CBitmapRes* mode = controls::LoadUIBitmap(
                    ChatWndUi(windows->m_chatInputOpen ? "chatmode_on.bmp" : "chatmode_off.bmp")))
                DrawBitmap(m_modeIconX, 4, mode, true);
        if (CBitmapRes* lock =
                controls::LoadUIBitmap(ChatWndUi(ChatWndCanDrag() ? "unlock_dragwnd.bmp" : "lock_dragwnd.bmp")))
            DrawBitmap(m_lockX, 4, lock, true);
    }
}

void UINewChatWnd::OnLBtnDown(int32_t x, int32_t y) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // The icons are tested before the general click below, and a hit returns early so it does not
    // start a drag.
    if (y < kChatWndIconSize) {
        if (x > m_lockX && x < m_lockX + 9) {
            // The flag is shared, so the title buttons of this window and of all torn-off tabs are
            // placed again to match it.
            if (CClientData* data = InstanceCClientData()) data->m_bCanDragWnd = data->m_bCanDragWnd ? 0 : 1;
            PlaceTitleButtons();
            if (windows)
                for (const auto& [key, window] : windows->GetSubChatWnds())
                    if (auto* tab = dynamic_cast<UISubChatHisWnd*>(window)) tab->PlaceTitleButtons();
            FillRectColor(kChatWndTransparent, m_lockX, 4, m_lockX + kChatWndIconSize, 4 + kChatWndIconSize);
            Invalidate();
            return;
        }
        if (windows && windows->m_changeChatMode && x >= m_modeIconX && x < m_modeIconX + kChatWndIconSize) {
            // Toggles the line by mouse and, unlike ToggleChatInput, leaves the typed text as it
            // is.
            windows->m_chatInputOpen = windows->m_chatInputOpen ? 0 : 1;
            LayoutInputLine();
            return;
        }
    }
    // Clicks in rows 1 to 20 that miss both icons end here without effect. Outside those rows a
    // click gives the chat line the focus and goes on to the frame's own handling.
    if (y <= 0 || y > 20) {
        if (windows && m_chatLine) windows->SetFocus(m_chatLine);
        UIFrameWnd::OnLBtnDown(x, y);
    }
}

void UINewChatWnd::OnMouseMove(int32_t x, int32_t y) {
    // The window stays put while the drag lock is closed.
    if (ChatWndCanDrag()) UIFrameWnd::OnMouseMove(x, y);
}

// Reports the shaded area in screen coordinates, which is why the window's position is added. A
// null argument is answered with false.
bool UINewChatWnd::HasCustomBox(BOXINFO* box) {
    if (!box) return false;
    box->x = GetX() + 3;
    box->y = GetY() + kStripHeight;
    box->width = GetWidth() - 6;
    box->height = GetHeight() - kStripHeight;
    box->color = kChatWndShadeCurrent;
    return true;
}

void UINewChatWnd::DrawCustomBox() {
    const int32_t x = GetX(), y = GetY();
    if (m_lineCount > 0) {
        for (int32_t i = 0; i < static_cast<int32_t>(m_boxes.size()); ++i) {
            // FillRect2D takes a left top corner with a width and height, while the FillRectColor
            // calls in this class pass right and bottom edges. The tab shades start one pixel
            // further right and are one pixel narrower, leaving a gap between tabs.
            const int32_t left = x + 3 + i * m_tabWidth + 1;
            if (i == m_currentTab) FillRect2D(left, y + 1, m_tabWidth - 1, kStripHeight, kChatWndShadeCurrent);
            else FillRect2D(left, y + 2, m_tabWidth - 1, kStripHeight - 1, kChatWndShadeOther);
        }
    }
    FillRect2D(x + 4, y + kStripHeight + 1, GetWidth() - 8, GetHeight() - kStripHeight - 1, kChatWndShadeCurrent);
}

// --- Tabs. ---

void UINewChatWnd::RefreshOptionsWnd(int32_t mode) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // Uses GetWindow, so a closed options window stays closed; OpenOptionsWnd calls MakeWindow
    // instead. The last argument tells the receiver what happened: 0 on opening, 1 after a
    // deletion, 2 after a change of tab or name.
    if (UIWindow* options = windows ? windows->GetWindow(kOptionsWndId) : nullptr)
        options->SendMsg(this, kCommandMsg, kOptionsId, m_currentTab, 1, mode);
}

void UINewChatWnd::OpenOptionsWnd() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (UIWindow* options = windows ? windows->MakeWindow(kOptionsWndId) : nullptr)
        options->SendMsg(this, kCommandMsg, kOptionsId, m_currentTab, 1, 0);
}

// Adds a tab at the right end of the strip and selects it, or opens it as a separate window when
// the strip is full. The tab limit is checked first and ends in a message box.
void UINewChatWnd::AddTab() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (ChatSubWndTotal() >= kMaxChatSubWnds) {
        if (windows)
            windows->ShowModalMessageBox(MsgStr(kChatWndMsgTooManyTabs), 0, 1, 0, 0, kChatWndBoxTitle, kChatWndBoxW,
                                         kChatWndBoxH, 0);
        return;
    }
    ChatSubWndInfo record;
    // The number comes from the total of tabs, so with three in existence the new one is numbered
    // 4.
    record.tabName = kNewTabPrefix + std::to_string(ChatSubWndTotal() + 1);
    const int32_t w = GetWidth();
    const auto tabs = static_cast<int32_t>(m_boxes.size());
    // Tests whether one more tab of the present width fits. With 4 tabs of 90 pixels, 450 pixels
    // must be available once kStripSpare is taken off the window width.
    if ((tabs + 1) * m_tabWidth > w - kStripSpare) {
        // No room on the strip: the tab starts in a window of its own.
        const int32_t index = g_chatSubWndOffList.Append(record);
        if (windows) windows->OpenSubChatWnd(index, -1, -1, 0, 0);
        return;
    }
    g_chatSubWndOnList.Append(record);
    m_tabStrip->AddTab(record.tabName.c_str());
    RecomputeTabWidth();
    // The box is appended last, matching the places just given to the record and the strip tab.
    // The minimum height keeps a box made while the window is collapsed at a usable size.
    m_boxes.push_back(MakeTabBox(std::max(GetHeight() - 44, kInputHeight)));
    ClearStripArea(m_tabStrip->GetWidth());
    m_currentTab = static_cast<int32_t>(m_boxes.size()) - 1;
    m_tabStrip->SelectTab(m_currentTab);
    PlaceTabBoxes(true);
    PlaceTitleButtons();
}

// Removes the current tab with its record and box. The last remaining tab cannot be deleted, so
// the window keeps at least one.
void UINewChatWnd::DeleteTab() {
    if (m_boxes.size() <= 1 || m_currentTab < 0 || m_currentTab >= static_cast<int32_t>(m_boxes.size())) return;
    // Read before RemoveTab because the strip shrinks with the removal, and the old width is what
    // ClearStripArea has to wipe.
    const int32_t stripWidth = m_tabStrip->GetWidth();
    g_chatSubWndOnList.Erase(m_currentTab);
    DropTabBox(static_cast<size_t>(m_currentTab));
    m_tabStrip->RemoveTab(m_currentTab);
    RecomputeTabWidth();
    ClearStripArea(stripWidth);
    // The left neighbour becomes current: deleting tab 2 selects 1. Deleting tab 0 keeps index 0,
    // which is by then the former second tab.
    if (m_currentTab > 0) --m_currentTab;
    m_tabStrip->SelectTab(m_currentTab);
    PlaceTabBoxes(true);
    PlaceTitleButtons();
    RefreshOptionsWnd(1);
}

// Moves the current tab into a window of its own, together with its record and stored lines. Needs
// the drag lock open and at least two tabs. With fromStrip set, the running mouse drag is handed
// over to the new window.
void UINewChatWnd::TearOffTab(bool fromStrip, int32_t tabUnderMouse) {
    if (!ChatWndCanDrag() || m_boxes.size() <= 1) return;
    if (m_currentTab < 0 || m_currentTab >= static_cast<int32_t>(m_boxes.size())) return;
    const ChatSubWndInfo* record = g_chatSubWndOnList.Find(m_currentTab);
    if (!record) return;
    // The record is copied to the other list before the erase, because the pointer refers to the
    // entry that is about to go.
    const int32_t index = g_chatSubWndOffList.Append(*record);
    g_chatSubWndOnList.Erase(m_currentTab);
    const int32_t stripWidth = m_tabStrip->GetWidth();
    m_tabStrip->RemoveTab(m_currentTab);
    RecomputeTabWidth();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    auto* tab = windows ? dynamic_cast<UISubChatHisWnd*>(windows->OpenSubChatWnd(index, -1, -1, 0, 0)) : nullptr;
    UIChatHisBox* box = m_boxes[static_cast<size_t>(m_currentTab)];
    // The stored lines must be copied before DropTabBox removes the box they come from.
    if (tab && tab->GetBox()) tab->GetBox()->CopySourceLines(box);
    DropTabBox(static_cast<size_t>(m_currentTab));
    ClearStripArea(stripWidth);
    if (m_currentTab > 0) --m_currentTab;
    m_tabStrip->SelectTab(m_currentTab);
    PlaceTabBoxes(true);
    if (fromStrip && tab && windows) {
        // The new window hangs on the mouse where the tab was and is dragged on.
        windows->ReleaseCapture();
        tab->Move(GetX(), GetY());
        const int32_t mouseX = g_mouse.GetXPos(), mouseY = g_mouse.GetYPos();
        // Starts the drag at a point inside the new window. With the window at x 100, tabs 80
        // wide, tab 2 under the mouse and the mouse at 290, the local x is 290 - 160 - 100 = 30.
        tab->OnLBtnDown(mouseX - m_tabWidth * tabUnderMouse - tab->GetX(), mouseY - tab->GetY());
    }
    PlaceTitleButtons();
}

// Takes a torn-off tab back as the last tab of the strip and selects it. All checks come before
// the first change, so a refused tab keeps its window and record.
void UINewChatWnd::PutBackTab(UIWindow* sender) {
    auto* tab = dynamic_cast<UISubChatHisWnd*>(sender);
    if (!tab || !ChatWndCanDrag() || !m_tabStrip) return;
    const int32_t w = GetWidth();
    if (m_tabStrip->GetWidth() + m_tabWidth > w - kStripSpare) return;
    const int32_t index = tab->GetIndex();
    const ChatSubWndInfo* found = g_chatSubWndOffList.Find(index);
    if (!found) return;
    // Copied by value because the entry is erased from its list further down, while the name and
    // filters are still needed.
    const ChatSubWndInfo record = *found;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    const int32_t nameWidth =
        GetTextWidth(record.tabName.c_str(), static_cast<int32_t>(record.tabName.size()), 0, kChatWndFontHeight, false);
    // The second check asks whether all tabs would fit if each were as wide as this name. With 4
    // tabs present and a name 60 pixels wide, 5 * 60 = 300 pixels must be available.
    if ((static_cast<int32_t>(m_boxes.size()) + 1) * nameWidth > w - kStripSpare) {
        if (windows) {
            windows->SendMsg(UIWindowMgr::MSG_OPEN_CHAT);
            windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kChatWndMsgTabDoesNotFit)),
                             kChatWndRed, 0);
            windows->BringToTop(tab);
        }
        return;
    }
    ChatSubWndInfo back = record;
    // A tab on the strip has no place or size of its own, so the old window's values are dropped.
    back.x = back.y = back.width = back.height = 0;
    g_chatSubWndOnList.Append(back);
    m_tabStrip->AddTab(back.tabName.c_str());
    RecomputeTabWidth();
    g_chatSubWndOffList.Erase(index);
    const int32_t boxH = GetHeight() - 44;
    UIChatHisBox* box = MakeTabBox(boxH < 0 ? kInputHeight : boxH);
    // Copied before CloseSubChatWnd, as the source box belongs to the window being closed. Nothing
    // uses that window after the close.
    if (tab->GetBox()) box->CopySourceLines(tab->GetBox());
    m_boxes.push_back(box);
    if (windows) windows->CloseSubChatWnd(index);
    ClearStripArea(m_tabStrip->GetWidth());
    m_currentTab = static_cast<int32_t>(m_boxes.size()) - 1;
    m_tabStrip->SelectTab(m_currentTab);
    PlaceTabBoxes(true);
    PlaceTitleButtons();
}

// Reached when the strip sends kMsgStripDraw. A name stores the new text in the record; a null
// name just clears the strip area and places the buttons again. An oldWidth of 0 means the strip's
// present width.
void UINewChatWnd::RenameTab(const char* name, int32_t index, int32_t oldWidth) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (name) {
        if (ChatSubWndInfo* record = g_chatSubWndOnList.Find(index)) record->tabName = name;
        RecomputeTabWidth();
        if (windows && m_chatLine) windows->SetFocus(m_chatLine);
        RefreshOptionsWnd(2);
    }
    ClearStripArea(oldWidth != 0 ? oldWidth : (m_tabStrip ? m_tabStrip->GetWidth() : 0));
    PlaceTitleButtons();
}

void UINewChatWnd::RefuseLine(int32_t messageId) {
    if (m_chatLine) m_chatLine->SetText("");
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(messageId)), kChatWndRed, 0);
}

// Gives a line to each tab whose filter accepts its kind, on the strip and in torn-off windows.
// The boxes here get the raw line for storage and the stripped pieces for display; a torn-off
// window gets the raw line.
void UINewChatWnd::AddChatLine(const char* text, uint32_t colour, int32_t kind, const char* speaker) {
    if (!text) return;
    std::string name = speaker ? std::string(speaker).substr(0, kSpeakerBytes) : std::string();
    // For these kinds the text in front of " :" replaces the speaker, so "Bob : hi" gives "Bob".
    // When the mark is missing, at the very start or too far in, the name derived from speaker
    // stays.
    if (std::find(std::begin(kChatWndNamedKinds), std::end(kChatWndNamedKinds), kind) != std::end(kChatWndNamedKinds)) {
        const char* mark = std::strstr(text, " :");
        const ptrdiff_t p = mark ? mark - text : -1;
        if (p > 0 && p < static_cast<ptrdiff_t>(kSpeakerBytes)) name.assign(text, static_cast<size_t>(p));
    }
    if (g_serviceType == kChatWndServiceLongNames && speaker && std::strlen(speaker) > kSpeakerBytes) return;
    // The player's own name is cleared, so own lines are stored without a speaker name.
    if (const CClientData* data = InstanceCClientData())
        if (const char* own = data->GetCharName(); own && name == own) name.clear();

    const std::string stripped = RemoveColorCodes(text);
    const bool linked = UIWindow::HasLinkTag(stripped.c_str());
    std::vector<std::string> pieces;
    // A line with a link stays in one piece, since a split could cut through the tag.
    if (linked) pieces.push_back(stripped);
    else SplitTextByWidth(stripped.c_str(), pieces, kPieceBytes);
    // Such lines ignore the tab filters. The refusals in SendChatLine use red and 0 as well, so
    // that they are seen whichever tab is open.
    const bool forced = kind == kKindEveryTab || (kind == 0 && colour == kChatWndRed);
    // The range test comes before the lookup and keeps unknown kinds out of the options array;
    // they are shown in no tab unless forced.
    auto takes = [forced, kind](const ChatSubWndInfo& record) {
        return forced || (kind >= 0 && kind < kKindCount && record.options[static_cast<size_t>(kind)]);
    };
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        const ChatSubWndInfo* record = g_chatSubWndOnList.Find(static_cast<int32_t>(i));
        UIChatHisBox* box = m_boxes[i];
        if (!record || !box || !takes(*record)) continue;
        box->StoreSourceLine(text, colour, name.c_str());
        // The box measures and wraps a piece when it lays it out, not as it
        // arrives: a line that never reaches the screen is never measured.
        for (const std::string& piece : pieces) {
            if (linked) box->AddLine(piece.c_str(), colour, name.c_str());
            else box->AddPiece(piece.c_str(), colour, name.c_str());
        }
    }
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    // The same filter is applied to the torn-off tabs. Their windows receive the addresses of text
    // and of the local name, which are valid during the call but not after it.
    for (const auto& [key, record] : g_chatSubWndOffList)
        if (takes(record))
            if (UIWindow* tab = windows->GetSubChatWnd(key))
                tab->SendMsg(this, kMsgAddLine, reinterpret_cast<intptr_t>(text), colour,
                             reinterpret_cast<intptr_t>(name.c_str()));
}

// Takes the typed line through the link checks, then sends it as a whisper or through the chat
// command path. The order matters: typed tags are refused before the stored form of an inserted
// link, which may itself hold a tag, replaces the text.
void UINewChatWnd::SendChatLine() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows || !m_chatLine) return;
    if (windows->m_changeChatMode && !windows->m_chatInputOpen) return;
    std::string text = m_chatLine->GetText();
    // Just the first line is sent. Without a line break find returns npos, and substr then keeps
    // the whole text.
    text = text.substr(0, text.find('\n'));
    if (UIEditCtrl::HasItemLinkTag(text)) return RefuseLine(kChatWndMsgTypedTag);
    // An inserted item link goes in its stored form; the line's link part is
    // spent with it. An item link and a navigation link may not go together.
    if (UIItemTagOnChat* tag = m_chatLine->GetItemTagCtrl();
        tag && !tag->GetLinks().empty() && !tag->GetStoredText().empty()) {
        text = tag->GetStoredText();
        tag->ClearStoredText();
        tag->SetTagText("", m_chatLine->GetWidth());
        tag->ClearLinks();
        if (!m_chatLine->GetLinkText().empty()) return RefuseLine(kChatWndMsgTypedTag);
    }
    // A link text held by the edit line replaces what is visible in it. An item link cannot be
    // lost here, because the combination of both was refused above.
    if (!m_chatLine->GetLinkText().empty()) text = m_chatLine->GetLinkText();
    if (UIEditCtrl::HasNaviLinkTag(m_chatLine->GetText())) return RefuseLine(kChatWndMsgTypedTag);

    // Cuts the text one byte short of the buffer size, which leaves room for the terminating zero.
    if (text.size() >= kSendBufferBytes) text.resize(kSendBufferBytes - 1);
    // PushHistory gets no argument, so it is called while the line still holds the text.
    // Everything the sending needs is already in the local string.
    m_chatLine->PushHistory();
    windows->SetFocus(m_chatLine);
    m_chatLine->SetText("");
    if (text.empty()) return;
    // On this service type a line with other characters is reported in chat and dropped. The input
    // line has been emptied by then.
    if (g_serviceType == kChatWndServiceAsciiOnly && !CClientData::IsAsciiOnly(text)) {
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kChatWndMsgNotAscii)),
                         kChatWndRed, 0);
        return;
    }
    const std::string target = m_whisperField ? m_whisperField->GetText() : std::string();
    // A name in the whisper field turns the line into a whisper unless it starts with a slash, so
    // commands work with the field filled. The text travels through SetLastChatText and the mode
    // message carries just the target.
    if (!target.empty() && text[0] != '/') {
        windows->SetLastChatText(text);
        ChatWndSendModeMsg(kChatWndModeMsgWhisper, reinterpret_cast<intptr_t>(target.c_str()));
        return;
    }
    CClientData* data = InstanceCClientData();
    if (!data || data->IsEmotionMsg(text.c_str())) return;
    int32_t kind = 0;
    std::string first, second, third;
    // Fills in the kind and up to three arguments and returns an offset into the text. Whatever
    // the kind, a line that passes the next check is sent with the command message.
    const int32_t start = data->ProcessChatCommand(text.c_str(), kind, first, second, third);
    // Some commands do not accept an item link as argument. The return comes before the block list
    // is changed and before the mode is told.
    if ((kind == kChatWndCmdNoLinks2 || kind == kChatWndCmdNoLinks1 || kind == kChatWndCmdBlockWhisper) &&
        UIEditCtrl::HasItemLinkTag(text)) {
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kChatWndMsgLinkInCommand)),
                         kChatWndLinkWarning, 0);
        return;
    }
    // The local block list is updated first; the mode message below is sent for these two commands
    // as well.
    if (CWhisperBlockMgr* blocks = CWhisperBlockMgr::Instance()) {
        if (kind == kChatWndCmdBlockWhisper) blocks->Add(first);
        else if (kind == kChatWndCmdAllowWhisper) blocks->Remove(first);
    }
    // Stores the part from the returned offset on. A negative offset leaves the last text
    // unchanged, and the upper check keeps substr from throwing; an offset equal to the length
    // stores an empty text.
    if (start >= 0 && static_cast<size_t>(start) <= text.size()) windows->SetLastChatText(text.substr(static_cast<size_t>(start)));
    ChatWndSendModeMsg(kChatWndModeMsgCommand, kind, reinterpret_cast<intptr_t>(first.c_str()),
                       reinterpret_cast<intptr_t>(second.c_str()), reinterpret_cast<intptr_t>(third.c_str()));
}


// Entry point for the buttons, the strip, the size grip and the window manager. The meaning of the
// four parameters depends on the message, and some carry addresses of strings. Messages not
// handled here go to the frame.
intptr_t UINewChatWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                               intptr_t y) {
    if (ChatWndReplayHidesChat()) return 1;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    switch (message) {
        case kMsgHeightStep: {
            int32_t d = wparam == 0 ? 1 : -1;
            if (m_lineCount > 0) d *= 3;
            const int32_t m = m_lineCount + d;
            // Rounds an open window to counts of the form 3k + 1: from 1 up gives 4, from 5 up
            // gives 3 * 2 + 1 = 7. From 1 down m is -2 and the window collapses. From 0 down, -1
            // is passed on and SetHeightLines wraps it to the maximum.
            if (m > 0) SetHeightLines(3 * (m / 3) + 1);
            else SetHeightLines(m_lineCount > 0 ? 0 : m);
            return 0;
        }
        case MSG_PAGE_UP:
        case MSG_PAGE_DOWN:
            if (m_currentTab >= 0 && m_currentTab < static_cast<int32_t>(m_boxes.size()))
                if (UIChatHisBox* box = m_boxes[static_cast<size_t>(m_currentTab)])
                    box->SendMsg(this, message == MSG_PAGE_UP ? 9 : 10);
            return 0;
        case kCommandMsg:
            switch (wparam) {
                case kSendId: SendChatLine(); break;
                case kWhisperNameId:
                    if (windows) windows->SelectWhisperName(reinterpret_cast<const char*>(lparam));
                    break;
                case kAddTabId: AddTab(); break;
                case kDeleteTabId: DeleteTab(); break;
                // Sent with this window as sender, which is how the kMsgTearOff branch tells the
                // button from a drag on the strip: just the drag hands the mouse over.
                case kTearOffId: SendMsg(this, kMsgTearOff, m_currentTab); break;
                case kOptionsId: OpenOptionsWnd(); break;
                case kSizeButtonId: SendMsg(this, kMsgHeightStep, 0); break;
                case kWhisperListId: OpenWhisperNameList(); break;
                case kChatModeListId: OpenChatModeList(); break;
                default: break;
            }
            return 0;
        case kMsgResizeGrip: {
            if (wparam != UIResizer::DIR_TOP) return 0;
            // The grip sends the wanted height in x. From 72 pixels up it gives one line plus one
            // for each full row height above 72; below that the window collapses.
            const auto height = static_cast<int32_t>(x);
            if (height >= 72) {
                const int32_t n = std::min(kMaxLines, (height - 72) / UIChatHisBox::kRowHeight + 1);
                // A drag sends many heights that give the same count, so the layout is redone just
                // when the count changes.
                if (n != m_lineCount) SetHeightLines(n);
            } else if (m_lineCount != 0) {
                SetHeightLines(0);
            }
            return 0;
        }
        case kMsgSetLines: SetHeightLines(static_cast<int32_t>(wparam)); return 0;
        case kMsgShowOneLine:
            if (m_lineCount == 0) SetHeightLines(1);
            return 0;
        case kMsgTabChosen: {
            const auto tab = static_cast<int32_t>(wparam);
            if (tab < 0 || tab >= static_cast<int32_t>(m_boxes.size())) return 0;
            const bool changed = tab != m_currentTab;
            m_currentTab = tab;
            // Choosing the tab that is already current refreshes the options window and the strip
            // without moving the boxes.
            PlaceTabBoxes(changed);
            return 0;
        }
        case kMsgRestoreLayout: {
            if (!windows) return 0;
            UIOptions& options = windows->GetLayouts().options;
            int32_t px = options.chatX, py = options.chatY;
            const int32_t h = ChatWndHeightOfLines(std::clamp(options.chatStatus, 0, kMaxLines));
            // A stored position that would leave the window partly off the screen is replaced by
            // the lower left corner, and the stored options are corrected with it.
            if (px < 0 || py < 0 || px > windows->GetScreenWidth() - kWidth || py > windows->GetScreenHeight() - h) {
                px = 0;
                py = windows->GetScreenHeight() - h;
                options.chatX = px;
                options.chatY = py;
            }
            Move(px, py);
            SetHeightLines(options.chatStatus);
            // SetHeightLines holds the bottom edge and so shifts the top. With y 400, a growth
            // from 30 to 130 pixels leaves the window at 300, and this second Move brings it back
            // to 400.
            Move(px, py);
            return 0;
        }
        case kMsgAddLine:
            AddChatLine(reinterpret_cast<const char*>(wparam), static_cast<uint32_t>(lparam), static_cast<int32_t>(x),
                        reinterpret_cast<const char*>(y));
            return 0;
        case kMsgFocusChatLine:
            if (windows && m_chatLine) windows->SetFocus(m_chatLine);
            return 0;
        case kMsgStripDraw:
            // The same message has two uses. From the strip it carries a name, an index and the
            // old width; from another sender it wipes the chat area, provided the window is not
            // collapsed.
            if (sender && sender == m_tabStrip) {
                RenameTab(reinterpret_cast<const char*>(wparam), static_cast<int32_t>(lparam), static_cast<int32_t>(x));
            } else if (m_lineCount > 0) {
                FillRectColor(kChatWndTransparent, 5, 18, GetWidth() - 6, GetHeight() - 26);
                Invalidate();
            }
            return 0;
        case kMsgDropDownChoice: OnDropDownChoice(static_cast<int32_t>(wparam)); return 0;
        case kMsgRemoveWhisperName: RemoveWhisperName(reinterpret_cast<const char*>(wparam)); return 0;
        case kMsgTearOff: TearOffTab(sender != this, static_cast<int32_t>(wparam)); return 0;
        case kMsgPutBack: PutBackTab(sender); return 0;
        case kMsgNameArrived:
            // Boxes of hidden tabs are told as well, since they may hold the same unresolved link.
            for (UIChatHisBox* box : m_boxes)
                if (box) box->ResolveLinkNames(reinterpret_cast<const char*>(wparam));
            return 0;
        // Taken here and dropped, so that it does not reach the frame's handler.
        case windowmsg::ADD_LINE_ALT: return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// Registers factories by window id; the manager can then build a chat window on request. The
// related windows are registered along with it, so this one call has to run before any of them is
// opened by id.
void RegisterChatWindow() {
    UIWindowMgr::RegisterWindow(UINewChatWnd::kWindowId, [] { return std::make_unique<UINewChatWnd>(); });
    RegisterSubChatWindow();
    RegisterBattleMsgOptionWindow();
    RegisterSubChatMiniWindow();
    RegisterCommandListWindow();
    RegisterProhibitListWindow();
    RegisterGraffitiAndAutoMessageWindows();
}
