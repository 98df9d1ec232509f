// The older pet packets the dispatcher handles in place (the pet's values,
// or an egg's pet shown in its own window; what the pet says or feels), and
// a request of another player to join the player's party.
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "clientdata/clientdata.h"
#include "gamemode/chatoutput.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/packets/chatpacketfields.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiitemcollectionwnd.h"
#include "ui/windows/uipetinfownd.h"
#include "ui/windows/uirequestjoinpartymgr.h"

namespace {

constexpr size_t kPetValuesName = 24;
// Classes from this one on are pets shown from an egg, in window 12.
constexpr int16_t kEggPetClass = 10000;
constexpr int32_t kPetValuesWnd = 88, kEggPetWnd = UIItemCollectionWnd::kWindowId;
constexpr size_t kEggPetNameChars = 23;
constexpr uint32_t kPetTalkColour = 0xFAFAFA;
constexpr size_t kPetTalkLine = 256;

// 0x01A2: the pet's values, or the pet of an egg to be shown.
void RecvPetValues(CGameMode&, const GamePacketArgs& args) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    const std::span<const uint8_t> packet = args.packet;
    const std::string name = ChatPacketField(packet, 2, kPetValuesName);
    const uint8_t renamed = ChatPacketU8(packet, 26);
    auto petClass = static_cast<int16_t>(ChatPacketU16(packet, 27));
    const auto fullness = static_cast<int16_t>(ChatPacketU16(packet, 29));
    const auto intimacy = static_cast<int16_t>(ChatPacketU16(packet, 31));
    const uint16_t accessory = ChatPacketU16(packet, 33);
    data->m_petExtraValues[0] = static_cast<int16_t>(ChatPacketU16(packet, 35));
    if (petClass >= kEggPetClass) {
        petClass = static_cast<int16_t>(petClass - kEggPetClass);
        UIItemCollectionWnd::PetEggInfo egg;
        egg.level = petClass;
        egg.fullness = fullness;
        egg.intimacy = intimacy;
        egg.accessory = accessory;
        egg.renamed = renamed;
        egg.name = name.substr(0, kEggPetNameChars);
        UIWindowMgr* windows = InstanceUIWindowMgr();
        if (UIWindow* shown = windows ? windows->MakeWindow(kEggPetWnd) : nullptr)
            shown->SendMsg(nullptr, UIItemCollectionWnd::MSG_PET_EGG, reinterpret_cast<intptr_t>(&egg));
        return;
    }
    data->m_petName = name;
    data->m_petPrevFullness = data->m_petFullness;
    data->m_petFullness = fullness;
    data->m_petIntimacy = intimacy;
    data->m_petAccessory = accessory;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (UIWindow* info = windows ? windows->GetWindow(kPetValuesWnd) : nullptr) {
        info->Invalidate();
        if (auto* pet = dynamic_cast<UIPetInfoWnd*>(info)) {
            pet->SetPetName(name);
            pet->UpdateIntimacy();
        }
    }
    data->m_petExtraValues[1] = renamed;
    data->m_petExtraValues[2] = petClass;
}

// 0x01AA: a pet's emotion (a value ending in 2) or its talk, whose digits
// name the pet's class, the talk's grade and its situation.
void RecvPetTalk(CGameMode& mode, const GamePacketArgs& args) {
    CGameActor* pet = mode.m_world ? mode.m_world->GetGameActorByAID(ChatPacketU32(args.packet, 2)) : nullptr;
    if (!pet) return;
    const auto value = static_cast<int32_t>(ChatPacketU32(args.packet, 6));
    if (value % 10 == 2) {
        pet->SendMsg(nullptr, ACTOR_MSG_EMOTION, value);
        return;
    }
    CClientData* data = InstanceCClientData();
    if (!data) return;
    // The digits as the talk code is made: the situation in the hundreds,
    // the fullness grade in the tens, a male (1) or female (0) line last.
    char talk[kPetTalkLine] = {};
    data->GetPetTalk(value / 1000, (value / 10) % 10, (value / 100) % 10, talk);
    if (talk[0] == '\0') return;
    // "<pet> : <line>", in the female forms for a female variant.
    char line[kPetTalkLine] = {};
    data->ComposeTalkLine(talk, line, pet->m_serverId, value % 10 == 0);
    const std::string text(line, strnlen(line, sizeof line));
    if (text.empty()) return;
    pet->SendMsg(nullptr, ACTOR_MSG_CHAT_BALLOON, reinterpret_cast<intptr_t>(text.c_str()));
    // The balloon always speaks; the chat keeps quiet while talk is hidden.
    if (mode.m_hideTalk == 0 && mode.m_hideTalk2 == 0) PrintChatLine(text, kPetTalkColour);
}

// 0x0AE7: another player asks to join the player's party.
void RecvJoinPartyRequest(CGameMode&, const GamePacketArgs& args) {
    if (UIRequestJoinPartyMgr* requests = InstanceUIRequestJoinPartyMgr())
        requests->AddRequest(ChatPacketU32(args.packet, 6), ChatPacketU32(args.packet, 2),
                             ChatPacketField(args.packet, 10, kPetValuesName), ChatPacketU16(args.packet, 34),
                             ChatPacketU16(args.packet, 36));
}

constexpr GameInlineRow kPetInlineRows[] = {
    {0x01A2, RecvPetValues},
    {0x01AA, RecvPetTalk},
    {0x0AE7, RecvJoinPartyRequest},
};

}  // namespace

std::span<const GameInlineRow> PetInlineRows() { return kPetInlineRows; }
