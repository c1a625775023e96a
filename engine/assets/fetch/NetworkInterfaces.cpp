// In a web page the only view of the network is the browser's own online flag: it stands as one
// interface, up with an address while the browser says it is online.
#include <emscripten.h>

#include "engine/assets/Reachability.h"

namespace engine {

namespace {

// clang-format off
EM_JS(int, BrowserIsOnline, (), {
    return (typeof navigator === 'object' && navigator.onLine === false) ? 0 : 1;
});
// clang-format on

}  // namespace

std::vector<NetworkInterfaceInfo> Reachability::ListInterfaces() {
    const bool online = BrowserIsOnline() != 0;
    return {{"browser", online, false, online}};
}

}  // namespace engine
