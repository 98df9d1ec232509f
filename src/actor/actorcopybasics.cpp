/*
 * Carries state from a source actor over to its short-lived copy and does the arithmetic that
 * tints and fades the copy. Colours are 32-bit words with alpha in the top byte, and fade steps
 * sit in that same byte, so subtracting a step from a colour leaves red, green and blue alone. The
 * hallucination's timing runs on a counter that the copy owns and passes in.
 */
#include "actor/actorcopybasics.h"

#include <algorithm>
#include <iterator>

#include "actor/gameactor.h"

namespace actorcopy {

void TakeIdentity(const CGameActor& source, CGameActor& copy) {
    copy.SetSex(source.GetSex());
    std::copy(std::begin(source.m_transformIds), std::end(source.m_transformIds), std::begin(copy.m_transformIds));
    copy.m_transformLevel = source.m_transformLevel;
    copy.m_optionWord = source.m_optionWord;
}

void TakeStance(const CGameActor& source, CGameActor& copy) {
    copy.m_pos = source.m_pos;
    copy.m_projectedScale = source.m_projectedScale;
    copy.m_scale = source.m_scale;
    copy.m_baseAction = source.m_baseAction;
    copy.m_curAction = source.m_curAction;
    copy.m_curMotion = source.m_curMotion;
    copy.m_dirAngle = source.m_dirAngle;
    copy.m_isVisible = source.m_isVisible;
    copy.m_notHidden = source.m_notHidden;
    copy.m_state = source.m_state;
}

uint32_t TintColour(int64_t red, int64_t green, int64_t blue) {
    constexpr uint32_t kTintAlpha = 180;
    return kTintAlpha << 24 | (static_cast<uint32_t>(red) & 0xFF) << 16 | (static_cast<uint32_t>(green) & 0xFF) << 8 |
           (static_cast<uint32_t>(blue) & 0xFF);
}

// The mask is ANDed with the alpha, not multiplied: mask 0x80 turns alpha 180 (0xB4) into 0x80.
uint32_t MaskAlpha(uint32_t colour, int64_t mask) {
    return colour & ((static_cast<uint32_t>(mask) & 0xFF) << 24 | 0x00FFFFFFu);
}

uint32_t FadeStepOf(int64_t step) { return (static_cast<uint32_t>(step) & 0xFF) << 24; }

bool StepHallucination(CGameActor& copy, int32_t& counter, uint32_t fadeStep) {
    constexpr int32_t kEffect = 793, kEffectFrame = 110, kFadeFrom = 106;
    ++counter;
    // Checked before the subtraction below, so the alpha cannot wrap from near zero back to
    // opaque.
    if ((copy.m_color >> 24) < (fadeStep >> 24)) return false;
    if (counter == kEffectFrame) copy.LaunchEffect(kEffect, C3dVector{}, 0.0f);
    // 106 is no multiple of four, so the first step falls on frame 108.
    if (counter >= kFadeFrom && counter % 4 == 0) copy.m_color -= fadeStep;
    return true;
}

}  // namespace actorcopy
