// A package server for tests on 127.0.0.1 with an ephemeral port, on a thread of its own, serving
// "/packages/<file>" from memory; "/stall/..." and "/slow/..." serve the same files too slowly to
// finish.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace contenttest {

class LoopbackServer {
public:
    LoopbackServer() {
        server_.Get(R"(/packages/([A-Za-z0-9_.-]+))",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        std::lock_guard lock(mutex_);
                        ++requests_;
                        auto it = files_.find(request.matches[1]);
                        if (it == files_.end()) {
                            response.status = 404;
                            return;
                        }
                        response.set_content(std::string(it->second.begin(), it->second.end()),
                                             "application/octet-stream");
                    });
        // "/stall/packages/<file>" sends the headers and then nothing, "/slow/packages/<file>" one
        // byte every 100 ms. Both give up after 20 s and count it, so a client that waited them out
        // shows.
        server_.Get(R"(/(stall|slow)/packages/([A-Za-z0-9_.-]+))", [this](const httplib::Request& request,
                                                                          httplib::Response& response) {
            const bool slow = request.matches[1] == "slow";
            std::string body;
            {
                std::lock_guard lock(mutex_);
                auto& bytes = files_[request.matches[2]];
                body.assign(bytes.begin(), bytes.end());
            }
            const auto start = std::chrono::steady_clock::now();
            response.set_content_provider(
                body.size(), "application/octet-stream",
                [this, slow, body, start](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    while (!stopping_) {
                        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) {
                            ++gaveUp_;
                            return false;
                        }
                        std::this_thread::sleep_for(std::chrono::milliseconds(slow ? 100 : 10));
                        if (slow) {
                            return sink.write(body.data() + offset, 1);
                        }
                    }
                    return false;
                });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        // Bound already: connections wait in the backlog until the accept loop runs.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop before the accept loop runs is lost and the join would hang: wait for it, bounded.
        for (int waited = 0; waited < 5000 && !server_.is_running(); ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LoopbackServer() {
        stopping_ = true;
        server_.stop();
        thread_.join();
    }
    void Serve(const std::string& name, std::vector<std::uint8_t> bytes) {
        std::lock_guard lock(mutex_);
        files_[name] = std::move(bytes);
    }
    int Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::string BaseUrl(const std::string& mode = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + (mode.empty() ? "" : "/" + mode) + "/packages";
    }
    int GaveUp() const { return gaveUp_; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, std::vector<std::uint8_t>> files_;
    int requests_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> gaveUp_{0};
};

}  // namespace contenttest
