/*
 * Checks each step before it touches the timeline, then hands it to the SequenceCore. Methods that
 * add a tween go through Adopt, which calls Edit for the sequence and then checks the tween;
 * intervals and callbacks need Edit alone. Both throw before anything has changed, so a refused
 * step leaves the sequence and the tween as they were.
 */
#include "engine/tween/Sequence.h"

#include <fmt/format.h>

#include "engine/base/Exceptions.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Sequence Sequence::Create() {
    auto core = std::make_shared<detail::SequenceCore>();
    TweenManager::Register(core);
    return Sequence(core);
}

detail::SequenceCore& Sequence::Edit(const char* operation) const {
    if (!core_ || core_->killed) {
        throw InvalidOperationException(fmt::format("Failed to {} 'sequence': it was killed", operation));
    }
    if (core_->nested) {
        throw InvalidOperationException(
            fmt::format("Failed to {} 'sequence': it is in a sequence already", operation));
    }
    // Time spent in the delay counts as a start too, so a sequence that is still waiting can no
    // longer be edited.
    if (core_->started || core_->fullPosition > 0.0 || core_->elapsedDelay > 0.0) {
        throw InvalidOperationException(
            fmt::format("Failed to {} 'sequence': it has already started", operation));
    }
    // The unchecked cast relies on core_ being the SequenceCore that Create made.
    return static_cast<detail::SequenceCore&>(*core_);
}

std::shared_ptr<detail::TweenCore> Sequence::Adopt(const char* operation, const Tween& tween) const {
    detail::SequenceCore& self = Edit(operation);
    const auto& child = tween.Core();
    auto fail = [operation](const char* reason) {
        return InvalidOperationException(fmt::format("Failed to {} 'tween': {}", operation, reason));
    };
    if (!child || child->killed) {
        throw fail("it was killed");
    }
    if (child->nested) {
        throw fail("it is in a sequence already");
    }
    if (child->started || child->fullPosition > 0.0 || child->elapsedDelay > 0.0) {
        throw fail("it has already started");
    }
    // Contains counts the sequence itself, so appending a sequence to itself stops here. A cycle
    // would make the recursive walks over nested tweens endless and keep the shared pointers
    // alive. A sequence already held by another is refused earlier, in Edit.
    if (auto* inner = dynamic_cast<detail::SequenceCore*>(child.get()); inner && inner->Contains(&self)) {
        throw fail("a sequence cannot hold itself");
    }
    return child;
}

Sequence& Sequence::Append(const Tween& tween) {
    auto child = Adopt("append", tween);
    static_cast<detail::SequenceCore&>(*core_).Append(std::move(child));
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    auto child = Adopt("join", tween);
    static_cast<detail::SequenceCore&>(*core_).Join(std::move(child));
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    auto child = Adopt("insert", tween);
    static_cast<detail::SequenceCore&>(*core_).Insert(static_cast<double>(time), std::move(child));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    Edit("append an interval to").AppendInterval(static_cast<double>(seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    auto& self = Edit("append a callback to");
    // An empty function adds no step, but Edit has run by then, so a sequence that was killed or
    // has started still throws.
    if (callback) {
        self.AppendCallback(std::make_shared<const std::function<void()>>(std::move(callback)));
    }
    return *this;
}

}  // namespace engine
