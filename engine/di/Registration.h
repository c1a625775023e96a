// One registration as the container stores it: how to make (or where to find) the object, under
// which service types it is served and how to reach each of them from the object. Built by
// ContainerBuilder; read by Container. Not meant for game code.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/base/IDisposable.h"
#include "engine/di/Lifetime.h"

namespace engine {

class IObjectResolver;

struct ServiceBinding {
    std::type_index type;
    std::string_view name;
    // Converts a pointer to the implementation into a pointer to this service type.
    void* (*cast)(void*);
};

struct Registration {
    std::type_index implementation = typeid(void);
    std::string_view implementationName;
    Lifetime lifetime = Lifetime::Transient;
    std::vector<ServiceBinding> services;
    // Makes a new object; the pointer points at the implementation.
    std::function<std::shared_ptr<void>(IObjectResolver&)> factory;
    // An existing object (an instance or a scene component) instead of a factory.
    std::shared_ptr<void> instance;
    IDisposable* (*asDisposable)(void*) = nullptr;
    // Scene components are injected when their container is built.
    void (*inject)(void*, IObjectResolver&) = nullptr;
    // The implementation's own binding, used when no service type was named.
    ServiceBinding self{typeid(void), {}, nullptr};
};

}  // namespace engine
