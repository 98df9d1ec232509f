// The right mouse button's camera control, the small windows that follow the
// input each frame, and the see-through test between the camera and the
// player.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "3dlib/ground.h"
#include "3dlib/texture.h"
#include "3dlib/instance.h"
#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "3dlib/worldtree.h"
#include "actor/gameactor.h"
#include "actor/item.h"
#include "app/soundmgr.h"
#include "base/mouse.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/clientdatatypes.h"
#include "clientdata/skillinfo.h"
#include "gamemode/gamecamera.h"
#include "gamemode/gamemode.h"
#include "gamemode/playerinput.h"
#include "platform/clock.h"
#include "ui/controls/uinameballoontext.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uishortcutwnd.h"

namespace {

constexpr int32_t kCamMenuWnd = 18;
constexpr int32_t kCamShortcutBarWnd = 36;
constexpr int32_t kCamModeMsgDragEnd = 18;
constexpr int32_t kCamModeMsgEndTargeting = 71;
constexpr int32_t kCamShortcutUseMsg = 41;
constexpr int32_t kCamShortcutUseCurrent = 8;
// Uses of skill 2036 from the bar are counted in user value 4.
constexpr uint32_t kCamCountedSkill = 2036;
constexpr int32_t kCamCountedSkillValue = 4;
// Without the free camera the rotation stays this close to the map's base rotation.
constexpr float kCamFixedRotationRange = 20.0f;
constexpr float kCamDefaultLatitude = -45.0f;
constexpr float kCamResetLatitude = -50.0f;
constexpr int32_t kCamNoDistanceLimitPrivilege = 5;
constexpr uint32_t kOverlayNoticeLife = 20000;
constexpr uint32_t kOverlayThirdLife = 10000;
constexpr int32_t kOverlayTargetPromptMsg = 234;
constexpr uint32_t kOverlayBannerColour = 0x32FF32;
// The occluder ray starts this many 480-line pixels above the player's anchor.
constexpr float kOccluderAnchorRaise = 23.0f;
// Wall faces this close in front of the player stay solid.
constexpr float kOccluderDepthMargin = 16.0f;

bool CamKey(bool (*held)()) { return held(); }

void CamListenerFollows(const CView& view) {
    if (CSoundMgr* sound = InstanceCSoundMgr()) sound->SetListenerDirection(view.m_targetRotation);
}

// A balloon text made 8 x 8 and put on top of the windows (null without a
// window manager).
UITransBalloonText* OverlayMakeBanner(UIWindowMgr& windows) {
    auto banner = std::make_unique<UITransBalloonText>();
    banner->Create(8, 8);
    UITransBalloonText* made = banner.get();
    windows.AddWindow(std::move(banner));
    return made;
}

// The text with '#' as its line break.
void OverlaySetBannerText(UITransBalloonText& banner, const std::string& text) {
    size_t start = 0;
    bool first = true;
    while (true) {
        const size_t end = text.find('#', start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (first) banner.SetText(line, static_cast<int32_t>(line.size()) + 1);
        else banner.AddLine(line.c_str());
        first = false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

void OverlayPlaceBanner(UIWindowMgr& windows, UITransBalloonText& banner, int32_t lineOf480) {
    const int32_t width = windows.GetScreenWidth();
    const int32_t height = windows.GetScreenHeight();
    banner.Move((width - 640) / 2 - banner.GetWidth() / 2 + 320, height * lineOf480 / 480);
    banner.m_textColor = kOverlayBannerColour;
    banner.m_secondColor = 0;
}

// What the upper banner says for the aimed skill.
std::string OverlaySkillBannerText(int32_t skillId) {
    if (skillId == 10000 || skillId == 40000) return "Capture Monster";
    if (skillId == 20000) return "Please Marry Me";
    if (skillId == 20001) return "Be my Baby";
    // Skills whose names stay hidden.
    if ((skillId >= 291 && skillId <= 295) || (skillId >= 297 && skillId <= 303)) return "????";
    const CClientData* data = InstanceCClientData();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    return lua ? GetSkillName(*lua, skillId) : std::string();
}

template <typename Window>
void OverlayExpire(UIWindowMgr* windows, Window*& window, uint32_t shownAt, uint32_t life, uint32_t now) {
    if (!window || now - shownAt <= life) return;
    if (windows) windows->PostDelete(window);
    window = nullptr;
}

// The owner of a name window: the player for the own account id, else the
// actor of that id, else the ground item; none when nothing has the id.
const CRenderObject* OverlayNameOwner(CWorld* world, uint32_t id) {
    if (!world) return nullptr;
    const CClientData* data = InstanceCClientData();
    if (data && id == data->m_accountId && world->m_player) return world->m_player;
    if (const CGameActor* actor = world->GetGameActorByAID(id)) return actor;
    return world->GetItem(id);
}

}  // namespace

void CGameMode::ProcessCameraInput() {
    if (!m_view) return;
    CView& view = *m_view;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    CClientData* data = InstanceCClientData();
    const int32_t right = g_mouse.GetRBtn();
    const bool shift = CamKey(playerinput::ShiftHeld);
    const bool ctrl = CamKey(playerinput::CtrlHeld);
    const bool alt = CamKey(playerinput::AltHeld);
    if (right == CMouse::kPressed) {
        if (windows && windows->GetWindow(kCamMenuWnd)) windows->DeleteWindow(kCamMenuWnd);
        SendMsg(kCamModeMsgDragEnd);
        SendMsg(kCamModeMsgEndTargeting);
        m_pressX = g_mouse.GetXPos();
        m_pressY = g_mouse.GetYPos();
        UIWindow* bar = windows && m_quickSpell ? windows->GetWindow(kCamShortcutBarWnd) : nullptr;
        if (bar) {
            // The bar's current entry: the slot that message 41 with 8 uses.
            const auto* shortcut = dynamic_cast<UIShortCutWnd*>(bar);
            const SHORTCUT_SLOT* entry = shortcut ? shortcut->GetSlot(kCamShortcutUseCurrent) : nullptr;
            if (data) {
                if (entry && entry->type != 0 && entry->id == kCamCountedSkill)
                    data->SetUserValue(kCamCountedSkillValue, data->GetUserValue(kCamCountedSkillValue) + 1);
                else
                    data->AckShortcutNotice();
            }
            bar->SendMsg(nullptr, kCamShortcutUseMsg, kCamShortcutUseCurrent);
        }
    } else if (right == CMouse::kDoubleClick) {
        if (!m_cameraLimits) {
            if (ctrl) view.m_targetDistance = g_gameCamera.distance = g_gameCamera.maxFixedDistance;
            if (shift) view.m_targetLatitude = g_gameCamera.latitude = kCamResetLatitude;
            if (!m_quickSpell && m_freeCamera && !shift && !ctrl) view.m_targetRotation = 0.0f;
        }
    } else if (right == CMouse::kHeld) {
        const int32_t dx = g_mouse.GetXPos() - m_lastMouseX;
        const int32_t halfDy = (g_mouse.GetYPos() - m_lastMouseY) / 2;
        if (!alt && !shift) {
            SetCursorType(4);
            if (m_cameraLimits) {
                // Smallest rotation first, then the largest: a table with
                // the two crossed ends at the largest.
                float rotation = view.m_targetRotation + static_cast<float>(dx);
                rotation = std::max(rotation, static_cast<float>(m_cameraLimitValues[3]));
                view.m_targetRotation = std::min(rotation, static_cast<float>(m_cameraLimitValues[4]));
            } else if (!m_freeCamera) {
                view.m_targetRotation =
                    std::clamp(view.m_targetRotation + static_cast<float>(dx), m_baseRotation - kCamFixedRotationRange,
                               m_baseRotation + kCamFixedRotationRange);
            } else {
                view.AddTargetRotation(static_cast<float>(dx));
            }
            CamListenerFollows(view);
        }
        if (!alt && shift) {
            const float c = m_freeCamera ? 20.0f : 10.0f;
            float latitude = view.m_targetLatitude - static_cast<float>(halfDy);
            if (m_cameraLimits) {
                latitude = std::max(latitude, static_cast<float>(m_cameraLimitValues[7]));
                latitude = std::min(latitude, static_cast<float>(m_cameraLimitValues[6]));
            } else {
                latitude = std::max(latitude, kCamDefaultLatitude - c);
                if (ctrl && g_gameCamera.maxFreeDistance >= view.m_targetDistance)
                    latitude = std::min(latitude, c + kCamDefaultLatitude);
                else
                    latitude = std::min(latitude, c - 70.0f);
            }
            view.m_targetLatitude = g_gameCamera.latitude = latitude;
        }
        if (ctrl) {
            float distance = view.m_targetDistance - static_cast<float>(halfDy);
            const float upper = m_freeCamera ? g_gameCamera.maxFreeDistance : g_gameCamera.maxFixedDistance;
            if (m_cameraLimits) {
                const float low = m_cameraLimitValues[0];
                distance = std::max(distance, low);
                distance = std::min(distance, low + static_cast<float>(m_cameraLimitValues[1]));
            } else if (!data || !data->HasAccountPrivilege(kCamNoDistanceLimitPrivilege)) {
                distance = std::max(distance, g_gameCamera.minDistance);
                distance = std::min(distance, upper);
            }
            view.m_targetDistance = g_gameCamera.distance = distance;
        }
    }
}

void CGameMode::UpdateOverlayWindows() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    const uint32_t now = platform::timeGetTime();
    // A name window lives while someone asks for it each frame (the asker
    // clears its flag); the frame after the last request it goes.
    UINameBalloonText** nameWindows[2] = {&m_nameWindow, &m_nameWindow2};
    for (int i = 0; i < 2; ++i) {
        UINameBalloonText*& window = *nameWindows[i];
        if (!window) continue;
        if (m_balloonFlags[i]) {
            if (windows) windows->PostDelete(window);
            window = nullptr;
        } else {
            m_balloonFlags[i] = 1;
            // Both windows follow the owner of the hovered id, so a window
            // stands where its owner is now even before its asker runs.
            if (const CRenderObject* owner = OverlayNameOwner(m_world, m_nameActorId)) PlaceNameBalloon(*window, *owner);
        }
    }
    OverlayExpire(windows, m_noticeBalloon, m_noticeTime, kOverlayNoticeLife, now);
    OverlayExpire(windows, m_extraBalloon, m_extraBalloonTime, kOverlayNoticeLife, now);
    if (windows && m_skillTarget.useKind != 0) {
        bool fresh = false;
        if (!m_skillBalloon) {
            m_skillBalloon = OverlayMakeBanner(*windows);
            fresh = true;
        }
        auto* upper = static_cast<UITransBalloonText*>(m_skillBalloon);
        if (fresh || m_skillTarget.skillId != m_balloonSkillId) {
            m_balloonSkillId = m_skillTarget.skillId;
            OverlaySetBannerText(*upper, OverlaySkillBannerText(m_skillTarget.skillId));
            OverlayPlaceBanner(*windows, *upper, 46);
        }
        if (!m_skillBalloon2) {
            auto* lower = OverlayMakeBanner(*windows);
            m_skillBalloon2 = lower;
            OverlaySetBannerText(*lower, MsgStr(kOverlayTargetPromptMsg));
            OverlayPlaceBanner(*windows, *lower, 400);
        }
    } else {
        for (UIWindow** banner : {&m_skillBalloon, &m_skillBalloon2}) {
            if (*banner && windows) windows->PostDelete(*banner);
            *banner = nullptr;
        }
    }
    const CPlayer* player = m_world ? m_world->m_player : nullptr;
    if (m_gaugeWindow && player && windows) {
        const int32_t offset =
            static_cast<int32_t>(static_cast<float>(windows->GetScreenHeight() * 12 / 480) * player->m_scale);
        // While the screen effect turns the view upside down the gauge
        // stands above the player.
        const bool above = CClientData::IsViewUpsideDown();
        m_gaugeWindow->Move(player->m_screenAnchorX - 30, player->m_screenAnchorY + (above ? -offset : offset));
    }
    OverlayExpire(windows, m_thirdBalloon, m_thirdBalloonTime, kOverlayThirdLife, now);
}

void CGameMode::MarkOccludingObjects() {
    const CPlayer* player = m_world ? m_world->m_player : nullptr;
    if (!player || !g_renderer || !m_view) return;
    C3dRay ray;
    const float raise = kOccluderAnchorRaise * g_renderer->GetScreenYRatio();
    g_renderer->ScreenToRay(static_cast<float>(player->m_screenAnchorX),
                            static_cast<float>(player->m_screenAnchorY) - raise, m_view->m_eye,
                            m_view->m_inverseMatrix, &ray);
    CWorldRayQuery query;
    query.Run(ray.origin, ray.direction, m_world->m_rootNode);
    // Faces nearer to the camera than the player (less a margin) are in the way.
    const C3dVector toPlayer = {player->m_pos.x - m_view->m_eye.x, player->m_pos.y - m_view->m_eye.y,
                                player->m_pos.z - m_view->m_eye.z};
    const float depth =
        std::sqrt(toPlayer.x * toPlayer.x + toPlayer.y * toPlayer.y + toPlayer.z * toPlayer.z) - kOccluderDepthMargin;
    for (const CWorldTreeNode* node : query.result) {
        for (C3dActor* model : node->models) model->Pick(ray);
        if (!m_seeThroughWalls || !node->ground) continue;
        for (int32_t row = node->groundCells[1]; row <= node->groundCells[3]; ++row)
            for (int32_t col = node->groundCells[0]; col <= node->groundCells[2]; ++col)
                node->ground->MarkSeeThrough(ray, col, row, depth);
    }
}
