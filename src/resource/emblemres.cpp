#include "resource/emblemres.h"

#include <zlib.h>

#include <vector>

#include "contents/guild/guildmgr.h"
#include "resource/resfile.h"

std::unique_ptr<CRes> CEmblemRes::Clone() { return std::make_unique<CEmblemRes>(); }

bool CEmblemRes::Load(const char* path) {
    if (g_guildMgr && g_guildMgr->IsFailedEmblem(path)) {
        m_image.MakeBlank(kSize, kSize);
        return true;
    }
    std::vector<uint8_t> bytes;
    if (!ReadResourceFile(path, bytes)) return false;
    LoadFromMemory(path, bytes);
    return true;
}

void CEmblemRes::LoadFromMemory(const char* path, std::span<const uint8_t> bytes) {
    const uint32_t maxSize = g_guildMgr ? g_guildMgr->maxEmblemSize : 51200;
    std::vector<uint8_t> inflated(static_cast<size_t>(static_cast<double>(maxSize) * 1.2));
    uLongf length = static_cast<uLongf>(inflated.size());
    const bool ok = uncompress(inflated.data(), &length, bytes.data(), static_cast<uLong>(bytes.size())) == Z_OK &&
                    m_image.LoadFromMemory("_emblem.bmp", inflated.data(), length, true);
    if (!ok) {
        if (g_guildMgr) g_guildMgr->AddFailedEmblem(path);
        m_image.MakeBlank(kSize, kSize);
    }
}
