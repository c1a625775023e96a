// Settings of the local stand-ins that take the place of outside SDKs. They come from
// "standins/config.json" in the persistent data folder, one object per SDK:
//   { "remoteConfig": { "values": { "remote_label": "b" }, "delaySeconds": 9 },
//     "consent": { "answer": "accept" } }
// A missing file gives every SDK its defaults; a malformed one is logged and gives the defaults
// too. The file is read on first use; tests replace it with `Override`.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class StandinConfig {
public:
    // The SDK's object, or an empty object when the config has none (or it is not an object).
    static nlohmann::json Section(std::string_view sdk);
    static std::string FilePath();
    // Uses `config` instead of the file until `Reload`.
    static void Override(nlohmann::json config);
    // Forgets what was read or set, so the next call reads the file again.
    static void Reload();
};

}  // namespace engine
