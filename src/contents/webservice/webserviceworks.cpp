/*
 * Carries requests from the game to its web services and the replies back. A manager gathers the
 * player's ids, the web token and an address and hands them to the async work manager; a work
 * keeps its own copies in Fill, and its Run posts them through PostForm. OnComplete then looks its
 * receiver up again, so a reply whose receiver has gone is dropped. The party-finder manager, in
 * the last part, reads a reply completely before it changes its list, its recruiting flag or the
 * board.
 */
#include "contents/webservice/webserviceworks.h"

#include <cstdio>
#include <new>
#include <utility>

#include <json/value.h>

#include "app/modemgr.h"
#include "base/luabridge.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/webservice/accountlinkeduserdatamgr.h"
#include "contents/webservice/adventureragencymgr.h"
#include "contents/webservice/asyncworkmgr.h"
#include "contents/webservice/characterlinkeduserdatamgr.h"
#include "contents/webservice/curlmgr.h"
#include "contents/webservice/mcstoreinfobackup.h"
#include "contents/webservice/otherasyncworks.h"
#include "contents/webservice/twitterdatamgr.h"
#include "contents/webservice/webserviceendpoint.h"
#include "contents/webservice/webservicejson.h"
#include "platform/clock.h"
#include "platform/path.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiadvenpartyboardwnd.h"

namespace webservice {

// Each Fill stamps its work with this clock value as the Key. Requests made within one tick get
// the same key, so it does not tell two requests apart by itself.
uint64_t RequestKey() { return static_cast<uint64_t>(platform::timeGetTime()); }

std::string IdField(uint32_t id) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%lu", static_cast<unsigned long>(id));
    return buffer;
}

std::string ShortNumberField(int32_t value) {
    // Room for nine characters and the closing zero: 999 goes out whole, while snprintf would cut
    // 1234567890 to 123456789. Ids need IdField, which has room for their ten digits.
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return buffer;
}

std::string WebAuthToken(const CClientData* data) {
    if (!data) return {};
    // The length is the size of the whole field, not the distance to a first zero byte, so zero
    // bytes in the field stay part of the token. Code that treats the result as a C string could
    // see a shorter one.
    return std::string(reinterpret_cast<const char*>(data->m_webToken), sizeof data->m_webToken);
}

// The works here reach the network through this one function. It waits until the transfer has
// ended, which is why it is called from Run on the worker thread and not from Fill or OnComplete.
PostedForm PostForm(const std::string& url, const std::vector<FormField>& fields) {
    CCURLPostHander post(url);
    for (const FormField& field : fields) post.AddFormField(field.name, field.value, field.kind);
    PostedForm posted;
    const int32_t code = post.Post();
    posted.completed = code == 0;
    // Status and reply are taken only from a completed transfer, so a caller must look at
    // `completed` before it relies on them.
    if (!posted.completed) return posted;
    posted.status = post.GetResponseCode();
    posted.reply = post.GetReply();
    return posted;
}

}  // namespace webservice

namespace {

// Every linked-settings request is one text form posted to the service; a load also takes the reply.
// A completed transfer is a done request whatever its status: the reply
// decides (a page that is no JSON is ignored by the manager).
bool PostLinkedDataForm(const std::string& url, const std::vector<webservice::FormField>& fields,
                        std::string* reply) {
    const webservice::PostedForm posted = webservice::PostForm(url, fields);
    if (!posted.completed) return false;
    // Saves pass null, so the service's answer to them is not looked at. After a failed transfer
    // the caller's string stays as FillRequest left it, empty.
    if (reply) *reply = CCURLMgr::FromUTF8(posted.reply);
    return true;
}

}  // namespace

// ---- what the player data works share ----

void CUserDataAsyncWork::FillRequest(uint32_t accountId, uint32_t charId, std::string worldName, std::string url,
                                     std::string token, std::string json) {
    // Values a request has no use for arrive as zero or empty: the account-linked load passes
    // character id 0 and an empty token, and its Run posts neither.
    Key = webservice::RequestKey();
    m_accountId = accountId;
    m_charId = charId;
    m_worldName = std::move(worldName);
    m_url = std::move(url);
    m_token = std::move(token);
    m_json = std::move(json);
    // Needed when a work object is filled again: PostLinkedDataForm leaves the reply alone on a
    // failed transfer, so an earlier reply would otherwise reach OnComplete.
    m_reply.clear();
    m_result = false;
}

// ---- account-linked settings ----

void CAccountLinkedUserDataLoadAsyncWork::Fill(uint32_t accountId, std::string worldName, std::string url) {
    FillRequest(accountId, 0, std::move(worldName), std::move(url), {}, {});
}

bool CAccountLinkedUserDataLoadAsyncWork::Run() {
    m_result = PostLinkedDataForm(
        m_url, {{"AID", webservice::IdField(m_accountId)}, {"WorldName", CCURLMgr::ToUTF8(m_worldName)}}, &m_reply);
    // The outcome travels in m_result, not in the return value: Run gives false after a good
    // transfer as well as after a failed one, here and in the other works below.
    return false;
}

void CAccountLinkedUserDataLoadAsyncWork::OnComplete() {
    // The account and world come from the work's own copies, as the client data may have changed
    // while the request ran.
    if (CAccountLinkedUserDataMgr* mgr = InstanceCAccountLinkedUserDataMgr())
        mgr->OnLoaded(m_result, m_accountId, m_worldName, m_reply);
}

void CAccountLinkedUserDataSaveAsyncWork::Fill(uint32_t accountId, std::string worldName, std::string url,
                                               std::string token, std::string json) {
    FillRequest(accountId, 0, std::move(worldName), std::move(url), std::move(token), std::move(json));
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
    FillRequest(accountId, charId, std::move(worldName), std::move(url), std::move(token), {});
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
    FillRequest(accountId, charId, std::move(worldName), std::move(url), std::move(token), std::move(json));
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

CTwitterDataMgr* g_twitterDataMgr = nullptr;

constexpr int32_t kPostSentMsg = 3240;
constexpr int32_t kPostFailedMsg = 3478;
constexpr uint32_t kPostResultColour = 0xFF;

// One entry of the scripts' "TwitterDataUrl" table; false when the script
// gives none.
bool ReadTwitterDataUrl(const char* entry, std::string& out) {
    // No client data, no script bridge, a failed call and a null text all end in false with `out`
    // untouched. In the call format the two letters before the > are the table and entry names
    // going in, and the one after it is the text coming back.
    CClientData* data = InstanceCClientData();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    const char* text = nullptr;
    if (!lua || !lua->Call("GetTableStringValueForC", "ss>s", "TwitterDataUrl", entry, &text) || !text) return false;
    out = text;
    return true;
}

}  // namespace

// A constructor has no return value, so Init's result is kept for CreateInstance to check.
CTwitterDataMgr::CTwitterDataMgr() { m_created = Init(); }

bool CTwitterDataMgr::CreateInstance() {
    if (g_twitterDataMgr) return false;
    auto* mgr = new (std::nothrow) CTwitterDataMgr();
    // A manager without its addresses is deleted before it is published, so Instance() does not
    // give out one whose Init failed. Deleting null, after a failed allocation, does nothing.
    if (!mgr || !mgr->m_created) {
        delete mgr;
        return false;
    }
    g_twitterDataMgr = mgr;
    return true;
}

void CTwitterDataMgr::DestroyInstance() {
    CTwitterDataMgr* mgr = g_twitterDataMgr;
    // The global is cleared before the deletion, so Instance() already gives null while the
    // destructor runs, and uploads that complete later find no manager. A second call deletes null
    // and does nothing.
    g_twitterDataMgr = nullptr;
    delete mgr;
}

CTwitterDataMgr* CTwitterDataMgr::Instance() { return g_twitterDataMgr; }

bool CTwitterDataMgr::Init() {
    m_uploadUrl.clear();
    m_authUrl.clear();
    // The && stops at the first failure: without an upload address the sign-in address is not
    // looked up and stays empty.
    return ReadTwitterDataUrl("Upload", m_uploadUrl) && ReadTwitterDataUrl("Auth", m_authUrl);
}

void CTwitterDataMgr::SetAddresses(const std::string& auth, const std::string& upload) {
    m_authUrl = auth;
    m_uploadUrl = upload;
}

void CTwitterDataMgr::Send(const std::string& text, const std::string& picturePath) {
    CAsyncWorkMgr* works = InstanceCAsyncWorkMgr();
    const CClientData* data = InstanceCClientData();
    // Without the work manager or the client data the post is dropped with no chat line, as no
    // work is queued that could reach OnSent.
    if (!works || !data) return;
    works->RequestTwitterDataSend(data->m_accountId, webservice::WebAuthToken(data), m_uploadUrl, text, picturePath);
}

void CTwitterDataMgr::OnSent(bool result) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(result ? kPostSentMsg : kPostFailedMsg)),
                         kPostResultColour, 0);
}

// ---------------------------------------------------------------- merchant-store, social-post and party-finder works

// Every work counts a completed transfer as success, whatever the status
// the service answers; the completion reads the reply.

// ---- social posting ----

void CTwitterDataSendAsyncWork::Fill(uint32_t accountId, std::string token, std::string url, std::string text,
                                     std::string imagePath) {
    Key = webservice::RequestKey();
    m_accountId = accountId;
    m_token = std::move(token);
    m_url = std::move(url);
    m_text = std::move(text);
    m_imagePath = std::move(imagePath);
    // The picture is a data path: its file on disk is found here, on the main
    // thread, as the path layer's cache is the main thread's.
    m_hostPath = platform::ResolveDataPath(m_imagePath);
    // Run's early return on a missing picture relies on this: it leaves m_result alone, so
    // OnComplete then reports a failure.
    m_result = false;
}

bool CTwitterDataSendAsyncWork::Run() {
    // A picture that is not there fails the post without a transfer.
    if (m_hostPath.empty()) return false;
    // The reply is not read: the service's answer does not change the outcome.
    // The picture goes by its resolved host path, already in the file
    // system's own encoding (converting it again would break a non-ASCII name).
    const webservice::PostedForm posted =
        webservice::PostForm(m_url, {{"image", m_hostPath, CCURLPostHander::kFieldFile},
                                     {"tweet", CCURLMgr::ToUTF8(m_text)},
                                     {"AID", webservice::IdField(m_accountId)},
                                     {"AuthToken", m_token},
                                     {"submit", "submit"}});
    m_result = posted.completed;
    return false;
}

void CTwitterDataSendAsyncWork::OnComplete() {
    if (CTwitterDataMgr* twitter = InstanceCTwitterDataMgr()) twitter->OnSent(m_result);
}

// ---- merchant-store backup ----

namespace {

// The backup lives and dies with the client data, so it is looked up at completion rather than
// remembered in the work; null drops the reply.
CMCStoreInfoBackup* StoreBackupOfClient() {
    CClientData* data = InstanceCClientData();
    return data ? data->m_storeBackup.get() : nullptr;
}

}  // namespace

void CMCStoreInfoBackupLoadAsyncWork::Fill(std::string url, uint32_t accountId, uint32_t charId, std::string worldName,
                                           std::string token, int32_t shopKind) {
    FillRequest(accountId, charId, std::move(worldName), std::move(url), std::move(token), {});
    // FillRequest knows nothing of the shop kind, so it is set here; Run sends it as the Type
    // field, 0 for a selling shop and 1 for a buying one.
    m_shopKind = shopKind;
}

bool CMCStoreInfoBackupLoadAsyncWork::Run() {
    const webservice::PostedForm posted = webservice::PostForm(m_url, {{"AID", webservice::IdField(m_accountId)},
                                                                       {"GID", webservice::IdField(m_charId)},
                                                                       {"AuthToken", m_token},
                                                                       {"Type", std::to_string(m_shopKind)},
                                                                       {"WorldName", CCURLMgr::ToUTF8(m_worldName)}});
    m_result = posted.completed;
    m_reply = m_result ? CCURLMgr::FromUTF8(posted.reply) : std::string();
    return false;
}

void CMCStoreInfoBackupLoadAsyncWork::OnComplete() {
    if (CMCStoreInfoBackup* backup = StoreBackupOfClient()) backup->OnLoaded(m_result, m_reply);
}

void CMCStoreInfoBackupSaveAsyncWork::Fill(std::string url, uint32_t accountId, uint32_t charId, std::string worldName,
                                           std::string token, std::string json, int32_t shopKind) {
    FillRequest(accountId, charId, std::move(worldName), std::move(url), std::move(token), std::move(json));
    m_shopKind = shopKind;
}

bool CMCStoreInfoBackupSaveAsyncWork::Run() {
    const webservice::PostedForm posted = webservice::PostForm(m_url, {{"AID", webservice::IdField(m_accountId)},
                                                                       {"GID", webservice::IdField(m_charId)},
                                                                       {"AuthToken", m_token},
                                                                       {"WorldName", CCURLMgr::ToUTF8(m_worldName)},
                                                                       {"Type", std::to_string(m_shopKind)},
                                                                       {"data", CCURLMgr::ToUTF8(m_json)}});
    m_result = posted.completed;
    m_reply = CCURLMgr::FromUTF8(posted.reply);
    return false;
}

void CMCStoreInfoBackupSaveAsyncWork::OnComplete() {
    // The kind comes from the work's own copy, as the backup may have turned to another kind while
    // the save ran.
    if (CMCStoreInfoBackup* backup = StoreBackupOfClient()) backup->OnSaved(m_result, m_reply, m_shopKind);
}

// ---- party finder ----

void CAgencyAsyncWork::Start(AgencyRequest request) {
    // The party finder's counterpart of FillRequest. Each finder Fill calls it before storing its
    // own fields, and the reset keeps an old outcome out of a work that is filled again.
    Key = webservice::RequestKey();
    m_request = std::move(request);
    m_reply.clear();
    m_result = false;
}

void CAgencyAsyncWork::PostFields(const std::vector<webservice::FormField>& fields) {
    // The board's service says "refused" in its reply, not in the status: any
    // completed transfer hands its reply on to be read.
    const webservice::PostedForm posted = webservice::PostForm(m_request.url, fields);
    m_result = posted.completed;
    m_reply = m_result ? CCURLMgr::FromUTF8(posted.reply) : std::string();
}

namespace {

const char* AgencyFlagField(bool on) { return on ? "1" : "0"; }

CAdventurerAgencyMgr* AgencyMgrOfWorks() { return InstanceCAdventurerAgencyMgr(); }

}  // namespace

void CRegisterPartyAsyncWork::Fill(AgencyRequest request, CAdvenPartyInfo party, std::string charName) {
    Start(std::move(request));
    m_party = std::move(party);
    m_charName = std::move(charName);
}

bool CRegisterPartyAsyncWork::Run() {
    const AgencyRequest& q = m_request;
    const CAdvenPartyInfo& p = m_party;
    // A registration describes the party in full: an unset role goes out as 0, and Type 0 or an
    // empty memo is sent too, where a search would leave them out.
    PostFields({{"AID", webservice::IdField(q.accountId)},
                {"GID", webservice::IdField(q.charId)},
                {"AuthToken", q.token},
                {"WorldName", CCURLMgr::ToUTF8(q.worldName)},
                {"CharName", CCURLMgr::ToUTF8(m_charName)},
                {"MinLV", webservice::ShortNumberField(p.MinLV)},
                {"MaxLV", webservice::ShortNumberField(p.MaxLV)},
                {"Tanker", AgencyFlagField(p.Tanker)},
                {"Healer", AgencyFlagField(p.Healer)},
                {"Dealer", AgencyFlagField(p.Dealer)},
                {"Assist", AgencyFlagField(p.Assist)},
                {"Type", webservice::ShortNumberField(p.Type)},
                {"Memo", CCURLMgr::ToUTF8(p.Memo)}});
    return false;
}

void CRegisterPartyAsyncWork::OnComplete() {
    if (CAdventurerAgencyMgr* agency = AgencyMgrOfWorks()) agency->OnPartyRegistered(m_result, m_reply);
}

void CLoadPartyListAsyncWork::Fill(AgencyRequest request, CAdvenPartyInfo conditions, int32_t searchFlag,
                                   int32_t page) {
    Start(std::move(request));
    m_conditions = std::move(conditions);
    m_searchFlag = searchFlag;
    m_page = page;
}

bool CLoadPartyListAsyncWork::Run() {
    const AgencyRequest& q = m_request;
    const CAdvenPartyInfo& c = m_conditions;
    // These four fields and the page make up a plain list request; a search puts its conditions
    // between them. Levels 50 to 99 with just the tanker role, Type 0 and no memo add MinLV=50,
    // MaxLV=99 and Tanker=1.
    std::vector<webservice::FormField> fields = {{"GID", webservice::IdField(q.charId)},
                                                 {"AID", webservice::IdField(q.accountId)},
                                                 {"WorldName", CCURLMgr::ToUTF8(q.worldName)},
                                                 {"AuthToken", q.token}};
    // The manager chooses flag and address together: LoadPartyList passes 0 with the list address,
    // SearchPartyList 1 with the search address. With flag 0 the conditions are stored but not
    // sent.
    if (m_searchFlag == 1) {
        // A search sends only the conditions that are set.
        fields.push_back({"MinLV", webservice::ShortNumberField(c.MinLV)});
        fields.push_back({"MaxLV", webservice::ShortNumberField(c.MaxLV)});
        // The levels above go out in a search whatever their value; from here on an unset
        // condition has no field at all.
        if (c.Tanker) fields.push_back({"Tanker", "1"});
        if (c.Dealer) fields.push_back({"Dealer", "1"});
        if (c.Healer) fields.push_back({"Healer", "1"});
        if (c.Assist) fields.push_back({"Assist", "1"});
        if (c.Type != 0) fields.push_back({"Type", webservice::ShortNumberField(c.Type)});
        if (!c.Memo.empty()) fields.push_back({"Memo", CCURLMgr::ToUTF8(c.Memo)});
    }
    fields.push_back({"page", webservice::ShortNumberField(m_page)});
    PostFields(fields);
    return false;
}

void CLoadPartyListAsyncWork::OnComplete() {
    if (CAdventurerAgencyMgr* agency = AgencyMgrOfWorks()) agency->OnPartyListLoaded(m_result, m_reply);
}

void CLoadMyPartyAsyncWork::Fill(AgencyRequest request) { Start(std::move(request)); }

bool CLoadMyPartyAsyncWork::Run() {
    const AgencyRequest& q = m_request;
    PostFields({{"AID", webservice::IdField(q.accountId)},
                {"GID", webservice::IdField(q.charId)},
                {"WorldName", CCURLMgr::ToUTF8(q.worldName)},
                {"AuthToken", q.token}});
    return false;
}

void CLoadMyPartyAsyncWork::OnComplete() {
    if (CAdventurerAgencyMgr* agency = AgencyMgrOfWorks()) agency->OnMyPartyLoaded(m_result, m_reply);
}

void CStopRecruitingAsyncWork::Fill(AgencyRequest request, uint32_t masterAccountId) {
    Start(std::move(request));
    // This need not be the player's own account, as StopRecruitingOf passes on the one it is
    // given. Run sends it as MasterAID beside the player's own AID.
    m_masterAccountId = masterAccountId;
}

bool CStopRecruitingAsyncWork::Run() {
    const AgencyRequest& q = m_request;
    PostFields({{"AID", webservice::IdField(q.accountId)},
                {"WorldName", CCURLMgr::ToUTF8(q.worldName)},
                {"AuthToken", q.token},
                {"MasterAID", webservice::IdField(m_masterAccountId)}});
    return false;
}

void CStopRecruitingAsyncWork::OnComplete() {
    if (CAdventurerAgencyMgr* agency = AgencyMgrOfWorks()) agency->OnRecruitingStopped(m_result, m_reply);
}

void CChangePartyMasterAsyncWork::Fill(AgencyRequest request, std::string charName, uint32_t toAccountId,
                                       uint32_t toCharId, std::string toCharName) {
    Start(std::move(request));
    m_charName = std::move(charName);
    // Run sends these as the To_ fields, for the player who is to become master; m_request and
    // m_charName describe the one who asks.
    m_toAccountId = toAccountId;
    m_toCharId = toCharId;
    m_toCharName = std::move(toCharName);
}

bool CChangePartyMasterAsyncWork::Run() {
    const AgencyRequest& q = m_request;
    PostFields({{"AID", webservice::IdField(q.accountId)},
                {"GID", webservice::IdField(q.charId)},
                {"CharName", CCURLMgr::ToUTF8(m_charName)},
                {"To_AID", webservice::IdField(m_toAccountId)},
                {"To_GID", webservice::IdField(m_toCharId)},
                {"To_CharName", CCURLMgr::ToUTF8(m_toCharName)},
                {"WorldName", CCURLMgr::ToUTF8(q.worldName)},
                {"AuthToken", q.token}});
    return false;
}

void CChangePartyMasterAsyncWork::OnComplete() {
    if (CAdventurerAgencyMgr* agency = AgencyMgrOfWorks()) agency->OnPartyMasterChanged(m_result, m_reply);
}

// ---------------------------------------------------------------- party finder

namespace {

constexpr int32_t kRegisterRefusedMsg = 3417;
constexpr int32_t kRegisteredMsg = 3418;
constexpr int32_t kStoppedMsg = 3459;
constexpr int32_t kStopFailedMsg = 3507;
constexpr uint32_t kAgencyRefusedColour = 0x0000FF;
constexpr uint32_t kAgencyDoneColour = 0xFFFF64;

void AgencyChatLine(int32_t msgId, uint32_t colour) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(msgId)), colour, 0);
}

// "Result" 2 and 3 are the service's refusals; anything else, and none, is done.
bool IsAgencyRefusal(int32_t result) { return result == 2 || result == 3; }

// The reply of a completed work as an object; false when it does not parse.
bool ParseAgencyReply(bool result, const std::string& reply, Json::Value& root) {
    // The order matters: a failed transfer is not parsed at all, and isObject rejects valid JSON
    // that is only an array or a bare value. Such a reply would otherwise read as an object
    // without members, and so as no refusal.
    return result && webservice::ParseReply(reply, root) && root.isObject();
}

UIWindow* OpenAgencyBoard() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->MakeWindow(UIAdvenPartyBoardWnd::kWindowId) : nullptr;
}

// Null when no board is open. OnRecruitingStopped and OnPartyMasterChanged use this one, so that
// their replies refresh an open board but do not open a closed one.
UIWindow* AgencyBoardIfShown() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->GetWindow(UIAdvenPartyBoardWnd::kWindowId) : nullptr;
}

// The board a list or own-party reply is delivered to: the open one, or one
// made for it. Only in the game: a reply that comes back after the player
// went to the character selection, or while the program shuts down, opens
// no game window there.
UIWindow* AgencyBoardForReply() {
    if (UIWindow* open = AgencyBoardIfShown()) return open;
    CModeMgr* modes = InstanceCModeMgr();
    return modes && modes->GetGameMode() ? OpenAgencyBoard() : nullptr;
}

void PressAgencyRefresh(UIWindow* board) {
    // Sends the board the command of its refresh button instead of rebuilding it from here. The
    // pointer is not checked, so callers must have found a board first.
    board->SendMsg(nullptr, UIAdvenPartyBoardWnd::kCommandMsg, UIAdvenPartyBoardWnd::kRefreshButton);
}

struct AgencyPlayerIds {
    uint32_t accountId = 0;
    uint32_t charId = 0;
    std::string worldName;
    std::string token;
};

AgencyPlayerIds AgencyPlayer() {
    // Copies taken afresh for each request, so the caller may move the texts out of them. Without
    // client data the ids are 0 and the texts empty.
    AgencyPlayerIds ids;
    if (const CClientData* data = InstanceCClientData()) {
        ids.accountId = data->m_accountId;
        ids.charId = data->m_charId;
        ids.worldName = data->m_serverName;
        ids.token = webservice::WebAuthToken(data);
    }
    return ids;
}

}  // namespace

std::string CAdventurerAgencyMgr::GetURL(Operation operation) {
    const std::optional<std::string> endpoint = ChooseWebServiceEndpoint();
    // A server type without a web service and a configuration without a host both end in an empty
    // address. Without the second test the latter would give a bare path such as /party/add.
    if (!endpoint || endpoint->empty()) return {};
    switch (operation) {
        case Operation::Register: return *endpoint + "/party/add";
        case Operation::List: return *endpoint + "/party/list";
        case Operation::Search: return *endpoint + "/party/search";
        case Operation::Withdraw: return *endpoint + "/party/del";
        case Operation::MyParty: return *endpoint + "/party/get";
        case Operation::Change: return *endpoint + "/party/change";
    }
    return {};
}

void CAdventurerAgencyMgr::LoadPartyList(int32_t page) {
    CAsyncWorkMgr* works = InstanceCAsyncWorkMgr();
    if (!works) return;
    AgencyPlayerIds p = AgencyPlayer();
    // The two moves take different members of `p`, so the order in which the arguments are
    // evaluated does not matter. The 0 is the search flag, which keeps the default conditions from
    // being sent.
    works->RequestPartyListLoad(p.accountId, p.charId, std::move(p.worldName), GetURL(Operation::List),
                                std::move(p.token), 0, CAdvenPartyInfo(), page);
}

void CAdventurerAgencyMgr::SearchPartyList(const CAdvenPartyInfo& conditions, int32_t page) {
    CAsyncWorkMgr* works = InstanceCAsyncWorkMgr();
    if (!works) return;
    AgencyPlayerIds p = AgencyPlayer();
    works->RequestPartyListLoad(p.accountId, p.charId, std::move(p.worldName), GetURL(Operation::Search),
                                std::move(p.token), 1, conditions, page);
}

void CAdventurerAgencyMgr::LoadMyParty() {
    CAsyncWorkMgr* works = InstanceCAsyncWorkMgr();
    if (!works) return;
    AgencyPlayerIds p = AgencyPlayer();
    works->RequestMyPartyLoad(p.accountId, p.charId, std::move(p.worldName), GetURL(Operation::MyParty),
                              std::move(p.token));
}

void CAdventurerAgencyMgr::RegisterParty(const CAdvenPartyInfo& party) {
    CAsyncWorkMgr* works = InstanceCAsyncWorkMgr();
    const CClientData* data = InstanceCClientData();
    // The client data is tested here, unlike in the list requests, because the character name is
    // read straight from it below.
    if (!works || !data) return;
    AgencyPlayerIds p = AgencyPlayer();
    works->RequestRegisterParty(p.accountId, p.charId, std::move(p.worldName), GetURL(Operation::Register),
                                std::move(p.token), party, data->GetCharName());
}

void CAdventurerAgencyMgr::StopRecruiting() {
    // The flag turns true in OnPartyRegistered or OnMyPartyLoaded, once a reply has shown that the
    // player has a party listed; while it is false no request goes out.
    if (!m_recruiting) return;
    RequestStop(AgencyPlayer().accountId);
}

// Skips the m_recruiting test of StopRecruiting, as the party may belong to another account.
void CAdventurerAgencyMgr::StopRecruitingOf(uint32_t accountId) { RequestStop(accountId); }

void CAdventurerAgencyMgr::RequestStop(uint32_t masterAccountId) {
    // OnRecruitingStopped is given only the outcome and the reply, so the target is kept here to
    // tell whether the player's own party was meant.
    m_stopTarget = masterAccountId;
    CAsyncWorkMgr* works = InstanceCAsyncWorkMgr();
    if (!works) return;
    AgencyPlayerIds p = AgencyPlayer();
    works->RequestStopRecruiting(p.accountId, std::move(p.worldName), GetURL(Operation::Withdraw), std::move(p.token),
                                 masterAccountId);
}

void CAdventurerAgencyMgr::ChangePartyMaster(uint32_t accountId, uint32_t charId, const std::string& charName) {
    CAsyncWorkMgr* works = InstanceCAsyncWorkMgr();
    const CClientData* data = InstanceCClientData();
    if (!works || !data) return;
    AgencyPlayerIds p = AgencyPlayer();
    // Two pairs of account and character ids of the same type stand in this list, the player's
    // first and the new master's after the player's name. Swapping them would compile and ask for
    // the reverse change.
    works->RequestChangePartyMaster(p.accountId, p.charId, data->GetCharName(), accountId, charId, charName,
                                    std::move(p.worldName), GetURL(Operation::Change), std::move(p.token));
}

bool CAdventurerAgencyMgr::ReadPartyInfo(const Json::Value& entry, CAdvenPartyInfo& out) {
    // Filled aside and moved to `out` at the end, so a member of the wrong type or out of range
    // leaves the caller's entry unchanged.
    CAdvenPartyInfo info;
    // An absent role flag counts as set. An entry with just a name and Tanker 0 gives Assist,
    // Healer and Dealer true, Tanker false, levels 0 to 999 and Type 1.
    int32_t assist = 1, healer = 1, dealer = 1, tanker = 1;
    const bool ok = webservice::ReadTextMember(entry, "CharName", info.CharName) &&
                    webservice::ReadIdMember(entry, "AID", info.AID) &&
                    webservice::ReadIdMember(entry, "GID", info.GID) &&
                    webservice::ReadIntMember(entry, "Assist", 1, assist) &&
                    webservice::ReadIntMember(entry, "Healer", 1, healer) &&
                    webservice::ReadIntMember(entry, "Dealer", 1, dealer) &&
                    webservice::ReadIntMember(entry, "Tanker", 1, tanker) &&
                    webservice::ReadIntMember(entry, "MinLV", 0, info.MinLV) &&
                    webservice::ReadIntMember(entry, "MaxLV", 999, info.MaxLV) &&
                    webservice::ReadIntMember(entry, "Type", 1, info.Type) &&
                    webservice::ReadTextMember(entry, "Memo", info.Memo);
    if (!ok) return false;
    // Reals were truncated before this test, so 0.5 counts as 0 and clears the role, while 1 or -1
    // sets it.
    info.Assist = assist != 0;
    info.Healer = healer != 0;
    info.Dealer = dealer != 0;
    info.Tanker = tanker != 0;
    out = std::move(info);
    return true;
}

bool CAdventurerAgencyMgr::ReadPartyList(const Json::Value& data) {
    // Collected aside, so that one unreadable entry rejects the whole reply and the earlier list
    // stays as it was.
    std::vector<CAdvenPartyInfo> list;
    if (data.isArray()) {
        for (const Json::Value& element : data) {
            CAdvenPartyInfo entry;
            if (!ReadPartyInfo(element, entry)) return false;
            list.push_back(std::move(entry));
        }
    } else if (!data.isNull()) {
        // A missing or null "data" passes as an empty list and so clears the old one; a text, a
        // number or an object there rejects the reply.
        return false;
    }
    m_partyList = std::move(list);
    return true;
}

void CAdventurerAgencyMgr::OnPartyListLoaded(bool result, const std::string& reply) {
    Json::Value root;
    // In the condition below ReadPartyList must stay last, because it is the one part that changes
    // the manager: a refusal or an unreadable page count has to be found before m_partyList is
    // replaced.
    int32_t type = 0, totalPage = 0;
    // A failed request tells the board nothing: its page and refresh buttons
    // stay off until the next list arrives or the board is opened again.
    if (!ParseAgencyReply(result, reply, root) || !webservice::ReadIntMember(root, "Type", 0, type) || IsAgencyRefusal(type) ||
        !webservice::ReadIntMember(root, "totalPage", 0, totalPage) || !ReadPartyList(webservice::Member(root, "data")))
        return;
    // The list is delivered to window 324 made for it: a board closed since
    // the request opens again with the list.
    UIWindow* board = AgencyBoardForReply();
    // The new list is already stored, so without a board only the display is skipped.
    if (!board) return;
    // A count of 0, which is also how an absent totalPage reads, is not passed on, and the board
    // keeps the count it has.
    if (auto* real = dynamic_cast<UIAdvenPartyBoardWnd*>(board); real && totalPage != 0) real->SetPageCount(totalPage);
    // Sent after the list and the page count are in place, as the message itself carries neither.
    board->SendMsg(nullptr, UIAdvenPartyBoardWnd::kRebuildRowsMsg);
}

void CAdventurerAgencyMgr::OnMyPartyLoaded(bool result, const std::string& reply) {
    Json::Value root;
    // This reply and the list's give the refusal code in "Type", while those to registering,
    // stopping and changing the master give it in "Result". An absent code reads as 0, which is no
    // refusal.
    int32_t type = 0;
    if (!ParseAgencyReply(result, reply, root) || !webservice::ReadIntMember(root, "Type", 0, type) || IsAgencyRefusal(type))
        return;
    const Json::Value& data = webservice::Member(root, "data");
    // A reply without data means that the player has no party listed. The flag is cleared even
    // where no board can be had, as dynamic_cast turns a null board into null and only the display
    // step is skipped.
    if (data.isNull()) {
        m_recruiting = false;
        if (auto* board = dynamic_cast<UIAdvenPartyBoardWnd*>(AgencyBoardForReply())) board->SetMyPartyMode(false);
        return;
    }
    CAdvenPartyInfo entry;
    // A party that cannot be read leaves the flag and the board as they were; it does not count as
    // having none.
    if (!ReadPartyInfo(data, entry)) return;
    if (auto* board = dynamic_cast<UIAdvenPartyBoardWnd*>(AgencyBoardForReply())) board->ShowMyParty(entry);
    m_recruiting = true;
}

void CAdventurerAgencyMgr::OnPartyRegistered(bool result, const std::string& reply) {
    Json::Value root;
    int32_t code = 0;
    // A failed transfer and an unreadable reply end here without a chat line or a change of the
    // flag.
    if (!ParseAgencyReply(result, reply, root) || !webservice::ReadIntMember(root, "Result", 0, code)) return;
    if (IsAgencyRefusal(code)) {
        AgencyChatLine(kRegisterRefusedMsg, kAgencyRefusedColour);
        return;
    }
    // Set before the board is refreshed or opened, so that board code which asks the manager then
    // already finds the new state.
    m_recruiting = true;
    AgencyChatLine(kRegisteredMsg, kAgencyDoneColour);
    if (UIWindow* board = AgencyBoardIfShown())
        PressAgencyRefresh(board);
    else
        OpenAgencyBoard();
}

void CAdventurerAgencyMgr::OnRecruitingStopped(bool result, const std::string& reply) {
    // Chat lines are only for the player's own party; a stop for another account is handled
    // without one. The kept target is compared with the account of the present moment, not with a
    // copy from the request.
    const bool own = m_stopTarget == AgencyPlayer().accountId;
    Json::Value root;
    int32_t code = 0;
    // Handled apart because ParseAgencyReply returns false for a failed transfer and for an
    // unreadable reply alike, and only the first of them is reported in the chat.
    if (!result) {
        if (own) AgencyChatLine(kStopFailedMsg, kAgencyRefusedColour);
        return;
    }
    if (!ParseAgencyReply(result, reply, root) || !webservice::ReadIntMember(root, "Result", 0, code)) return;
    if (IsAgencyRefusal(code)) {
        if (own) AgencyChatLine(kStopFailedMsg, kAgencyRefusedColour);
        return;
    }
    if (own) AgencyChatLine(kStoppedMsg, kAgencyDoneColour);
    m_recruiting = false;
    if (UIWindow* board = AgencyBoardIfShown()) {
        // The cast is needed only for the stop button; the refresh works on the plain window and
        // is sent even if the cast fails.
        if (auto* real = dynamic_cast<UIAdvenPartyBoardWnd*>(board)) real->EnableStopButton(false);
        PressAgencyRefresh(board);
    }
}

void CAdventurerAgencyMgr::OnPartyMasterChanged(bool result, const std::string& reply) {
    Json::Value root;
    int32_t code = 0;
    if (!ParseAgencyReply(result, reply, root) || !webservice::ReadIntMember(root, "Result", 0, code) || IsAgencyRefusal(code))
        return;
    // Nothing about the new master is stored in the manager; an open board is just told to
    // refresh.
    if (UIWindow* board = AgencyBoardIfShown()) PressAgencyRefresh(board);
}
