// The update and drawing routines of the skill-effect shapes from id 135 on:
// ripples, orbs, boards, sprite copies, arc tubes, sparks and arrows.
#include "effect/effectprim.h"

// Routes a primitive with a skill-effect id to the routines of its shape, one switch for the
// update and one for drawing. Both switches choose by m_primId alone, so a new shape needs a case
// in each switch it uses. The update hands back a bool: 138, 145 and 167 decide it themselves,
// while the other ids give true. Ids 139, 140, 147 and 161 are updated here but have no case in
// the drawing switch, which does nothing for them.
bool CEffectPrim::RunSkillPrimUpdate() {
    switch (m_primId) {
    case 135: ProcessPrim135(); break;
    case 136: ProcessPrim136(); break;
    case 137: ProcessPrim137(); break;
    // This routine's own answer has to reach the caller. With a plain break the function would
    // report true whatever the routine returned; the same holds for 145 and 167.
    case 138: return ProcessPrim138();
    case 139: ProcessPrim139(); break;
    case 140: ProcessPrim140(); break;
    case 141: ProcessPrim141(); break;
    case 142: ProcessPrim142(); break;
    case 143: ProcessPrim143(); break;
    case 144: ProcessPrim144(); break;
    case 145: return ProcessPrim145();
    case 146: ProcessPrim146(); break;
    case 147: ProcessPrim147(); break;
    case 148: ProcessPrim148(); break;
    case 149: ProcessPrim149(); break;
    case 150: ProcessPrim150(); break;
    case 151: ProcessPrim151(); break;
    case 152: ProcessPrim152(); break;
    case 153: ProcessPrim153(); break;
    case 154: ProcessPrim154(); break;
    case 155: ProcessPrim155(); break;
    case 156: ProcessPrim156(); break;
    case 157: ProcessPrim157(); break;
    case 158: ProcessPrim158(); break;
    case 159: ProcessPrim159(); break;
    case 160: ProcessPrim160(); break;
    case 161: ProcessPrim161(); break;
    case 162: ProcessPrim162(); break;
    case 163: ProcessPrim163(); break;
    case 164: ProcessPrim164(); break;
    case 165: ProcessPrim165(); break;
    case 166: ProcessPrim166(); break;
    case 167: return ProcessPrim167();
    case 168: ProcessPrim168(); break;
    case 170: ProcessPrim170(); break;
    case 173: ProcessPrim173(); break;
    default: break;
    }
    // Reached after the updates that return nothing and also for ids without a case, such as 169,
    // so an unknown id gives the same answer as an updated one.
    return true;
}

void CEffectPrim::RunSkillPrimDraw(const C3dMatrix& view) {
    switch (m_primId) {
    case 135: RenderPrim135(view); break;
    case 136: RenderPrim136(view); break;
    case 137: RenderPrim137(view); break;
    case 138: RenderPrim138(view); break;
    case 141: RenderPrim141(view); break;
    case 142: RenderPrim142(view); break;
    case 143: RenderPrim143(view); break;
    case 144: RenderPrim144(view); break;
    case 145: RenderPrim145(view); break;
    case 146: RenderPrim146(view); break;
    case 148: RenderPrim148(view); break;
    case 149: RenderPrim149(view); break;
    case 150: RenderPrim150(view); break;
    case 151: RenderPrim151(view); break;
    case 152: RenderPrim152(view); break;
    case 153: RenderPrim153(view); break;
    case 154: RenderPrim154(view); break;
    // 170 has an update of its own but shares this drawing, so a change to RenderPrim155 shows in
    // both ids.
    case 155:
    case 170: RenderPrim155(view); break;
    case 156: RenderPrim156(view); break;
    case 157: RenderPrim157(view); break;
    case 158: RenderPrim158(view); break;
    case 173: RenderPrim173(view); break;
    case 159: RenderPrim159(view); break;
    case 160: RenderPrim160(view); break;
    case 162: RenderPrim162(view); break;
    case 163: RenderPrim163(view); break;
    case 164: RenderPrim164(view); break;
    case 165: RenderPrim165(view); break;
    case 166: RenderPrim166(view); break;
    case 167: RenderPrim167(view); break;
    case 168: RenderPrim168(view); break;
    default: break;
    }
}
