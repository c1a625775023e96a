// Collects the registrations of one scope and builds its container. A builder made with a parent
// container builds a child scope: what the child does not register is resolved from the parent.
//
// Building the container, in this order: registered scene components are injected (registration
// order), build callbacks run (registration order), every entry point is created and then
// initialized (registration order); start, tick and late tick follow on the frame loop.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/IDisposable.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/Lifetime.h"
#include "engine/di/Registration.h"
#include "engine/di/RegistrationBuilder.h"

namespace engine {

class Container;

class ContainerBuilder {
public:
    explicit ContainerBuilder(std::shared_ptr<Container> parent = nullptr);
    ContainerBuilder(const ContainerBuilder&) = delete;
    ContainerBuilder& operator=(const ContainerBuilder&) = delete;

    // A class the container builds by its declared constructor (see Inject.h).
    template <class T>
    RegistrationBuilder<T> Register(Lifetime lifetime) {
        static_assert(
            detail::Activatable<T>,
            "the class declares no constructor for injection: add `using Inject = engine::Inject<...>;`");
        auto& registration = Add<T>(lifetime);
        registration.factory = [](IObjectResolver& resolver) -> std::shared_ptr<void> {
            return detail::Construct<T>(resolver);
        };
        return RegistrationBuilder<T>(registration);
    }

    // An existing object, served as it is; the container disposes it with the scope when it is
    // disposable.
    template <class T>
    RegistrationBuilder<T> RegisterInstance(std::shared_ptr<T> instance) {
        if (!instance) {
            throw ArgumentNullException("instance");
        }
        auto& registration = Add<T>(Lifetime::Singleton);
        registration.instance = std::move(instance);
        return RegistrationBuilder<T>(registration);
    }

    // A scene component: injected when the container is built, and served without being owned or
    // disposed. The handle a service gets for it does not keep the component alive; a service that
    // keeps it past the current call should hold a Ref to it.
    template <class T>
    RegistrationBuilder<T> RegisterComponent(T& component) {
        auto& registration = Add<T>(Lifetime::Singleton);
        registration.instance =
            std::shared_ptr<void>(std::shared_ptr<void>(), static_cast<void*>(&component));
        registration.asDisposable = nullptr;
        registration.inject = [](void* object, IObjectResolver& resolver) {
            resolver.Inject(*static_cast<T*>(object));
        };
        return RegistrationBuilder<T>(registration);
    }

    // A class registered under every entry-point interface it derives from, and under its
    // declared interfaces when it lists them.
    template <class T>
    RegistrationBuilder<T> RegisterEntryPoint(Lifetime lifetime = Lifetime::Singleton) {
        static_assert(std::is_base_of_v<IInitializable, T> || std::is_base_of_v<IStartable, T> ||
                          std::is_base_of_v<ITickable, T> || std::is_base_of_v<ILateTickable, T>,
                      "an entry point derives from IInitializable, IStartable, ITickable or ILateTickable");
        auto builder = Register<T>(lifetime);
        if constexpr (detail::DeclaresInterfaces<T>) {
            builder.AsImplementedInterfaces();
        }
        if constexpr (std::is_base_of_v<IInitializable, T>) {
            builder.template As<IInitializable>();
        }
        if constexpr (std::is_base_of_v<IStartable, T>) {
            builder.template As<IStartable>();
        }
        if constexpr (std::is_base_of_v<ITickable, T>) {
            builder.template As<ITickable>();
        }
        if constexpr (std::is_base_of_v<ILateTickable, T>) {
            builder.template As<ILateTickable>();
        }
        return builder;
    }

    // Runs once the container is built, with the new container's resolver.
    void RegisterBuildCallback(std::function<void(IObjectResolver&)> callback);

    // Serves every type whose GenericBinding names `Family` (see IObjectResolver.h), one object
    // per type under the given lifetime.
    template <class Family>
    void RegisterGenericFamily(Lifetime lifetime) {
        AddFamily(typeid(Family), lifetime);
    }

    const std::shared_ptr<Container>& Parent() const { return parent_; }

    // Builds the container; a builder builds once.
    std::shared_ptr<Container> Build();

private:
    template <class T>
    Registration& Add(Lifetime lifetime) {
        auto registration = std::make_shared<Registration>();
        registration->implementation = typeid(T);
        registration->implementationName = TypeNameOf<T>();
        registration->lifetime = lifetime;
        registration->self = detail::BindingFor<T, T>();
        if constexpr (std::is_base_of_v<IDisposable, T>) {
            registration->asDisposable = [](void* object) -> IDisposable* { return static_cast<T*>(object); };
        } else if constexpr (std::is_polymorphic_v<T>) {
            registration->asDisposable = [](void* object) -> IDisposable* {
                return dynamic_cast<IDisposable*>(static_cast<T*>(object));
            };
        }
        registrations_.push_back(registration);
        return *registration;
    }

    void AddFamily(std::type_index family, Lifetime lifetime);

    std::shared_ptr<Container> parent_;
    std::vector<std::shared_ptr<Registration>> registrations_;
    std::vector<std::function<void(IObjectResolver&)>> buildCallbacks_;
    std::vector<std::pair<std::type_index, Lifetime>> families_;
    bool built_ = false;
};

}  // namespace engine
