// The machine's network interfaces, from the operating system's list.
#include "engine/assets/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>

namespace engine {

std::vector<NetworkInterfaceInfo> Reachability::ListInterfaces() {
    std::vector<NetworkInterfaceInfo> result;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        // An empty list makes Classify answer NotReachable, so a failed query counts as being
        // offline.
        return result;
    }
    for (ifaddrs* item = list; item != nullptr; item = item->ifa_next) {
        if (item->ifa_name == nullptr) {
            continue;
        }
        // The system lists an interface once per address, so entries are merged by name: "eth0"
        // with an IPv4 and an IPv6 address becomes one item.
        auto it = std::find_if(result.begin(), result.end(),
                               [item](const auto& i) { return i.name == item->ifa_name; });
        if (it == result.end()) {
            result.push_back({item->ifa_name, false, false, false});
            // `push_back` may move the elements, so the iterator is taken anew.
            it = result.end() - 1;
        }
        it->up = it->up || ((item->ifa_flags & IFF_UP) != 0 && (item->ifa_flags & IFF_RUNNING) != 0);
        it->loopback = it->loopback || (item->ifa_flags & IFF_LOOPBACK) != 0;
        // An entry may have no address, or one of another family; neither counts.
        if (item->ifa_addr != nullptr &&
            (item->ifa_addr->sa_family == AF_INET || item->ifa_addr->sa_family == AF_INET6)) {
            it->hasAddress = true;
        }
    }
    freeifaddrs(list);
    return result;
}

}  // namespace engine
