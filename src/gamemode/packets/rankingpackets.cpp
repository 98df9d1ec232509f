// The top ten of a ranking with the player's own points, listed in the chat
// window under the ranking's own header and colours, and the notice of
// points gained in a ranking.
#include <cstdint>
#include <iterator>
#include <span>
#include <string>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "gamemode/chatoutput.h"
#include "gamemode/gamepackets.h"
#include "gamemode/packets/chatpacketfields.h"

namespace {

constexpr const char* kRankSeparator = "===========================================";
constexpr size_t kRankNameField = 24, kRankPlaces = 10;
constexpr size_t kRankNamesAt = 4, kRankPointsAt = 244, kRankOwnPointsAt = 284;

struct RankStyle {
    const char* header;
    uint32_t headerColour, lineColour;
};

// The header and colours of each ranking kind; any other kind takes the
// separator as its header and colour 0.
RankStyle StyleOf(int16_t kind) {
    static constexpr RankStyle kStyles[] = {
        {"========== BLACKSMITH RANK ============", 0x9B9B9B, 0xCDCDCD},
        {"=========== ALCHEMIST RANK =============", 0x9BCD9B, 0xCDFFCD},
        {"============ TAEKWON RANK =============", 0xCD9B9B, 0xFFCDCD},
        {"=========== KILLER RANK ==============", 0x9B9B9B, 0xCDCDCD},
    };
    if (kind >= 0 && static_cast<size_t>(kind) < std::size(kStyles)) return kStyles[kind];
    return {kRankSeparator, 0, 0};
}

// 0x097D: ten places are always listed, empty names too.
void RecvRankingPoints(CGameMode&, const GamePacketArgs& args) {
    const std::span<const uint8_t> packet = args.packet;
    const RankStyle style = StyleOf(static_cast<int16_t>(ChatPacketU16(packet, 2)));
    PrintChatLine(style.header, style.headerColour);
    for (size_t place = 0; place < kRankPlaces; ++place) {
        const std::string name = ChatPacketField(packet, kRankNamesAt + place * kRankNameField, kRankNameField);
        const auto points = static_cast<int32_t>(ChatPacketU32(packet, kRankPointsAt + place * 4));
        PrintChatLine(FormatMsg("[ %2d ] %-18s  :  %4d POINT", static_cast<int32_t>(place + 1), name, points),
                      style.lineColour);
    }
    PrintChatLine(kRankSeparator, style.headerColour);
    PrintChatLine(FormatMsg("MY POINT    :  %4d POINT ", static_cast<int32_t>(ChatPacketU32(packet, kRankOwnPointsAt))),
                  style.lineColour);
    PrintChatLine(kRankSeparator, style.headerColour);
}

// 0x097E: points gained in a ranking, for the four known kinds.
void RecvRankingPointNotice(CGameMode&, const GamePacketArgs& args) {
    struct Notice {
        int32_t message;
        uint32_t colour;
    };
    static constexpr Notice kNotices[] = {{901, 0xCDCDCD}, {902, 0xCDFFCD}, {926, 0xFFCDCD}, {953, 0xCDCDCD}};
    const auto kind = static_cast<int16_t>(ChatPacketU16(args.packet, 2));
    if (kind < 0 || static_cast<size_t>(kind) >= std::size(kNotices)) return;
    const Notice& notice = kNotices[kind];
    PrintChatLine(FormatMsg(MsgStr(notice.message), static_cast<int32_t>(ChatPacketU32(args.packet, 4)),
                            static_cast<int32_t>(ChatPacketU32(args.packet, 8))),
                  notice.colour);
}

constexpr GameHandlerRoutine kRankingHandlers[] = {
    {"RecvRankingPoints", RecvRankingPoints},
    {"RecvRankingPointNotice", RecvRankingPointNotice},
};

}  // namespace

std::span<const GameHandlerRoutine> RankingHandlerRoutines() { return kRankingHandlers; }
