/*
 * Parses layered effect animations and hands out their textures on demand. Loading fills only
 * names and key frames; FetchTexture later turns a name into a texture and keeps it in the layer's
 * table until Reset. m_layerCount stays 0 until a parse has fully succeeded, so a refused file
 * yields the default texture for every request.
 */
#include "resource/ezeffectres.h"

#include "3dlib/texture.h"
#include "base/bytereader.h"
#include "base/drawworker.h"
#include "base/errormsg.h"
#include "resource/resfile.h"

namespace {
constexpr size_t kEffectNameSize = 128;
const char kDefaultTextureName[] = "1.bmp";

// Reads 31 four-byte values, 124 bytes in all, in file order. That total must equal kKeyFrameSize,
// because the room check made before the keys are allocated relies on it.
void ReadKeyFrame(ByteReader& in, CEZKeyFrame& k) {
    k.frame = in.I32();
    k.kind = in.I32();
    k.x = in.F32();
    k.y = in.F32();
    k.u = in.F32();
    k.v = in.F32();
    k.us = in.F32();
    k.vs = in.F32();
    k.u2 = in.F32();
    k.v2 = in.F32();
    k.us2 = in.F32();
    k.vs2 = in.F32();
    for (float& f : k.ax) f = in.F32();
    for (float& f : k.ay) f = in.F32();
    k.aniframe = in.F32();
    k.anitype = in.I32();
    k.anidelta = in.F32();
    k.rz = in.F32();
    k.crR = in.F32();
    k.crG = in.F32();
    k.crB = in.F32();
    k.crA = in.F32();
    k.srcalpha = in.I32();
    k.destalpha = in.I32();
    k.mtpreset = in.I32();
}
}  // namespace

CEZeffectRes::CEZeffectRes() = default;
CEZeffectRes::~CEZeffectRes() { Reset(); }

std::unique_ptr<CRes> CEZeffectRes::Clone() { return std::make_unique<CEZeffectRes>(); }

bool CEZeffectRes::Load(const char* path) {
    std::vector<uint8_t> bytes;
    if (!ReadResourceFile(path, bytes)) {
        LoadErrorMsg(std::string("Str::Cannot find File : ") + path);
        Reset();
        return false;
    }
    return LoadFromMemory(bytes);
}

bool CEZeffectRes::LoadFromMemory(std::span<const uint8_t> bytes) {
    // Clearing first releases the textures of an earlier load, whose table slots would otherwise
    // answer for the new names.
    Reset();
    ByteReader in(bytes);
    in.Skip(4);
    const uint32_t version = in.U32();
    const int32_t firstValue = in.I32();
    const int32_t frames = in.I32();
    const int32_t layers = in.I32();
    in.Skip(16);
    if (in.Ok() && version != kVersion) {
        LoadErrorMsg("LoadAniClip: Version is incorrect");
        return false;
    }
    // Counts past the layer and texture tables, negative counts and data that
    // ends early are refused as a whole.
    if (in.Failed() || layers < 0 || layers > kMaxLayers) return false;
    for (int i = 0; i < layers; ++i) {
        Layer& layer = m_layers[i];
        const int32_t textures = in.I32();
        // The upper bound protects the fixed-size name table, and the room check proves that all
        // names are present before any is read.
        if (textures < 0 || textures > kMaxTextures || !in.HasRoomFor(static_cast<uint64_t>(textures), kEffectNameSize)) {
            Reset();
            return false;
        }
        layer.texCnt = textures;
        for (int t = 0; t < kMaxTextures; ++t)
            layer.texName[t] = t < textures ? in.FixedString(kEffectNameSize) : kDefaultTextureName;
        const int32_t keys = in.I32();
        // A negative key count is accepted here and stored as 0 keys further down; only a positive
        // count has to fit the remaining data.
        if (keys < 0 ? false : !in.HasRoomFor(static_cast<uint64_t>(keys), kKeyFrameSize)) {
            Reset();
            return false;
        }
        if (in.Failed()) {
            Reset();
            return false;
        }
        layer.aniKeyCnt = keys > 0 ? keys : 0;
        if (keys > 0) {
            layer.aniKeys.resize(static_cast<size_t>(keys));
            for (CEZKeyFrame& k : layer.aniKeys) ReadKeyFrame(in, k);
        }
    }
    // Published last: layers filled before a failure are never reachable through the count.
    m_firstValue = firstValue;
    m_maxKey = frames;
    m_layerCount = layers;
    return true;
}

// Walks all kMaxLayers tables, not just the counted ones, and nulls each slot so that a second
// call releases nothing twice.
void CEZeffectRes::ReleaseTextures() {
    // Every cached texture holds exactly one use taken by FetchTexture.
    for (Layer& layer : m_layers)
        for (CTexture*& texture : layer.tex)
            if (texture) {
                texture->Release();
                texture = nullptr;
            }
}

void CEZeffectRes::Reset() {
    ReleaseTextures();
    m_maxKey = 0;
    m_firstValue = 0;
    m_layerCount = 0;
    for (Layer& layer : m_layers) {
        layer.texCnt = 0;
        layer.aniKeyCnt = 0;
        layer.aniKeys.clear();
        for (std::string& name : layer.texName) name.clear();
    }
}

CTexture* CEZeffectRes::GetTexture(int layer, int index) { return FetchTexture(layer, index, std::string()); }

CTexture* CEZeffectRes::GetTextureInFolder(int layer, int index, const char* folder) {
    return FetchTexture(layer, index, folder ? folder : "");
}

// Returns a pointer that stays owned by the layer's table: callers get no use of their own, and it
// is good only until Reset. Bad indices give the default texture, which is never stored.
CTexture* CEZeffectRes::FetchTexture(int layer, int index, const std::string& folder) {
    if (layer < 0 || layer >= m_layerCount) return g_defaultTexture;
    Layer& l = m_layers[layer];
    if (index < 0 || index >= l.texCnt) return g_defaultTexture;
    // The slot is keyed by layer and index alone, so the folder of the first successful request
    // decides the texture until Reset.
    if (l.tex[index]) return l.tex[index];
    // The first ask fills the layer's table, which the effects drawing from
    // this resource share: not on a drawing worker (the pass is drawn again
    // on the main thread).
    if (draw_worker::Refuse()) return g_defaultTexture;
    if (!g_texMgr) return g_defaultTexture;
    std::string path = "effect\\";
    // The folder is joined as it stands and has to bring its own trailing backslash.
    path += folder;
    path += l.texName[index];
    // A dot anywhere in the path, folder included, counts as an extension. With no folder, "ring"
    // becomes "effect\ring.bmp".
    if (path.find('.') == std::string::npos) path += ".bmp";
    CTexture* texture = g_texMgr->GetTexture(path.c_str(), true, false);
    // A null result is not cached, so the next request tries again.
    if (!texture) return nullptr;
    // This use is the one ReleaseTextures gives back.
    texture->AddRef();
    l.tex[index] = texture;
    return texture;
}
