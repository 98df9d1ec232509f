#pragma once
// Links the nodes of a model file into trees by their parent names. Shared
// by the model formats whose nodes name their parents.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Each node with a parent name gets the first node of that name as its
// parent and joins its child list, in node order; a name that matches no
// node leaves the node a root. Files may name parents in a loop (a node its
// own ancestor): one link of every such loop is taken out again, so every
// tree ends. Linear in the node count.
template <typename Node>
void LinkNodeTree(const std::vector<std::unique_ptr<Node>>& nodes) {
    std::unordered_map<std::string, Node*> firstByName;
    for (const auto& node : nodes) firstByName.emplace(node->name, node.get());
    for (const auto& node : nodes) {
        if (node->parentName.empty()) continue;
        const auto it = firstByName.find(node->parentName);
        if (it == firstByName.end()) continue;
        node->parent = it->second;
        it->second->children.push_back(node.get());
    }
    // Every node has at most one parent, so a walk up either ends at a root,
    // meets a node already checked, or comes back to a node of this walk.
    std::unordered_map<const Node*, int> state;  // 1 on the current walk, 2 checked
    std::vector<Node*> walk;
    for (const auto& node : nodes) {
        walk.clear();
        Node* cur = node.get();
        while (cur && state[cur] == 0) {
            state[cur] = 1;
            walk.push_back(cur);
            cur = cur->parent;
        }
        if (cur && state[cur] == 1) {
            Node* last = walk.back();  // its parent link closes the loop
            auto& siblings = last->parent->children;
            siblings.erase(std::find(siblings.begin(), siblings.end(), last));
            last->parent = nullptr;
        }
        for (Node* n : walk) state[n] = 2;
    }
}
