// The server's answers to name requests: a character's name for every place
// that waits for it, an actor's four names, and an actor's name with its
// title (the pet's name among them).
#include <string>

#include "actor/actornamecard.h"
#include "base/bytereader.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "gamemode/packets/chatpacketfields.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uipetinfownd.h"

namespace {

// Message 581: the name shown for a character without one.
constexpr int32_t kNameReplyNamelessMsg = 581;
constexpr int16_t kNameReplyFound = 3, kNameReplyNameless = 4;

// A 24-byte name field taken up to its first zero (all 24 bytes when none).
std::string NameReplyField(std::span<const uint8_t> packet, size_t offset) {
    ByteReader reader(packet);
    reader.Seek(offset);
    return reader.FixedString(24);
}

}  // namespace

// 0x0AF7: result 3 carries the name, 4 says the character has none.
void CGameMode::RecvCharNameReply(std::span<const uint8_t> packet) {
    if (packet.size() < 32) return;
    const auto result = static_cast<int16_t>(ChatPacketU16(packet, 2));
    const uint32_t charId = ChatPacketU32(packet, 4);
    if (result == kNameReplyFound) StoreCharName(charId, NameReplyField(packet, 8));
    else if (result == kNameReplyNameless) StoreCharName(charId, MsgStr(kNameReplyNamelessMsg));
}

// 0x0195: name, party, guild and guild position of an actor.
void CGameMode::RecvActorNameFull(std::span<const uint8_t> packet) {
    if (packet.size() < 102) return;
    GetNameCards().SetCard(ChatPacketU32(packet, 2), NameReplyField(packet, 6), NameReplyField(packet, 30),
                           NameReplyField(packet, 54), NameReplyField(packet, 78), std::string(), std::string(), 0);
}

// 0x0ADF: an actor's name and title; the pet's name also goes to the pet.
void CGameMode::RecvActorNameWithTitle(std::span<const uint8_t> packet) {
    if (packet.size() < 58) return;
    const uint32_t actorId = ChatPacketU32(packet, 2);
    const std::string name = NameReplyField(packet, 10);
    GetNameCards().SetCard(actorId, name, std::string(), std::string(), std::string(), std::string(),
                           NameReplyField(packet, 34), static_cast<int32_t>(ChatPacketU32(packet, 6)));
    CClientData* data = InstanceCClientData();
    if (!data || data->m_petActorId == 0 || static_cast<uint32_t>(data->m_petActorId) != actorId) return;
    data->m_petName = name;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (auto* pet = windows ? dynamic_cast<UIPetInfoWnd*>(windows->GetWindow(UIPetInfoWnd::kWindowId)) : nullptr)
        pet->SetPetName(name);
}
