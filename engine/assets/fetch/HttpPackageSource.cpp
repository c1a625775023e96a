#include "engine/assets/HttpPackageSource.h"

#include <fmt/format.h>

#include "engine/base/Exceptions.h"

namespace engine {

namespace {

class BrowserHttpSource final : public PackageSource {
public:
    BrowserHttpSource(std::string origin, std::string basePath)
        : origin_(std::move(origin)), basePath_(std::move(basePath)) {}

    void Fetch(const std::string& fileName, const Sink&, FetchCancel*) const override {
        throw IOException(fmt::format("Failed to download '{}{}/{}': the page cannot block on a transfer",
                                      origin_, basePath_, fileName));
    }
    std::string Describe() const override { return origin_ + basePath_; }

private:
    std::string origin_;
    std::string basePath_;
};

}  // namespace

std::shared_ptr<PackageSource> CreateHttpPackageSource(std::string origin, std::string basePath) {
    return std::make_shared<BrowserHttpSource>(std::move(origin), std::move(basePath));
}

}  // namespace engine
