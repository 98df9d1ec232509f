#pragma once
// An item lying on the ground: its sprite and shadow, a short fall when it
// is dropped, a blink now and then, a pick box for the mouse and the drop
// effects. The world finds it by the server's object id (m_serverId).
#include <cstdint>
#include <string>

#include "actor/renderobject.h"

// What the item-appear packets hand a ground item with message 4 (zero-filled
// before use).
struct GROUND_ITEM_INFO {
    char itemIdText[32] = {};  // the item id as decimal text, NUL-terminated
    uint32_t objectId = 0;
    int32_t cellX = 0, cellY = 0;
    int32_t subX = 0, subY = 0;  // sixteenths of a cell
    int32_t falls = 0;           // 1: the drop animation
    int32_t count = 0;
    uint8_t identified = 0;
    uint16_t itemType = 0;
    uint8_t dropEffects = 0;       // 1: show the drop effects
    uint16_t dropEffectType = 0;   // 1..5, other values none
};

class CItem : public CAbleToMakeEffect {
public:
    // Message 4 applies an appearance: the record's address is the third
    // argument (arg3), the second (arg2) is null.
    static constexpr int64_t kMsgAppear = 4;
    // Initial vertical speed of the drop fall (negative rises first).
    static constexpr float kFallSpeed = -0.6f;
    // How far below the ground height the fall starts (heights grow downwards).
    static constexpr float kFallStartRaise = 15.0f;
    // Opaque yellow, ARGB.
    static constexpr uint32_t kFlashColor = 0xFFFFFF00u;
    // Picking: class value, kind and depth bias of a ground item.
    static constexpr int32_t kPickClassValue = 32001;
    static constexpr int32_t kPickKind = 1;
    static constexpr float kPickDepthBias = 300.0f;

    CItem();

    // The blink and the fall; always stays (a packet removes it).
    bool OnProcess() override;
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override;
    // The shadow at 0.4 of the scale, then the sprite.
    void Render(const C3dMatrix& viewMatrix) override;
    void UpdatePickRect(const PickBox& box, float screenX, float screenY) override;

    // Message 4's work.
    void ApplyAppearance(const GROUND_ITEM_INFO& record);
    bool IsFlashing() const { return m_overrideColorActive != 0; }

    std::string m_text;
    uint16_t m_itemId16 = 0;
    uint8_t m_identified = 0;
    int32_t m_itemId = 0;
    int32_t m_falling = 0;
    float m_fallSpeed = kFallSpeed;
    float m_fallBase = 0.0f;
    uint16_t m_itemType = 0;
    uint32_t m_startTime = 0;

private:
    // Creates an effect for the item through the effect manager, or launches
    // a classic one placed on the item when the manager makes none.
    void AddDropEffect(int32_t effectId);
};
