#pragma once
// Sprite actions (.act): actions of frames (motions), each frame a stack of
// layers placing pictures of the companion sprite file.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "resource/res.h"

struct CSprClip {
    int32_t x = 0;  // top-left corner relative to the frame's anchor
    int32_t y = 0;
    int32_t sprIndex = -1;  // -1: no picture
    int32_t mirror = 0;
    uint8_t r = 0xFF, g = 0xFF, b = 0xFF, a = 0xFF;
    float zoomX = 1.0f;
    float zoomY = 1.0f;
    int32_t angle = 0;
    int32_t sprType = 0;  // 0 palette picture, 1 32-bit picture
};

struct CAttachPoint {
    int32_t x = 0;
    int32_t y = 0;
    int32_t attribute = 0;
};

class CMotion {
public:
    static constexpr int kMaxClips = 1000;

    const CSprClip& GetClip(uint32_t index) const;

    int32_t range1[4] = {};
    int32_t range2[4] = {};
    std::vector<CSprClip> m_sprClips;
    int32_t m_numClips = 0;  // as read from the file
    int32_t m_eventId = 0;   // sound index; -1 none
    std::vector<CAttachPoint> m_attachInfo;
    int32_t m_attachCnt = 0;
};

using CAction = std::vector<CMotion>;

class CActRes : public CRes {
public:
    static constexpr uint16_t kMaxVersion = 0x205;
    static constexpr float kDefaultDelay = 4.0f;

    std::unique_ptr<CRes> Clone() override;
    bool Load(const char* path) override;
    void Reset() override;

    // Parses a whole action file held in memory; `path` names the companion
    // sprite file (the path with ".spr" in place of its extension).
    bool LoadFromMemory(const char* path, std::span<const uint8_t> bytes);

    const CAction& GetAction(uint32_t action) const;
    const CMotion& GetMotion(uint32_t action, uint32_t motion) const;
    int GetMotionCount(uint32_t action) const;
    float GetDelay(uint32_t action) const;
    const std::string& GetSoundName(uint32_t index) const;
    // The name and extension of the path the file was loaded from, no folder:
    // the name the built-in sprite tables are keyed by.
    std::string GetFileName() const { return m_fileName; }

    std::vector<CAction> m_actions;
    std::vector<std::string> m_sounds;
    std::vector<float> m_delays;
    std::string m_fileName;  // the loaded file's name and extension, no folder
};
