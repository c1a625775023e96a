// The core of a sequence: a timeline of nested tweens and callbacks placed at times. The
// sequence's own position (after its ease and loops) is passed on to every nested tween, each
// of which runs with its own delay, ease, loops and callbacks inside the span it was given.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

class SequenceCore final : public TweenCore {
public:
    void Insert(double time, std::shared_ptr<TweenCore> child);
    void Append(std::shared_ptr<TweenCore> child) { Insert(duration, std::move(child)); }
    // Starts together with the step added last.
    void Join(std::shared_ptr<TweenCore> child) { Insert(lastInsertTime_, std::move(child)); }
    void AppendInterval(double seconds);
    void AppendCallback(Callback callback);

    // True when `core` is this sequence or nested in it at any depth.
    bool Contains(const TweenCore* core) const;
    void Release() override;
    void TakeKillListeners(std::vector<KillListener>& out) override;

protected:
    void Render(std::int64_t loopIndex, double loopPosition, bool callbacks) override;
    void ResetProgress() override;
    void KillChildren() override;

private:
    struct Entry {
        double time = 0.0;
        std::shared_ptr<TweenCore> tween;  // or a callback
        Callback callback;
    };

    void AddEntry(Entry entry);
    double LocalTime(std::int64_t loopIndex, double loopPosition) const;
    void Drive(double to, bool callbacks);

    std::vector<Entry> entries_;  // by time, then by order of adding
    double lastInsertTime_ = 0.0;
    double lastTime_ = -1.0;  // sequence time last shown; -1 before the first step
    std::int64_t lastLoop_ = -1;
};

}  // namespace engine::detail
