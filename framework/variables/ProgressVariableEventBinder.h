// A scene component that follows one progress variable and raises an authored event with its
// value: once when injected (observation delivers the current value, creating the variable when
// absent) and on every change, for as long as the component lives.
#pragma once

#include <memory>

#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/di/Inject.h"
#include "engine/reactive/AuthoredEvent.h"
#include "framework/di/IInjectableComponent.h"
#include "framework/variables/IProgressVariables.h"
#include "framework/variables/ProgressVariableAsset.h"

namespace framework {

template <class T>
class ProgressVariableEventBinder : public engine::Behaviour, public IInjectableComponent {
public:
    ENGINE_INJECT_CONSTRUCT(IProgressVariables)
    void Construct(std::shared_ptr<IProgressVariables> progressVariables) {
        if (!variableRef) {
            engine::Log::Error("VariableRef is not set", Name());
            return;
        }
        if (!progressVariables) {
            engine::Log::Error("ProgressVariables is not set", Name());
            return;
        }
        progressVariables->Observe<T>(variableRef->Key(), [this](T value) { OnValueChanged(value); })
            .AddTo(DestroyCancellationToken());
    }

    // Authored: the variable asset whose key names the variable, and the event it raises.
    std::shared_ptr<ProgressBoolRef> variableRef;
    engine::AuthoredEvent<T> onValueChanged;

protected:
    virtual void OnValueChanged(T value) { onValueChanged.Invoke(value); }
};

// Also raises `onTrue` or `onFalse` after the value event.
class ProgressVariableBoolBinder : public ProgressVariableEventBinder<bool> {
public:
    ENGINE_TYPE_NAME(ProgressVariableBoolBinder)
    engine::AuthoredEvent<> onTrue;
    engine::AuthoredEvent<> onFalse;

protected:
    void OnValueChanged(bool value) override {
        ProgressVariableEventBinder<bool>::OnValueChanged(value);
        if (value) {
            onTrue.Invoke();
        } else {
            onFalse.Invoke();
        }
    }
};

}  // namespace framework
