// The countdown of a big level in whole seconds. The gameplay state starts it with the level's
// time and stops it when the level ends or is left; it holds while paused or while the
// application has no focus, and raises `TimeOut` once per run, at 0.
#pragma once

#include <cstdint>

#include "engine/base/TypeName.h"
#include "engine/reactive/IObservable.h"
#include "engine/reactive/IReadOnlyReactiveProperty.h"
#include "engine/reactive/Unit.h"

namespace level {

class ITimerService {
public:
    ENGINE_TYPE_NAME(ITimerService)
    virtual ~ITimerService() = default;

    virtual const engine::IReadOnlyReactiveProperty<std::int32_t>& SecondsRemaining() const = 0;
    virtual const engine::IReadOnlyReactiveProperty<bool>& IsActive() const = 0;
    virtual const engine::IReadOnlyReactiveProperty<bool>& IsPause() const = 0;
    virtual const engine::IObservable<engine::Unit>& TimeOut() const = 0;
    virtual void StartTimer(std::int32_t duration) = 0;
    virtual void SetPause(bool value) = 0;
    virtual void StopTimer() = 0;
};

}  // namespace level
