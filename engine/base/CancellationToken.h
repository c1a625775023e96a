// Cooperative cancellation. A `CancellationTokenSource` owns the right to cancel; the tokens it
// hands out observe it. Registered callbacks run synchronously inside `Cancel`, most recent first;
// a callback registered on an already-cancelled token runs at once. Single-threaded: cancel only
// from the main thread.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace engine {

namespace detail {
struct CancellationState;
// The one `OperationCanceledException` every engine cancellation throws or stores, so that a
// cancellation can be recognised by identity instead of by rethrowing it.
const std::exception_ptr& SharedCanceledError();
}  // namespace detail

// Undoes one `Register` in constant time. Disposing after the callback ran, or twice, does nothing.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    void Dispose();

private:
    friend class CancellationToken;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::uint32_t slot,
                             std::uint32_t generation)
        : state_(std::move(state)), slot_(slot), generation_(generation) {}
    std::weak_ptr<detail::CancellationState> state_;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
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
