/*
 * Cuts a picture held in memory into packets and sends one per OnTime call, with sentLength as the
 * only progress marker. OnTime leaves the base version uncalled, so the schedule stays due on
 * later frames.
 */
#include "contents/schedule/captchauploadschedule.h"

#include <algorithm>
#include <cstdint>

#include "base/bytewriter.h"
#include "network/connection.h"

namespace {
constexpr uint16_t kCaptchaUploadId = 0x0A54;
constexpr int32_t kUploadHeadSize = 8;
}  // namespace

// totalLength is declared before data, so it is already set when data's initialiser reads it.
CCaptchaUploadSchedule::CCaptchaUploadSchedule(int32_t lastTimeValue, std::span<const uint8_t, 4> key,
                                               std::span<const uint8_t> picture)
    : CSchedule(lastTimeValue, 1, KIND_FIXED),
      // A picture is a few kilobytes; a count beyond an int would not fit a slice's arithmetic.
      totalLength(static_cast<int32_t>(std::min<size_t>(picture.size(), INT32_MAX))),
      data(picture.begin(), picture.begin() + totalLength) {
    std::copy(key.begin(), key.end(), uploadKey.begin());
}

void CCaptchaUploadSchedule::OnTime(int32_t) {
    // An empty picture ends here with nothing sent.
    if (sentLength >= totalLength) {
        active = false;
        return;
    }
    const int32_t n = std::min(totalLength - sentLength, kSliceSize);
    ByteWriter packet;
    // The length counts id, length field, key and slice: a 452-byte slice gives 460.
    packet.U16(kCaptchaUploadId).U16(static_cast<uint16_t>(n + kUploadHeadSize));
    packet.Bytes(uploadKey.data(), uploadKey.size());
    packet.Bytes(data.data() + sentLength, static_cast<size_t>(n));
    std::vector<uint8_t> bytes = packet.Take();
    InstanceCTevConnection().SendPacket(static_cast<int>(bytes.size()), bytes.data());
    sentLength += n;
    if (sentLength == totalLength) active = false;
}
