// A tween-backed animation for the UI tests: fades its canvas group from `from` to `to` over
// `duration` seconds, the way the show and hide fades of views do. It records the calls the
// base makes (and, at its destruction, whether it was still marked playing) in a shared log, and
// can be told to fail or to be cancelled inside its play.
#pragma once

#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/base/Exceptions.h"
#include "engine/base/TypeName.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "ui/animation/UIAnimationT.h"

namespace ui::test {

class TestFadeAnimation : public UIAnimationT<engine::CanvasGroup> {
    ENGINE_TYPE_NAME(TestFadeAnimation)

public:
    enum class Outcome { Run, Fail, Cancel };

    float from = 0.0f;
    float to = 1.0f;
    float duration = 0.5f;
    Outcome outcome = Outcome::Run;
    std::vector<std::string>* log = nullptr;

    void ResetAnimation() override {
        Record("reset");
        tween_.Kill();
        AnimationTarget()->SetAlpha(from);
    }
    void SkipAnimationToEnd() override {
        tween_.Kill();
        AnimationTarget()->SetAlpha(to);
    }
    void SpeedUpAnimation() override { Record("speed-up"); }
    void Stop() override {
        Record("stop");
        tween_.Kill();
    }
    const engine::Tween& CurrentTween() const { return tween_; }

protected:
    engine::Task<> InternalPlay() override {
        Record("play");
        if (outcome == Outcome::Fail) {
            throw engine::InvalidOperationException("the play failed");
        }
        if (outcome == Outcome::Cancel) {
            throw engine::OperationCanceledException();
        }
        tween_.Kill();
        tween_ = engine::UiTweens::Fade(*AnimationTarget(), to, duration).SetLink(*this);
        engine::Tween running = tween_;
        co_await running.AwaitKill();
    }
    void OnDestroy() override { Record(IsPlaying() ? "destroyed while playing" : "destroyed"); }

private:
    void Record(const char* what) {
        if (log != nullptr) {
            log->push_back(what);
        }
    }

    engine::Tween tween_;
};

}  // namespace ui::test
