#pragma once
// World files (".rsw"): the map's ground and attribute file names, its water
// and light, and the objects placed in it (models, ambient sounds, effect
// emitters), with the stored quad tree of the newer versions.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "3dlib/matrix.h"
#include "resource/res.h"

class CWorldTreeNode;

struct CRswModel {
    std::string name;           // 40-byte field; empty before version 1.3
    std::string modelFileName;  // 80-byte field
    std::string nodeName;       // 80-byte field
    C3dVector position;
    C3dVector rotation;  // degrees about x, y, z
    C3dVector scale;
    int32_t animType = 0;
    int32_t blockType = 0;
    float animSpeed = 1.0f;  // always in (0, 100]
};

struct CRswSound {  // 192 bytes in the file
    std::string name;      // 80-byte field
    std::string waveName;  // 80-byte field
    C3dVector position;
    float volume = 0;
    int32_t width = 0;
    int32_t height = 0;
    float range = 0;
    float cycle = 4.0f;  // seconds; stored from version 2.0 on
};

struct CRswEffect {  // 116 bytes in the file
    std::string name;  // 80-byte field
    C3dVector position;
    int32_t effectId = 0;
    float emitSpeed = 0;  // frames between two launches
    float param[4] = {0, 0, 0, 0};
};

class C3dWorldRes : public CResOf<C3dWorldRes> {
public:
    C3dWorldRes();
    ~C3dWorldRes();

    std::vector<std::unique_ptr<CRswModel>> models;
    std::vector<std::unique_ptr<CRswEffect>> effects;
    std::vector<std::unique_ptr<CRswSound>> sounds;
    std::unique_ptr<CWorldTreeNode> quadTree;  // version 2.1 and later

    std::string groundFileName;
    std::string attrFileName;
    std::string sourceFileName;
    float waterLevel = 0.0f;  // files before 1.3 store none: 0
    int32_t waterType = 0;
    float waveHeight = 1.0f;
    float waveSpeed = 2.0f;
    float wavePitch = 50.0f;
    int32_t waterAnimSpeed = 3;
    int32_t lightLongitude = 45;
    int32_t lightLatitude = 45;
    C3dVector lightDirection;
    C3dVector diffuseColor;
    C3dVector ambientColor;
    uint8_t majorVersion = 0;
    uint8_t minorVersion = 0;
    int32_t bounds[4] = {-500, 500, -500, 500};
    uint8_t extraByte = 0;  // version 2.2 only

    // Reads a world file. A wrong signature ("Invalid Format") and an
    // unsupported version fail the load; a file that ends early loads what
    // it holds (what lies past the end reads as 0).
    bool Load(const char* path) override;
    bool Parse(std::span<const uint8_t> data);
    void Reset() override;

    // True when the loaded version is at least major.minor.
    bool VersionAtLeast(uint8_t major, uint8_t minor) const;
};
