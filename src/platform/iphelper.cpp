/*
 * Reads two identifiers of the machine from the system: a hardware address out of the interface
 * list, and an IPv4 text from resolving the host name. The functions are independent, keep no
 * state and free the lists they get.
 */
#include "platform/iphelper.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netdb.h>
#include <unistd.h>

#include <cstring>

namespace platform {

bool GetFirstAdapterAddress(uint8_t address[6]) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* it = list; it && !found; it = it->ifa_next) {
        // getifaddrs may list an interface once per address family, or with no address; the
        // hardware address is in the AF_PACKET entry.
        if (!it->ifa_addr || it->ifa_addr->sa_family != AF_PACKET) continue;
        if (it->ifa_flags & IFF_LOOPBACK) continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(it->ifa_addr);
        if (link->sll_halen < 6) continue;
        std::memcpy(address, link->sll_addr, 6);
        found = true;
    }
    freeifaddrs(list);
    return found;
}

std::string GetHostIpv4Text() {
    char name[101] = {};
    // The byte held back keeps a terminating zero even when the name fills the buffer.
    if (gethostname(name, sizeof name - 1) != 0) return {};
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* result = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &result) != 0 || !result) return {};
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(result->ai_addr);
    const bool ok = inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) != nullptr;
    freeaddrinfo(result);
    return ok ? std::string(text) : std::string();
}

}  // namespace platform
