// Names its scene object by an IdAsset: when injected it registers the object under the asset's name
// with the scope's id service (unless the id is taken already), and when the object is destroyed it
// removes the id again, but only while the id still points at this object, so a second copy of a
// template cannot unregister the live first one.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/CancellationToken.h"
#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "framework/di/IInjectableComponent.h"
#include "framework/ids/ISceneObjectIdService.h"
#include "framework/ids/IdAsset.h"

namespace framework {

class IdComponent : public engine::Behaviour, public IInjectableComponent {
    ENGINE_TYPE_NAME(IdComponent)
public:
    IdComponent() = default;
    explicit IdComponent(std::shared_ptr<IdAsset> idAsset) : idAsset_(std::move(idAsset)) {}

    ENGINE_INJECT_CONSTRUCT(ISceneObjectIdService)
    void Construct(std::shared_ptr<ISceneObjectIdService> idService);

    // The name of the id asset; empty when none is set.
    const std::string& Id() const;
    bool HasIdAsset() const { return idAsset_ != nullptr; }
    const std::shared_ptr<IdAsset>& GetIdAsset() const { return idAsset_; }
    // Authoring: takes effect at the next injection.
    void SetIdAsset(std::shared_ptr<IdAsset> idAsset) { idAsset_ = std::move(idAsset); }

private:
    void OnObjectDestroyed();

    std::shared_ptr<IdAsset> idAsset_;
    // Not owned: the scope owns the service, and it may end before this object.
    std::weak_ptr<ISceneObjectIdService> idService_;
    std::optional<engine::CancellationRegistration> destroyRegistration_;
};

}  // namespace framework
