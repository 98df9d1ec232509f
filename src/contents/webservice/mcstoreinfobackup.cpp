/*
 * Keeps a copy of the player's shop, title and goods, on the web service and brings it back into
 * the shop-making window. Save writes the title held here and the client's current shop goods as
 * JSON, and OnSaved announces the outcome in the chat. Load leads through OnLoaded to
 * ReadStoreData, which replaces the held title and goods and tells an open shop window.
 * ApplyToShopMake then matches the held goods with what the player has now. ReadStoreItem and
 * WriteStoreItem must stay in step, as they share the member names.
 */
#include "contents/webservice/mcstoreinfobackup.h"

#include <algorithm>
#include <charconv>

#include <json/value.h>

#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/webservice/asyncworkmgr.h"
#include "contents/webservice/webserviceendpoint.h"
#include "contents/webservice/webservicejson.h"
#include "contents/webservice/webserviceworks.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uimerchantshopmakewnd.h"

namespace {

constexpr int32_t kSellingSavedMsg = 3685;
constexpr int32_t kBuyingSavedMsg = 3686;
constexpr uint32_t kStoreSavedColour = 0xFFFF;
// "Type" 1: the copy exists, or the save was taken.
constexpr int32_t kStoreReplyDone = 1;
// The chat window's "show yourself" message of the window manager.
constexpr int32_t kStoreShowChatMsg = 3;

// A number member; 0 when absent or of a type that does not convert.
int32_t StoreIntOf(const Json::Value& value, const char* key) {
    int32_t out = 0;
    return webservice::ReadIntMember(value, key, 0, out) ? out : 0;
}

// An item id text as its number (0 when it is none or too large).
int32_t StoreIdNumber(const std::string& text) {
    int32_t value = 0;
    // Reads the leading digits: "501" gives 501, and "501x" does too. A text that starts with no
    // number, or with one too large for 32 bits, reports an error and gives 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? value : 0;
}

ITEM_RECORD ReadStoreItem(const Json::Value& item) {
    ITEM_RECORD record;
    record.itemIdText = std::to_string(StoreIntOf(item, "ID"));
    record.count = StoreIntOf(item, "Count");
    const Json::Value& identified = webservice::Member(item, "Identified");
    // Accepts true or false, which WriteStoreItem writes, as well as a number, where anything but
    // 0 means identified.
    record.isIdentified = identified.isBool() ? identified.asBool() : StoreIntOf(item, "Identified") != 0;
    record.refiningLevel = StoreIntOf(item, "RefiningLevel");
    static const char* const kSlots[ITEM_RECORD::kCardSlots] = {"Slot_1", "Slot_2", "Slot_3", "Slot_4"};
    for (int i = 0; i < ITEM_RECORD::kCardSlots; ++i) record.slot[i] = StoreIntOf(item, kSlots[i]);
    // The record holds five entries: a larger count keeps five.
    record.optionCount = std::clamp(StoreIntOf(item, "RandomOptionCount"), 0, ITEM_RECORD::kMaxOptions);
    const Json::Value& options = webservice::Member(item, "RandomOptionList");
    if (options.isArray()) {
        // The entries read follow the list's own length, not "RandomOptionCount", so a count
        // larger than the list leaves the remaining entries as the record made them.
        const Json::ArrayIndex n = std::min<Json::ArrayIndex>(options.size(), ITEM_RECORD::kMaxOptions);
        for (Json::ArrayIndex i = 0; i < n; ++i) {
            ITEM_OPTION& option = record.options[i];
            // WriteStoreItem sends the id as a signed 16-bit number, and this cast undoes it:
            // 40000 travels as -25536 and becomes 40000 again.
            option.id = static_cast<uint16_t>(StoreIntOf(options[i], "OptIndex"));
            option.value = static_cast<int16_t>(StoreIntOf(options[i], "Value"));
            option.param = static_cast<uint8_t>(StoreIntOf(options[i], "Parm1"));
        }
    }
    record.price = StoreIntOf(item, "Price");
    return record;
}

Json::Value WriteStoreItem(const ITEM_RECORD& item) {
    Json::Value out(Json::objectValue);
    out["ID"] = StoreIdNumber(item.itemIdText);
    out["Count"] = item.count;
    out["Identified"] = item.isIdentified != 0;
    out["RefiningLevel"] = item.refiningLevel;
    out["Slot_1"] = item.slot[0];
    out["Slot_2"] = item.slot[1];
    out["Slot_3"] = item.slot[2];
    out["Slot_4"] = item.slot[3];
    // The count is also the loop bound below, so clamping it keeps the loop inside the record's
    // option array.
    const int32_t options = std::clamp(item.optionCount, 0, ITEM_RECORD::kMaxOptions);
    out["RandomOptionCount"] = options;
    Json::Value list;  // null without options
    for (int32_t i = 0; i < options; ++i) {
        Json::Value option(Json::objectValue);
        option["OptIndex"] = static_cast<int16_t>(item.options[i].id);
        option["Value"] = item.options[i].value;
        option["Parm1"] = item.options[i].param;
        list.append(option);
    }
    out["RandomOptionList"] = list;
    out["Price"] = item.price;
    return out;
}

// The reply's "Type" is 1; false for anything else, including no JSON.
bool IsStoreDoneReply(bool result, const std::string& reply, Json::Value& root) {
    int32_t type = 0;
    // The order matters: a failed transfer is not parsed, and "Type" is looked up just in a root
    // that is an object.
    return result && webservice::ParseReply(reply, root) && root.isObject() &&
           webservice::ReadIntMember(root, "Type", 0, type) && type == kStoreReplyDone;
}

}  // namespace

void CMCStoreInfoBackup::Init() {
    // The held shop is dropped before the endpoint is chosen, so it goes even when the addresses
    // stay as they are.
    m_title.clear();
    m_items.clear();
    // A server type without a web service keeps the addresses it had.
    const std::optional<std::string> endpoint = ChooseWebServiceEndpoint();
    if (!endpoint) return;
    // An empty endpoint empties both addresses rather than leaving a bare path.
    m_saveUrl = endpoint->empty() ? std::string() : *endpoint + "/MerchantStore/save";
    m_loadUrl = endpoint->empty() ? std::string() : *endpoint + "/MerchantStore/load";
}

void CMCStoreInfoBackup::Load(uint32_t accountId, uint32_t charId, const std::string& worldName, int32_t shopKind) {
    CAsyncWorkMgr* works = InstanceCAsyncWorkMgr();
    // An id of 0 means no account or character to ask for, so no request is made.
    if (accountId == 0 || charId == 0 || !works) return;
    works->RequestMerchantStoreInformationLoad(m_loadUrl, accountId, charId, worldName,
                                               webservice::WebAuthToken(InstanceCClientData()), shopKind);
}

void CMCStoreInfoBackup::Save(int32_t shopKind) {
    // Recorded even when the request below cannot be made. The request carries the kind as well,
    // and OnSaved goes by that one.
    m_shopKind = shopKind;
    Json::Value data(Json::objectValue);
    WriteStoreData(data);
    Json::Value root(Json::objectValue);
    // The shop sits under "data", the same member OnLoaded reads from a load reply. The text is
    // made now, so later changes to the shop do not reach this save.
    root["data"] = data;
    CAsyncWorkMgr* works = InstanceCAsyncWorkMgr();
    const CClientData* client = InstanceCClientData();
    if (!works || !client) return;
    works->RequestMerchantStoreInformationSave(m_saveUrl, client->m_accountId, client->m_charId, client->m_serverName,
                                               webservice::WebAuthToken(client), webservice::WriteStyled(root),
                                               shopKind);
}

void CMCStoreInfoBackup::WriteStoreData(Json::Value& data) const {
    // The title comes from this object but the goods come from the client's shop list, not from
    // m_items, so the title has to be set before Save.
    data["Title"] = m_title;
    Json::Value items;  // null when the shop has none
    if (const CClientData* client = InstanceCClientData()) {
        const int32_t count = client->GetMyShopItemCount();
        for (int32_t i = 0; i < count; ++i) items.append(WriteStoreItem(client->GetMyShopItemAt(i)));
    }
    data["Item"] = items;
}

void CMCStoreInfoBackup::OnLoaded(bool result, const std::string& reply) {
    Json::Value root;
    // A failed or refused load leaves the title and goods held before as they are.
    if (IsStoreDoneReply(result, reply, root)) ReadStoreData(webservice::Member(root, "data"));
}

void CMCStoreInfoBackup::ReadStoreData(const Json::Value& data) {
    // Emptied first, so goods of an earlier load never mix with the new ones, even when the reply
    // holds none.
    m_items.clear();
    m_title = webservice::MemberText(data, "Title");
    const Json::Value& items = webservice::Member(data, "Item");
    // With neither goods nor title there is nothing to restore, and an open window is left alone.
    // A title alone goes on.
    if (items.isNull() && m_title.empty()) return;
    if (items.isArray()) {
        for (const Json::Value& item : items)
            if (item.isObject() || item.isNull()) m_items.push_back(ReadStoreItem(item));
    }
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    // The selling window is preferred, and the buying one is tried when that is absent. With
    // neither open, the goods just stay here. The window is told last, after title and goods are
    // both in place.
    UIWindow* window = windows->GetWindow(UIMerchantShopMakeWnd::kVendingId);
    if (!window) window = windows->GetWindow(UIMerchantShopMakeWnd::kBuyingId);
    if (auto* shopMake = dynamic_cast<UIMerchantShopMakeWnd*>(window)) shopMake->RestoreSavedShop();
}

void CMCStoreInfoBackup::ApplyToShopMake(int32_t shopKind, int32_t slotCount) {
    CClientData* client = InstanceCClientData();
    if (!client) return;
    int32_t visited = 0;
    auto it = m_items.begin();
    // Entries looked at are counted, not entries offered. With three slots and five saved goods of
    // which the second is gone, the first three are looked at and at most two offered; the fourth
    // does not move up, and four stay held.
    while (it != m_items.end() && visited < slotCount) {
        ++visited;
        auto [found, mirror] = client->FindMirrorItem(*it);
        if (!found) {
            // Erasing gives the iterator to the next entry, so the step at the loop's end must be
            // skipped, or that entry would be passed over.
            it = m_items.erase(it);
            continue;
        }
        // A selling shop offers no more than the player has: 10 saved with 3 at hand gives 3, and
        // 2 saved with 5 at hand gives 2. A buying shop ignores the saved count and keeps the
        // mirror's.
        mirror.count = shopKind == kSellingShop ? std::min(mirror.count, it->count) : mirror.count;
        // A mirror entry without an inventory place cannot be offered.
        if (mirror.index != 0) {
            client->AddShopMakeItem(mirror, shopKind != kSellingShop, 0);
            client->RemoveMirrorItem(mirror, shopKind, 0);
        }
        ++it;
    }
}

// Each save reports with its own shop kind, not the kind of the latest save:
// of two overlapping saves of a selling and a buying shop, the first would
// otherwise be announced as the other kind of shop.
void CMCStoreInfoBackup::OnSaved(bool result, const std::string& reply, int32_t shopKind) {
    Json::Value root;
    // A failed or refused save ends here without any notice to the player.
    if (!IsStoreDoneReply(result, reply, root)) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    // The chat window is asked to show itself before the line is sent to it.
    windows->SendMsg(kStoreShowChatMsg);
    const int32_t msg = shopKind == kSellingShop ? kSellingSavedMsg : kBuyingSavedMsg;
    windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(msg)), kStoreSavedColour, 0);
}
