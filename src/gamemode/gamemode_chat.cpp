// The chat lines the player sends: the typed line's channel, the checks
// every channel shares (the blocking status, the word filter, the repeat
// rule), the public line's flood guard, and the requests of the public,
// party, guild, clan and two further channels and of whispers.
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
#include "gamemode/statuslists.h"
#include "platform/clock.h"
#include "platform/keystate.h"
#include "platform/winmsg.h"
#include "ui/controls/tagmgr.h"
#include "ui/language.h"
#include "ui/uiwindowmgr.h"
#include "ui/wordfilter.h"
#include "3dlib/world.h"

namespace {

constexpr int32_t kChatIndexAlwaysPublic = 49;
// The chat window's channels.
constexpr int32_t kChatChannelParty = 1, kChatChannelGuild = 2, kChatChannelClan = 3;
// The formatted line is cut to this many bytes.
constexpr size_t kChatLineLimit = 360;
// The input taken for a whisper and for a clan line.
constexpr size_t kChatWhisperInput = 222, kChatClanInput = 246;
// A whisper's text: at most 219 bytes after the 3-byte charset tag, and no
// more than 221 bytes in all.
constexpr size_t kChatWhisperTagged = 219, kChatWhisperLimit = 221;
constexpr size_t kChatNameField = 24;
// While the player has this status no chat line is sent.
constexpr int32_t kChatBlockingStatus = 107;
constexpr uint32_t kChatTooFastColour = 0x6E96FF;
constexpr const char* kChatTooFastText = "TOO FAST CHATTING!";
// The whisper's replay record: the name and text fields of the record.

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

std::string ChatCharsetTag() { return g_language ? g_language->GetCharsetTag(0) : std::string(); }

const char* ChatOwnName() {
    const CClientData* data = InstanceCClientData();
    const char* name = data ? data->GetCharName() : nullptr;
    return name ? name : "";
}

// "name : line" with the charset tag before the line.
std::string ChatFormatLine(const std::string& line) { return std::string(ChatOwnName()) + " : " + ChatCharsetTag() + line; }

void ChatClearInput() {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetLastChatText("");
}

// The line as its request: the text after the length, with its terminating
// zero when asked.
void ChatSendLine(uint16_t id, const std::string& text, bool withZero) {
    const size_t n = text.size() + (withZero ? 1 : 0);
    GameRequest::Variable(id, 4 + n).Text(4, text, n).Send();
}

// The steps every typed channel shares: the input text (nothing for an empty
// one), the blocking status, the word filter (the masked text replaces the
// input) and the repeat rule. False when the line stops here.
bool TakeChatInput(CGameMode& mode, size_t inputLimit, std::string& buffer) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return false;
    const std::string& input = windows->GetLastChatText();
    if (input.empty()) return false;
    if (std::any_of(g_statusIconList.begin(), g_statusIconList.end(),
                    [](const StatusIconEntry& entry) { return entry.id == kChatBlockingStatus; }))
        return false;
    buffer = input.substr(0, inputLimit);
    if (g_wordFilter.MaskText(buffer)) windows->SetLastChatText(buffer);
    if (mode.RefuseRepeatedChat(mode.m_chatGuard.CountRepeat(buffer))) {
        ChatClearInput();
        return false;
    }
    mode.m_chatGuard.lastLine = buffer;
    return true;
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
            result.phraseCheck = true;
            result.requestsBeforePhrase = result.floodRequests;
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
    std::string line;
    if (!TakeChatInput(mode, std::string::npos, line)) return;
    const ChatGuard::FloodResult flood = mode.m_chatGuard.NotePublicLine(line, platform::timeGetTime());
    if (flood.tooFast)
        if (UIWindowMgr* windows = InstanceUIWindowMgr())
            windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(kChatTooFastText),
                             kChatTooFastColour);
    // The walk's order: its own requests, the phrase check at the full
    // history, then a request of the newest entry's repeated-line event.
    const int32_t before = flood.phraseCheck ? flood.requestsBeforePhrase : flood.floodRequests;
    for (int32_t i = 0; i < before; ++i) mode.SendChatFloodMute();
    if (flood.phraseCheck) mode.CheckSuperNovicePhrase();
    for (int32_t i = before; i < flood.floodRequests; ++i) mode.SendChatFloodMute();

    if (CTagMgr::HasUnknownItemLink(line)) return;
    std::string text = ChatFormatLine(line);
    if (text.size() > kChatLineLimit) text.resize(kChatLineLimit);
    ChatClearInput();
    ChatSendLine(0x00F3, text, false);
}

void SendChannelChat(CGameMode& mode, int32_t message) {
    if (message == kGameMsgGuildChat && !ChatHasGuild(mode)) return;
    if (message == kGameMsgClanChat && !ChatHasClan()) return;
    std::string line;
    if (!TakeChatInput(mode, message == kGameMsgClanChat ? kChatClanInput : std::string::npos, line)) return;
    const bool partyOrGuild = message == kGameMsgPartyChat || message == kGameMsgGuildChat;
    if (partyOrGuild && CTagMgr::HasUnknownItemLink(line)) return;
    std::string text = ChatFormatLine(line);
    if (partyOrGuild && text.size() > kChatLineLimit) text.resize(kChatLineLimit);
    ChatClearInput();
    switch (message) {
        case kGameMsgPartyChat: ChatSendLine(0x0108, text, false); break;
        case kGameMsgGuildChat: ChatSendLine(0x017E, text, false); break;
        case kGameMsgBattleChat: ChatSendLine(0x02DB, text, true); break;
        default: ChatSendLine(0x098D, text, true); break;
    }
}

void SendWhisperChat(CGameMode& mode, const char* target) {
    std::string line;
    if (!TakeChatInput(mode, kChatWhisperInput, line)) return;
    // The name goes into a 24-byte field, cut to it.
    const std::string name = target ? std::string(target, strnlen(target, kChatNameField)) : std::string();
    mode.m_lastWhisperName = name;
    if (name == ChatOwnName()) {
        ChatClearInput();
        return;
    }
    const std::string tag = ChatCharsetTag();
    const std::string text = tag.empty() ? line.substr(0, kChatWhisperInput) : tag + line.substr(0, kChatWhisperTagged);
    mode.m_lastWhisperText = text;
    ChatClearInput();
    if (text.empty() || text.size() > kChatWhisperLimit) return;
    mode.RecordAction906(name, text);
    GameRequest::Variable(0x0096, 28 + text.size()).Text(4, name, kChatNameField).Text(28, text, text.size()).Send();
}

void SendAnnouncement(int32_t kind) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    const std::string input = windows->GetLastChatText();
    // The text is tested but goes out as typed.
    (void)g_wordFilter.HasForbiddenWord(input.c_str());
    std::string text;
    if (kind == 0 || kind == 1) text = std::string(ChatOwnName()) + ": " + input;
    else if (kind == 4 || kind == 5) text = "blue" + input;
    else text = input;
    if (text.size() > kAnnouncementLimit) text.resize(kAnnouncementLimit);
    if (!input.empty() && kind >= 0 && kind <= 5) ChatSendLine(kind % 2 == 0 ? 0x0099 : 0x019C, text, true);
    ChatClearInput();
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
        mode.SendMsg(kGameMsgChat);
        return;
    }
    if (mode.m_battleChat) {
        mode.SendMsg(kGameMsgBattleChat);
        return;
    }
    const CClientData* data = InstanceCClientData();
    const bool inParty = data && data->GetPartyMemberCount() != 0;
    const int32_t channel = windows->m_chatTarget;
    int32_t message = kGameMsgChat;
    if (channel == kChatChannelGuild && ChatHasGuild(mode)) message = guildMark ? kGameMsgChat : kGameMsgGuildChat;
    else if (channel == kChatChannelParty) message = partyMark || !inParty ? kGameMsgChat : kGameMsgPartyChat;
    else if (channel == kChatChannelClan && ChatHasClan()) message = kGameMsgClanChat;
    else if (partyMark && inParty) message = kGameMsgPartyChat;
    else if (guildMark) message = kGameMsgGuildChat;
    mode.SendMsg(message);
}
