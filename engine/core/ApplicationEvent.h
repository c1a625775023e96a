// A plain list of callbacks with removal by handle, for the application's global notifications.
// Raising walks a copy of the list, so a callback may add or remove callbacks (its own included);
// a callback removed during a raise is not called afterwards, one added runs from the next raise.
// A callback that throws is logged like a failing component hook, and the others still run.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

template <class... Args>
class ApplicationEvent {
public:
    using Handler = std::function<void(Args...)>;
    using HandlerId = std::uint64_t;

    HandlerId Add(Handler handler) {
        HandlerId id = nextId_++;
        entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(handler), false}));
        return id;
    }
    // Unknown or already removed ids do nothing.
    void Remove(HandlerId id) {
        std::erase_if(entries_, [id](const std::shared_ptr<Entry>& e) {
            if (e->id == id) {
                e->removed = true;
                return true;
            }
            return false;
        });
    }
    void Raise(Args... args) {
        auto snapshot = entries_;
        for (const auto& entry : snapshot) {
            if (!entry->removed) {
                try {
                    entry->handler(args...);
                } catch (const std::exception& error) {
                    Log::Exception(error);
                }
            }
        }
    }
    bool HasHandlers() const { return !entries_.empty(); }
    std::size_t Count() const { return entries_.size(); }
    void Clear() {
        for (auto& e : entries_) {
            e->removed = true;
        }
        entries_.clear();
    }

private:
    struct Entry {
        HandlerId id;
        Handler handler;
        bool removed;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    HandlerId nextId_ = 1;
};

}  // namespace engine
