/*
 * Keeps the place, size and a few extra values of each window kind, and moves them between memory
 * and the registry. A static table built by MakeTable describes the kinds; WindowLayouts holds one
 * LayoutRecord per entry, which points at its kind and carries the current values. Load and Save
 * go through the field names of the table, so the table decides what is stored and under which
 * name. Loading does not judge the values: LayoutRecord::Check does that later against the screen
 * and puts defaults in place of a record that fails. Values missing in the registry mostly leave
 * the field as it was, so defaults have to be set before Load for such fields to be defined.
 */
#include "ui/windowlayouts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/registry.h"

namespace {
// The smallest int32_t serves as the mark, so a table entry cannot use that number as a real value
// for a missing field.
constexpr int32_t kKeep = std::numeric_limits<int32_t>::min();  // a missing value keeps the field
}  // namespace

// How a record is checked when its window takes it.
enum class LayoutCheck : uint8_t {
    kAlways,      // kept by its window, or always accepted
    kExact,       // size exactly as given
    kAtLeast,     // size at least as given
    kPositive,    // width and height above 0
    // From here on the rules have their numbers written out in LayoutRecord::IsValid; checkW and
    // checkH play no part in them.
    kBasicInfo,
    kInventory,
    kStatus,
    kEquipment,
    kShortcut,
    kMessenger,
    kGuild,
    kMinimap,
    kAchievement,
    kPreview,
};

using LayoutValues = std::array<int32_t, LayoutRecord::kMaxFields>;

// The fixed description of one kind of record. One index means the same field in fields, defaults,
// missing and the record's values, so a field added in one place must take the same position in
// all of them.
struct LayoutKind {
    std::string stem;
    bool saved = true;
    std::vector<std::string> fields;  // value names; an empty name is kept in memory only
    std::vector<int32_t> ids;
    // Fields beyond the listed defaults are 0.
    LayoutValues defaults{};
    // Runs after the defaults have been copied and overwrites just the values that depend on the
    // screen size.
    void (*screenDefaults)(const LayoutContext&, LayoutValues&) = nullptr;
    LayoutValues missing{};  // what a missing value gives (kKeep: the field stays)
    LayoutCheck check = LayoutCheck::kAlways;
    int32_t checkW = 0, checkH = 0;

    // Returns -1 for an unknown name. A field whose name OnlySaved has emptied can no longer be
    // found by name, only by its index.
    int32_t IndexOf(const char* name) const {
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i] == name) return static_cast<int32_t>(i);
        return -1;
    }
};

namespace {

// Starts a kind whose first four fields are X, Y, W and H; IsValid, Check and Clamp rely on these
// indexes. Extras follow from index 4, and the defaults list gives its numbers in that same order.
// The list may not be longer than kMaxFields, since it is copied into an array of that size.
LayoutKind Rect(std::string stem, std::vector<int32_t> ids, std::initializer_list<int32_t> defaults,
                LayoutCheck check, int32_t checkW = 0, int32_t checkH = 0,
                std::initializer_list<const char*> extras = {}) {
    LayoutKind kind;
    kind.stem = std::move(stem);
    kind.ids = std::move(ids);
    kind.fields = {"X", "Y", "W", "H"};
    for (const char* extra : extras) kind.fields.emplace_back(extra);
    std::copy(defaults.begin(), defaults.end(), kind.defaults.begin());
    // By default a missing value keeps the field; WithMissing changes this for single fields.
    kind.missing.fill(kKeep);
    kind.check = check;
    kind.checkW = checkW;
    kind.checkH = checkH;
    return kind;
}

// Load and Save both skip such a kind, so its values last as long as the WindowLayouts object.
LayoutKind MemoryOnly(LayoutKind kind) {
    kind.saved = false;
    return kind;
}

// Finds the field by name, so it has to run while the field still has one. An unknown name leaves
// the kind unchanged.
LayoutKind WithMissing(LayoutKind kind, const char* field, int32_t value) {
    const int32_t at = kind.IndexOf(field);
    if (at >= 0) kind.missing[static_cast<size_t>(at)] = value;
    return kind;
}

LayoutKind WithScreenDefaults(LayoutKind kind, void (*fn)(const LayoutContext&, LayoutValues&)) {
    kind.screenDefaults = fn;
    return kind;
}

// Records with fewer saved values: the names of the fields that are not
// saved are emptied.
LayoutKind OnlySaved(LayoutKind kind, std::initializer_list<const char*> keep) {
    // The emptied fields keep their positions. W and H therefore stay at 2 and 3 and can still be
    // used in checks and defaults.
    for (std::string& name : kind.fields) {
        bool kept = false;
        for (const char* k : keep) kept = kept || name == k;
        if (!kept) name.clear();
    }
    return kind;
}

// The stems whose records load by the storage and minimap rules.
constexpr const char* kStoreStem = "ITEMSTOREWNDINFO";
constexpr const char* kMinimapStem = "MINIMAPWNDINFO";
constexpr const char* kWhisperStem = "WHISPERWNDINFO";

// Builds all kinds in one list. ForWindow and ByStem return the first match, so an id or stem
// entered twice would hide the later entry.
std::vector<LayoutKind> MakeTable() {
    using C = LayoutCheck;
    std::vector<LayoutKind> t;
    t.push_back(Rect("SAYDIALOGWNDINFO", {16}, {200, 100, 280, 180}, C::kExact, 280, 180));
    t.push_back(Rect("CHOOSEWNDINFO", {17}, {200, 300, 280, 120}, C::kExact, 280, 120));
    t.push_back(Rect("BASICINFOWNDINFO", {0}, {0, 0, 220, 134, 0}, C::kBasicInfo, 0, 0, {"ISSHOW"}));
    // Behind the rectangle the defaults read ORGHEIGHT 120, CURTAB 0, the three radios 3, 3 and 4,
    // and SHOW 0. The radio defaults are the highest values the inventory check accepts.
    t.push_back(Rect("ITEMWNDINFO", {8}, {0, 120, 280, 120, 120, 0, 3, 3, 4, 0}, C::kInventory, 0, 0,
                     {"ORGHEIGHT", "CURTAB", "CURRADIO1", "CURRADIO2", "CURRADIO3", "SHOW"}));
    t.push_back(Rect("QUESTWNDINFO", {321}, {0, 120, 280, 200, 200, 0, 0}, C::kAlways, 0, 0,
                     {"ORGHEIGHT", "CURTAB", "SHOW"}));
    // The rectangle stays in memory as zeros; only the display flag goes to the registry.
    t.push_back(OnlySaved(Rect("QUESTDISPWNDINFO", {204}, {0, 0, 0, 0, 1}, C::kAlways, 0, 0, {"QUESTDISPLAY"}),
                          {"QUESTDISPLAY"}));
    // A missing SHOW gives 0 instead of keeping the field, so a window does not count as open
    // because of a state left in memory.
    t.push_back(WithMissing(
        Rect("STATUSWNDINFO", {11}, {185, 300, 280, 120, 120, 0}, C::kStatus, 0, 0, {"ORGHEIGHT", "SHOW"}), "SHOW",
        0));
    t.push_back(WithMissing(
        Rect("EQUIPWNDINFO", {10}, {185, 300, 280, 167, 167, 0}, C::kEquipment, 0, 0, {"ORGHEIGHT", "SHOW"}), "SHOW",
        0));
    // The default SHOW is 1, yet a key that lacks the value gives 0: the bar starts shown from the
    // defaults, but not from an incomplete record.
    t.push_back(WithMissing(Rect("SHORTCUTWNDINFO", {36}, {230, 0, 290, 67, 1}, C::kShortcut, 0, 0, {"SHOW"}),
                            "SHOW", 0));
    t.push_back(Rect("CHATROOMWNDINFO", {28}, {500, 180, 280, 120}, C::kAtLeast, 280, 120));
    // The two extras are loaded in separate steps, because findWnd is to survive a reset of the
    // rest.
    t.push_back(Rect(kStoreStem, {33}, {360, 200, 280, 458, 0, 0}, C::kAtLeast, 280, 120, {"subWnd", "findWnd"}));
    // Places the eight sub windows in two columns, x 210 and 60, with rows 155 apart. Index 3
    // gives (60, 205) and window id 149.
    static const int32_t kSubX[] = {210, 60, 210, 60, 210, 60, 210, 60};
    static const int32_t kSubY[] = {50, 50, 205, 205, 360, 360, 515, 515};
    static const int32_t kSubIds[] = {146, 147, 148, 149, 150, 151, 152, 309};
    // The stem is the storage stem, "_" and the index, as in "ITEMSTOREWNDINFO_3". Load builds the
    // same names to find these records.
    for (int32_t i = 0; i < WindowLayouts::kStoreSubWindows; ++i)
        t.push_back(Rect(std::string(kStoreStem) + "_" + std::to_string(i), {kSubIds[i]}, {kSubX[i], kSubY[i], 140, 145},
                         C::kAtLeast, 140, 145));
    // The smallest size accepted is well below the default one, so a window made smaller keeps its
    // record.
    t.push_back(Rect("ITEMSTOREFINDWNDINFO", {153}, {510, 360, 280, 312}, C::kAtLeast, 140, 145));
    t.push_back(Rect("BOOKINGLISTWNDINFO", {169}, {510, 360, 550, 350}, C::kAtLeast, 550, 350));
    t.push_back(Rect("BOOKINGMBWNDINFO", {168}, {510, 360, 360, 350}, C::kAtLeast, 360, 350));
    t.push_back(Rect("BOOKINGWNDINFO", {164}, {510, 360, 152, 199}, C::kAtLeast, 152, 199));
    t.push_back(Rect("BOOKINGMBCHECKWNDINFO", {170}, {510, 360, 152, 199}, C::kAtLeast, 152, 199));
    // Four window ids share this record, so the place stored by one is where the others find
    // theirs.
    t.push_back(Rect("ITEMSHOPWNDINFO", {22, 160, 254, 334}, {0, 120, 280, 312}, C::kAtLeast, 280, 120));
    t.push_back(Rect("ITEMSELLWNDINFO", {24, 161}, {280, 280, 280, 152}, C::kAtLeast, 280, 120));
    t.push_back(Rect("ITEMPURCHASEWNDINFO", {23, 255, 335}, {280, 280, 280, 152}, C::kAtLeast, 280, 120));
    // WithMissing sets one field per call, hence the nesting. RADIO falls back to 1, like its
    // default, the other two to 0.
    t.push_back(WithMissing(
        WithMissing(WithMissing(Rect("MESSENGERGROUPWNDINFO", {34}, {300, 200, 273, 326, 0, 1, 0}, C::kMessenger, 0,
                                     0, {"SHOW", "RADIO", "SIZEMODE"}),
                                "SHOW", 0),
                    "RADIO", 1),
        "SIZEMODE", 0));
    t.push_back(Rect("EXCHANGEACCEPTWNDINFO", {32}, {200, 200, 280, 120}, C::kExact, 280, 120));
    t.push_back(WithMissing(Rect("SKILLLISTWNDINFO", {37}, {360, 200, 280, 240, 0}, C::kAtLeast, 280, 120, {"SHOW"}),
                            "SHOW", 0));
    t.push_back(WithMissing(Rect("MERCHANTITEMWNDINFO", {40}, {200, 120, 280, 120, 0}, C::kAtLeast, 280, 120, {"SHOW"}),
                            "SHOW", 0));
    t.push_back(Rect("MERCHANTMIRRORITEMWNDINFO", {42}, {0, 120, 280, 120}, C::kAtLeast, 280, 120));
    t.push_back(Rect("MERCHANTSHOPMAKEWNDINFO", {41}, {0, 240, 280, 220}, C::kExact, 280, 220));
    t.push_back(Rect("MERCHANTITEMSHOPWNDINFO", {43}, {0, 120, 280, 312}, C::kAtLeast, 280, 120));
    t.push_back(Rect("MERCHANTITEMMYSHOPWNDINFO", {45}, {200, 120, 280, 120}, C::kAtLeast, 280, 120));
    t.push_back(Rect("MERCHANTITEMPURCHASEWNDINFO", {44}, {280, 280, 280, 152}, C::kAtLeast, 280, 120));
    t.push_back(Rect("ITEMCOLLECTIONWNDINFO", {12}, {280, 126, 280, 120}, C::kExact, 280, 120));
    t.push_back(Rect("COMBINEDCARDITEMCOLLECTIONWNDINFO", {82}, {280, 278, 280, 120}, C::kExact, 280, 120));
    t.push_back(Rect("ITEMPARAMCHANGEDISPLAYWNDINFO", {50}, {280, 246, 280, 34}, C::kExact, 280, 34));
    // The settings window itself is 130 wide (180, 220 or 245 high by its
    // form): the record it stores never passes this check, so it opens at
    // the defaults' place every time.
    t.push_back(Rect("PARTYSETTINGWNDINFO", {53, 207}, {280, 246, 280, 180}, C::kExact, 280, 180));
    t.push_back(Rect("DETAILLEVELWNDINFO", {305}, {200, 200, 400, 350}, C::kExact, 400, 350));
    // No window id is attached, so ForWindow cannot reach this record; Whisper() finds it by its
    // stem.
    t.push_back(Rect(kWhisperStem, {}, {0, 347, 280, 120}, C::kAtLeast, 280, 120));
    t.push_back(Rect("FRIENDOPTIONWNDINFO", {68}, {200, 120, 280, 120}, C::kExact, 280, 120));
    // The x offset centres a 640-wide area, while y scales with the height: 1024 x 768 gives (192
    // + 200, 768 * 200 / 480) = (392, 320).
    auto centredSquare = [](const LayoutContext& c, LayoutValues& v) {
        v[0] = (c.screenWidth - 640) / 2 + 200;
        v[1] = c.screenHeight * 200 / 480;
    };
    t.push_back(WithScreenDefaults(Rect("ITEMCOMPOSITIONWNDINFO", {74}, {0, 0, 200, 200}, C::kExact, 200, 200),
                                   centredSquare));
    t.push_back(WithScreenDefaults(Rect("ITEMIDENTIFYWNDINFO", {73}, {0, 0, 200, 200}, C::kExact, 200, 200),
                                   centredSquare));
    // On a screen 768 high, y is 649; with the default height of 95 the window ends at 744, 24
    // above the edge.
    t.push_back(WithScreenDefaults(Rect("SUBCHATWNDST", {130}, {0, 0, 300, 95}, C::kPositive),
                                   [](const LayoutContext& c, LayoutValues& v) { v[1] = c.screenHeight - 119; }));
    t.push_back(WithScreenDefaults(Rect("SUBCHATWNDBT", {131}, {300, 0, 300, 95}, C::kPositive),
                                   [](const LayoutContext& c, LayoutValues& v) { v[1] = c.screenHeight - 119; }));
    // A screen 1024 wide gives x = 900, and the default width of 77 ends at 977.
    t.push_back(WithScreenDefaults(Rect("QUICKSLOTWNDINFO", {159}, {0, 0, 77, 34}, C::kPositive),
                                   [](const LayoutContext& c, LayoutValues& v) { v[0] = c.screenWidth - 124; }));
    t.push_back(Rect("BATTLEFIELDWNDINFO", {157}, {350, 150, 280, 360}, C::kPositive));
    t.push_back(Rect("GUILDHELPERWNDINFO", {212}, {230, 0, 200, 150}, C::kPositive));
    t.push_back(Rect("BUYINGSTOREMAKEWNDINFO", {174}, {0, 240, 280, 220}, C::kExact, 280, 220));
    t.push_back(Rect("BUYINGSTOREMIRRORITEMWNDINFO", {175}, {0, 120, 280, 120}, C::kAtLeast, 280, 120));
    t.push_back(Rect("BUYINGSTOREITEMMYSHOPWNDINFO", {176}, {200, 120, 280, 120}, C::kAtLeast, 280, 120));
    t.push_back(Rect("BUYINGSTOREITEMSHOPWNDINFO", {177}, {0, 120, 350, 312}, C::kAtLeast, 350, 120));
    t.push_back(Rect("BUYINGSTOREITEMSELLWNDINFO", {178}, {280, 280, 280, 152}, C::kAtLeast, 280, 120));
    t.push_back(Rect("BUYINGSTOREMIRRORSELLLISTWNDINFO", {179}, {0, 120, 280, 120}, C::kAtLeast, 280, 120));
    t.push_back(Rect("REPLAYRECCONTROLWNDINFO", {198}, {259, 230, 194, 34}, C::kPositive));
    t.push_back(WithScreenDefaults(Rect("NAVIGATIONWNDINFO", {203}, {0, 0, 272, 338, 1}, C::kAlways, 0, 0,
                                        {"ISSCREEN"}),
                                   [](const LayoutContext& c, LayoutValues& v) {
                                       // Half of the default 272 x 338 is taken off the middle of
                                       // the screen: 1024 x 768 gives (376, 215).
                                       v[0] = c.screenWidth / 2 - 136;
                                       v[1] = c.screenHeight / 2 - 169;
                                   }));
    // The minimap keeps its default place behind its saved fields; its size is never saved.
    t.push_back(OnlySaved(WithScreenDefaults(Rect(kMinimapStem, {273}, {0, 190, 516, 559, 1, 1, 1, 0, 190},
                                                  C::kMinimap, 0, 0,
                                                  {"SHOWQUEST", "WHOWNPC", "WHOWMEMBER", "DEFX", "DEFY"}),
                                             [](const LayoutContext& c, LayoutValues& v) {
                                                 // Index 7 is DEFX, so the default place follows the
                                                 // screen together with X. A width of 1024 gives 488,
                                                 // and the 516-wide map then ends 20 short of the
                                                 // right edge.
                                                 v[0] = v[7] = c.screenWidth - 536;
                                             }),
                          {"X", "Y", "SHOWQUEST", "WHOWNPC", "WHOWMEMBER"}));
    // W and H stay 0 here, so the achievement check works with a size of its own instead of the
    // record's.
    t.push_back(OnlySaved(WithScreenDefaults(Rect("ACHTRACINGWNDINFO", {271}, {0, 0, 0, 0}, C::kAchievement),
                                             [](const LayoutContext& c, LayoutValues& v) {
                                                 v[0] = c.screenWidth - 350;
                                                 v[1] = (c.screenHeight - 150) / 2;
                                             }),
                          {"X", "Y"}));
    t.push_back(OnlySaved(WithScreenDefaults(Rect("PREVIEWEQUIPWNDINFO", {294}, {0, 0, 280, 260}, C::kPreview),
                                             [](const LayoutContext& c, LayoutValues& v) {
                                                 // Centres the 280 x 260 window: (372, 254) on 1024 x
                                                 // 768.
                                                 v[0] = (c.screenWidth - 280) / 2;
                                                 v[1] = (c.screenHeight - 260) / 2;
                                             }),
                          {"X", "Y"}));
    // Without window ids this record is found by its stem alone, and its check accepts any place.
    t.push_back(OnlySaved(WithScreenDefaults(Rect("SWAPEQUIPMENTWNDINFO", {}, {0, 0, 280, 167}, C::kAlways),
                                             [](const LayoutContext& c, LayoutValues& v) {
                                                 v[0] = (c.screenWidth - 280) / 2;
                                                 v[1] = (c.screenHeight - 177) / 2;
                                             }),
                          {"X", "Y"}));
    t.push_back(Rect("PETINFOWNDINFO", {88}, {150, 100, 280, 200}, C::kPositive));
    t.push_back(Rect("HOMUNINFOWNDINFO", {113}, {150, 100, 280, 180}, C::kPositive));
    t.push_back(Rect("MERINFOWNDINFO", {125}, {150, 100, 280, 180}, C::kPositive));
    t.push_back(Rect("ADVEN_REGISTERWNDINFO", {323}, {200, 200, 220, 197}, C::kPositive));
    t.push_back(Rect("ADVEN_JOINWNDINFO", {345}, {200, 200, 220, 190}, C::kPositive));
    t.push_back(Rect("ADVEN_PARTYBOARDWNDINFO", {324}, {200, 200, 480, 340}, C::kPositive));
    // Also without ids. UIWindowMgr::ResetOpenFlags reaches this record and the next one by stem
    // to clear SHOW.
    t.push_back(WithMissing(Rect("OPTIONWNDINFO", {}, {185, 300, 250, 60, 60, 0}, C::kAlways, 0, 0,
                                 {"ORGHEIGHT", "SHOW"}),
                            "SHOW", 0));
    t.push_back(WithMissing(Rect("SHORTENITEMWNDINFO", {}, {185, 300, 140, 30, 0}, C::kAlways, 0, 0, {"SHOW"}),
                            "SHOW", 0));
    // Kept for the run only.
    t.push_back(MemoryOnly(Rect("GUILDWNDINFO", {59, 61}, {0, 34, 400, 317, 0}, C::kGuild, 0, 0, {"TAB"})));
    t.push_back(MemoryOnly(Rect("CLANWNDINFO", {237}, {0, 34, 400, 317}, C::kExact, 400, 317)));
    t.push_back(MemoryOnly(Rect("EMOTIONWNDINFO", {86}, {200, 150, 375, 280}, C::kPositive)));
    t.push_back(MemoryOnly(Rect("EMOTIONLISTWNDINFO", {87}, {200, 200, 246, 330}, C::kPositive)));
    // SHOW is set back through ClearShown or the defaults, as nothing is read from the registry
    // for this kind.
    t.push_back(MemoryOnly(Rect("HOMUNSKILLLISTWNDINFO", {114}, {360, 200, 280, 240, 0}, C::kAtLeast, 280, 120,
                                {"SHOW"})));
    t.push_back(MemoryOnly(Rect("MERSKILLLISTWNDINFO", {126}, {360, 200, 280, 240, 0}, C::kAtLeast, 280, 120,
                                {"SHOW"})));
    t.push_back(MemoryOnly(Rect("CASHWNDINFO", {184}, {0, 30, 640, 508}, C::kPositive)));
    return t;
}

// Built on the first call and never changed afterwards. The records keep pointers to its elements,
// which a growing or rebuilt vector would leave dangling.
const std::vector<LayoutKind>& Table() {
    static const std::vector<LayoutKind> table = MakeTable();
    return table;
}

// The far edge may touch the screen's edge: a window 280 wide on a 1024 screen may have x up to
// 744. For a window wider than the screen the limit is negative, so no x passes.
bool OnScreen(int32_t x, int32_t y, int32_t w, int32_t h, const LayoutContext& c) {
    return x >= 0 && x <= c.screenWidth - w && y >= 0 && y <= c.screenHeight - h;
}

// The checks that ask for the record's own rectangle (fields 0 to 3) to lie
// wholly on the screen.
bool KeepsItsRectangleOnScreen(LayoutCheck check) {
    // The kinds left to the default are kAlways, which accepts any place, and kAchievement and
    // kPreview, which test the place against fixed sizes in IsValid.
    switch (check) {
        case LayoutCheck::kExact:
        case LayoutCheck::kAtLeast:
        case LayoutCheck::kPositive:
        case LayoutCheck::kBasicInfo:
        case LayoutCheck::kInventory:
        case LayoutCheck::kStatus:
        case LayoutCheck::kEquipment:
        case LayoutCheck::kShortcut:
        case LayoutCheck::kMessenger:
        case LayoutCheck::kGuild:
        case LayoutCheck::kMinimap: return true;
        default: return false;
    }
}

// The cast turns a negative value into a huge one, so a single comparison covers both ends: -1
// becomes 4294967295 and fails.
bool AtMost(int32_t value, uint32_t limit) { return static_cast<uint32_t>(value) <= limit; }

// A DWORD value; false when it is missing, of another type or size.
// Whether the mini-map strip opens with the basic window (a setting of this
// client's own, beside the window records).
constexpr const char* kMinimapZoomShowValue = "M_MINIMAPZOOMSHOW";

// The output is written only on success, so a caller may keep its old value when this returns
// false.
bool ReadDword(platform::HKEY key, const std::string& name, uint32_t* out) {
    uint32_t type = 0, size = sizeof(uint32_t), value = 0;
    if (platform::RegQueryValueExA(key, name, &type, &value, &size) != platform::ERROR_SUCCESS) return false;
    if (type != platform::REG_DWORD || size != sizeof(uint32_t)) return false;
    *out = value;
    return true;
}

void WriteDword(platform::HKEY key, const std::string& name, uint32_t value) {
    platform::RegSetValueExA(key, name, platform::REG_DWORD, &value, sizeof value);
}

}  // namespace

// Returns a pointer into the record, so writing through it changes the record at once. Null means
// that the kind has no field of that name, which callers have to test.
int32_t* LayoutRecord::Field(const char* name) {
    const int32_t at = m_kind ? m_kind->IndexOf(name) : -1;
    return at < 0 ? nullptr : &values[static_cast<size_t>(at)];
}

// Tests the record without changing it, first the place on the screen where the kind asks for it,
// then the rule of the kind. A record without a kind is not valid.
bool LayoutRecord::IsValid(const LayoutContext& c) const {
    if (!m_kind) return false;
    const int32_t x = values[0], y = values[1], w = values[2], h = values[3];
    if (KeepsItsRectangleOnScreen(m_kind->check) && !OnScreen(x, y, w, h, c)) return false;
    auto field = [this](const char* name) {
        const int32_t at = m_kind->IndexOf(name);
        // A field the kind does not have counts as 0.
        return at < 0 ? 0 : values[static_cast<size_t>(at)];
    };
    switch (m_kind->check) {
        case LayoutCheck::kAlways: return true;
        case LayoutCheck::kExact: return w == m_kind->checkW && h == m_kind->checkH;
        case LayoutCheck::kAtLeast: return w >= m_kind->checkW && h >= m_kind->checkH;
        case LayoutCheck::kPositive:
        case LayoutCheck::kMinimap: return w > 0 && h > 0;
        // Two heights are known, 55 and 134; the width is the same for both.
        case LayoutCheck::kBasicInfo: return w == 220 && (h == 55 || h == 134);
        case LayoutCheck::kInventory:
            return AtMost(field("CURTAB"), 3) && AtMost(field("CURRADIO1"), 3) && AtMost(field("CURRADIO2"), 3) &&
                   AtMost(field("CURRADIO3"), 4);
        // The height may be 17 or the full 120, but ORGHEIGHT has to hold the full height in both
        // cases.
        case LayoutCheck::kStatus: return w == 280 && (h == 120 || h == 17) && field("ORGHEIGHT") == 120;
        case LayoutCheck::kEquipment: {
            const int32_t org = field("ORGHEIGHT");
            // The height of 345 counts only while the context has the swap panel. A record stored
            // with it falls back to the defaults once the panel is gone.
            const bool height = h == 17 || h == 167 || h == 187 || (h == 345 && c.equipSwapPanel);
            return w == 280 && height && (org == 167 || org == 187);
        }
        case LayoutCheck::kShortcut: return w == 290 && h <= 136;
        case LayoutCheck::kMessenger: {
            const int32_t radio = field("RADIO");
            // With both limits in place, SIZEMODE can be 0, 1 or 2 and RADIO 0 or 1.
            return w >= 243 && h >= 166 && (radio == 0 || radio == 1) && AtMost(field("SIZEMODE"), 2);
        }
        case LayoutCheck::kGuild: return w == 400 && h == 317 && AtMost(field("TAB"), 6);
        case LayoutCheck::kAchievement:
            // Zero is refused here, unlike in OnScreen. On 1024 x 768, x runs from 1 to 724 and y
            // from 1 to 618.
            return x > 0 && x <= c.screenWidth - 300 && y > 0 && y <= c.screenHeight - 150;
        case LayoutCheck::kPreview: return x >= 0 && x <= c.screenWidth - 280 && y >= 0 && y <= c.screenHeight - 260;
    }
    return false;
}

// Overwrites every field, the extras such as SHOW and the tabs included, not just the rectangle.
void LayoutRecord::SetDefault(const LayoutContext& c) {
    if (!m_kind) return;
    values = m_kind->defaults;
    if (m_kind->screenDefaults) m_kind->screenDefaults(c, values);
}

// Makes the record usable for the given screen. True means the stored values were accepted, false
// that they were replaced by the defaults.
bool LayoutRecord::Check(const LayoutContext& c) {
    if (IsValid(c)) return true;
    SetDefault(c);
    // Some defaults are fixed places for a large screen (the booking list's
    // 510, 360 for a window of 550 x 350): on a smaller screen the window
    // opened partly past its edge, its close box and buttons out of reach.
    // The defaults of a record that must lie on the screen are moved onto it.
    if (KeepsItsRectangleOnScreen(m_kind->check)) {
        // The inner max keeps the upper limit from dropping below 0, which std::clamp does not
        // allow. On 800 x 600 the booking list moves from (510, 360) to (250, 250); on a screen
        // smaller than the window it goes to 0.
        values[0] = std::clamp(values[0], 0, std::max(0, c.screenWidth - values[2]));
        values[1] = std::clamp(values[1], 0, std::max(0, c.screenHeight - values[3]));
    }
    return false;
}

// Forces one of two fixed sizes and then moves the window onto the screen. The size has to be set
// first, because the limits for the place depend on it.
void LayoutRecord::Clamp(const LayoutContext& c) {
    const int32_t* screenFlag = Field("ISSCREEN");
    values[3] = 338;
    // Only the low byte of the flag counts. On a screen 1024 wide, x is limited to 752 for the
    // width of 272 and to 796 for 228.
    values[2] = screenFlag && (*screenFlag & 0xFF) ? 272 : 228;
    values[0] = std::max(0, std::min(values[0], c.screenWidth - values[2]));
    values[1] = std::max(0, std::min(values[1], c.screenHeight - values[3]));
}

// Makes one record per table entry, in table order. The vector gets its final size before any
// pointer to a record is handed out.
WindowLayouts::WindowLayouts() {
    const auto& table = Table();
    m_records.resize(table.size());
    for (size_t i = 0; i < table.size(); ++i) m_records[i].m_kind = &table[i];
}

// The pointer refers to the stored record, so changes made through it are what Save writes. Null
// for an id no kind lists.
LayoutRecord* WindowLayouts::ForWindow(int32_t id) {
    for (LayoutRecord& record : m_records)
        if (std::find(record.Kind().ids.begin(), record.Kind().ids.end(), id) != record.Kind().ids.end())
            return &record;
    return nullptr;
}

LayoutRecord* WindowLayouts::ByStem(const std::string& stem) {
    for (LayoutRecord& record : m_records)
        if (record.Kind().stem == stem) return &record;
    return nullptr;
}

// Dereferenced without a test: the table has to keep an entry with this stem.
LayoutRecord& WindowLayouts::Whisper() { return *ByStem(kWhisperStem); }

void WindowLayouts::ClearShown(int32_t id) {
    LayoutRecord* record = ForWindow(id);
    if (!record) return;
    if (int32_t* shown = record->Field("SHOW")) *shown = 0;
}

// Options other than the number of storage windows are left alone.
void WindowLayouts::SetAllDefaults(const LayoutContext& context) {
    for (LayoutRecord& record : m_records) record.SetDefault(context);
    options.storeWindowCount = kStoreSubWindows;
}

// Returns false and changes nothing when the key cannot be opened. Otherwise options and records
// are filled from it, and values that are missing or have a wrong type follow the fallback of
// their field.
bool WindowLayouts::Load(const std::string& key, const LayoutContext& context) {
    platform::HKEY handle = 0;
    if (platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, key + kSubKey, 0, platform::KEY_QUERY_VALUE, &handle) !=
        platform::ERROR_SUCCESS)
        return false;
    // Shared by all reads below; it is looked at only after a read has succeeded.
    uint32_t v = 0;
    // The DWORD carries the bit pattern of the zoom, so it is copied and not converted. Save does
    // the reverse.
    if (ReadDword(handle, "m_minimapZoomWnd", &v)) std::memcpy(&options.minimapZoom, &v, sizeof v);
    // Only a stored 0 turns this off; a missing value or any other number gives 1.
    options.dragAll = ReadDword(handle, "M_ISDRAGALL", &v) && v == 0 ? 0 : 1;
    options.drawCompass = ReadDword(handle, "M_ISDRAWCOMPASS", &v) ? static_cast<int32_t>(v) : 0;
    // The result is one of two colours: the stored one counts only when it is 0xFFFFFFFF, anything
    // else gives 0xAAFFFFFF.
    options.minimapArgb = ReadDword(handle, "M_MINIMAPARGB", &v) && v == 0xFFFFFFFFu ? v : 0xAAFFFFFFu;
    // A missing value leaves the option as it was before loading.
    auto readInt = [&](const char* name, int32_t& field) {
        if (ReadDword(handle, name, &v)) field = static_cast<int32_t>(v);
    };
    auto readFlag = [&](const char* name, uint8_t& field) {
        if (ReadDword(handle, name, &v)) field = static_cast<uint8_t>(v & 0xFF);
    };
    readInt("M_CHATWNDSTATUS", options.chatStatus);
    readInt("M_CHATWNDHEIGHT", options.chatHeight);
    readInt("M_CHATWNDX", options.chatX);
    readInt("M_CHATWNDY", options.chatY);
    readInt("M_CHATWNDSHOW", options.chatShow);
    readFlag("CHATWNDSTICKON", options.chatStickOn);
    readFlag("ONSTSUBCHAT", options.firstSubChatOn);
    readFlag("ONBTSUBCHAT", options.secondSubChatOn);
    readInt("MEMORIALDUNWND.X", options.memorialX);
    readInt("MEMORIALDUNWND.Y", options.memorialY);
    options.minimapZoomShow = ReadDword(handle, kMinimapZoomShowValue, &v) && v == 0 ? 0 : 1;

    // Reads the named fields of one record, or a single one when onlyField is given. Fields with
    // an empty name are skipped and keep what they have in memory.
    auto readRecord = [&](LayoutRecord& record, const char* onlyField = nullptr) {
        const LayoutKind& kind = record.Kind();
        for (size_t i = 0; i < kind.fields.size(); ++i) {
            const std::string& name = kind.fields[i];
            if (name.empty() || (onlyField && name != onlyField)) continue;
            if (ReadDword(handle, kind.stem + "." + name, &v))
                record.values[i] = static_cast<int32_t>(v);
            else if (kind.missing[i] != kKeep)
                record.values[i] = kind.missing[i];
        }
    };
    const std::string storeSubPrefix = std::string(kStoreStem) + "_";
    LayoutRecord* store = ByStem(kStoreStem);
    for (LayoutRecord& record : m_records) {
        const LayoutKind& kind = record.Kind();
        // The rfind call tests whether the stem begins with the prefix. The storage window and its
        // eight sub windows wait for the steps below; "ITEMSTOREFINDWNDINFO" does not match and
        // loads here.
        if (!kind.saved || &record == store || kind.stem.rfind(storeSubPrefix, 0) == 0) continue;
        // Reset first, since its missing values keep the field: what the registry lacks then comes
        // from the defaults for this screen and not from an earlier state.
        if (kind.stem == kMinimapStem) record.SetDefault(context);
        readRecord(record);
    }
    // The storage windows: their records count only when all eight were saved.
    for (const char* field : {"X", "Y", "W", "H", "subWnd"}) readRecord(*store, field);
    readInt("ITEMSTOREWNDNUM", options.storeWindowCount);
    // Any count other than 8 makes the saved sub windows void, even if some of their values exist.
    const bool subsSaved = options.storeWindowCount == kStoreSubWindows;
    for (int32_t i = 0; i < kStoreSubWindows; ++i) {
        LayoutRecord* sub = ByStem(storeSubPrefix + std::to_string(i));
        if (subsSaved) readRecord(*sub);
        else sub->SetDefault(context);
    }
    // The main storage record goes back to its defaults along with the sub windows, so that its
    // place still fits theirs.
    if (!subsSaved) {
        options.storeWindowCount = kStoreSubWindows;
        store->SetDefault(context);
    }
    // Read last, because the reset above would otherwise overwrite the saved value.
    readRecord(*store, "findWnd");
    platform::RegCloseKey(handle);
    return true;
}

// Creates the key if needed and writes the same names Load reads. Values are written as they are,
// without a check against the screen.
bool WindowLayouts::Save(const std::string& key) const {
    platform::HKEY handle = 0;
    if (platform::RegCreateKeyExA(platform::HKEY_LOCAL_MACHINE, key + kSubKey, &handle) != platform::ERROR_SUCCESS)
        return false;
    uint32_t zoom = 0;
    std::memcpy(&zoom, &options.minimapZoom, sizeof zoom);
    WriteDword(handle, "m_minimapZoomWnd", zoom);
    WriteDword(handle, "M_ISDRAGALL", static_cast<uint32_t>(options.dragAll));
    WriteDword(handle, "M_ISDRAWCOMPASS", static_cast<uint32_t>(options.drawCompass));
    WriteDword(handle, "M_MINIMAPARGB", options.minimapArgb);
    WriteDword(handle, "M_CHATWNDSTATUS", static_cast<uint32_t>(options.chatStatus));
    WriteDword(handle, "M_CHATWNDHEIGHT", static_cast<uint32_t>(options.chatHeight));
    WriteDword(handle, "M_CHATWNDX", static_cast<uint32_t>(options.chatX));
    WriteDword(handle, "M_CHATWNDY", static_cast<uint32_t>(options.chatY));
    WriteDword(handle, "M_CHATWNDSHOW", static_cast<uint32_t>(options.chatShow));
    WriteDword(handle, "CHATWNDSTICKON", options.chatStickOn);
    WriteDword(handle, "ONSTSUBCHAT", options.firstSubChatOn);
    WriteDword(handle, "ONBTSUBCHAT", options.secondSubChatOn);
    WriteDword(handle, "ITEMSTOREWNDNUM", static_cast<uint32_t>(options.storeWindowCount));
    WriteDword(handle, "MEMORIALDUNWND.X", static_cast<uint32_t>(options.memorialX));
    WriteDword(handle, "MEMORIALDUNWND.Y", static_cast<uint32_t>(options.memorialY));
    WriteDword(handle, kMinimapZoomShowValue, static_cast<uint32_t>(options.minimapZoomShow));
    // Memory-only kinds and fields with an empty name are left out. Negative values are stored as
    // their unsigned bit pattern, and Load casts them back.
    for (const LayoutRecord& record : m_records) {
        const LayoutKind& kind = record.Kind();
        if (!kind.saved) continue;
        for (size_t i = 0; i < kind.fields.size(); ++i)
            if (!kind.fields[i].empty())
                WriteDword(handle, kind.stem + "." + kind.fields[i], static_cast<uint32_t>(record.values[i]));
    }
    platform::RegCloseKey(handle);
    return true;
}

// A place of exactly 0 is refused on both axes, and the limits use the current size, not the
// default one.
bool MacroReporterState::IsValid(const LayoutContext& c) const {
    return x > 0 && x <= c.screenWidth - width && y > 0 && y <= c.screenHeight - height;
}

// On 1024 wide, x becomes 765. The height is centred with the same default that has just been set.
void MacroReporterState::SetDefault(const LayoutContext& c) {
    width = kDefaultWidth;
    height = kDefaultHeight;
    x = c.screenWidth - 259;
    y = (c.screenHeight - kDefaultHeight) / 2;
}
