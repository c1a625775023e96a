// Hands the collected registrations to a new container and starts it.
#include "engine/di/ContainerBuilder.h"

#include "engine/di/Container.h"

namespace engine {

// Gathers registrations, generic families and build callbacks, then moves them into one new
// container. Build links that container into its parent's child list before activating it, so the
// parent can already reach the child during activation.
ContainerBuilder::ContainerBuilder(std::shared_ptr<Container> parent) : parent_(std::move(parent)) {}

void ContainerBuilder::RegisterBuildCallback(std::function<void(IObjectResolver&)> callback) {
    if (!callback) {
        throw ArgumentNullException("callback");
    }
    buildCallbacks_.push_back(std::move(callback));
}

void ContainerBuilder::AddFamily(std::type_index family, Lifetime lifetime) {
    families_.emplace_back(family, lifetime);
}

std::shared_ptr<Container> ContainerBuilder::Build() {
    if (built_) {
        throw InvalidOperationException("Failed to build 'ContainerBuilder': it was built already");
    }
    if (parent_ && parent_->IsDisposed()) {
        throw ObjectDisposedException("Container");
    }
    // Set before activation, so a build that throws there still leaves the builder spent.
    built_ = true;
    std::shared_ptr<Container> container(new Container(parent_));
    if (parent_) {
        // Children are held weakly; dropping expired entries here keeps short-lived scopes from
        // piling up in the list.
        std::erase_if(parent_->children_,
                      [](const std::weak_ptr<Container>& child) { return child.expired(); });
        parent_->children_.push_back(container);
    }
    container->Activate(std::move(registrations_), std::move(families_), std::move(buildCallbacks_));
    return container;
}

}  // namespace engine
