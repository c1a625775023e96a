// Internal delivery machinery shared by every reactive source and by `Event`.
//
// `ObserverList` keeps callbacks in subscription order and survives changes made from inside a
// callback: nodes never move while a delivery runs, removed nodes are only marked dead (and swept
// once no delivery is running), and a delivery reaches only the observers that were subscribed
// when it started (ids are increasing, so "subscribed before" is "id <= limit").
//
// `DeliveryQueue` serializes the deliveries of one source: a value published while that source
// is already delivering is queued and delivered, to the observers subscribed at the moment it
// was published, right after the current delivery ends. An observer is therefore never re-entered
// by the source it observes, and every observer sees the values in the order they were set.
//
// Errors: every observer of a delivery is called even when one throws; the first error is
// rethrown once the delivery (and anything queued behind it) is done.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace engine::detail {

// Runs callbacks one after the other, keeping the first error to rethrow once all have run.
class ErrorCollector {
public:
    template <class F>
    void Run(F&& callback) {
        try {
            callback();
        } catch (...) {
            if (!first_) {
                first_ = std::current_exception();
            }
        }
    }
    void Rethrow() {
        if (first_) {
            std::rethrow_exception(std::exchange(first_, nullptr));
        }
    }

private:
    std::exception_ptr first_;
};

template <class... Args>
class ObserverList {
public:
    using Callback = std::function<void(const Args&...)>;

    std::uint64_t Add(Callback onNext, std::function<void()> onCompleted = {}) {
        std::uint64_t id = nextId_++;
        nodes_.push_back(std::make_unique<Node>(Node{id, std::move(onNext), std::move(onCompleted), true}));
        ++live_;
        return id;
    }

    void Remove(std::uint64_t id) {
        auto it = Find(id);
        if (it == nodes_.end() || !(*it)->alive) {
            return;
        }
        (*it)->alive = false;
        --live_;
        if (depth_ == 0) {
            nodes_.erase(it);
        } else {
            ++dead_;
        }
    }

    // Id of the newest observer; a delivery started now reaches ids up to this one.
    std::uint64_t LastId() const { return nextId_ - 1; }
    std::size_t Count() const { return live_; }
    bool Empty() const { return live_ == 0; }

    void Deliver(std::uint64_t limit, const Args&... args) {
        DepthGuard guard(*this);
        ErrorCollector errors;
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            Node* node = nodes_[i].get();
            if (node->id > limit) {
                break;
            }
            if (node->alive) {
                errors.Run([&] { node->onNext(args...); });
            }
        }
        errors.Rethrow();
    }

    // Delivers to the one observer `id`, when it is still attached.
    void DeliverOne(std::uint64_t id, const Args&... args) {
        auto it = Find(id);
        if (it == nodes_.end() || !(*it)->alive) {
            return;
        }
        DepthGuard guard(*this);
        Node* node = it->get();
        node->onNext(args...);
    }

    // Detaches every observer, calling their completion callbacks in order when `notify` is set.
    void DetachAll(bool notify) {
        DepthGuard guard(*this);
        ErrorCollector errors;
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            Node* node = nodes_[i].get();
            if (!node->alive) {
                continue;
            }
            node->alive = false;
            --live_;
            ++dead_;
            if (notify && node->onCompleted) {
                errors.Run([&] { node->onCompleted(); });
            }
        }
        errors.Rethrow();
    }

private:
    struct Node {
        std::uint64_t id;
        Callback onNext;
        std::function<void()> onCompleted;
        bool alive;
    };

    using Nodes = std::vector<std::unique_ptr<Node>>;

    typename Nodes::iterator Find(std::uint64_t id) {
        auto it = std::lower_bound(
            nodes_.begin(), nodes_.end(), id,
            [](const std::unique_ptr<Node>& node, std::uint64_t key) { return node->id < key; });
        return it != nodes_.end() && (*it)->id == id ? it : nodes_.end();
    }

    struct DepthGuard {
        explicit DepthGuard(ObserverList& list) : list(list) { ++list.depth_; }
        ~DepthGuard() {
            if (--list.depth_ == 0 && list.dead_ > 0) {
                std::erase_if(list.nodes_, [](const std::unique_ptr<Node>& node) { return !node->alive; });
                list.dead_ = 0;
            }
        }
        ObserverList& list;
    };

    Nodes nodes_;
    std::uint64_t nextId_ = 1;
    std::size_t live_ = 0;
    std::size_t dead_ = 0;
    int depth_ = 0;
};

class DeliveryQueue {
public:
    bool IsDelivering() const { return running_; }

    // Delivers `args` to the observers of `list` subscribed now: at once when this queue is idle,
    // otherwise after the delivery in progress. `list` must live as long as the queue.
    template <class... Args>
    void Post(ObserverList<Args...>& list, const Args&... args) {
        std::uint64_t limit = list.LastId();
        if (running_) {
            pending_.emplace_back([&list, limit, values = std::tuple<Args...>(args...)] {
                std::apply([&](const Args&... unpacked) { list.Deliver(limit, unpacked...); }, values);
            });
            return;
        }
        Run([&] { list.Deliver(limit, args...); });
    }

    // Runs `action` as a delivery of this queue (queued when one is already running).
    template <class F>
    void Run(F&& action) {
        if (running_) {
            pending_.emplace_back(std::forward<F>(action));
            return;
        }
        running_ = true;
        ErrorCollector errors;
        errors.Run(action);
        while (!pending_.empty()) {
            auto next = std::move(pending_.front());
            pending_.pop_front();
            errors.Run(next);
        }
        running_ = false;
        errors.Rethrow();
    }

    // Drops queued deliveries (the source was disposed).
    void Clear() { pending_.clear(); }

private:
    std::deque<std::function<void()>> pending_;
    bool running_ = false;
};

}  // namespace engine::detail
