#pragma once
// What every short-lived actor copy does alike, whether it copies a player
// character or any other actor: what it takes over from its source, the
// messages that tint it and mask its alpha, and the hallucination's timing.
#include <cstdint>

class CGameActor;

namespace actorcopy {

// The messages the copies take themselves; the rest go to the actor kind
// they are. Tint: (red, green, blue); alpha: (alpha mask, fade step); value:
// (value); freeze: none.
constexpr int64_t kMsgTint = 0;
constexpr int64_t kMsgAlpha = 1;
constexpr int64_t kMsgValue = 2;
constexpr int64_t kMsgFreeze = 3;

// The fade step a tint sets: slower than a copy's own.
constexpr uint32_t kSlowFade = 8u << 24;

// Option bits that hide a copy (hidden, cloaked, the special cloak).
constexpr uint32_t kHiddenOptionBits = (1u << 1) | (1u << 2) | (1u << 6);

// The sex, the transformations and the option bits of the source.
void TakeIdentity(const CGameActor& source, CGameActor& copy);
// Where the source stands, its size, its motion and facing, and whether and
// how it is shown.
void TakeStance(const CGameActor& source, CGameActor& copy);

// The colour of a tint: the channels' low bytes at alpha 180.
uint32_t TintColour(int64_t red, int64_t green, int64_t blue);
// A colour with its alpha masked by the alpha message's mask.
uint32_t MaskAlpha(uint32_t colour, int64_t mask);
// The fade step the alpha message gives: its low byte as the alpha step.
uint32_t FadeStepOf(int64_t step);

// Takes the messages a fading copy answers: the tint message tints it through
// the given tint (the copy's own) and slows the fade, the alpha message masks
// its alpha and sets the fade step, the value message stores a value and the
// freeze message stops its motion. False for any other message, which the
// copy hands on to the actor kind it is.
template <class Copy, class TintCopy>
bool TakeFadingCopyMessage(Copy& copy, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3, TintCopy&& tint) {
    switch (message) {
    case kMsgTint:
        tint(static_cast<int32_t>(arg1), static_cast<int32_t>(arg2), static_cast<int32_t>(arg3));
        copy.m_fadeStep = kSlowFade;
        return true;
    case kMsgAlpha:
        copy.m_color = MaskAlpha(copy.m_color, arg1);
        copy.m_fadeStep = FadeStepOf(arg2);
        return true;
    case kMsgValue:
        copy.m_value = static_cast<int32_t>(arg1);
        return true;
    case kMsgFreeze:
        copy.m_motionFrozen = 1;
        return true;
    default:
        return false;
    }
}

// One frame of a hallucination: counts the frame, holds 106 frames and then
// fades a step every fourth frame, with effect 793 at frame 110. False once
// the alpha left is below a step: the copy ends.
bool StepHallucination(CGameActor& copy, int32_t& counter, uint32_t fadeStep);

}  // namespace actorcopy
