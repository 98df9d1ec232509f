#include "ui/windows/characterrender.h"

#include "clientdata/characterlayers.h"
#include "clientdata/clientdata.h"

CCharacterRender::CCharacterRender(int32_t targetWidth, int32_t targetHeight)
    : m_targetWidth(targetWidth), m_targetHeight(targetHeight) {}

void CCharacterRender::SetRobe(int32_t robe) {
    m_robe = robe;
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    m_robeAsHeadgear = charlayers::IsHelmRobe(*data, robe, m_robeAsHeadgear != 0) ? 1 : 0;
}

void CCharacterRender::RenderForActor(std::vector<std::pair<uint32_t, RenderPrim*>>& pairs, bool, int32_t& drawn) {
    pairs.clear();
    drawn = 0;
}
