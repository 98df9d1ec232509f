// Reads fuzzed bytes as a model of both versions and as an animated model,
// then walks every node tree it accepts.
#include <cstddef>
#include <cstdint>
#include <span>

#include "resource/animmodelres.h"
#include "resource/modelresv1.h"
#include "resource/modelresv2.h"
#include "silentboxes.h"

namespace {
// Counts the node and everything below it, child by child. The recursion ends only if no node is
// its own descendant, so a model accepted with a cycle in its links would show up here.
size_t CountTree(const C3dNodeRes* node, size_t depth) {
    size_t count = 1;
    for (const C3dNodeRes* child : node->children) count += CountTree(child, depth + 1);
    return count;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    const std::span<const uint8_t> bytes(data, size);
    C3dModelResV1 v1;
    C3dModelResV2 v2;
    // Both readers get the same bytes, and one that refuses them doesn't keep the other from
    // running.
    for (C3dModelRes* model : {static_cast<C3dModelRes*>(&v1), static_cast<C3dModelRes*>(&v2)}) {
        if (!model->Parse(bytes)) continue;
        // Starting only at nodes without a parent keeps a subtree from being walked again for each
        // of its ancestors.
        for (const auto& node : model->nodes)
            if (!node->parent) CountTree(node.get(), 0);
        model->ForEachRootName([&](const std::string& name) { model->FindNode(name); });
    }
    C3dAnimModelRes anim;
    if (anim.Parse(bytes))
        for (const auto& node : anim.nodes) {
            node->FrameVertices(0);
            node->FrameTVerts(anim.frameCount - 1);
        }
    return 0;
}
