// The navigation packets: the server starts guidance to a target and
// answers a flight booked in the private airship box; a flag packet beside
// them is taken without effect.
#include <cstdint>
#include <iterator>
#include <string>

#include "base/bytereader.h"
#include "base/msgstringtable.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "navigation/navimgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiprivateairplanewnd.h"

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

// 0x096B: taken without effect.
void RecvIgnoredFlag(CGameMode&, const GamePacketArgs&) {}

// 0x0A4A: only while the airship box runs: the flight is booked (0, the
// running modal loop ends as if cancelled) or refused for one of five
// reasons, whose text the box shows.
void RecvPrivateAirshipResult(CGameMode&, const GamePacketArgs& args) {
    constexpr int32_t kAirshipRefusalTexts[] = {2825, 3333, 3332, 3331, 3352};
    UIWindowMgr* windows = InstanceUIWindowMgr();
    auto* box = windows ? dynamic_cast<UIPrivateAirplaneWnd*>(windows->m_airshipWnd) : nullptr;
    if (!box) return;
    const int64_t result = args[0].value;
    if (result == 0) {
        if (windows->m_modalWindow) windows->SetModalResult(UIWindowMgr::MODAL_CANCEL);
    } else if (result >= 1 && result <= static_cast<int64_t>(std::size(kAirshipRefusalTexts))) {
        box->SendMsg(nullptr, UIPrivateAirplaneWnd::MSG_NOTICE,
                     reinterpret_cast<intptr_t>(MsgStr(kAirshipRefusalTexts[result - 1])));
    }
}

constexpr GameHandlerRoutine kNavigationHandlers[] = {
    {"RecvPrivateAirshipResult", RecvPrivateAirshipResult},
    {"RecvNavigationStart", RecvNavigationStart},
    {"RecvIgnoredFlag", RecvIgnoredFlag},
};

}  // namespace

std::span<const GameHandlerRoutine> NavigationHandlerRoutines() { return kNavigationHandlers; }
