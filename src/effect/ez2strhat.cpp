// Effect-file effects worn on the head: which ids, how high and how far to
// the side, and the hat scripts that tune the hats of the scripts' table.
#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "3dlib/view.h"
#include "actor/gameactor.h"
#include "actor/renderobject.h"
#include "base/drawworker.h"
#include "base/luabridge.h"
#include "clientdata/clientdata.h"
#include "effect/effectmgr.h"
#include "effect/effectregistry.h"
#include "effect/ez2streffect.h"
#include "effect/ez2strparticle.h"
#include "effect/particle.h"

namespace {

constexpr EffectIdRange kTableHatIds[] = {{1012, 1012}, {1034, 1036}, {1075, 1075}, {1079, 1079}, {1083, 1087},
                                          {1089, 1089}, {1091, 1092}, {1095, 1095}};

constexpr EffectIdRange kHeadPlacedIds[] = {
    {1061, 1061}, {1068, 1068}, {1090, 1090}, {1094, 1094}, {1098, 1098}, {1102, 1103}, {1105, 1105},
    {1107, 1109}, {1116, 1116}, {1119, 1119}, {1123, 1124}, {1127, 1127}, {1133, 1134}, {1136, 1136},
    {1138, 1139}, {1141, 1142}, {1218, 1221}, {1228, 1230}, {1238, 1239}, {1243, 1243}, {1258, 1261},
    {1266, 1275}, {1277, 1277}, {1314, 1314}, {1347, 1354}, {1362, 1362}, {1477, 1477}, {1486, 1489},
    {1593, 1593}, {1595, 1599}, {1611, 1616}};

// A value added for the ids of the ranges.
template <class T>
struct IdOffset {
    T value;
    std::span<const EffectIdRange> ids;
};

constexpr EffectIdRange kSideOffset5[] = {{1035, 1036}};
constexpr EffectIdRange kSideOffset8[] = {{1086, 1086}};
constexpr EffectIdRange kSideOffsetHalf[] = {{1219, 1219}};
constexpr EffectIdRange kSideOffset1[] = {{1229, 1230}, {1347, 1350}, {1486, 1487}};
constexpr EffectIdRange kSideOffsetMinusHalf[] = {{1266, 1266}, {1269, 1269}};
constexpr EffectIdRange kSideOffsetMinus1[] = {{1351, 1354}, {1488, 1489}};
constexpr IdOffset<float> kSideOffsets[] = {
    {5.0f, kSideOffset5}, {8.0f, kSideOffset8},         {0.5f, kSideOffsetHalf},
    {1.0f, kSideOffset1}, {-0.5f, kSideOffsetMinusHalf}, {-1.0f, kSideOffsetMinus1}};

// Files whose hats sit to the side whatever their id; the first match wins.
struct NamedSideOffset {
    const char* part;
    float value;
};
constexpr NamedSideOffset kNamedSideOffsets[] = {{"strangelights", 5.0f}, {"superstar", 5.0f}, {"ljosalfar", 8.0f}};

constexpr EffectIdRange kRaise5[] = {{1035, 1035}, {1119, 1119}};
constexpr EffectIdRange kRaise8[] = {{1124, 1124}, {1127, 1127}};
constexpr EffectIdRange kLower2[] = {{1260, 1260}, {1266, 1268}, {1270, 1273}, {1277, 1277}, {1595, 1598}};
constexpr EffectIdRange kLower3[] = {{1593, 1593}};
constexpr EffectIdRange kLower4[] = {{1141, 1141}, {1219, 1219}, {1314, 1314}, {1347, 1348}, {1353, 1354},
                                     {1477, 1477}, {1486, 1486}, {1489, 1489}};
constexpr EffectIdRange kLower5[] = {{1085, 1085}, {1089, 1089}, {1091, 1091}, {1095, 1095}, {1261, 1261},
                                     {1362, 1362}};
constexpr EffectIdRange kLower6[] = {{1061, 1061}, {1133, 1133}, {1142, 1142}, {1218, 1218}, {1221, 1221},
                                     {1229, 1230}, {1238, 1238}, {1349, 1352}, {1487, 1488}, {1599, 1599},
                                     {1611, 1616}};
constexpr EffectIdRange kLower7[] = {{1084, 1084}};
constexpr EffectIdRange kLower8[] = {{1068, 1068}, {1083, 1083}, {1090, 1090}, {1098, 1098}, {1102, 1103},
                                     {1105, 1105}, {1107, 1109}, {1116, 1116}, {1123, 1123}, {1134, 1134},
                                     {1136, 1136}, {1138, 1139}};
constexpr EffectIdRange kLower10[] = {{1220, 1220}, {1239, 1239}, {1243, 1243}};
constexpr EffectIdRange kLower16[] = {{1228, 1228}};
constexpr IdOffset<int32_t> kHeightOffsets[] = {{5, kRaise5},   {8, kRaise8},   {-2, kLower2},  {-3, kLower3},
                                                {-4, kLower4},  {-5, kLower5},  {-6, kLower6},  {-7, kLower7},
                                                {-8, kLower8},  {-10, kLower10}, {-16, kLower16}};

// Head heights above the owner's position, by body size.
constexpr int32_t kBabyHeadHeight = 16;
constexpr int32_t kHeadHeight = 18;
constexpr int32_t kBabyRidingHeadHeight = 21;
constexpr int32_t kRidingHeadHeight = 23;
constexpr int32_t kDoramBabyRidingHeadHeight = 17;
constexpr int32_t kDoramRidingHeadHeight = 18;
constexpr int32_t kHeadHeightBase = 7;  // taken off every head height

template <class T>
T OffsetOf(std::span<const IdOffset<T>> table, int32_t id) {
    for (const IdOffset<T>& entry : table)
        if (IsIdInRanges(entry.ids, id)) return entry.value;
    return T{};
}

// The running scripts, when a hat function can be asked: the scripts are
// loaded and the function was not found missing or failing before.
CLuaBridge* HatBridge(const char* function) {
    // The scripts run on the main thread only (a drawing worker's pass is
    // drawn again there).
    if (draw_worker::Refuse()) return nullptr;
    const CClientData* data = InstanceCClientData();
    CLuaBridge* bridge = data ? data->GetLuaBridge() : nullptr;
    if (!bridge || !bridge->IsOpen()) return nullptr;
    CEffectMgr* manager = InstanceCEffectMgr();
    if (manager && manager->IsScriptFunctionDisabled(function)) return nullptr;
    if (!bridge->HasFunction(function)) {
        if (manager) {
            manager->DisableScriptFunction(function);
            bridge->ShowErrorText(function, "attempt to call a nil value");
        }
        return nullptr;
    }
    return bridge;
}

// The call failed (the bridge reported it): not asked again.
void DisableAfterFailure(const char* function) {
    if (CEffectMgr* manager = InstanceCEffectMgr()) manager->DisableScriptFunction(function);
}

// Whether the actor rides: its alternate form, or a mount bit of its option
// word. Only player characters ride.
bool IsActorRiding(const CGameActor& actor) {
    const auto* pc = dynamic_cast<const CPc*>(&actor);
    return pc && pc->IsRiding();
}

}  // namespace

bool HatScriptFlag(const char* function, int32_t hatIndex) {
    CLuaBridge* bridge = HatBridge(function);
    bool answer = false;
    if (bridge && !bridge->Call(function, "d>b", hatIndex, &answer)) {
        DisableAfterFailure(function);
        return false;
    }
    return answer;
}

int32_t HatScriptInt(const char* function, int32_t hatIndex) {
    CLuaBridge* bridge = HatBridge(function);
    int32_t answer = 0;
    if (bridge && !bridge->Call(function, "d>d", hatIndex, &answer)) {
        DisableAfterFailure(function);
        return 0;
    }
    return answer;
}

double HatScriptNumber(const char* function, int32_t hatIndex) {
    CLuaBridge* bridge = HatBridge(function);
    double answer = 0.0;
    if (bridge && !bridge->Call(function, "d>l", hatIndex, &answer)) {
        DisableAfterFailure(function);
        return 0.0;
    }
    // A side offset from the scripts moves a hat on the screen: NaN or a huge
    // value would carry the picture off it.
    return answer == answer && answer > -1.0e6 && answer < 1.0e6 ? answer : 0.0;
}

std::string HatScriptName(int32_t hatIndex) {
    constexpr const char* kFunction = "GetHatEfResName";
    CLuaBridge* bridge = HatBridge(kFunction);
    std::string name;
    if (bridge && !bridge->Call(kFunction, "d>s", hatIndex, &name)) {
        DisableAfterFailure(kFunction);
        return {};
    }
    return name;
}

bool CEZ2STREffect::IsHatEffect() const {
    return m_effectId >= kHatScriptIndexBase || IsIdInRanges(kTableHatIds, m_effectId);
}

bool CEZ2STREffect::IsHeadPlaced() const { return IsIdInRanges(kHeadPlacedIds, m_effectId); }

float CEZ2STREffect::GetHatOffsetX(int32_t effectId, const std::string& fileName) const {
    float x = OffsetOf<float>(kSideOffsets, effectId);
    for (const NamedSideOffset& named : kNamedSideOffsets) {
        if (fileName.find(named.part) != std::string::npos) {
            x = named.value;
            break;
        }
    }
    if (effectId >= kHatScriptIndexBase)
        x += static_cast<float>(HatScriptNumber("GetHatEfPosX", effectId - kHatScriptIndexBase));
    return x;
}

int32_t CEZ2STREffect::GetHatOffsetY(int32_t effectId, CGameActor* actor) const {
    const bool scripted = effectId >= kHatScriptIndexBase;
    const int32_t hatIndex = effectId - kHatScriptIndexBase;
    const bool ridingIgnored = scripted && HatScriptFlag("IsIgnoredRidingState", hatIndex);
    int32_t height = 0;
    if (actor) {
        const int32_t job = actor->GetDisplayJob();
        const bool baby = CClientData::IsBabyJob(job);
        const int32_t standing = baby ? kBabyHeadHeight : kHeadHeight;
        if (ridingIgnored)
            height = standing;
        else if (IsActorRiding(*actor))
            height = CClientData::IsDoramJob(job) ? (baby ? kDoramBabyRidingHeadHeight : kDoramRidingHeadHeight)
                                                  : (baby ? kBabyRidingHeadHeight : kRidingHeadHeight);
        else
            height = standing + actor->GetMountType();
    }
    height += OffsetOf<int32_t>(kHeightOffsets, effectId);
    if (scripted) {
        // The scripts' value is clamped so the sum stays an int.
        height += std::clamp(HatScriptInt("GetHatEfPos", hatIndex), -1000000, 1000000);
    }
    return height - kHeadHeightBase;
}

bool CEZ2STREffect::PlaceOnHead(CEZ2STRParticle* particle) {
    if (!particle || !(IsHatEffect() || IsHeadPlaced())) return false;
    CGameActor* actor = GetEffectOwnerActor(m_ownerId);
    if (!actor) return false;
    float hx = GetHatOffsetX(m_effectId, particle->m_strFileName);
    float hy = static_cast<float>(GetHatOffsetY(m_effectId, actor));
    float scale = CClientData::GetBodyScale(actor->GetDisplayJob());
    if ((actor->m_renderFlags & RF_SCALE_PULSE) != 0 && m_adjustPositionWhenShrink) {
        float pulse = 1.0f;
        actor->ApplyPulseScale(pulse);
        scale *= pulse;
    }
    hx *= scale;
    hy *= scale;
    if (hx < 0.0f && hy < 0.0f) return false;
    // The offsets are in camera space: to the side and up on the screen.
    const CView* view = GetEffectView();
    if (!view) return false;
    C3dVector p = view->m_viewMatrix.TransformPoint(particle->m_pos);
    p.x += hx;
    p.y -= hy;
    C3dMatrix inverse;
    inverse.MakeInverse(view->m_viewMatrix);
    particle->m_pos = inverse.TransformPoint(p);
    return true;
}
