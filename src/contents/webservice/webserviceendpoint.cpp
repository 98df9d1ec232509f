/*
 * Picks a host by server type and launch tag and joins it with the configured port into the
 * address to which callers add their paths.
 */
#include "contents/webservice/webserviceendpoint.h"

#include <cstring>

#include "base/clientinfo.h"
#include "base/webservicehosts.h"

std::optional<std::string> ChooseWebServiceEndpoint() {
    const WebServiceHosts& hosts = GetWebServiceHosts();
    const std::string* host = nullptr;
    switch (g_serverType) {
        case kServerPrimary: host = std::strstr(g_launchTag, "Dev") ? &hosts.development : &hosts.main; break;
        case kServerTest: host = std::strstr(g_launchTag, "KvPelmor") ? &hosts.development : &hosts.main; break;
        case kServerLocal: host = &hosts.internal; break;
        default: return std::nullopt;
    }
    // Without this test an empty host would still give a non-empty address.
    if (host->empty()) return std::string();
    return "http://" + *host + ":" + std::to_string(hosts.port);
}
