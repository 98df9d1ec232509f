#pragma once
// The effect manager, as far as the renderer and start-up need it: effects
// deleted during a frame are destroyed only after the frame's primitives were
// drawn; start-up makes the one manager and shutdown destroys it.

class CEffectMgr {
public:
    // Makes the one manager (false when it exists); DestroyInstance deletes it.
    static bool CreateInstance();
    static void DestroyInstance();

    // Destroys the effects queued for deletion and empties the queue.
    void FlushDeleted();
};

// The one effect manager; null until it is created.
extern CEffectMgr* g_effectMgr;

inline CEffectMgr* InstanceCEffectMgr() { return g_effectMgr; }
