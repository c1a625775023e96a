#include "engine/assets/PackageSource.h"

#include <fmt/format.h>
#include <httplib.h>
#include <cstdio>

#include "engine/base/Exceptions.h"

namespace engine {

void FetchCancel::Cancel() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    if (interrupt_) {
        interrupt_();
    }
}

void FetchCancel::SetInterrupt(std::function<void()> interrupt) {
    std::lock_guard lock(mutex_);
    interrupt_ = std::move(interrupt);
    if (cancelled_ && interrupt_) {
        interrupt_();
    }
}

void FetchCancel::ClearInterrupt() {
    std::lock_guard lock(mutex_);
    interrupt_ = nullptr;
}

namespace {

// What went wrong, in words a player's log can use (the library's own names are bare enum names).
std::string DescribeError(httplib::Error error) {
    switch (error) {
        case httplib::Error::Connection:
            return "Could not establish connection";
        case httplib::Error::ConnectionTimeout:
            return "the connection timed out";
        case httplib::Error::BindIPAddress:
            return "could not bind the local address";
        case httplib::Error::Read:
            return "the server stopped sending (read failed or timed out)";
        case httplib::Error::Write:
            return "could not send the request";
        case httplib::Error::ExceedRedirectCount:
            return "too many redirects";
        case httplib::Error::Canceled:
            return "the transfer was aborted";
        case httplib::Error::SSLConnection:
        case httplib::Error::SSLLoadingCerts:
        case httplib::Error::SSLServerVerification:
            return "the secure connection failed";
        case httplib::Error::Compression:
            return "the response could not be decompressed";
        default:
            return "unknown error " + std::to_string(static_cast<int>(error));
    }
}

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

class HttpSource final : public PackageSource {
public:
    HttpSource(std::string origin, std::string basePath)
        : origin_(std::move(origin)), basePath_(std::move(basePath)) {}

    void Fetch(const std::string& fileName, const Sink& sink, FetchCancel* cancel) const override {
        httplib::Client client(origin_);
        client.set_connection_timeout(5, 0);
        client.set_read_timeout(15, 0);
        client.set_follow_location(false);
        const std::string path = basePath_ + "/" + fileName;
        // Closing the socket from the cancelling thread wakes a read that waits on the server.
        struct Interrupt {
            FetchCancel* cancel;
            ~Interrupt() {
                if (cancel != nullptr) {
                    cancel->ClearInterrupt();
                }
            }
        } interrupt{cancel};
        if (cancel != nullptr) {
            cancel->SetInterrupt([&client] { client.stop(); });
            if (cancel->IsCancelled()) {
                throw IOException(fmt::format("Failed to download '{}{}': cancelled", origin_, path));
            }
        }
        bool aborted = false;
        int status = 0;
        auto result = client.Get(
            path,
            [&status](const httplib::Response& response) {
                status = response.status;
                return response.status == 200;
            },
            [&](const char* data, std::size_t length) {
                if ((cancel != nullptr && cancel->IsCancelled()) ||
                    !sink(std::span(reinterpret_cast<const std::uint8_t*>(data), length))) {
                    aborted = true;
                    return false;
                }
                return true;
            });
        if (cancel != nullptr && cancel->IsCancelled()) {
            throw IOException(fmt::format("Failed to download '{}{}': cancelled", origin_, path));
        }
        if (!result) {
            if (status != 0 && status != 200) {
                throw IOException(
                    fmt::format("Failed to download '{}{}': HTTP status {}", origin_, path, status));
            }
            throw IOException(fmt::format("Failed to download '{}{}': {}", origin_, path,
                                          aborted ? "transfer aborted" : DescribeError(result.error())));
        }
        if (result->status != 200) {
            throw IOException(
                fmt::format("Failed to download '{}{}': HTTP status {}", origin_, path, result->status));
        }
    }
    std::string Describe() const override { return origin_ + basePath_; }

private:
    std::string origin_;
    std::string basePath_;
};

}  // namespace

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
    return std::make_shared<HttpSource>(std::move(origin), std::move(basePath));
}

}  // namespace engine
