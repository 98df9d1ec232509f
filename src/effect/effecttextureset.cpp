/*
 * Resolves texture names through g_texMgr once and keeps the pointers in name order, so that later
 * calls pick one by index or stamp them all with one clock reading.
 */
#include "effect/effecttextureset.h"

#include "3dlib/texture.h"
#include "effect/particle.h"
#include "platform/clock.h"

void EffectTextureSet::Load(const std::vector<std::string>& names) {
    // Emptied before the manager test, so a failed load leaves no handles from an earlier one.
    m_textures.clear();
    if (!g_texMgr) return;
    m_textures.reserve(names.size());
    for (const std::string& name : names) m_textures.push_back(g_texMgr->GetTexture(name.c_str(), false, false));
}

std::vector<std::string> EffectTextureSet::NumberedNames(std::string_view prefix, int32_t first, int32_t last,
                                                         int digits, std::string_view suffix) {
    std::vector<std::string> names;
    for (int32_t n = first; n <= last; ++n) {
        std::string number = std::to_string(n);
        // Longer numbers are not cut: with two digits, 7 becomes 07 and 123 stays.
        if (static_cast<int>(number.size()) < digits) number.insert(0, static_cast<size_t>(digits) - number.size(), '0');
        names.push_back(std::string(prefix) + number + std::string(suffix));
    }
    return names;
}

void EffectTextureSet::Apply(CParticle& particle, size_t index) const {
    // A null entry also leaves the particle's texture unchanged.
    if (CTexture* texture = At(index)) particle.m_texture = texture;
}

void EffectTextureSet::MarkUsed() const {
    if (m_textures.empty()) return;
    const uint32_t now = platform::timeGetTime();
    for (CTexture* texture : m_textures) texture->StampUse(now);
}
