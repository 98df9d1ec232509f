// The footprint trails a marked character leaves while it walks: every 12th
// (or 7th) draw a left, then a right footprint is put on the ground where the
// character stands, turned toward where it walked since the last one.
#include "3dlib/trig.h"
#include "actor/dummyeffectlauncher.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "gamemode/gamemode.h"

namespace {

// Draws between two footprints of each trail.
constexpr int32_t kFootprintStepOption = 12;
constexpr int32_t kFootprintStepRenderFlag = 7;
// The left and right footprint effects of the two trails.
constexpr int32_t kFootprintLeft = 326, kFootprintRight = 327;
constexpr int32_t kFootprintLeft2 = 447, kFootprintRight2 = 448;
// The second trail shows only while the alternating accessory is past this.
constexpr uint8_t kFootprintAccessoryShown = 7;
// The footprint pictures point this many degrees off the walking direction.
constexpr int32_t kFootprintTurn = 135;

// The walking direction in whole degrees, read off the per-degree cosine
// table as the trail has always done (so straight along +z gives 91).
int32_t FootprintDirection(float dx, float dz) {
    const float length = SqrtF(dx * dx + dz * dz);
    const float cx = dx / length, cz = dz / length;
    int32_t angle = 180;
    for (int32_t i = 0; i <= 180; ++i) {
        if (cx >= CosDeg(i)) {
            angle = cz < 0.0f ? 360 - i : i;
            break;
        }
    }
    angle += kFootprintTurn;
    return angle >= 360 ? angle - 360 : angle;
}

}  // namespace

void CPc::LeaveFootprints(int32_t kind) {
    const int32_t step = kind == 1 ? kFootprintStepOption : kFootprintStepRenderFlag;
    ++m_footprintStep;
    if (m_footprintStep > 2 * step) m_footprintStep = 1;
    if (m_footprintStep < 0) m_footprintStep = 0;
    if (m_footprintStep == 0) m_footprintPos = m_pos;
    if (m_footprintStep != step && m_footprintStep != 2 * step) return;
    CModeMgr* modes = InstanceCModeMgr();
    CGameMode* mode = modes ? modes->GetGameMode() : nullptr;
    const float dx = m_pos.x - m_footprintPos.x, dz = m_pos.z - m_footprintPos.z;
    m_footprintPos = m_pos;
    if (dx == 0.0f && dz == 0.0f) return;
    if (!mode) return;
    const bool left = m_footprintStep == step;
    const int32_t angle = FootprintDirection(dx, dz);
    if (kind == 1) {
        mode->MakeDummyEffectLauncher(m_footprintPos, left ? kFootprintLeft : kFootprintRight,
                                      CDummyEffectLauncher::kValueLifetime, angle);
    } else if (m_accessoryCycle > kFootprintAccessoryShown) {
        mode->MakeDummyEffectLauncher(m_footprintPos, left ? kFootprintLeft2 : kFootprintRight2,
                                      CDummyEffectLauncher::kValueLifetime, angle);
    }
}
