#include "contents/quest/vessaquestmgr.h"

#include "base/bytereader.h"
#include "base/bytewriter.h"
#include "clientdata/clientdata.h"
#include "contents/quest/vessaquestrecord.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

std::vector<uint8_t> CVessaQuestMgr::SaveToBuffer() const {
    ByteWriter writer;
    for (int32_t id : m_questList) writer.I32(id);
    return writer.Take();
}

void CVessaQuestMgr::LoadFromBuffer(std::span<const uint8_t> bytes) {
    ByteReader reader(bytes);
    while (reader.Remaining() >= sizeof(int32_t)) m_questList.push_back(reader.I32());
}

std::string CVessaQuestMgr::BuildTargetName(const VessaQuestTarget& target) {
    const CClientData* data = InstanceCClientData();
    return data ? data->GetJobSpriteName(target.monsterId) : std::string();
}

bool CVessaQuestMgr::SetQuestActive(int32_t questId, uint8_t active) {
    auto it = m_quests.find(questId);
    if (it == m_quests.end()) return false;
    it->second.active = active;
    return true;
}

void CVessaQuestMgr::RefreshWindows() {
    constexpr int32_t kQuestWindow = 321;
    constexpr int32_t kReloadMsg = 23;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* quests = windows ? windows->GetWindow(kQuestWindow) : nullptr;
    if (!quests) return;
    quests->Invalidate();
    quests->SendMsg(nullptr, kReloadMsg, 1);
}
