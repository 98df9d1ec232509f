#pragma once
// Uploads the picture of a captcha registration to the map server in slices
// of at most 1024 bytes, one slice a frame once it is due, each with the
// key the server gave. It ends when the last slice is sent.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "contents/schedule/timescheduler.h"

class CCaptchaUploadSchedule : public CSchedule {
public:
    static constexpr int32_t kSliceSize = 1024;

    // Interval 1 and kind 1; keeps its own copy of the key and the picture.
    CCaptchaUploadSchedule(int32_t lastTime, std::span<const uint8_t, 4> key, std::span<const uint8_t> picture);

    // Sends the next slice (0x0A54); lastTime stays, so it runs every frame.
    void OnTime(int32_t now) override;

    int32_t totalLength = 0;
    std::vector<uint8_t> data;
    std::array<uint8_t, 4> uploadKey = {};
    int32_t sentLength = 0;
};
