/*
 * Checks how a list of network interfaces is reduced to one reachability value, and that the real
 * machine's list can be read.
 */
#include <gtest/gtest.h>

#include "engine/assets/Reachability.h"

using namespace engine;

namespace {

TEST(ReachabilityTest, ClassifiesInterfaces) {
    using I = NetworkInterfaceInfo;
    const I loopback{"lo", true, true, true};
    const I wifi{"wlan0", true, false, true};
    const I cellular{"rmnet_data0", true, false, true};
    const I down{"eth0", false, false, true};
    const I noAddress{"eth1", true, false, false};
    // Loopback, down and address-less interfaces count for nothing, and a local network wins over
    // a carrier even when the carrier is listed first.
    const std::pair<std::vector<I>, NetworkReachability> cases[] = {
        {{}, NetworkReachability::NotReachable},
        {{loopback, down, noAddress}, NetworkReachability::NotReachable},
        {{loopback, cellular}, NetworkReachability::ViaCarrier},
        {{cellular, wifi}, NetworkReachability::ViaLocalArea},
    };
    for (const auto& [interfaces, expected] : cases) {
        EXPECT_EQ(Reachability::Classify(interfaces), expected) << interfaces.size();
    }
    // The machine always has at least its loopback interface.
    EXPECT_FALSE(Reachability::ListInterfaces().empty());
}

}  // namespace
