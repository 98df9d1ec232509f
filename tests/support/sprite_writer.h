#pragma once
// Writers for sprite (.spr), palette (.pal) and action (.act) files.
#include <cstdint>
#include <string>
#include <vector>

struct SprPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;   // palette pictures: width x height, top row first
    std::vector<uint32_t> argb;     // 32-bit pictures: width x height ARGB, top row first
    std::vector<uint8_t> encoded;   // version 0x201: stored as given when not empty
};

struct SprFile {
    uint16_t version = 0x201;
    std::vector<SprPicture> palettePictures;
    std::vector<SprPicture> argbPictures;
    std::vector<uint8_t> palette;  // 1024 bytes (red, green, blue, reserved); zeros when empty
};

std::vector<uint8_t> WriteSpr(const SprFile& file);
// 256 entries of red, green, blue, reserved.
std::vector<uint8_t> WritePal(const std::vector<uint8_t>& rgbx);

struct ActClip {
    int32_t x = 0, y = 0, sprIndex = -1, mirror = 0;
    uint8_t r = 0xFF, g = 0xFF, b = 0xFF, a = 0xFF;
    float zoomX = 1.0f, zoomY = 1.0f;
    int32_t angle = 0, sprType = 0;
    int32_t width = 0, height = 0;  // version 0x205
};

struct ActAttach {
    int32_t x = 0, y = 0, attribute = 0;
};

struct ActMotion {
    int32_t range1[4] = {};
    int32_t range2[4] = {};
    std::vector<ActClip> clips;
    int32_t clipCountOverride = -1;  // when >= 0 written as the layer count instead
    int32_t eventId = -1;
    std::vector<ActAttach> attach;
};

struct ActFile {
    uint16_t version = 0x205;
    std::vector<std::vector<ActMotion>> actions;
    std::vector<std::string> sounds;
    std::vector<float> delays;  // one per action (from 0x202); 4.0 when missing
};

std::vector<uint8_t> WriteAct(const ActFile& file);

// A sprite of one w x h picture of palette entry 1 (0xRRGGBB `rgb`) and its
// action file of eight actions whose motion 0 shows the picture,
// bottom-centred, as clip `emptyClips` (the clips before it are empty, as a
// head's first clip is).
struct OnePictureLayer {
    std::vector<uint8_t> act;
    std::vector<uint8_t> spr;
};
OnePictureLayer WriteOnePictureLayer(int w, int h, int emptyClips, uint32_t rgb = 0);
