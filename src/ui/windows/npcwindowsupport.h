#pragma once
// What the NPC talk windows share: their buttons of three bitmaps and the
// saved place they are put at when made.
#include <cstdint>
#include <memory>
#include <string>

class UIBitmapButton;
class UIListBox;
class UITextViewer;
class UIFrameWnd;
class LayoutRecord;

namespace npcwindows {

// A button from the interface folder's stem + ".bmp", "_a.bmp" (hover) and
// "_b.bmp" (pressed), sized to its largest bitmap, carrying the control id.
std::unique_ptr<UIBitmapButton> MakeButton(const std::string& stem, int32_t controlId);
// The same with the three looks named one by one (".bmp" added to each).
std::unique_ptr<UIBitmapButton> MakeButtonOfLooks(const std::string& normal, const std::string& over,
                                                  const std::string& pressed, int32_t controlId);
// The saved record checked against the screen (its defaults when it does not
// fit) and the window moved to it; nothing for a null record.
void PlaceAtLayout(UIFrameWnd& window, LayoutRecord* record);
// The choice lists' list box (its id the OK id, so a double-click on a row
// acts as OK) and their OK and Cancel buttons at the bottom right; returns
// the list.
UIListBox* AddChoiceListControls(UIFrameWnd& window, int32_t w, int32_t h, int32_t okId, int32_t cancelId);
// The request boxes' OK and Cancel buttons and their question viewer, laid
// out in a box w x h; returns the viewer.
UITextViewer* AddAcceptControls(UIFrameWnd& window, int32_t w, int32_t h, int32_t okId, int32_t cancelId);

}  // namespace npcwindows

// The NPC talk's windows of the factory: the talk, its menu, the warp list,
// the number and text questions, and the server's selection lists.
void RegisterNpcTalkWindows();
