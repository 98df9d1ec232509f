// The NPC talk packets the dispatcher decodes in place: a line of the NPC's
// text, the Next and Close offers, the menu, the number input and the NPC's
// picture. Each makes or finds the talk's windows and tells them what came.
#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "3dlib/world.h"
#include "base/bytereader.h"
#include "base/clientinfo.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "ui/language.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uichoosewnd.h"
#include "ui/windows/uisaydialogwnd.h"

namespace {

constexpr int32_t kNpcNumberInputWnd = 56;
constexpr int32_t kNpcNumberInputMsg = 28;
constexpr int32_t kNpcTalkExtraWnd = 226;
constexpr int32_t kNpcPictureMsg = 100;
// The longest texts kept, terminator not counted: a line (its language tag
// included) and a menu.
constexpr size_t kNpcLineLimit = 2049;
constexpr size_t kNpcMenuLimit = 2046;
// The language whose character set tags a line for the service that tags them.
constexpr uint16_t kNpcLineTagLanguage = 31;

UIWindowMgr* Windows() { return InstanceUIWindowMgr(); }

// The text from offset 8 to the packet's end, ending at a zero byte, cut to
// the limit.
std::string NpcText(std::span<const uint8_t> packet, size_t limit) {
    if (packet.size() <= 8) return std::string();
    std::string_view rest(reinterpret_cast<const char*>(packet.data()) + 8, packet.size() - 8);
    rest = rest.substr(0, rest.find('\0'));
    return std::string(rest.substr(0, limit));
}

// A packet of the talk: the NPC holds the player, and a pending leave is over.
void NpcTalkStarts(CGameMode& mode, uint32_t npcId) {
    mode.m_interactionBlock = 1;
    mode.m_currentNpcId = npcId;
    mode.m_leavePending = 0;
}

// 0x00B4: a line of the NPC's text.
void RecvNpcLine(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(4);
    const uint32_t npcId = reader.U32();
    if (reader.Failed()) return;
    std::string line;
    if (g_serviceType == kServiceGermany) {
        char tag[8];
        std::snprintf(tag, sizeof tag, "|%02x", CharsetOfLanguage(kNpcLineTagLanguage) & 0xFF);
        line = tag;
    }
    line += NpcText(args.packet, kNpcLineLimit - line.size());
    NpcTalkStarts(mode, npcId);
    if (UIWindow* say = Windows() ? Windows()->MakeWindow(UISayDialogWnd::kWindowId) : nullptr)
        say->SendMsg(nullptr, UISayDialogWnd::MSG_ADD_TEXT, reinterpret_cast<intptr_t>(line.c_str()), npcId);
}

// 0x00B5: the player is to go on.
void RecvNpcNext(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint32_t npcId = reader.U32();
    if (reader.Failed()) return;
    NpcTalkStarts(mode, npcId);
    if (UIWindow* say = Windows() ? Windows()->MakeWindow(UISayDialogWnd::kWindowId) : nullptr)
        say->SendMsg(nullptr, UISayDialogWnd::MSG_OFFER_NEXT);
}

// 0x00B6: the talk may end. With the talk open the player closes it; with
// none the talk is over at once.
void RecvNpcClose(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint32_t npcId = reader.U32();
    UIWindowMgr* windows = Windows();
    if (reader.Failed() || !windows) return;
    if (UIWindow* say = windows->GetWindow(UISayDialogWnd::kWindowId)) {
        say->SendMsg(nullptr, UISayDialogWnd::MSG_WITHDRAW);
        say->SendMsg(nullptr, UISayDialogWnd::MSG_OFFER_CLOSE);
        return;
    }
    mode.m_interactionBlock = 0;
    mode.m_currentNpcId = npcId;
    for (int32_t id : {UISayDialogWnd::kWindowId, UIChooseWnd::kWindowId, kNpcTalkExtraWnd}) windows->DeleteWindow(id);
}

// 0x00B7: a menu, its items parted by colons (a run of them is one, and no
// item is empty).
void RecvNpcMenu(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(4);
    const uint32_t npcId = reader.U32();
    UIWindowMgr* windows = Windows();
    if (reader.Failed() || !windows) return;
    // The menu holds the player like the talk does, but the NPC it names goes
    // only to the menu: the current NPC stays the one whose talk is open.
    mode.m_interactionBlock = 1;
    mode.m_leavePending = 0;
    windows->DeleteWindow(UIChooseWnd::kWindowId);
    UIWindow* menu = windows->MakeWindow(UIChooseWnd::kWindowId);
    if (menu) {
        const std::string text = NpcText(args.packet, kNpcMenuLimit);
        size_t start = 0;
        while (start < text.size()) {
            const size_t end = std::min(text.find(':', start), text.size());
            if (end > start) {
                const std::string item = text.substr(start, end - start);
                menu->SendMsg(nullptr, UIChooseWnd::MSG_ADD_ITEM, reinterpret_cast<intptr_t>(item.c_str()));
            }
            start = end + 1;
        }
        menu->SendMsg(nullptr, UIChooseWnd::MSG_NPC_ID, npcId);
    }
    if (UIWindow* say = windows->GetWindow(UISayDialogWnd::kWindowId))
        say->SendMsg(nullptr, UISayDialogWnd::MSG_WITHDRAW);
}

// 0x0142: the NPC asks for a number.
void RecvNpcNumberInput(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint32_t npcId = reader.U32();
    if (reader.Failed() || !mode.m_world || !mode.m_world->GetGameActorByAID(npcId)) return;
    if (UIWindow* input = Windows() ? Windows()->MakeWindow(kNpcNumberInputWnd) : nullptr)
        input->SendMsg(nullptr, kNpcNumberInputMsg, npcId);
}

// The NPC's picture: its name field and where it stands (255: taken away).
void NpcPicture(CGameMode& mode, std::span<const uint8_t> packet, size_t nameSize) {
    ByteReader reader(packet);
    reader.Skip(2);
    const std::string name = reader.FixedString(nameSize);
    const uint8_t place = reader.U8();
    if (reader.Failed()) return;
    mode.SendMsg(kNpcPictureMsg, reinterpret_cast<intptr_t>(name.c_str()), place == 255 ? -1 : place);
}

void RecvNpcPicture(CGameMode& mode, const GamePacketArgs& args) { NpcPicture(mode, args.packet, 16); }
void RecvNpcLongPicture(CGameMode& mode, const GamePacketArgs& args) { NpcPicture(mode, args.packet, 64); }

constexpr GameInlineRow kNpcDialogInlineRows[] = {
    {0x00B4, RecvNpcLine},          {0x00B5, RecvNpcNext},    {0x00B6, RecvNpcClose},
    {0x00B7, RecvNpcMenu},          {0x0142, RecvNpcNumberInput}, {0x0145, RecvNpcPicture},
    {0x01B3, RecvNpcLongPicture},
};

}  // namespace

std::span<const GameInlineRow> NpcDialogInlineRows() { return kNpcDialogInlineRows; }
