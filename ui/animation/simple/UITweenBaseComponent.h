// An abstract tween animation that derives from the animation base directly, with the tween id
// rule and stop of the library and a play helper that runs one tween under a cancellation token.
// It leaves `InternalPlay()` to a subclass; nothing derives from it yet.
#pragma once

#include <string>

#include "engine/async/Task.h"
#include "engine/base/CancellationToken.h"
#include "engine/tween/Tween.h"
#include "ui/animation/UIAnimation.h"
#include "ui/animation/UITweenId.h"

namespace ui {

class UITweenBaseComponent : public UIAnimation {
public:
    const std::string& TweenId() { return id_.Resolve(*this); }
    void SetTweenId(std::string id) { id_.SetAuthored(std::move(id)); }

    void ResetAnimation() override = 0;
    void Stop() override;

protected:
    UITweenBaseComponent() = default;

    virtual engine::Tween BuildTween(bool inSequence) = 0;

    // Stops, builds, gives the tween the id and a link to the object, and waits until it is
    // killed; a cancellation of `token` kills the tween, which ends the wait.
    engine::Task<> InternalPlay(engine::CancellationToken token);
    using UIAnimation::InternalPlay;

private:
    UITweenId id_;
};

}  // namespace ui
