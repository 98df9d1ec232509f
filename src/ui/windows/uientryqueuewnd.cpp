/*
 * Lets the player pick a queue, read its details and apply alone, with the party or with the
 * guild. A click in the list sends the row to the entry window, which looks up the queue by its
 * name and makes it the manager's CurrentQueue. That shared pointer then drives the picture, the
 * checks, the question and the request, so it changes through ShowQueueInfo alone here. An
 * application passes ApplyRefusal, then a confirming box, and only then is sent. A second window
 * shows the help text, and the registration at the end also covers the stand-by and request
 * windows.
 */
#include "ui/windows/uientryqueuewnd.h"

#include <cstring>
#include <memory>

#include "app/modemgr.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/entryqueue/entryqueueinfo.h"
#include "contents/entryqueue/entryqueuemgr.h"
#include "gamemode/gamemode.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitextviewer.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/npcwindowsupport.h"
#include "ui/windows/guildinfo.h"
#include "ui/windows/uientryqueuestandbywnd.h"

namespace {

// Texts of the window: title, heading, row captions, refusals and questions.
constexpr int32_t kQueueTitle = 1539, kQueueHeading = 2149, kFirstCaption = 2139;
constexpr int32_t kMembersFormat = 2150, kConditionFormat1 = 2151, kConditionFormat2 = 2152,
                  kConditionFormat3 = 2153, kConditionFixed = 2154;
// ApplyRefusal returns the refusal numbers as its result, so they must stay positive: Apply shows
// a box only for results above 0.
constexpr int32_t kRefusedMap = 2155, kRefusedStatus = 2156, kRefusedNoParty = 2157, kRefusedNotLeader = 2158,
                  kRefusedPartySize = 2159, kRefusedNoGuild = 2160, kRefusedNotMaster = 2161,
                  kRefusedGuildSize = 2162, kConfirmAlone = 2146;
constexpr int32_t kHelpTitle = 2125;
// The status icon under which no application goes out (the map test is the
// client data's map property 19).
constexpr int32_t kNoEntryStatusIcon = 668;
// "메시지"
constexpr const char* kQueueWndBoxTitle = "\xb8\xde\xbd\xc3\xc1\xf6";
constexpr int32_t kBoxW = 280, kBoxH = 120, kBoxOk = 0, kBoxOkCancel = 2;
// Every formatted text keeps at most this much (its 260-byte buffer).
constexpr size_t kQueueTextLimit = 259;
// Layout.
constexpr int32_t kListX = 10, kListY = 40, kListW = 130, kListH = 270, kListGrey = 240;
// Row k stands at y = 165 + 20 * k, so row 3 is at 225. The controls are 25 high and reach 5
// pixels into the next row.
constexpr int32_t kRowX = 157, kRowY = 165, kRowStep = 20, kRowH = 25, kValueW = 157, kValueGap = 5;
constexpr int32_t kPictureX = 157, kPictureY = 25, kHeadingX = 10, kHeadingY = 23;
constexpr uint32_t kHeadingShadow = 0x00C0C0C0;
constexpr int32_t kApplyX = 8, kApplyStep = 93, kButtonRise = 24, kHelpFromRight = 62;
constexpr const char* kBattleFolder = "battle_field\\";
// The order is shared: the index is the button's control id, the offset from kConfirmAlone to its
// question, and the index into kTypes in Apply. Reordering one means reordering all.
constexpr const char* kApplyStems[3] = {"apply_individual", "apply_party", "apply_guild"};
// Help window.
constexpr int32_t kHelpSize = 280, kHelpViewX = 10, kHelpViewY = 22, kHelpViewW = 270, kHelpViewH = 225;
constexpr int32_t kHelpCloseX = 234, kHelpCloseY = 256;
constexpr intptr_t kQueueLineBytes = 38;

uint32_t QueueSkinChip() {
    int32_t red = 255, green = 255, blue = 255;
    if (CSkinMgr* skin = InstanceCSkinMgr()) skin->GetChipColor(2, 2, red, green, blue);
    return 0xFF000000u | static_cast<uint32_t>(blue & 0xFF) << 16 | static_cast<uint32_t>(green & 0xFF) << 8 |
           static_cast<uint32_t>(red & 0xFF);
}

// Reads at most 259 bytes, so a longer text is cut there. The limit counts bytes, not characters,
// and the pointer must not be null.
std::string QueueText(const char* text) { return std::string(text, strnlen(text, kQueueTextLimit)); }

// Returns the modal box's result, which ConfirmApply compares with MODAL_OK; without a window
// manager no box appears and the result is 0.
int32_t QueueBoxOf(const std::string& text, int32_t kind) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->ShowModalMessageBox(text, kind, 0, 0, 0, kQueueWndBoxTitle, kBoxW, kBoxH, 0) : 0;
}

// Outside a game mode the answer is false, so the status icon cannot refuse an application there.
bool PlayerHasStatusIcon(int32_t icon) {
    CModeMgr* modes = CModeMgr::Instance();
    CGameMode* game = modes ? modes->GetGameMode() : nullptr;
    return game && game->HasStatusIcon(icon);
}

// The condition row's words by its kind.
std::string ConditionText(const EntryQueueInfo& queue) {
    // Kinds 1 and 2 put one value into their text and kind 3 puts in two. Any other kind shows a
    // fixed text and ignores the values.
    switch (queue.ConditionKind) {
        case 1: return FormatMsgCut(kQueueTextLimit, MsgStr(kConditionFormat1), queue.ConditionValue1);
        case 2: return FormatMsgCut(kQueueTextLimit, MsgStr(kConditionFormat2), queue.ConditionValue1);
        case 3:
            return FormatMsgCut(kQueueTextLimit, MsgStr(kConditionFormat3), queue.ConditionValue1,
                                queue.ConditionValue2);
        default: return QueueText(MsgStr(kConditionFixed));
    }
}

// The row order must match the captions, which are taken as consecutive messages from
// kFirstCaption: row 3, the condition, stands beside message 2139 + 3 = 2142.
std::string RowValue(const EntryQueueInfo& queue, int32_t row) {
    switch (row) {
        case 0: return QueueText(queue.DisplayName);
        case 1: return QueueText(queue.InfoText4);
        case 2: return FormatMsgCut(kQueueTextLimit, MsgStr(kMembersFormat), queue.MemberCountA, queue.MemberCountB);
        case 3: return ConditionText(queue);
        case 4: return QueueText(queue.InfoText1);
        case 5: return QueueText(queue.InfoText2);
        default: return QueueText(queue.InfoText3);
    }
}

// The size tests compare as the unsigned numbers: a negative limit never refuses.
bool OverLimit(int32_t limit, int32_t count) { return static_cast<uint32_t>(limit) < static_cast<uint32_t>(count); }

}  // namespace

// ---- The queue list ----

UIEntryQueueListBox::~UIEntryQueueListBox() { m_ids.clear(); }

// Reports the release to the parent only when a row is selected. The row goes in lparam, the one
// argument the entry window's handler reads.
void UIEntryQueueListBox::OnLBtnUp(int32_t, int32_t) {
    if (m_selected < 0 || !m_parent) return;
    m_parent->SendMsg(this, UIEntryQueueWnd::kRowChosenMsg, static_cast<intptr_t>(m_id), m_selected);
}

// The name is the key that leads from a row back to its queue, so each name is listed once. When
// two queues share a display name, the first id stays and the second gets no row. A null name
// counts as an empty one.
void UIEntryQueueListBox::AddQueueItem(const char* displayName, int32_t id) {
    const std::string name = displayName ? displayName : "";
    if (m_ids.try_emplace(name, id).second) AddItem(name.c_str());
}

// Looks the id up by the row's text rather than its position, so it does not depend on the order
// of the rows. Gives -1 for a row out of range or a text that was not added through AddQueueItem.
int32_t UIEntryQueueListBox::GetQueueId(int32_t row) const {
    if (row < 0 || row >= GetItemCount()) return -1;
    auto it = m_ids.find(GetItem(row));
    return it == m_ids.end() ? -1 : it->second;
}

// ---- The entry window ----

UIEntryQueueWnd::UIEntryQueueWnd() : UIFrameWnd(false) {}

UIEntryQueueWnd::~UIEntryQueueWnd() = default;

void UIEntryQueueWnd::StoreInfo() {
    // Nothing is stored until a LAYOUT_RECORD message has supplied the record. The window keeps
    // just a pointer to it and writes position and size straight into it.
    if (!m_layout) return;
    m_layout->X() = m_x, m_layout->Y() = m_y, m_layout->W() = m_w, m_layout->H() = m_h;
}

// The size is fixed by kWidth and kHeight, but the bottom buttons and the close button are placed
// from the w and h passed in, so the two pairs have to agree for the buttons to sit at the edges.
void UIEntryQueueWnd::OnCreate(int32_t w, int32_t h) {
    Resize(kWidth, kHeight);
    MakeBaseButton();
    MakeCloseButton("", w);

    auto list = std::make_unique<UIEntryQueueListBox>();
    list->Create(kListW, kListH);
    list->Move(kListX, kListY);
    list->SetBackground(kListGrey, kListGrey, kListGrey);
    m_list = list.get();
    AddChild(std::move(list));
    for (const auto& [id, queue] : EntryQueueMap())
        if (queue) m_list->AddQueueItem(queue->DisplayName, id);

    for (int32_t k = 0; k < kRows; ++k) {
        const char* caption = MsgStr(kFirstCaption + k);
        auto label = std::make_unique<UIStaticText>();
        // The label is as wide as its caption at text size 12, because ShowQueueInfo places the
        // value directly after the label's right edge.
        label->Create(GetTextWidth(caption, static_cast<int32_t>(std::strlen(caption)), 0, 12, false), kRowH);
        label->SetText(caption, 0);
        label->Move(kRowX, kRowY + kRowStep * k);
        m_labels[static_cast<size_t>(k)] = label.get();
        AddChild(std::move(label));
    }
    // The values get no position here. ShowQueueInfo moves each one when it fills it.
    for (int32_t k = 0; k < kRows; ++k) {
        auto value = std::make_unique<UIStaticText>();
        value->Create(kValueW, kRowH);
        m_values[static_cast<size_t>(k)] = value.get();
        AddChild(std::move(value));
    }
    // Has to come after both loops, since ShowQueueInfo skips rows whose controls do not exist
    // yet. It also makes the first queue current, so applying works before any row is clicked.
    // With an empty map CurrentQueue stays as it was.
    const auto first = EntryQueueMap().begin();
    if (first != EntryQueueMap().end() && first->second) ShowQueueInfo(first->second.get());

    for (int32_t i = 0; i < 3; ++i) {
        auto button = npcwindows::MakeButton(std::string(kBattleFolder) + kApplyStems[i], i);
        button->Move(kApplyX + kApplyStep * i, h - kButtonRise);
        m_applyButtons[static_cast<size_t>(i)] = button.get();
        AddChild(std::move(button));
    }
    auto help = npcwindows::MakeButton(std::string(kBattleFolder) + "btn_help", ID_HELP);
    help->Move(w - kHelpFromRight, h - kButtonRise);
    m_helpButton = help.get();
    AddChild(std::move(help));
}

// Makes the queue current and refills the rows. The pointer is borrowed from EntryQueueMap and is
// valid only while the map keeps the entry. A null queue clears CurrentQueue but leaves the old
// row texts standing.
void UIEntryQueueWnd::ShowQueueInfo(const EntryQueueInfo* queue) {
    if (CEntryQueueMgr* manager = InstanceCEntryQueueMgr()) manager->CurrentQueue = queue;
    for (int32_t k = 0; k < kRows && queue; ++k) {
        UIStaticText* value = m_values[static_cast<size_t>(k)];
        UIStaticText* label = m_labels[static_cast<size_t>(k)];
        if (!value || !label) continue;
        const std::string text = RowValue(*queue, k);
        // The width is measured again for each text, so a longer value is not held to the width of
        // the last one. Beside a label 50 wide, the value starts at 157 + 50 + 5 = 212.
        value->Resize(GetTextWidth(text.c_str(), static_cast<int32_t>(text.size()), 0, 12, false), kRowH);
        value->SetText(text.c_str(), 0);
        value->Move(label->GetX() + label->GetWidth() + kValueGap, label->GetY());
        value->Invalidate();
    }
    Invalidate();
}

std::string UIEntryQueueWnd::GetRowValue(int32_t row) const {
    if (row < 0 || row >= kRows || !m_values[static_cast<size_t>(row)]) return {};
    return m_values[static_cast<size_t>(row)]->GetText();
}

int32_t UIEntryQueueWnd::GetSelectedIndex() const { return m_list ? m_list->GetCurSel() : -1; }

// Asks with the queue's display name in front of the text and is true only when the box is
// answered with OK. Without a current queue it is false and no box opens.
bool UIEntryQueueWnd::ConfirmApply(const char* text) {
    const CEntryQueueMgr* manager = InstanceCEntryQueueMgr();
    if (!manager || !manager->CurrentQueue) return false;
    const std::string question = FormatMsgCut(kQueueTextLimit, "%s %s", manager->CurrentQueue->DisplayName, text);
    return QueueBoxOf(question, kBoxOkCancel) == UIWindowMgr::MODAL_OK;
}

// Returns 0 to go on, a message number to show as the refusal, or -1 to stop without a word. The
// map and status tests apply to every kind of application, and the first test that fails decides.
// Applying alone returns 0 even without a current queue; ConfirmApply stops that case.
int32_t UIEntryQueueWnd::ApplyRefusal(int32_t control) const {
    const CClientData* data = InstanceCClientData();
    // The map flags write every kind, set or not: a kind of value 0 is not held.
    const int32_t* noEntryMap = data ? data->HasMapProperty19() : nullptr;
    if (noEntryMap && *noEntryMap != 0) return kRefusedMap;
    if (PlayerHasStatusIcon(kNoEntryStatusIcon)) return kRefusedStatus;
    const CEntryQueueMgr* manager = InstanceCEntryQueueMgr();
    const EntryQueueInfo* queue = manager ? manager->CurrentQueue : nullptr;
    if (control == ID_APPLY_PARTY) {
        // Missing client data counts as having no party. This test takes all members, while the
        // size test below takes only those online.
        if (!data || data->GetPartyMemberCount() == 0) return kRefusedNoParty;
        if (data->m_partyValue == 0) return kRefusedNotLeader;
        if (!queue) return -1;
        // The limit itself is still allowed: with MemberCountA at 10, ten online members pass and
        // eleven are refused. A limit of 0 refuses from the first member on.
        if (OverLimit(queue->MemberCountA, data->GetOnlinePartyMemberCount())) return kRefusedPartySize;
    }
    if (control == ID_APPLY_GUILD) {
        if (g_guildInfo.guildId < 1) return kRefusedNoGuild;
        if (g_guildInfo.isMaster == 0) return kRefusedNotMaster;
        if (!queue) return -1;
        // Uses the guild's memberCount, not a count of members online as for the party.
        if (OverLimit(queue->MemberCountA, g_guildInfo.memberCount)) return kRefusedGuildSize;
    }
    return 0;
}

// Expects a control from 0 to 2, because it indexes kTypes with it; SendMsg calls it for the three
// apply buttons only. The guild button, 2, asks with message 2146 + 2 = 2148 and sends
// kApplyGuild.
void UIEntryQueueWnd::Apply(int32_t control) {
    const int32_t refusal = ApplyRefusal(control);
    if (refusal > 0) QueueBoxOf(MsgStr(refusal), kBoxOk);
    if (refusal != 0) return;
    // The request names the queue that was current when the button was
    // pressed, whatever the box lets happen meanwhile.
    const CEntryQueueMgr* manager = InstanceCEntryQueueMgr();
    // Copied into a string rather than kept as a pointer, so a change of CurrentQueue while the
    // box is open cannot alter it. The request carries Name, while the list and the question show
    // DisplayName.
    const std::string name = manager && manager->CurrentQueue ? QueueText(manager->CurrentQueue->Name) : "";
    if (!ConfirmApply(MsgStr(kConfirmAlone + control))) return;
    static constexpr uint16_t kTypes[3] = {CEntryQueueMgr::kApplyAlone, CEntryQueueMgr::kApplyParty,
                                           CEntryQueueMgr::kApplyGuild};
    // The manager is fetched anew after the box instead of reusing the pointer from before it.
    if (CEntryQueueMgr* sender = InstanceCEntryQueueMgr()) sender->SendApply(kTypes[control], name.c_str());
}

void UIEntryQueueWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kQueueTitle), m_w);
    DrawBody(17, m_w, nullptr);
    DrawButtonBar(2, m_w, 1);
    const CEntryQueueMgr* manager = InstanceCEntryQueueMgr();
    // The picture follows CurrentQueue on each draw, so ShowQueueInfo needs only to invalidate the
    // window. If the bitmap does not load, the rest is drawn without it.
    if (manager && manager->CurrentQueue) {
        const std::string path = controls::UIPath((std::string(kBattleFolder) + manager->CurrentQueue->ImageName).c_str());
        if (CBitmapRes* picture = controls::LoadUIBitmap(path)) DrawBitmap(kPictureX, kPictureY, picture, true);
    }
    const char* heading = MsgStr(kQueueHeading);
    TextOutWithShadow(kHeadingX, kHeadingY, heading, static_cast<int32_t>(std::strlen(heading)), 0, kHeadingShadow, 0,
                      12);
}

intptr_t UIEntryQueueWnd::SendMsg(UIWindow*, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                  intptr_t y) {
    switch (message) {
        case kCommandMsg:
            switch (wparam) {
                case ID_APPLY_ALONE: case ID_APPLY_PARTY: case ID_APPLY_GUILD: Apply(static_cast<int32_t>(wparam)); break;
                case ID_HELP:
                    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
                        // The help button is a switch: it deletes an open help window and makes
                        // one when there is none.
                        if (windows->GetWindow(UIEntryQueueHelpWnd::kWindowId))
                            windows->DeleteWindow(UIEntryQueueHelpWnd::kWindowId);
                        else
                            windows->MakeWindow(UIEntryQueueHelpWnd::kWindowId);
                    }
                    break;
                // The window's own close button and the one in the title bar end the same way. In
                // this method only these two commands are recorded, not the apply or help buttons.
                case ID_CLOSE: case kCloseButtonId:
                    RecordCommand(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam), static_cast<int32_t>(x),
                                  static_cast<int32_t>(y));
                    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
                    break;
                default: break;
            }
            return 0;
        case windowmsg::LAYOUT_RECORD:
            // Kept for StoreInfo, which later writes the window's place back into the same record.
            m_layout = reinterpret_cast<LayoutRecord*>(wparam);
            npcwindows::PlaceAtLayout(*this, m_layout);
            return 0;
        case kRowChosenMsg: {
            if (!m_list) return 0;
            // Goes from the row to its id and from the id to the queue. When either step finds
            // nothing, the message is dropped and the current queue stays.
            const int32_t id = m_list->GetQueueId(static_cast<int32_t>(lparam));
            auto it = EntryQueueMap().find(id);
            if (it == EntryQueueMap().end() || !it->second) return 0;
            // A row restored from a replay is chosen in the list as well: else the
            // list would mark another queue than the one Apply sends, and the
            // state written again would lose the row.
            if (m_list->GetCurSel() != lparam) m_list->SendMsg(this, UIListBoxCore::MSG_SELECT_INDEX, lparam);
            ShowQueueInfo(it->second.get());
            return 0;
        }
        default: return 0;
    }
}

// ---- The help window ----

UIEntryQueueHelpWnd::UIEntryQueueHelpWnd() : UIFrameWnd(false) {}

UIEntryQueueHelpWnd::~UIEntryQueueHelpWnd() = default;

// Ignores the size passed in and is always 280 by 280. All content is added here once, since
// SendMsg handles nothing but the close button.
void UIEntryQueueHelpWnd::OnCreate(int32_t, int32_t) {
    Resize(kHelpSize, kHelpSize);
    auto viewer = std::make_unique<UITextViewer>();
    viewer->CreateAt(kHelpViewX, kHelpViewY, kHelpViewW, kHelpViewH, 0);
    viewer->SetBackgroundColour(QueueSkinChip());
    viewer->Invalidate();
    m_viewer = viewer.get();
    AddChild(std::move(viewer));
    // The help text is a run of consecutive message numbers with both ends included, each added as
    // a line of its own.
    for (int32_t line = kFirstLine; line <= kLastLine; ++line) {
        // A buffer of its own: the view may rewrite the text it is given.
        std::string text = QueueText(MsgStr(line));
        m_viewer->SendMsg(this, UITextViewer::MSG_ADD_TEXT, reinterpret_cast<intptr_t>(text.data()), kQueueLineBytes);
    }
    auto close = npcwindows::MakeButton("btn_close", 0);
    close->Move(kHelpCloseX, kHelpCloseY);
    m_closeButton = close.get();
    AddChild(std::move(close));
}

void UIEntryQueueHelpWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kHelpTitle), m_w);
    DrawBody(17, m_w, nullptr);
}

intptr_t UIEntryQueueHelpWnd::SendMsg(UIWindow*, int32_t message, intptr_t wparam, intptr_t, intptr_t, intptr_t) {
    // 0 is the id given to the close button in OnCreate; the two must change together.
    if (message == kCommandMsg && wparam == 0)
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
    return 0;
}

// Ties each window id to a function that makes the window, so MakeWindow can be called with the id
// alone, as the help button does.
void RegisterEntryQueueWindows() {
    UIWindowMgr::RegisterWindow(UIEntryQueueWnd::kWindowId, [] { return std::make_unique<UIEntryQueueWnd>(); });
    UIWindowMgr::RegisterWindow(UIEntryQueueHelpWnd::kWindowId, [] { return std::make_unique<UIEntryQueueHelpWnd>(); });
    // The stand-by and request windows build their controls in Setup, so it runs here before the
    // window is handed over. The two windows above build theirs in OnCreate instead.
    UIWindowMgr::RegisterWindow(UIEntryQueueStandByWnd::kWindowId, [] {
        auto window = std::make_unique<UIEntryQueueStandByWnd>();
        window->Setup();
        return window;
    });
    UIWindowMgr::RegisterWindow(UIEntryQueueRequestWnd::kWindowId, [] {
        auto window = std::make_unique<UIEntryQueueRequestWnd>();
        window->Setup();
        return window;
    });
}
