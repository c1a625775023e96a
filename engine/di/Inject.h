// How a class tells the container what it needs, since C++ cannot be asked.
//
// Constructor injection: the class names its constructor's parameters.
//     class LevelModel : public ILevelModel {
//     public:
//         using Inject = engine::Inject<IBalance, IProgressManager>;
//         LevelModel(std::shared_ptr<IBalance> balance, std::shared_ptr<IProgressManager> progress);
//     };
// Each parameter is a std::shared_ptr of the named type, resolved in order through the scope and
// its parents; `engine::All<IStep>` asks for every registration of IStep as a
// std::vector<std::shared_ptr<IStep>>. Default arguments are never used. A class that declares
// nothing but is default-constructible is built without touching the container.
//
// Method injection of objects the container does not create (scene components):
//     class HealthView : public engine::Component, public engine::IInjectable {
//     public:
//         ENGINE_INJECT_CONSTRUCT(IPlayerHealth, IUIManager)
//         void Construct(std::shared_ptr<IPlayerHealth> health, std::shared_ptr<IUIManager> ui);
//     };
// `resolver.Inject(object)` then calls `Construct`, through the virtual hook when only a base
// pointer is at hand. A class that only ever gets injected by its own type may write
// `using InjectConstruct = engine::Inject<...>;` and skip IInjectable.
//
// `using Interfaces = engine::Interfaces<ILevelModel, IDisposable>;` lists what
// `AsImplementedInterfaces()` registers the class under.
//
// Ownership: the container owns what it creates. Services keep their dependencies as the
// std::shared_ptr they were given. The resolver a service receives is a non-owning handle: it is
// valid while its scope lives, which is at least as long as the services the scope created.
#pragma once

#include <type_traits>

namespace engine {

class IObjectResolver;

template <class... Args>
struct Inject {};

template <class... Types>
struct Interfaces {};

template <class T>
struct All {};

class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void InjectFrom(IObjectResolver& resolver) = 0;
};

namespace detail {

template <class T>
struct IsInjectList : std::false_type {};
template <class... Args>
struct IsInjectList<Inject<Args...>> : std::true_type {};

template <class T>
concept DeclaresConstructor = requires {
    typename T::Inject;
}
&&IsInjectList<typename T::Inject>::value;

template <class T>
concept DeclaresConstruct = requires {
    typename T::InjectConstruct;
}
&&IsInjectList<typename T::InjectConstruct>::value;

template <class T>
concept DeclaresInterfaces = requires {
    typename T::Interfaces;
};

// A class the container can build: declared constructor, or parameterless.
template <class T>
concept Activatable =
    !std::is_abstract_v<T> && (DeclaresConstructor<T> || std::is_default_constructible_v<T>);

}  // namespace detail
}  // namespace engine

#define ENGINE_INJECT_CONSTRUCT(...)                                      \
    using InjectConstruct = ::engine::Inject<__VA_ARGS__>;                \
    void InjectFrom(::engine::IObjectResolver& engineResolver) override { \
        ::engine::detail::CallConstruct(*this, engineResolver);           \
    }

#include "engine/di/IObjectResolver.h"
