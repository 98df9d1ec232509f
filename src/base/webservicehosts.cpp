/*
 * Holds the one set of endpoints, built on the first call.
 */
#include "base/webservicehosts.h"

WebServiceHosts& GetWebServiceHosts() {
    static WebServiceHosts hosts;
    return hosts;
}
