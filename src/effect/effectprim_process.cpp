// The per-frame update of a primitive: the shared steps around the routine of
// its primitive id, and when the primitive ends.
#include <array>
#include <cstdio>

#include "base/errormsg.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"

namespace {

using PrimIdSet = std::array<bool, CEffectPrim::kPrimIdCount>;

constexpr PrimIdSet MakePrimIdSet(std::initializer_list<int32_t> ids) {
    PrimIdSet set{};
    for (int32_t id : ids) set[static_cast<size_t>(id)] = true;
    return set;
}

// Ids that start every update from the effect's position.
constexpr PrimIdSet kFollowsOwner = MakePrimIdSet({23,  28,  29,  30,  32,  35,  60,  68,  99,  104, 105, 106, 108, 109, 111,
                                           130, 131, 132, 138, 139, 144, 145, 146, 147, 149, 151, 158, 161, 171, 173});
// Ids whose routine's false result ends the primitive at once.
constexpr PrimIdSet kRoutineMayEnd = MakePrimIdSet({0, 1, 2, 5, 6, 7, 21, 22, 32, 138, 145, 167});

bool IsValidPrimId(int32_t id) { return id >= 0 && id < CEffectPrim::kPrimIdCount && id != 83; }

void ReportIllegalPrimId(int32_t id) {
    char text[128];
    std::snprintf(text, sizeof text, "Illegal Effect PrimitiveId %d", id);
    ErrorMsg(text, 0);
}

}  // namespace

bool CEffectPrim::OnProcess() {
    PrefetchImages();
    if (!m_owner) return false;
    const bool valid = IsValidPrimId(m_primId);
    if (valid) {
        const auto at = static_cast<size_t>(m_primId);
        if (kFollowsOwner[at]) FollowOwner();
        const bool keep = RunUpdateRoutine();
        if (kRoutineMayEnd[at] && !keep) return false;
    } else {
        // Every update of its life: a bad id in an effect's data is shown
        // for as long as the primitive runs, then it ends by its life.
        ReportIllegalPrimId(m_primId);
    }
    ++m_frameCounter;
    return m_frameCounter <= m_lifeFrames;
}

bool CEffectPrim::RunUpdateRoutine() {
    switch (m_primId) {
    case 0:
    case 2:
        return ProcessPrim0();
    case 1:
        return ProcessPrim1();
    case 3:
    case 19:
        return ProcessPrim3();
    case 4:
        return ProcessPrim4();
    case 5:
        return ProcessPrim5();
    case 6:
        return ProcessPrim6();
    case 7:
        return ProcessPrim7();
    case 8:
        return ProcessPrim8();
    case 9:
        return ProcessPrim9();
    case 10:
    case 11:
        return ProcessPrim10();
    case 12:
        return ProcessPrim12();
    case 13:
        return ProcessPrim13();
    case 14:
        return ProcessPrim14();
    case 15:
    case 16:
        return ProcessPrim15();
    case 18:
        return ProcessPrim18();
    case 20:
        return ProcessPrim20();
    case 21:
        return ProcessPrim21();
    case 22:
        return ProcessPrim22();
    case 28:
        return ProcessPrim28();
    case 117:
        return ProcessPrim117();
    case 82:
        return ProcessPrim82();
    case 17:  // counts frames only
    default: {
        bool keep = true;
        if (RunImageRecordRoutine(&keep)) return keep;
        return RunRingWallRoutine();
    }
    }
}

bool CEffectPrim::RunRingWallRoutine() {
    // The ring walls' results are never consulted: they end by their life.
    switch (m_primId) {
    case 23: ProcessPrim23(); break;
    case 24: ProcessPrim24(); break;
    case 25: ProcessPrim25(); break;
    case 30: ProcessPrim30(); break;
    case 31: ProcessPrim31(); break;
    case 34: ProcessPrim34(); break;
    case 36: ProcessPrim36(); break;
    case 37: ProcessPrim37(); break;
    case 41: ProcessPrim41(); break;
    case 50: ProcessPrim50(); break;
    case 60:
    case 110: ProcessPrim60(); break;
    case 63: ProcessPrim63(); break;
    case 65: ProcessPrim65(); break;
    case 107: ProcessPrim107(); break;
    case 108: ProcessPrim108(); break;
    case 113: ProcessPrim113(); break;
    case 118: ProcessPrim118(); break;
    case 121: ProcessPrim121(); break;
    case 169: ProcessPrim169(); break;
    default:
        if (RunOwnerEnvelopeUpdate()) break;
        return RunSkillPrimUpdate();  // ids without one count frames only
    }
    return true;
}
