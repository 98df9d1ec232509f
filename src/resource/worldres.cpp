#include "resource/worldres.h"

#include <cstring>

#include "3dlib/trig.h"
#include "3dlib/worldtree.h"
#include "base/bytereader.h"
#include "base/errormsg.h"
#include "base/file.h"
#include "resource/vectorread.h"

namespace {

constexpr int32_t kObjectModel = 1;
constexpr int32_t kObjectLight = 2;
constexpr int32_t kObjectSound = 3;
constexpr int32_t kObjectEffect = 4;
constexpr size_t kLightObjectSize = 108;

}  // namespace

C3dWorldRes::C3dWorldRes() = default;
C3dWorldRes::~C3dWorldRes() = default;

bool C3dWorldRes::VersionAtLeast(uint8_t major, uint8_t minor) const {
    return majorVersion > major || (majorVersion == major && minorVersion >= minor);
}

bool C3dWorldRes::Load(const char* path) {
    Reset();
    CFile file;
    if (!file.Open(path, CFile::MODE_READ)) return false;
    return Parse(std::span<const uint8_t>(file.GetBuffer(), file.GetSize()));
}

void C3dWorldRes::Reset() {
    models.clear();
    effects.clear();
    sounds.clear();
    quadTree.reset();
}

bool C3dWorldRes::Parse(std::span<const uint8_t> data) {
    Reset();
    ByteReader r(data);
    char magic[4];
    if (!r.Bytes(magic, 4) || std::memcmp(magic, "VRSW", 4) != 0) {
        LoadErrorMsg("Invalid Format");
        return false;
    }
    // A file that ends early is read as far as it goes: what lies past its
    // end reads as 0, and the load still succeeds with what was read.
    const uint8_t major = r.U8();
    const uint8_t minor = r.U8();
    if ((major == 2 && minor > 2) || major > 2) {
        LoadErrorMsg("C3dWorldRes :: Unsupported Version");
        return false;
    }
    majorVersion = major;
    minorVersion = minor;
    extraByte = (major == 2 && minor == 2) ? r.U8() : 0;

    r.Skip(40);
    groundFileName = r.FixedString(40);
    attrFileName = VersionAtLeast(1, 4) ? r.FixedString(40) : std::string();
    sourceFileName = r.FixedString(40);
    waterLevel = VersionAtLeast(1, 3) ? r.F32() : 0.0f;
    if (VersionAtLeast(1, 8)) {
        waterType = r.I32();
        waveHeight = r.F32();
        waveSpeed = r.F32();
        wavePitch = r.F32();
    } else {
        waterType = 0;
        waveHeight = 1.0f;
        waveSpeed = 2.0f;
        wavePitch = 50.0f;
    }
    waterAnimSpeed = VersionAtLeast(1, 9) ? r.I32() : 3;
    if (VersionAtLeast(1, 5)) {
        lightLongitude = r.I32();
        lightLatitude = r.I32();
        diffuseColor = ReadVector(r);
        ambientColor = ReadVector(r);
    } else {
        lightLongitude = 45;
        lightLatitude = 45;
        diffuseColor = {1.0f, 1.0f, 1.0f};
        ambientColor = {0.3f, 0.3f, 0.3f};
    }
    if (VersionAtLeast(1, 7)) r.Skip(4);
    if (VersionAtLeast(1, 6)) {
        for (int32_t& b : bounds) b = r.I32();
    } else {
        bounds[0] = -500, bounds[1] = 500, bounds[2] = -500, bounds[3] = 500;
    }

    // Up, turned about x by the latitude and then about y by the longitude.
    const float lat = static_cast<float>(lightLatitude) / 180.0f * 3.141592f;
    const float lon = static_cast<float>(lightLongitude) / 180.0f * 3.141592f;
    lightDirection = {SinRad(lat) * SinRad(lon), CosRad(lat), SinRad(lat) * CosRad(lon)};

    // The objects past the end of the file are not there: the count is not
    // taken further than the data goes (a huge count would make objects
    // without end). The object in which the file ends is kept as read.
    const int32_t objectCount = r.I32();
    for (int32_t i = 0; i < objectCount && r.Ok(); ++i) {
        const int32_t type = r.I32();
        if (type == kObjectModel) {
            auto m = std::make_unique<CRswModel>();
            if (VersionAtLeast(1, 3)) {
                m->name = r.FixedString(40);
                m->animType = r.I32();
                m->animSpeed = r.F32();
                m->blockType = r.I32();
                // Also catches a speed that is not a number.
                if (!(m->animSpeed > 0.0f && m->animSpeed <= 100.0f)) m->animSpeed = 1.0f;
            }
            m->modelFileName = r.FixedString(80);
            m->nodeName = r.FixedString(80);
            m->position = ReadVector(r);
            m->rotation = ReadVector(r);
            m->scale = ReadVector(r);
            models.push_back(std::move(m));
        } else if (type == kObjectLight) {
            r.Skip(kLightObjectSize);
        } else if (type == kObjectSound) {
            auto s = std::make_unique<CRswSound>();
            s->name = r.FixedString(80);
            s->waveName = r.FixedString(80);
            s->position = ReadVector(r);
            s->volume = r.F32();
            s->width = r.I32();
            s->height = r.I32();
            s->range = r.F32();
            s->cycle = majorVersion >= 2 ? r.F32() : 4.0f;
            sounds.push_back(std::move(s));
        } else if (type == kObjectEffect) {
            auto e = std::make_unique<CRswEffect>();
            e->name = r.FixedString(80);
            e->position = ReadVector(r);
            e->effectId = r.I32();
            e->emitSpeed = r.F32();
            for (float& p : e->param) p = r.F32();
            effects.push_back(std::move(e));
        }
    }

    if (VersionAtLeast(2, 1)) {
        quadTree = std::make_unique<CWorldTreeNode>();
        quadTree->Build(0);
        // Nodes past the end of the file keep the boxes they were built with.
        quadTree->ReadBoxes(r, 0);
    }
    return true;
}
