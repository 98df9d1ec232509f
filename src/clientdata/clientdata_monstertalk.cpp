// The monster skill-action and talk tables, the monster sprite file names and
// the test for monster actors.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "actor/gameactor.h"
#include "base/random.h"
#include "base/xmlnode.h"
#include "clientdata/clientdata.h"
#include "clientdata/talktransform.h"
#include "resource/resmgr.h"
#include "ui/uiwindowmgr.h"

namespace {

// Looks up monster skill actions and talk lines in the XML startup tables, builds monster sprite
// file names and recognises monster actors by job number. Both table lookups walk down by child
// name, with names going through TalkTableName, and a missing level ends the walk without a
// result. The talk lookup gathers the matching lines, draws one at random and passes it to
// ComposeTalkLine together with the caller's buffer.
constexpr const char* kMonsterTalkSituations[] = {"attack", "castskill", "useskill", "skillattacked",
                                                  "hp50",   "hp25",      "dead"};
// "에러발생. 클라이언트 담당자 에게 에러 사실을 통보 하세요. 위치 - CPlayer :: GetMonsterSkillInfo"
constexpr const char* kMonsterSkillError =
    "\xbf\xa1\xb7\xaf\xb9\xdf\xbb\xfd. \xc5\xac\xb6\xf3\xc0\xcc\xbe\xf0\xc6\xae \xb4\xe3\xb4\xe7\xc0\xda "
    "\xbf\xa1\xb0\xd4 \xbf\xa1\xb7\xaf \xbb\xe7\xbd\xc7\xc0\xbb \xc5\xeb\xba\xb8 \xc7\xcf\xbc\xbc\xbf\xe4. "
    "\xc0\xa7\xc4\xa1 - CPlayer :: GetMonsterSkillInfo";
// "action 또는 loopType 이 존재하지 않음."
constexpr const char* kMonsterSkillMissing =
    "action \xb6\xc7\xb4\xc2 loopType \xc0\xcc \xc1\xb8\xc0\xe7\xc7\xcf\xc1\xf6 \xbe\xca\xc0\xbd.";
// "메시지"
constexpr const char* kMonsterMessageCaption = "\xb8\xde\xbd\xc3\xc1\xf6";
// "몬스터\"
constexpr const char* kMonsterFolder = "\xb8\xf3\xbd\xba\xc5\xcd\\";

// Only the bytes A to Z change; other bytes stay as they are, and a null name becomes an empty
// string.
std::string LowerCasedMonsterName(const char* text) {
    std::string lowered = text != nullptr ? text : "";
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

// Lets null through, so a chain of lookups needs a single test at its end instead of one per
// level.
CXmlNode* TalkChild(CXmlNode* node, const std::string& name) {
    return node != nullptr ? node->FirstChild(TalkTableName(name).c_str()) : nullptr;
}

// An empty result means that the resource manager does not know the name or does not exist yet.
std::string MonsterFileIfExists(const std::string& name) {
    CResMgr* resources = InstanceCResMgr();
    return resources != nullptr && resources->IsExistString(name) ? name : std::string();
}

}  // namespace

// An action of -1 means that no entry was found. In that case loopType is not written, so callers
// look at action first.
void CClientData::GetMonsterSkillInfo(const char* spriteName, int32_t skillId, int32_t* action, int32_t* loopType) {
    if (action == nullptr || loopType == nullptr) return;
    *action = -1;
    CXmlNode* table = TalkChild(&m_startupTables.monsterSkill, "Monster_Action_Table");
    CXmlNode* monster = TalkChild(table, LowerCasedMonsterName(spriteName));
    // Skill names carry a leading underscore in this table: skill 28 is looked up as "_28". The
    // talk table below uses the bare number.
    CXmlNode* skill = TalkChild(monster, "_" + std::to_string(skillId));
    if (skill == nullptr) return;
    CXmlNode* actionNode = TalkChild(skill, "action");
    CXmlNode* loopNode = TalkChild(skill, "loopType");
    if (actionNode == nullptr || loopNode == nullptr) {
        // Accounts with privilege 1 see the two error boxes and get 0 for both values; for other
        // accounts action keeps its -1.
        if (HasAccountPrivilege(1)) {
            *action = 0;
            *loopType = 0;
            if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
                windows->ShowModalMessageBox(kMonsterSkillError, 1, 1, 0, 0, kMonsterMessageCaption, 280, 120, 0);
                windows->ShowModalMessageBox(kMonsterSkillMissing, 1, 1, 0, 0, kMonsterMessageCaption, 280, 120, 0);
            }
        }
        return;
    }
    *action = DecimalTextToInt(TalkTableName(actionNode->GetText()).c_str());
    *loopType = DecimalTextToInt(TalkTableName(loopNode->GetText()).c_str());
}

void CClientData::GetMonsterTalk(int32_t job, int32_t situation, int32_t skillId, char* out, int32_t actorId) {
    if (out == nullptr) return;
    out[0] = '\0';
    // The situation indexes kMonsterTalkSituations, which runs from 0 ("attack") to 6 ("dead"), so
    // this test must follow the array's size.
    if (situation < 0 || situation > 6) return;
    CXmlNode* table = TalkChild(&m_startupTables.monsterTalk, "enemy_monster_talk_table");
    CXmlNode* monster = TalkChild(table, LowerCasedMonsterName(LookupJobSpriteName(job, -1)));
    const std::string situationName = TalkTableName(kMonsterTalkSituations[situation]);
    CXmlNode* first = monster != nullptr ? monster->FirstChild(situationName.c_str()) : nullptr;
    if (first == nullptr) return;

    std::vector<CXmlNode*> alternatives;
    // Situations 1 to 3 (castskill, useskill, skillattacked) keep their lines per skill, as
    // children of the first situation node. The others simply repeat the situation node, so its
    // siblings are the alternatives.
    if (situation >= 1 && situation <= 3) {
        const std::string skillName = TalkTableName(std::to_string(skillId));
        for (CXmlNode* node = first->FirstChild(skillName.c_str()); node != nullptr;
             node = node->NextSibling(skillName.c_str()))
            alternatives.push_back(node);
    } else {
        for (CXmlNode* node = first; node != nullptr; node = node->NextSibling(situationName.c_str()))
            alternatives.push_back(node);
    }
    if (alternatives.empty()) return;
    // The empty test above keeps this from dividing by zero. With 3 alternatives, a draw of 7
    // picks index 1.
    const size_t pick = static_cast<size_t>(ClientRand()) % alternatives.size();
    const std::string text = TalkTableName(alternatives[pick]->GetText());
    // The buffer starts zeroed and the copy stops one byte short of its size, so a longer text is
    // cut and still ends in a zero byte.
    char buffer[kTalkBufferSize] = {};
    std::memcpy(buffer, text.data(), std::min(text.size(), kTalkBufferSize - 1));
    ComposeTalkLine(buffer, out, actorId, false);
}

void CClientData::GetMonsterActName(std::string& out, int32_t job) const {
    out = MonsterFileIfExists(kMonsterFolder + std::string(LookupJobSpriteName(job, -1)) + ".act");
}

void CClientData::GetMonsterSprName(std::string& out, int32_t job) const {
    out = MonsterFileIfExists(kMonsterFolder + std::string(LookupJobSpriteName(job, -1)) + ".spr");
}

// Both ranges include their ends: job 3998 is a monster, while 3999 and 20020 are not.
bool CClientData::IsMonsterActor(const CGameActor* actor) {
    if (actor == nullptr) return false;
    const int32_t job = actor->GetJob();
    return (job >= 1001 && job <= 3998) || (job >= 20021 && job <= 31999);
}
