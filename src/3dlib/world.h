#pragma once
// The loaded map while the game mode runs: the ground, the attribute grid,
// the map's static models sorted into the quad tree, the map light and every
// game object of the map. Models near the player's start cell are built by
// Init; the rest are built nearest first on a loader thread and join the tree
// in later ProcessActors calls.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "3dlib/matrix.h"
#include "3dlib/worldplace.h"
#include "3dlib/worldtree.h"
#include "base/smallnodepool.h"

class C3dActor;
class C3dAttr;
class CPathFinder;
class C3dGround15;
class CGameActor;
class CGameMode;
class CGameObject;
class CItem;
class CPlayer;
class CSkill;
class CVideoCache;
class C3dWorldRes;
struct CRswModel;

// The map light: direction, diffuse and ambient colour.
struct CWorldLight {
    C3dVector direction;
    C3dVector diffuse;
    C3dVector ambient;
};

class CWorld {
public:
    // Models farther than this from the start point are left to the loader.
    static constexpr float kNearModelDistance = 200.0f;
    // The failure texts of Init, in the order of its checks.
    // "world에 NULL값이 들어왔습니다"
    static constexpr const char* kNoWorldText =
        "world\xBF\xA1 NULL\xB0\xAA\xC0\xCC \xB5\xE9\xBE\xEE\xBF\xD4\xBD\xC0\xB4\xCF\xB4\xD9";
    // "attr 파일이 rsw 내에 지정되어 있지 않습니다"
    static constexpr const char* kNoAttrNameText =
        "attr \xC6\xC4\xC0\xCF\xC0\xCC rsw \xB3\xBB\xBF\xA1 \xC1\xF6\xC1\xA4\xB5\xC7\xBE\xEE "
        "\xC0\xD6\xC1\xF6 \xBE\xCA\xBD\xC0\xB4\xCF\xB4\xD9";
    // "attr 파일 읽기에 실패"
    static constexpr const char* kAttrLoadText = "attr \xC6\xC4\xC0\xCF \xC0\xD0\xB1\xE2\xBF\xA1 \xBD\xC7\xC6\xD0";
    // "gnd 파일이 rsw 내에 지정되어 있지 않습니다"
    static constexpr const char* kNoGroundNameText =
        "gnd \xC6\xC4\xC0\xCF\xC0\xCC rsw \xB3\xBB\xBF\xA1 \xC1\xF6\xC1\xA4\xB5\xC7\xBE\xEE "
        "\xC0\xD6\xC1\xF6 \xBE\xCA\xBD\xC0\xB4\xCF\xB4\xD9";
    // "ground에 NULL이 들어왔습니다."
    static constexpr const char* kNoGroundText =
        "ground\xBF\xA1 NULL\xC0\xCC \xB5\xE9\xBE\xEE\xBF\xD4\xBD\xC0\xB4\xCF\xB4\xD9.";
    // "맵이 옛 버젼입니다"
    static constexpr const char* kOldMapText = "\xB8\xCA\xC0\xCC \xBF\xBE \xB9\xF6\xC1\xAF\xC0\xD4\xB4\xCF\xB4\xD9";

    CWorld();
    virtual ~CWorld();
    CWorld(const CWorld&) = delete;
    CWorld& operator=(const CWorld&) = delete;

    // Loads the map the game mode names. A failure shows a message and leaves
    // the world without ground and player.
    void Init();
    // Once per logic step: the videos, the models the loader finished, every
    // game object's per-frame operation, and the ground skills that waited.
    void ProcessActors();
    // The end of the map: joins the loader, deletes objects, models and ground.
    void Release();
    // Deletes every game object (models, ground and tree stay).
    void ClearObjects();
    void CreatePlayer();
    // The effect and sound emitters of the world file.
    void CreateMapObjects();
    void WaitForLoader();
    void BuildTree();

    // Look-ups by id; null when nothing matches.
    CGameActor* GetActor(uint32_t id);
    CGameActor* GetGameActorByAID(uint32_t id);
    CGameActor* GetPcByGID(uint32_t id);
    CItem* GetItem(uint32_t id);
    CSkill* GetSkill(uint32_t id);

    // Adding objects: every object goes into the game-object list, which owns
    // it; actors, ground items and ground skills are also indexed.
    CGameObject* AddGameObject(std::unique_ptr<CGameObject> object);
    // The most actors, ground items and ground skill units the world holds:
    // far more than a crowded town shows, so that a server announcing ever
    // new objects cannot grow the world without end. A further object is not
    // added (the adding call answers null, and the object is dropped).
    static constexpr size_t kMaxActors = 4096;
    static constexpr size_t kMaxItems = 4096;
    static constexpr size_t kMaxSkills = 8192;
    CGameActor* AddActor(std::unique_ptr<CGameActor> actor);
    CItem* AddItem(std::unique_ptr<CItem> item);
    CSkill* AddSkill(std::unique_ptr<CSkill> skill);

    // Deletes the object when it is in the game-object list, and drops it
    // from every index list so that no list keeps a pointer to it.
    void RemoveGameObject(CGameObject* object);
    bool RemoveActor(uint32_t id);
    bool RemoveItem(uint32_t id);
    // A busy skill is kept and its id remembered; it goes once it is free.
    bool RemoveSkill(uint32_t id);
    // Sends a message to the game object of a 64-bit object id (two halves);
    // nothing for a null world or id 0.
    static void SendMsgToObject(CWorld* world, CGameObject* sender, uint32_t idLow, uint32_t idHigh,
                                int32_t message, int32_t arg1, int32_t arg2, int32_t arg3, int32_t arg4);

    // The actors the player marked for the homunculus; the game state's
    // homunculus flag enables the list.
    void AddTargetId(uint32_t id);
    bool IsTargetId(uint32_t id) const;
    void PruneTargetIds();
    void ClearTargetIds();

    // The loader thread's work: the deferred models, nearest first.
    static uint32_t ModelLoadThread(CWorld* world);

    const CWorldLight& GetLight() const { return m_light; }
    const C3dVector& GetStartPoint() const { return m_startPoint; }
    int32_t GetPlacedModelCount() const { return m_placedModels; }
    int32_t GetPendingModelCount() const { return m_pendingModels.load(); }
    size_t GetDeferredModelCount() const { return m_deferredModels.size(); }
    bool IsLoaderRunning() const { return m_loaderThread.joinable(); }

    // How the loader thread is started; tests put a starter in place that
    // refuses, to follow the path where the thread cannot be made.
    using ThreadStarter = bool (*)(std::thread& thread, CWorld* world);
    static void SetThreadStarter(ThreadStarter starter);

    CGameMode* m_gameMode = nullptr;
    // The object lists are read by many; they change only through the
    // operations above, which keep the places of every object beside them.
    // Declared before the lists and indexes it serves, so it outlives them
    // (the constructor hands it to the lists).
    CSmallNodePool m_nodePool;
    WorldList<std::unique_ptr<CGameObject>> m_gameObjectList;  // owns every object of the map
    std::unique_ptr<CPathFinder> m_pathFinder;
    WorldList<CGameActor*> m_actorList;  // every actor but the player
    WorldList<CItem*> m_itemList;
    WorldList<CSkill*> m_skillList;
    std::unique_ptr<C3dGround15> m_ground;
    CPlayer* m_player = nullptr;
    C3dAttr* m_attr = nullptr;  // the resource manager's
    // The walkers' path finder over the current attribute grid.
    CPathFinder* GetPathFinder();
    // Capacity reserved for every model record before the loader starts, so
    // that the loader's appends never move the storage the main thread reads.
    std::vector<std::unique_ptr<C3dActor>> m_models;
    int32_t m_placedModels = 0;
    std::atomic<int32_t> m_pendingModels{0};
    // The map packets set them, and nothing clears them until the next map.
    enum MapModeFlag : int32_t { kPvpFlag = 0, kGuildWarFlag = 1, kSecondPvpFlag = 2, kBattlegroundFlag = 3 };
    int32_t m_mapModeFlags[4] = {0, 0, 0, 0};
    uint8_t m_isGuildWarMap = 0;                // set for guild war maps when a map loads
    uint8_t m_isMapKind19 = 0;                  // set for maps of type 19 or with property 19
    CWorldTreeNode m_rootNode;
    CWorldTreeNode* m_fileTree = nullptr;  // the world resource's stored tree
    std::list<uint32_t> m_lingeringSkillIds;
    std::list<uint32_t> m_targetIds;
    std::unique_ptr<CVideoCache> m_videoSet;

private:
    friend class CWorldPlace;  // notes a change of an object's id
    // Makes one model instance from a record; null when the record names no
    // loadable model, no usable node or a model version without instances.
    std::unique_ptr<C3dActor> MakeModel(const CRswModel& record);
    void ShowLoadingPercent(int32_t percent);
    void InsertIntoRootChildren(C3dActor* model);
    // The game mode keeps the marker it made; it must not outlive it.
    void ForgetMousePointer(const CGameObject* object);
    // Deletes the object behind a game-object list entry and the entry.
    WorldList<std::unique_ptr<CGameObject>>::iterator EraseObject(
        WorldList<std::unique_ptr<CGameObject>>::iterator it);

    // Holds on the world and attribute resources from Init to Release: the
    // loader reads the world's model records and the map reads the grid.
    void HoldResources(C3dWorldRes* worldRes, C3dAttr* attr);
    void DropResources();

    enum IdIndexKind : uint8_t { kByAid, kPcByGid, kItemById, kSkillById };
    // One id index: the first listed object that carries an id. An entry is
    // trusted only while its object still carries the id (ids are plain
    // fields and may change); otherwise the list is walked and the entry
    // renewed. Every entry's id is also filed in its object's world place.
    template <class T>
    using IdEntries =
        std::unordered_map<uint32_t, T*, std::hash<uint32_t>, std::equal_to<uint32_t>,
                           SmallNodeAllocator<std::pair<const uint32_t, T*>>>;
    template <class T>
    struct IdIndex {
        IdIndexKind kind;
        IdEntries<T> entries;
    };
    template <class T, class Match>
    T* LookUp(IdIndex<T>& index, const WorldList<T*>& list, uint32_t id, Match match);
    template <class T, class Match>
    void Index(IdIndex<T>& index, T* object, uint32_t id, Match match);
    template <class T>
    void FileUnder(IdIndex<T>& index, uint32_t id, T* object);
    template <class T>
    void Unfile(IdIndex<T>& index, typename IdEntries<T>::iterator entry);
    // Files every listed object under the ids it carries now: afterwards an
    // id with no entry is an id no object carries, until an id changes.
    void SettleIds();
    // The object leaves every index it is filed under.
    void UnfileEverywhere(CWorldPlace& place);
    // The place of a live object when this world's list holds it; null for
    // any other. A pointer that may dangle is never asked (RemoveGameObject
    // compares it against the list instead).
    CWorldPlace* PlaceOf(CGameObject* object);
    // Every object leaves the world's bookkeeping, before the list deletes
    // them: a destructor that asks to remove another object finds nothing.
    void LeaveAllPlaces();

    // Whether every id the listed objects carry is filed (see SettleIds).
    bool m_idsSettled = false;
    IdIndex<CGameActor> m_actorsByAid{kByAid, decltype(IdIndex<CGameActor>::entries)(&m_nodePool)};
    IdIndex<CGameActor> m_pcsByGid{kPcByGid, decltype(IdIndex<CGameActor>::entries)(&m_nodePool)};
    IdIndex<CItem> m_itemsById{kItemById, decltype(IdIndex<CItem>::entries)(&m_nodePool)};
    IdIndex<CSkill> m_skillsById{kSkillById, decltype(IdIndex<CSkill>::entries)(&m_nodePool)};

    CWorldLight m_light;
    C3dVector m_startPoint;
    C3dWorldRes* m_heldWorldRes = nullptr;
    C3dAttr* m_heldAttr = nullptr;
    std::thread m_loaderThread;
    std::vector<std::pair<float, const CRswModel*>> m_deferredModels;
};
