#pragma once
// The machine's own network identity: the first adapter's hardware address
// and the host name's first IPv4 address.
#include <cstdint>
#include <string>

namespace platform {

// The hardware address of the first adapter that is not the loopback one;
// false when there is none.
bool GetFirstAdapterAddress(uint8_t address[6]);
// The machine's host name resolved to its first IPv4 address in dotted form;
// empty when the name does not resolve.
std::string GetHostIpv4Text();

}  // namespace platform
