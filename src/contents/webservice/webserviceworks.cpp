#include "contents/webservice/webserviceworks.h"

#include <cstdio>

#include "contents/webservice/accountlinkeduserdatamgr.h"
#include "contents/webservice/characterlinkeduserdatamgr.h"
#include "contents/webservice/curlmgr.h"
#include "contents/webservice/curlposthander.h"
#include "platform/clock.h"

namespace webservice {

uint64_t RequestKey() { return static_cast<uint64_t>(platform::timeGetTime()); }

std::string IdField(uint32_t id) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%lu", static_cast<unsigned long>(id));
    return buffer;
}

}  // namespace webservice

// ---- account-linked settings ----

void CAccountLinkedUserDataLoadAsyncWork::Fill(uint32_t accountId, std::string worldName, std::string url) {
    Key = webservice::RequestKey();
    m_accountId = accountId;
    m_worldName = std::move(worldName);
    m_url = std::move(url);
    m_reply.clear();
    m_result = false;
}

bool CAccountLinkedUserDataLoadAsyncWork::Run() {
    CCURLPostHander post(m_url);
    post.AddFormField("AID", webservice::IdField(m_accountId), CCURLPostHander::kFieldText);
    post.AddFormField("WorldName", CCURLMgr::ToUTF8(m_worldName), CCURLPostHander::kFieldText);
    const int32_t code = post.Post();
    if (post.Succeeded(code)) {
        m_reply = CCURLMgr::FromUTF8(post.GetReply());
        m_result = true;
    }
    return false;
}

void CAccountLinkedUserDataLoadAsyncWork::OnComplete() {
    if (CAccountLinkedUserDataMgr* mgr = InstanceCAccountLinkedUserDataMgr())
        mgr->OnLoaded(m_result, m_accountId, m_worldName, m_reply);
}

void CAccountLinkedUserDataSaveAsyncWork::Fill(uint32_t accountId, std::string worldName, std::string url,
                                               std::string token, std::string json) {
    Key = webservice::RequestKey();
    m_accountId = accountId;
    m_worldName = std::move(worldName);
    m_url = std::move(url);
    m_token = std::move(token);
    m_json = std::move(json);
    m_result = false;
}

bool CAccountLinkedUserDataSaveAsyncWork::Run() {
    CCURLPostHander post(m_url);
    post.AddFormField("AID", webservice::IdField(m_accountId), CCURLPostHander::kFieldText);
    post.AddFormField("AuthToken", m_token, CCURLPostHander::kFieldText);
    post.AddFormField("WorldName", CCURLMgr::ToUTF8(m_worldName), CCURLPostHander::kFieldText);
    post.AddFormField("data", CCURLMgr::ToUTF8(m_json), CCURLPostHander::kFieldText);
    m_result = post.Succeeded(post.Post());
    return false;
}

void CAccountLinkedUserDataSaveAsyncWork::OnComplete() {
    if (CAccountLinkedUserDataMgr* mgr = InstanceCAccountLinkedUserDataMgr()) mgr->OnSaved();
}

// ---- character-linked settings ----

void CCharacterLinkedUserDataLoadAsyncWork::Fill(uint32_t accountId, uint32_t charId, std::string worldName,
                                                 std::string url, std::string token) {
    Key = webservice::RequestKey();
    m_accountId = accountId;
    m_charId = charId;
    m_worldName = std::move(worldName);
    m_url = std::move(url);
    m_token = std::move(token);
    m_reply.clear();
    m_result = false;
}

bool CCharacterLinkedUserDataLoadAsyncWork::Run() {
    CCURLPostHander post(m_url);
    post.AddFormField("AID", webservice::IdField(m_accountId), CCURLPostHander::kFieldText);
    post.AddFormField("GID", webservice::IdField(m_charId), CCURLPostHander::kFieldText);
    post.AddFormField("AuthToken", m_token, CCURLPostHander::kFieldText);
    post.AddFormField("WorldName", CCURLMgr::ToUTF8(m_worldName), CCURLPostHander::kFieldText);
    const int32_t code = post.Post();
    if (post.Succeeded(code)) {
        m_reply = CCURLMgr::FromUTF8(post.GetReply());
        m_result = true;
    }
    return false;
}

void CCharacterLinkedUserDataLoadAsyncWork::OnComplete() {
    if (CCharacterLinkedUserDataMgr* mgr = InstanceCCharacterLinkedUserDataMgr())
        mgr->OnLoaded(m_result, m_accountId, m_charId, m_worldName, m_reply);
}

void CCharacterLinkedUserDataSaveAsyncWork::Fill(uint32_t accountId, uint32_t charId, std::string worldName,
                                                 std::string url, std::string token, std::string json) {
    Key = webservice::RequestKey();
    m_accountId = accountId;
    m_charId = charId;
    m_worldName = std::move(worldName);
    m_url = std::move(url);
    m_token = std::move(token);
    m_json = std::move(json);
    m_result = false;
}

bool CCharacterLinkedUserDataSaveAsyncWork::Run() {
    CCURLPostHander post(m_url);
    post.AddFormField("AID", webservice::IdField(m_accountId), CCURLPostHander::kFieldText);
    post.AddFormField("GID", webservice::IdField(m_charId), CCURLPostHander::kFieldText);
    post.AddFormField("AuthToken", m_token, CCURLPostHander::kFieldText);
    post.AddFormField("WorldName", CCURLMgr::ToUTF8(m_worldName), CCURLPostHander::kFieldText);
    post.AddFormField("data", CCURLMgr::ToUTF8(m_json), CCURLPostHander::kFieldText);
    m_result = post.Succeeded(post.Post());
    return false;
}

void CCharacterLinkedUserDataSaveAsyncWork::OnComplete() {
    if (CCharacterLinkedUserDataMgr* mgr = InstanceCCharacterLinkedUserDataMgr()) mgr->OnSaved();
}
