#include "contents/webservice/webserviceendpoint.h"

#include <cstring>

#include "base/clientinfo.h"
#include "base/webservicehosts.h"

const std::string* ChooseWebServiceEndpoint() {
    const WebServiceHosts& hosts = GetWebServiceHosts();
    switch (g_serverType) {
        case kServerPrimary: return std::strstr(g_launchTag, "Dev") ? &hosts.development : &hosts.main;
        case kServerTest: return std::strstr(g_launchTag, "KvPelmor") ? &hosts.development : &hosts.main;
        case kServerLocal: return &hosts.internal;
        default: return nullptr;
    }
}
