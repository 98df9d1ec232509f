// The NPC talk's requests: the contact (10), going on (22), the menu's answer (23), the end
// of the talk from its Close button (89) or from any NPC window (40), and the
// NPC's picture (100).
#include <cstdint>
#include <string>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "actor/playermsgid.h"
#include "base/textutil.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamemodemsgs.h"
#include "gamemode/gamemoderecords.h"
#include "gamemode/gamerequest.h"
#include "platform/clock.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int32_t kNpcContactMsg = 10;
constexpr uint16_t kNpcContactRequest = 0x0090;
// Contacting an NPC of this kind leaves the server: only the first contact goes out.
constexpr int32_t kNpcLeavingKind = 45;
constexpr int32_t kNpcNextMsg = 22, kNpcAnswerMsg = 23, kNpcEndMsg = 40, kNpcCloseMsg = 89, kNpcPictureMsg = 100;
constexpr uint16_t kNpcNextRequest = 0x00B9, kNpcAnswerRequest = 0x00B8, kNpcCloseRequest = 0x0146;
// The talk, its menu and the shop, trade and market windows an ended talk closes, in this order.
constexpr int32_t kNpcTalkWindows[] = {16, 17, 25, 22, 23, 24, 43, 44, 12, 50,
                                       177, 178, 179, 254, 256, 255, 334, 335, 341, 342};
constexpr int32_t kNpcSayWnd = 16, kNpcMenuWnd = 17;

void DeleteNpcWindow(int32_t id) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(id);
}

// The picture's name lower-cased, a bitmap unless it names its own kind.
std::string NpcPictureName(const char* name) {
    std::string picture = name ? name : "";
    MakeLowerDBCS(picture);
    if (picture.find(".bmp") == std::string::npos && picture.find(".png") == std::string::npos) picture += ".bmp";
    return picture;
}

}  // namespace

bool HandleNpcRequestMsg(CGameMode& mode, int32_t message, intptr_t v1, intptr_t v2) {
    switch (message) {
        case kNpcContactMsg: {
            const auto* record = reinterpret_cast<const NpcContactRecord*>(v1);
            if (!record) return true;
            if (CPlayer* player = mode.m_world ? mode.m_world->m_player : nullptr)
                player->SendMsg(nullptr, PLAYER_MSG_STAND);
            if (record->kind == kNpcLeavingKind) {
                if (mode.m_leavePending) return true;
                mode.m_leavePending = 1;
                mode.m_leaveTime = platform::timeGetTime();
            }
            GameRequest(kNpcContactRequest)
                .U32(2, static_cast<uint32_t>(record->npcId))
                .U8(6, record->talkByte)
                .Send();
            return true;
        }
        case kNpcNextMsg:
            GameRequest(kNpcNextRequest).U32(2, static_cast<uint32_t>(v1)).Send();
            return true;
        case kNpcAnswerMsg:
            GameRequest(kNpcAnswerRequest).U32(2, static_cast<uint32_t>(v2)).U8(6, static_cast<uint8_t>(v1)).Send();
            return true;
        case kNpcEndMsg:
            mode.m_interactionBlock = 0;
            for (int32_t id : kNpcTalkWindows) DeleteNpcWindow(id);
            mode.SendMsg(kNpcPictureMsg, reinterpret_cast<intptr_t>(""), -1);
            return true;
        case kNpcCloseMsg:
            mode.m_interactionBlock = 0;
            DeleteNpcWindow(kNpcSayWnd);
            DeleteNpcWindow(kNpcMenuWnd);
            GameRequest(kNpcCloseRequest).U32(2, static_cast<uint32_t>(v1)).Send();
            return true;
        case kNpcPictureMsg:
            mode.m_illustPosition = static_cast<int32_t>(v2);
            mode.m_illustName = NpcPictureName(reinterpret_cast<const char*>(v1));
            mode.ShowIllust();
            return true;
        default:
            return false;
    }
}
