// A handle to a sequence: tweens and callbacks laid out on one timeline that plays as a tween
// of its own (delay, loops, time scale, callbacks, control). The sequence runs linearly unless
// it is given an ease, which then bends its whole timeline. Incremental loops of a sequence
// restart like Restart loops.
//
// Steps are added before the sequence first steps (at once after Create, in the same frame);
// adding to a sequence that has started, or nesting a tween that has started, is kept in a
// sequence already, or was killed, throws InvalidOperationException. A nested tween is driven by
// the sequence from then on: its own controls and time scale do nothing, endless loops count as
// one, and it is killed with its sequence.
#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

namespace detail {
class SequenceCore;
}

class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    // At the current end.
    Sequence& Append(const Tween& tween);
    // Together with the step added last: the last tween appended, joined or inserted, or the
    // last interval.
    Sequence& Join(const Tween& tween);
    // At `time` seconds from the start; the sequence grows when the tween ends later.
    Sequence& Insert(float time, const Tween& tween);
    // An empty span at the current end.
    Sequence& AppendInterval(float seconds);
    // A call at the current end.
    Sequence& AppendCallback(std::function<void()> callback);

private:
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
    detail::SequenceCore& Edit(const char* operation) const;
    std::shared_ptr<detail::TweenCore> Adopt(const char* operation, const Tween& tween) const;
};

}  // namespace engine
