#include "ui/windows/characterrender.h"

#include "base/luabridge.h"
#include "clientdata/clientdata.h"

CCharacterRender::CCharacterRender(int32_t targetWidth, int32_t targetHeight)
    : m_targetWidth(targetWidth), m_targetHeight(targetHeight) {}

void CCharacterRender::SetRobe(int32_t robe) {
    m_robe = robe;
    const CClientData* data = InstanceCClientData();
    CLuaBridge* bridge = data ? data->GetLuaBridge() : nullptr;
    if (!bridge || !bridge->IsOpen()) return;
    bool helm = false;
    if (bridge->CallTableFunc("TB_Layer_Priority", "IsHelmRobe", "d>b", robe, &helm)) m_robeAsHeadgear = helm ? 1 : 0;
}

void CCharacterRender::RenderForActor(std::vector<std::pair<uint32_t, RenderPrim*>>& pairs, bool, int32_t& drawn) {
    pairs.clear();
    drawn = 0;
}
