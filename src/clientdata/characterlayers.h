#pragma once
// The stacking rules of a player-shaped character's sprite layers (body,
// head, up to three headgears, robe), shared by every drawer that stacks such
// layers itself (the window drawer, the character compositor, the game's
// layered character drawing): the layer scripts' answers with the fallbacks
// a missing or failing script leaves, the order of the headgears, the anchor
// shifts between layers, the Doram offsets and the headgear frame stepping.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

class CActRes;
class CClientData;
class CMotion;

namespace charlayers {

// Kind codes the priority script tells the headgear layers apart by.
inline constexpr int32_t kKindBottomHeadgear = 2;
inline constexpr int32_t kKindTopHeadgear = 3;
inline constexpr int32_t kKindMiddleHeadgear = 4;
// The robe drawn as a headgear: the compositor asks with its own code, the
// window drawer with the bottom headgear's.
inline constexpr int32_t kKindRobeAsHeadgear = 8;
inline constexpr int32_t kNoPriority = -1;

struct LayerOffset {
    int32_t x = 0;
    int32_t y = 0;
    LayerOffset& operator+=(const LayerOffset& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    bool operator==(const LayerOffset&) const = default;
};

// ---- The layer scripts (each answers its fallback when the script state,
// the function or the call fails; nothing is reported) ----

// "GetLayerPriority" (direction, kind code, view id): the headgear's place in
// the headgear order; kNoPriority without an answer.
int32_t GetLayerPriority(const CClientData& data, int32_t direction, int32_t kind, int32_t viewId);
// "IsHelmRobe" of "TB_Layer_Priority": the robe is drawn as a headgear.
// `fallback` without an answer (the window drawer passes false, the
// compositor its previous answer).
bool IsHelmRobe(const CClientData& data, int32_t robe, bool fallback);
// "IsIgnoredRidingState" of "TB_Layer_Priority": the headgear takes its
// vertical offset from the base job's body; false without an answer.
bool IsIgnoredRidingState(const CClientData& data, int32_t viewId);
// The robe is drawn in front of the body: "_New_DrawOnTop" once the client
// data's new layer table is loaded, else "DrawOnTop"; true without an answer.
bool IsRobeOnTop(const CClientData& data, int32_t robe, int32_t sex, int32_t job, int32_t actionIndex,
                 int32_t motionIndex);
// "OffsetItemPos_GetOffsetForDoram" (view id, direction, sex): where a
// Doram character's layer starts; (0, 0) without an answer.
LayerOffset GetDoramOffset(const CClientData& data, int32_t viewId, int32_t direction, int32_t sex);

// ---- Geometry of the stack ----

// The direction of an action index with the head turned as the motion index
// says (+1 for motion 1, -1 for motion 2, wrapping within 0-7).
int32_t HeadTurnedDirection(int32_t actionIndex, int32_t motionIndex);
// A bottom headgear of view id 331 or 1931 hides the head (its placement is
// still worked out, so the headgears keep their places).
bool HidesHead(int32_t bottomHeadgear);
// Both motions have an anchor point and their first anchors are of one kind.
bool AnchorsMatch(const CMotion& a, const CMotion& b);
// (onto's first anchor - placed's first anchor) when the two match, else (0, 0).
LayerOffset AnchorShift(const CMotion& onto, const CMotion& placed);
// The head's shift when the body is drawn in a body form: the body anchor
// divided by the zooms of the body motion's clip 0 (each truncated), less the
// head anchor; (0, 0) when the two do not match.
LayerOffset ZoomedAnchorShift(const CMotion& body, const CMotion& head);
// The motion a headgear draws: when its action holds a whole multiple (more
// than one) of the head action's motions, the sub-frame the elapsed time since
// `startTime` picks, provided it differs from the motion index; else `plain`.
// A missing head action keeps `plain`.
const CMotion& SyncedHeadgearMotion(const CClientData& data, const CActRes* headAct, const CActRes& gearAct,
                                    int32_t actionIndex, int32_t motionIndex, uint32_t startTime,
                                    const CMotion& plain);

// The headgears in script order: priority -> entry, drawn in ascending
// priority. A priority already present keeps the entry entered first, so of
// two headgears with equal priorities only the first is drawn.
template <typename Entry>
class HeadgearOrder {
public:
    // More than the headgear layers one character has; an entry beyond it is
    // refused like a taken priority. Kept in place, so that a frame of many
    // characters allocates nothing for their headgears.
    static constexpr size_t kCapacity = 8;
    // False (and nothing entered) when the priority is taken.
    bool Enter(int32_t priority, Entry entry) {
        size_t at = 0;
        while (at < m_count && m_entries[at].first < priority) ++at;
        if ((at < m_count && m_entries[at].first == priority) || m_count == kCapacity) return false;
        for (size_t i = m_count; i > at; --i) m_entries[i] = std::move(m_entries[i - 1]);
        m_entries[at] = {priority, std::move(entry)};
        ++m_count;
        return true;
    }
    // The entries by rising priority.
    std::span<const std::pair<int32_t, Entry>> Entries() const { return {m_entries.data(), m_count}; }
    std::span<std::pair<int32_t, Entry>> Entries() { return {m_entries.data(), m_count}; }
    bool Empty() const { return m_count == 0; }
    void Clear() { m_count = 0; }

private:
    std::array<std::pair<int32_t, Entry>, kCapacity> m_entries;
    size_t m_count = 0;
};

}  // namespace charlayers
