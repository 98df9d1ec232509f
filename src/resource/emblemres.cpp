/*
 * Inflates a zlib-packed emblem and decodes it into m_image, which the rest of the class serves.
 * If either step fails, the path is reported through the installed links and a blank 24 x 24
 * picture takes its place. Each helper loads the link pointer once, so its null check and its call
 * use the same table.
 */
#include "resource/emblemres.h"

#include <zlib.h>

#include <atomic>
#include <vector>

#include "resource/resfile.h"

namespace {

// Emblems may load on the model loader's thread.
std::atomic<const EmblemLinks*> g_emblemLinks{nullptr};

bool IsFailedEmblem(const char* path) {
    const EmblemLinks* links = g_emblemLinks.load();
    return links && links->isFailed && links->isFailed(path);
}

void AddFailedEmblem(const char* path) {
    const EmblemLinks* links = g_emblemLinks.load();
    if (links && links->addFailed) links->addFailed(path);
}

uint32_t MaxEmblemSize() {
    const EmblemLinks* links = g_emblemLinks.load();
    return links && links->maxSize ? links->maxSize() : CEmblemRes::kDefaultMaxSize;
}

}  // namespace

void CEmblemRes::SetLinks(const EmblemLinks* links) { g_emblemLinks.store(links); }

std::unique_ptr<CRes> CEmblemRes::Clone() { return std::make_unique<CEmblemRes>(); }

bool CEmblemRes::Load(const char* path) {
    if (IsFailedEmblem(path)) {
        m_image.MakeBlank(kSize, kSize);
        return true;
    }
    std::vector<uint8_t> bytes;
    if (!ReadResourceFile(path, bytes)) return false;
    LoadFromMemory(path, bytes);
    return true;
}

void CEmblemRes::LoadFromMemory(const char* path, std::span<const uint8_t> bytes) {
    const uint32_t maxSize = MaxEmblemSize();
    // The output buffer is the size limit: with the default 51200 it holds 61440 bytes, and
    // uncompress fails on a stream that inflates to more.
    std::vector<uint8_t> inflated(static_cast<size_t>(static_cast<double>(maxSize) * 1.2));
    uLongf length = static_cast<uLongf>(inflated.size());
    // The fixed name selects the BMP decoder; data that starts with "GIF" is recognised before the
    // name matters.
    const bool ok = uncompress(inflated.data(), &length, bytes.data(), static_cast<uLong>(bytes.size())) == Z_OK &&
                    m_image.LoadFromMemory("_emblem.bmp", inflated.data(), length, true);
    if (!ok) {
        AddFailedEmblem(path);
        m_image.MakeBlank(kSize, kSize);
    }
}
