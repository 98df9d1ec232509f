#pragma once
// What the controls ask of the program around them: the current mode (cursor
// type, hover balloon, mode messages), the window manager's mouse capture and
// replay flags, and the user-interface bitmaps by path. Every call does
// nothing (or answers null / false) when that part of the program is absent.
#include <cstdint>
#include <string>

class CBitmapRes;
class UIWindow;

namespace controls {

// Cursor types of the current mode.
inline constexpr int32_t kCursorNormal = 0;
inline constexpr int32_t kCursorHand = 2;
// Messages shared by the controls.
inline constexpr int32_t kMsgCommand = 6;
// The colour key: a control cleared with it is see-through.
inline constexpr uint32_t kColorKey = 0xFFFF00FFu;

void SetCursor(int32_t type);
// The current mode's balloon at the screen position of the window's point (x, y).
void ShowBalloonAt(UIWindow& window, const std::string& text, int32_t x, int32_t y, uint32_t colour = 0xFFFFFFFFu,
                   uint8_t style = 0);
intptr_t SendModeMsg(int32_t message, intptr_t wparam, intptr_t lparam);
// The same with a third argument.
intptr_t SendModeMsg(int32_t message, intptr_t first, intptr_t second, intptr_t third);

bool HoldsCapture(const UIWindow* window);
void TakeCapture(UIWindow* window);
void ReleaseCapture();
// Flag 3 of the window id: whether the window hears of clicks (always while
// no replay plays back).
bool ClicksReach(const UIWindow* parent);
bool IsReplayPlaying();

// "유저인터페이스\" + rest.
std::string UIPath(const char* rest);
// A bitmap resource by its path, the path first mapped to the skin's or the
// language's copy; null when it does not load.
CBitmapRes* LoadUIBitmap(const std::string& path);
// The bitmap that sizes a control when its path is set: mapped only on
// services other than the home service.
CBitmapRes* LoadSizingBitmap(const std::string& path);
// A bitmap resource by its path as given.
CBitmapRes* LoadBitmap(const std::string& path);

// The font type of a text style (1-9 pick faces 20-28; others the standard face).
int32_t StyleFontType(int32_t style);

}  // namespace controls
