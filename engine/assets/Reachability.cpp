/*
 * Reduces the list of network interfaces to one reachability value and stores it in Application.
 * Only the interface's name tells a cellular link from a local one.
 */
#include "engine/assets/Reachability.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace engine {

NetworkReachability Reachability::Classify(const std::vector<NetworkInterfaceInfo>& interfaces) {
    // Matched at the start of the name only, which is why "usb_rmnet" needs its own entry beside
    // "rmnet".
    static constexpr std::array<std::string_view, 6> kCarrierPrefixes = {"rmnet", "ccmni", "wwan",
                                                                         "pdp",   "ppp",   "usb_rmnet"};
    bool carrier = false;
    for (const auto& item : interfaces) {
        if (!item.up || item.loopback || !item.hasAddress) {
            continue;
        }
        const bool cellular =
            std::any_of(kCarrierPrefixes.begin(), kCarrierPrefixes.end(),
                        [&item](std::string_view prefix) { return item.name.starts_with(prefix); });
        if (!cellular) {
            return NetworkReachability::ViaLocalArea;
        }
        // Only remembered, because a later interface may still be local: "rmnet0" followed by
        // "wlan0" gives ViaLocalArea.
        carrier = true;
    }
    return carrier ? NetworkReachability::ViaCarrier : NetworkReachability::NotReachable;
}

void Reachability::Refresh() {
    Application::SetInternetReachability(Detect());
}

}  // namespace engine
