#include "gamemode/gamemode.h"

#include "3dlib/actorpicktree.h"
#include "3dlib/ground.h"
#include "3dlib/pathfinder.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/actornamecard.h"
#include "actor/mousepointer.h"
#include "app/mainwindow.h"
#include "app/modemgr.h"
#include "app/soundmgr.h"
#include "base/mouse.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "contents/replay/replaystartstate.h"
#include "contents/schedule/timescheduler.h"
#include "contents/webservice/asyncworkmgr.h"
#include "effect/effectmgr.h"
#include "navigation/navimgr.h"
#include "platform/clock.h"
#include "resource/attr.h"
#include "resource/resmgr.h"
#include "ui/uiwindowmgr.h"

namespace {

// Where the texture manager finds the video textures of the running map.
CVideoCache* CurrentVideoCache() {
    CModeMgr* modes = InstanceCModeMgr();
    CGameMode* game = modes ? modes->GetGameMode() : nullptr;
    return game && game->m_world ? game->m_world->m_videoSet.get() : nullptr;
}

}  // namespace

CGameMode::CGameMode() : m_nameCards(std::make_unique<CActorNameCardHolder>()) {}
CGameMode::~CGameMode() = default;

void CGameMode::OnInit(const char* worldName) {
    m_ownWorld = std::make_unique<CWorld>();
    m_world = m_ownWorld.get();
    m_world->m_gameMode = this;
    m_view = std::make_unique<CView>();
    m_view->SetWorld(m_world);
    m_worldName = worldName ? worldName : "";
    if (g_renderer) g_renderer->Clear(true);

    // One frame of the loading screen before the map's files are read.
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        windows->RenderWallpaper();
        windows->Render();
    }
    if (g_renderer && g_renderer->DrawScene()) g_renderer->Flip(1);

    m_view->ResetCamera();
    if (g_texMgr) g_texMgr->SetVideoCacheSource(CurrentVideoCache);
    m_world->Init();
    CreateMousePointer();
    LoadMap();
    // A replay being played starts from the client data it was recorded with.
    if (ReplayPlaybackFlag) {
        if (CClientData* data = InstanceCClientData()) RestoreClientDataStartState(*InstanceCReplayMgr(), *data);
    }
}

void CGameMode::CreateMousePointer() {
    if (!m_world) return;
    auto pointer = std::make_unique<CMousePointer>();
    m_mousePointer = pointer.get();
    m_world->AddGameObject(std::move(pointer));
}

void CGameMode::LoadMap() {
    HideBalloonText();
    m_nameCards->Clear();
    m_startupFlag = 0;
    m_loop = 1;
    if (g_renderer) g_actorPickTree.Build(1, 0, 0, g_renderer->m_width, g_renderer->m_height);
    if (g_pathFinder) g_pathFinder->SetAttr(m_world ? m_world->m_attr : nullptr);
    InstanceCNaviMgr().AttachWorld();
}

void CGameMode::OnExit() {
    if (CClientData* data = InstanceCClientData()) data->SaveMiniPartyInfo();
    if (CSoundMgr* sound = InstanceCSoundMgr()) sound->StopAllSamples();
    HideBalloonText();
    if (m_ownWorld) m_ownWorld->Release();
    // Nothing may walk on the attribute map of a world that is gone.
    if (g_pathFinder && m_world) g_pathFinder->SetAttr(nullptr);
    if (m_view) m_view->Exit();
    m_view.reset();
    if (m_world == m_ownWorld.get()) m_world = nullptr;
    m_ownWorld.reset();
    g_actorPickTree.Clear();
    if (CResMgr* res = InstanceCResMgr()) {
        for (const char* extension : {"rsm", "rsw", "gat"}) res->UnloadType(extension);
        res->UnloadUnused();
    }
    if (g_texMgr) g_texMgr->ReleaseUnused();
    if (g_renderer) {
        g_renderer->ResetLists();
        g_renderer->ClearSpriteCache();
    }
    if (CEffectMgr* effects = InstanceCEffectMgr()) effects->Clear();
}

void CGameMode::OnUpdate() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // The window a destroy-all spared during a modal loop goes once no loop runs.
    if (windows) windows->CloseWindowAfterModal();
    PumpMessages();
    g_mouse.ReadState();
    if (windows) {
        windows->ProcessInput(g_mouse);
        windows->OnProcess();
    }
    if (CTimeScheduler* scheduler = InstanceCTimeScheduler()) scheduler->Process();
    // Finished web-service works complete here, on the main thread.
    if (CAsyncWorkMgr* work = InstanceCAsyncWorkMgr()) work->ProcessResponses(1000);
    if (m_loop) {
        SweepSpriteCache();
        if (CResMgr* res = InstanceCResMgr()) res->UpdateAnimations();
        ProcessWorld();
    }
    m_nameCards->ProcessRequests();
    if (!DrawingAllowed()) return;
    DrawFrame();
}

void CGameMode::SweepSpriteCache() {
    const uint32_t now = platform::timeGetTime();
    // Signed difference: the sweep keeps its rhythm when the clock wraps.
    if (static_cast<int32_t>(now - m_spriteSweepTime) < 0) return;
    m_spriteSweepTime = now + kSpriteSweepInterval;
    if (g_renderer) g_renderer->ReleaseUnusedSpritePages();
}

void CGameMode::ProcessWorld() {
    int32_t steps = 1;
    if (CClientData* data = InstanceCClientData()) steps += data->GetSkipFrames();
    for (int32_t i = 0; i < steps; ++i) {
        if (m_world) {
            m_world->ProcessActors();
            if (m_world->m_ground) m_world->m_ground->AdvanceWater();
        }
        if (m_view) m_view->BuildViewMatrix();
    }
}

void CGameMode::DrawFrame() {
    if (g_renderer) g_renderer->ClearBackground();
    g_actorPickTree.Clear();
    if (m_view) m_view->OnProcess();
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        windows->RenderWallpaper();
        windows->Render();
    }
    UpdateBalloonText();
    DrawCursor();
    UpdateFadeIn();
    if (g_renderer && g_renderer->DrawScene()) g_renderer->Flip(1);
    TakeScreenShot();
}

intptr_t CGameMode::SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3, intptr_t value4) {
    switch (message) {
    case MSG_GET_WORLD_NAME:
        return reinterpret_cast<intptr_t>(&m_worldName);
    case MSG_PLACE_ACTOR:
        m_actorCells[static_cast<int32_t>(value1)] = {static_cast<int32_t>(value2), static_cast<int32_t>(value3)};
        return 0;
    case MSG_REMOVE_ACTOR:
        m_actorCells.erase(static_cast<int32_t>(value1));
        return 0;
    default:
        break;
    }
    return CMode::SendMsg(message, value1, value2, value3, value4);
}

float CGameMode::GetCameraRotation() const { return m_view ? m_view->m_rotation : 0.0f; }
