// The chat messages of the game mode's message operation: the typed lines of
// every channel, the announcement, the empty chat request, the request about
// a player, the scream and joke lines, and the super-novice phrase.
#include <algorithm>
#include <string>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/clientinfo.h"
#include "base/file.h"
#include "base/msgstringtable.h"
#include "base/random.h"
#include "clientdata/clientdata.h"
#include "gamemode/chatoutput.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamemodemsgs.h"
#include "gamemode/gamerequest.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int32_t kChatMsgAnnounce = 7, kChatMsgWhisper = 11, kChatMsgEmptyChat = 116, kChatMsgAboutPlayer = 117;
constexpr int32_t kChatMsgAboutContext0 = 151, kChatMsgAboutContext1 = 152, kChatMsgScream = 165;
constexpr int32_t kChatAboutPlayerMaxAmount = 30000;
// The scream and joke files: how many lines a draw picks from, the longest line.
constexpr int32_t kChatScreamLines = 114, kChatJokeLines = 117;
constexpr size_t kChatScreamLineBytes = 255;
constexpr int32_t kChatEnglishService = 10;
// The super-novice phrase: three message lines, and the refusal at the level cap.
constexpr int32_t kPhraseFirstMsg = 790, kPhraseSecondMsg = 791, kPhraseNameMsg = 792, kPhraseThirdMsg = 793;
constexpr int32_t kPhraseAtCapMsg = 2015;
constexpr int32_t kPhraseDeadState = 3;

// Line n of a file (lines counted from 0 and ended by carriage returns),
// without carriage returns, line feeds and tabs, at most 255 bytes.
std::string ScreamLine(const std::string& bytes, int32_t n) {
    size_t start = 0;
    for (int32_t i = 0; i < n; ++i) {
        start = bytes.find('\r', start);
        if (start == std::string::npos) return std::string();
        ++start;
    }
    const size_t end = bytes.find('\r', start);
    std::string line;
    for (size_t i = start; i < bytes.size() && i != end && line.size() < kChatScreamLineBytes; ++i)
        if (bytes[i] != '\n' && bytes[i] != '\t') line += bytes[i];
    return line;
}

void SendScreamLine(int32_t which) {
    std::string name = which == 0 ? "DC_scream.txt" : "BA_frostjoke.txt";
    if (g_serviceType == kChatEnglishService) name = "english\\" + name;
    CFile file;
    if (!file.Open(name, CFile::MODE_READ) || !file.GetBuffer()) return;
    const std::string bytes(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize());
    const int32_t n = 1 + ClientRand() % (which == 0 ? kChatScreamLines : kChatJokeLines);
    std::string line = ScreamLine(bytes, n);
    MirrorLetters(line);
    const CClientData* data = InstanceCClientData();
    const char* own = data ? data->GetCharName() : nullptr;
    const std::string text = std::string(own ? own : "") + " : " + line;
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetLastChatText("");
    GameRequest::Variable(0x00F3, 5 + text.size()).Text(4, text, text.size() + 1).Send();
}

void SendAboutPlayer(uint32_t accountId, int32_t kind, intptr_t amount) {
    if (g_serverType == 3) return;
    const auto bounded = static_cast<uint16_t>(std::clamp<intptr_t>(amount, 0, kChatAboutPlayerMaxAmount));
    GameRequest(0x0149).U32(2, accountId).U8(6, static_cast<uint8_t>(kind)).U16(7, bounded).Send();
}

}  // namespace

void CGameMode::CheckSuperNovicePhrase() {
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    const int32_t job = data->GetPlayerJobWithMount();
    if (!CClientData::IsAnySuperNoviceJob(job)) return;
    // The home service compares with the texts as shown, the others with the
    // table's own entries (no charset tag in front).
    const auto text = [](int32_t id) -> std::string { return g_serviceType == 0 ? MsgStr(id) : GetMsgStrRaw(id); };
    const std::string first = text(kPhraseFirstMsg);
    const char* own = data->GetCharName();
    const std::string second = text(kPhraseSecondMsg) + " " + (own ? own : "") + text(kPhraseNameMsg);
    const std::string third = text(kPhraseThirdMsg);
    const auto& lines = m_chatGuard.historyLines;
    if (lines[7] != first || lines[8] != second || lines[9] != third) return;
    if (m_world && m_world->m_player && m_world->m_player->m_state == kPhraseDeadState) return;
    const bool atCap = (CClientData::IsSuperNoviceJob(job) || CClientData::IsSuperNovice2Job(job)) &&
                       data->m_baseLevel >= data->GetMaxBaseLevel(job);
    if (atCap) PrintChatLine(MsgStr(kPhraseAtCapMsg), kChatRed, 0);
    else GameRequest(0x01ED).Send();
}

bool HandleChatMsg(CGameMode& mode, int32_t message, intptr_t v1, intptr_t v2, intptr_t v3) {
    switch (message) {
        case kGameMsgChat: SendPublicChat(mode); return true;
        case kGameMsgPartyChat:
        case kGameMsgGuildChat:
        case kGameMsgBattleChat:
        case kGameMsgClanChat: SendChannelChat(mode, message); return true;
        case kChatMsgWhisper: SendWhisperChat(mode, reinterpret_cast<const char*>(v1)); return true;
        case kChatMsgAnnounce: SendAnnouncement(static_cast<int32_t>(v1)); return true;
        case kChatMsgEmptyChat: {
            // The chat request with no text: its four bytes alone, the
            // length field counting only the id, as the server expects of it.
            GameRequest::Variable(0x00F3, 4).U16(2, 2).Send();
            return true;
        }
        case kChatMsgAboutPlayer:
            SendAboutPlayer(static_cast<uint32_t>(v1), static_cast<int32_t>(v2 & 0xFF), v3);
            return true;
        case kChatMsgAboutContext0:
        case kChatMsgAboutContext1: {
            const int32_t target = mode.m_contextMenuActorId;
            mode.SendMsg(kChatMsgAboutPlayer, target, message == kChatMsgAboutContext0 ? 0 : 1, v1);
            // The moderator's own log of the bans given follows the request.
            if (CClientData* data = InstanceCClientData()) {
                const uint32_t minutes = static_cast<uint32_t>(v1);
                if (message == kChatMsgAboutContext0)
                    data->RemoveChatBanLog(target, minutes);
                else
                    data->AddChatBanLog(target, minutes);
            }
            return true;
        }
        case kChatMsgScream: SendScreamLine(v1 == 0 ? 0 : 1); return true;
        default: return false;
    }
}
