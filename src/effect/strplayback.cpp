/*
 * Passes pool particles to the effect classes and draws them, and picks the full or reduced file
 * from the client's setting.
 */
#include "effect/strplayback.h"

#include "3dlib/view.h"
#include "effect/effectmemorymgr.h"
#include "effect/ez2strparticle.h"
#include "clientdata/clientdata.h"

CEZ2STRParticle* TakeStrParticle(const C3dVector& at, int32_t renderFlags, const std::string& fileName, bool loop) {
    CEZ2STRParticle* particle = AllocEZ2STRParticle(at.x, at.y, at.z, renderFlags);
    if (!particle) return nullptr;
    particle->m_loopForever = loop;
    particle->Load(fileName);
    return particle;
}

void DrawStrParticle(CEZ2STRParticle* particle) {
    const CView* view = particle ? GetEffectView() : nullptr;
    if (!view) return;
    const C3dMatrix camera = view->m_viewMatrix;
    particle->RenderLayers(camera);
}

bool IsMinEffectMode() {
    const CClientData* data = InstanceCClientData();
    // Missing client data counts as off, so the full files are played.
    return data && data->m_minimalEffects == 1;
}

std::string MinEffectFile(const char* fileName) {
    // While the mode is on, "a\\b.str" becomes "mineffect\\a\\b.str".
    return IsMinEffectMode() ? std::string("mineffect\\") + fileName : std::string(fileName);
}
