#include "effect/ez2strparticle.h"

#include <algorithm>

CEZ2STRParticle::~CEZ2STRParticle() { ReleaseResources(); }

void CEZ2STRParticle::Reset() {
    CParticle::Reset();
    ReleaseResources();
    std::fill(std::begin(m_layerState), std::end(m_layerState), EZ2STRLayerState{});
    m_finishedLayers = 0;
    m_finishCount = 0;
    std::fill(std::begin(m_layerShown), std::end(m_layerShown), false);
    std::fill(std::begin(m_keyIndex), std::end(m_keyIndex), 0);
    m_anchor[0] = m_anchor[1] = 0.0f;
    m_frameCounter = 0;
    m_loopForever = false;
    m_endCountdownArmed = false;
    m_endCountdown = 0;
    m_repeatsLeft = 0;
    m_startDelay = 0;
    m_rotationDeg = 0.0f;
    m_scaleFactor = 1.0f;
    m_alphaFactor = 1.0f;
    m_adjustSizeWhenShrink = false;
    m_ownerActorId = 0;
}

void CEZ2STRParticle::ReleaseResources() {
    if (m_strRes) m_strRes->Release();
    m_strRes = nullptr;
    m_strAnim = nullptr;
}
