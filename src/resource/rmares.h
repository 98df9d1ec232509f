#pragma once
// Model scripts (".rma"): names animated models and numbers their actions,
// with display values for an interior view and a shadow.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "resource/res.h"

struct RmaAction {
    int32_t valueA = -1;  // -1: the action is not defined
    int32_t valueB = -1;
    int32_t valueC = 4;
    std::vector<int32_t> frames;
};

class CRmaRes : public CResOf<CRmaRes> {
public:
    // Action numbers run from 0 to kMaxAction; a line with another number is
    // refused as a syntax error (it would otherwise size the list).
    static constexpr int32_t kMaxAction = 1023;

    std::vector<RmaAction> actions;
    std::vector<std::string> modelNames;
    std::vector<int32_t> modelIndex;  // per action: the model named last before it
    float interiorZoom = 1.0f;
    float shadowZoom = 1.0f;
    int32_t interiorOffsetX = 0;
    int32_t interiorOffsetY = 0;
    int32_t interiorFrames[2] = {0, 0};

    // Reads a script text (up to its first zero byte). Always succeeds;
    // unknown keywords and repeated actions are reported in boxes.
    // A file that does not open gives an empty script.
    bool Load(const char* path) override;
    bool Parse(std::string_view text);
    void Reset() override;
};
