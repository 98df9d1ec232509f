#pragma once
// The screen rectangles of the game objects drawn this frame, in which the
// game finds the object under the mouse. Objects enter an entry while they
// draw; the tree is emptied before every frame.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// Made by a game object when it draws; the node it is put into owns it.
struct ActorPickEntry {
    float left = 0.0f;
    float top = 0.0f;
    float depthKey1 = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float depthKey2 = 0.0f;
    uint32_t objectId = 0;
    int32_t classValue = 0;
    int32_t pickCategory = 0;  // 0 ordinary; 3 and 4 special kinds of actor
    int32_t extra = 0;
};

class CActorPickNode {
public:
    constexpr CActorPickNode() = default;
    CActorPickNode(const CActorPickNode&) = delete;
    CActorPickNode& operator=(const CActorPickNode&) = delete;

    // Clears the node and splits the rectangle into four children, `depth`
    // levels deep.
    void Build(int depth, int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Deletes the entries and the children; the rectangle stays.
    void Clear();
    // Files the entry into the leaf its top-left corner falls in.
    void Insert(std::unique_ptr<ActorPickEntry> entry);
    // The entry under (x, y) with the largest positive key sum (the first one
    // on equal sums); edges do not count. Null when none.
    const ActorPickEntry* Find(float x, float y) const;

    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    std::array<std::unique_ptr<CActorPickNode>, 4> children{};
    std::vector<std::unique_ptr<ActorPickEntry>> entries{};

private:
    // The child a point belongs in, by the node's halves.
    int ChildFor(float x, float y) const;
};

// The one pick tree. Constant-initialised (an empty root), so it exists
// before any start-up code runs and depends on no initialisation order.
extern constinit CActorPickNode g_actorPickTree;
