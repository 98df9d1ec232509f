/*
 * Turns a clicked link's kind and text parameters into one action. Run picks the handler by kind,
 * and the handlers can also be called directly. Navigation, item and quest numbers go through
 * DecimalValue, so malformed texts still give a value in range. The request then goes to the
 * browser, the navigation, a window or the game mode, and no state is kept between calls.
 */
#include "ui/controls/linkactions.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstdint>

#include "app/mainwindow.h"
#include "app/modemgr.h"
#include "clientdata/itemrecord.h"
#include "gamemode/gamemode.h"
#include "navigation/navimgr.h"
#include "platform/browser.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uitipboxwnd.h"

namespace linkaction {

namespace {
constexpr int32_t kItemInfoWndId = 12;
constexpr int32_t kMsgShowItem = 24;
constexpr int32_t kTipBoxWndId = 315;
constexpr int32_t kShowQuestKind = 6;
constexpr int32_t kNaviPositionType = 2;
constexpr int32_t kNaviPositionFlags = 5;
// "$$DB " + map name: the navigation search of a map's database entries.
constexpr const char* kNaviSearchPrefix = "$$DB ";
}  // namespace

// Reads optional blanks, one sign and the digits up to the first other character, then clamps: "
// -222x" gives -222, "-" gives 0 and "99999999999" gives 2147483647.
int32_t DecimalValue(const std::string& text) {
    size_t p = 0;
    while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '-' || text[p] == '+')) negative = text[p++] == '-';
    int64_t value = 0;
    while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) {
        value = value * 10 + (text[p++] - '0');
        // Holding the value at 2147483648 after each digit keeps value * 10 within 64 bits however
        // long the text is; negated, it is exactly INT32_MIN.
        if (value > INT32_MAX) value = static_cast<int64_t>(INT32_MAX) + 1;  // stays out of range
    }
    if (negative) value = -value;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

const std::string& Param(const std::vector<std::string>& params, size_t i) {
    // Static, so the reference returned for a missing parameter stays valid after the call.
    static const std::string kNone;
    return i < params.size() ? params[i] : kNone;
}

// Each digit counts only as zero or non-zero, and the sign does not matter: 101 gives 1 + 4 = 5,
// 20 gives 2.
int32_t DigitSwitches(int32_t value) {
    int32_t bits = 0;
    if ((value / 100) % 10 != 0) bits |= 1;
    if ((value / 10) % 10 != 0) bits |= 2;
    if (value % 10 != 0) bits |= 4;
    return bits;
}

// Takes off at most one hundred and one ten, so it can differ from DigitSwitches: 20 leaves h = 20
// and last = 10, giving 2 + 4 = 6. Negative numbers give 0.
int32_t ThresholdSwitches(int32_t value) {
    const int32_t h = value > 99 ? value - 100 : value;
    const int32_t last = h > 9 ? h - 10 : h;
    int32_t bits = 0;
    if (value > 99) bits |= 1;
    if (h > 9) bits |= 2;
    if (last >= 1) bits |= 4;
    return bits;
}

bool Run(int32_t kind, const std::vector<std::string>& params) {
    if (params.empty()) return false;
    switch (kind) {
        case kUrl: return OpenWebLink(params[0]);
        // Uses the default DigitSwitches; a caller that needs ThresholdSwitches has to call
        // StartNaviLink itself.
        case kNavi: return StartNaviLink(params);
        case kItem: return ShowItemLink(params);
        case kTipbox: return ShowTipLink(params);
        case kQuest: return ShowQuestLink(params);
        default: return false;
    }
}

bool OpenWebLink(const std::string& address) {
    // Server and NPC texts may open only absolute http(s) addresses; the
    // browser layer refuses every other text.
    if (address.empty()) return false;
    return platform::ShellExecuteA(g_hMainWnd, "open", address);
}

bool StartNaviLink(const std::vector<std::string>& params, int32_t (*switchesOf)(int32_t)) {
    if (params.empty()) return false;
    const std::string& map = params[0];
    const int32_t x = DecimalValue(Param(params, 1));
    const int32_t y = DecimalValue(Param(params, 2));
    CNaviMgr& navi = InstanceCNaviMgr();
    // A map name alone is enough: its missing coordinates read as 0, 0.
    if (params.size() <= 3)
        return navi.StartNavigation(map, kNaviPositionType, kNaviPositionFlags, 0, x, y, kNaviLinkId);
    const int32_t type = DecimalValue(Param(params, 3));
    const int32_t switches = DecimalValue(Param(params, 4));
    // Tested before the switches are decoded, since DigitSwitches would read -222 as 7. A search
    // uses only the map and the type.
    if (switches == kNaviSearchMark) return navi.Search(kNaviSearchPrefix + map, type, 0);
    const int32_t keepClosed = DecimalValue(Param(params, 5)) == 0 ? 1 : 0;
    return navi.StartNavigation(map, type, switchesOf(switches), keepClosed, x, y,
                                DecimalValue(Param(params, 6)));
}

bool ShowItemLink(const std::vector<std::string>& params) {
    if (params.empty()) return false;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* info = windows ? windows->MakeWindow(kItemInfoWndId) : nullptr;
    if (!info) return false;
    ITEM_RECORD item;
    item.itemIdText = params[0];
    item.type = DecimalValue(Param(params, 1));
    item.isIdentified = 1;
    item.refiningLevel = 0;
    // The window gets the address of a local record, so it must copy what it keeps before SendMsg
    // returns.
    info->SendMsg(nullptr, kMsgShowItem, reinterpret_cast<intptr_t>(&item));
    return true;
}

bool ShowTipLink(const std::vector<std::string>& params) {
    if (params.empty()) return false;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    auto* tipBox = windows ? dynamic_cast<UITipboxWnd*>(windows->MakeWindow(kTipBoxWndId)) : nullptr;
    if (!tipBox) return false;
    // The tip's number as the link's decimal text gives it; a number beyond
    // the int's range is held at its ends (no tip has such a number).
    const long long n = std::strtoll(params.front().c_str(), nullptr, 10);
    tipBox->ShowTip(static_cast<int32_t>(std::clamp<long long>(n, INT32_MIN, INT32_MAX)));
    return true;
}

bool ShowQuestLink(const std::vector<std::string>& params) {
    if (params.empty()) return false;
    CModeMgr* modes = InstanceCModeMgr();
    CGameMode* game = modes ? modes->GetGameMode() : nullptr;
    if (!game) return false;
    // The true that follows means only that the request was passed on, not that the quest exists.
    game->ShowContentWindow(kShowQuestKind, DecimalValue(params[0]));
    return true;
}

}  // namespace linkaction
