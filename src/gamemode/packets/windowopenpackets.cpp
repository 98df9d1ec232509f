// Windows the server opens or answers: the mileage and second-costume
// windows, a window opened by kind (bank, styling shop, captcha and report
// windows, a tip, a quest, the attendance window), the attendance answer,
// the NPC dialog's clearing, the warp choice and the warp list shown, the
// styling shop's result, and the roulette's board, prizes, spins, claims and
// coins. Also the marks the server keeps on the game mode's lists: the NPC
// marks shown on the mini-map window and over the NPCs' heads, the marked
// actors whose names get their own colour, and the two related accounts the
// status window shows.
#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/bytereader.h"
#include "base/filetime.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/clientdatatypes.h"
#include "contents/roulette/roulettemgr.h"
#include "gamemode/chatoutput.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamemodemsgs.h"
#include "gamemode/gamemoderecords.h"
#include "gamemode/gamepackets.h"
#include "gamemode/packets/chatpacketfields.h"
#include "network/connection.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/launcherwindowsupport.h"
#include "ui/windows/uimemorialdunwnd.h"
#include "ui/windows/uiroulettewnd.h"
#include "ui/windows/uistatuswnd.h"

// ---- The roulette ----

namespace {

constexpr uint32_t kRouletteRefusal = 0x6464FF, kRouletteSpinRefusal = 0x64FFFF;
constexpr uint16_t kRoulettePrizeListRequest = 0x0A1B;
constexpr size_t kRoulettePrizeListStart = 8, kRoulettePrizeEntrySize = 12, kRoulettePrizeCount = 42;
constexpr uint8_t kRouletteNoPlace = 255;

UIWindowMgr* RouletteWindows() { return InstanceUIWindowMgr(); }

void RouletteChat(int32_t msgId, uint32_t colour) {
    if (UIWindowMgr* windows = RouletteWindows())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(msgId)), colour);
}

void MakeRouletteWindow() {
    UIWindowMgr* windows = RouletteWindows();
    if (windows && !windows->GetWindow(UIRoulletteWnd::kWindowId)) windows->MakeWindow(UIRoulletteWnd::kWindowId);
}

struct RouletteCoins {
    int32_t first = 0, second = 0, third = 0;
    void Store(CRoulletteMgr& roulette) const {
        roulette.m_firstCoins = first;
        roulette.m_secondCoins = second;
        roulette.m_thirdCoins = third;
    }
};

RouletteCoins ReadCoins(ByteReader& reader) {
    RouletteCoins coins;
    coins.first = static_cast<int32_t>(reader.U32());
    coins.second = static_cast<int32_t>(reader.U32());
    coins.third = static_cast<int32_t>(reader.U32());
    return coins;
}

}  // namespace

// 0x0A1A: the player's board: row, won place (255: none), extra item, coins.
void RecvRouletteInfo(CGameMode&, const GamePacketArgs& args) {
    const std::span<const uint8_t> packet = args.packet;
    ByteReader reader(packet);
    reader.Skip(2);
    const uint8_t result = reader.U8();
    const uint32_t wheelValue = reader.U32();
    const uint8_t row = reader.U8();
    const uint8_t place = reader.U8();
    const auto extraItem = static_cast<int32_t>(reader.U32());
    const RouletteCoins coins = ReadCoins(reader);
    CRoulletteMgr* roulette = InstanceCRoulletteMgr();
    if (packet.size() < 3 || !roulette) return;
    if (result == 1) RouletteChat(2632, kRouletteRefusal);
    if (result != 0 || reader.Failed()) return;
    roulette->m_wheelValue = wheelValue;
    roulette->m_row = row;
    roulette->SetExtraItem(extraItem);
    coins.Store(*roulette);
    roulette->SetPrize(place, place != kRouletteNoPlace, false);
    if (place != kRouletteNoPlace)
        roulette->PlaceHighlight(CRoulletteMgr::HighlightX(row + place), CRoulletteMgr::HighlightY(row),
                                 CRoulletteMgr::ScreenOffsetX(), CRoulletteMgr::ScreenOffsetY());
    if (roulette->m_prizes.empty()) {
        uint8_t request[2] = {static_cast<uint8_t>(kRoulettePrizeListRequest),
                                    static_cast<uint8_t>(kRoulettePrizeListRequest >> 8)};
        InstanceCTevConnection().SendPacket(CTevConnection::GetPacketSize(kRoulettePrizeListRequest), request);
        return;
    }
    MakeRouletteWindow();
}

// 0x0A1C: the 42 prizes of the board, row by row. A list cut short gives
// only its whole entries.
void RecvRoulettePrizeTable(CGameMode&, const GamePacketArgs& args) {
    const std::span<const uint8_t> packet = args.packet;
    CRoulletteMgr* roulette = InstanceCRoulletteMgr();
    if (!roulette || packet.size() < kRoulettePrizeListStart) return;
    const size_t whole = (packet.size() - kRoulettePrizeListStart) / kRoulettePrizeEntrySize;
    for (size_t i = 0; i < std::min(whole, kRoulettePrizeCount); ++i) {
        ByteReader entry(packet.subspan(kRoulettePrizeListStart + i * kRoulettePrizeEntrySize, kRoulettePrizeEntrySize));
        const int16_t row = entry.I16();
        const int16_t position = entry.I16();
        const uint32_t itemId = entry.U32();
        const uint16_t count = entry.U16();
        roulette->AddPrizeItem(row, position, itemId, static_cast<int16_t>(count));
    }
    roulette->SetExtraItem(roulette->m_extraItemId);
    if (roulette->m_won) roulette->SetPrize(roulette->m_prizePosition, true, false);
    MakeRouletteWindow();
}

// 0x0A1E: the server let the roulette go (0) or kept it (1).
void RecvRouletteClose(CGameMode&, const GamePacketArgs& args) {
    const std::span<const uint8_t> packet = args.packet;
    ByteReader reader(packet);
    reader.Skip(2);
    const uint8_t result = reader.U8();
    CRoulletteMgr* roulette = InstanceCRoulletteMgr();
    if (reader.Failed() || !roulette) return;
    if (result == 1) RouletteChat(2633, kRouletteRefusal);
    if (result != 0) return;
    roulette->Reset();
    UIWindowMgr* windows = RouletteWindows();
    if (windows && windows->GetWindow(UIRoulletteWnd::kWindowId)) windows->DeleteWindow(UIRoulletteWnd::kWindowId);
}

// 0x0A20: a spin's outcome (0, and 3 for the last prize of the climb) or a
// refusal, after which another spin may be asked for.
void RecvRouletteSpinResult(CGameMode&, const GamePacketArgs& args) {
    const std::span<const uint8_t> packet = args.packet;
    ByteReader reader(packet);
    reader.Skip(2);
    const uint8_t result = reader.U8();
    const uint16_t row = reader.U16();
    const uint16_t place = reader.U16();
    const auto extraItem = static_cast<int32_t>(reader.U32());
    const RouletteCoins coins = ReadCoins(reader);
    CRoulletteMgr* roulette = InstanceCRoulletteMgr();
    if (!roulette || packet.size() < 3) return;
    int32_t refusal = 0;
    switch (result) {
        case 0:
        case 3:
            if (reader.Failed()) return;
            roulette->m_row = row;
            roulette->SetExtraItem(extraItem);
            coins.Store(*roulette);
            roulette->SetPrize(place, false, result == 3);
            roulette->StartSpin(CRoulletteMgr::kSpinStartX, CRoulletteMgr::HighlightY(row),
                                CRoulletteMgr::ScreenOffsetX(), CRoulletteMgr::ScreenOffsetY());
            return;
        case 1: refusal = 2634; break;
        case 2: refusal = 2635; break;
        case 4: refusal = 2693; break;
        case 5: refusal = 2700; break;
        default: return;
    }
    RouletteChat(refusal, kRouletteSpinRefusal);
    if (UIWindowMgr* windows = RouletteWindows()) windows->SetRoulletteWndReady();
}

// 0x0A22: the won prize was handed over (0) or refused (1 to 3).
void RecvRouletteItemResult(CGameMode&, const GamePacketArgs& args) {
    const std::span<const uint8_t> packet = args.packet;
    ByteReader reader(packet);
    reader.Skip(2);
    const uint8_t result = reader.U8();
    const auto extraItem = static_cast<int32_t>(reader.U32());
    CRoulletteMgr* roulette = InstanceCRoulletteMgr();
    if (reader.Failed() || !roulette) return;
    if (result >= 1 && result <= 3) RouletteChat(2635 + result, kRouletteRefusal);
    if (result != 0) return;
    roulette->SetExtraItem(extraItem);
    roulette->SetPrize(0, false, false);
    roulette->Reset();
    if (UIWindowMgr* windows = RouletteWindows()) windows->RefreshRoulletteWnd();
}

// 0x0A33: one coin count changed.
void RecvRouletteCounter(CGameMode&, const GamePacketArgs& args) {
    const std::span<const uint8_t> packet = args.packet;
    ByteReader reader(packet);
    reader.Skip(2);
    const uint8_t kind = reader.U8();
    const auto value = static_cast<int32_t>(reader.U32());
    CRoulletteMgr* roulette = InstanceCRoulletteMgr();
    if (reader.Failed() || !roulette) return;
    if (kind == 0) roulette->m_firstCoins = value;
    if (kind == 1) roulette->m_secondCoins = value;
    if (kind == 2) roulette->m_thirdCoins = value;
    if (UIWindowMgr* windows = RouletteWindows()) windows->RefreshRoulletteWnd();
}

// ---- The memorial dungeon ----

namespace {

namespace md = memorialdungeon;
constexpr uint32_t kMemorialChatColour = 0x64FFFF;
constexpr int32_t kMemorialEndedMsg = 1345, kMemorialResultMsgBase = 1345, kMemorialDisconnectMsg = 1349;
constexpr int32_t kMemorialLayoutMsg = UIMemorialDunWnd::kLayoutMsg;
// The game mode's message that leaves for the login screen, and the box's
// answer that stays.
constexpr int32_t kMemorialLeaveMsg = 141, kMemorialStayAnswer = 253;

// The dungeon's name: at most its 61-byte field, up to its first zero.
std::string MemorialName(std::span<const uint8_t> packet) { return ChatPacketField(packet, 2, md::kNameField); }

void MakeMemorialWindow(UIWindowMgr& windows) {
    if (UIWindow* dungeon = windows.MakeWindow(md::kWindowId)) dungeon->SendMsg(nullptr, kMemorialLayoutMsg);
}

void EndMemorialWindow(UIWindowMgr& windows, int32_t msgId) {
    windows.DeleteWindow(md::kWindowId);
    if (msgId != 0) PrintChatLine(MsgStr(msgId), kMemorialChatColour, 0);
}

// The state by the enter-by time: ready while it is set, else open.
int32_t MemorialStateFor(uint32_t enterBy) { return enterBy != 0 ? md::kReady : md::kOpen; }

}  // namespace

// 0x02CB: the party's dungeon is reserved; the window shows the waiting number.
void RecvDungeonReserved(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(63);
    const int16_t number = reader.I16();
    CClientData* data = InstanceCClientData();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (reader.Failed() || !data || !windows) return;
    md::Name(*data) = MemorialName(args.packet);
    md::WaitingNumber(*data) = number;
    md::StateOf(*data) = md::kWaiting;
    MakeMemorialWindow(*windows);
}

// 0x02CC: a new waiting number; a negative one ends the reservation.
void RecvDungeonWaiting(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const int16_t number = reader.I16();
    CClientData* data = InstanceCClientData();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (reader.Failed() || !data || !windows) return;
    md::WaitingNumber(*data) = number;
    UIWindow* dungeon = windows->GetWindow(md::kWindowId);
    if (!dungeon) return;
    if (number < 0) {
        EndMemorialWindow(*windows, kMemorialEndedMsg);
        return;
    }
    md::StateOf(*data) = md::kWaiting;
    dungeon->SendMsg(nullptr, kMemorialLayoutMsg);
}

// 0x02CD: the dungeon stands: its name, its destroy time and its enter-by time.
void RecvDungeonInfo(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(63);
    const uint32_t destroy = reader.U32();
    const uint32_t enterBy = reader.U32();
    CClientData* data = InstanceCClientData();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (reader.Failed() || !data || !windows) return;
    md::Name(*data) = MemorialName(args.packet);
    md::SetDestroyTime(*data, destroy);
    md::SetEnterByTime(*data, enterBy);
    const int32_t state = MemorialStateFor(enterBy);
    const bool changed = state != md::StateOf(*data);
    md::StateOf(*data) = state;
    if (changed || enterBy != 0 || md::WindowFlag(*windows)) MakeMemorialWindow(*windows);
}

// 0x02CE: the dungeon's news: 0 a new enter-by time, 1 to 3 its end with a
// line, any other its end without one.
void RecvDungeonNotice(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint32_t code = reader.U32();
    const uint32_t enterBy = reader.U32();
    CClientData* data = InstanceCClientData();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (reader.Failed() || !data || !windows) return;
    md::SetEnterByTime(*data, enterBy);
    const int32_t state = MemorialStateFor(enterBy);
    const bool changed = state != md::StateOf(*data);
    md::StateOf(*data) = state;
    if (code != 0) {
        EndMemorialWindow(*windows, code <= 3 ? kMemorialResultMsgBase + static_cast<int32_t>(code) : 0);
        return;
    }
    if (changed || enterBy != 0 || md::WindowFlag(*windows)) MakeMemorialWindow(*windows);
}

// 0x02D5: the server ends the dungeon's connection: the player is told and
// goes back to the login screen unless the box keeps him.
void RecvDungeonDisconnect(CGameMode& mode, const GamePacketArgs&) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows || !windows->GetWindow(md::kWindowId)) return;
    windows->DeleteWindow(md::kWindowId);
    InstanceCTevConnection().Disconnect();
    const int32_t answer =
        windows->ShowModalMessageBox(MsgStr(kMemorialDisconnectMsg), 0, 1, 0, 0, kGameBoxCaption, 280, 120, 0);
    if (answer != kMemorialStayAnswer) mode.SendMsg(kMemorialLeaveMsg);
}

// ---- Marks ----

namespace {

// The kind that takes an NPC's mark away; its cell is then kept as (-1, -1).
constexpr uint16_t kRemovedNpcMark = 9999;
constexpr size_t kRelationNameBytes = 24;

}  // namespace

// 0x0446: an NPC's mark. Every mark with a value goes to the mini-map window
// again, which shows each once.
void RecvNpcMark(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint32_t npcId = reader.U32();
    const uint16_t x = reader.U16();
    const uint16_t y = reader.U16();
    const uint16_t kind = reader.U16();
    const uint16_t value = reader.U16();
    if (reader.Failed()) return;
    MapMark& mark = mode.m_mapMarks[static_cast<int32_t>(npcId)];
    const bool removed = kind == kRemovedNpcMark;
    mark.x = removed ? -1 : x;
    mark.y = removed ? -1 : y;
    mark.kind = kind;
    mark.value = value;
    mode.SendQuestMarksToMiniMap();
}

// 0x0220: an actor marked (on) or no longer marked (off).
void RecvActorMark(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint32_t actorId = reader.U32();
    const uint32_t on = reader.U32();
    if (reader.Failed()) return;
    std::vector<uint32_t>& marked = mode.m_listedAccountIds;
    const auto it = std::find(marked.begin(), marked.end(), actorId);
    if (on != 0) {
        if (it == marked.end()) marked.push_back(actorId);
    } else if (it != marked.end()) {
        marked.erase(it);
    }
}

// 0x021F: the two related accounts, their names and the date.
void RecvRelationInfo(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    RELATION_INFO relation;
    relation.firstId = reader.U32();
    relation.secondId = reader.U32();
    relation.firstName = reader.FixedString(kRelationNameBytes);
    relation.secondName = reader.FixedString(kRelationNameBytes);
    const uint64_t fileTime = reader.U64();
    CClientData* data = InstanceCClientData();
    if (reader.Failed() || !data) return;
    relation.date = CalendarOfFileTime(fileTime);
    data->m_relationInfo = std::move(relation);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (UIWindow* status = windows ? windows->GetWindow(UIStatusWnd::kWindowId) : nullptr)
        status->SendMsg(nullptr, UIStatusWnd::MSG_PLACE_BUTTONS);
}

namespace {

constexpr int32_t kOpenSayDialogWnd = 16, kOpenChooseWarpWnd = 39, kOpenBankWnd = 251, kOpenSecondCostumeWnd = 259;
constexpr int32_t kOpenMileageWnd = 267, kOpenStylingShopWnd = 281, kOpenCaptchaRegisterWnd = 284;
constexpr int32_t kOpenSaleToolWnd = 252;
constexpr int32_t kOpenMacroReporterWnd = 286, kOpenShowWarpWnd = 308, kOpenAttendanceWnd = 328;
constexpr int32_t kOpenValuesMsg = 34, kOpenDialogClearMsg = 75, kOpenWarpCodeMsg = 59, kOpenWarpPlaceMsg = 27;
// A warp name is a 16-byte field of which 15 bytes count.
constexpr size_t kOpenWarpNameSize = 16, kOpenWarpNameBytes = 15;
constexpr size_t kOpenWarpListNamesAt = 6, kOpenWarpShownNamesAt = 4;
constexpr uint16_t kOpenStylingShopClose = 0x0A48;

UIWindow* OpenMake(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->MakeWindow(id) : nullptr;
}

UIWindow* OpenFind(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->GetWindow(id) : nullptr;
}

// The names of 16 bytes from `at` to the packet's end, in order; a partial
// last name does not count.
std::vector<std::string> OpenWarpNames(std::span<const uint8_t> packet, size_t at) {
    std::vector<std::string> names;
    for (size_t offset = at; offset + kOpenWarpNameSize <= packet.size(); offset += kOpenWarpNameSize)
        names.push_back(ChatPacketField(packet, offset, kOpenWarpNameBytes));
    return names;
}

// 0x0A15: the mileage window with its flag and three values.
void RecvMileageInfo(CGameMode&, const GamePacketArgs& args) {
    if (args.packet.size() < 12) return;
    UIWindow* mileage = OpenMake(kOpenMileageWnd);
    if (!mileage) return;
    const auto c = static_cast<int8_t>(ChatPacketU8(args.packet, 3));
    mileage->SendMsg(nullptr, kOpenValuesMsg, ChatPacketU8(args.packet, 2) != 0 ? 1 : 0, ChatPacketU32(args.packet, 4),
                     ChatPacketU32(args.packet, 8), c);
}

// 0x09B5: the bargain sale tool opens, or closes when it is open.
void RecvToggleSaleTool(CGameMode&, const GamePacketArgs&) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    if (windows->GetWindow(kOpenSaleToolWnd))
        windows->DeleteWindow(kOpenSaleToolWnd);
    else
        windows->MakeWindow(kOpenSaleToolWnd);
}

// 0x0A02: the second costume window.
void RecvSecondCostumeOpen(CGameMode&, const GamePacketArgs&) { OpenMake(kOpenSecondCostumeWnd); }

// 0x0AE2: a window opened by kind; quest, tip and attendance links in texts
// take the same way.
void RecvOpenUi(CGameMode& mode, const GamePacketArgs& args) {
    const auto kind = static_cast<int32_t>(args[0].value);
    const auto value = static_cast<int32_t>(args[1].value);
    switch (kind) {
        case 0:
            if (!OpenFind(kOpenBankWnd)) launcherwindows::SendBankRequest();
            return;
        case 1:
            if (!OpenFind(kOpenStylingShopWnd)) OpenMake(kOpenStylingShopWnd);
            return;
        case 2: OpenMake(kOpenCaptchaRegisterWnd); return;
        case 3: OpenMake(kOpenMacroReporterWnd); return;
        case 5: case 6: case 7: mode.ShowContentWindow(kind, value); return;
        default: return;
    }
}

// 0x0AF0: the attendance answer: a day's stamp, or the end of the event.
void RecvAttendanceResult(CGameMode&, const GamePacketArgs& args) {
    const int64_t kind = args[0].value;
    const auto value = static_cast<uint32_t>(args[1].value);
    if (kind == 0) {
        if (UIWindow* attendance = OpenFind(kOpenAttendanceWnd))
            attendance->SendMsg(nullptr, kOpenValuesMsg, static_cast<intptr_t>(value) * 10 + 1);
    } else if (kind == 1) {
        PrintChatLine(MsgStr(3472), kChatRed);
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kOpenAttendanceWnd);
    }
}

// 0x08D6: the NPC dialog's text is cleared.
void RecvDialogClear(CGameMode&, const GamePacketArgs&) {
    if (UIWindow* dialog = OpenFind(kOpenSayDialogWnd)) dialog->SendMsg(nullptr, kOpenDialogClearMsg);
}

// 0x0ABE: the warp choice made afresh with its request code, the places
// that have a name, and the way out.
void RecvWarpList(CGameMode&, const GamePacketArgs& args) {
    if (args.packet.size() < kOpenWarpListNamesAt) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    windows->DeleteWindow(kOpenChooseWarpWnd);
    UIWindow* choice = windows->MakeWindow(kOpenChooseWarpWnd);
    if (!choice) return;
    choice->SendMsg(nullptr, kOpenWarpCodeMsg, ChatPacketU16(args.packet, 4));
    for (const std::string& name : OpenWarpNames(args.packet, kOpenWarpListNamesAt))
        if (!name.empty()) choice->SendMsg(nullptr, kOpenWarpPlaceMsg, reinterpret_cast<intptr_t>(name.c_str()));
    choice->SendMsg(nullptr, kOpenWarpPlaceMsg, reinterpret_cast<intptr_t>("cancel"));
}

// 0x0ABF: the warp list shown afresh with the names that are not empty.
void RecvWarpDisplayList(CGameMode&, const GamePacketArgs& args) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    windows->DeleteWindow(kOpenShowWarpWnd);
    UIWindow* list = windows->MakeWindow(kOpenShowWarpWnd);
    if (!list) return;
    for (const std::string& name : OpenWarpNames(args.packet, kOpenWarpShownNamesAt))
        if (!name.empty()) list->SendMsg(nullptr, kOpenValuesMsg, reinterpret_cast<intptr_t>(name.c_str()));
}

// 0x0A47: the styling shop's result: done (the shop closes), or refused.
void RecvStylingShopResult(CGameMode&, const GamePacketArgs& args) {
    if (args.packet.size() < 3) return;
    const uint8_t result = args.packet[2];
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (result == 0) {
        uint8_t request[2] = {static_cast<uint8_t>(kOpenStylingShopClose & 0xFF),
                              static_cast<uint8_t>(kOpenStylingShopClose >> 8)};
        if (CTevConnection::GetPacketSize(kOpenStylingShopClose) == static_cast<int>(sizeof request))
            InstanceCTevConnection().SendPacket(sizeof request, request);
        if (!windows) return;
        windows->ShowModalMessageBox(MsgStr(2836), 0, 1, 1, 0, kGameBoxCaption, 280, 120, 0);
        windows->DeleteWindow(kOpenStylingShopWnd);
    } else if ((result == 1 || result == 2) && windows) {
        windows->ShowModalMessageBox(MsgStr(1575), 0, 1, 1, 0, kGameBoxCaption, 280, 120, 0);
    }
}

constexpr GameHandlerRoutine kWindowOpenHandlers[] = {
    {"RecvRouletteInfo", RecvRouletteInfo},
    {"RecvRoulettePrizeTable", RecvRoulettePrizeTable},
    {"RecvRouletteClose", RecvRouletteClose},
    {"RecvRouletteSpinResult", RecvRouletteSpinResult},
    {"RecvRouletteItemResult", RecvRouletteItemResult},
    {"RecvRouletteCounter", RecvRouletteCounter},
    {"RecvMileageInfo", RecvMileageInfo},
    {"RecvSecondCostumeOpen", RecvSecondCostumeOpen},
    {"RecvToggleSaleTool", RecvToggleSaleTool},
    {"RecvOpenUi", RecvOpenUi},
    {"RecvAttendanceResult", RecvAttendanceResult},
    {"RecvDialogClear", RecvDialogClear},
    {"RecvWarpList", RecvWarpList},
    {"RecvWarpDisplayList", RecvWarpDisplayList},
    {"RecvStylingShopResult", RecvStylingShopResult},
    {"RecvDungeonReserved", RecvDungeonReserved},
    {"RecvDungeonWaiting", RecvDungeonWaiting},
    {"RecvDungeonInfo", RecvDungeonInfo},
    {"RecvDungeonNotice", RecvDungeonNotice},
    {"RecvDungeonDisconnect", RecvDungeonDisconnect},
    {"RecvNpcMark", RecvNpcMark},
    {"RecvActorMark", RecvActorMark},
    {"RecvRelationInfo", RecvRelationInfo},
};

}  // namespace

std::span<const GameHandlerRoutine> WindowOpenHandlerRoutines() { return kWindowOpenHandlers; }
