// The dispatch of the fixed-orientation shapes (walls, bands, bolts, boxes,
// tubes, fins, ground decals) by primitive id, and of the envelopes of the
// records that stay at their owner.
#include "effect/effectprim.h"

// Two switches on m_primId pick the shape's draw method and its per-step update, and each returns
// whether the id had a case here. The two lists differ: 55 is drawn here but updated through
// RunImageRecordRoutine, while 26 is updated here and has no draw case in this switch. An id's
// draw and update must therefore be looked up separately.
bool CEffectPrim::RunBandShapeDraw(const C3dMatrix& view) {
    switch (m_primId) {
    case 74: RenderPrim74(view); break;
    case 34: RenderPrim34(view); break;
    case 105: RenderPrim105(view); break;
    case 106: RenderPrim106(view); break;
    case 98: RenderPrim98(view); break;
    case 48: RenderPrim48(view); break;
    case 55: RenderPrim55(view); break;
    case 56: RenderPrim56(view); break;
    case 132: RenderPrim132(view); break;
    case 129: RenderPrim129(view); break;
    case 66: RenderPrim66(view); break;
    case 78: RenderPrim78(view); break;
    case 89: RenderPrim89(view); break;
    case 101: RenderPrim101(view); break;
    case 102: RenderPrim102(view); break;
    case 43: RenderPrim43(view); break;
    case 44: RenderPrim44(view); break;
    case 103: RenderPrim103(view); break;
    // These three share one drawing but not one update: RunImageRecordRoutine steps each through
    // its own method, so a change to RenderPrim119 has to suit the records that all three leave
    // behind.
    case 119:
    case 122:
    case 125: RenderPrim119(view); break;
    case 86:
    case 92: RenderPrim86(view); break;
    case 126: RenderPrim126(view); break;
    case 37: RenderPrim37(view); break;
    case 90: RenderPrim90(view); break;
    case 64: RenderPrim64(view); break;
    case 114: RenderPrim114(view); break;
    case 104: RenderPrim104(view); break;
    case 61: RenderPrim61(view); break;
    case 121: RenderPrim121(view); break;
    case 73: RenderPrim73(view); break;
    // 77 and 91 look alike only when drawn; RunOwnerEnvelopeUpdate moves them by separate methods.
    case 77:
    case 91: RenderPrim77(view); break;
    case 62: RenderPrim62(view); break;
    case 93: RenderPrim93(view); break;
    case 76: RenderPrim76(view); break;
    case 70: RenderPrim70(view); break;
    case 100: RenderPrim100(view); break;
    case 38: RenderPrim38(view); break;
    case 69: RenderPrim69(view); break;
    case 79: RenderPrim79(view); break;
    case 75: RenderPrim75(view); break;
    case 81: RenderPrim81(view); break;
    case 112: RenderPrim112(view); break;
    case 120: RenderPrim120(view); break;
    // No draw method has run at this point, so the caller can still offer the id to another
    // dispatch, such as RunImageQuadDrawRoutine, which shares no id with this switch.
    default: return false;
    }
    return true;
}

// Unlike RunImageRecordRoutine, this neither makes the pending launches nor reports whether to
// keep the primitive. The two switches have no id in common; an id listed in both would be stepped
// twice if a caller ran both.
bool CEffectPrim::RunOwnerEnvelopeUpdate() {
    switch (m_primId) {
    case 26: ProcessPrim26(); break;
    case 39: ProcessPrim39(); break;
    case 44: ProcessPrim44(); break;
    case 48: ProcessPrim48(); break;
    case 61: ProcessPrim61(); break;
    case 62: ProcessPrim62(); break;
    case 64: ProcessPrim64(); break;
    case 67: ProcessPrim67(); break;
    case 69: ProcessPrim69(); break;
    case 73: ProcessPrim73(); break;
    case 74: ProcessPrim74(); break;
    case 75: ProcessPrim75(); break;
    case 76: ProcessPrim76(); break;
    case 77: ProcessPrim77(); break;
    case 79: ProcessPrim79(); break;
    case 81: ProcessPrim81(); break;
    case 88: ProcessPrim88(); break;
    case 89: ProcessPrim89(); break;
    case 91: ProcessPrim91(); break;
    case 93: ProcessPrim93(); break;
    case 98: ProcessPrim98(); break;
    case 103: ProcessPrim103(); break;
    case 104: ProcessPrim104(); break;
    case 105: ProcessPrim105(); break;
    case 106: ProcessPrim106(); break;
    case 112: ProcessPrim112(); break;
    case 114: ProcessPrim114(); break;
    case 132: ProcessPrim132(); break;
    case 57: ProcessPrim57(); break;
    case 66: ProcessPrim66(); break;
    case 129: ProcessPrim129(); break;
    case 70: ProcessPrim70(); break;
    case 100: ProcessPrim100(); break;
    case 101: ProcessPrim101(); break;
    case 102: ProcessPrim102(); break;
    // False means only that the id has no case here, and no record was touched.
    default: return false;
    }
    return true;
}
