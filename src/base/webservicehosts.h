#pragma once
// The web-service endpoints of this deployment, read from the client
// configuration ("webservice" with "main", "development" and "internal",
// each a host name). Empty when the configuration names none: the services
// then fail at the transfer.
#include <cstdint>
#include <string>

// Every web service listens on this port, over plain HTTP.
inline constexpr uint16_t kWebServicePort = 3000;

struct WebServiceHosts {
    std::string main;
    std::string development;
    std::string internal;
    // Not read from the configuration; a test bench serves on a free port.
    uint16_t port = kWebServicePort;
};

WebServiceHosts& GetWebServiceHosts();
