#include "contents/webservice/webserviceworks.h"

#include <cstdio>
#include <utility>

#include "base/luabridge.h"
#include "clientdata/clientdata.h"
#include "contents/webservice/accountlinkeduserdatamgr.h"
#include "contents/webservice/characterlinkeduserdatamgr.h"
#include "contents/webservice/curlmgr.h"
#include "contents/webservice/twitterdatamgr.h"
#include "platform/clock.h"

namespace webservice {

uint64_t RequestKey() { return static_cast<uint64_t>(platform::timeGetTime()); }

std::string IdField(uint32_t id) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%lu", static_cast<unsigned long>(id));
    return buffer;
}

std::string WebAuthToken(const CClientData* data) {
    if (!data) return {};
    return std::string(reinterpret_cast<const char*>(data->m_webToken), sizeof data->m_webToken);
}

PostedForm PostForm(const std::string& url, std::initializer_list<FormField> fields) {
    CCURLPostHander post(url);
    for (const FormField& field : fields) post.AddFormField(field.name, field.value, field.kind);
    PostedForm posted;
    const int32_t code = post.Post();
    posted.completed = code == 0;
    posted.succeeded = post.Succeeded(code);
    if (!posted.completed) return posted;
    posted.status = post.GetResponseCode();
    posted.reply = post.GetReply();
    return posted;
}

}  // namespace webservice

namespace {

// Every linked-settings request is one text form posted to the service; a load also takes the reply.
bool PostLinkedDataForm(const std::string& url, std::initializer_list<webservice::FormField> fields,
                        std::string* reply) {
    const webservice::PostedForm posted = webservice::PostForm(url, fields);
    if (!posted.succeeded) return false;
    if (reply) *reply = CCURLMgr::FromUTF8(posted.reply);
    return true;
}

}  // namespace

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
    m_result = PostLinkedDataForm(
        m_url, {{"AID", webservice::IdField(m_accountId)}, {"WorldName", CCURLMgr::ToUTF8(m_worldName)}}, &m_reply);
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
    m_result = PostLinkedDataForm(m_url,
                                  {{"AID", webservice::IdField(m_accountId)},
                                   {"AuthToken", m_token},
                                   {"WorldName", CCURLMgr::ToUTF8(m_worldName)},
                                   {"data", CCURLMgr::ToUTF8(m_json)}},
                                  nullptr);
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
    m_result = PostLinkedDataForm(m_url,
                                  {{"AID", webservice::IdField(m_accountId)},
                                   {"GID", webservice::IdField(m_charId)},
                                   {"AuthToken", m_token},
                                   {"WorldName", CCURLMgr::ToUTF8(m_worldName)}},
                                  &m_reply);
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
    m_result = PostLinkedDataForm(m_url,
                                  {{"AID", webservice::IdField(m_accountId)},
                                   {"GID", webservice::IdField(m_charId)},
                                   {"AuthToken", m_token},
                                   {"WorldName", CCURLMgr::ToUTF8(m_worldName)},
                                   {"data", CCURLMgr::ToUTF8(m_json)}},
                                  nullptr);
    return false;
}

void CCharacterLinkedUserDataSaveAsyncWork::OnComplete() {
    if (CCharacterLinkedUserDataMgr* mgr = InstanceCCharacterLinkedUserDataMgr()) mgr->OnSaved();
}

// ---------------------------------------------------------------- social posting service

namespace {

std::string TwitterDataUrl(const char* entry) {
    CClientData* data = InstanceCClientData();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    const char* text = nullptr;
    if (lua && lua->Call("GetTableStringValueForC", "ss>s", "TwitterDataUrl", entry, &text) && text) return text;
    return {};
}

}  // namespace

void CTwitterDataMgr::ReadAddresses() {
    if (m_addressesRead) return;
    m_addressesRead = true;
    m_connectAddress = TwitterDataUrl("Auth");
    m_uploadAddress = TwitterDataUrl("Upload");
}

std::string CTwitterDataMgr::GetConnectAddress() {
    ReadAddresses();
    return m_connectAddress;
}

std::string CTwitterDataMgr::GetUploadAddress() {
    ReadAddresses();
    return m_uploadAddress;
}

void CTwitterDataMgr::SetAddresses(const std::string& connect, const std::string& upload) {
    m_addressesRead = true;
    m_connectAddress = connect;
    m_uploadAddress = upload;
}

void CTwitterDataMgr::Send(const std::string& text, const std::string& picturePath) {
    m_queued.push_back({text, picturePath});
}
