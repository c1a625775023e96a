#include "engine/base/CancellationToken.h"

#include <exception>

#include "engine/base/Exceptions.h"

namespace engine {
namespace detail {

struct CancellationState {
    struct Entry {
        std::uint64_t id;
        std::function<void()> callback;
    };
    bool cancelled = false;
    std::uint64_t nextId = 1;
    std::vector<Entry> callbacks;
};

}  // namespace detail

void CancellationRegistration::Dispose() {
    if (auto state = state_.lock()) {
        std::erase_if(state->callbacks, [this](const auto& entry) { return entry.id == id_; });
    }
    state_.reset();
}

bool CancellationToken::IsCancellationRequested() const {
    return state_ && state_->cancelled;
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) {
        throw OperationCanceledException();
    }
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!state_) {
        return {};
    }
    if (state_->cancelled) {
        callback();
        return {};
    }
    std::uint64_t id = state_->nextId++;
    state_->callbacks.push_back({id, std::move(callback)});
    return CancellationRegistration(state_, id);
}

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}

CancellationTokenSource::~CancellationTokenSource() {
    for (auto& link : links_) {
        link.Dispose();
    }
}

CancellationTokenSource::CancellationTokenSource(CancellationTokenSource&& other) noexcept
    : state_(std::move(other.state_)), links_(std::move(other.links_)), disposed_(other.disposed_) {
    other.disposed_ = true;
}

CancellationTokenSource& CancellationTokenSource::operator=(CancellationTokenSource&& other) noexcept {
    if (this != &other) {
        for (auto& link : links_) {
            link.Dispose();
        }
        state_ = std::move(other.state_);
        links_ = std::move(other.links_);
        disposed_ = other.disposed_;
        other.disposed_ = true;
    }
    return *this;
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(
    std::initializer_list<CancellationToken> tokens) {
    return CreateLinkedTokenSource(std::vector<CancellationToken>(tokens));
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(
    const std::vector<CancellationToken>& tokens) {
    CancellationTokenSource source;
    std::weak_ptr<detail::CancellationState> weak = source.state_;
    for (const auto& token : tokens) {
        if (token.IsCancellationRequested()) {
            source.Cancel();
            break;
        }
        source.links_.push_back(token.Register([weak] {
            if (auto state = weak.lock()) {
                CancellationTokenSource::CancelState(*state);
            }
        }));
    }
    return source;
}

CancellationToken CancellationTokenSource::Token() const {
    if (disposed_ || !state_) {
        throw ObjectDisposedException("CancellationTokenSource");
    }
    return CancellationToken(state_);
}

bool CancellationTokenSource::IsCancellationRequested() const {
    return state_ && state_->cancelled;
}

void CancellationTokenSource::Cancel() {
    if (disposed_ || !state_) {
        throw ObjectDisposedException("CancellationTokenSource");
    }
    auto keepAlive = state_;
    CancelState(*keepAlive);
}

void CancellationTokenSource::CancelState(detail::CancellationState& state) {
    if (state.cancelled) {
        return;
    }
    state.cancelled = true;
    // Take the newest callback out before running it: a callback may dispose registrations that
    // have not run yet (they are then skipped) and new ones run at once because we are cancelled.
    std::exception_ptr first;
    while (!state.callbacks.empty()) {
        auto entry = std::move(state.callbacks.back());
        state.callbacks.pop_back();
        try {
            entry.callback();
        } catch (...) {
            if (!first) {
                first = std::current_exception();
            }
        }
    }
    if (first) {
        std::rethrow_exception(first);
    }
}

void CancellationTokenSource::Dispose() {
    if (disposed_) {
        return;
    }
    disposed_ = true;
    for (auto& link : links_) {
        link.Dispose();
    }
    links_.clear();
}

}  // namespace engine
