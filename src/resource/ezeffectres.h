#pragma once
// Effect animations (.str): layers of textures and key frames that place,
// size, colour and rotate one textured quad per layer.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "resource/res.h"

class CTexture;

// One key frame (124 bytes in the file).
struct CEZKeyFrame {
    int32_t frame = 0;  // frame at which the key starts
    int32_t kind = 0;   // 0 set key, other: change key
    float x = 0, y = 0;
    float u = 0, v = 0, us = 0, vs = 0;
    float u2 = 0, v2 = 0, us2 = 0, vs2 = 0;
    float ax[4] = {}, ay[4] = {};  // corner offsets
    float aniframe = 0;
    int32_t anitype = 0;
    float anidelta = 0;
    float rz = 0;  // 1024 units per full turn
    float crR = 0, crG = 0, crB = 0, crA = 0;
    int32_t srcalpha = 0;
    int32_t destalpha = 0;
    int32_t mtpreset = 0;
};

class CEZeffectRes : public CRes {
public:
    static constexpr int kMaxLayers = 60;
    static constexpr int kMaxTextures = 110;
    static constexpr uint32_t kVersion = 0x94;
    static constexpr size_t kKeyFrameSize = 124;

    struct Layer {
        int32_t texCnt = 0;
        CTexture* tex[kMaxTextures] = {};  // one use of each is held
        std::string texName[kMaxTextures];
        int32_t aniKeyCnt = 0;
        std::vector<CEZKeyFrame> aniKeys;
    };

    CEZeffectRes();
    ~CEZeffectRes() override;

    std::unique_ptr<CRes> Clone() override;
    bool Load(const char* path) override;
    void Reset() override;

    bool LoadFromMemory(std::span<const uint8_t> bytes);

    // The texture of a layer's texture number, loaded on first use.
    CTexture* GetTexture(int layer, int index);
    // The same with the texture looked up under "effect\<folder>".
    CTexture* GetTextureInFolder(int layer, int index, const char* folder);

    int32_t m_maxKey = 0;       // frame count
    int32_t m_firstValue = 0;   // header value kept with the file
    int32_t m_layerCount = 0;
    Layer m_layers[kMaxLayers];

private:
    CTexture* FetchTexture(int layer, int index, const std::string& folder);
    void ReleaseTextures();
};
