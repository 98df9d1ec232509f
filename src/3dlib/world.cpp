#include "3dlib/world.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <system_error>

#include "effect/weathermgr.h"
#include "3dlib/ground.h"
#include "3dlib/pathfinder.h"
#include "3dlib/texture.h"
#include "3dlib/instance.h"
#include "3dlib/renderer.h"
#include "actor/gameactor.h"
#include "actor/item.h"
#include "actor/mapemitters.h"
#include "actor/mousepointer.h"
#include "actor/skill.h"
#include "app/mainwindow.h"
#include "app/setupsettings.h"
#include "app/soundmgr.h"
#include "base/errormsg.h"
#include "clientdata/clientdata.h"
#include "clientdata/overlaystate.h"
#include "effect/effectmgr.h"
#include "gamemode/gamemode.h"
#include "resource/attr.h"
#include "resource/gndres.h"
#include "resource/modelres.h"
#include "resource/resmgr.h"
#include "platform/clock.h"
#include "platform/thread.h"
#include "resource/videoplayer.h"
#include "resource/worldres.h"
#include "ui/uiwindowmgr.h"

namespace {

bool StartLoaderThread(std::thread& thread, CWorld* world) {
    try {
        thread = std::thread([world] { CWorld::ModelLoadThread(world); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

CWorld::ThreadStarter g_threadStarter = StartLoaderThread;

// The loading window's message that takes the percentage.
constexpr int32_t kLoadingPercentMsg = 4;

template <class T>
T* GetResource(const std::string& name) {
    CResMgr* mgr = InstanceCResMgr();
    return mgr ? dynamic_cast<T*>(mgr->GetFromString(name)) : nullptr;
}

template <class T, class Match>
T* FindIn(const WorldList<T*>& list, Match match) {
    for (T* entry : list)
        if (match(*entry)) return entry;
    return nullptr;
}

auto ActorWithAid(uint32_t id) {
    return [id](const CGameActor& a) { return static_cast<uint32_t>(a.GetAID()) == id; };
}
auto PcWithGid(uint32_t id) {
    return [id](const CGameActor& a) { return a.m_objectType == 0 && static_cast<uint32_t>(a.m_gid) == id; };
}
auto ItemWithId(uint32_t id) {
    return [id](const CItem& i) { return static_cast<uint32_t>(i.m_serverId) == id; };
}
auto SkillWithId(uint32_t id) {
    return [id](const CSkill& s) { return static_cast<uint32_t>(s.m_serverId) == id; };
}

// Deletes the objects from a list of their own: a destructor that asks the
// world to remove another object walks an empty list.
void DeleteObjects(WorldList<std::unique_ptr<CGameObject>>& list) {
    WorldList<std::unique_ptr<CGameObject>> objects(list.get_allocator());
    objects.swap(list);
    objects.clear();
}

bool HomunculusTargetsOn(const CWorld& world) {
    return world.m_gameMode && world.m_gameMode->m_homunculusFlag != 0;
}

}  // namespace

void CWorld::SetThreadStarter(ThreadStarter starter) { g_threadStarter = starter ? starter : StartLoaderThread; }

CPathFinder* CWorld::GetPathFinder() {
    if (!m_pathFinder) m_pathFinder = std::make_unique<CPathFinder>();
    m_pathFinder->SetAttr(m_attr);
    return m_pathFinder.get();
}

CWorld::CWorld()
    : m_gameObjectList(&m_nodePool), m_actorList(&m_nodePool), m_itemList(&m_nodePool), m_skillList(&m_nodePool) {
    // A new map starts with the scoreboard hidden; a battle map's server
    // shows it again.
    g_scoreboardScoreA = -1;
    g_scoreboardScoreB = -1;
}

CWorld::~CWorld() {
    // Release joins the loader; a world deleted without it must not leave the
    // thread writing into freed storage.
    WaitForLoader();
    DropResources();
    // The objects go first, after the lists and indexes beside them are
    // emptied: a destructor that asks the world for an object finds none.
    LeaveAllPlaces();
    DeleteObjects(m_gameObjectList);
}

void CWorld::HoldResources(C3dWorldRes* worldRes, C3dAttr* attr) {
    DropResources();
    if (worldRes) worldRes->AddRef();
    if (attr) attr->AddRef();
    m_heldWorldRes = worldRes;
    m_heldAttr = attr;
}

void CWorld::DropResources() {
    if (m_heldWorldRes) m_heldWorldRes->Release();
    if (m_heldAttr) m_heldAttr->Release();
    m_heldWorldRes = nullptr;
    m_heldAttr = nullptr;
}

// ---- life cycle ----

void CWorld::Init() {
    const std::string* worldName = nullptr;
    if (m_gameMode)
        worldName = reinterpret_cast<const std::string*>(m_gameMode->SendMsg(CGameMode::MSG_GET_WORLD_NAME));
    C3dWorldRes* worldRes = worldName ? GetResource<C3dWorldRes>(*worldName) : nullptr;
    if (!worldRes) {
        ErrorMsg(kNoWorldText);
        return;
    }
    m_videoSet = std::make_unique<CVideoCache>();

    m_fileTree = worldRes->quadTree.get();
    if (m_gameMode) std::copy(std::begin(worldRes->bounds), std::end(worldRes->bounds), m_gameMode->m_mapBounds);
    // The map's light goes to the renderer on every entry, not once when its
    // world file is read: the resource manager keeps a read world file, and a
    // map entered again from it would keep the light of the map before.
    m_light = {worldRes->lightDirection, worldRes->diffuseColor, worldRes->ambientColor};
    if (g_weatherMgr) {
        const float light[3] = {m_light.diffuse.x, m_light.diffuse.y, m_light.diffuse.z};
        const float ambient[3] = {m_light.ambient.x, m_light.ambient.y, m_light.ambient.z};
        g_weatherMgr->SetMapLight(light, ambient);
    }
    if (g_renderer) {
        g_renderer->m_twoPassSprites = worldRes->extraByte;
        g_renderer->SetLight(m_light.direction, m_light.diffuse, m_light.ambient);
    }

    if (worldRes->attrFileName.empty()) {
        ErrorMsg(kNoAttrNameText);
        return;
    }
    m_attr = GetResource<C3dAttr>(worldRes->attrFileName);
    if (!m_attr) {
        ErrorMsg(kAttrLoadText);
        return;
    }
    m_attr->cellSize = 5;

    if (worldRes->groundFileName.empty()) {
        ErrorMsg(kNoGroundNameText);
        return;
    }
    CGndRes* groundRes = GetResource<CGndRes>(worldRes->groundFileName);
    if (!groundRes) {
        ErrorMsg(kNoGroundText);
        return;
    }
    if (groundRes->loaded == 0) {
        ErrorMsg(kOldMapText);
        return;
    }
    m_ground = std::make_unique<C3dGround15>();
    m_ground->Create(*groundRes, m_light.direction, m_light.diffuse, m_light.ambient);
    m_ground->SetAttr(m_attr);
    HoldResources(worldRes, m_attr);
    // The ground keeps what it needs; the mesh file is not needed again.
    InstanceCResMgr()->Unload(groundRes);

    m_models.clear();
    m_models.reserve(worldRes->models.size());
    m_deferredModels.clear();
    if (CClientData* data = InstanceCClientData(); data && m_gameMode) {
        float x = 0, z = 0;
        m_gameMode->CellToWorld(data->m_playerX, data->m_playerY, x, z);
        m_startPoint.x = x;
        m_startPoint.z = z;
    }
    const size_t count = worldRes->models.size();
    int32_t lastPercent = -1;
    for (size_t i = 1; i <= count; ++i) {
        const int32_t percent = static_cast<int32_t>(100 * i / count);
        if (percent != lastPercent) {
            ShowLoadingPercent(percent);
            lastPercent = percent;
        }
        const CRswModel& record = *worldRes->models[i - 1];
        const C3dVector d = record.position - m_startPoint;
        const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        if (distance > kNearModelDistance) {
            m_deferredModels.emplace_back(distance, &record);
            continue;
        }
        if (auto model = MakeModel(record)) m_models.push_back(std::move(model));
    }

    BuildTree();
    CreateMapObjects();

    m_ground->ComputeCellColors();
    m_ground->SetWater(worldRes->waterLevel, worldRes->waterType, worldRes->waterAnimSpeed,
                       static_cast<int32_t>(worldRes->wavePitch), static_cast<int32_t>(worldRes->waveSpeed),
                       worldRes->waveHeight);

    m_placedModels = static_cast<int32_t>(m_models.size());
    if (!g_threadStarter(m_loaderThread, this)) {
        // Without a thread the far models are built now; they stay pending, so
        // the next ProcessActors places them all. The loader's raised
        // priority belongs to its own thread: the main thread gets its own back.
        const int32_t priority = platform::GetCurrentThreadPriority();
        ModelLoadThread(this);
        platform::SetCurrentThreadPriority(priority);
        m_deferredModels.clear();
    }
    CreatePlayer();
}

void CWorld::ShowLoadingPercent(int32_t percent) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        windows->SendMsg(kLoadingPercentMsg, percent);
        windows->RenderWallpaper();
        windows->Render();
    }
    if (g_renderer && g_renderer->DrawScene()) g_renderer->Flip(0);
    // Keeps the window answering while the map loads.
    PumpMessages();
}

std::unique_ptr<C3dActor> CWorld::MakeModel(const CRswModel& record) {
    C3dModelRes* res = GetResource<C3dModelRes>(record.modelFileName);
    if (!res) return nullptr;
    if (m_videoSet) res->RegisterVideoPositions(*m_videoSet, record.position.x, record.position.y, record.position.z);
    if (!res->FindNode(record.nodeName) && res->nodes.empty()) return nullptr;
    std::unique_ptr<C3dActor> model = MakeModelInstance(*res);
    if (!model) return nullptr;  // a model version without instances
    model->CopyVolumeBoxes(res->volumeBoxes);
    model->SetAnimSpeed(record.animSpeed);
    model->m_animMode = record.animType;
    model->SetPosition(record.position);
    model->SetRotation(record.rotation.x, record.rotation.y, record.rotation.z);
    model->SetScale(record.scale.x, record.scale.y, record.scale.z);
    if (!model->Create(res)) return nullptr;
    model->m_fade = 0;
    // The model's corners take the colours of the ground cells under them
    // (drawn while the lightmaps are off).
    const C3dGround15* ground = m_ground.get();
    model->SetLight(m_light.direction, m_light.diffuse, m_light.ambient,
                    [ground](float x, float y, float z, int32_t (&rgb)[3]) {
                        if (ground) ground->GetCellColorAt(x, y, z, rgb);
                    });
    return model;
}

uint32_t CWorld::ModelLoadThread(CWorld* world) {
    // The far models stream in while the player already walks the map.
    platform::SetCurrentThreadPriority(platform::THREAD_PRIORITY_HIGHEST);
    auto& deferred = world->m_deferredModels;
    std::sort(deferred.begin(), deferred.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return std::less<const CRswModel*>()(a.second, b.second);
    });
    for (const auto& [distance, record] : deferred) {
        std::unique_ptr<C3dActor> model = world->MakeModel(*record);
        if (!model) continue;
        // The storage was reserved for every record: an append never moves
        // it. Should that ever not hold, stop rather than move it under the
        // main thread.
        if (world->m_models.size() == world->m_models.capacity()) break;
        world->m_models.push_back(std::move(model));
        world->m_pendingModels.fetch_add(1, std::memory_order_release);
        platform::Sleep(0);
    }
    return 0;
}

void CWorld::WaitForLoader() {
    if (m_loaderThread.joinable()) m_loaderThread.join();
    m_deferredModels.clear();
    m_pendingModels.store(0);
}

void CWorld::InsertIntoRootChildren(C3dActor* model) {
    for (auto& child : m_rootNode.children)
        if (child && IntersectOBBBox(model->m_obb, child->boxMin, child->boxMax)) child->Insert(model, 1);
}

void CWorld::BuildTree() {
    for (auto& child : m_rootNode.children) child.reset();
    if (m_ground) {
        const float halfWidth = static_cast<float>(m_ground->m_width) * m_ground->m_cellSize / 2;
        const float halfHeight = static_cast<float>(m_ground->m_height) * m_ground->m_cellSize / 2;
        m_rootNode.boxMin.x = -halfWidth;
        m_rootNode.boxMax.x = halfWidth - 1;
        m_rootNode.boxMin.z = -halfHeight;
        m_rootNode.boxMax.z = halfHeight - 1;
    }
    m_rootNode.centre.x = 0;
    m_rootNode.centre.z = 0;
    m_rootNode.Build(0);
    for (const auto& model : m_models) InsertIntoRootChildren(model.get());

    m_rootNode.dirty = 1;
    m_rootNode.ground = m_ground.get();
    if (m_ground) {
        m_ground->WorldToCell(m_rootNode.boxMin.x, m_rootNode.boxMin.z, m_rootNode.groundCells[0],
                              m_rootNode.groundCells[1]);
        m_ground->WorldToCell(m_rootNode.boxMax.x, m_rootNode.boxMax.z, m_rootNode.groundCells[2],
                              m_rootNode.groundCells[3]);
    }
    for (auto& child : m_rootNode.children)
        if (child) child->SetGroundCells(m_ground.get(), 1);
    m_rootNode.SetAttrCells(m_attr, 0);

    if (m_fileTree) {
        m_rootNode.CopyBoxes(0, *m_fileTree);
        return;
    }
    m_rootNode.dirty = 0;
    for (auto& child : m_rootNode.children)
        if (child && child->dirty) child->UpdateHeights(1);
}

void CWorld::CreateMapObjects() {
    const std::string* worldName = nullptr;
    if (m_gameMode)
        worldName = reinterpret_cast<const std::string*>(m_gameMode->SendMsg(CGameMode::MSG_GET_WORLD_NAME));
    C3dWorldRes* worldRes = worldName ? GetResource<C3dWorldRes>(*worldName) : nullptr;
    if (!worldRes) return;
    CEffectMgr* effects = InstanceCEffectMgr();
    for (const auto& source : worldRes->effects) {
        if (effects && effects->IsRegistered(source->effectId)) {
            effects->CreateEffect(CEffectMgr::kNoOwner, source->effectId, source->position.x, source->position.y,
                                  source->position.z);
            continue;
        }
        std::unique_ptr<CGameObject> maker = std::make_unique<CEffectMaker>();
        maker->SendMsg(nullptr, CGameObject::MSG_SOURCE_RECORD, reinterpret_cast<intptr_t>(source.get()));
        AddGameObject(std::move(maker));
    }
    if (effects) effects->LoadMapEffects(1);
    if (SetupSettings.soundMode != 0) {
        for (const auto& source : worldRes->sounds) {
            std::unique_ptr<CGameObject> maker = std::make_unique<CSoundMaker>();
            maker->SendMsg(nullptr, CGameObject::MSG_SOURCE_RECORD, reinterpret_cast<intptr_t>(source.get()));
            AddGameObject(std::move(maker));
        }
    }
}

void CWorld::CreatePlayer() {
    auto player = std::make_unique<CPlayer>();
    player->Init(m_gameMode);
    m_player = player.get();
    AddGameObject(std::move(player));
}

void CWorld::ProcessActors() {
    if (m_videoSet) {
        CVideoListener listener;
        if (m_player) {
            listener.hasPlayer = true;
            listener.x = m_player->m_pos.x;
            listener.y = m_player->m_pos.y;
            listener.z = m_player->m_pos.z;
        }
        if (const CSoundMgr* sound = InstanceCSoundMgr()) listener.effectVolume = sound->GetEffectVolume();
        m_videoSet->Update(listener);
    }

    const int32_t ready = m_pendingModels.load(std::memory_order_acquire);
    for (int32_t i = 0; i < ready; ++i) {
        InsertIntoRootChildren(m_models[static_cast<size_t>(m_placedModels)].get());
        m_pendingModels.fetch_sub(1);
        ++m_placedModels;
    }

    const auto end = m_gameObjectList.end();
    for (auto it = m_gameObjectList.begin(); it != end;) {
        // The objects lie apart on the heap, and the walk waited on each one
        // it reached: the sixth one on is fetched while this one steps, and
        // the third one on (fetched three steps ago) asks for the lines its
        // own step reads. Three steps ahead: with the workers drawing, those
        // lines come from their cores, and two steps did not cover the wait.
        // Looked up before this one steps (a step may take others out of
        // the list), and only fetched.
        auto ahead = it;
        for (int on = 1; on <= 6 && ++ahead != end; ++on) {
            if (on == 3) (*ahead)->PrefetchStep();
            if (on == 6) __builtin_prefetch(ahead->get());
        }
        if ((*it)->OnProcess())
            ++it;
        else
            it = EraseObject(it);
    }

    // An id leaves the list once its skill is gone, so that a later skill
    // that happens to get the same id is not deleted in its place.
    m_lingeringSkillIds.remove_if([this](uint32_t id) {
        CSkill* skill = GetSkill(id);
        if (!skill) return true;
        if (skill->m_busy) return false;
        EraseObject(skill->m_worldPlace.m_object);
        return true;
    });
}

void CWorld::ClearObjects() {
    LeaveAllPlaces();
    m_player = nullptr;
    if (m_gameMode) m_gameMode->m_mousePointer = nullptr;
    DeleteObjects(m_gameObjectList);
    m_lingeringSkillIds.clear();
    if (CEffectMgr* effects = InstanceCEffectMgr()) effects->Clear();
}

void CWorld::Release() {
    WaitForLoader();
    for (auto& child : m_rootNode.children) child.reset();
    ClearObjects();
    m_models.clear();
    m_placedModels = 0;
    m_ground.reset();
    // The resources behind these may go below; nothing may reach them now.
    m_attr = nullptr;
    m_fileTree = nullptr;
    DropResources();
    if (CResMgr* mgr = InstanceCResMgr()) mgr->UnloadUnused();
    if (g_texMgr) g_texMgr->ReleaseUnused();
}

// ---- objects ----

CGameObject* CWorld::AddGameObject(std::unique_ptr<CGameObject> object) {
    if (!object) return nullptr;
    m_gameObjectList.push_back(std::move(object));
    CGameObject* raw = m_gameObjectList.back().get();
    CWorldPlace& place = raw->m_worldPlace;
    place.Leave();
    place.m_world = this;
    place.m_object = std::prev(m_gameObjectList.end());
    return raw;
}

CGameActor* CWorld::AddActor(std::unique_ptr<CGameActor> actor) {
    if (m_actorList.size() >= kMaxActors) return nullptr;
    CGameActor* raw = actor.get();
    if (!AddGameObject(std::move(actor))) return nullptr;
    m_actorList.push_back(raw);
    raw->m_worldPlace.m_actor = std::prev(m_actorList.end());
    const auto aid = static_cast<uint32_t>(raw->GetAID());
    Index(m_actorsByAid, raw, aid, ActorWithAid(aid));
    if (raw->m_objectType == 0) {
        const auto gid = static_cast<uint32_t>(raw->m_gid);
        Index(m_pcsByGid, raw, gid, PcWithGid(gid));
    }
    return raw;
}

CItem* CWorld::AddItem(std::unique_ptr<CItem> item) {
    if (m_itemList.size() >= kMaxItems) return nullptr;
    CItem* raw = item.get();
    if (!AddGameObject(std::move(item))) return nullptr;
    m_itemList.push_back(raw);
    raw->m_worldPlace.m_item = std::prev(m_itemList.end());
    const auto id = static_cast<uint32_t>(raw->m_serverId);
    Index(m_itemsById, raw, id, ItemWithId(id));
    return raw;
}

CSkill* CWorld::AddSkill(std::unique_ptr<CSkill> skill) {
    if (m_skillList.size() >= kMaxSkills) return nullptr;
    CSkill* raw = skill.get();
    if (!AddGameObject(std::move(skill))) return nullptr;
    m_skillList.push_back(raw);
    raw->m_worldPlace.m_skill = std::prev(m_skillList.end());
    const auto id = static_cast<uint32_t>(raw->m_serverId);
    Index(m_skillsById, raw, id, SkillWithId(id));
    return raw;
}

// ---- id indexes ----

// The first listed object that matches, through the index beside the list.
// Objects are only ever appended, so the one filed first under an id is the
// first listed while it still carries that id.
template <class T, class Match>
T* CWorld::LookUp(IdIndex<T>& index, const WorldList<T*>& list, uint32_t id, Match match) {
    auto it = index.entries.find(id);
    if (it != index.entries.end() && match(*it->second)) return it->second;
    if (it == index.entries.end()) {
        // An id nobody carries is asked for often (packets about actors out
        // of sight, or gone): while every carried id is filed, no entry
        // means no object, with no walk of the list.
        if (!m_idsSettled) SettleIds();
        it = index.entries.find(id);
        if (it == index.entries.end()) return nullptr;
        if (match(*it->second)) return it->second;
    }
    T* found = FindIn(list, match);
    if (found)
        FileUnder(index, id, found);
    else if (it != index.entries.end())
        Unfile(index, it);
    return found;
}

template <class T, class Match>
void CWorld::Index(IdIndex<T>& index, T* object, uint32_t id, Match match) {
    auto it = index.entries.find(id);
    // An earlier object that still carries the id stays the one found.
    if (it != index.entries.end() && match(*it->second)) return;
    FileUnder(index, id, object);
}

template <class T>
void CWorld::FileUnder(IdIndex<T>& index, uint32_t id, T* object) {
    CWorldPlace* place = PlaceOf(object);
    if (!place) return;  // not one of the world's objects
    auto [it, inserted] = index.entries.try_emplace(id, object);
    if (!inserted) {
        if (it->second == object) return;
        if (CWorldPlace* previous = PlaceOf(it->second)) previous->DropId(index.kind, id);
        it->second = object;
    }
    place->AddId(index.kind, id);
}

void CWorld::SettleIds() {
    for (CGameActor* actor : m_actorList) {
        const auto aid = static_cast<uint32_t>(actor->GetAID());
        Index(m_actorsByAid, actor, aid, ActorWithAid(aid));
        if (actor->m_objectType == 0) {
            const auto gid = static_cast<uint32_t>(actor->m_gid);
            Index(m_pcsByGid, actor, gid, PcWithGid(gid));
        }
    }
    for (CItem* item : m_itemList) {
        const auto id = static_cast<uint32_t>(item->m_serverId);
        Index(m_itemsById, item, id, ItemWithId(id));
    }
    for (CSkill* skill : m_skillList) {
        const auto id = static_cast<uint32_t>(skill->m_serverId);
        Index(m_skillsById, skill, id, SkillWithId(id));
    }
    m_idsSettled = true;
}

void CWorldPlace::NoteIdChange() const {
    if (m_world) m_world->m_idsSettled = false;
}

template <class T>
void CWorld::Unfile(IdIndex<T>& index, typename IdEntries<T>::iterator entry) {
    if (CWorldPlace* place = PlaceOf(entry->second)) place->DropId(index.kind, entry->first);
    index.entries.erase(entry);
}

void CWorld::UnfileEverywhere(CWorldPlace& place) {
    place.DropAllIds([this](uint8_t kind, uint32_t id) {
        switch (kind) {
        case kByAid: m_actorsByAid.entries.erase(id); break;
        case kPcByGid: m_pcsByGid.entries.erase(id); break;
        case kItemById: m_itemsById.entries.erase(id); break;
        case kSkillById: m_skillsById.entries.erase(id); break;
        default: break;
        }
    });
}

CWorldPlace* CWorld::PlaceOf(CGameObject* object) {
    if (!object || object->m_worldPlace.m_world != this) return nullptr;
    return &object->m_worldPlace;
}

void CWorld::LeaveAllPlaces() {
    m_actorList.clear();
    m_itemList.clear();
    m_skillList.clear();
    m_actorsByAid.entries.clear();
    m_pcsByGid.entries.clear();
    m_itemsById.entries.clear();
    m_skillsById.entries.clear();
    for (const auto& object : m_gameObjectList)
        if (object && object->m_worldPlace.m_world == this) object->m_worldPlace.Leave();
}

void CWorld::ForgetMousePointer(const CGameObject* object) {
    if (m_gameMode && m_gameMode->m_mousePointer && object == m_gameMode->m_mousePointer)
        m_gameMode->m_mousePointer = nullptr;
}

WorldList<std::unique_ptr<CGameObject>>::iterator CWorld::EraseObject(
    WorldList<std::unique_ptr<CGameObject>>::iterator it) {
    CGameObject* object = it->get();
    // Every list and index must forget the object before it is deleted.
    if (CWorldPlace* place = PlaceOf(object)) {
        if (place->m_actor) m_actorList.erase(*place->m_actor);
        if (place->m_item) m_itemList.erase(*place->m_item);
        if (place->m_skill) m_skillList.erase(*place->m_skill);
        UnfileEverywhere(*place);
        place->Leave();
    }
    if (object == m_player) m_player = nullptr;
    ForgetMousePointer(object);
    return m_gameObjectList.erase(it);
}

void CWorld::RemoveGameObject(CGameObject* object) {
    // The pointer may name an object that is already gone (a display slot
    // kept after its object ended): it is compared, never followed. The
    // removals by id below know their object is listed and go straight to
    // its place.
    if (!object) return;
    auto it = std::find_if(m_gameObjectList.begin(), m_gameObjectList.end(),
                           [object](const std::unique_ptr<CGameObject>& listed) { return listed.get() == object; });
    if (it != m_gameObjectList.end()) EraseObject(it);
}

bool CWorld::RemoveActor(uint32_t id) {
    CGameActor* actor = GetGameActorByAID(id);
    if (!actor) return false;
    EraseObject(actor->m_worldPlace.m_object);
    return true;
}

bool CWorld::RemoveItem(uint32_t id) {
    CItem* item = GetItem(id);
    if (!item) return false;
    EraseObject(item->m_worldPlace.m_object);
    return true;
}

bool CWorld::RemoveSkill(uint32_t id) {
    CSkill* skill = GetSkill(id);
    if (!skill) return false;
    if (!skill->m_busy) {
        EraseObject(skill->m_worldPlace.m_object);
        return true;
    }
    if (std::find(m_lingeringSkillIds.begin(), m_lingeringSkillIds.end(), id) == m_lingeringSkillIds.end())
        m_lingeringSkillIds.push_back(id);
    return false;
}

void CWorld::SendMsgToObject(CWorld* world, CGameObject* sender, uint32_t idLow, uint32_t idHigh, int32_t message,
                             int32_t arg1, int32_t arg2, int32_t arg3, int32_t arg4) {
    if (!world || (idLow == 0 && idHigh == 0)) return;
    const uint64_t id = (static_cast<uint64_t>(idHigh) << 32) | idLow;
    for (const auto& object : world->m_gameObjectList) {
        if (object->GetObjectId() == id) {
            object->SendMsg(sender, message, arg1, arg2, arg3, arg4);
            return;
        }
    }
}

// ---- look-ups ----

CGameActor* CWorld::GetActor(uint32_t id) {
    const CClientData* data = InstanceCClientData();
    if (m_player && data && id == data->m_accountId) return m_player;
    return GetGameActorByAID(id);
}

CGameActor* CWorld::GetGameActorByAID(uint32_t id) { return LookUp(m_actorsByAid, m_actorList, id, ActorWithAid(id)); }

CGameActor* CWorld::GetPcByGID(uint32_t id) { return LookUp(m_pcsByGid, m_actorList, id, PcWithGid(id)); }

CItem* CWorld::GetItem(uint32_t id) { return LookUp(m_itemsById, m_itemList, id, ItemWithId(id)); }

CSkill* CWorld::GetSkill(uint32_t id) { return LookUp(m_skillsById, m_skillList, id, SkillWithId(id)); }

// ---- homunculus targets ----

void CWorld::AddTargetId(uint32_t id) {
    if (!HomunculusTargetsOn(*this)) return;
    if (!IsTargetId(id)) m_targetIds.push_back(id);
}

bool CWorld::IsTargetId(uint32_t id) const {
    return std::find(m_targetIds.begin(), m_targetIds.end(), id) != m_targetIds.end();
}

void CWorld::PruneTargetIds() {
    if (!HomunculusTargetsOn(*this)) {
        m_targetIds.clear();
        return;
    }
    m_targetIds.remove_if([this](uint32_t id) { return GetGameActorByAID(id) == nullptr; });
}

void CWorld::ClearTargetIds() { m_targetIds.clear(); }
