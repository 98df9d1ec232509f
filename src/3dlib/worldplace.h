#pragma once
// Where a game object stands in the world whose object list owns it: its
// node in each of the world's lists and the ids it is filed under in the
// world's id indexes. Each object carries its own, so that adding or
// removing an object looks nothing up and allocates nothing beyond the
// lists' own nodes (a map of places beside the lists cost a node, a hash
// look-up and a vector of ids per object).
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <list>
#include <memory>
#include <optional>
#include <vector>

#include "base/smallnodepool.h"

class CGameActor;
class CGameObject;
class CItem;
class CSkill;
class CWorld;

// The world's object lists and id indexes take their nodes from the world's
// own pool: a removal hands its nodes back to the pool instead of the
// general allocator, whose frees of many small nodes beside large objects
// cost more than the rest of the removal.
template <class T>
using WorldList = std::list<T, SmallNodeAllocator<T>>;

class CWorldPlace {
public:
    CWorldPlace() = default;
    CWorldPlace(const CWorldPlace&) = delete;
    CWorldPlace& operator=(const CWorldPlace&) = delete;

    // The world whose object list holds the object; null while in none.
    const CWorld* World() const { return m_world; }
    // One of the object's ids changed (WorldId): the world's indexes no
    // longer know every id its objects carry.
    void NoteIdChange() const;

private:
    // Only the world files and unfiles its objects.
    friend class CWorld;

    struct FiledId {
        uint32_t id;
        uint8_t index;
    };
    // Most objects are filed under one or two ids (an actor's account id, a
    // character's character id); only ids that change while in use add more.
    static constexpr size_t kInlineIds = 2;

    void AddId(uint8_t index, uint32_t id) {
        if (m_inlineCount < kInlineIds)
            m_inlineIds[m_inlineCount++] = {id, index};
        else
            m_moreIds.push_back({id, index});
    }
    void DropId(uint8_t index, uint32_t id);
    // Calls drop(index, id) for every id the object is filed under, in one
    // pass over them all (a removal leaves every index at once), and forgets
    // them.
    template <class Drop>
    void DropAllIds(Drop&& drop) {
        for (size_t i = 0; i < m_inlineCount; ++i) drop(m_inlineIds[i].index, m_inlineIds[i].id);
        for (const FiledId& filed : m_moreIds) drop(filed.index, filed.id);
        m_inlineCount = 0;
        m_moreIds.clear();
    }
    FiledId At(size_t i) const { return i < m_inlineCount ? m_inlineIds[i] : m_moreIds[i - m_inlineCount]; }
    // Moves the last id into the place of the one removed (the order of the
    // ids does not matter).
    void RemoveAt(size_t i);
    void Leave() {
        m_world = nullptr;
        m_actor.reset();
        m_item.reset();
        m_skill.reset();
        m_inlineCount = 0;
        m_moreIds.clear();
    }

    CWorld* m_world = nullptr;
    WorldList<std::unique_ptr<CGameObject>>::iterator m_object;
    std::optional<WorldList<CGameActor*>::iterator> m_actor;
    std::optional<WorldList<CItem*>::iterator> m_item;
    std::optional<WorldList<CSkill*>::iterator> m_skill;
    std::array<FiledId, kInlineIds> m_inlineIds{};
    size_t m_inlineCount = 0;
    std::vector<FiledId> m_moreIds;
};

// An id the world files its objects under, kept as a plain number: every
// change is seen by the object's world (through its place), whose indexes
// can then answer "no such object" in constant time again only after a walk
// of its lists. Copying an object's id copies the number, never the place.
class WorldId {
public:
    explicit WorldId(const CWorldPlace& place, int32_t value = 0) : place_(&place), value_(value) {}
    WorldId(const WorldId&) = delete;
    WorldId& operator=(const WorldId& other) { return *this = other.value_; }
    WorldId& operator=(int32_t value) {
        if (value != value_) {
            value_ = value;
            place_->NoteIdChange();
        }
        return *this;
    }
    operator int32_t() const { return value_; }

private:
    const CWorldPlace* place_;
    int32_t value_;
};
