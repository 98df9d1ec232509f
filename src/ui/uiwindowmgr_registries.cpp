// Windows several of which may be open at once: the sub-chat history
// windows by number, the whisper windows by name, the embedded browsers by
// window handle and the party-member windows placed on the left of the screen.
#include <algorithm>
#include <cstring>
#include <map>

#include "app/mainwindow.h"
#include "app/soundmgr.h"
#include "app/webbrowser.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/clientdatatypes.h"
#include "network/connection.h"
#include "platform/clock.h"
#include "resource/resmgr.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowmessages.h"
#include "ui/windowlayouts.h"
#include "ui/windows/uimenuwnd.h"
#include "ui/windows/uimessengergroupwnd.h"
#include "ui/windows/uiminipartywnd.h"

namespace {

// Keeps registries of windows that can be open several times over, holding raw pointers while
// AddWindow takes the ownership; the browsers are the exception and are owned here. Closing a
// window therefore has two halves, dropping the registry entry and deleting the window. An
// incoming whisper goes through SendMsg to OpenWhisperWnd, and its text is then added to the
// window found by name. Party windows store a slot number, from which their place on the screen is
// computed. Browser closes and party removals are queued and carried out later by
// CloseQueuedWebBrowsers and DestroyPlacedPartyWnds.
constexpr int32_t kRegChatWindow = 1;
constexpr int32_t kRegMenuWindow = 18;
constexpr int32_t kRegMenuIconWindow = 307;
constexpr int32_t kRegSubChatWindow = 130;
constexpr int32_t kRegWhisperWindowId = 67;
constexpr int32_t kRegMaxOwnBrowsers = 5;
constexpr int32_t kRegMsgTooManyBrowsers = 1578;
constexpr int32_t kRegMsgFriendTag = 102;
constexpr int32_t kRegMsgLikeFriendName = 917;
constexpr int32_t kRegMsgLikeGuildMemberName = 919;
constexpr uint32_t kRegBrowserWarningColour = 0x0000FF;
constexpr uint32_t kRegWhisperWarningColour = 0xFFFF;
constexpr int32_t kRegWhisperCascade = 17;
constexpr uint16_t kRegNameRequestPacket = 0x0202;
constexpr size_t kRegNameFieldSize = 24;
constexpr int32_t kRegSlotGap = 3;
constexpr uint32_t kRegDraggedAlpha = 128;
// The new-whisper sound and the button sound used when that is missing.
constexpr const char* kRegNewWhisperSound = "..\\..\\BGM\\Msg_NewMsg.wav";
constexpr const char* kRegButtonSound = "\xb9\xf6\xc6\xb0\xbc\xd2\xb8\xae.wav";  // 버튼소리.wav

// A function-local static is built on first use, so a factory can be registered during static
// initialisation whatever the order of the source files. It is empty until then, which
// OpenWhisperWnd tests.
UIWindowMgr::WhisperFactory& RegWhisperMaker() {
    static UIWindowMgr::WhisperFactory factory;
    return factory;
}

}  // namespace

// --- Sub-chat windows. ---

UIWindow* UIWindowMgr::OpenSubChatWnd(int32_t number, int32_t x, int32_t y, int32_t width, int32_t height) {
    const int32_t sw = m_screenWidth, sh = m_screenHeight;
    // Only the pair -1, -1 asks for the default place, which steps with the number: window 2 goes
    // to x 120, y 140.
    if (x == -1 && y == -1) x = number * 10 + 100, y = number * 20 + 100;
    // A size of zero or larger than the screen is replaced by the default 300 by 95, not cut to
    // fit. This comes before the x correction, which needs the final width: on an 800 wide screen
    // an x of 900 becomes 500.
    if (width == 0 || width > sw) width = 300;
    if (height == 0 || height > sh) height = 95;
    if (x > sw) x = sw - width;
    UIWindow* window = nullptr;
    if (auto it = m_subChatWnds.find(number); it != m_subChatWnds.end()) {
        // A window that is already open is just shown again; the position and size worked out
        // above apply to a new one only.
        window = it->second;
    } else {
        auto factory = Factories().find(kRegSubChatWindow);
        if (factory == Factories().end() || !factory->second) return nullptr;
        std::unique_ptr<UIWindow> made = factory->second();
        if (!made) return nullptr;
        window = made.get();
        // The window learns its number before it is created, placed and handed over. The raw
        // pointer taken above stays good after the move, since only the ownership changes hands.
        made->SendMsg(nullptr, windowmsg::SUBCHAT_INDEX, number);
        window->Create(width, height);
        window->Move(x, y > sh ? 100 : y);
        AddWindow(std::move(made));
        m_subChatWnds[number] = window;
    }
    window->SetShow(1);
    return window;
}

void UIWindowMgr::CloseSubChatWnd(int32_t number) {
    auto it = m_subChatWnds.find(number);
    if (it == m_subChatWnds.end()) return;
    PostDelete(it->second);
    m_subChatWnds.erase(it);
    // The chat window numbers its torn-off tabs 0, 1, ... again after one
    // closes; the windows and their keys follow, or the next close of a
    // window would look up an entry that no longer carries its number.
    std::map<int32_t, UIWindow*> renumbered;
    // The map runs in ascending order, so the windows keep their sequence. With 0, 1 and 2 open
    // and 1 closed, 0 stays as it is and 2 becomes 1; only windows whose number changes are told.
    for (const auto& [old, window] : m_subChatWnds) {
        const auto next = static_cast<int32_t>(renumbered.size());
        if (old != next) window->SendMsg(nullptr, windowmsg::SUBCHAT_INDEX, next);
        renumbered[next] = window;
    }
    m_subChatWnds = std::move(renumbered);
}

UIWindow* UIWindowMgr::GetSubChatWnd(int32_t number) const {
    auto it = m_subChatWnds.find(number);
    return it == m_subChatWnds.end() ? nullptr : it->second;
}

// --- Whisper windows. ---

void UIWindowMgr::RegisterWhisperWindow(WhisperFactory factory) { RegWhisperMaker() = std::move(factory); }

// Returns 1 only for a newly made window. No name, a name that already has a window, no factory, a
// full registry or a factory that makes nothing all give 0, so a caller cannot take 0 to mean that
// no window exists.
int32_t UIWindowMgr::OpenWhisperWnd(const char* name, const char* note, const char* firstText) {
    if (!name || m_whisperWnds.count(name) || !RegWhisperMaker()) return 0;
    if (m_whisperWnds.size() >= kMaxWhisperWindows) return 0;
    std::string title = name;
    if (note) title = title + "  (" + note + ")  *^_^*";
    std::unique_ptr<UIWindow> made = RegWhisperMaker()(name, title, firstText);
    if (!made) return 0;
    UIWindow* window = made.get();
    window->Create(280, 120);
    AddWindow(std::move(made));
    // The whisper windows share this one record, and its position is the starting point for the
    // cascade below.
    LayoutRecord& record = m_layouts->Whisper();
    window->SendMsg(nullptr, windowmsg::LAYOUT_RECORD, reinterpret_cast<intptr_t>(&record));
    window->SetShow(1);
    window->SetId(kRegWhisperWindowId);
    // Each further window stands a step lower right of the last.
    const int32_t n = static_cast<int32_t>(m_whisperWnds.size());
    const int32_t d = kRegWhisperCascade * n;
    const int32_t w = window->GetWidth(), h = window->GetHeight();
    const int32_t limitW = m_screenWidth - kRegWhisperCascade, limitH = m_screenHeight - kRegWhisperCascade;
    if (n > 0) {
        const int32_t x = record.X(), y = record.Y();
        // Tries the record's position plus the step, then the step alone from the top left corner,
        // and otherwise leaves the window where it is. On an 800 wide screen the limit is 783: a
        // third window 280 wide with a record x of 480 would reach 480 + 34 + 280 = 794, so it
        // goes to 34, 34 if that fits.
        if (x + d > 0 && x + d + w < limitW && y + d > 0 && y + d + h < limitH)
            window->Move(x + d, y + d);
        else if (d + w < limitW && d + h < limitH)
            window->Move(d, d);
    }
    m_whisperWnds[name] = window;
    NoteWhisperName(name);
    return 1;
}

// Returns 1 when a window took the line. The settings decide only whether a new window is opened;
// one already open for the name gets the text even with both settings off.
int32_t UIWindowMgr::OnWhisperReceived(const char* name, const char* text, uint32_t colour, int32_t charId) {
    CClientData* data = InstanceCClientData();
    if (!name || !data) return 0;
    const bool isFriend = data->IsFriendName(name);
    bool opened = false;
    if ((!isFriend && data->m_isShowWhisperWnd) || (isFriend && data->m_isShowWhisperWnd_Friend)) {
        const char* tag = nullptr;
        // The order of the tests matters: real friends and guild members get a tag for the window
        // title, and only names that are neither are compared for likeness. Such a lookalike gets
        // a notice in the chat and no tag.
        if (isFriend) {
            tag = MsgStr(kRegMsgFriendTag);
        } else if (data->IsGuildMemberGid(charId)) {
            tag = "GuildMember";
        } else if (data->IsLikeFriendName(name)) {
            SendMsg(MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kRegMsgLikeFriendName)), kRegWhisperWarningColour);
        } else if (data->IsLikeGuildMemberName(name)) {
            SendMsg(MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kRegMsgLikeGuildMemberName)),
                    kRegWhisperWarningColour);
        }
        // Kept in a named string because the message carries just its character pointer, which
        // must stay valid until SendMsg returns.
        const std::string code = CClientData::MakeDisplayCode(static_cast<uint32_t>(charId));
        opened = SendMsg(MSG_OPEN_WHISPER, reinterpret_cast<intptr_t>(name), reinterpret_cast<intptr_t>(tag),
                         reinterpret_cast<intptr_t>(code.c_str())) != 0;
        if (opened) {
            CResMgr* res = InstanceCResMgr();
            CSoundMgr* sound = InstanceCSoundMgr();
            // If the sound file exists it is played whatever m_isPlayWhisperOpenSound says; that
            // setting governs the button sound alone.
            if (res && res->IsExist(kRegNewWhisperSound)) {
                if (sound) sound->PlayWave(kRegNewWhisperSound, 0, 0, 0, 250, 40, 1.0f);
            } else if (data->m_isPlayWhisperOpenSound && sound) {
                sound->PlayWave(kRegButtonSound, 0, 0, 0, 250, 40, 1.0f);
            }
        }
    }
    // Text under the player's own name stops here, before the name is remembered or the line is
    // added to a window.
    if (std::strcmp(name, data->GetCharName()) == 0) return 0;
    if (data->m_isShowWhisperWnd && opened) AddWhisperName(name);
    UIWindow* window = FindWhisperWnd(name);
    if (!window) return 0;
    window->SendMsg(nullptr, windowmsg::ADD_LINE, reinterpret_cast<intptr_t>(text), static_cast<intptr_t>(colour), 2);
    BringToTop(window);
    return 1;
}

// Drops the registry entry and leaves the window itself alone. From then on OpenWhisperWnd accepts
// the name again.
void UIWindowMgr::RemoveWhisperWnd(const std::string& name) { m_whisperWnds.erase(name); }

UIWindow* UIWindowMgr::FindWhisperWnd(const std::string& name) const {
    auto it = m_whisperWnds.find(name);
    return it == m_whisperWnds.end() ? nullptr : it->second;
}

void UIWindowMgr::SendWhisperRefresh(const std::string& name) {
    if (UIWindow* window = FindWhisperWnd(name)) window->SendMsg(nullptr, windowmsg::WHISPER_REFRESH);
}

// A name not yet in the list is appended, which may push out the oldest one. The append can also
// shift m_selectedWhisper, but the index it returns already allows for the removal and overwrites
// the selection.
void UIWindowMgr::SelectWhisperName(const char* name) {
    UIWindow* chat = GetWindow(kRegChatWindow);
    if (!name || !chat) return;
    auto it = std::find(m_whisperNames.begin(), m_whisperNames.end(), name);
    const size_t index = it == m_whisperNames.end() ? AppendWhisperName(name)
                                                    : static_cast<size_t>(it - m_whisperNames.begin());
    m_selectedWhisper = static_cast<int32_t>(index);
    chat->SendMsg(nullptr, windowmsg::SELECT_WHISPER, m_selectedWhisper);
}

void UIWindowMgr::AddWhisperName(const char* name) {
    if (!name || !GetWindow(kRegChatWindow)) return;
    if (std::find(m_whisperNames.begin(), m_whisperNames.end(), name) != m_whisperNames.end()) return;
    // An index at or past the end of the list means that no name is selected. With three names and
    // a selection of 3, appending a fourth would turn 3 into the new name, so the selection is
    // moved on to 4 below.
    const bool noneSelected = m_selectedWhisper >= static_cast<int32_t>(m_whisperNames.size());
    AppendWhisperName(name);
    if (noneSelected) m_selectedWhisper = static_cast<int32_t>(m_whisperNames.size());
}

size_t UIWindowMgr::AppendWhisperName(const char* name) {
    if (m_whisperNames.size() >= kMaxWhisperNames) {
        m_whisperNames.erase(m_whisperNames.begin());
        // The selection stays on its name; when the oldest was the selected
        // one, nothing is selected.
        if (m_selectedWhisper > 0) --m_selectedWhisper;
        else m_selectedWhisper = static_cast<int32_t>(m_whisperNames.size()) + 1;
    }
    m_whisperNames.emplace_back(name);
    return m_whisperNames.size() - 1;
}

bool UIWindowMgr::SendNameRequest(const char* name) {
    // The packet is 26 bytes: the command with its low byte first, then the name. Zero filling
    // pads a shorter name, and a null name sends an empty field.
    uint8_t packet[2 + kRegNameFieldSize] = {};
    packet[0] = static_cast<uint8_t>(kRegNameRequestPacket & 0xFF);
    packet[1] = static_cast<uint8_t>(kRegNameRequestPacket >> 8);
    // The name field holds at most 24 bytes and need not end in a zero.
    if (name) std::memcpy(packet + 2, name, strnlen(name, kRegNameFieldSize));
    return InstanceCTevConnection().SendPacket(sizeof packet, packet);
}

// --- Web browsers. ---

CWebBrowser* UIWindowMgr::FindWebBrowser(platform::HWND host) {
    auto it = m_webBrowsers.find(host);
    return it == m_webBrowsers.end() ? nullptr : it->second.get();
}

// Only notes the handle. The browser lives on until CloseQueuedWebBrowsers runs, so it can be
// queued from within its own calls without being destroyed under them.
void UIWindowMgr::QueueWebBrowserClose(platform::HWND host) { m_browserCloseQueue.push_back(host); }

CWebBrowser* UIWindowMgr::CreateWebBrowser(int32_t width, int32_t height) {
    // The map also holds browsers put in by AddWebBrowser and the main browser once its child
    // window exists, so these count towards the five as well.
    if (static_cast<int32_t>(m_webBrowsers.size()) >= kRegMaxOwnBrowsers) {
        // The chat is opened first because a chat line is dropped when there is no chat window.
        SendMsg(MSG_OPEN_CHAT);
        SendMsg(MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kRegMsgTooManyBrowsers)), kRegBrowserWarningColour);
        return nullptr;
    }
    auto browser = std::make_unique<CWebBrowser>();
    // A pop-up of its own, not a child: the link window's browser is the
    // child browser it finds by its owner.
    if (!browser->Create(g_hMainWnd, width, height)) return nullptr;
    CWebBrowser* raw = browser.get();
    // The host window is the key, so the browser can be entered only after Create has succeeded.
    m_webBrowsers[raw->GetHostWindow()] = std::move(browser);
    return raw;
}

// The first call decides the size; later calls return the same object and ignore their arguments.
CWebBrowser* UIWindowMgr::GetMainWebBrowser(int32_t width, int32_t height) {
    if (m_mainBrowser) return m_mainBrowser;
    auto browser = std::make_unique<CWebBrowser>();
    m_mainBrowser = browser.get();
    // If the child window cannot be created, the object is still kept and returned, but outside
    // the map. FindWebBrowser does not see it then, and creation is not tried again while
    // m_mainBrowser is set.
    if (browser->CreateChild(g_hMainWnd, width, height))
        m_webBrowsers[m_mainBrowser->GetHostWindow()] = std::move(browser);
    else
        m_mainBrowserOwned = std::move(browser);
    return m_mainBrowser;
}

bool UIWindowMgr::AddWebBrowser(platform::HWND host, std::unique_ptr<CWebBrowser> browser) {
    if (!browser) return false;
    // Indexing inserts an empty entry for a new host, and an empty entry counts as free. If the
    // host is taken, the passed browser is destroyed along with the parameter.
    auto& entry = m_webBrowsers[host];
    if (entry) return false;
    entry = std::move(browser);
    return true;
}

CWebBrowser* UIWindowMgr::FindWebBrowserByOwner(platform::HWND owner) {
    for (auto& [host, browser] : m_webBrowsers)
        if (browser && browser->GetOwnerWindow() == owner) return browser.get();
    return nullptr;
}

void UIWindowMgr::DestroyWebBrowser(platform::HWND host) {
    if (auto it = m_webBrowsers.find(host); it != m_webBrowsers.end()) {
        if (it->second.get() == m_mainBrowser) m_mainBrowser = nullptr;
        // The browser is moved out and its entry erased before it is destroyed at the return, so a
        // lookup made during its destruction no longer finds it.
        std::unique_ptr<CWebBrowser> doomed = std::move(it->second);
        m_webBrowsers.erase(it);
        return;
    }
    // Covers the main browser that is held outside the map because its child window could not be
    // created.
    if (m_mainBrowser && m_mainBrowser->GetHostWindow() == host) {
        m_mainBrowser = nullptr;
        m_mainBrowserOwned.reset();
    }
}

void UIWindowMgr::DestroyAllWebBrowsers() {
    m_mainBrowser = nullptr;
    m_mainBrowserOwned.reset();
    // The map is emptied before the browsers are destroyed, and the close queue is cleared last,
    // so handles queued during the destruction are dropped too.
    auto doomed = std::move(m_webBrowsers);
    m_webBrowsers.clear();
    doomed.clear();
    m_browserCloseQueue.clear();
}

// --- Party-member windows. ---

int32_t UIWindowMgr::MiniPartyTop() const {
    // The party windows start below the menu icons if that window exists, otherwise at 30 percent
    // of the screen height, which is 230 at 768.
    if (UIWindow* menuIcon = const_cast<UIWindowMgr*>(this)->GetWindow(kRegMenuIconWindow))
        return menuIcon->GetY() + menuIcon->GetHeight();
    return static_cast<int32_t>(static_cast<float>(m_screenHeight) * 0.3f);
}

// At a height of 768, a top of 230 and cells 40 high, 538 / 43 gives 12, and less 3 leaves 9 rows.
// The minimum of one also keeps GetMiniPartySlotPlace from dividing by zero.
int32_t UIWindowMgr::MiniPartyRows() const {
    // At least one row, however low the menu icons reach.
    return std::max(1, (m_screenHeight - MiniPartyTop()) / (m_partyCellHeight + kRegSlotGap) - 3);
}

// Slots fill a column from top to bottom before the next one starts. With 9 rows, cells of 100 by
// 40 and a top of 230, slot 10 is column 1, row 1, at x 123 and y 273.
void UIWindowMgr::GetMiniPartySlotPlace(int32_t slot, int32_t* x, int32_t* y) const {
    const int32_t rows = MiniPartyRows();
    *x = (slot / rows) * (m_partyCellWidth + kRegSlotGap) + 20;
    *y = (slot % rows) * (m_partyCellHeight + kRegSlotGap) + MiniPartyTop();
}

int32_t UIWindowMgr::GetMiniPartyCapacity() const {
    // Columns may use 90 percent of the width: at 1024 with cells 100 wide, 921.6 / 103 is cut to
    // 8. A very narrow screen can give 0.
    const auto columns = static_cast<int32_t>(static_cast<float>(m_screenWidth) * 0.9f /
                                              static_cast<float>(m_partyCellWidth + kRegSlotGap));
    return MiniPartyRows() * columns;
}

void UIWindowMgr::AddMiniPartyWnd(std::unique_ptr<UIMiniPartyWnd> window) {
    if (!window) return;
    m_miniPartyWnds.push_back(window.get());
    AddWindow(std::move(window));
    ArrangeMiniPartyWnds();
}

void UIWindowMgr::ArrangeMiniPartyWnds() {
    for (UIMiniPartyWnd* window : m_miniPartyWnds) {
        int32_t x = 0, y = 0;
        GetMiniPartySlotPlace(window->GetSlot(), &x, &y);
        window->Move(x, y);
    }
}

UIMiniPartyWnd* UIWindowMgr::MakeMiniPartyWnd(const CPartyMemberInfo& member, int32_t slot) {
    auto window = std::make_unique<UIMiniPartyWnd>();
    UIMiniPartyWnd* raw = window.get();
    raw->Create(UIMiniPartyWnd::kWidth, UIMiniPartyWnd::kHeight);
    // The slot must be set before AddMiniPartyWnd, which arranges the windows by their slots
    // straight away.
    raw->SetSlot(slot);
    AddMiniPartyWnd(std::move(window));
    raw->SendMsg(nullptr, windowmsg::MEMBER_RECORD, reinterpret_cast<intptr_t>(&member));
    return raw;
}

// Adds the missing windows and removes none. The slot saved for the account decides where a window
// goes.
void UIWindowMgr::RebuildMiniPartyWnds() {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    const int32_t count = data->GetPartyMemberCount();
    for (int32_t i = 0; i < count; ++i) {
        const CPartyMemberInfo member = data->GetPartyMemberAt(i);
        if (member.state == 0) continue;
        const MINI_PARTY_SLOT entry = data->GetMiniPartySlot(member.accountId);
        // A member without a saved slot was never placed by the player and
        // gets no window; one that has a window keeps it (a second party list
        // would otherwise put two windows on one member).
        if (entry.flag == 0 || HasMiniPartyWnd(member.accountId)) continue;
        MakeMiniPartyWnd(member, entry.slot);
    }
}

void UIWindowMgr::ResetMiniPartyWnds() {
    for (UIMiniPartyWnd* window : m_miniPartyWnds) PostDelete(window);
    m_miniPartyWnds.clear();
    CClientData* data = InstanceCClientData();
    if (!data) return;
    // The slots to keep are collected before ClearMiniPartySlots wipes them, and each is saved
    // again below once its window is made. Members with state 0 or without a saved slot lose
    // theirs.
    std::vector<MINI_PARTY_SLOT> kept;
    const int32_t count = data->GetPartyMemberCount();
    for (int32_t i = 0; i < count; ++i) {
        const CPartyMemberInfo member = data->GetPartyMemberAt(i);
        if (member.state == 0) continue;
        const MINI_PARTY_SLOT entry = data->GetMiniPartySlot(member.accountId);
        if (entry.flag != 0) kept.push_back(entry);
    }
    data->ClearMiniPartySlots();
    for (const MINI_PARTY_SLOT& entry : kept) {
        const CPartyMemberInfo member = data->GetPartyMemberByAid(entry.key);
        if (member.state == 0) continue;
        UIMiniPartyWnd* made = MakeMiniPartyWnd(member, entry.slot);
        data->AddMiniPartySlot(entry.key, entry.slot);
        // A menu open for the old window of this slot is built again for the
        // new one, where it stood, so that its choice reaches a living window.
        auto* menu = dynamic_cast<UIMenuWnd*>(GetWindow(kRegMenuWindow));
        if (menu && menu->GetTarget() == UIMenuWnd::kMiniPartyTarget && menu->GetKey() == entry.slot) {
            const int32_t menuX = menu->GetX(), menuY = menu->GetY();
            made->SendMsg(nullptr, UIMessengerGroupWnd::kMenuMsg);
            if (UIWindow* rebuilt = GetWindow(kRegMenuWindow)) rebuilt->Move(menuX, menuY);
        }
    }
    // Looked up afresh, since the loop may have replaced the menu. It is raised after the dragged
    // window so that it ends up above it.
    UIWindow* menu = GetWindow(kRegMenuWindow);
    if (IsDraggingPartyWnd()) BringToTop(m_draggedPartyWnd);
    if (menu) BringToTop(menu);
}

int32_t UIWindowMgr::GetFreeMiniPartySlot() {
    const int32_t capacity = GetMiniPartyCapacity();
    const int32_t placed = static_cast<int32_t>(m_miniPartyWnds.size());
    std::vector<bool> used(static_cast<size_t>(std::max(capacity, 0)), false);
    for (UIMiniPartyWnd* window : m_miniPartyWnds)
        if (window->GetSlot() >= 0 && window->GetSlot() < capacity) used[static_cast<size_t>(window->GetSlot())] = true;
    // With windows in slots 0, 1 and 3 the answer is 2; with 0, 1 and 2 taken it is 3. Slots
    // outside the capacity are not marked, and when the screen is full the result can reach or
    // pass the capacity.
    for (int32_t i = 0; i < placed && i < capacity; ++i)
        if (!used[static_cast<size_t>(i)]) return i;
    return placed;
}

// Makes room at a slot. An excludedId of 0 marks the outer call: a free slot changes nothing and
// leaves slotOut untouched, while a taken one is saved for the account and its window pushed on.
// The inner calls pass the window just moved as the excluded one, so that it does not push itself.
// Inserting at 2 with windows at 2, 3 and 5 moves them to 3, 4 and 5, as the chain ends at the
// first free slot.
void UIWindowMgr::ShiftMiniPartySlots(int32_t accountId, int32_t* slotOut, int32_t slot, int32_t excludedId) {
    CClientData* data = InstanceCClientData();
    auto moveOn = [&](UIMiniPartyWnd* window) {
        window->SetSlot(slot + 1);
        if (data) data->SetMiniPartySlot(window->Member().accountId, slot + 1);
        ShiftMiniPartySlots(window->Member().accountId, nullptr, slot + 1, window->Member().accountId);
    };
    if (excludedId == 0) {
        UIMiniPartyWnd* found = FindMiniPartyWnd(slot);
        if (!found) return;
        if (slotOut) *slotOut = slot;
        if (data) data->SetMiniPartySlot(accountId, slot);
        moveOn(found);
        return;
    }
    // Every other window at the slot moves one on; the list is copied, as
    // the moves change slots only, never the list.
    const std::vector<UIMiniPartyWnd*> placed = m_miniPartyWnds;
    for (UIMiniPartyWnd* window : placed)
        if (window->Member().accountId != excludedId && window->GetSlot() == slot) moveOn(window);
}

UIMiniPartyWnd* UIWindowMgr::FindMiniPartyWnd(int32_t slot) const {
    for (UIMiniPartyWnd* window : m_miniPartyWnds)
        if (window->GetSlot() == slot) return window;
    return nullptr;
}

UIMiniPartyWnd* UIWindowMgr::FindMiniPartyWndByAid(int32_t accountId) const {
    for (UIMiniPartyWnd* window : m_miniPartyWnds)
        if (window->Member().accountId == accountId) return window;
    return nullptr;
}

bool UIWindowMgr::HasMiniPartyWnd(int32_t accountId) const { return FindMiniPartyWndByAid(accountId) != nullptr; }

// The saved slot goes at once, but the window stays listed until DestroyPlacedPartyWnds handles
// the queue, so HasMiniPartyWnd still finds it in between.
void UIWindowMgr::RemoveMiniPartyWnd(int32_t accountId) {
    CClientData* data = InstanceCClientData();
    if (data) data->RemoveMiniPartySlot(accountId);
    m_partyRemovals.push_back(accountId);
    if (data) data->RefreshPartyDisplays();
}

// Replaces a window that is already being dragged. A null argument just removes the old one.
void UIWindowMgr::SetDraggedPartyWnd(std::unique_ptr<UIDragMiniPartyWnd> window) {
    if (m_draggedPartyWnd) PostDelete(m_draggedPartyWnd);
    m_draggedPartyWnd = window.get();
    if (!window) return;
    window->StartFade(kRegDraggedAlpha);
    AddWindow(std::move(window));
}

bool UIWindowMgr::IsDraggingPartyWnd() const {
    return m_draggedPartyWnd && m_draggedPartyWnd->Member().state != 0 && m_draggedPartyWnd->GetState() == 0;
}

void UIWindowMgr::MoveDraggedPartyWnd(int32_t x, int32_t y) {
    // Subtracting the grab point keeps the window under the pointer where it was picked up: a
    // pointer at x 300 with a grab of 20 puts its left edge at 280.
    if (m_draggedPartyWnd && m_draggedPartyWnd->IsBeingDragged())
        m_draggedPartyWnd->Move(x - m_draggedPartyWnd->GetGrabX(), y - m_draggedPartyWnd->GetGrabY());
}

void UIWindowMgr::PostDeleteDraggedPartyWnd() {
    if (m_draggedPartyWnd) PostDelete(m_draggedPartyWnd);
    m_draggedPartyWnd = nullptr;
}

void UIWindowMgr::ReleaseDraggedPartyWnd() {
    // Unlike PostDeleteDraggedPartyWnd, this leaves a window that is not being dragged alone, and
    // it marks the window as released before posting it.
    if (!m_draggedPartyWnd || !m_draggedPartyWnd->IsBeingDragged()) return;
    m_draggedPartyWnd->SetReleased();
    PostDelete(m_draggedPartyWnd);
    m_draggedPartyWnd = nullptr;
}

void UIWindowMgr::SendMsgToMiniPartyWnds(int32_t memberId, intptr_t a, intptr_t b) {
    if (UIMiniPartyWnd* window = FindMiniPartyWndByAid(memberId))
        window->SendMsg(nullptr, windowmsg::CONTROL_COMMAND, 34, memberId, a, b);
}

void UIWindowMgr::DestroyPlacedPartyWnds(bool queuedOnly) {
    if (!queuedOnly) {
        // The list is emptied before the first window is destroyed, so code that runs during the
        // destruction finds no dying windows in it. The queue of removals is left as it is in this
        // mode.
        const std::vector<UIMiniPartyWnd*> placed = std::move(m_miniPartyWnds);
        m_miniPartyWnds.clear();
        for (UIMiniPartyWnd* window : placed) DestroyWindowNow(window);
        return;
    }
    // Taking the queue over first means that an account queued while windows are being destroyed
    // waits for the next call.
    const std::vector<int32_t> removals = std::move(m_partyRemovals);
    m_partyRemovals.clear();
    for (int32_t accountId : removals) {
        for (auto it = m_miniPartyWnds.begin(); it != m_miniPartyWnds.end();) {
            if ((*it)->Member().accountId != accountId) {
                ++it;
                continue;
            }
            UIMiniPartyWnd* window = *it;
            // The entry leaves the list before its window is destroyed. The loop goes on after a
            // match, so several windows of one account are removed together, and an account
            // without a window is passed over.
            it = m_miniPartyWnds.erase(it);
            DestroyWindowNow(window);
        }
    }
}

void UIWindowMgr::CloseQueuedWebBrowsers() {
    // Handles queued while these browsers are being destroyed wait for the next call. A handle
    // queued twice does no harm, as DestroyWebBrowser ignores a host it no longer finds.
    const std::vector<platform::HWND> queued = std::move(m_browserCloseQueue);
    m_browserCloseQueue.clear();
    for (platform::HWND host : queued) DestroyWebBrowser(host);
}
