#pragma once
// An item handed to a control (a link clicked, an item dropped): its
// information window and, with the comparison option on, the worn piece it
// would replace in the comparison window beside it.
#include <cstdint>

class UIWindow;
struct ITEM_RECORD;

namespace iteminfo {

inline constexpr int32_t kInfoWndId = 12;
inline constexpr int32_t kCompareWndId = 234;
inline constexpr int32_t kMsgShow = 24;
// The information window's x argument that shows the item alone: its own show
// step would otherwise open the comparison beside it.
inline constexpr intptr_t kShowAlone = 1;

// Window 12 shows the item; then, unless noCompare, with the comparison option
// on and a worn piece the item would replace, window 234 shows that piece (the
// window deleted when it cannot be made).
void ShowItemInformation(UIWindow* sender, const ITEM_RECORD& item, bool noCompare);

}  // namespace iteminfo
