#pragma once
// The effect manager, as far as the renderer needs it: effects deleted during
// a frame are destroyed only after the frame's primitives were drawn.

class CEffectMgr {
public:
    // Destroys the effects queued for deletion and empties the queue.
    void FlushDeleted();
};

// The one effect manager; null until it is created.
extern CEffectMgr* g_effectMgr;
