#include "engine/assets/HttpPackageSource.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <utility>

#include <fmt/format.h>

#include "engine/base/Exceptions.h"

namespace engine {

namespace {

// One transfer through the page's fetch. The response arrives whole, between frames. A transfer
// destroyed before its response only lets go of the request: this fetch cannot abort a request in
// flight safely (the answer would still be written into the freed request), so the request stays
// open until it ends and its callback then closes it without reaching anyone.
class BrowserTransfer final : public PackageSource::Transfer {
public:
    BrowserTransfer(std::string url, PackageSource::Sink sink, PackageSource::Done done)
        : url_(std::move(url)), sink_(std::move(sink)), done_(std::move(done)) {
        emscripten_fetch_attr_t attributes;
        emscripten_fetch_attr_init(&attributes);
        std::strcpy(attributes.requestMethod, "GET");
        attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attributes.userData = this;
        attributes.onsuccess = &BrowserTransfer::Succeeded;
        attributes.onerror = &BrowserTransfer::Failed;
        fetch_ = emscripten_fetch(&attributes, url_.c_str());
    }
    ~BrowserTransfer() override {
        if (fetch_ != nullptr) {
            fetch_->userData = nullptr;
        }
    }
    BrowserTransfer(const BrowserTransfer&) = delete;
    BrowserTransfer& operator=(const BrowserTransfer&) = delete;

private:
    static void Succeeded(emscripten_fetch_t* fetch) {
        auto* self = static_cast<BrowserTransfer*>(fetch->userData);
        if (self == nullptr) {
            emscripten_fetch_close(fetch);  // its owner is gone
            return;
        }
        std::string error;
        if (fetch->status != 200) {
            error = fmt::format("Failed to download '{}': HTTP status {}", self->url_, fetch->status);
        } else if (!self->sink_(std::span(reinterpret_cast<const std::uint8_t*>(fetch->data),
                                          static_cast<std::size_t>(fetch->numBytes)))) {
            error = fmt::format("Failed to read '{}': transfer aborted", self->url_);
        }
        self->Finish(fetch, error);
    }
    static void Failed(emscripten_fetch_t* fetch) {
        auto* self = static_cast<BrowserTransfer*>(fetch->userData);
        if (self == nullptr) {
            emscripten_fetch_close(fetch);  // its owner is gone
            return;
        }
        self->Finish(fetch, fetch->status != 0 ? fmt::format("Failed to download '{}': HTTP status {}",
                                                             self->url_, fetch->status)
                                               : fmt::format("Failed to download '{}': the request failed "
                                                             "(no connection, or refused by the page)",
                                                             self->url_));
    }
    // `done` may destroy this transfer: nothing of it is touched after the call.
    void Finish(emscripten_fetch_t* fetch, const std::string& error) {
        fetch_ = nullptr;
        emscripten_fetch_close(fetch);
        PackageSource::Done done = std::move(done_);
        done(error);
    }

    std::string url_;
    PackageSource::Sink sink_;
    PackageSource::Done done_;
    emscripten_fetch_t* fetch_ = nullptr;
};

class BrowserHttpSource final : public PackageSource {
public:
    BrowserHttpSource(std::string origin, std::string basePath)
        : origin_(std::move(origin)), basePath_(std::move(basePath)) {}

    // The page cannot block on the network: downloads go through FetchInBackground.
    void Fetch(const std::string& fileName, const Sink&, FetchCancel*) const override {
        throw IOException(fmt::format("Failed to download '{}{}/{}': the page cannot block on a transfer",
                                      origin_, basePath_, fileName));
    }
    std::unique_ptr<Transfer> FetchInBackground(const std::string& fileName, Sink sink,
                                                Done done) const override {
        return std::make_unique<BrowserTransfer>(origin_ + basePath_ + "/" + fileName, std::move(sink),
                                                 std::move(done));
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
