/*
 * Turns two kinds of window action into replay records and back: the texts in a window's edit
 * controls and an item dropped on a window. Writing happens only while a recording runs and the
 * window's replay flag is set. Each reader relies on the field order of its writer, so both sides
 * of a pair have to change together. Edit texts are matched to controls by their order among the
 * window's children, while a drop lies at fixed offsets.
 */
#include "ui/windowactionrecords.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/bytereader.h"
#include "gamemode/draginfo.h"
#include "ui/controls/uieditctrl.h"
#include "ui/uiactionrecord.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {
constexpr int32_t kItemDropFlag = 5;
constexpr int32_t kEditTextFlag = 6;
constexpr int32_t kEditControlType = 2;
// The record is built in a buffer of this size; a text that does not fit is recorded empty.
constexpr size_t kEditTextRecordLimit = 4096;
// The window id at 6 and the count at 10, four bytes each, end the head at 14, where the first
// text length follows.
constexpr size_t kEditTextHead = 14;
// Restored texts go through a buffer of 260 bytes, terminator included.
constexpr size_t kRestoredTextLimit = 259;
constexpr size_t kDropTextLength = 100;
// The five options, packed 5 bytes each, end the record.
constexpr size_t kDropOptions = 5;
// The option count takes bytes 372 to 375, so the options start right behind it.
constexpr size_t kDropOptionsAt = 376;

// Without a window manager the flag reads as 0, which turns recording off.
int32_t ReplayFlag(int32_t flag, int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->GetReplayFlag(flag, id) : 0;
}

// Also empty for a control that reports the edit type but is not a UIEditCtrl.
std::string EditText(UIWindow& control) {
    auto* edit = dynamic_cast<UIEditCtrl*>(&control);
    // A password is never written into a replay.
    if (!edit || edit->m_maskChar != 0) return {};
    return edit->GetText();
}

// Lowest byte first: 0x01020304 is stored as 04 03 02 01.
void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
}  // namespace

int32_t RecordEditTexts(UIWindow& window) {
    if (!UiActionRecord::IsRecording() || !ReplayFlag(kEditTextFlag, static_cast<int32_t>(window.GetId())))
        return 0;
    std::vector<UIWindow*> edits;
    // Only direct children are taken, in their order. RestoreEditTexts walks the children the same
    // way, so that order ties a text to its control.
    for (const auto& child : window.Children())
        if (child->GetWindowType() == kEditControlType) edits.push_back(child.get());
    if (edits.empty()) return static_cast<int32_t>(kEditTextHead);
    UiActionRecord record(UiActionRecord::kEditTexts, kEditTextHead);
    record.PutI32(6, static_cast<int32_t>(window.GetId()));
    record.PutI32(10, static_cast<int32_t>(edits.size()));
    std::vector<uint8_t> body;
    for (UIWindow* edit : edits) {
        std::string text = EditText(*edit);
        // With 3000 bytes in the body, a text of 1200 would reach 14 + 3000 + 4 + 1200 = 4218,
        // over 4096. It is recorded with length 0, which keeps the places of the controls after
        // it.
        if (kEditTextHead + body.size() + 4 + text.size() > kEditTextRecordLimit) text.clear();
        if (kEditTextHead + body.size() + 4 > kEditTextRecordLimit) break;
        PutLe32(body, static_cast<uint32_t>(text.size()));
        body.insert(body.end(), text.begin(), text.end());
    }
    record.Append(body.data(), body.size());
    record.Write(UiActionRecord::kUntimed);
    return static_cast<int32_t>(record.Bytes().size());
}

// Expects the same edit controls in the same order as when the texts were recorded, since the
// block carries no control ids.
int32_t RestoreEditTexts(UIWindow& window, const uint8_t* block, size_t size) {
    ByteReader reader(block, size);
    const int32_t count = reader.I32();
    if (reader.Failed() || count == 0) return 0;
    for (const auto& child : window.Children()) {
        if (child->GetWindowType() != kEditControlType) continue;
        const int32_t length = reader.I32();
        // A length below zero or past the record ends the walk.
        if (reader.Failed() || length < 0 || static_cast<size_t>(length) > reader.Remaining()) break;
        // An empty entry leaves the control's present text alone, so a masked field is not wiped
        // on playback.
        if (length == 0) continue;
        // The text goes through a zero-filled buffer: cut to its size, ended by its first zero byte.
        std::string text = reader.FixedString(static_cast<size_t>(length));
        // Cut only after the full length has been read, so the reader already stands at the next
        // entry.
        text.resize(std::min(text.size(), kRestoredTextLimit));
        if (auto* edit = dynamic_cast<UIEditCtrl*>(child.get())) edit->SetText(text.c_str());
        child->Invalidate();
    }
    // Includes the four bytes of the count.
    return static_cast<int32_t>(reader.Position());
}

// The drag record goes into the record field by field in its own order:
// eight words, the identified byte, three texts, the level, the cards, the
// skill byte, the option count and the five packed options.
bool RecordItemAction(UIWindow& window, int32_t x, int32_t y, const DRAG_INFO& drag, int32_t windowId) {
    const int32_t id = windowId == -1 ? static_cast<int32_t>(window.GetId()) : windowId;
    if (!UiActionRecord::IsRecording() || !ReplayFlag(kItemDropFlag, id)) return false;
    UiActionRecord record(UiActionRecord::kItemDrop, UiActionRecord::kItemDropLength);
    record.PutI32(6, id);
    record.PutI32(10, x);
    record.PutI32(14, y);
    // ReadItemAction lists the same eight fields in the same order; swapping two here alone would
    // swap them on playback.
    const int32_t words[8] = {drag.kind,  drag.index, drag.valueA,   drag.valueB,
                              drag.count, drag.extra, drag.itemType, drag.refine};
    // The words lie at 18, 22 and so on up to 46, which leaves 50 for the identified byte.
    for (size_t i = 0; i < 8; ++i) record.PutI32(18 + 4 * i, words[i]);
    record.PutU8(50, drag.identified);
    record.PutText(51, drag.spriteName, kDropTextLength);
    record.PutText(151, drag.name, kDropTextLength);
    record.PutText(251, drag.skillName, kDropTextLength);
    record.PutI32(351, drag.level);
    for (size_t i = 0; i < 4; ++i) record.PutI32(355 + 4 * i, drag.cards[i]);
    record.PutU8(371, drag.isSkill);
    record.PutI32(372, drag.optionCount);
    // All five options are written whatever the option count says, so the layout stays fixed. They
    // start at 376, 381, 386, 391 and 396.
    for (size_t i = 0; i < kDropOptions; ++i) {
        const ITEM_OPTION& option = drag.options[i];
        const size_t at = kDropOptionsAt + sizeof(ITEM_OPTION) * i;
        record.PutU16(at, option.id);
        // The cast keeps the bits; the reader takes them back as a signed 16-bit value, so
        // negative values survive.
        record.PutU16(at + 2, static_cast<uint16_t>(option.value));
        record.PutU8(at + 4, option.param);
    }
    return record.Write(UiActionRecord::kTimed);
}

bool ReadItemAction(const std::vector<uint8_t>& record, int32_t* windowId, int32_t* x, int32_t* y, DRAG_INFO* drag) {
    // A short record is refused before any output is written.
    if (record.size() < UiActionRecord::kItemDropLength) return false;
    ByteReader reader(record.data(), record.size());
    // Skips the six bytes ahead of the window id. From here on the fields are read one after
    // another without offsets, so each read must take exactly the bytes its field has in the
    // record.
    reader.Seek(6);
    *windowId = reader.I32();
    *x = reader.I32();
    *y = reader.I32();
    int32_t* words[8] = {&drag->kind,  &drag->index, &drag->valueA,   &drag->valueB,
                         &drag->count, &drag->extra, &drag->itemType, &drag->refine};
    for (int32_t* word : words) *word = reader.I32();
    drag->identified = reader.U8();
    drag->spriteName = reader.FixedString(kDropTextLength);
    drag->name = reader.FixedString(kDropTextLength);
    drag->skillName = reader.FixedString(kDropTextLength);
    drag->level = reader.I32();
    for (int32_t& card : drag->cards) card = reader.I32();
    drag->isSkill = reader.U8();
    drag->optionCount = reader.I32();
    for (ITEM_OPTION& option : drag->options) {
        option.id = reader.U16();
        option.value = reader.I16();
        option.param = reader.U8();
    }
    return reader.Ok();
}
