#pragma once
// The root of everything that lives in a map: players, monsters, items on the
// ground, ground skills and the map's emitters. The world calls the per-frame
// operation of each object and deletes an object that answers false; objects
// talk to each other through SendMsg.
#include <cstdint>

#include "3dlib/worldplace.h"

class C3dMatrix;

class CGameObject {
public:
    // Messages the world sends: the map emitters' source record (argument 1
    // points to it) and the end of an effect linked to a going ground skill.
    enum : int64_t { MSG_SOURCE_RECORD = 14, MSG_LINKED_EFFECT_END = 24 };

    CGameObject();
    virtual ~CGameObject() = default;
    CGameObject(const CGameObject&) = delete;
    CGameObject& operator=(const CGameObject&) = delete;

    // False asks the world to remove and delete the object.
    virtual bool OnProcess() { return true; }
    // Asks the cache for what OnProcess reads first, reading nothing: the
    // world's walk calls it on the object after the one it steps, so an
    // object far into the heap is on its way while the one before steps.
    virtual void PrefetchStep() const {}
    // A numbered message; records travel as pointers in an argument word.
    virtual void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0,
                         int64_t arg3 = 0, int64_t arg4 = 0) {}
    virtual void Render(const C3dMatrix& viewMatrix) {}
    // As PrefetchStep, for what Render reads first: the view's walk calls it
    // on an object a few ahead of the one it draws.
    virtual void PrefetchDraw() const {}
    // Whether Render writes nothing another object's drawing reads or writes
    // (once PrepareWorkerDraw has run), so that the view may draw the object
    // on a drawing worker; the rest are drawn on the main thread, in their
    // place among the others.
    virtual bool DrawsOnWorker() const { return false; }
    // On the main thread before such objects are drawn on workers: works out
    // what their drawing shares with other objects.
    virtual void PrepareWorkerDraw() {}
    // As PrefetchDraw, for what PrepareWorkerDraw reads: the view's walk
    // calls it on an object a few ahead that a worker will draw (the lines
    // of its drawing are left for the worker to fetch).
    virtual void PrefetchWorkerPrepare() const {}
    // The sector 0..7 an angle (degrees) faces as the camera sees it; 0
    // without a game mode.
    virtual int GetDirection(float angle);

    uint64_t GetObjectId() const { return m_objectId; }
    uint32_t GetObjectIdLow() const { return static_cast<uint32_t>(m_objectId); }
    uint32_t GetObjectIdHigh() const { return static_cast<uint32_t>(m_objectId >> 32); }

    // The world that owns the object keeps its bookkeeping here.
    CWorldPlace m_worldPlace;
    // What its last drawing in a pass split over workers took (nanoseconds,
    // at least 1): the view splits the next pass by these.
    uint32_t m_drawCost = 1000;

private:
    uint64_t m_objectId;
};

// Hands every new game object the next 64-bit id (the first is 1). The count
// is never reset, so an id names one object for the whole run.
class CGameObjectIDGenerator {
public:
    static uint64_t Next();
    // The last id handed out (tests).
    static uint64_t Last();
};
