// A UI animation for the flow tests: it writes "<name>" when a play starts, "<name> end" when it
// ends and "<name> skip" when it is put at its end, into a shared trace, and lasts `seconds` of
// scaled game time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/FrameWaits.h"
#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "ui/animation/UIAnimation.h"

namespace leveltest {

using Trace = std::shared_ptr<std::vector<std::string>>;

class TracedAnimation : public ui::UIAnimation {
    ENGINE_TYPE_NAME(TracedAnimation)
public:
    void ResetAnimation() override {}
    void SkipAnimationToEnd() override { Write(name + " skip"); }
    void Stop() override {}

    static TracedAnimation& Add(engine::GameObject& object, Trace trace, std::string name,
                                double seconds = 0.2) {
        auto& animation = object.AddComponent<TracedAnimation>();
        animation.trace = std::move(trace);
        animation.name = std::move(name);
        animation.seconds = seconds;
        animation.SetResetOnStartPlaying(false);
        return animation;
    }

    Trace trace;
    std::string name;
    double seconds = 0.2;
    // A play that fails after its time, as a broken animation would.
    bool fail = false;

protected:
    engine::Task<> InternalPlay() override { return Run(this, DestroyCancellationToken()); }

private:
    void Write(const std::string& line) {
        if (trace) {
            trace->push_back(line);
        }
    }
    static engine::Task<> Run(TracedAnimation* self, engine::CancellationToken token) {
        self->Write(self->name);
        co_await engine::Delay(self->seconds, token);
        if (self->fail) {
            throw engine::InvalidOperationException("animation '" + self->name + "' broke");
        }
        self->Write(self->name + " end");
    }
};

}  // namespace leveltest
