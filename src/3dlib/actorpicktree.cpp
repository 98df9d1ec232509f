/*
 * Sorts screen rectangles into a four-way tree and finds the one under a point. Insertion follows
 * an entry's top-left corner down to a single leaf, so a rectangle may reach over leaves that do
 * not hold it. The search therefore tries the point's own quarter first and then falls back to the
 * other three at every level.
 */
#include "3dlib/actorpicktree.h"

#include <cmath>

constinit CActorPickNode g_actorPickTree;

void CActorPickNode::Build(int depth, int32_t l, int32_t t, int32_t r, int32_t b) {
    Clear();
    left = l;
    top = t;
    right = r;
    bottom = b;
    if (depth <= 0) return;
    // The halves are taken of the right and bottom edges alone, as the
    // insertion and search rules expect.
    const int32_t h = r / 2;
    const int32_t v = b / 2;
    const int32_t rects[4][4] = {{l, t, h, v}, {h + 1, t, r, v}, {h + 1, v + 1, r, b}, {l, v + 1, h, b}};
    // Four children are made or none, so Insert and Find test children[0] alone to tell a leaf.
    for (int i = 0; i < 4; ++i) {
        children[i] = std::make_unique<CActorPickNode>();
        children[i]->Build(depth - 1, rects[i][0], rects[i][1], rects[i][2], rects[i][3]);
    }
}

void CActorPickNode::Clear() {
    entries.clear();
    for (auto& child : children) child.reset();
}

// Must split as Build does: with right = 640, x = 320 stays left and 321 goes right.
int CActorPickNode::ChildFor(float x, float y) const {
    const bool pastX = x > static_cast<float>(right / 2);
    const bool pastY = y > static_cast<float>(bottom / 2);
    if (pastX) return pastY ? 2 : 1;
    return pastY ? 3 : 0;
}

void CActorPickNode::Insert(std::unique_ptr<ActorPickEntry> entry) {
    if (!entry) return;
    CActorPickNode* node = this;
    while (node->children[0]) node = node->children[node->ChildFor(entry->left, entry->top)].get();
    node->entries.push_back(std::move(entry));
}

const ActorPickEntry* CActorPickNode::Find(float x, float y) const {
    if (children[0]) {
        // The search point goes by its whole pixel.
        const int preferred = ChildFor(std::trunc(x), std::trunc(y));
        // The first subtree with a hit ends the search; key sums are compared only within one
        // leaf.
        if (const ActorPickEntry* hit = children[preferred]->Find(x, y)) return hit;
        for (int i = 0; i < 4; ++i) {
            if (i == preferred) continue;
            if (const ActorPickEntry* hit = children[i]->Find(x, y)) return hit;
        }
        return nullptr;
    }
    const ActorPickEntry* best = nullptr;
    float bestSum = 0.0f;
    for (const auto& e : entries) {
        if (!(e->left < x && x < e->right && e->top < y && y < e->bottom)) continue;
        const float sum = e->depthKey1 + e->depthKey2;
        if (sum > bestSum) {
            best = e.get();
            bestSum = sum;
        }
    }
    return best;
}
