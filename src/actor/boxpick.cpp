/*
 * Turns a small object's projected box into an entry of the shared pick tree, which takes
 * ownership of it.
 */
#include "actor/boxpick.h"

#include <algorithm>
#include <memory>

#include "3dlib/actorpicktree.h"
#include "3dlib/floatconv.h"

void WidenPickSpan(float& low, float& high, int32_t minimum) {
    const int32_t size = TruncToInt32(high - low);
    if (size >= minimum) return;
    // A span of 10 with a minimum of 16 gains 3 at each end, so its centre stays put.
    const float grow = static_cast<float>((minimum - size) / 2);
    low -= grow;
    high += grow;
}

void InsertBoxPick(const PickBox& box, const BoxPickEntry& pick) {
    auto entry = std::make_unique<ActorPickEntry>();
    // The x ends may arrive swapped; ordering them keeps the span positive for the widening below.
    entry->left = std::min(box.minX, box.maxX);
    entry->right = std::max(box.minX, box.maxX);
    entry->top = box.minY;
    entry->bottom = box.maxY;
    entry->depthKey1 = entry->depthKey2 = box.anchorDepth + pick.depthBias;
    entry->objectId = pick.objectId;
    entry->classValue = pick.classValue;
    entry->pickCategory = pick.pickCategory;
    entry->extra = 0;
    WidenPickSpan(entry->left, entry->right, pick.minimumSize);
    WidenPickSpan(entry->top, entry->bottom, pick.minimumSize);
    g_actorPickTree.Insert(std::move(entry));
}
