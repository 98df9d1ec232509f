/*
 * Parses a layer position file into nested vectors and answers lookups from them. LoadFromMemory
 * fills m_layers with the records and two fixed count tables with their sizes. GetPos checks its
 * indices against the vectors alone, while GetLayerByPriority consults the count tables first and
 * then searches the vectors.
 */
#include "resource/imfres.h"

#include "base/bytereader.h"
#include "resource/resfile.h"

std::unique_ptr<CRes> CImfRes::Clone() { return std::make_unique<CImfRes>(); }

bool CImfRes::Load(const char* path) {
    std::vector<uint8_t> bytes;
    if (!ReadResourceFile(path, bytes)) return false;
    return LoadFromMemory(bytes);
}

// Expects an object that holds no layers yet: they are appended, while the count tables are
// written by index. A refusal midway leaves the layers read so far in place.
bool CImfRes::LoadFromMemory(std::span<const uint8_t> bytes) {
    ByteReader in(bytes);
    const float version = in.F32();
    if (in.Failed() || version < kMinVersion) return false;
    in.Skip(4);
    // This is the last layer's index, not a count: 14 means 15 layers and fills the tables, 15 is
    // refused, and -1 gives a successful load with no layers.
    const int32_t highest = in.I32();
    // The count tables hold 15 layers of 104 actions: larger files, negative
    // counts and counts past the data are refused.
    if (in.Failed() || highest >= kMaxLayers) return false;
    for (int32_t i = 0; i <= highest; ++i) {
        const int32_t actions = in.I32();
        // Each action needs at least its 4-byte motion count, so the data left bounds the
        // allocation below.
        if (actions < 0 || actions > kMaxActions || !in.HasRoomFor(static_cast<uint64_t>(actions), 4)) return false;
        m_maxAction[i] = actions;
        Layer layer(static_cast<size_t>(actions));
        for (int32_t a = 0; a < actions; ++a) {
            const int32_t motions = in.I32();
            if (motions < 0 || !in.HasRoomFor(static_cast<uint64_t>(motions), 12)) return false;
            m_maxMotion[i][a] = motions;
            Action& action = layer[static_cast<size_t>(a)];
            action.priority.resize(static_cast<size_t>(motions));
            action.cx.resize(static_cast<size_t>(motions));
            action.cy.resize(static_cast<size_t>(motions));
            for (size_t m = 0; m < static_cast<size_t>(motions); ++m) {
                action.priority[m] = in.I32();
                action.cx[m] = in.I32();
                action.cy[m] = in.I32();
            }
        }
        m_layers.push_back(std::move(layer));
    }
    return in.Ok();
}

std::pair<int32_t, int32_t> CImfRes::GetPos(int layer, int action, int motion) const {
    if (layer < 0 || action < 0 || motion < 0 || static_cast<size_t>(layer) >= m_layers.size()) return {0, 0};
    const Layer& l = m_layers[static_cast<size_t>(layer)];
    if (static_cast<size_t>(action) >= l.size()) return {0, 0};
    const Action& a = l[static_cast<size_t>(action)];
    if (static_cast<size_t>(motion) >= a.cx.size()) return {0, 0};
    return {a.cx[static_cast<size_t>(motion)], a.cy[static_cast<size_t>(motion)]};
}

int32_t CImfRes::GetLayerByPriority(int priority, int action, int motion) const {
    if (priority < 0 || priority >= kMaxLayers || action < 0 || motion < 0) return -1;
    // Layers the file lacks keep a count of 0, so every action is refused for them.
    if (action >= m_maxAction[priority] || action >= kMaxActions) return -1;
    if (motion >= m_maxMotion[priority][action]) return -1;
    for (size_t i = 0; i < m_layers.size(); ++i) {
        const Layer& layer = m_layers[i];
        if (static_cast<size_t>(action) >= layer.size()) continue;
        const Action& a = layer[static_cast<size_t>(action)];
        // With priorities 2, 0, 1 at this action and motion in three layers, priority 0 gives
        // layer 1.
        if (static_cast<size_t>(motion) < a.priority.size() && a.priority[static_cast<size_t>(motion)] == priority)
            return static_cast<int32_t>(i);
    }
    return -1;
}
