#pragma once
// Guild emblems (.ebm): a zlib stream holding a 24 x 24 GIF or BMP. An emblem
// whose file exists always loads: anything undecodable becomes blank white.
#include <cstdint>
#include <memory>
#include <span>

#include "resource/gifres.h"
#include "resource/res.h"

class CEmblemRes : public CRes {
public:
    static constexpr int kSize = 24;

    std::unique_ptr<CRes> Clone() override;
    bool Load(const char* path) override;
    void Reset() override { m_image.Reset(); }
    void UpdateAnimation() override { m_image.UpdateAnimation(); }
    bool IsAnimated() override { return m_image.IsAnimated(); }
    void OnLoadError(const char*) override {}

    // Decodes the bytes of an emblem file; `path` keys the failed-emblem set.
    void LoadFromMemory(const char* path, std::span<const uint8_t> bytes);

    CGifRes m_image;
};
