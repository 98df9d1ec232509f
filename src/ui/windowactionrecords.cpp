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
constexpr size_t kEditTextHead = 14;
// Restored texts go through a buffer of 260 bytes, terminator included.
constexpr size_t kRestoredTextLimit = 259;
constexpr size_t kDropTextLength = 100;
constexpr size_t kDropPairs = 4;

int32_t ReplayFlag(int32_t flag, int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->GetReplayFlag(flag, id) : 0;
}

std::string EditText(UIWindow& control) {
    auto* edit = dynamic_cast<UIEditCtrl*>(&control);
    // A password is never written into a replay.
    if (!edit || edit->m_maskChar != 0) return {};
    return edit->GetText();
}

void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
}  // namespace

int32_t RecordEditTexts(UIWindow& window) {
    if (!UiActionRecord::IsRecording() || !ReplayFlag(kEditTextFlag, static_cast<int32_t>(window.GetId())))
        return 0;
    std::vector<UIWindow*> edits;
    for (const auto& child : window.Children())
        if (child->GetWindowType() == kEditControlType) edits.push_back(child.get());
    if (edits.empty()) return static_cast<int32_t>(kEditTextHead);
    UiActionRecord record(UiActionRecord::kEditTexts, kEditTextHead);
    record.PutI32(6, static_cast<int32_t>(window.GetId()));
    record.PutI32(10, static_cast<int32_t>(edits.size()));
    std::vector<uint8_t> body;
    for (UIWindow* edit : edits) {
        std::string text = EditText(*edit);
        if (kEditTextHead + body.size() + 4 + text.size() > kEditTextRecordLimit) text.clear();
        if (kEditTextHead + body.size() + 4 > kEditTextRecordLimit) break;
        PutLe32(body, static_cast<uint32_t>(text.size()));
        body.insert(body.end(), text.begin(), text.end());
    }
    record.Append(body.data(), body.size());
    record.Write(UiActionRecord::kUntimed);
    return static_cast<int32_t>(record.Bytes().size());
}

int32_t RestoreEditTexts(UIWindow& window, const uint8_t* block, size_t size) {
    ByteReader reader(block, size);
    const int32_t count = reader.I32();
    if (reader.Failed() || count == 0) return 0;
    for (const auto& child : window.Children()) {
        if (child->GetWindowType() != kEditControlType) continue;
        const int32_t length = reader.I32();
        // A length below zero or past the record ends the walk.
        if (reader.Failed() || length < 0 || static_cast<size_t>(length) > reader.Remaining()) break;
        if (length == 0) continue;
        // The text goes through a zero-filled buffer: cut to its size, ended by its first zero byte.
        std::string text = reader.FixedString(static_cast<size_t>(length));
        text.resize(std::min(text.size(), kRestoredTextLimit));
        if (auto* edit = dynamic_cast<UIEditCtrl*>(child.get())) edit->SetText(text.c_str());
        child->Invalidate();
    }
    return static_cast<int32_t>(reader.Position());
}

bool RecordItemAction(UIWindow& window, int32_t x, int32_t y, const DRAG_INFO& drag, int32_t windowId) {
    const int32_t id = windowId == -1 ? static_cast<int32_t>(window.GetId()) : windowId;
    if (!UiActionRecord::IsRecording() || !ReplayFlag(kItemDropFlag, id)) return false;
    UiActionRecord record(UiActionRecord::kItemDrop, UiActionRecord::kItemDropLength);
    record.PutI32(6, id);
    record.PutI32(10, x);
    record.PutI32(14, y);
    const int32_t words[8] = {drag.kind,   drag.index, drag.price,         drag.secondPrice,
                              drag.amount, drag.type,  drag.refiningLevel, drag.sourcePosition};
    for (size_t i = 0; i < 8; ++i) record.PutI32(18 + 4 * i, words[i]);
    record.PutU8(50, drag.isIdentified);
    record.PutText(51, drag.displayName, kDropTextLength);
    record.PutText(151, drag.itemIdText, kDropTextLength);
    record.PutText(251, drag.skillName, kDropTextLength);
    record.PutI32(351, drag.level);
    for (size_t i = 0; i < 4; ++i) record.PutI32(355 + 4 * i, drag.slot[i]);
    record.PutU8(371, drag.indexed);
    record.PutI32(372, drag.optionCount);
    for (size_t i = 0; i < kDropPairs; ++i) {
        const ITEM_OPTION& option = drag.options[i];
        record.PutU8(380 + 5 * i, option.param);
        record.PutI32(381 + 5 * i, static_cast<int32_t>(static_cast<uint32_t>(option.id) |
                                                         static_cast<uint32_t>(static_cast<uint16_t>(option.value))
                                                             << 16));
    }
    record.PutU8(400, drag.isSkill);
    return record.Write(UiActionRecord::kTimed);
}

bool ReadItemAction(const std::vector<uint8_t>& record, int32_t* windowId, int32_t* x, int32_t* y, DRAG_INFO* drag) {
    if (record.size() < UiActionRecord::kItemDropLength) return false;
    ByteReader reader(record.data(), record.size());
    reader.Seek(6);
    *windowId = reader.I32();
    *x = reader.I32();
    *y = reader.I32();
    int32_t* words[8] = {&drag->kind,   &drag->index, &drag->price,         &drag->secondPrice,
                         &drag->amount, &drag->type,  &drag->refiningLevel, &drag->sourcePosition};
    for (int32_t* word : words) *word = reader.I32();
    drag->isIdentified = reader.U8();
    drag->displayName = reader.FixedString(kDropTextLength);
    drag->itemIdText = reader.FixedString(kDropTextLength);
    drag->skillName = reader.FixedString(kDropTextLength);
    drag->level = reader.I32();
    for (int32_t& slot : drag->slot) slot = reader.I32();
    drag->indexed = reader.U8();
    drag->optionCount = reader.I32();
    reader.Skip(4);
    for (size_t i = 0; i < kDropPairs; ++i) {
        drag->options[i].param = reader.U8();
        const uint32_t packed = reader.U32();
        drag->options[i].id = static_cast<uint16_t>(packed & 0xFFFF);
        drag->options[i].value = static_cast<int16_t>(packed >> 16);
    }
    drag->isSkill = reader.U8();
    return reader.Ok();
}
