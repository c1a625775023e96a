// Raises an authored event every time the component becomes enabled, the first time included.
// Lets content react to a panel or an effect being switched on without code of its own.
#pragma once

#include <utility>

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/reactive/AuthoredEvent.h"

namespace framework {

class EnableEventInvoker : public engine::Behaviour {
    ENGINE_TYPE_NAME(EnableEventInvoker)

public:
    explicit EnableEventInvoker(engine::AuthoredEvent<> enabledEvent = {})
        : enabledEvent_(std::move(enabledEvent)) {}

    engine::AuthoredEvent<>& EnabledEvent() { return enabledEvent_; }

protected:
    void OnEnable() override;

private:
    engine::AuthoredEvent<> enabledEvent_;
};

}  // namespace framework
