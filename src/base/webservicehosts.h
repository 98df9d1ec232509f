#pragma once
// The web-service endpoints of this deployment, read from the client
// configuration ("webservice" with "main", "development" and "internal",
// each a base address such as "http://host:3000"). Empty when the
// configuration names none: the services then fail at the transfer.
#include <string>

struct WebServiceHosts {
    std::string main;
    std::string development;
    std::string internal;
};

WebServiceHosts& GetWebServiceHosts();
