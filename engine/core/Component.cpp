/*
 * Ties a component to the object that is building it and forwards name, transform and activation
 * queries to that owner. The constructor picks the owner up from ComponentConstruction, and the
 * destructor takes the component out of the frame walks. A change of the enabled flag goes through
 * Lifecycle.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeName.h"
#include "engine/core/Lifecycle.h"

namespace engine {
namespace {

// Names of classes that declare none: the demangled name without its namespaces.
std::string SimpleName(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter; on failure the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Drop the namespaces, but not those inside template arguments.
    std::size_t limit = name.find('<');
    // For "engine::Pool<app::Item>" the search starts at the '<' and goes backwards, so it finds
    // the first "::" and leaves "Pool<app::Item>".
    std::size_t cut = name.rfind("::", limit == std::string::npos ? std::string::npos : limit);
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

}  // namespace

Component::Component() : gameObject_(detail::ComponentConstruction::Current()) {
    if (gameObject_ == nullptr) {
        throw InvalidOperationException("Components are created with GameObject::AddComponent");
    }
}

Component::~Component() {
    detail::Lifecycle::LeaveWalks(*this);
}

Transform& Component::GetTransform() const {
    return gameObject_->GetTransform();
}

const std::string& Component::Name() const {
    return gameObject_->Name();
}

std::string Component::TypeName() const {
    return SimpleName(typeid(*this).name());
}

// The source is created on first request, so components that never ask carry none. A first request
// after destruction has begun gets a token that is already cancelled.
CancellationToken Component::DestroyCancellationToken() {
    if (!destroySource_) {
        destroySource_.emplace();
        if (destroyed_) {
            destroySource_->Cancel();
        }
    }
    return destroySource_->Token();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_->ActiveInHierarchy();
}

void Component::SetEnabledSelf(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Stored before Reconcile, which must see the new state.
    enabled_ = enabled;
    GameObject::MarkHierarchyChanged();
    detail::Lifecycle::Reconcile(*this);
}

}  // namespace engine
