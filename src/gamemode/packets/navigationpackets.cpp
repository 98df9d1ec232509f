// The navigation packets: the server starts guidance to a target, and tells
// which of the direction-bound warp links the route search may use.
#include "base/bytereader.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "navigation/navimgr.h"

namespace {

constexpr size_t kNaviMapNameSize = 16;

// The options byte is a decimal number of three 0/1 digits: hundreds for
// option A (bit 0), tens for B (bit 1), units for C (bit 2).
int32_t RouteOptionBits(uint8_t digits) {
    int32_t rest = digits, bits = 0;
    if (rest >= 100) bits |= 1, rest -= 100;
    if (rest >= 10) bits |= 2, rest -= 10;
    if (rest >= 1) bits |= 4;
    return bits;
}

// 0x08E2: kind, options, keep-closed flag, map name, cell and monster id.
void RecvNavigationStart(CGameMode&, const GamePacketArgs& args) {
    ByteReader r(args.packet);
    r.Skip(2);
    const uint8_t kind = r.U8();
    const uint8_t options = r.U8();
    const uint8_t hide = r.U8();
    const std::string map = r.FixedString(kNaviMapNameSize);
    const int16_t x = r.I16(), y = r.I16(), id = r.I16();
    if (r.Failed()) return;
    InstanceCNaviMgr().StartNavigation(map, kind, RouteOptionBits(options), hide, x, y, id);
}

// 0x096B: 1 or 2 is the link direction; any other value admits neither.
void RecvAutoFlag(CGameMode&, const GamePacketArgs& args) {
    ByteReader r(args.packet);
    r.Skip(2);
    const uint8_t direction = r.U8();
    if (r.Failed()) return;
    InstanceCNaviMgr().m_linkDirection = direction == 1 || direction == 2 ? direction : 0;
}

constexpr GameHandlerRoutine kNavigationHandlers[] = {
    {"RecvNavigationStart", RecvNavigationStart},
    {"RecvAutoFlag", RecvAutoFlag},
};

}  // namespace

std::span<const GameHandlerRoutine> NavigationHandlerRoutines() { return kNavigationHandlers; }
