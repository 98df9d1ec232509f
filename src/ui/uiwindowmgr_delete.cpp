// Closing windows by id: the last rectangle of each id, the companion windows
// that close together, and the requests some windows send as they close.
#include <cstring>

#include "app/mode.h"
#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "contents/roulette/roulettemgr.h"
#include "network/connection.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowmessages.h"
#include "ui/windowlayouts.h"
#include "ui/windows/uiitemstorefindwnd.h"
#include "ui/windows/uiitemstorewnd.h"
#include "ui/windows/uiitemwnd.h"
#include "ui/windows/uimemorialdunwnd.h"

namespace {

// Mode messages the game mode turns into the requests of closing windows.
constexpr int32_t kModeMsgShopClosed = 291;       // NPC shop windows: 0x09D4
constexpr int32_t kModeMsgPaidShopClosed = 292;   // paid item purchase: 0x09D8
constexpr int32_t kModeMsgPetEggChoice = 146;     // pet egg list: 0x01A7 with 0xFFFF
constexpr int32_t kModeMsgBarterClosed = 309;     // barter purchase: 0x0B12
constexpr int32_t kModeMsgBarterExClosed = 322;   // expanded barter purchase: 0x0B58

// Requests of two bytes, the id alone.
constexpr uint16_t kReqMailComposeClosed = 0x0A03;
constexpr uint16_t kReqRouletteClosed = 0x0A1D;
constexpr uint16_t kReqCashShopClosed = 0x084A;

// The closed-window record of a replay.
constexpr uint16_t kSubCodeWindowClosed = 914;
constexpr uint16_t kWindowClosedRecordLength = 10;

constexpr int32_t kComboBoxPopup = 26;
constexpr int32_t kMenuIconWindow = 307;
constexpr int32_t kWorldMapWindow = 140;

void SendModeMsg(int32_t message, intptr_t value = 0) {
    CModeMgr* modes = InstanceCModeMgr();
    if (CMode* mode = modes ? modes->GetCurrentMode() : nullptr) mode->SendMsg(message, value);
}

void SendGameModeMsg(int32_t message) {
    CModeMgr* modes = InstanceCModeMgr();
    if (modes && modes->GetModeType() == CModeMgr::MODE_GAME) SendModeMsg(message);
}

void SendIdOnlyRequest(uint16_t id) {
    uint8_t packet[2] = {static_cast<uint8_t>(id & 0xFF), static_cast<uint8_t>(id >> 8)};
    InstanceCTevConnection().SendPacket(sizeof packet, packet);
}

}  // namespace

bool UIWindowMgr::DeleteWindow(int32_t id) {
    UIWindow* window = GetWindow(id);
    if (window) StoreLastRect(id, *window);
    if (m_modalWindow) return false;
    if (window && window == m_activeWindow) m_activeWindow = nullptr;
    if (id == 315 || id == 321 || id == 322) RecordWindowClosed(id);
    const bool closed = DeleteWindowById(id, window);
    m_byId.erase(id);
    if (closed) RemoveWindowId(id);
    return closed;
}

void UIWindowMgr::RecordWindowClosed(int32_t id) {
    CReplayMgr* replay = InstanceCReplayMgr();
    if (!replay || replay->GetPlayState() != CReplayMgr::STATE_RECORDING || !replay->AreWindowActionOptionsOn())
        return;
    uint8_t record[kWindowClosedRecordLength] = {};
    const uint16_t head[3] = {CReplayMgr::kUiActionPacket, kSubCodeWindowClosed, kWindowClosedRecordLength};
    for (int i = 0; i < 3; ++i) {
        record[i * 2] = static_cast<uint8_t>(head[i] & 0xFF);
        record[i * 2 + 1] = static_cast<uint8_t>(head[i] >> 8);
    }
    for (int i = 0; i < 4; ++i) record[6 + i] = static_cast<uint8_t>(static_cast<uint32_t>(id) >> (8 * i));
    replay->RecordPacket(sizeof record, record, CReplayMgr::STAMP_TIMED);
}

bool UIWindowMgr::CloseWindow(int32_t id, UIWindow* window) {
    if (!window) return false;
    PostDelete(window);
    m_byId.erase(id);
    return true;
}

bool UIWindowMgr::DeleteWindowById(int32_t id, UIWindow* window) {
    auto closeOther = [this](int32_t other) { return DeleteWindow(other); };
    auto storeFirst = [&] {
        if (window) window->StoreInfo();
        return CloseWindow(id, window);
    };
    // A closed window of these kinds is not shown again at the next start.
    switch (id) {
        case 8: case 10: case 11: case 34: case 37: case 40: case 114: case 126: case 321:
            if (window) m_layouts->ClearShown(id);
            break;
        default: break;
    }
    // The inventory's new marks are seen once it closes.
    if (auto* inventory = dynamic_cast<UIItemWnd*>(window); inventory && id == UIItemWnd::kWindowId)
        inventory->ClearNewMarks(0);
    switch (id) {
        case 1:
            // Closed by hand, the chat window stays closed at the next start.
            if (window) {
                closeOther(kComboBoxPopup);
                m_layouts->options.chatShow = 0;
            }
            return CloseWindow(id, window);
        case 46:
            if (window) m_skillDescribeShown = 0;
            return CloseWindow(id, window);
        case 276:
            if (window) m_roundTooltipShown = 0;
            return CloseWindow(id, window);
        case 12:
        case 234: {
            // The item collection and its comparison close together.
            const bool closed = CloseWindow(id, window);
            if (closed) DeleteWindow(id == 12 ? 234 : 12);
            // The tool tip of the item's move restrictions goes with it.
            if (closed) DeleteWindow(276);
            return closed;
        }
        case 82:
        case 250: {
            // The card's comparison goes with the card's window.
            const bool closed = CloseWindow(id, window);
            if (closed && id == 82) DeleteWindow(250);
            if (closed) DeleteWindow(276);
            return closed;
        }
        case 23: case 24: case 25:
            if (window) SendModeMsg(kModeMsgShopClosed);
            return CloseWindow(id, window);
        case 146: case 147: case 148: case 149: case 150: case 151: case 152: case 309: {
            // A kind window's box in the storage is unchecked with it.
            const bool closed = CloseWindow(id, window);
            if (auto* storage = dynamic_cast<UIItemStoreWnd*>(GetWindow(UIItemStoreWnd::kWindowId)); closed && storage)
                storage->SetKindCheck(UIItemStoreSubWnd::KindOfWindow(id), 0);
            return closed;
        }
        case 34: {
            const bool closed = CloseWindow(id, window);
            if (closed) {
                closeOther(53);
                closeOther(68);
                PostDeleteDraggedPartyWnd();
            }
            return closed;
        }
        case 37:
            if (window) closeOther(46);
            return CloseWindow(id, window);
        case 41:
            if (window) closeOther(42);
            return CloseWindow(id, window);
        case 59: {
            bool any = false;
            for (int32_t guild = 60; guild <= 66; ++guild) {
                UIWindow* guildWindow = GetWindow(guild);
                if (!guildWindow) continue;
                guildWindow->StoreInfo();
                any = CloseWindow(guild, guildWindow) || any;
            }
            closeOther(kComboBoxPopup);
            return any;
        }
        case 286:
            // Closed by the player: not made again with the basic window.
            if (window) m_macroReporterFlag = 0;
            return CloseWindow(id, window);
        case 60: case 61: case 62: case 63: case 64: case 65: case 66:
        case 130: case 131: case 212: case 237: case 323: case 324: case 345:
            return storeFirst();
        case 69: {
            // Closed as by id 34 itself (its last rectangle is kept, it stops
            // being the active window); the dragged party-member window goes
            // even when no messenger was open.
            if (UIWindow* messenger = GetWindow(34)) messenger->StoreInfo();
            const bool closed = DeleteWindow(34);
            PostDeleteDraggedPartyWnd();
            return closed;
        }
        case 79: case 80: case 81: case 85: case 107: case 111:
            // Closed when present, yet reported as not closed.
            CloseWindow(id, window);
            return false;
        case 90: {
            const bool closed = CloseWindow(id, window);
            if (closed) SendModeMsg(kModeMsgPetEggChoice, -1);
            return closed;
        }
        case 174:
            if (window) closeOther(175);
            return CloseWindow(id, window);
        case kWorldMapWindow: {
            const bool closed = CloseWindow(id, window);
            if (closed) RelayoutNaviAfterWorldMap();
            return closed;
        }
        case 207:
            // The making form and the settings window share one place: closing
            // either closes both. The form is a window of its own here, so it
            // goes too (else it stayed drawn, out of reach by its id).
            closeOther(53);
            CloseWindow(id, window);
            return true;
        case 255:
            if (window) SendModeMsg(kModeMsgPaidShopClosed);
            return CloseWindow(id, window);
        case 256:
            if (window) SendGameModeMsg(kModeMsgPaidShopClosed);
            return CloseWindow(id, window);
        case 263: {
            const bool closed = CloseWindow(id, window);
            if (closed && closeOther(262))
                if (UIWindow* menu = GetWindow(kMenuIconWindow)) menu->SendMsg(nullptr, windowmsg::CONTROL_COMMAND, 270, 460);
            return closed;
        }
        case 264:
            // An unsent mail's items go back to the inventory.
            if (window) {
                SendIdOnlyRequest(kReqMailComposeClosed);
                if (CClientData* data = InstanceCClientData()) {
                    data->ReturnMailAttachItems();
                    data->ClearMailAttachItems();
                }
            }
            return CloseWindow(id, window);
        case 265:
            // The read mail's items leave the attachment slots with it.
            if (window)
                if (CClientData* data = InstanceCClientData()) data->ClearMailAttachItems();
            return CloseWindow(id, window);
        case 269:
            if (window) {
                SendIdOnlyRequest(kReqRouletteClosed);
                if (CRoulletteMgr* roulette = InstanceCRoulletteMgr()) roulette->Reset();
            }
            return CloseWindow(id, window);
        case 137:
            // The dungeon is over for this client: its state and the flag that
            // brings the window back after a map change go with it.
            if (window) {
                if (CClientData* data = InstanceCClientData()) memorialdungeon::ResetMemorialDungeonState(*data);
                m_memorialFlag = 0;
            }
            return CloseWindow(id, window);
        case 181:
            // Closed for good: the search is forgotten (so the window is not
            // made again after the next map change).
            if (window) {
                if (CClientData* data = InstanceCClientData()) data->ClearSelectionState();
                m_storeSearchFlag = 0;
            }
            return CloseWindow(id, window);
        case 164:
            // Closed by id, the party search is not made again after a map change.
            if (window)
                if (CClientData* data = InstanceCClientData()) data->m_partyBooking.bookingWindowShown = 0;
            return CloseWindow(id, window);
        case 285:
            // The detector's answer field goes with it.
            if (window) m_macroDetectorAnswer = nullptr;
            return CloseWindow(id, window);
        case 305:
            if (window) closeOther(kComboBoxPopup);
            return CloseWindow(id, window);
        case 318: {
            const bool closed = CloseWindow(id, window);
            if (closed) SendIdOnlyRequest(kReqCashShopClosed);
            return closed;
        }
        case 335:
            if (window) SendModeMsg(kModeMsgBarterClosed);
            return CloseWindow(id, window);
        case 341: {
            const bool closed = CloseWindow(id, window);
            if (closed) DeleteWindow(342);
            return closed;
        }
        case 342: {
            if (window) SendModeMsg(kModeMsgBarterExClosed);
            const bool closed = CloseWindow(id, window);
            if (closed) DeleteWindow(341);
            return closed;
        }
        default: return CloseWindow(id, window);
    }
}
