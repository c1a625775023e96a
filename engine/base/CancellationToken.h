// Cooperative cancellation. A `CancellationTokenSource` owns the right to cancel; the tokens it
// hands out observe it. Registered callbacks run synchronously inside `Cancel`, most recent first;
// a callback registered on an already-cancelled token runs at once. Single-threaded: cancel only
// from the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace engine {

namespace detail {
struct CancellationState;
}

// Undoes one `Register`. Disposing after the callback ran, or twice, does nothing.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    void Dispose();

private:
    friend class CancellationToken;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id)
        : state_(std::move(state)), id_(id) {}
    std::weak_ptr<detail::CancellationState> state_;
    std::uint64_t id_ = 0;
};

class CancellationToken {
public:
    // The token that is never cancelled.
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return state_ != nullptr; }
    // Throws `OperationCanceledException` when cancellation was requested.
    void ThrowIfCancellationRequested() const;
    CancellationRegistration Register(std::function<void()> callback) const;

    bool operator==(const CancellationToken& other) const { return state_ == other.state_; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::CancellationState> state_;
};

class CancellationTokenSource {
public:
    CancellationTokenSource();
    ~CancellationTokenSource();
    CancellationTokenSource(CancellationTokenSource&& other) noexcept;
    CancellationTokenSource& operator=(CancellationTokenSource&& other) noexcept;
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;

    // A source that is cancelled when any of the given tokens is, or when cancelled itself.
    static CancellationTokenSource CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens);
    static CancellationTokenSource CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens);

    // Throws `ObjectDisposedException` after `Dispose`.
    CancellationToken Token() const;
    void Cancel();
    bool IsCancellationRequested() const;
    // Releases the links of a linked source; tokens already handed out keep their state.
    void Dispose();
    bool IsDisposed() const { return disposed_; }

private:
    static void CancelState(detail::CancellationState& state);
    std::shared_ptr<detail::CancellationState> state_;
    std::vector<CancellationRegistration> links_;
    bool disposed_ = false;
};

}  // namespace engine
