// The outcomes of item operations started at an NPC or with a skill:
// refining, a card put into equipment, producing, a weapon upgrade, more
// inventory room, another player's refine, the rental-time notices, and the
// package test's text file of what a package held.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/bytereader.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/packets/itempacketlines.h"
#include "platform/clock.h"
#include "platform/plainfile.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

// The handler operations of this file (the packet id table reaches them
// through the routines at the end).
void RecvRefineResult(CGameMode& mode, std::span<const uint8_t> packet);
void RecvCardInsertResult(CGameMode& mode, std::span<const uint8_t> packet);
void RecvProduceResult(CGameMode& mode, std::span<const uint8_t> packet);
void RecvUpgradeResult(CGameMode& mode, std::span<const uint8_t> packet);
void RecvRefineAnnounce(CGameMode& mode, const std::string& name, uint32_t itemId, int32_t level, int32_t success);
void RecvInventoryExpansion(CGameMode& mode, std::span<const uint8_t> packet);
void RecvRentalTimeLeft(CGameMode& mode, std::span<const uint8_t> packet);
void RecvRentalExpired(CGameMode& mode, std::span<const uint8_t> packet);
void RecvPackageItemTest(CGameMode& mode, std::span<const uint8_t> packet);

namespace {

constexpr int32_t kRefineWnd = 295;
enum : int32_t { kRefineStateMsg = 2 };
constexpr uint32_t kResultGood = 0xFFFF00, kResultBad = 0x0000FF, kRentalColour = 0x00FFFF,
                   kAnnounceColour = 0x62B0FF, kUpgradeSoSo = 0xCDCD00, kUpgradeLost = 0xC8C8FF;
// The player's message that stops one of its effects.
constexpr int32_t kStopEffectMsg = 109;
// The yes/no box's answer and the game mode's answers to the inventory offer.
constexpr int32_t kBoxYes = 171, kExpandYesMsg = 311, kExpandNoMsg = 312;
constexpr int32_t kInventoryBase = 100, kInventoryStep = 10;
// The rental texts are held in 260 bytes.
constexpr size_t kRentalTextBytes = 259;
// "메시지", the caption of the boxes.
constexpr const char* kResultBoxCaption = "\xb8\xde\xbd\xc3\xc1\xf6";
// The package test's folder.
constexpr const char* kPackageFolder = "PackageItemTest";

std::string IdentifiedName(int32_t itemId) {
    ITEM_RECORD item;
    item.SetItemId(itemId);
    item.isIdentified = 1;
    return item.GetItemName();
}

std::string FullIdentifiedName(int32_t itemId, int32_t refine) {
    ITEM_RECORD item;
    item.SetItemId(itemId);
    item.isIdentified = 1;
    item.refiningLevel = refine;
    return itempackets::FullName(item);
}

CGameActor* Player(CGameMode& mode) { return mode.m_world ? mode.m_world->m_player : nullptr; }

void LaunchOnPlayer(CGameMode& mode, int32_t effectId) {
    if (CGameActor* player = Player(mode)) player->LaunchEffect(effectId, C3dVector{}, 0.0f);
}

// A line in the chat window and in its second list.
void RentalLine(const std::string& text) {
    std::string line = text.substr(0, kRentalTextBytes);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    windows->SendMsg(UIWindowMgr::MSG_OPEN_CHAT);
    windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(line.c_str()), kRentalColour, 0);
    windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE_ALT, reinterpret_cast<intptr_t>(line.c_str()), kRentalColour, 0);
}

void StoreRefine(CClientData& data, int16_t index, int16_t level) {
    if (!data.HasInventoryIndex(index)) return;
    ITEM_RECORD item = data.GetInventoryItemByIndex(index);
    item.refiningLevel = level;
    data.SetInventoryItem(item, true);
}

// A package's name made safe for a file name: no folders, no drive marks.
std::string SafeFileStem(std::string name) {
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) c = '_';
    for (size_t at = name.find(".."); at != std::string::npos; at = name.find("..")) name.replace(at, 2, "__");
    return name.empty() ? std::string("_") : name;
}

}  // namespace

// 0x0188: a refine's result; the level is stored either way.
void RecvRefineResult(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const int16_t result = reader.I16();
    const int16_t index = reader.I16();
    const int16_t level = reader.I16();
    CClientData* data = InstanceCClientData();
    if (reader.Failed() || !data) return;
    StoreRefine(*data, index, level);
    if (UIWindow* refine = InstanceUIWindowMgr() ? InstanceUIWindowMgr()->GetWindow(kRefineWnd) : nullptr) {
        if (result >= 0 && result <= 3) refine->SendMsg(nullptr, kRefineStateMsg, 2, result + 3);
        return;
    }
    switch (result) {
        case 0: LaunchOnPlayer(mode, 154); itempackets::ChatLineMsg(498, kResultGood, 0); break;
        case 1: LaunchOnPlayer(mode, 155); itempackets::ChatLineMsg(499, kResultGood, 0); break;
        case 2: LaunchOnPlayer(mode, 155); itempackets::ChatLineMsg(1537, kResultGood, 0); break;
        default: break;
    }
    StoreRefine(*data, index, level);
}

// 0x017D: a card went into equipment (0) or not (1). Full equipment keeps
// its cards; the card is still used up.
void RecvCardInsertResult(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const int16_t equipIndex = reader.I16();
    const int16_t cardIndex = reader.I16();
    const uint8_t result = reader.U8();
    CClientData* data = InstanceCClientData();
    if (reader.Failed() || !data) return;
    if (result == 1) itempackets::ChatLineMsg(494, kResultBad, 0);
    if (result != 0) return;
    itempackets::ChatLineMsg(493, kResultGood, 0);
    if (!data->HasInventoryIndex(cardIndex) || !data->HasInventoryIndex(equipIndex)) return;
    const ITEM_RECORD card = data->GetInventoryItemByIndex(cardIndex);
    ITEM_RECORD equipment = data->GetInventoryItemByIndex(equipIndex);
    int32_t* free = std::find(std::begin(equipment.slot), std::end(equipment.slot), 0);
    if (free != std::end(equipment.slot)) *free = card.GetItemId();
    data->RemoveInventoryItem(cardIndex, 1);
    data->SetInventoryItem(equipment, true);
}

// 0x018F: a production's effect on the player; the later ones start anew.
void RecvProduceResult(CGameMode& mode, std::span<const uint8_t> packet) {
    static constexpr int32_t kEffects[] = {154, 155, 305, 306, 1015, 1016, 1017, 1018};
    ByteReader reader(packet);
    reader.Skip(2);
    const int16_t result = reader.I16();
    if (reader.Failed() || result < 0 || result > 7) return;
    const int32_t effect = kEffects[result];
    CGameActor* player = Player(mode);
    if (!player) return;
    if (result >= 2 && player->HasEffect(effect))
        player->SendMsg(nullptr, kStopEffectMsg, effect);
    player->LaunchEffect(effect, C3dVector{}, 0.0f);
}

// 0x0223: a weapon upgrade's result.
void RecvUpgradeResult(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint32_t result = reader.U32();
    const uint32_t itemId = reader.U32();
    if (reader.Failed() || result > 3) return;
    static constexpr int32_t kTexts[] = {911, 912, 913, 914};
    static constexpr uint32_t kColours[] = {kResultGood, kUpgradeSoSo, kUpgradeLost, kUpgradeLost};
    const std::string name = FullIdentifiedName(static_cast<int32_t>(itemId), 0);
    itempackets::ChatLine(FormatMsg(MsgStr(kTexts[result]), name), kColours[result], 0);
}

// 0x0ADA: another player's refine, in the balloon and the chat.
void RecvRefineAnnounce(CGameMode& mode, const std::string& name, uint32_t itemId, int32_t level, int32_t success) {
    const std::string text = FormatMsg(MsgStr(success == 1 ? 3271 : 3272), name, level,
                                       FullIdentifiedName(static_cast<int32_t>(itemId), 0));
    mode.ShowAnnouncementBalloon(text, kAnnounceColour);
    itempackets::ChatLine(text, kAnnounceColour, 0);
}

// 0x0B15: the offer of more inventory room, or why there is none.
void RecvInventoryExpansion(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint8_t result = reader.U8();
    const uint32_t itemId = reader.U32();
    const CClientData* data = InstanceCClientData();
    if (reader.Failed() || !data) return;
    if (result == 0) {
        const int32_t extra = data->m_extraInventorySlots;
        const std::string text = FormatMsg(MsgStr(3561), IdentifiedName(static_cast<int32_t>(itemId)),
                                           kInventoryBase + extra, kInventoryBase + kInventoryStep + extra);
        UIWindowMgr* windows = InstanceUIWindowMgr();
        const int32_t answer =
            windows ? windows->ShowModalMessageBox(text, 2, 1, 0, 0, kResultBoxCaption, 280, 120, 0) : 0;
        mode.SendMsg(answer == kBoxYes ? kExpandYesMsg : kExpandNoMsg);
    } else if (result >= 1 && result <= 4) {
        itempackets::ChatLineMsg(3561 + result, kResultBad, 0);
    }
}

// 0x0298: the time a rented item has left.
void RecvRentalTimeLeft(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint32_t itemId = reader.U32();
    const uint32_t seconds = reader.U32();
    if (reader.Failed()) return;
    const std::string name = IdentifiedName(static_cast<int32_t>(itemId));
    const uint32_t minutes = seconds / 60;
    RentalLine(minutes > 0 ? FormatMsg(MsgStr(1256), name, minutes) : FormatMsg(MsgStr(1270), name, seconds));
    if (minutes == 1) RentalLine(FormatMsg(MsgStr(1257), name));
}

// 0x0299: a rented item ran out.
void RecvRentalExpired(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint16_t index = reader.U16();
    const uint32_t itemId = reader.U32();
    if (reader.Failed()) return;
    if (CClientData* data = InstanceCClientData()) data->RemoveInventoryItem(index, 1);
    RentalLine(FormatMsg(MsgStr(1258), IdentifiedName(static_cast<int32_t>(itemId))));
}

// 0x0A31: what a package held, written to a text file of the day; a second
// package of the same day numbers its file.
void RecvPackageItemTest(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(4);
    const uint32_t packageId = reader.U32();
    const CClientData* data = InstanceCClientData();
    if (reader.Failed() || !data) return;
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path folder = fs::path(data->m_baseFolder) / kPackageFolder;
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder, error)) return;
    const std::time_t now = static_cast<std::time_t>(platform::CalendarTimeNow());
    std::tm day{};
    localtime_r(&now, &day);
    const std::string stem = SafeFileStem(IdentifiedName(static_cast<int32_t>(packageId)));
    char date[48];
    std::snprintf(date, sizeof date, "(%d_%d_%d)", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
    fs::path file = folder / (stem + date + ".txt");
    for (int32_t n = 1; fs::exists(file, error); ++n) file = folder / (stem + date + "_" + std::to_string(n) + ".txt");
    std::string out = "============================START============================\n";
    // Summed wide: the amounts are 32-bit each, and a sum that wrapped
    // would state a wrong count.
    int64_t total = 0;
    for (size_t at = 8; at + 10 <= packet.size(); at += 10) {
        ByteReader record(packet.subspan(at, 10));
        const uint32_t itemId = record.U32();
        const uint16_t count = record.U16();
        const uint32_t amount = record.U32();
        total += amount;
        out += IdentifiedName(static_cast<int32_t>(itemId)) + "\t\t\t" + std::to_string(static_cast<int32_t>(amount)) +
               "\t(" + std::to_string(count) + ")\n";
    }
    out += "============================END============================\n";
    out += "Unpacked " + std::to_string(total) + " Packages\n";
    // A new file only: a name taken meanwhile, or anything else standing
    // there, is not written into.
    platform::WritePlainFile(file.string(), out, platform::PlainWrite::kCreateNew);
}

namespace {

template <void (*Handler)(CGameMode&, std::span<const uint8_t>)>
void ResultPacketRoutine(CGameMode& mode, const GamePacketArgs& args) {
    Handler(mode, args.packet);
}

// 0x0ADA: the name (24 bytes), the item id, the level and the success byte.
void RefineAnnounceRoutine(CGameMode& mode, const GamePacketArgs& a) {
    ByteReader name(a[0].bytes);
    RecvRefineAnnounce(mode, name.FixedString(24), static_cast<uint32_t>(a[1].value), static_cast<int32_t>(a[2].value),
                            static_cast<int32_t>(a[3].value));
}

constexpr GameHandlerRoutine kItemResultHandlers[] = {
    {"RecvRefineResult", ResultPacketRoutine<&RecvRefineResult>},
    {"RecvCardInsertResult", ResultPacketRoutine<&RecvCardInsertResult>},
    {"RecvProduceResult", ResultPacketRoutine<&RecvProduceResult>},
    {"RecvUpgradeResult", ResultPacketRoutine<&RecvUpgradeResult>},
    {"RecvRefineAnnounce", RefineAnnounceRoutine},
    {"RecvInventoryExpansion", ResultPacketRoutine<&RecvInventoryExpansion>},
    {"RecvRentalTimeLeft", ResultPacketRoutine<&RecvRentalTimeLeft>},
    {"RecvRentalExpired", ResultPacketRoutine<&RecvRentalExpired>},
    {"RecvPackageItemTest", ResultPacketRoutine<&RecvPackageItemTest>},
};

}  // namespace

std::span<const GameHandlerRoutine> ItemResultHandlerRoutines() { return kItemResultHandlers; }
