/*
 * Keeps two small windows above actors on the screen. In each frame OnProcess looks the actor up
 * by the id that SendMsg stored, and FollowActor moves the window when the actor's screen place
 * differs from the last one seen. The drawing is separate from this: the emblem window asks for
 * its guild's picture and for the map and frame settings at each draw, while the marker draws one
 * fixed bitmap.
 */
#include "ui/windows/uiemblemwnd.h"

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "contents/guild/guildmgr.h"
#include "gamemode/gamemode.h"
#include "resource/emblemres.h"
#include "resource/resmgr.h"
#include "ui/controls/controlservices.h"
#include "ui/uiwindowmgr.h"

namespace {

// Across-offsets (per 640 screen pixels) of the two windows over their actor.
constexpr int32_t kEmblemAcross = 10, kMarkerAcross = 5;
constexpr const char* kEmblemFrame = "emblem_frame.bmp";
// "전장적표시.bmp": the battlefield enemy marker.
constexpr const char* kEnemyMarker = "\xc0\xfc\xc0\xe5\xc0\xfb\xc7\xa5\xbd\xc3.bmp";

bool EmblemFrameOn() {
    const CClientData* data = InstanceCClientData();
    return data && data->m_bShowEmblemFrame != 0;
}

// Emblems show on guild-war maps that are not of kind 19.
bool EmblemMapAllows() {
    const CClientData* data = InstanceCClientData();
    return data && data->IsGuildWarMap() && !data->IsMapKind19();
}

// Finds the guild's emblem picture through its resource name. Null stands for every way of having
// none: no managers, no name, a resource of another type or an image without pixels. Callers
// therefore need only one test before drawing.
CEmblemRes* GuildEmblem(int32_t guildId) {
    CResMgr* resources = InstanceCResMgr();
    if (!resources || !g_guildMgr) return nullptr;
    const std::string name = g_guildMgr->GetEmblemName(guildId);
    if (name.empty()) return nullptr;
    auto* emblem = dynamic_cast<CEmblemRes*>(resources->GetFromString(name));
    return emblem && emblem->m_image.m_pixels ? emblem : nullptr;
}

// Moves the window over the actor when the actor's screen place changed.
void FollowActor(UIWindow& window, const CGameActor& actor, int32_t across, int32_t& lastX, int32_t& lastY) {
    // m_lastX and m_lastY of the calling window come in by reference, so each window remembers its
    // own actor's place and an actor standing still costs no move.
    if (actor.m_screenAnchorX == lastX && actor.m_screenAnchorY == lastY) return;
    lastX = actor.m_screenAnchorX;
    lastY = actor.m_screenAnchorY;
    const UIWindowMgr* windows = InstanceUIWindowMgr();
    // Without a window manager the base size of 640 x 480 is taken, at which the offsets in
    // PlaceOverActor are not stretched.
    const int32_t screenW = windows ? windows->GetScreenWidth() : 640;
    const int32_t screenH = windows ? windows->GetScreenHeight() : 480;
    int32_t x = 0, y = 0;
    PlaceOverActor(lastX, lastY, actor.m_projectedScale, screenW, screenH, across, &x, &y);
    window.Move(x, y);
}

}  // namespace

// Example: on a 1280 x 960 screen with across 10 and scale 1 the steps are 20 and 200, so an actor
// at (400, 500) puts the window at (380, 300). At scale 0.5 the steps halve and it goes to (390,
// 400).
void PlaceOverActor(int32_t actorX, int32_t actorY, float scale, int32_t screenW, int32_t screenH, int32_t across,
                    int32_t* x, int32_t* y) {
    const int32_t stepX = screenW * across / 640;
    const int32_t stepY = screenH * 100 / 480;
    *x = static_cast<int32_t>(static_cast<float>(actorX) - static_cast<float>(stepX) * scale);
    *y = static_cast<int32_t>(static_cast<float>(actorY) - static_cast<float>(stepY) * scale);
}

// --- Emblem -----------------------------------------------------------------------

UIEmblemWnd::UIEmblemWnd() { Create(kPlainSize, kPlainSize); }

void UIEmblemWnd::OnProcess() {
    const bool framed = EmblemFrameOn();
    // The current width tells which state the window is in, so a resize happens only when the
    // frame option has changed since the last frame.
    if ((m_w == kPlainSize && framed) || (m_w == kFramedSize && !framed))
        Resize(framed ? kFramedSize : kPlainSize, framed ? kFramedSize : kPlainSize);
    const CClientData* data = InstanceCClientData();
    const CGameActor* actor = data ? data->FindActor(m_actorId) : nullptr;
    if (!actor)
        Move(kOffScreen, kOffScreen);
    else
        FollowActor(*this, *actor, kEmblemAcross, m_lastX, m_lastY);
    // With a usable emblem the window is redrawn every frame, so a picture that becomes available
    // later appears without a message.
    if (GuildEmblem(m_guildId)) Invalidate();
}

void UIEmblemWnd::OnDraw() {
    ClearDC(controls::kColorKey);
    const bool framed = EmblemFrameOn();
    const bool mapAllows = EmblemMapAllows();
    if (framed && mapAllows) DrawBitmap(0, 0, controls::LoadUIBitmap(controls::UIPath(kEmblemFrame)), true);
    if (!mapAllows) return;
    // The inset of 2 is half the difference of the two window sizes, (28 - 24) / 2, and leaves the
    // frame visible on all sides.
    if (CEmblemRes* emblem = GuildEmblem(m_guildId))
        DrawBitmap(framed ? 2 : 0, framed ? 2 : 0, &emblem->m_image, true);
}

intptr_t UIEmblemWnd::SendMsg(UIWindow*, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t, intptr_t) {
    // wparam carries the actor and lparam the guild; a later emblem change is heeded only when it
    // names that same guild.
    if (message == MSG_SET_ACTOR) {
        m_actorId = static_cast<int32_t>(wparam);
        m_guildId = static_cast<int32_t>(lparam);
    } else if (message == MSG_EMBLEM_CHANGED && static_cast<int32_t>(wparam) == m_guildId) {
        Invalidate();
    }
    return 0;
}

// --- Marker -----------------------------------------------------------------------

UIWordDisplayWnd::UIWordDisplayWnd() { Create(kSize, kSize); }

void UIWordDisplayWnd::OnProcess() {
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    const CGameActor* actor = nullptr;
    // The player's own actor is taken from the game world; other ids go through FindActor.
    if (m_actorId == static_cast<int32_t>(data->m_accountId)) {
        CModeMgr* modes = InstanceCModeMgr();
        CGameMode* game = modes ? modes->GetGameMode() : nullptr;
        actor = game && game->m_world ? game->m_world->m_player : nullptr;
    } else {
        actor = data->FindActor(m_actorId);
    }
    // When no actor is found the marker stays where it was.
    if (actor) FollowActor(*this, *actor, kMarkerAcross, m_lastX, m_lastY);
}

void UIWordDisplayWnd::OnDraw() {
    DrawBitmap(0, 0, controls::LoadUIBitmap(controls::UIPath(kEnemyMarker)), true);
}

intptr_t UIWordDisplayWnd::SendMsg(UIWindow*, int32_t message, intptr_t wparam, intptr_t, intptr_t, intptr_t) {
    if (message == MSG_SET_ACTOR) m_actorId = static_cast<int32_t>(wparam);
    return 0;
}
