/*
 * Downloads packages with a blocking HTTP GET and streams the body into the caller's sink. Each
 * fetch builds its own client, ties it to the cancel switch for as long as the request may wait,
 * and accepts nothing but status 200. Every other outcome ends in an IOException, with
 * cancellation reported ahead of the network error that it causes.
 */
#include "engine/assets/HttpPackageSource.h"

#include <fmt/format.h>
#include <httplib.h>

#include "engine/base/Exceptions.h"

namespace engine {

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
        // Keeps the number, so that errors without a text of their own can still be told apart in
        // a log.
        default:
            return "unknown error " + std::to_string(static_cast<int>(error));
    }
}

class HttpSource final : public PackageSource {
public:
    HttpSource(std::string origin, std::string basePath)
        : origin_(std::move(origin)), basePath_(std::move(basePath)) {}

    void Fetch(const std::string& fileName, const Sink& sink, FetchCancel* cancel) const override {
        // Declared before the `interrupt` guard and therefore destroyed after it: the callback
        // that refers to this client is cleared while the client still exists, on the throwing
        // paths too.
        httplib::Client client(origin_);
        client.set_connection_timeout(5, 0);
        client.set_read_timeout(15, 0);
        // A redirect is not followed; its 3xx status fails the fetch like any other status that is
        // not 200.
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
            // Before the request starts, `stop` has no transfer to break, so a fetch cancelled
            // earlier has to end here.
            if (cancel->IsCancelled()) {
                throw IOException(fmt::format("Failed to download '{}{}': cancelled", origin_, path));
            }
        }
        bool aborted = false;
        int status = 0;
        auto result = client.Get(
            path,
            [&status](const httplib::Response& response) {
                // Refusing the response makes Get fail without handing it back, so the status is
                // kept for the message. With a 404, the body never reaches the sink, `result` is
                // empty and the error below still names 404.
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
        // Comes before the result is looked at, since a stopped socket would otherwise be reported
        // as a connection or read error. A cancel that arrives just after the last byte also fails
        // the fetch.
        if (cancel != nullptr && cancel->IsCancelled()) {
            throw IOException(fmt::format("Failed to download '{}{}': cancelled", origin_, path));
        }
        if (!result) {
            // Status 0 means that no response headers arrived, which leaves the library's error as
            // the explanation.
            if (status != 0 && status != 200) {
                throw IOException(
                    fmt::format("Failed to download '{}{}': HTTP status {}", origin_, path, status));
            }
            // Cancellation has been handled above, so `aborted` here means that the sink returned
            // false.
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

std::shared_ptr<PackageSource> CreateHttpPackageSource(std::string origin, std::string basePath) {
    return std::make_shared<HttpSource>(std::move(origin), std::move(basePath));
}

}  // namespace engine
