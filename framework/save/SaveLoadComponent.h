// Base of scene components that save the state of a sibling component as a record of their own:
// injected, it registers as reader and writer of `TProgressData`; destroyed, it unregisters. A
// loaded record is applied with `ApplyState`; no record at all (null) asks `InitProgress` for the
// starting state; every save copies the state back with `WriteProgress(component, data)`.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/di/Inject.h"
#include "framework/di/IInjectableComponent.h"
#include "framework/save/IProgressManager.h"

namespace framework {

template <class TComponent, class TProgressData>
class SaveLoadComponent : public engine::Behaviour,
                          public IProgressReadWriteT<TProgressData>,
                          public IInjectableComponent {
public:
    ENGINE_INJECT_CONSTRUCT(IProgressManager)
    void Construct(std::shared_ptr<IProgressManager> progressManager) {
        if (!targetComponent_) {
            targetComponent_ = this->template GetComponent<TComponent>();
        }
        Unregister();
        progressManager_ = std::move(progressManager);
        progressManager_->template RegisterReadWrite<TProgressData>(this);
    }
    // A component destroyed before it was ever awake gets no OnDestroy; it still unregisters.
    ~SaveLoadComponent() override { Unregister(); }

    // The component whose state is saved; when unset, the first sibling of that type at injection.
    void SetTargetComponent(TComponent* component) { targetComponent_ = component; }
    TComponent* TargetComponent() const { return targetComponent_.Get(); }

    engine::Task<> ReadProgressAsync(std::shared_ptr<TProgressData> data) override {
        TComponent* target = TargetComponent();
        if (target == nullptr) {
            return engine::Task<>::CompletedTask();
        }
        return data ? ApplyState(*target, std::move(data)) : InitProgress(*target);
    }
    void WriteProgress(TProgressData& data) override {
        if (TComponent* target = TargetComponent()) {
            WriteProgress(*target, data);
        }
    }

protected:
    virtual engine::Task<> ApplyState(TComponent& component, std::shared_ptr<TProgressData> data) = 0;
    virtual engine::Task<> InitProgress(TComponent& component) = 0;
    virtual void WriteProgress(TComponent& component, TProgressData& data) = 0;

    void OnDestroy() override { Unregister(); }

private:
    void Unregister() {
        if (progressManager_) {
            progressManager_->template UnregisterReadWrite<TProgressData>(this);
            progressManager_ = nullptr;
        }
    }

    engine::Ref<TComponent> targetComponent_;
    std::shared_ptr<IProgressManager> progressManager_;
};

}  // namespace framework
