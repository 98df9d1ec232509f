// Two drawings that hand their work on: a turned target mark laid over the
// 7 x 7 ground cells around the primitive, so it follows the terrain (112),
// and a launcher that starts further effects on the player (120).
#include <cstdint>

#include "3dlib/ground.h"
#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "3dlib/world.h"
#include "clientdata/clientdata.h"
#include "effect/effect.h"
#include "effect/effectmgr.h"
#include "effect/effectprim.h"
#include "gamemode/gamemode.h"

namespace groundcell {

constexpr const char* kTargetTexture = "effect\\magic_target.tga";
constexpr int32_t kBlock = 7;
constexpr float kHalfBlock = 3.5f;
// The mark, and a fainter copy a little smaller on top of it.
constexpr uint32_t kMarkColour = 0xAA9999FFu;
constexpr uint32_t kFaintColour = 0x559999FFu;
constexpr float kFaintShrink = 0.1f;

// The launcher's styles and their effects.
constexpr int8_t kPulseStyle = 0, kEveryDrawStyle = 1, kWideStyle = 99;
constexpr int32_t kPulseEffect = 552, kEveryDrawEffect = 556, kWideEffect = 1205;
constexpr int32_t kLaunchEvery = 8;
constexpr int32_t kSecondEvery = 16;

// The texture place of a cell corner (c, r) cells from the block's centre,
// turned by a and shrunk by s.
void CornerUv(float c, float r, int32_t a, float s, float (&out)[2]) {
    out[0] = ((c * CosDeg(a) + r * SinDeg(a)) * s + kHalfBlock) / static_cast<float>(kBlock);
    out[1] = ((r * CosDeg(a) - c * SinDeg(a)) * s + kHalfBlock) / static_cast<float>(kBlock);
}

}  // namespace groundcell

void CEffectPrim::RenderPrim112(const C3dMatrix& view) {
    CGameMode* mode = GetEffectGameMode();
    CWorld* world = mode ? mode->m_world : nullptr;
    C3dGround* ground = world ? world->m_ground.get() : nullptr;
    if (!ground) return;
    CTexture* texture = g_texMgr ? g_texMgr->GetTexture(groundcell::kTargetTexture, false, false) : nullptr;
    for (const PrimImage& image : m_images) {
        if (image.active != 1) continue;
        int32_t cx = 0, cy = 0;
        mode->WorldToCell(m_pos.x, m_pos.z, cx, cy);
        cx -= 3;
        cy -= 3;
        const int32_t a = image.value;
        for (int32_t d = 0; d < groundcell::kBlock; ++d) {
            for (int32_t h = 0; h < groundcell::kBlock; ++h) {
                const float r0 = static_cast<float>(d) - 3.5f, r1 = static_cast<float>(d) - 2.5f;
                const float c0 = static_cast<float>(h) - 3.5f, c1 = static_cast<float>(h) - 2.5f;
                const auto lay = [&](float s, uint32_t colour) {
                    GroundTexCoords uv;
                    groundcell::CornerUv(c0, r0, a, s, uv[0]);
                    groundcell::CornerUv(c1, r0, a, s, uv[1]);
                    groundcell::CornerUv(c0, r1, a, s, uv[2]);
                    groundcell::CornerUv(c1, r1, a, s, uv[3]);
                    ground->DrawCellTile(view, cx + h, cy + d, colour, texture, uv);
                };
                lay(image.scale, groundcell::kMarkColour);
                lay(image.scale + groundcell::kFaintShrink, groundcell::kFaintColour);
            }
        }
    }
}

void CEffectPrim::RenderPrim120(const C3dMatrix&) {
    const PrimImage& image = m_images[0];
    if (image.active != 1 || !g_effectMgr) return;
    int32_t effectId = 0;
    const bool onCadence = image.counter % groundcell::kLaunchEvery == 0;
    switch (image.marks[0]) {
    case groundcell::kPulseStyle: effectId = onCadence ? groundcell::kPulseEffect : 0; break;
    case groundcell::kEveryDrawStyle: effectId = groundcell::kEveryDrawEffect; break;
    case groundcell::kWideStyle: effectId = onCadence ? groundcell::kWideEffect : 0; break;
    default: break;
    }
    if (effectId == 0) return;
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    // The drawing pass may not change the world's list: the effect is made
    // once the pass is over, in the same frame.
    if (image.marks[0] == groundcell::kEveryDrawStyle) {
        g_effectMgr->QueueActorLaunch(data->m_accountId, effectId, image.points[0].x, image.points[0].y,
                                      image.points[0].z);
        return;
    }
    const C3dVector second{static_cast<float>(image.counter),
                           image.counter % groundcell::kSecondEvery != 0 ? 1.0f : 0.0f, 0.0f};
    g_effectMgr->QueueActorLaunch(data->m_accountId, effectId, image.points[0], second);
}
