#pragma once
// A renderer list as text, for the tests that write the same primitives
// several ways and compare what the lists hold.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/renderer.h"

namespace list_text {

// Each primitive of a list as text, with whether its vertices follow the
// last one's in memory (a chunk starts where they do not).
inline std::vector<std::string> ListOf(const CRenderer& renderer, RenderList list) {
    std::vector<std::string> out;
    const TLVertex* last = nullptr;
    int lastCount = 0;
    for (const KeyedPrim& entry : renderer.GetList(list)) {
        const RenderPrim& p = *entry.prim;
        std::string text = std::to_string(p.vertexCount) + " " + std::to_string(p.primType) + " " +
                           std::to_string(p.srcBlend) + " " + std::to_string(p.destBlend) + " " +
                           std::to_string(p.stagePreset) + " " + std::to_string(reinterpret_cast<uintptr_t>(p.texture)) +
                           " key " + std::to_string(entry.key);
        text += last && p.vertices == last + lastCount ? " follows" : " apart";
        for (int k = 0; k < p.vertexCount; ++k) {
            const TLVertex& v = p.vertices[k];
            text += " " + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.rhw) + "," +
                    std::to_string(v.diffuse) + "," + std::to_string(v.specular) + "," + std::to_string(v.u);
        }
        out.push_back(std::move(text));
        last = p.vertices;
        lastCount = p.vertexCount;
    }
    return out;
}

// Each writing's lists are the first writing's, primitive by primitive.
template <size_t Writings, size_t Lists>
void ExpectListsAlike(const std::vector<std::string> (&lists)[Writings][Lists], const char* name) {
    for (size_t list = 0; list < Lists; ++list) {
        const std::vector<std::string>& expected = lists[0][list];
        for (size_t w = 1; w < Writings; ++w) {
            ASSERT_EQ(lists[w][list].size(), expected.size()) << name << " writing " << w << " list " << list;
            for (size_t i = 0; i < expected.size(); ++i)
                ASSERT_EQ(lists[w][list][i], expected[i]) << name << " writing " << w << " list " << list
                                                          << " primitive " << i;
        }
    }
}

}  // namespace list_text
