#pragma once
// Layer positions (.imf): per layer, action and motion a drawing priority and
// an x, y position.
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "resource/res.h"

class CImfRes : public CRes {
public:
    static constexpr int kMaxLayers = 15;
    static constexpr int kMaxActions = 104;
    static constexpr float kMinVersion = 1.01f;

    struct Action {
        std::vector<int32_t> priority;
        std::vector<int32_t> cx;
        std::vector<int32_t> cy;
    };
    using Layer = std::vector<Action>;

    std::unique_ptr<CRes> Clone() override;
    bool Load(const char* path) override;

    bool LoadFromMemory(std::span<const uint8_t> bytes);

    // The (x, y) stored for a layer, action and motion; (0, 0) when the file
    // holds none.
    std::pair<int32_t, int32_t> GetPos(int layer, int action, int motion) const;
    // The first layer whose priority at (action, motion) equals `priority`;
    // the priority doubles as the layer index of the range checks. -1 if none.
    int32_t GetLayerByPriority(int priority, int action, int motion) const;

    std::vector<Layer> m_layers;
    int32_t m_maxAction[kMaxLayers] = {};
    int32_t m_maxMotion[kMaxLayers][kMaxActions] = {};
};
