// Internet reachability from the machine's network interfaces, reported through
// Application::InternetReachability: a cellular-data interface that is up gives ViaCarrier, any
// other interface that is up with an address (Wi-Fi, Ethernet) gives ViaLocalArea, none gives
// NotReachable. Tests set the value with Application::SetInternetReachability after Refresh.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Application.h"

namespace engine {

struct NetworkInterfaceInfo {
    std::string name;
    bool up = false;
    bool loopback = false;
    bool hasAddress = false;
};

class Reachability {
public:
    static std::vector<NetworkInterfaceInfo> ListInterfaces();
    static NetworkReachability Classify(const std::vector<NetworkInterfaceInfo>& interfaces);
    static NetworkReachability Detect() { return Classify(ListInterfaces()); }
    // Stores what Detect finds in Application.
    static void Refresh();
};

}  // namespace engine
