// The fluent side of one registration: under which types the class is served.
//     builder.Register<LevelModel>(Lifetime::Singleton).As<ILevelModel>().AsSelf();
// A registration that names no type is served as its own class. Naming a type twice is harmless.
#pragma once

#include <type_traits>

#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "engine/di/Registration.h"

namespace engine {

namespace detail {

template <class T, class I>
ServiceBinding BindingFor() {
    static_assert(std::is_same_v<I, T> || std::is_base_of_v<I, T>,
                  "a class can be registered only as itself or as one of its bases");
    return ServiceBinding{typeid(I), TypeNameOf<I>(),
                          [](void* object) -> void* { return static_cast<I*>(static_cast<T*>(object)); }};
}

template <class T, class I>
void AddBinding(Registration& registration) {
    for (const auto& service : registration.services) {
        if (service.type == typeid(I)) {
            return;
        }
    }
    registration.services.push_back(BindingFor<T, I>());
}

template <class T, class... I>
void AddBindings(Registration& registration, Interfaces<I...>*) {
    (AddBinding<T, I>(registration), ...);
}

}  // namespace detail

template <class T>
class RegistrationBuilder {
public:
    explicit RegistrationBuilder(Registration& registration) : registration_(&registration) {}

    template <class... I>
    RegistrationBuilder& As() {
        (detail::AddBinding<T, I>(*registration_), ...);
        return *this;
    }

    RegistrationBuilder& AsSelf() {
        detail::AddBinding<T, T>(*registration_);
        return *this;
    }

    // Every type listed in the class's `using Interfaces = engine::Interfaces<...>;`.
    RegistrationBuilder& AsImplementedInterfaces() {
        static_assert(detail::DeclaresInterfaces<T>,
                      "the class lists no interfaces: add `using Interfaces = engine::Interfaces<...>;`");
        detail::AddBindings<T>(*registration_, static_cast<typename T::Interfaces*>(nullptr));
        return *this;
    }

private:
    Registration* registration_;
};

}  // namespace engine
