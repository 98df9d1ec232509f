#pragma once
// The pictures an effect switches between every frame, found once when the
// effect starts: choosing one then costs an index instead of a formatted
// name, a string and a locked search of the texture manager's map.
//
// The handles live as long as a particle's own texture does: the texture
// manager releases idle textures only at a map change, after the effects
// are gone, and MarkUsed keeps the set from looking idle meanwhile.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CParticle;
class CTexture;

class EffectTextureSet {
public:
    // Finds the texture of every name, in order (none without a texture
    // manager, as naming a texture without one sets nothing).
    void Load(const std::vector<std::string>& names);
    // prefix + number (zero-padded to `digits`) + suffix for first..last.
    static std::vector<std::string> NumberedNames(std::string_view prefix, int32_t first, int32_t last, int digits,
                                                  std::string_view suffix);
    // Gives the particle the index'th texture; nothing past the set's end.
    void Apply(CParticle& particle, size_t index) const;
    // Stamps every texture as used now, as finding it by name does.
    void MarkUsed() const;

    CTexture* At(size_t index) const { return index < m_textures.size() ? m_textures[index] : nullptr; }
    size_t Size() const { return m_textures.size(); }

private:
    std::vector<CTexture*> m_textures;
};
