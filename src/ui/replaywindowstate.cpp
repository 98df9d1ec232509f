#include "ui/replaywindowstate.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "base/bytereader.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"

namespace {
enum : uint16_t {
    kStatesBegin = 20000,
    kStatesEnd = 20001,
    kWindowStateBase = 20100,
    kWindowStateLast = 20449,
    kSettingsBegin = 25000,
    kSettingsEnd = 25001,
    kDragAllSetting = 25010,
    kReservedBegin = 26000,
    kReservedEnd = 26001,
};
constexpr int32_t kStateFlag = 7;

}  // namespace

int32_t WalkTlvBlocks(std::span<const uint8_t> record, uint16_t begin, uint16_t end,
                      const std::function<void(uint16_t, const uint8_t*, size_t)>& onBlock) {
    bool reachedEnd = false;
    return WalkTlvBlocks(record, begin, end, onBlock, reachedEnd);
}

int32_t WalkTlvBlocks(std::span<const uint8_t> record, uint16_t begin, uint16_t end,
                      const std::function<void(uint16_t, const uint8_t*, size_t)>& onBlock, bool& reachedEnd) {
    reachedEnd = false;
    constexpr size_t kTlvHeader = 6;
    ByteReader reader(record);
    const uint16_t first = reader.U16();
    if (reader.Failed() || first != begin) return -1;
    // The walk starts past the begin block's header whatever its length says;
    // a record that ends inside that header has nothing more to read.
    if (record.size() <= kTlvHeader) return static_cast<int32_t>(kTlvHeader);
    reader.Seek(kTlvHeader);
    while (reader.Remaining() > 0) {
        const size_t start = reader.Position();
        const uint16_t tag = reader.U16();
        const int32_t length = reader.I32();
        if (reader.Failed()) return static_cast<int32_t>(start);
        if (tag == end) {
            reachedEnd = true;
            break;
        }
        // Stepping by a negative length would walk backwards, without end;
        // a payload past the data would be read from beyond it. Either ends
        // the walk with the block unapplied.
        if (length < 0 || static_cast<size_t>(length) > reader.Remaining())
            return static_cast<int32_t>(reader.Position());
        onBlock(tag, reader.Current(), static_cast<size_t>(length));
        reader.Skip(static_cast<size_t>(length));
    }
    return static_cast<int32_t>(reader.Position());
}

void MakeTlvBlock(std::vector<uint8_t>& record, uint16_t tag, const std::vector<uint8_t>& payload) {
    const auto length = static_cast<uint32_t>(payload.size());
    record.push_back(static_cast<uint8_t>(tag & 0xFF));
    record.push_back(static_cast<uint8_t>(tag >> 8));
    for (int i = 0; i < 4; ++i) record.push_back(static_cast<uint8_t>(length >> (8 * i)));
    record.insert(record.end(), payload.begin(), payload.end());
}

void MakeTlvTextBlock(std::vector<uint8_t>& record, uint16_t tag, std::string_view text) {
    MakeTlvBlock(record, tag, std::vector<uint8_t>(text.begin(), text.end()));
}

void MakeTlvI32Block(std::vector<uint8_t>& record, uint16_t tag, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    MakeTlvBlock(record, tag,
                 std::vector<uint8_t>{static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                                      static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)});
}

std::string TlvText(const uint8_t* payload, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(payload), std::min(size, kTlvTextLimit));
    return std::string(text.substr(0, text.find('\0')));
}

std::vector<uint8_t> UIWindowMgr::WriteReplaySettings() {
    std::vector<uint8_t> record;
    MakeTlvBlock(record, kSettingsBegin, {});
    MakeTlvI32Block(record, kDragAllSetting, GetLayouts().options.dragAll);
    MakeTlvBlock(record, kSettingsEnd, {});
    return record;
}

std::vector<uint8_t> UIWindowMgr::WriteReplayWindowStates() {
    std::vector<uint8_t> record;
    MakeTlvBlock(record, kStatesBegin, {});
    // From the bottom of the main list to its top: played back in this order,
    // the windows stack as they did.
    for (const std::unique_ptr<UIWindow>& window : m_windows) {
        const auto id = static_cast<int32_t>(window->GetId());
        if (id < 0 || id > kLastWindowId || !GetReplayFlag(kStateFlag, id)) continue;
        // A window closed this frame waits in the list for its destruction;
        // recorded, it would open again in the playback.
        if (IsMarkedForDeletion(window.get())) continue;
        MakeTlvBlock(record, static_cast<uint16_t>(kWindowStateBase + id), window->GetReplayState());
    }
    MakeTlvBlock(record, kStatesEnd, {});
    return record;
}

std::vector<uint8_t> UIWindowMgr::WriteReplayReserved() const {
    std::vector<uint8_t> record;
    MakeTlvBlock(record, kReservedBegin, {});
    MakeTlvBlock(record, kReservedEnd, {});
    return record;
}

int32_t UIWindowMgr::ReadReplaySettings(const std::vector<uint8_t>& record) {
    return WalkTlvBlocks(record, kSettingsBegin, kSettingsEnd, [&](uint16_t tag, const uint8_t* payload, size_t size) {
        if (tag != kDragAllSetting) return;
        // A shorter payload holds no option value: reading four bytes would
        // run past it. Of a longer one only the first four bytes have a place.
        if (size < 4) return;
        ByteReader value(payload, size);
        GetLayouts().options.dragAll = value.I32();
    });
}

int32_t UIWindowMgr::ReadReplayWindowStates(const std::vector<uint8_t>& record) {
    return WalkTlvBlocks(record, kStatesBegin, kStatesEnd, [&](uint16_t tag, const uint8_t* payload, size_t size) {
        if (tag < kWindowStateBase || tag > kWindowStateLast) return;
        if (tag - kWindowStateBase > kLastWindowId) return;  // no window has such an id
        UIWindow* window = MakeWindow(tag - kWindowStateBase);
        if (!window || size == 0) return;
        std::vector<uint8_t> copy(payload, payload + size);
        window->SendMsg(nullptr, kRestoreStateMsg, reinterpret_cast<intptr_t>(copy.data()),
                        static_cast<intptr_t>(copy.size()));
    });
}

int32_t UIWindowMgr::ReadReplayReserved(const std::vector<uint8_t>& record) const {
    return WalkTlvBlocks(record, kReservedBegin, kReservedEnd, [](uint16_t, const uint8_t*, size_t) {});
}
