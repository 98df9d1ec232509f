#include "contents/quest/vessaquestmgr.h"

#include <algorithm>

#include "base/bytereader.h"
#include "base/bytewriter.h"
#include "base/msgstringtable.h"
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

void CVessaQuestMgr::RemoveQuest(int32_t questId) {
    m_quests.erase(questId);
    std::erase(m_questList, questId);
}

void CVessaQuestMgr::SetQuest(int32_t questId, const VessaQuestRecord& quest) {
    m_quests[questId] = quest;
    if (std::find(m_questList.begin(), m_questList.end(), questId) == m_questList.end())
        m_questList.push_back(questId);
}

std::string CVessaQuestMgr::GetConditionText(uint32_t conditionFlags, int32_t minLevel, int32_t maxLevel) {
    struct ConditionBit {
        int32_t bit, message;
    };
    // The first group's texts lose their last two bytes; the second's are whole.
    static constexpr ConditionBit kKinds[] = {{17, 2263}, {18, 2266}, {19, 2264}, {20, 2265}, {21, 2269},
                                              {22, 2268}, {23, 2267}, {24, 2270}, {25, 2272}, {26, 2271}};
    static constexpr ConditionBit kSizes[] = {{4, 2275},  {5, 2273},  {6, 2274},  {7, 2282},  {8, 2277},
                                              {9, 2279},  {10, 2280}, {11, 2278}, {12, 2281}, {13, 2283},
                                              {14, 2276}, {15, 2285}, {16, 2284}};
    std::string text;
    for (const ConditionBit& kind : kKinds) {
        if ((conditionFlags >> kind.bit & 1u) == 0) continue;
        std::string word = MsgStr(kind.message);
        word.resize(word.size() >= 2 ? word.size() - 2 : 0);
        text += word + " ";
    }
    for (const ConditionBit& size : kSizes)
        if (conditionFlags >> size.bit & 1u) text += std::string(MsgStr(size.message)) + " ";
    const std::string up = "\xa1\xe3", down = "\xa1\xe5";  // the arrows "▲" and "▼" (CP949)
    if (minLevel > 0 && maxLevel == 0)
        text += " Lv." + std::to_string(minLevel) + up;
    else if (minLevel > 0 && maxLevel > minLevel)
        text += " Lv." + std::to_string(minLevel) + "~Lv." + std::to_string(maxLevel);
    else if (minLevel == 0 && maxLevel > 0)
        text += " Lv." + std::to_string(maxLevel) + down;
    return text;
}
