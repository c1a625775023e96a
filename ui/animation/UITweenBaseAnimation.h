// Base of the tween animation library: every play builds one tween (or sequence), gives it the
// animation's id and a link to the animation's object, and completes when that tween is killed,
// whether it ran to its end or was stopped. Reset rewinds the live tweens of the id to their start
// (delay included) and leaves them paused; a tween that has completed is gone and not found, so a
// replay of a property animation that starts from the current value then starts from the end.
//
// The speed-up reaches the tween of the previous play only: a play asks for it before its own
// tween is built.
#pragma once

#include <string>

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/tween/Tween.h"
#include "ui/animation/UIAnimation.h"
#include "ui/animation/UITweenId.h"

namespace ui {

class UITweenBaseAnimation : public UIAnimation {
    ENGINE_TYPE_NAME(UITweenBaseAnimation)

public:
    const std::string& TweenId() { return id_.Resolve(*this); }
    const std::string& AuthoredTweenId() const { return id_.Authored(); }
    void SetTweenId(std::string id) { id_.SetAuthored(std::move(id)); }

    void ResetAnimation() override;
    void SpeedUpAnimation() override;
    void Stop() override;

    // A new tween that has not stepped yet. `inSequence`: the caller nests it into a sequence or
    // group, which stops, rewinds and awaits it; it then gets no id and no link of its own.
    virtual engine::Tween BuildTween(bool inSequence) = 0;

    const engine::Tween& TargetTween() const { return targetTween_; }

protected:
    UITweenBaseAnimation() = default;

    engine::Task<> InternalPlay() override;
    void OnDestroy() override;

    // Throws the failure of a play whose target is missing.
    [[noreturn]] void FailMissing(const char* what) const;

private:
    UITweenId id_;
    engine::Tween targetTween_;
};

}  // namespace ui
