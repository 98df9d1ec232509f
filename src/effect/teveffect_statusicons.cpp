// The status icons on the screen (effect id 164): one screen-space quad per
// active status of the player, in columns down the right edge, each with the
// clock of its time left. The effect lives as long as the player; a change
// of the status list (its level message) lays the icons out again.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "clientdata/clientdata.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"
#include "gamemode/statuslists.h"

namespace {

// The icon sets are asked in this order; a status shows at the first set
// that has a picture for it.
constexpr int32_t kIconSets = 6;
constexpr size_t kMaxIcons = 99;
// Status 42 shares the icon of status 12.
constexpr int32_t kSharedIconStatus = 42, kSharedIconAs = 12;
constexpr float kIconSide = 16.0f;
constexpr int32_t kIconRenderFlags = 513;
constexpr int32_t kIconLife = 99999999;
// The frame count starts again before it could reach the icons' life.
constexpr int32_t kFrameWrap = 99999998;
constexpr const char* kIconBackTexture = "effect\\white02.bmp";
// Columns from 32 left of the right edge, 45 apart; rows from 185, 35 apart,
// while they stay 50 above the bottom.
constexpr int32_t kFirstColumnGap = 32, kColumnStep = 45;
constexpr int32_t kFirstRowY = 185, kRowStep = 35, kBottomMargin = 50;

CTexture* IconTexture(const char* name) { return g_texMgr && name ? g_texMgr->GetTexture(name, false, false) : nullptr; }

}  // namespace

namespace tevroutines {

void ProcessEffect164(CTevEffect& effect) {
    if (effect.m_level != 0) {
        effect.m_level = 0;
        effect.m_frame = 0;
        effect.SendMsg(nullptr, CTevEffect::MSG_PRIM_GONE, 1);
    }
    if (effect.m_frame >= kFrameWrap) effect.m_frame = 0;
    if (effect.m_frame != 0) return;
    CClientData* data = InstanceCClientData();
    if (!data) return;
    const int32_t screenWidth = g_renderer ? g_renderer->m_width : 0;
    const int32_t screenHeight = g_renderer ? g_renderer->m_height : 0;
    int32_t x = screenWidth - kFirstColumnGap, y = kFirstRowY;
    std::vector<int32_t> shown;
    data->m_statusIconOrder.clear();
    for (int32_t set = 0; set < kIconSets; ++set) {
        for (const StatusIconEntry& status : g_statusIconList) {
            const int32_t id = status.id == kSharedIconStatus ? kSharedIconAs : status.id;
            if (shown.size() >= kMaxIcons || std::find(shown.begin(), shown.end(), id) != shown.end()) continue;
            const char* file = data->GetEFSTImgFileName(id, set);
            if (!file || !*file) continue;
            shown.push_back(id);
            CEffectPrim* icon = Launch(effect, 0);
            if (!icon) continue;
            data->m_statusIconOrder.push_back(id);
            icon->m_primRenderFlags = kIconRenderFlags;
            icon->m_useRenderFlags = 1;
            icon->m_flags |= 4;  // absolute screen position
            icon->m_frameIndex = 0;
            icon->m_lifeFrames = kIconLife;
            icon->m_width = kIconSide;
            icon->m_length = kIconSide;
            icon->m_images[0].active = effectprim::kCountdownMode;
            icon->m_images[0].value = static_cast<int16_t>(id);
            icon->m_anchorOffset.x = static_cast<float>(x);
            icon->m_anchorOffset.y = static_cast<float>(y);
            icon->AllocTextures(2);
            icon->SetTextureAt(0, IconTexture(file));
            icon->SetTextureAt(1, IconTexture(kIconBackTexture));
            y += kRowStep;
            if (y >= screenHeight - kBottomMargin) {
                y = kFirstRowY;
                x -= kColumnStep;
            }
        }
    }
}

}  // namespace tevroutines
