/*
 * Ties an id registration to the life of its object: injection adds the entry and hooks the
 * destruction token, whose callback removes it through the weakly held service.
 */
#include "framework/ids/IdComponent.h"

#include "engine/core/GameObject.h"

namespace framework {

void IdComponent::Construct(std::shared_ptr<ISceneObjectIdService> idService) {
    if (idAsset_ == nullptr) {
        return;
    }
    idService_ = idService;
    if (idService == nullptr) {
        return;
    }
    engine::Ref<engine::GameObject> registered;
    // Asking first keeps a taken id from being logged as an error by Register.
    if (!idService->TryGet(Id(), registered)) {
        idService->Register(Id(), GetGameObject());
    }
    // Hooked once, so a repeated injection does not add a second callback.
    if (!destroyRegistration_) {
        // The destruction token fires whether or not the object ever woke, unlike OnDestroy.
        destroyRegistration_ = DestroyCancellationToken().Register([this] { OnObjectDestroyed(); });
    }
}

const std::string& IdComponent::Id() const {
    // Returned by reference, so the empty fallback has to outlive the call.
    static const std::string none;
    return idAsset_ != nullptr ? idAsset_->Id() : none;
}

void IdComponent::OnObjectDestroyed() {
    auto idService = idService_.lock();
    if (idAsset_ == nullptr || idService == nullptr) {
        return;
    }
    engine::Ref<engine::GameObject> registered;
    if (idService->TryGet(Id(), registered) &&
        registered == engine::Ref<engine::GameObject>(GetGameObject())) {
        idService->Unregister(Id());
    }
}

}  // namespace framework
