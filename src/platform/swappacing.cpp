/*
 * Counts slow swaps in a row and gives up waiting for good at the third.
 */
#include "platform/swappacing.h"

namespace platform {

SwapPacing::SwapPacing(bool waitsForDisplay, int refreshHz)
    : waits_(waitsForDisplay), frameMs_(1000.0 / (refreshHz > 0 ? refreshHz : kAssumedRefreshHz)) {}

bool SwapPacing::Swapped(double milliseconds) {
    if (!waits_) return false;
    // At 60 Hz a swap over about 33.3 ms is slow.
    if (milliseconds <= kSlowSwapFrames * frameMs_) {
        slowInARow_ = 0;
        return false;
    }
    if (++slowInARow_ < kSlowSwapsInARow) return false;
    waits_ = false;
    return true;
}

}  // namespace platform
