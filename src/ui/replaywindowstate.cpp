#include "ui/replaywindowstate.h"

#include <algorithm>
#include <functional>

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

std::vector<uint8_t> WriteReplaySettings(UIWindowMgr& windows) {
    std::vector<uint8_t> record;
    MakeTlvBlock(record, kSettingsBegin, {});
    const auto dragAll = static_cast<uint32_t>(windows.GetLayouts().options.dragAll);
    MakeTlvBlock(record, kDragAllSetting,
                 {static_cast<uint8_t>(dragAll), static_cast<uint8_t>(dragAll >> 8), static_cast<uint8_t>(dragAll >> 16),
                  static_cast<uint8_t>(dragAll >> 24)});
    MakeTlvBlock(record, kSettingsEnd, {});
    return record;
}

std::vector<uint8_t> WriteReplayWindowStates(UIWindowMgr& windows) {
    std::vector<uint8_t> record;
    MakeTlvBlock(record, kStatesBegin, {});
    std::vector<int32_t> ids(static_cast<size_t>(windows.GetWindowIds(nullptr)));
    windows.GetWindowIds(ids.data());
    for (int32_t id : ids) {
        if (id < 0 || id > UIWindowMgr::kLastWindowId || !windows.GetReplayFlag(kStateFlag, id)) continue;
        if (UIWindow* window = windows.GetWindow(id))
            MakeTlvBlock(record, static_cast<uint16_t>(kWindowStateBase + id), window->GetReplayState());
    }
    MakeTlvBlock(record, kStatesEnd, {});
    return record;
}

std::vector<uint8_t> WriteReplayReserved() {
    std::vector<uint8_t> record;
    MakeTlvBlock(record, kReservedBegin, {});
    MakeTlvBlock(record, kReservedEnd, {});
    return record;
}

int32_t ReadReplaySettings(UIWindowMgr& windows, const std::vector<uint8_t>& record) {
    return WalkTlvBlocks(record, kSettingsBegin, kSettingsEnd, [&](uint16_t tag, const uint8_t* payload, size_t size) {
        // Only the first four bytes have a place to go.
        if (tag != kDragAllSetting || size < 4) return;
        ByteReader value(payload, size);
        windows.GetLayouts().options.dragAll = value.I32();
    });
}

int32_t ReadReplayWindowStates(UIWindowMgr& windows, const std::vector<uint8_t>& record) {
    return WalkTlvBlocks(record, kStatesBegin, kStatesEnd, [&](uint16_t tag, const uint8_t* payload, size_t size) {
        if (tag < kWindowStateBase || tag > kWindowStateLast) return;
        if (tag - kWindowStateBase > UIWindowMgr::kLastWindowId) return;  // no window has such an id
        UIWindow* window = windows.MakeWindow(tag - kWindowStateBase);
        if (!window || size == 0) return;
        std::vector<uint8_t> copy(payload, payload + size);
        window->SendMsg(nullptr, kRestoreStateMsg, reinterpret_cast<intptr_t>(copy.data()),
                        static_cast<intptr_t>(copy.size()));
    });
}

int32_t ReadReplayReserved(const std::vector<uint8_t>& record) {
    return WalkTlvBlocks(record, kReservedBegin, kReservedEnd, [](uint16_t, const uint8_t*, size_t) {});
}
