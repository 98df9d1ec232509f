#include "contents/webservice/mcstoreinfobackup.h"

#include "contents/webservice/webserviceendpoint.h"

void CMCStoreInfoBackup::Init() {
    m_title.clear();
    m_items.clear();
    // A server type without a web service keeps the addresses it had.
    const std::string* endpoint = ChooseWebServiceEndpoint();
    if (!endpoint) return;
    m_saveUrl = endpoint->empty() ? std::string() : *endpoint + "/MerchantStore/save";
    m_loadUrl = endpoint->empty() ? std::string() : *endpoint + "/MerchantStore/load";
}
