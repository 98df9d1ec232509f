#pragma once
// Guild emblems (.ebm): a zlib stream holding a 24 x 24 GIF or BMP. An emblem
// whose file exists always loads: anything undecodable becomes blank white.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "resource/gifres.h"
#include "resource/res.h"

// What the emblem reader shares with the guild manager, which installs it
// when it is made: the emblems that failed to load (the manager asks the
// server for them again) and the largest emblem it takes. Without it no
// emblem counts as failed and the largest is kDefaultMaxSize bytes.
struct EmblemLinks {
    bool (*isFailed)(const std::string& path) = nullptr;
    void (*addFailed)(const std::string& path) = nullptr;
    uint32_t (*maxSize)() = nullptr;
};

class CEmblemRes : public CRes {
public:
    static constexpr int kSize = 24;
    static constexpr uint32_t kDefaultMaxSize = 51200;

    // The links live as long as the program (null removes them).
    static void SetLinks(const EmblemLinks* links);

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
