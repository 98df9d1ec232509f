// The per-map camera and fog, the mouse-wheel camera control, the map-time
// request, the trace timers and the chat log.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <string>

#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/loginshared.h"
#include "app/pinglog.h"
#include "base/mouse.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamecamera.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamerequest.h"
#include "gamemode/gametrace.h"
#include "platform/clock.h"
#include "platform/keystate.h"
#include "platform/plainfile.h"
#include "platform/winmsg.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uishortcutwnd.h"

// Keeps one tilt and one distance in g_gameCamera and copies them into the map's CView.
// SetupMapCamera settles them on a map, either from the saved fixed or free values or from the
// map's own limits table. ProcessCameraWheel then moves them within bounds that depend on the
// m_freeCamera and m_cameraLimits flags the setup left behind, so setup has to run first. The fog,
// time request, trace and chat log methods stand apart from the camera and share only the client
// data or the clock with it.
GameCameraValues g_gameCamera;

namespace {

// Camera wheel steps: degrees of tilt and units of zoom.
constexpr float kTiltStep = 5.0f;
constexpr float kZoomStep = 24.3f;
// Milliseconds that must pass between two handled wheel calls.
constexpr uint32_t kWheelRepeat = 16;
constexpr uint32_t kTickRequestGap = 12000;
constexpr uint16_t kTickRequest = 0x0360;
// With the second quick-spell switch the wheel uses the shortcut bar's
// seventh slot (toward the user) or its eighth (away from the user).
constexpr intptr_t kWheelSlotDown = 6;
constexpr intptr_t kWheelSlotUp = 7;
// The skill that lets the wheel remember its value, the skill that keeps the
// mounted camera's limits, and the mounts with the far camera.
constexpr int32_t kWheelMemorySkill = 639;
constexpr int32_t kFarCameraSkill = 441;
constexpr int32_t kFarCameraEffect = 334;
constexpr int32_t kWheelSitState = 6;

// The top bit of the 16-bit key state means the key is down now. The mask drops the low bit, which
// can be set by an earlier press.
bool WheelKeyDown(int32_t key) { return (static_cast<uint16_t>(platform::GetAsyncKeyState(key)) & 0x8000) != 0; }

// A table text as a decimal number, truncated; anything else reads 0.
int32_t CameraTableInt(const std::string& text) {
    // strtod stops at the first character it cannot use, so "12.9abc" gives 12 and text without a
    // leading number gives 0. Infinity and NaN also become 0.
    const double value = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(value)) return 0;
    // Casting a double outside the int32_t range is undefined, so the value is clamped first:
    // "1e10" becomes 2147483647.
    return static_cast<int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}

float CameraTableFloat(const std::string& text) {
    const double value = std::strtod(text.c_str(), nullptr);
    // The bound of 1e30 lies well inside the range of float, which keeps the narrowing cast
    // defined.
    return std::isfinite(value) ? static_cast<float>(std::clamp(value, -1e30, 1e30)) : 0.0f;
}

// Hexadecimal digits after a two-character prefix ("0x..."); a character
// that is no digit counts 0.
uint32_t FogColourValue(const std::string& text) {
    // The prefix is skipped unchecked, and text of two characters or fewer gives 0. "0x1g2" gives
    // 0x102, since a bad character still takes up a digit's place. Past eight digits the leading
    // ones are shifted out.
    uint32_t value = 0;
    for (size_t i = 2; i < text.size(); ++i) {
        const char c = text[i];
        uint32_t digit = 0;
        if (c >= '0' && c <= '9') digit = static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f') digit = static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') digit = static_cast<uint32_t>(c - 'A' + 10);
        value = value << 4 | digit;
    }
    return value;
}

int32_t CameraSkillLevel(const CClientData* data, int32_t skillId) {
    // Without client data a skill counts as not learned.
    return data ? data->GetSkillInfo(skillId).level : 0;
}

}  // namespace

// Sets the current and the target values alike, so no movement is left over from the previous map.
// The order matters: saved values are loaded, then clamped, and the map's own limits override them
// last.
void CGameMode::SetupMapCamera() {
    if (!m_view) return;
    CView& view = *m_view;
    if (const CPlayer* player = m_world ? m_world->m_player : nullptr) view.m_lookAt = view.m_targetLookAt = player->m_pos;
    CClientData* data = InstanceCClientData();
    // Cleared first, so a map without a full row of nine values does not inherit the limits of the
    // one before.
    m_cameraLimits = 0;
    if (data) {
        int32_t found = 0;
        const std::vector<std::string> values = data->GetViewPoint(m_worldName, found);
        if (found && values.size() >= 9) {
            m_cameraLimits = 1;
            for (int i = 0; i < 9; ++i) m_cameraLimitValues[i] = static_cast<int16_t>(CameraTableInt(values[i]));
        }
    }
    float range = 0.0f, maxDistance = 0.0f;
    // Without client data the map gets the free camera.
    const bool fixedCamera = data && data->IsIndoorMap(m_worldName);
    m_freeCamera = fixedCamera ? 0 : 1;
    if (fixedCamera) {
        m_baseRotation = view.m_rotation = view.m_targetRotation = 45.0f;
        g_gameCamera.latitude = g_gameCamera.savedFixedLatitude;
        g_gameCamera.distance = g_gameCamera.savedFixedDistance;
        range = 10.0f;
        maxDistance = g_gameCamera.maxFixedDistance;
    } else {
        g_gameCamera.latitude = g_gameCamera.savedFreeLatitude;
        g_gameCamera.distance = g_gameCamera.savedFreeDistance;
        range = 20.0f;
        maxDistance = g_gameCamera.maxFreeDistance;
    }
    // The tilt may stray from -45 by the range: -65 to -25 for the free camera, -55 to -35 for the
    // fixed one. A saved -70 on a free map becomes -65.
    g_gameCamera.latitude = std::clamp(g_gameCamera.latitude, -45.0f - range, range - 45.0f);
    g_gameCamera.distance = std::clamp(g_gameCamera.distance, g_gameCamera.minDistance, maxDistance);
    // Entries 2, 5 and 8 are the starting distance, rotation and tilt. They replace the clamped
    // values and are not clamped themselves.
    if (m_cameraLimits) {
        g_gameCamera.distance = m_cameraLimitValues[2];
        view.m_rotation = view.m_targetRotation = m_cameraLimitValues[5];
        g_gameCamera.latitude = m_cameraLimitValues[8];
    }
    view.m_latitude = view.m_targetLatitude = g_gameCamera.latitude;
    view.m_distance = view.m_targetDistance = g_gameCamera.distance;
}

// Shift tilts; otherwise the wheel goes to the shortcut bar or zooms. With wheelOnly set, those
// last two need Ctrl. Only the view's target values change here, not its current ones.
void CGameMode::ProcessCameraWheel(bool wheelOnly) {
    const uint32_t now = platform::timeGetTime();
    // The unsigned difference stays right when the millisecond clock wraps to 0. The time is
    // stored before the wheel is read, so a call with no wheel movement also starts a new gap.
    if (now - m_wheelTime < kWheelRepeat) return;
    m_wheelTime = now;
    const int32_t wheel = g_mouse.GetWheel();
    if (wheel == 0 || m_skillTarget.useKind != 0 || !m_view) return;
    CView& view = *m_view;
    CClientData* data = InstanceCClientData();
    if (CameraSkillLevel(data, kWheelMemorySkill) > 0) {
        // Runs before the keys are tested, so it counts even when the camera stays still. From 0
        // and 0, two wheel steps leave m_wheelValue at 8 and m_wheelValue2 at 4, the highest value
        // before the latest step.
        m_wheelValue2 = std::max(m_wheelValue2, m_wheelValue);
        m_wheelValue += 4;
    }
    const bool ctrl = WheelKeyDown(platform::VK_CONTROL);
    if (WheelKeyDown(platform::VK_SHIFT)) {
        const float step = wheel < 1 ? kTiltStep : -kTiltStep;
        float latitude = view.m_targetLatitude - step;
        if (!m_cameraLimits) {
            const float a = m_freeCamera ? 20.0f : 10.0f;
            latitude = std::max(latitude, -45.0f - a);
            // On a free map the tilt can rise to -25 with Ctrl held and the target distance within
            // the free maximum, otherwise only to -50. From -52 one step up gives -47, which is
            // cut to -50 without Ctrl.
            if (ctrl && view.m_targetDistance <= g_gameCamera.maxFreeDistance)
                latitude = std::min(latitude, a - 45.0f);
            else
                latitude = std::min(latitude, a - 70.0f);
        } else {
            // Entry 7 is the lowest tilt and entry 6 the highest.
            latitude = std::max(latitude, static_cast<float>(m_cameraLimitValues[7]));
            latitude = std::min(latitude, static_cast<float>(m_cameraLimitValues[6]));
        }
        view.m_targetLatitude = g_gameCamera.latitude = latitude;
        return;
    }
    if (wheelOnly && !ctrl) return;
    if (m_quickSpell2 == 1) {
        // The wheel goes to the shortcut bar; the camera stays.
        if (data) data->m_wheelConsumed = 1;
        UIWindowMgr* windows = InstanceUIWindowMgr();
        if (UIWindow* bar = windows ? windows->GetWindow(UIShortCutWnd::kWindowId) : nullptr)
            bar->SendMsg(nullptr, UIShortCutWnd::MSG_USE, wheel < 1 ? kWheelSlotDown : kWheelSlotUp);
        return;
    }
    const float step = wheel < 1 ? kZoomStep : -kZoomStep;
    float distance = view.m_targetDistance - step;
    const float maxDistance = m_freeCamera ? g_gameCamera.maxFreeDistance : g_gameCamera.maxFixedDistance;
    const CPlayer* player = m_world ? m_world->m_player : nullptr;
    const int32_t job = data ? data->GetPlayerJobWithMount() : 0;
    // The longer zoom needs one of these jobs, the sitting state and the skill not learned; the
    // map's limits or the effect still rule it out.
    const bool farMount = (job == 4047 || job == 4226 || job == 4239 || job == 4241) && player &&
                          player->m_state == kWheelSitState && CameraSkillLevel(data, kFarCameraSkill) <= 0;
    if (farMount && !m_cameraLimits && !player->HasEffect(kFarCameraEffect)) {
        distance = std::clamp(distance, g_gameCamera.minDistance, 3.0f * maxDistance);
        // Beyond the normal maximum the view is tilted to -50 or lower. Only the view's target
        // changes; g_gameCamera.latitude keeps its value.
        if (distance > maxDistance && view.m_targetLatitude > -50.0f) view.m_targetLatitude = -50.0f;
    } else if (m_cameraLimits) {
        // Entry 1 is a span above entry 0, not a maximum: 200 and 150 allow 200 to 350. It must
        // not be negative, because std::clamp needs ordered bounds.
        const float low = m_cameraLimitValues[0];
        distance = std::clamp(distance, low, low + static_cast<float>(m_cameraLimitValues[1]));
    } else {
        distance = std::clamp(distance, g_gameCamera.minDistance, maxDistance);
    }
    view.m_targetDistance = g_gameCamera.distance = distance;
}

void CGameMode::ApplyMapFog(bool on) {
    CClientData* data = InstanceCClientData();
    int32_t found = 0;
    // Switching off yields an empty list and leaves found at 0, so it takes the same path as a map
    // without fog. The fog globals then keep their last values.
    const std::vector<std::string> values =
        on && data ? data->GetFogParameters(m_worldName, found) : std::vector<std::string>{};
    if (found && values.size() >= 4) {
        g_fogStart = CameraTableFloat(values[0]);
        g_fogEnd = CameraTableFloat(values[1]);
        g_fogColor = FogColourValue(values[2]);
        g_fogDensity = CameraTableFloat(values[3]);
        if (g_renderer) g_renderer->SetFog(true);
    } else if (g_renderer) {
        g_renderer->SetFog(false);
    }
}

void CGameMode::SendTickRequest(bool force) {
    const uint32_t now = platform::timeGetTime();
    // A gap of exactly 12000 ms is still too short. A forced request skips the test but restarts
    // the gap as well.
    if (!force && now - m_lastTickSyncTime <= kTickRequestGap) return;
    m_tickSyncPending = 0;
    m_lastTickSyncTime = now;
    if (g_login.pingLog) {
        // The ping log measures each request against its answer (0x007F).
        std::deque<uint32_t>& outstanding = OutstandingTickRequests();
        outstanding.push_back(now);
        // Zero means not started yet; the front of the queue is the oldest request still in it.
        if (g_login.pingStartTime == 0) g_login.pingStartTime = outstanding.front();
    }
    GameRequest(kTickRequest).U32(2, now).Send();
}

// -1 leaves a timer as it is, so either one can be changed alone.
void CGameMode::SetTraceTimes(int32_t retryTime, int32_t missTime) {
    if (retryTime != -1) g_traceRetryTime = static_cast<uint32_t>(retryTime);
    if (missTime != -1) g_traceMissTime = static_cast<uint32_t>(missTime);
}

void CGameMode::WriteChatLog(const std::string& text) {
    CClientData* data = InstanceCClientData();
    // Nothing is counted or written without privilege 7 and a log path.
    if (!data || !data->HasAccountPrivilege(7) || m_chatLogPath.empty()) return;
    ++m_commandState;
    // The line, its terminating zero and a line break, added to the end.
    std::string line(text.c_str(), text.size() + 1);
    // "hi" becomes five bytes: two letters, the zero, then the line break. The explicit length
    // above is what keeps the zero in the string.
    line += "\r\n";
    platform::WritePlainFile(m_chatLogPath, line, platform::PlainWrite::kAppend);
}

// m_chatLogPath stays set, so a later WriteChatLog still appends to the same file.
void CGameMode::CloseChatLog() {
    // Every line is written and closed at once; nothing stays open.
}
