/*
 * Answers how a character's sprite layers are ordered and shifted against each other. One half
 * asks the client data's scripts and puts a fixed or given fallback in place of a failed call. The
 * other half computes offsets from the first anchors of two motions, which count only when their
 * kinds match. Nothing is kept between calls, so the caller combines the answers itself.
 */
#include "clientdata/characterlayers.h"

#include <cmath>

#include "clientdata/clientdata.h"
#include "clientdata/datascript.h"
#include "resource/actres.h"

namespace charlayers {

namespace {

constexpr const char* kLayerPriorityTable = "TB_Layer_Priority";

bool CallLayerTable(const CClientData& data, const char* function, int32_t viewId, bool* answer) {
    CLuaBridge* bridge = data.GetLuaBridge();
    return bridge && bridge->CallTableFunc(kLayerPriorityTable, function, "d>b", viewId, answer);
}

// An anchor divided by a clip zoom, truncated; a zoom that cannot divide
// (zero or not a number) leaves the anchor as it is.
int32_t UnzoomedAnchor(int32_t anchor, float zoom) {
    // The negated comparison also catches a zoom that is not a number.
    if (!(std::fabs(zoom) > 0.0f) || !std::isfinite(zoom)) return anchor;
    const double value = static_cast<double>(anchor) / static_cast<double>(zoom);
    // Keeps the cast within the range of int32_t. The cast cuts toward zero: anchor -7 with zoom 2
    // gives -3.
    if (!(value > -2147483648.0 && value < 2147483648.0)) return anchor;
    return static_cast<int32_t>(value);
}

}  // namespace

int32_t GetLayerPriority(const CClientData& data, int32_t direction, int32_t kind, int32_t viewId) {
    int32_t priority = kNoPriority;
    if (!CallDataScript(data, "GetLayerPriority", "ddd>d", direction, kind, viewId, &priority)) return kNoPriority;
    return priority;
}

bool IsHelmRobe(const CClientData& data, int32_t robe, bool fallback) {
    bool helm = fallback;
    // The script's answer is read only after a call that succeeded.
    return CallLayerTable(data, "IsHelmRobe", robe, &helm) ? helm : fallback;
}

bool IsIgnoredRidingState(const CClientData& data, int32_t viewId) {
    bool ignored = false;
    return CallLayerTable(data, "IsIgnoredRidingState", viewId, &ignored) && ignored;
}

bool IsRobeOnTop(const CClientData& data, int32_t robe, int32_t sex, int32_t job, int32_t actionIndex,
                 int32_t motionIndex) {
    bool onTop = true;
    bool answered = false;
    if (data.m_bNew2DLayerTable) {
        // The call must still offer a place for it, as the format names two results.
        int32_t unused = 1;  // the new rule answers a second value nobody reads
        answered = CallDataScript(data, "_New_DrawOnTop", "ddddd>bd", robe, sex, job, actionIndex, motionIndex,
                                  &onTop, &unused);
    } else {
        answered = CallDataScript(data, "DrawOnTop", "ddddd>b", robe, sex, job, actionIndex, motionIndex, &onTop);
    }
    return answered ? onTop : true;
}

LayerOffset GetDoramOffset(const CClientData& data, int32_t viewId, int32_t direction, int32_t sex) {
    LayerOffset offset;
    if (!CallDataScript(data, "OffsetItemPos_GetOffsetForDoram", "ddd>dd", viewId, direction, sex, &offset.x,
                        &offset.y))
        return {};
    return offset;
}

int32_t HeadTurnedDirection(int32_t actionIndex, int32_t motionIndex) {
    // The second remainder brings negative indices into 0-7: -3 becomes 5. With index 15 and
    // motion 1 the direction is 7, then 8, and wraps to 0.
    int32_t direction = ((actionIndex % 8) + 8) % 8;
    if (motionIndex == 1) direction += 1;
    if (motionIndex == 2) direction -= 1;
    if (direction < 0) direction = 7;
    if (direction > 7) direction = 0;
    return direction;
}

bool HidesHead(int32_t bottomHeadgear) { return CClientData::IsViewId331Or1931(0, 0, bottomHeadgear); }

bool AnchorsMatch(const CMotion& a, const CMotion& b) {
    // The empty checks come first because front() needs an element; both shift functions rely on
    // this before they read the first anchors.
    return !a.m_attachInfo.empty() && !b.m_attachInfo.empty() &&
           a.m_attachInfo.front().attribute == b.m_attachInfo.front().attribute;
}

LayerOffset AnchorShift(const CMotion& onto, const CMotion& placed) {
    if (!AnchorsMatch(onto, placed)) return {};
    const CAttachPoint& to = onto.m_attachInfo.front();
    const CAttachPoint& from = placed.m_attachInfo.front();
    return {to.x - from.x, to.y - from.y};
}

LayerOffset ZoomedAnchorShift(const CMotion& body, const CMotion& head) {
    if (!AnchorsMatch(body, head)) return {};
    const CAttachPoint& to = body.m_attachInfo.front();
    const CAttachPoint& from = head.m_attachInfo.front();
    const CSprClip& clip = body.GetClip(0);
    // Only the body's anchor is divided: body x 10 with zoom 2 and head x 3 give 5 - 3 = 2.
    return {UnzoomedAnchor(to.x, clip.zoomX) - from.x, UnzoomedAnchor(to.y, clip.zoomY) - from.y};
}

const CMotion& SyncedHeadgearMotion(const CClientData& data, const CActRes* headAct, const CActRes& gearAct,
                                    int32_t actionIndex, int32_t motionIndex, uint32_t startTime,
                                    const CMotion& plain) {
    if (!headAct || actionIndex < 0 || motionIndex < 0) return plain;
    // Starts as the motion index, so a lookup that leaves it alone yields the plain motion.
    int32_t frame = motionIndex;
    const CMotion* synced = data.GetSyncedActFrame(headAct, &gearAct, actionIndex, motionIndex, startTime, &frame);
    // The result may be a reference to the caller's own motion, so no temporary should be passed
    // for it.
    return synced && frame != motionIndex ? *synced : plain;
}

}  // namespace charlayers
