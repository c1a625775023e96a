/*
 * Lets a source signal cancellation to its tokens through one state object they share. Registering
 * chains a callback into a slot of that state, and the registration keeps a weak pointer, the slot
 * index and its generation so that it can later take exactly that callback out. Cancelling raises
 * the flag first and then empties the chain from the newest end. A linked source is built from
 * ordinary registrations on its parent tokens, each cancelling the child's state.
 */
#include "engine/base/CancellationToken.h"

#include <exception>

#include "engine/base/Exceptions.h"

namespace engine {
namespace detail {

// Registered callbacks live in slots reused through a free list and are chained in registration
// order, so registering and disposing take constant time however many share the token. A slot's
// generation changes whenever it is freed, so a stale registration never frees its successor.
struct CancellationState {
    static constexpr std::uint32_t None = ~std::uint32_t{0};
    struct Slot {
        std::function<void()> callback;
        std::uint32_t generation = 0;
        std::uint32_t older = None;
        std::uint32_t newer = None;
        bool used = false;
    };
    bool cancelled = false;
    std::vector<Slot> slots;
    std::uint32_t oldest = None;
    std::uint32_t newest = None;
    std::uint32_t freeSlots = None;  // chained through `older`

    // Takes the most recently freed slot if there is one, else grows the vector, and appends at
    // the newest end. After two adds and Take(0), the next Add returns 0 again, now with older = 1
    // and generation 1.
    std::uint32_t Add(std::function<void()> callback) {
        std::uint32_t index;
        if (freeSlots != None) {
            index = freeSlots;
            // Read the free link now, because `older` is overwritten with the chain link below.
            freeSlots = slots[index].older;
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.emplace_back();
        }
        // Taken only after the possible `emplace_back`, which may move all slots and leave an
        // earlier reference dangling.
        Slot& slot = slots[index];
        slot.callback = std::move(callback);
        slot.used = true;
        slot.older = newest;
        slot.newer = None;
        if (newest != None) {
            slots[newest].newer = index;
        } else {
            oldest = index;
        }
        newest = index;
        return index;
    }

    // Unchains a used slot and hands back its callback; the caller destroys or runs it after the
    // bookkeeping is done, since either may reach this state again.
    std::function<void()> Take(std::uint32_t index) {
        Slot& slot = slots[index];
        if (slot.older != None) {
            slots[slot.older].newer = slot.newer;
        } else {
            oldest = slot.newer;
        }
        if (slot.newer != None) {
            slots[slot.newer].older = slot.older;
        } else {
            newest = slot.older;
        }
        std::function<void()> callback = std::move(slot.callback);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly.
        slot.callback = nullptr;
        slot.used = false;
        ++slot.generation;
        slot.newer = None;
        slot.older = freeSlots;
        freeSlots = index;
        return callback;
    }
};

const std::exception_ptr& SharedCanceledError() {
    static const std::exception_ptr error = std::make_exception_ptr(OperationCanceledException());
    return error;
}

}  // namespace detail

// A registration whose callback was already taken finds a newer generation, and one that outlived
// the state fails to lock; both just reset.
void CancellationRegistration::Dispose() {
    if (auto state = state_.lock()) {
        if (slot_ < state->slots.size() && state->slots[slot_].used &&
            state->slots[slot_].generation == generation_) {
            // The callback is destroyed at the return, after `state_` is reset, so no member is
            // touched once its captures' destructors run.
            std::function<void()> dropped = state->Take(slot_);
            state_.reset();
            return;
        }
    }
    state_.reset();
}

bool CancellationToken::IsCancellationRequested() const {
    return state_ && state_->cancelled;
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) {
        std::rethrow_exception(detail::SharedCanceledError());
    }
}

// A token without state drops the callback. On a cancelled token the callback runs before this
// returns, so what it throws reaches the caller.
CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!state_) {
        return {};
    }
    if (state_->cancelled) {
        callback();
        return {};
    }
    std::uint32_t slot = state_->Add(std::move(callback));
    return CancellationRegistration(state_, slot, state_->slots[slot].generation);
}

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}

CancellationTokenSource::~CancellationTokenSource() {
    for (auto& link : links_) {
        link.Dispose();
    }
}

// Links capture the state and not the source object, so they keep working after a move. The
// moved-from source counts as disposed, and its Token and Cancel throw.
CancellationTokenSource::CancellationTokenSource(CancellationTokenSource&& other) noexcept
    : state_(std::move(other.state_)), links_(std::move(other.links_)), disposed_(other.disposed_) {
    other.disposed_ = true;
}

CancellationTokenSource& CancellationTokenSource::operator=(CancellationTokenSource&& other) noexcept {
    if (this != &other) {
        // Registrations don't unregister when destroyed, so the old links must be disposed before
        // they are overwritten.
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
            // The new source has no callbacks yet, so this only sets the flag; the remaining
            // tokens need no link.
            source.Cancel();
            break;
        }
        // The weak pointer keeps a long-lived parent token from holding the child's state alive.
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
    // A callback may destroy or reassign this source, so a local reference holds the state until
    // the loop ends.
    auto keepAlive = state_;
    CancelState(*keepAlive);
}

// A nested cancel returns at once because the flag is already set. One throwing callback does not
// stop the others: the first exception is kept and rethrown at the end, later ones are dropped.
void CancellationTokenSource::CancelState(detail::CancellationState& state) {
    if (state.cancelled) {
        return;
    }
    state.cancelled = true;
    // Take the newest callback out before running it: a callback may dispose registrations that
    // have not run yet (they are then skipped) and new ones run at once because we are cancelled.
    std::exception_ptr first;
    while (state.newest != detail::CancellationState::None) {
        std::function<void()> callback = state.Take(state.newest);
        try {
            callback();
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

// Does not cancel anything. The state is kept, so IsCancellationRequested still answers
// afterwards.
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
