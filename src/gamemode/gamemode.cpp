#include "gamemode/gamemode.h"

#include <algorithm>

#include "3dlib/3ddevice.h"
#include "3dlib/actorpicktree.h"
#include "3dlib/ground.h"
#include "3dlib/pathfinder.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "gamemode/gamemodeleave.h"
#include "gamemode/gamerequest.h"
#include "gamemode/gamemodemsgs.h"
#include "actor/actornamecard.h"
#include "actor/gameactor.h"
#include "actor/mousepointer.h"
#include "app/mainwindow.h"
#include "app/modemgr.h"
#include "app/shellglobals.h"
#include "app/soundmgr.h"
#include "base/mouse.h"
#include "clientdata/clientdata.h"
#include "clientdata/mapinfomgr.h"
#include "contents/guild/guildmgr.h"
#include "contents/playername/playernamedictionary.h"
#include "contents/replay/replaymgr.h"
#include "contents/replay/replaystartstate.h"
#include "contents/schedule/timescheduler.h"
#include "contents/webservice/asyncworkmgr.h"
#include "effect/effectmgr.h"
#include "effect/weathermgr.h"
#include "gamemode/cellhighlights.h"
#include "gamemode/crashsources.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamecamera.h"
#include "gamemode/gametrace.h"
#include "gamemode/pinglive.h"
#include "network/connection.h"
#include "navigation/navimgr.h"
#include "platform/clock.h"
#include "resource/actres.h"
#include "resource/attr.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

uint32_t g_traceTargetId = 0;
uint32_t g_traceRetryTime = 0;
uint32_t g_traceMissTime = 0;

namespace {

constexpr int32_t kFrameReplayWnd = 187;
constexpr int32_t kFrameItemDropCountWnd = 15;
constexpr uint32_t kFrameDragSpriteColour = 0xFAFFFFFFu;
constexpr int32_t kTraceChatRoomWnd = 28;
constexpr int32_t kTraceNpcMenuWnd = 18;
// A followed character is asked for again every second, and forgotten after
// 10 s out of sight.
constexpr uint32_t kTraceRetryTime = 1000;
constexpr uint32_t kTraceForgetTime = 10000;
constexpr int32_t kTraceSitState = 6;
constexpr int64_t kActorMsgFaceCell = 16;
constexpr int64_t kActorMsgMoveTo = 17;

void SendFrameWindowMsg(int32_t windowId, int32_t message) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (UIWindow* window = windows ? windows->GetWindow(windowId) : nullptr) window->SendMsg(nullptr, message);
}

}  // namespace

CGameMode::CGameMode()
    : m_drag(std::make_unique<DRAG_INFO>()), m_nameCards(std::make_unique<CActorNameCardHolder>()) {}
CGameMode::~CGameMode() = default;

void CGameMode::MakeMousePointer() {
    if (!m_world) return;
    auto pointer = std::make_unique<CMousePointer>();
    m_mousePointer = pointer.get();
    m_world->AddGameObject(std::move(pointer));
}

void CGameMode::MoveMousePointer(float x, float z, int32_t value) {
    if (!m_mousePointer) return;
    const float point[2] = {x, z};
    m_mousePointer->SendMsg(nullptr, CMousePointer::MSG_SHOW_AT, reinterpret_cast<intptr_t>(point), value);
}

int CGameMode::Run() {
    CClientData* data = InstanceCClientData();
    while (m_loop && !QuitRequested) {
        if (data) data->BeginFrame();
        EnterPendingState();
        OnUpdate();
        platform::Sleep(1);
        if (data) {
            data->EndFrame();
            // A crash report names the job the player has now.
            NoteCrashJob(data->LookupJobSpriteName(data->GetPlayerJobWithMount(), data->m_sex));
        }
    }
    FadeOut();
    m_runValues[0] = m_runValues[1] = 0;
    return 1;
}

void CGameMode::OnExit() {
    if (CTimeScheduler* scheduler = InstanceCTimeScheduler()) {
        if (CSchedule* ping = scheduler->FindSchedule(g_pingScheduleId)) ping->active = false;
    }
    g_pingScheduleId = 0;
    ClearCrashMapEntry();
    StopReplayOnExit();
    if (CSoundMgr* sound = InstanceCSoundMgr()) sound->StopAllSamples();
    HideBalloonText();
    if (m_ownWorld) m_ownWorld->Release();
    // Nothing may walk on the attribute map of a world that is gone.
    if (g_pathFinder && m_world) g_pathFinder->SetAttr(nullptr);
    if (m_view) m_view->Exit();
    m_view.reset();
    if (m_world == m_ownWorld.get()) m_world = nullptr;
    m_ownWorld.reset();
    m_mousePointer = nullptr;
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
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SaveShortcutItems();
    WriteNameBalloonPos();
    // The next map of the same camera kind starts where this one was left.
    if (m_freeCamera) {
        g_gameCamera.savedFreeLatitude = g_gameCamera.latitude;
        g_gameCamera.savedFreeDistance = g_gameCamera.distance;
    } else {
        g_gameCamera.savedFixedLatitude = g_gameCamera.latitude;
        g_gameCamera.savedFixedDistance = g_gameCamera.distance;
    }
    if (m_chatAutoSave) CloseChatLog();
    if (CEffectMgr* effects = InstanceCEffectMgr()) effects->Clear();
    if (CClientData* data = InstanceCClientData()) data->SaveMiniPartyInfo();
}

void CGameMode::OnUpdate() {
    ++m_frameCounter;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // The window a destroy-all spared during a modal loop goes once no loop runs.
    if (windows) windows->CloseWindowAfterModal();
    PumpMessages();
    ProcessPackets();
    if (InstanceCReplayMgr()->Update() == 0) SendFrameWindowMsg(kFrameReplayWnd, 35);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SendStopWatchTick();
    if (m_loop) {
        // The input tints cells for this frame only.
        g_cellHighlights.clear();
        if (CTimeScheduler* scheduler = InstanceCTimeScheduler()) scheduler->Process();
        if (CPlayerNameDictionary* names = CPlayerNameDictionary::GetInstance()) names->Process();
        m_nameCards->ProcessRequests();
        // At most one missing guild emblem is asked of the web service per frame.
        if (g_guildMgr) g_guildMgr->ProcessRequests();
        // Finished web-service works complete here, on the main thread.
        if (CAsyncWorkMgr* work = InstanceCAsyncWorkMgr()) work->ProcessResponses(1000);
        ProcessInput();
        ProcessTraceTarget();
        PlayAmbientSounds();
        RestartMapMusic();
        SendTickRequest(false);
        SweepSpriteCache();
        ProcessInput();
        if (CResMgr* res = InstanceCResMgr()) res->UpdateAnimations();
        ProcessWorld();
    }
    RestoreLostSurfaces();
    // The light eases on also while the mode ends.
    if (g_weatherMgr) g_weatherMgr->UpdateLight();
    // An inactive full-screen window ends the frame before the drawing, and
    // the status-point requests behind it wait for a drawn frame.
    if (!DrawingAllowed()) return;
    DrawFrame();
    SendStatusPointRequests();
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
    // A very slow frame does not make the next one slower still: unbounded,
    // a machine where one world step costs more than a frame would catch up
    // ever longer and stop answering.
    steps = std::min(steps, kMaxWorldSteps);
    m_lastWorldSteps = steps;
    for (int32_t i = 0; i < steps; ++i) {
        // The effects' split steps go on on the workers while the world
        // steps, and end with it at the latest.
        CEffectMgr* effects = InstanceCEffectMgr();
        if (effects) effects->UpdateAll();
        if (m_world) {
            m_world->ProcessActors();
            if (m_world->m_ground) m_world->m_ground->AdvanceWater();
        }
        if (effects) effects->EndWorldStep();
        if (m_view) m_view->BuildViewMatrix();
    }
}

void CGameMode::DrawFrame() {
    ++m_drawCount;
    if (g_renderer) g_renderer->ClearBackground();
    g_actorPickTree.Clear();
    if (m_view) m_view->OnProcess();
    DrawScreenMiniMap();
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        windows->RenderWallpaper();
        windows->Render();
    }
    if (CMapInfoMgr* maps = InstanceCMapInfoMgr()) maps->DrawMapBanner();
    DrawNumberOverlays();
    DrawDraggedObject();
    DrawCursor();
    DrawSkillLevelNumber();
    UpdateFadeIn();
    if (g_renderer && g_renderer->DrawScene()) {
        g_renderer->DrawOverlays();
        g_renderer->Flip(1);
    }
    TakeScreenShot();
}

void CGameMode::RestartMapMusic() {
    CSoundMgr* sound = InstanceCSoundMgr();
    if (!sound || !sound->m_replayMapMusic || !sound->IsBGMFinished()) return;
    sound->m_replayMapMusic = 0;
    const CClientData* data = InstanceCClientData();
    const std::string music = data ? data->GetMapMusicName(m_worldName) : std::string();
    // The finished tune still names the stream: close it so the map music starts.
    sound->CloseStream();
    if (!music.empty()) sound->UpdateBGM(music);
}

void CGameMode::RestoreLostSurfaces() {
    if (!RestoreSurfacesPending) return;
    RestoreSurfacesPending = 0;
    g_3dDevice.RestoreAllSurfaces();
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->InvalidateAllWindows();
}

void CGameMode::DrawDraggedObject() {
    if (!m_drag || m_drag->kind == DRAG_INFO::KIND_NONE) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // Every drag start hides the count box, which leaves it made: only a
    // shown box holds the dragged object back.
    const UIWindow* countBox = windows ? windows->GetWindow(kFrameItemDropCountWnd) : nullptr;
    if (countBox && countBox->GetShow() != 0) return;
    // The window manager's own drag window follows the pointer, keeping
    // where it was grabbed.
    if (m_drag->kind == DRAG_INFO::KIND_WINDOW_DRAG) {
        if (windows && windows->IsDraggingPartyWnd()) windows->MoveDraggedPartyWnd(g_mouse.GetXPos(), g_mouse.GetYPos());
        return;
    }
    if (m_drag->spriteName.empty()) {
        ClearDragRecord();
        return;
    }
    CResMgr* res = g_renderer ? InstanceCResMgr() : nullptr;
    if (!res) return;
    const auto* spr = dynamic_cast<const CSprRes*>(res->Get(m_drag->spriteName + ".spr"));
    const auto* act = dynamic_cast<const CActRes*>(res->Get(m_drag->spriteName + ".act"));
    if (!spr || !act) return;
    DrawSprite(g_mouse.GetXPos(), g_mouse.GetYPos(), act, spr, 0, 0, 1.0f, 0, kFrameDragSpriteColour, 0x201);
}

void CGameMode::ProcessTraceTarget() {
    if (g_traceTargetId == 0) return;
    const uint32_t now = platform::timeGetTime();
    if (g_mouse.GetLBtn() != CMouse::kUp) {
        g_traceTargetId = g_traceRetryTime = g_traceMissTime = 0;
        return;
    }
    CGameActor* target = m_world ? m_world->GetPcByGID(g_traceTargetId) : nullptr;
    if (!target) {
        if (g_traceMissTime == 0) g_traceMissTime = now;
        if (now - g_traceMissTime > kTraceForgetTime) g_traceTargetId = g_traceRetryTime = g_traceMissTime = 0;
        return;
    }
    g_traceMissTime = 0;
    if (now - g_traceRetryTime <= kTraceRetryTime) return;
    g_traceRetryTime = now;
    CPlayer* player = m_world->m_player;
    if (!player) return;
    int32_t x = target->m_serverCellX, y = target->m_serverCellY;
    const bool chatRoomOpen = InstanceUIWindowMgr() && InstanceUIWindowMgr()->GetWindow(kTraceChatRoomWnd);
    if (!chatRoomOpen && player->m_state != kTraceSitState) {
        if (!CanMoveTo(x, y) && !FindReachableCellOnLine(x, y)) return;
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
            if (windows->GetWindow(kTraceNpcMenuWnd)) windows->DeleteWindow(kTraceNpcMenuWnd);
        }
        player->SendMsg(nullptr, kActorMsgMoveTo, 0, x, y);
    } else {
        player->SendMsg(nullptr, kActorMsgFaceCell, 0, x, y);
    }
}

void CGameMode::PlayAmbientSounds() {
    const uint32_t now = platform::timeGetTime();
    CSoundMgr* sound = InstanceCSoundMgr();
    const CPlayer* player = m_world ? m_world->m_player : nullptr;
    for (AmbientSound& ambient : m_ambientSounds) {
        if (static_cast<int32_t>(now - ambient.nextTime) < 0) continue;
        ambient.nextTime = now + ambient.period;
        float dx = 0.0f, dz = 0.0f;
        if (ambient.actorId != 0) {
            CGameActor* actor = m_world ? m_world->GetGameActorByAID(ambient.actorId) : nullptr;
            if (!actor) continue;
            if (player) {
                dx = player->m_pos.x - actor->m_pos.x;
                dz = player->m_pos.z - actor->m_pos.z;
            }
        }
        if (sound) sound->PlayWave(ambient.waveName, dx, 0.0f, dz, 250, 40, 1.0f);
    }
}

void CGameMode::SendStatusPointRequests() {
    // Strength, agility, vitality, intelligence, dexterity, luck.
    static constexpr uint16_t kStatusIds[6] = {13, 14, 18, 16, 15, 17};
    for (int i = 0; i < 6; ++i) {
        if (m_statusPointRequests[i] == 0 || m_inputLocked != 0) continue;
        GameRequest(0x00BB).U16(2, kStatusIds[i]).U8(4, 1).Send();
        --m_statusPointRequests[i];
    }
}

intptr_t CGameMode::SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3, intptr_t value4) {
    // Sent once per actor by the packets that place and remove actors (a
    // removal list can name hundreds): answered before the handler chain,
    // none of which takes these numbers.
    switch (message) {
    case MSG_PLACE_ACTOR:
        m_blockingActors[static_cast<int32_t>(value1)] = {static_cast<int32_t>(value2), static_cast<int32_t>(value3)};
        return 0;
    case MSG_REMOVE_ACTOR:
        m_blockingActors.erase(static_cast<int32_t>(value1));
        return 0;
    case MSG_GET_WORLD_NAME:
        // Asked by effects every frame, for every primitive of some.
        return reinterpret_cast<intptr_t>(&m_worldName);
    default: break;
    }
    if (HandleGameLeaveMsg(*this, message)) return 0;
    if (IsModeBaseGameMsg(message)) return CMode::SendMsg(message, value1, value2, value3, 0);
    if (IsEmptyGameMsg(message)) return 0;
    if (HandleOtherRequestMsg(*this, message, value1, value2, value3, value4)) return 0;
    if (HandleLocalActionMsg(*this, message, value1, value2, value3, value4)) return 0;
    if (HandleContextMenuMsg(*this, message, value1)) return 0;
    if (HandleGroupRequestMsg(*this, message, value1, value2, value3)) return 0;
    if (HandleBarterRequestMsg(*this, message)) return 0;
    if (HandleChatMsg(*this, message, value1, value2, value3)) return 0;
    if (HandleNpcRequestMsg(*this, message, value1, value2)) return 0;
    if (HandleNpcShopRequestMsg(*this, message, value1, value2)) return 0;
    if (HandleTradeRequestMsg(*this, message, value1, value2)) return 0;
    if (HandleShopRequestMsg(*this, message, value1, value2, value3)) return 0;
    if (HandleStorageRequestMsg(message, value1, value2)) return 0;
    if (intptr_t answer = 0; HandleItemRequestMsg(*this, message, value1, value2, value3, value4, answer))
        return answer;
    if (intptr_t answer = 0; HandlePlayerActionMsg(*this, message, value1, value2, value3, value4, answer))
        return answer;
    switch (message) {
    case MSG_SHAKE_VIEW: {
        // Code 1 is a short jolt, 650 ms and more their own length, anything
        // else the usual 650 ms.
        const CClientData* data = InstanceCClientData();
        if (m_view && data && data->m_shakeSwitch != 0) {
            int32_t code = 0;
            if (value1 == 1) code = 1;
            else if (value1 >= 650 && value1 <= INT32_MAX) code = static_cast<int32_t>(value1);
            m_view->StartShake(1, code, 1.0f, 0.24f, 0.2f);
        }
        return 0;
    }
    default:
        break;
    }
    return CMode::SendMsg(message, value1, value2, value3, value4);
}

float CGameMode::GetCameraRotation() const { return m_view ? m_view->m_rotation : 0.0f; }
