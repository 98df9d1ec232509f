/*
 * Holds the character picture's target size, its robe state and the order in which its layers are
 * visited, which is worked out per action and motion from the layer priorities in the image
 * resource.
 */
#include "ui/windows/characterrender.h"

#include "actor/gameactor.h"
#include "clientdata/characterlayers.h"
#include "clientdata/clientdata.h"

CCharacterRender::CCharacterRender(int32_t targetWidth, int32_t targetHeight)
    : m_targetWidth(targetWidth), m_targetHeight(targetHeight) {}

// Without client data the new robe is stored but the headgear flag keeps its last value, which is
// also passed to the next lookup.
void CCharacterRender::SetRobe(int32_t robe) {
    m_robe = robe;
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    m_robeAsHeadgear = charlayers::IsHelmRobe(*data, robe, m_robeAsHeadgear != 0) ? 1 : 0;
}

std::vector<int32_t> CCharacterRender::VisitOrder(const CImfRes* imf, int32_t actionIndex, int32_t motionIndex) {
    std::vector<int32_t> order;
    bool headSeen = false;
    int32_t swaps = 0;
    // Rounds down to the action's group of eight: 13 gives 8.
    const int32_t actionBase = actionIndex - actionIndex % 8;
    for (int32_t position = 8; position >= 0; --position) {
        const int32_t found = CPc::GetLayerForPriority(imf, position, actionBase, actionIndex, motionIndex);
        int32_t id = found;
        if (!headSeen) {
            headSeen = id == kSlotHead;
        } else if (id == kSlotBody) {
            // The body after the head: the middle headgear takes its place.
            ++swaps;
            id = kSlotBottomHeadgear;
        }
        // Completes the exchange once: head, body, bottom, middle as found become head, middle,
        // body, bottom.
        if (swaps == 1 && found == kSlotBottomHeadgear) {
            id = kSlotBody;
            swaps = 2;
        } else if (id == kSlotBottomHeadgear) {
            id = kSlotMiddleHeadgear;
        } else if (id == kSlotMiddleHeadgear) {
            id = kSlotBottomHeadgear;
        }
        switch (id) {
            case kSlotBody: case kSlotHead: case kSlotBottomHeadgear: case kSlotTopHeadgear:
            case kSlotMiddleHeadgear: case kSlotRobeAsHeadgear:
                order.push_back(id);
                break;
            // Other layer ids are dropped, so the order may hold fewer than nine entries.
            default: break;
        }
    }
    return order;
}
