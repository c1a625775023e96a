/*
 * Turns a source setting into a folder reader or an HTTP source, and supplies the cancel switch
 * and the default background fetch that sources share. A folder fetch pushes blocks from the file
 * into the sink and reports failure by throwing; the default background fetch wraps that call and
 * hands the error text to `done` instead.
 */
#include "engine/assets/PackageSource.h"

#include <fmt/format.h>
#include <cstdio>

#include "engine/assets/HttpPackageSource.h"
#include "engine/base/Exceptions.h"

namespace engine {

void FetchCancel::Cancel() {
    std::lock_guard lock(mutex_);
    // The flag is set before the interrupt runs, so a wait broken by it already finds the fetch
    // cancelled. The interrupt runs under the mutex and must not call Cancel, SetInterrupt or
    // ClearInterrupt itself.
    cancelled_ = true;
    if (interrupt_) {
        interrupt_();
    }
}

void FetchCancel::SetInterrupt(std::function<void()> interrupt) {
    std::lock_guard lock(mutex_);
    interrupt_ = std::move(interrupt);
    // A Cancel that came earlier found no interrupt to run, so it is made up for here.
    if (cancelled_ && interrupt_) {
        interrupt_();
    }
}

void FetchCancel::ClearInterrupt() {
    // Blocks while Cancel is running the interrupt; once this returns, what the interrupt refers
    // to may be destroyed.
    std::lock_guard lock(mutex_);
    interrupt_ = nullptr;
}

namespace {

class FolderSource final : public PackageSource {
public:
    explicit FolderSource(std::string folder) : folder_(std::move(folder)) {}

    void Fetch(const std::string& fileName, const Sink& sink, FetchCancel* cancel) const override {
        const std::string path = folder_ + "/" + fileName;
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr) {
            throw IOException(fmt::format("Failed to open '{}': no such package in the source folder", path));
        }
        std::uint8_t buffer[64 * 1024];
        bool aborted = false;
        std::size_t count = 0;
        while (!aborted && (count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            aborted = (cancel != nullptr && cancel->IsCancelled()) ||
                      !sink(std::span<const std::uint8_t>(buffer, count));
        }
        // `fread` returns 0 both at the end and on an error; only the stream tells them apart, so
        // it is asked before being closed.
        const bool failed = std::ferror(file) != 0;
        std::fclose(file);
        if (cancel != nullptr && cancel->IsCancelled()) {
            throw IOException(fmt::format("Failed to read '{}': cancelled", path));
        }
        if (failed || aborted) {
            throw IOException(
                fmt::format("Failed to read '{}': {}", path, aborted ? "transfer aborted" : "read error"));
        }
    }
    std::string Describe() const override { return folder_; }

private:
    std::string folder_;
};

}  // namespace

std::unique_ptr<PackageSource::Transfer> PackageSource::FetchInBackground(const std::string& fileName,
                                                                          Sink sink, Done done) const {
    std::string error;
    try {
        Fetch(fileName, sink);
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    // Outside the try block, so an exception from `done` is not taken for a fetch error and `done`
    // is not called twice.
    done(error);
    return nullptr;
}

std::shared_ptr<PackageSource> PackageSource::FromSetting(const std::string& setting) {
    if (setting.empty()) {
        return nullptr;
    }
    const auto scheme = setting.find("://");
    if (scheme == std::string::npos) {
        return std::make_shared<FolderSource>(setting);
    }
    const std::string protocol = setting.substr(0, scheme);
    if (protocol != "http" && protocol != "https") {
        throw ArgumentException(
            fmt::format("Failed to use package source '{}': only HTTP(S) URLs and folders are supported",
                        setting),
            "setting");
    }
    const auto pathStart = setting.find('/', scheme + 3);
    std::string origin = pathStart == std::string::npos ? setting : setting.substr(0, pathStart);
    std::string basePath = pathStart == std::string::npos ? std::string() : setting.substr(pathStart);
    while (!basePath.empty() && basePath.back() == '/') {
        basePath.pop_back();
    }
    return CreateHttpPackageSource(std::move(origin), std::move(basePath));
}

}  // namespace engine
