// The steps of a sequence animation. A step adds itself to the sequence being built, puts its end
// state in place when the sequence is skipped, and its start state when it is reset. Animation
// steps refer to a `UITweenAnimation`, so a sequence cannot hold another sequence.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/reactive/AuthoredEvent.h"
#include "engine/tween/Sequence.h"
#include "ui/animation/UITweenAnimation.h"

namespace ui {

class ISequenceAnimationStep {
public:
    virtual ~ISequenceAnimationStep() = default;
    virtual void Build(engine::Sequence& sequence) = 0;
    virtual void SkipToEnd() = 0;
    virtual void Reset() = 0;
};

// Shared by the two animation steps; a missing animation fails the build.
class AnimationStep : public ISequenceAnimationStep {
public:
    explicit AnimationStep(UITweenAnimation* animation = nullptr) : animation_(animation) {}
    void SetAnimation(UITweenAnimation* animation) { animation_ = animation; }
    UITweenAnimation* Animation() const { return animation_.Get(); }
    void SkipToEnd() override;
    void Reset() override;

protected:
    UITweenAnimation& Required() const;

private:
    engine::Ref<UITweenAnimation> animation_;
};

// At the sequence's current end.
class AppendAnimation final : public AnimationStep {
public:
    using AnimationStep::AnimationStep;
    void Build(engine::Sequence& sequence) override;
};

// Together with the step added last.
class JoinAnimation final : public AnimationStep {
public:
    using AnimationStep::AnimationStep;
    void Build(engine::Sequence& sequence) override;
};

class AppendInterval final : public ISequenceAnimationStep {
public:
    explicit AppendInterval(float seconds = 0.0f) : duration(seconds) {}
    void Build(engine::Sequence& sequence) override { sequence.AppendInterval(duration); }
    void SkipToEnd() override {}
    void Reset() override {}

    float duration;
};

// Invokes its event when the sequence reaches it; a skip invokes it at once.
class AppendEvent final : public ISequenceAnimationStep {
public:
    engine::AuthoredEvent<>& TargetEvent() { return *targetEvent_; }
    void Build(engine::Sequence& sequence) override;
    void SkipToEnd() override { targetEvent_->Invoke(); }
    void Reset() override {}

private:
    // Shared with the callback, which may outlive the step.
    std::shared_ptr<engine::AuthoredEvent<>> targetEvent_ = std::make_shared<engine::AuthoredEvent<>>();
};

}  // namespace ui
