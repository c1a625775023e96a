// Where content packages come from: a local folder or an HTTP(S) base URL ("https://host/path").
// A package named N is the file "N.qpak" under the source. Fetching streams the file's bytes to a
// sink and may run on a worker thread; it touches nothing but its own arguments.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace engine {

class PackageSource {
public:
    // Receives the next bytes; returns false to abort the transfer.
    using Sink = std::function<bool(std::span<const std::uint8_t> bytes)>;

    virtual ~PackageSource() = default;
    // Throws IOException when the file cannot be fetched (or the sink aborted).
    virtual void Fetch(const std::string& fileName, const Sink& sink) const = 0;
    virtual std::string Describe() const = 0;

    // A source from a setting: "http://..." and "https://..." are fetched over HTTP, anything else is a
    // folder. Empty: no source (downloads fail). Throws ArgumentException for an unsupported URL scheme.
    static std::shared_ptr<PackageSource> FromSetting(const std::string& setting);
};

}  // namespace engine
