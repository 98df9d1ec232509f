// The ground item: appearance from the item-appear record, the drop fall,
// the blink, its drawing and its pick box.
#include "actor/item.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "3dlib/actorpicktree.h"
#include "3dlib/floatconv.h"
#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "actor/boxpick.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/iteminfomgr.h"
#include "clientdata/itemrecord.h"
#include "effect/effectmgr.h"
#include "effect/teveffect.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "resource/attr.h"

namespace {

// "%s: %d ea" and the like: the item's name and its count.
constexpr int32_t kGroundItemItemTextMsg = 183;
// Drop-effect types 1..5 show these effects.
constexpr int32_t kGroundItemDropTypeEffects[] = {1187, 1188, 1189, 1190, 1191};
// The blink: frames 90 and 91 of every 92.
constexpr int32_t kGroundItemBlinkPeriod = 92;
constexpr int32_t kGroundItemBlinkFirstFrame = 90;
// Applied to squared 24 ms frames without a half, so the acceleration is twice this. Positive
// pulls down, since heights grow downwards.
constexpr float kGroundItemFallGravity = 0.083f;
constexpr float kGroundItemShadowScale = 0.4f;
// Smallest pick box, in pixels of a 640-wide screen.
constexpr float kGroundItemMinPickSize = 34.0f;

// Without a world or its attribute data the ground counts as height 0.
float GroundItemGroundHeightAt(const CWorld* world, float x, float z) {
    return world && world->m_attr ? world->m_attr->GetHeight(x, z) : 0.0f;
}

}  // namespace

CItem::CItem() {
    m_scale = 1.0f;
    m_pickable = 1;
    m_hasShadow = 1;
    m_overrideColor = kFlashColor;
    m_overrideColorActive = 0;
}

// Message 4 ends here even with a null record, which changes nothing; other messages go on to the
// base class.
void CItem::SendMsg(CGameObject* sender, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3,
                    int64_t arg4) {
    if (message == kMsgAppear) {
        if (arg3) ApplyAppearance(*reinterpret_cast<const GROUND_ITEM_INFO*>(arg3));
        return;
    }
    CAbleToMakeEffect::SendMsg(sender, message, arg1, arg2, arg3, arg4);
}

void CItem::ApplyAppearance(const GROUND_ITEM_INFO& record) {
    m_serverId = static_cast<int32_t>(record.objectId);
    // The length is capped at the field's 32 bytes, so an id that fills it without a terminator is
    // not read past its end.
    const std::string idText(record.itemIdText, strnlen(record.itemIdText, sizeof record.itemIdText));
    m_text = idText;

    CWorld* world = CurrentWorld();
    float x = 0.0f, z = 0.0f;
    if (world && world->m_gameMode)
        world->m_gameMode->SubCellToWorld(record.cellX, record.cellY, record.subX, record.subY, x, z);
    const float ground = GroundItemGroundHeightAt(world, x, z);
    m_pos = {x, ground, z};
    if (record.falls == 1) {
        m_falling = 1;
        m_fallSpeed = kFallSpeed;
        m_pos.y = ground - kFallStartRaise;
    } else {
        m_falling = 0;
    }
    // OnProcess works out each height afresh from this fixed start, so it must be taken after the
    // raise above.
    m_fallBase = m_pos.y;

    const std::string sprite = CClientData::GetItemSpriteName(idText, record.identified != 0);
    SetSprName((sprite + ".spr").c_str());
    SetActName((sprite + ".act").c_str());

    ITEM_RECORD item;
    item.itemIdText = idText;
    item.isIdentified = record.identified;
    m_itemId = item.GetItemId();
    // Keeps the low 16 bits only: id 70000 becomes 4464 here, while m_itemId holds it whole.
    m_itemId16 = static_cast<uint16_t>(m_itemId);
    m_itemType = record.itemType;
    m_identified = record.identified;
    std::string name;
    item.MakeFullName(name);
    m_text = FormatMsg(MsgStr(kGroundItemItemTextMsg), name, record.count);
    m_startTime = platform::timeGetTime();

    // The effects come last because AddDropEffect reads the position and server id set above.
    if (record.dropEffects != 1) return;
    const CItemInfoMgr* info = CItemInfoMgr::GetInstance();
    const int32_t own = info ? info->GetEffectNumber(m_itemId) : -1;
    if (own >= 0) AddDropEffect(own);
    // Types count from 1 and the table from 0: type 3 shows 1189, while 0 or 6 adds nothing to the
    // item's own effect.
    if (record.dropEffectType >= 1 && record.dropEffectType <= std::size(kGroundItemDropTypeEffects))
        AddDropEffect(kGroundItemDropTypeEffects[record.dropEffectType - 1]);
}

void CItem::AddDropEffect(int32_t effectId) {
    CEffectMgr* manager = InstanceCEffectMgr();
    if (manager && manager->CreateEffect(m_serverId, effectId, m_pos.x, m_pos.y, m_pos.z)) return;
    // A classic effect stands on the ground where the item will come to
    // rest, not where a falling item starts.
    if (CTevEffect* effect = LaunchEffect(effectId, C3dVector{0.0f, 0.0f, 0.0f}, 0.0f))
        effect->m_pos = {m_pos.x, GroundItemGroundHeightAt(CurrentWorld(), m_pos.x, m_pos.z), m_pos.z};
}

bool CItem::OnProcess() {
    // Unsigned subtraction keeps the elapsed time right when the millisecond clock wraps.
    const float t = static_cast<float>(platform::timeGetTime() - m_startTime) / 24.0f;
    const int64_t frame = static_cast<int64_t>(t);
    // At 24 ms a frame the colour is on from 2160 ms to the end of each 2208 ms cycle.
    m_overrideColorActive = frame % kGroundItemBlinkPeriod >= kGroundItemBlinkFirstFrame ? 1 : 0;
    if (m_falling) {
        const float ground = GroundItemGroundHeightAt(CurrentWorld(), m_pos.x, m_pos.z);
        // With the ground at 0 the fall starts at -15, rises about 1.1 until frame 3.6 and passes
        // the ground near frame 17.5, some 420 ms after the start.
        m_pos.y = (t * kGroundItemFallGravity + m_fallSpeed) * t + m_fallBase;
        // A larger y is lower, so the item has sunk past the ground: it is set exactly on it and
        // the fall ends.
        if (m_pos.y > ground) {
            m_pos.y = ground;
            m_falling = 0;
        }
    }
    return true;
}

void CItem::Render(const C3dMatrix& viewMatrix) {
    if (!m_isVisible) return;
    RenderShadow(viewMatrix, m_scale * kGroundItemShadowScale);
    RenderBody(viewMatrix, false);
}

// The screen anchor is updated even for an item that cannot be picked.
void CItem::UpdatePickRect(const PickBox& box, float screenX, float screenY) {
    if (m_pickable) {
        static const int32_t minimum =
            TruncToInt32(kGroundItemMinPickSize * (g_renderer ? g_renderer->GetScreenXRatio() : 1.0f));
        InsertBoxPick(box, {static_cast<uint32_t>(m_serverId), kPickClassValue, kPickKind, kPickDepthBias, minimum});
    }
    SetScreenAnchor(screenX, screenY);
}
