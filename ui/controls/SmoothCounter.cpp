/*
 * Counts by a coroutine that SetValue starts and forgets. Each frame it interpolates from the
 * number shown at the start and writes the text through Show, which also keeps currentValue_ in
 * step with it.
 */
#include "ui/controls/SmoothCounter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/async/FrameWaits.h"
#include "engine/core/Time.h"

namespace ui {

void SmoothCounter::Initialize(int value) {
    Show(value);
}

void SmoothCounter::SetValue(int value) {
    if (value == currentValue_) {
        return;
    }
    RunCount(engine::Ref<SmoothCounter>(this), value, DestroyCancellationToken()).Forget();
}

void SmoothCounter::Show(int value) {
    counterText_->SetText(std::to_string(value));
    currentValue_ = value;
}

engine::Task<> SmoothCounter::RunCount(engine::Ref<SmoothCounter> self, int value,
                                       engine::CancellationToken token) {
    if (self->duration_ <= 0.0f) {
        self->Show(value);
        co_return;
    }
    const int start = self->currentValue_;
    float progress = 0.0f;
    do {
        progress = std::min(progress + engine::Time::DeltaTime() / self->duration_, 1.0f);
        // Counting from 0 to 10 with progress 0.25 gives 2.5, shown as 2; at 0.75 it gives 7.5,
        // shown as 8.
        const float exact =
            static_cast<float>(start) + std::max(progress, 0.0f) * static_cast<float>(value - start);
        // nearbyint rounds in the default mode: a half goes to the even neighbour.
        const int shown = static_cast<int>(std::nearbyint(exact));
        if (shown != self->currentValue_) {
            self->Show(shown);
        }
        co_await engine::NextFrame(token);
    } while (progress < 1.0f);
    // Writes the exact target, since the float arithmetic above can miss large integers and
    // another count may have written during the last wait.
    self->Show(value);
}

}  // namespace ui
