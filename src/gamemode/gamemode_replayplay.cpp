// The game mode's side of a replay being played back: the recorded window
// actions (pseudo packet 0x08AE) applied again, the playback speed handed to
// the actors, and the replay clock kept in step with pauses.
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/bytereader.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemtables.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "navigation/navimgr.h"
#include "navigation/naviwindows.h"
#include "platform/clock.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowactionrecords.h"

namespace {

// The recorded actions by sub-code.
enum : uint16_t {
    kReplayUiWindowCommand = 900,
    kReplayUiItemAction = 901,
    kReplayUiEditTexts = 902,
    kReplayUiItemAmount = 903,
    kReplayUiChatRoom = 904,
    kReplayUiModeMessage = 905,
    kReplayUiWhisper = 906,
    kReplayUiShopTitle = 907,
    kReplayUiNaviWindow = 908,
    kReplayUiOpenWindow = 909,
    kReplayUiNaviStart = 910,
    kReplayUiNaviResults = 911,
    kReplayUiNaviToPos = 912,
    kReplayUiWindowMessage = 913,
    kReplayUiWindowClosed = 914,
};
constexpr size_t kReplayUiHeadSize = 6;
// The navigation window's drop-down list of data files.
constexpr int32_t kReplayUiNaviFileList = 26;
// Window commands: the confirm control (168) of the shop set-up window (41)
// is its second form's 169; that of the buying-store set-up (174) is not replayed.
constexpr int32_t kReplayUiConfirmControl = 168;
constexpr int32_t kReplayUiShopMakeWnd = 41;
constexpr int32_t kReplayUiBuyingMakeWnd = 174;
constexpr int32_t kReplayUiCommandMsg = 6;
// Texts of 904 are at most this long.
constexpr size_t kReplayUiTextMax = 199;
constexpr size_t kReplayUiWhisperTextAt = 31;
constexpr int32_t kReplayUiAfterModeMsg = 71;
// A replay file is outside data: its mode and window messages are played
// only as they are recorded -- the skill-use message of the game mode and the
// quest window's messages -- so that no recorded number can reach a message
// whose arguments are addresses.
constexpr int32_t kReplayUiRecordedModeMsg = 69;
constexpr int32_t kReplayUiQuestWnd = 321;
// Navigation window records (908) reach only the window's messages that take
// plain numbers: the chosen filter row and the road icon style.
constexpr int32_t kReplayUiNaviWnd = 203;
constexpr int32_t kReplayUiNaviMessages[] = {39, 40};
constexpr size_t kReplayUiNaviDataAt = 18;
constexpr int32_t kReplayUiEndDragMsg = 18;
// A dropped item: the bars take no result; the storage window shows the
// card's illustration (item type 6) or the item's description.
constexpr int32_t kReplayUiShortcutWnd = 36, kReplayUiQuickSlotWnd = 159, kReplayUiStorageWnd = 33;
constexpr int32_t kReplayUiCardType = 6;
constexpr int32_t kReplayUiStorageTextMsg = 29;

int32_t ReplayUiI32(ByteReader& reader) { return reader.I32(); }

// A zero-ended text at the offset, bounded by the record.
std::string ReplayUiTextAt(const uint8_t* packet, size_t length, size_t at) {
    if (at >= length) return std::string();
    ByteReader reader(packet + at, length - at);
    return reader.FixedString(length - at);
}

void ReplayUiWindowCommand(ByteReader& reader, bool ownMessage) {
    const int32_t windowId = ReplayUiI32(reader);
    int32_t control = ReplayUiI32(reader);
    const int32_t v1 = ReplayUiI32(reader), v2 = ReplayUiI32(reader), v3 = ReplayUiI32(reader);
    const int32_t message = ownMessage ? ReplayUiI32(reader) : kReplayUiCommandMsg;
    if (reader.Failed() || (ownMessage && windowId != kReplayUiQuestWnd)) return;
    if (control == kReplayUiConfirmControl) {
        if (windowId == kReplayUiBuyingMakeWnd) return;
        if (windowId == kReplayUiShopMakeWnd) control = kReplayUiConfirmControl + 1;
    }
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (UIWindow* window = windows ? windows->GetWindow(windowId) : nullptr)
        window->SendMsg(nullptr, message, control, v1, v2, v3);
}

void ReplayUiChatRoom(CGameMode& mode, const uint8_t* packet, size_t length) {
    ByteReader reader(packet + kReplayUiHeadSize, length - kReplayUiHeadSize);
    const uint32_t firstLength = reader.U32(), secondLength = reader.U32();
    int32_t values[4] = {};
    for (int32_t& value : values) value = reader.I32();
    if (reader.Failed()) return;
    // Each text ends at its recorded length, its first zero or the record's end.
    auto take = [&reader](uint32_t count) {
        const size_t n = std::min<size_t>(count, reader.Remaining());
        std::string text = reader.FixedString(n);
        if (text.size() > kReplayUiTextMax) text.resize(kReplayUiTextMax);
        return text;
    };
    mode.m_replayTexts[0] = take(firstLength);
    mode.m_replayTexts[1] = take(secondLength);
    for (int i = 0; i < 4; ++i) mode.m_replayValues[i] = values[i];
}

}  // namespace

void CGameMode::PlayReplayUiAction(const uint8_t* packet, size_t length) {
    if (!packet || length < kReplayUiHeadSize) return;
    ByteReader head(packet, length);
    head.Skip(2);
    const uint16_t subCode = head.U16();
    const uint16_t recorded = head.U16();
    // The record's own length bounds it inside the packet.
    if (recorded >= kReplayUiHeadSize && recorded < length) length = recorded;
    ByteReader body(packet + kReplayUiHeadSize, length - kReplayUiHeadSize);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    switch (subCode) {
        case kReplayUiWindowCommand: ReplayUiWindowCommand(body, false); break;
        case kReplayUiWindowMessage: ReplayUiWindowCommand(body, true); break;
        case kReplayUiItemAction: ReplayItemAction(std::span<const uint8_t>(packet, length)); break;
        case kReplayUiEditTexts: {
            const int32_t windowId = body.I32();
            UIWindow* window = windows && body.Ok() ? windows->GetWindow(windowId) : nullptr;
            if (window) RestoreEditTexts(*window, body.Current(), body.Remaining());
            break;
        }
        case kReplayUiItemAmount: {
            const int32_t amount = body.I32();
            if (body.Ok()) m_tradeItemAmount = amount;
            break;
        }
        case kReplayUiChatRoom: ReplayUiChatRoom(*this, packet, length); break;
        case kReplayUiModeMessage: {
            const int32_t message = body.I32();
            const int32_t a = body.I32(), b = body.I32(), c = body.I32();
            if (body.Failed() || message != kReplayUiRecordedModeMsg) break;
            SendMsg(message, a, b, c, 0);
            SendMsg(kReplayUiAfterModeMsg, 0, 0, 0, 0);
            break;
        }
        case kReplayUiWhisper:
            m_lastWhisperName = ReplayUiTextAt(packet, length, kReplayUiHeadSize);
            m_lastWhisperText = ReplayUiTextAt(packet, length, kReplayUiWhisperTextAt);
            break;
        case kReplayUiShopTitle: {
            const int32_t windowId = body.I32();
            if (body.Failed() || (windowId != kReplayUiShopMakeWnd && windowId != kReplayUiBuyingMakeWnd)) break;
            if (CClientData* data = InstanceCClientData()) data->m_myShopTitle = ReplayUiTextAt(packet, length, 14);
            break;
        }
        case kReplayUiOpenWindow: {
            const int32_t windowId = body.I32();
            if (body.Ok() && windows) windows->MakeWindow(windowId);
            break;
        }
        case kReplayUiNaviStart: {
            const std::string map = ReplayUiTextAt(packet, length, kReplayUiHeadSize);
            ByteReader values(packet, length);
            values.Seek(36);
            const int32_t kind = values.I32();
            const int32_t flags = values.U8();
            const int32_t hide = values.U8();
            const int32_t x = values.I32(), y = values.I32(), id = values.I32();
            if (values.Ok()) InstanceCNaviMgr().StartNavigation(map, kind, flags, hide, x, y, id);
            break;
        }
        case kReplayUiNaviResults: {
            // A data file's results as the navigation window read them.
            if (windows) windows->DeleteWindow(kReplayUiNaviFileList);
            CNaviMgr& navigation = InstanceCNaviMgr();
            if (!navigation.LoadSearchResults(std::span<const uint8_t>(packet + kReplayUiHeadSize, length - kReplayUiHeadSize)))
                break;
            // The recording window grouped them one a group before it filled
            // its list; the groups of the list before would index this one.
            navigation.GroupSearchResultsFlat();
            NaviWindowFillResults();
            break;
        }
        case kReplayUiNaviWindow: {
            const int32_t windowId = body.I32();
            const int32_t message = body.I32();
            const int32_t value = body.I32();
            if (body.Failed() || windowId != kReplayUiNaviWnd ||
                std::find(std::begin(kReplayUiNaviMessages), std::end(kReplayUiNaviMessages), message) ==
                    std::end(kReplayUiNaviMessages))
                break;
            UIWindow* navigation = windows ? windows->GetWindow(kReplayUiNaviWnd) : nullptr;
            if (navigation)
                navigation->SendMsg(nullptr, message, value, reinterpret_cast<intptr_t>(packet + kReplayUiNaviDataAt));
            break;
        }
        case kReplayUiWindowClosed: {
            // The window the recording closed closes again.
            const int32_t windowId = body.I32();
            if (body.Ok() && windows) windows->DeleteWindow(windowId);
            break;
        }
        case kReplayUiNaviToPos: {
            const std::string map = ReplayUiTextAt(packet, length, kReplayUiHeadSize);
            ByteReader values(packet, length);
            values.Seek(36);
            const int32_t x = values.I32(), y = values.I32();
            if (values.Ok()) InstanceCNaviMgr().StartNavigationToPos(map, x, y);
            break;
        }
        default: break;
    }
}

bool CGameMode::CanDropOnWindow(int32_t windowId, int32_t sourceKind) const {
    if (windowId > 318 || (windowId != 318 && (windowId < 8 || windowId > 184))) return false;
    const UIWindowMgr* windows = InstanceUIWindowMgr();
    const bool shopPending = windows && windows->m_shopWindowPending != 0;
    const auto is = [sourceKind](std::initializer_list<int32_t> kinds) {
        return std::find(kinds.begin(), kinds.end(), sourceKind) != kinds.end();
    };
    switch (windowId) {
        case 8: return is({6, 9});
        case 22: return is({4, 5}) && !shopPending;
        case 23: case 161: return is({3});
        case 24: return is({3}) && !shopPending;
        case 31: return is({1});
        case 33: return is({1, 9});
        case 40: return is({1, 6});
        case 41: return is({11});
        case 42: return is({10});
        case 43: return is({13});
        case 44: case 178: return is({12, 22});
        case 160: return is({4, 5});
        case 175: return is({21});
        case 184: case 318: return is({4, 6});
        default: return false;
    }
}

void CGameMode::ReplayItemAction(std::span<const uint8_t> record) {
    const std::vector<uint8_t> copy(record.begin(), record.end());
    int32_t windowId = 0, x = 0, y = 0;
    auto drag = std::make_unique<DRAG_INFO>();
    if (!ReadItemAction(copy, &windowId, &x, &y, drag.get())) return;
    m_drag = std::move(drag);
    const DRAG_INFO& d = *m_drag;
    if (d.isSkill != 1) {
        m_dragResult = CanDropOnWindow(windowId, d.kind) ? 1 : 0;
    } else if ((windowId == 22 || windowId == 23 || windowId == 44) && (d.kind <= 3 || d.kind == 7)) {
        m_dragResult = CanDropOnWindow(windowId, d.kind) ? 1 : 0;
    }
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (UIWindow* window = windows ? windows->GetWindow(windowId) : nullptr) window->DragAndDrop(x, y, m_drag.get());
    if (windowId == kReplayUiShortcutWnd || windowId == kReplayUiQuickSlotWnd) {
        m_dragResult = 0;
    } else if (m_dragResult != 0 && m_drag) {
        if (UIWindow* storage = windows ? windows->GetWindow(kReplayUiStorageWnd) : nullptr) {
            const int32_t itemId = std::atoi(m_drag->name.c_str());
            std::string text;
            if (m_drag->itemType == kReplayUiCardType) {
                const char* illust = GetCardIllustName(itemId);
                text = illust ? illust : "";
            } else {
                for (const char* line : GetItemDesc(itemId).identifiedDesc) text += line ? line : "";
            }
            storage->SendMsg(nullptr, kReplayUiStorageTextMsg, reinterpret_cast<intptr_t>(text.c_str()));
        }
    }
    SendMsg(kReplayUiEndDragMsg);
}

void CGameMode::ApplyReplaySpeed() {
    if (!m_world) return;
    // Under playback each frame delay is its action's own times the replay's factor.
    if (m_world->m_player) m_world->m_player->ScaleFrameDelay(1.0f);
    for (CGameActor* actor : m_world->m_actorList)
        if (actor) actor->ScaleFrameDelay(1.0f);
}

int32_t CGameMode::TrackReplayPause(int32_t resume) {
    CReplayMgr* replay = InstanceCReplayMgr();
    if (!replay) return resume;
    const bool playing = replay->GetPlayState() == CReplayMgr::STATE_PLAYING;
    if (resume) {
        // The pause is left out of the time base; the play clock itself stood
        // still while paused (its frames keep the last tick current).
        if (m_replayPauseTime != 0 && !playing) replay->ShiftTimeBase(platform::timeGetTime() - m_replayPauseTime);
    } else if (playing) {
        m_replayPauseTime = platform::timeGetTime();
    }
    if (m_replayPauseTime == 0) replay->RestartClock();
    return resume;
}
