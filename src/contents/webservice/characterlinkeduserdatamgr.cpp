/*
 * Loads and saves the skill use levels of one character, with a second list for the homun skills,
 * as JSON on the web service. Load forgets the former character and queues a request, OnLoaded
 * writes the reply into the client data, and Save sends the lists whose changed key is set.
 * m_loaded joins the steps: it is false from the start of a load until levels have been applied,
 * and Save does nothing while it is false.
 */
#include "contents/webservice/characterlinkeduserdatamgr.h"

#include <json/value.h>

#include "clientdata/clientdata.h"
#include "contents/webservice/asyncworkmgr.h"
#include "contents/webservice/webserviceendpoint.h"
#include "contents/webservice/webservicejson.h"
#include "contents/webservice/webserviceworks.h"
#include "ui/uiwindowmgr.h"

// Keeps both addresses, since Load calls this and then still needs m_loadUrl.
void CCharacterLinkedUserDataMgr::Forget() {
    m_loadedAccountId = 0;
    m_loadedCharId = 0;
    m_loadedWorldName = "unknown";
    m_loaded = false;
}

void CCharacterLinkedUserDataMgr::Init() {
    Forget();
    const std::optional<std::string> endpoint = ChooseWebServiceEndpoint();
    // Two cases differ here: no endpoint at all keeps the addresses as they were, while an empty
    // endpoint empties them. Without the second test an empty endpoint would give the bare path
    // "/charconfig/save".
    if (!endpoint) return;
    m_saveUrl = endpoint->empty() ? std::string() : *endpoint + "/charconfig/save";
    m_loadUrl = endpoint->empty() ? std::string() : *endpoint + "/charconfig/load";
}

void CCharacterLinkedUserDataMgr::Load(uint32_t accountId, uint32_t charId, const std::string& worldName) {
    // Returns before Forget, so a call with a zero id leaves the loaded character as it is.
    if (accountId == 0 || charId == 0) return;
    // A new character's load: until its reply is applied nothing is saved,
    // so the last character's levels never land under this one.
    Forget();
    CClientData* data = InstanceCClientData();
    if (CAsyncWorkMgr* work = InstanceCAsyncWorkMgr())
        work->RequestCharacterLinkedUserDataLoad(accountId, charId, worldName, m_loadUrl,
                                                 webservice::WebAuthToken(data));
}

void CCharacterLinkedUserDataMgr::OnLoaded(bool result, uint32_t accountId, uint32_t charId,
                                           const std::string& worldName, const std::string& reply) {
    // After a failed or unreadable reply the state stays as Forget left it, so Save remains off
    // until another load succeeds.
    if (!result) return;
    Json::Value root;
    if (!webservice::ParseReply(reply, root)) return;
    const int32_t type = webservice::MemberInt(root, "Type", 0);
    if (type == 1) {
        const Json::Value& data = webservice::Member(root, "data");
        ReadUseSkillInfo(data);
        ReadHomunSkillInfo(data);
        m_loaded = true;
    } else if (type == 4) {
        // No levels stored for the character: the older per-computer levels
        // are taken over and sent to the service later.
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->LoadSkillUseLevels();
        // Setting both keys makes Save write both lists, although the player has changed no level
        // since the load.
        if (CClientData* client = InstanceCClientData()) {
            client->SetUserValue(kSkillLevelsChangedKey, 1);
            client->SetUserValue(kHomunSkillLevelsChangedKey, 1);
        }
        m_loaded = true;
    }
    // Recorded for every reply that could be parsed, also for one with another Type. Only m_loaded
    // tells whether Save may run.
    m_loadedAccountId = accountId;
    m_loadedCharId = charId;
    m_loadedWorldName = worldName;
}

void CCharacterLinkedUserDataMgr::ReadUseSkillInfo(const Json::Value& data) {
    CClientData* client = InstanceCClientData();
    const Json::Value& list = webservice::Member(data, "UseSkillInfo");
    if (!client || !list.isArray()) return;
    for (const Json::Value& entry : list) {
        if (!entry.isObject() && !entry.isNull()) continue;
        client->m_skillBundle.SetSkillUseLevel(webservice::MemberInt(entry, "SKID", 0),
                                               webservice::MemberInt(entry, "SKLv", 0));
    }
}

void CCharacterLinkedUserDataMgr::ReadHomunSkillInfo(const Json::Value& data) {
    CClientData* client = InstanceCClientData();
    const Json::Value& list = webservice::Member(data, "HomunSkillInfo");
    if (!client || !list.isArray()) return;
    for (const Json::Value& entry : list) {
        if (!entry.isObject() && !entry.isNull()) continue;
        client->SetHomunSkillUseLevel(webservice::MemberInt(entry, "HomunSKID", 0),
                                      webservice::MemberInt(entry, "HomunSKLv", 0));
    }
}

void CCharacterLinkedUserDataMgr::Save() {
    CClientData* client = InstanceCClientData();
    if (!m_loaded || !client) return;
    Json::Value data;
    if (client->GetUserValue(kSkillLevelsChangedKey) != 0) {
        // Stays null when no skill has a level, and is then stored as a null member. The save
        // still goes out, and ReadUseSkillInfo skips such a member because it is not an array.
        Json::Value levels;
        client->m_skillBundle.ForEachSkill([&](const CSkillInfo& skill) {
            const int32_t level = client->GetSkillUseLevel(skill.id);
            // Skills at level 0 are left out: levels of 5, 0 and 3 give two items.
            if (level != 0) {
                Json::Value item;
                item["SKID"] = skill.id;
                item["SKLv"] = level;
                levels.append(item);
            }
            return true;
        });
        data["UseSkillInfo"] = levels;
    }
    if (client->GetUserValue(kHomunSkillLevelsChangedKey) != 0) {
        Json::Value levels;
        for (const CSkillInfo& skill : client->m_homunSkills) {
            const int32_t level = client->GetHomunSkillUseLevel(skill.id);
            // Same rule as for the character's own skills, with its own member names.
            if (level == 0) continue;
            Json::Value item;
            item["HomunSKID"] = skill.id;
            item["HomunSKLv"] = level;
            levels.append(item);
        }
        data["HomunSkillInfo"] = levels;
    }
    // Data is an object as soon as one changed key was set, even if that list came out empty, so
    // null means that neither was set.
    if (data.isNull()) return;
    Json::Value root;
    root["data"] = data;
    // The ids and world are those recorded with the reply, so the levels go back to the character
    // they were loaded for.
    if (CAsyncWorkMgr* work = InstanceCAsyncWorkMgr())
        work->RequestCharacterLinkedUserDataSave(m_loadedAccountId, m_loadedCharId, m_loadedWorldName, m_saveUrl,
                                                 webservice::WebAuthToken(client), webservice::WriteStyled(root));
}
