/*
 * Builds the table that ties effect ids to the classes that play them, and fills the effect
 * manager from it at startup. Each table row joins a class name, a function that makes an
 * allocator for that class, and a view of the class's id ranges. CEffectMgr::Init walks the rows
 * and registers a fresh allocator for each id, then continues with the hat ids, whose number comes
 * from a Lua table, and ends with a fixed block of spare ids. The hats and the spare ids use the
 * same allocator type as the CEZ2STREffect row. The scripts have to be open before Init runs,
 * since the hat count is read only at that moment.
 */
#include "effect/effectregistry.h"

#include <algorithm>

#include "base/luabridge.h"
#include "clientdata/clientdata.h"
#include "effect/circlingquadeffects.h"
#include "effect/effectallocator.h"
#include "effect/effectmgr.h"
#include "effect/ez2streffect.h"
#include "effect/emittereffect.h"
#include "effect/flooreffects.h"
#include "effect/healeffect.h"
#include "effect/level150effects.h"
#include "effect/lightsphereeffect.h"
#include "effect/moteeffects.h"
#include "effect/newcloudkilleffect.h"
#include "effect/orbitingeffects.h"
#include "effect/petalsmokeeffects.h"
#include "effect/powdercloudeffects.h"
#include "effect/rangemarkereffects.h"
#include "effect/ribboneffects.h"
#include "effect/ringwalleffects.h"
#include "effect/shapedquadeffects.h"
#include "effect/spritecompanioneffects.h"
#include "effect/spriteeffect.h"
#include "effect/spriteshowereffects.h"
#include "effect/stormkickeffect.h"
#include "effect/strcompanions.h"
#include "effect/strprojectiles.h"
#include "effect/tetraballeffect.h"
#include "effect/texturedquadeffects.h"
#include "effect/throwitemeffect.h"

namespace {

// Gives every effect class a maker with the same signature, so that its address fits the plain
// function pointer in EffectClassEntry. Each call creates a new allocator and hands it over to the
// caller. The return converts to the base pointer, which needs CEffectAllocator<T> to derive from
// CAllocator.
template <class T>
std::unique_ptr<CAllocator> MakeAllocator() {
    return std::make_unique<CEffectAllocator<T>>();
}

// The effect-file effect plays the most ids, the hats and the spare ids.
using EZ2STRClass = CEZ2STREffect;

// The id ranges of each class, inclusive at both ends, so a single id is written with the same
// number twice. They are named arrays at namespace scope because a table row holds only a span,
// which does not own its elements; the arrays have to outlive it. No id appears in two of these
// lists, and a new id must keep it that way to have one clear class.
constexpr EffectIdRange kAnimatedEmitterEffectIds[] = {{1073, 1073}};
// Both ends count: this gives three ids, 1069, 1070 and 1071.
constexpr EffectIdRange kBindTrapEffectIds[] = {{1069, 1071}};
constexpr EffectIdRange kCartCannonIds[] = {{1357, 1357}};
constexpr EffectIdRange kCellRangeEffectIds[] = {{1007, 1007}};
constexpr EffectIdRange kCherryBlossomEffectIds[] = {{1013, 1013}};
constexpr EffectIdRange kCloudIds[] = {{1146, 1146}};
constexpr EffectIdRange kCloudKillEffectIds[] = {{1080, 1080}};
constexpr EffectIdRange kCommonFloorEffectIds[] = {{1056, 1056}};
// The gaps matter: many of the ids left out belong to other classes. For example 1357, between the
// ranges ending at 1356 and starting at 1358, is CCartCannon's. The ids 1244 to 1253 are left out
// as well, because Init registers them in its own loop; adding them here would register them
// twice.
constexpr EffectIdRange kEZ2STREffectIds[] = {
    {141, 141}, {204, 211}, {992, 999}, {1001, 1001}, {1008, 1012}, {1034, 1036}, {1061, 1064}, {1066, 1068},
    {1074, 1079}, {1083, 1087}, {1089, 1092}, {1094, 1095}, {1098, 1098}, {1101, 1103}, {1105, 1105}, {1107, 1109},
    {1116, 1116}, {1119, 1119}, {1121, 1121}, {1123, 1124}, {1126, 1127}, {1129, 1129}, {1133, 1134}, {1136, 1139},
    {1141, 1142}, {1161, 1163}, {1218, 1221}, {1228, 1230}, {1238, 1239}, {1243, 1243}, {1254, 1255}, {1258, 1261},
    {1266, 1275}, {1277, 1285}, {1287, 1290}, {1293, 1323}, {1347, 1356}, {1358, 1376}, {1378, 1391}, {1400, 1408},
    {1410, 1417}, {1421, 1423}, {1428, 1447}, {1450, 1464}, {1466, 1524}, {1526, 1530}, {1532, 1544}, {1593, 1593},
    {1595, 1599}, {1607, 1609}, {1611, 1616}
};
constexpr EffectIdRange kEmitterEffectIds[] = {{974, 974}};
constexpr EffectIdRange kEnergyOrbEffectIds[] = {{228, 228}, {735, 738}, {1005, 1005}};
constexpr EffectIdRange kEvilLandEffectIds[] = {{1555, 1555}};
constexpr EffectIdRange kEvilsPawEffectIds[] = {{1039, 1039}};
constexpr EffectIdRange kFallenAngelEffectIds[] = {{1140, 1140}};
constexpr EffectIdRange kFortuneKissIds[] = {{293, 293}};
constexpr EffectIdRange kFriggSongEffectIds[] = {{1059, 1059}};
constexpr EffectIdRange kHalvernControlEffectIds[] = {{1201, 1201}};
constexpr EffectIdRange kHealEffectIds[] = {
    {253, 253}, {312, 313}, {320, 320}, {325, 325}, {1113, 1113}, {1143, 1144}
};
constexpr EffectIdRange kJupitelThunderHitIds[] = {{1200, 1200}};
// Each id here has its partner one higher in the CLevel150SubEffect list: 978 and 979, 1022 and
// 1023, 1226 and 1227.
constexpr EffectIdRange kLevel150EffectIds[] = {{978, 978}, {1022, 1022}, {1226, 1226}};
constexpr EffectIdRange kLevel150SubEffectIds[] = {{979, 979}, {1023, 1023}, {1227, 1227}};
constexpr EffectIdRange kLevel99EffectIds[] = {{200, 200}};
constexpr EffectIdRange kLevel99Orb1EffectIds[] = {{976, 976}};
constexpr EffectIdRange kLevel99Orb2EffectIds[] = {{977, 977}};
constexpr EffectIdRange kLightSphereEffectIds[] = {{1197, 1199}};
constexpr EffectIdRange kMagicFloorEffectIds[] = {{1025, 1025}};
constexpr EffectIdRange kMapChainEffectIds[] = {{1024, 1024}};
// The ranges cannot be joined into one from 1099 to 1112, since ids between them, such as 1100 and
// 1104, are played by other classes.
constexpr EffectIdRange kMeteorEffectIds[] = {{1099, 1099}, {1106, 1106}, {1111, 1112}};
constexpr EffectIdRange kNewCloudKillEffectIds[] = {{1196, 1196}};
constexpr EffectIdRange kNyanggrassEffectIds[] = {{1125, 1125}};
constexpr EffectIdRange kPowderingEffectIds[] = {{1104, 1104}};
constexpr EffectIdRange kRandomOptEffectIds[] = {{1186, 1191}};
constexpr EffectIdRange kRectUpEffectIds[] = {{1088, 1088}};
constexpr EffectIdRange kRichsCoinEffectIds[] = {{1135, 1135}};
constexpr EffectIdRange kRootTwistEffectIds[] = {{1110, 1110}};
constexpr EffectIdRange kRotateItemEffectIds[] = {{984, 984}};
// Two separate ids rather than a range, as 992 to 999 between them belong to CEZ2STREffect.
constexpr EffectIdRange kRotateLineEffectIds[] = {{986, 986}, {1000, 1000}};
constexpr EffectIdRange kScatterEffectIds[] = {{1002, 1002}};
constexpr EffectIdRange kSevereRainStormIds[] = {{1276, 1276}};
constexpr EffectIdRange kSmokeEffectIds[] = {{44, 44}};
constexpr EffectIdRange kSoulCollectEffectIds[] = {{1225, 1225}};
constexpr EffectIdRange kSoulUnityEffectIds[] = {{1222, 1222}};
constexpr EffectIdRange kSpriteEffectIds[] = {
    {990, 990}, {1130, 1130}, {1147, 1147}, {1151, 1160}, {1184, 1184}, {1192, 1192}, {1211, 1213}, {1231, 1237},
    {1242, 1242}, {1419, 1419}, {1617, 1619}
};
constexpr EffectIdRange kSpriteMableEffectIds[] = {{1096, 1096}};
constexpr EffectIdRange kSquareRangeEffectIds[] = {{991, 991}};
constexpr EffectIdRange kStarEmperorEffectIds[] = {{1202, 1203}};
constexpr EffectIdRange kStemSpearEffectIds[] = {{1100, 1100}};
constexpr EffectIdRange kStormKickEffectIds[] = {{435, 435}, {1223, 1223}};
constexpr EffectIdRange kSunStanceEffectIds[] = {{1214, 1217}};
constexpr EffectIdRange kSvgSpiritEffectIds[] = {{1128, 1128}};
constexpr EffectIdRange kTetraBallEffectIds[] = {{1262, 1265}};
constexpr EffectIdRange kThrowItemEffectIds[] = {
    {298, 299}, {308, 308}, {539, 539}, {541, 541}, {600, 600}, {613, 616}, {914, 914}, {980, 983}, {989, 989}
};
constexpr EffectIdRange kTriangleShotArrowIds[] = {{1324, 1324}};
constexpr EffectIdRange kTunaPartyEffectIds[] = {{1097, 1097}};
constexpr EffectIdRange kWarningPlaneEffectIds[] = {{1114, 1114}};

// The rows stand in character-code order of the class name, which is why CEZ2STREffect comes
// before CEmitterEffect. The order decides only when an id is registered, not which class it gets,
// because the id lists do not overlap. A new class needs its header, an id array and a row here;
// the name is a plain string that the compiler does not check against the maker beside it.
constexpr EffectClassEntry kEffectClasses[] = {
    {"CAnimatedEmitterEffect", &MakeAllocator<CAnimatedEmitterEffect>, kAnimatedEmitterEffectIds},
    {"CBindTrapEffect", &MakeAllocator<CBindTrapEffect>, kBindTrapEffectIds},
    {"CCartCannon", &MakeAllocator<CCartCannon>, kCartCannonIds},
    {"CCellRangeEffect", &MakeAllocator<CCellRangeEffect>, kCellRangeEffectIds},
    {"CCherryBlossomEffect", &MakeAllocator<CCherryBlossomEffect>, kCherryBlossomEffectIds},
    {"CCloud", &MakeAllocator<CCloud>, kCloudIds},
    {"CCloudKillEffect", &MakeAllocator<CCloudKillEffect>, kCloudKillEffectIds},
    {"CCommonFloorEffect", &MakeAllocator<CCommonFloorEffect>, kCommonFloorEffectIds},
    {"CEZ2STREffect", &MakeAllocator<EZ2STRClass>, kEZ2STREffectIds},
    {"CEmitterEffect", &MakeAllocator<CEmitterEffect>, kEmitterEffectIds},
    {"CEnergyOrbEffect", &MakeAllocator<CEnergyOrbEffect>, kEnergyOrbEffectIds},
    {"CEvilLandEffect", &MakeAllocator<CEvilLandEffect>, kEvilLandEffectIds},
    {"CEvilsPawEffect", &MakeAllocator<CEvilsPawEffect>, kEvilsPawEffectIds},
    {"CFallenAngelEffect", &MakeAllocator<CFallenAngelEffect>, kFallenAngelEffectIds},
    {"CFortuneKiss", &MakeAllocator<CFortuneKiss>, kFortuneKissIds},
    {"CFriggSongEffect", &MakeAllocator<CFriggSongEffect>, kFriggSongEffectIds},
    {"CHalvernControlEffect", &MakeAllocator<CHalvernControlEffect>, kHalvernControlEffectIds},
    {"CHealEffect", &MakeAllocator<CHealEffect>, kHealEffectIds},
    {"CJupitelThunderHit", &MakeAllocator<CJupitelThunderHit>, kJupitelThunderHitIds},
    {"CLevel150Effect", &MakeAllocator<CLevel150Effect>, kLevel150EffectIds},
    {"CLevel150SubEffect", &MakeAllocator<CLevel150SubEffect>, kLevel150SubEffectIds},
    {"CLevel99Effect", &MakeAllocator<CLevel99Effect>, kLevel99EffectIds},
    {"CLevel99Orb1Effect", &MakeAllocator<CLevel99Orb1Effect>, kLevel99Orb1EffectIds},
    {"CLevel99Orb2Effect", &MakeAllocator<CLevel99Orb2Effect>, kLevel99Orb2EffectIds},
    {"CLightSphereEffect", &MakeAllocator<CLightSphereEffect>, kLightSphereEffectIds},
    {"CMagicFloorEffect", &MakeAllocator<CMagicFloorEffect>, kMagicFloorEffectIds},
    {"CMapChainEffect", &MakeAllocator<CMapChainEffect>, kMapChainEffectIds},
    {"CMeteorEffect", &MakeAllocator<CMeteorEffect>, kMeteorEffectIds},
    {"CNewCloudKillEffect", &MakeAllocator<CNewCloudKillEffect>, kNewCloudKillEffectIds},
    {"CNyanggrassEffect", &MakeAllocator<CNyanggrassEffect>, kNyanggrassEffectIds},
    {"CPowderingEffect", &MakeAllocator<CPowderingEffect>, kPowderingEffectIds},
    {"CRandomOptEffect", &MakeAllocator<CRandomOptEffect>, kRandomOptEffectIds},
    {"CRectUpEffect", &MakeAllocator<CRectUpEffect>, kRectUpEffectIds},
    {"CRichsCoinEffect", &MakeAllocator<CRichsCoinEffect>, kRichsCoinEffectIds},
    {"CRootTwistEffect", &MakeAllocator<CRootTwistEffect>, kRootTwistEffectIds},
    {"CRotateItemEffect", &MakeAllocator<CRotateItemEffect>, kRotateItemEffectIds},
    {"CRotateLineEffect", &MakeAllocator<CRotateLineEffect>, kRotateLineEffectIds},
    {"CScatterEffect", &MakeAllocator<CScatterEffect>, kScatterEffectIds},
    {"CSevereRainStorm", &MakeAllocator<CSevereRainStorm>, kSevereRainStormIds},
    {"CSmokeEffect", &MakeAllocator<CSmokeEffect>, kSmokeEffectIds},
    {"CSoulCollectEffect", &MakeAllocator<CSoulCollectEffect>, kSoulCollectEffectIds},
    {"CSoulUnityEffect", &MakeAllocator<CSoulUnityEffect>, kSoulUnityEffectIds},
    {"CSpriteEffect", &MakeAllocator<CSpriteEffect>, kSpriteEffectIds},
    {"CSpriteMableEffect", &MakeAllocator<CSpriteMableEffect>, kSpriteMableEffectIds},
    {"CSquareRangeEffect", &MakeAllocator<CSquareRangeEffect>, kSquareRangeEffectIds},
    {"CStarEmperorEffect", &MakeAllocator<CStarEmperorEffect>, kStarEmperorEffectIds},
    {"CStemSpearEffect", &MakeAllocator<CStemSpearEffect>, kStemSpearEffectIds},
    {"CStormKickEffect", &MakeAllocator<CStormKickEffect>, kStormKickEffectIds},
    {"CSunStanceEffect", &MakeAllocator<CSunStanceEffect>, kSunStanceEffectIds},
    {"CSvgSpiritEffect", &MakeAllocator<CSvgSpiritEffect>, kSvgSpiritEffectIds},
    {"CTetraBallEffect", &MakeAllocator<CTetraBallEffect>, kTetraBallEffectIds},
    {"CThrowItemEffect", &MakeAllocator<CThrowItemEffect>, kThrowItemEffectIds},
    {"CTriangleShotArrow", &MakeAllocator<CTriangleShotArrow>, kTriangleShotArrowIds},
    {"CTunaPartyEffect", &MakeAllocator<CTunaPartyEffect>, kTunaPartyEffectIds},
    {"CWarningPlaneEffect", &MakeAllocator<CWarningPlaneEffect>, kWarningPlaneEffectIds},
};

}  // namespace

// The span points at a constant array with static storage, so callers may keep it for the whole
// run.
std::span<const EffectClassEntry> EffectClassTable() { return kEffectClasses; }

// Goes through the same alias as the CEZ2STREffect row, so changing the alias changes the hats,
// the spare ids and that row together.
std::unique_ptr<CAllocator> MakeEffectFileAllocator() { return MakeAllocator<EZ2STRClass>(); }

// Asks the scripts afresh on each call and stores nothing. A result of 0 may mean an empty table,
// but also that the scripts could not be reached or the call failed; callers cannot tell these
// apart.
int32_t HatEffectCount() {
    const CClientData* data = InstanceCClientData();
    // Missing client data becomes a null bridge, so the single test below covers both cases.
    CLuaBridge* bridge = data ? data->GetLuaBridge() : nullptr;
    if (!bridge || !bridge->IsOpen()) return 0;
    int32_t size = 0;
    // The format passes one string, the table's name, and takes one integer back into size.
    if (!bridge->Call("GetTableSizeForC", "s>d", "hatEffectTable", &size)) return 0;
    // The table is the scripts' data: its size never takes an id past the range.
    return std::clamp(size, 0, CEffectMgr::kMaxEffectId - kFirstHatEffectId + 1);
}

// Registers allocators in three passes: the class table, the hats, the spare ids. It stops at the
// first registration that is refused and returns false, without taking back those already made.
bool CEffectMgr::Init() {
    // A row's maker runs once per id, so ids of the same class do not share an allocator. The
    // CBindTrapEffect row, with its one range 1069 to 1071, leads to three calls and three
    // allocators.
    for (const EffectClassEntry& entry : EffectClassTable())
        for (const EffectIdRange& range : entry.ids)
            for (int32_t id = range.first; id <= range.last; ++id)
                if (!RegisterAllocator(id, entry.makeAllocator())) return false;
    // With no scripts open the count is 0: the loop is skipped and Init can still succeed, but no
    // hat effects are registered. Otherwise the ids run on without gaps from kFirstHatEffectId, so
    // five hats take 1862 to 1866. This lies above the highest id in the class table, 1619.
    const int32_t hats = HatEffectCount();
    for (int32_t i = 0; i < hats; ++i)
        if (!RegisterAllocator(kFirstHatEffectId + i, MakeEffectFileAllocator())) return false;
    // The bounds are inclusive, giving ten ids, 1244 to 1253. They fill the gap between 1243 and
    // 1254 in the CEZ2STREffect list, so neither bound can move outwards without meeting an id
    // that is already registered.
    for (int32_t id = kFirstSpareStrEffectId; id <= kLastSpareStrEffectId; ++id)
        if (!RegisterAllocator(id, MakeEffectFileAllocator())) return false;
    // Reached only when every registration was accepted.
    return true;
}
