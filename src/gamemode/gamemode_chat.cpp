// The chat lines the player sends: the typed line's channel, the public
// chat request with its repeat rule and flood guard.
#include <algorithm>
#include <cstring>
#include <vector>

#include "actor/gameactor.h"
#include "base/clientinfo.h"
#include "clientdata/claninfomgr.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamemodemsgs.h"
#include "gamemode/gamerequest.h"
#include "platform/clock.h"
#include "platform/keystate.h"
#include "platform/winmsg.h"
#include "ui/controls/tagmgr.h"
#include "ui/language.h"
#include "ui/uiwindowmgr.h"
#include "ui/wordfilter.h"
#include "3dlib/world.h"

namespace {

constexpr int32_t kChatMsgPublic = 6;
constexpr int32_t kChatMsgParty = 66;
constexpr int32_t kChatMsgGuild = 129;
constexpr int32_t kChatMsgClan = 289;
constexpr int32_t kChatIndexAlwaysPublic = 49;
// The chat window's channels.
constexpr int32_t kChatChannelParty = 1, kChatChannelGuild = 2, kChatChannelClan = 3;
// The formatted line is cut to this many bytes.
constexpr size_t kChatLineLimit = 360;
constexpr uint32_t kChatTooFastColour = 0x6E96FF;
constexpr const char* kChatTooFastText = "TOO FAST CHATTING!";

// The variants a flooding line is compared with: the last two bytes once
// more, the last byte doubled, one and two bytes fewer.
std::vector<std::string> ChatLineVariants(const std::string& line) {
    std::vector<std::string> variants;
    const size_t n = line.size();
    if (n <= ChatGuard::kShortLine) return variants;
    if (n + 3 < ChatGuard::kVariantLimit) variants.push_back(line + line.substr(n - 2));
    if (n + 1 < ChatGuard::kVariantLimit) {
        variants.push_back(line + line.back());
        variants.push_back(line.substr(0, n - 1));
        variants.push_back(line.substr(0, n - 2));
    }
    return variants;
}

bool ChatHasGuild(const CGameMode& mode) {
    return mode.m_world && mode.m_world->m_player && mode.m_world->m_player->GetGuildId() != 0;
}

bool ChatHasClan() {
    const CClanInfoMgr* clan = CClanInfoMgr::Instance();
    return clan && clan->m_hasClan;
}

}  // namespace

ChatGuard::FloodResult ChatGuard::NotePublicLine(const std::string& line, uint32_t now) {
    FloodResult result;
    const std::vector<std::string> variants = ChatLineVariants(line);
    if (historyCount == kFullHistory)
        for (int32_t i = 0; i < kFullHistory; ++i) {
            historyLines[static_cast<size_t>(i)] = historyLines[static_cast<size_t>(i + 1)];
            historyTimes[static_cast<size_t>(i)] = historyTimes[static_cast<size_t>(i + 1)];
        }
    historyLines[static_cast<size_t>(historyCount)] = line;
    historyTimes[static_cast<size_t>(historyCount)] = now;
    historyCount = std::min(historyCount + 1, kFullHistory);

    const uint32_t sinceFirst = now - historyTimes[0];
    int32_t similar = 0;
    for (int32_t t = 0; t <= historyCount; ++t) {
        if (t == kFullHistory) {
            if (sinceFirst < kFloodMs && sinceFirst != 0) {
                ++result.floodRequests;
                penaltyStage = 0;
                break;
            }
            const bool allLong = std::all_of(historyLines.begin(), historyLines.begin() + kFullHistory,
                                             [](const std::string& entry) { return entry.size() >= kLongLine; });
            if (sinceFirst < kSimilarMs && sinceFirst != 0 && allLong) {
                result.tooFast = true;
                ++result.floodRequests;
                penaltyStage = 0;
            }
        }
        if (line.size() <= kShortLine) continue;
        const std::string& entry = historyLines[static_cast<size_t>(t)];
        const bool same = entry == line || std::find(variants.begin(), variants.end(), entry) != variants.end();
        if (same && now - historyTimes[static_cast<size_t>(t)] < kSimilarMs && sinceFirst != 0 &&
            ++similar == kSimilarLimit) {
            if (RepeatedLineEvent(now)) ++result.floodRequests;
            break;
        }
    }
    return result;
}

bool ChatGuard::RepeatedLineEvent(uint32_t now) {
    if (penaltyStage == 3) {
        penaltyTimes[0] = penaltyTimes[1];
        penaltyTimes[1] = penaltyTimes[2];
        penaltyStage = 2;
    }
    penaltyTimes[static_cast<size_t>(penaltyStage)] = now;
    if (penaltyStage >= 2 && penaltyTimes[2] - penaltyTimes[0] < kPenaltyMs) {
        penaltyStage = 0;
        return true;
    }
    if (penaltyStage < 3) ++penaltyStage;
    return false;
}

void SendPublicChat(CGameMode& mode) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    CClientData* data = InstanceCClientData();
    if (!windows || !data) return;
    // The chat input text is the manager's last chat text.
    std::string line = windows->GetLastChatText();
    if (line.empty()) return;
    if (g_wordFilter.HasForbiddenWord(line.c_str())) {
        std::vector<char> masked(line.begin(), line.end());
        masked.push_back('\0');
        std::string unused;
        g_wordFilter.FilterText(masked.data(), unused);
        line = masked.data();
        windows->SetLastChatText(line);
    }
    if (mode.RefuseRepeatedChat(mode.m_chatGuard.CountRepeat(line))) return;
    mode.m_chatGuard.lastLine = line;

    const ChatGuard::FloodResult flood = mode.m_chatGuard.NotePublicLine(line, platform::timeGetTime());
    if (flood.tooFast)
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(kChatTooFastText), kChatTooFastColour);
    for (int32_t i = 0; i < flood.floodRequests; ++i) mode.SendChatFloodMute();

    if (CTagMgr::HasUnknownItemLink(line.c_str())) return;
    const char* name = data->GetCharName();
    std::string text = std::string(name ? name : "") + " : " + (g_language ? g_language->GetCharsetTag(0) : "") + line;
    if (text.size() > kChatLineLimit) text.resize(kChatLineLimit);
    windows->SetLastChatText("");
    GameRequest::Variable(0x00F3, 4 + text.size()).Text(4, text, text.size()).Send();
}

void SendTypedChatLine(CGameMode& mode, int32_t index) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    const std::string text = windows->GetLastChatText();
    bool partyMark = false, guildMark = false;
    if (!text.empty() && (text[0] == '%' || text[0] == '$')) {
        if (text.size() < 3) return;
        (text[0] == '%' ? partyMark : guildMark) = true;
        windows->SetLastChatText(text.substr(1));
    }
    if (platform::GetAsyncKeyState(platform::VK_CONTROL) & 0x8000) partyMark = true;
    if (platform::GetAsyncKeyState(platform::VK_MENU) & 0x8000) guildMark = true;
    if (index == kChatIndexAlwaysPublic) {
        mode.SendMsg(kChatMsgPublic);
        return;
    }
    const CClientData* data = InstanceCClientData();
    const bool inParty = data && data->GetPartyMemberCount() != 0;
    const int32_t channel = windows->m_chatTarget;
    int32_t message = kChatMsgPublic;
    if (channel == kChatChannelGuild && ChatHasGuild(mode)) message = guildMark ? kChatMsgPublic : kChatMsgGuild;
    else if (channel == kChatChannelParty) message = partyMark || !inParty ? kChatMsgPublic : kChatMsgParty;
    else if (channel == kChatChannelClan && ChatHasClan()) message = kChatMsgClan;
    else if (partyMark && inParty) message = kChatMsgParty;
    else if (guildMark) message = kChatMsgGuild;
    mode.SendMsg(message);
}
