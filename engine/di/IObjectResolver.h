// The resolving side of a container: what services and scene components see. The virtual core
// works on type-erased requests; the templates on top build the request and cast the answer back.
// A resolution looks in the resolver's own scope first and then up the parents; the nearest scope
// with a registration for the type serves it (so a child's registration shadows its parent's).
#pragma once

#include <memory>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/base/IDisposable.h"
#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"

namespace engine {

// Serves a whole family of generic types (every `IPublisher<T>`, say) from one registration of
// the family. A type opts in by specializing `GenericBinding<Type>` with
//     using Family = <tag type>;
//     static std::shared_ptr<Type> Create(IObjectResolver& resolver);
//     static constexpr bool Disposes = <whether the container disposes what Create returns>;
template <class T>
struct GenericBinding;

struct GenericFactory {
    std::type_index family;
    std::string_view familyName;
    std::shared_ptr<void> (*create)(IObjectResolver&);
    IDisposable* (*asDisposable)(void*);
};

struct ResolveRequest {
    std::type_index type;
    std::string_view name;
    // Set when the type may be served by a generic family registration.
    const GenericFactory* generic = nullptr;
};

class IObjectResolver {
public:
    ENGINE_TYPE_NAME(IObjectResolver)
    virtual ~IObjectResolver() = default;

    // The object registered for the request, pointing at the requested type; throws
    // ResolutionException when nothing serves it.
    virtual std::shared_ptr<void> ResolveRaw(const ResolveRequest& request) = 0;
    // As ResolveRaw, but null when no scope registers the type.
    virtual std::shared_ptr<void> TryResolveRaw(const ResolveRequest& request) = 0;
    // Every registration of the type in the nearest scope that has any, in registration order.
    virtual std::vector<std::shared_ptr<void>> ResolveAllRaw(const ResolveRequest& request) = 0;

    template <class T>
    std::shared_ptr<T> Resolve() {
        return std::static_pointer_cast<T>(ResolveRaw(RequestFor<T>()));
    }

    template <class T>
    std::shared_ptr<T> TryResolve() {
        return std::static_pointer_cast<T>(TryResolveRaw(RequestFor<T>()));
    }

    template <class T>
    std::vector<std::shared_ptr<T>> ResolveAll() {
        auto raw = ResolveAllRaw(RequestFor<T>());
        std::vector<std::shared_ptr<T>> result;
        result.reserve(raw.size());
        for (auto& item : raw) {
            result.push_back(std::static_pointer_cast<T>(std::move(item)));
        }
        return result;
    }

    // Fills the injection method of an object the container did not create. The runtime class's
    // hook wins when the object is IInjectable; an object that declares nothing is left as is.
    template <class T>
    void Inject(T& object);

    template <class T>
    static ResolveRequest RequestFor();
};

namespace detail {

template <class T>
concept HasGenericBinding = requires {
    typename GenericBinding<T>::Family;
    {GenericBinding<T>::Create(std::declval<IObjectResolver&>())};
};

template <class T>
IDisposable* GenericAsDisposable(void* object) {
    if constexpr (GenericBinding<T>::Disposes) {
        return static_cast<T*>(object);
    } else {
        return nullptr;
    }
}

template <class T>
const GenericFactory* GenericFactoryFor() {
    if constexpr (HasGenericBinding<T>) {
        using Family = typename GenericBinding<T>::Family;
        static const GenericFactory factory{typeid(Family), TypeNameOf<Family>(),
                                            [](IObjectResolver& resolver) -> std::shared_ptr<void> {
                                                return GenericBinding<T>::Create(resolver);
                                            },
                                            &GenericAsDisposable<T>};
        return &factory;
    } else {
        return nullptr;
    }
}

template <class A>
struct Argument {
    static std::shared_ptr<A> Get(IObjectResolver& resolver) { return resolver.Resolve<A>(); }
};

template <class I>
struct Argument<All<I>> {
    static std::vector<std::shared_ptr<I>> Get(IObjectResolver& resolver) { return resolver.ResolveAll<I>(); }
};

// Resolves the listed arguments left to right (a braced list fixes the order).
template <class... Args>
auto ResolveArguments(IObjectResolver& resolver, Inject<Args...>*) {
    return std::tuple<decltype(Argument<Args>::Get(resolver))...>{Argument<Args>::Get(resolver)...};
}

template <class T>
std::shared_ptr<T> Construct(IObjectResolver& resolver) {
    static_assert(
        Activatable<T>,
        "the class declares no constructor for injection: add `using Inject = engine::Inject<...>;`");
    if constexpr (DeclaresConstructor<T>) {
        auto args = ResolveArguments(resolver, static_cast<typename T::Inject*>(nullptr));
        return std::apply([](auto&&... a) { return std::make_shared<T>(std::move(a)...); }, std::move(args));
    } else {
        (void)resolver;
        return std::make_shared<T>();
    }
}

template <class T>
void CallConstruct(T& object, IObjectResolver& resolver) {
    auto args = ResolveArguments(resolver, static_cast<typename T::InjectConstruct*>(nullptr));
    std::apply([&object](auto&&... a) { object.Construct(std::move(a)...); }, std::move(args));
}

}  // namespace detail

template <class T>
ResolveRequest IObjectResolver::RequestFor() {
    using Bare = std::remove_cv_t<T>;
    return ResolveRequest{typeid(Bare), TypeNameOf<Bare>(), detail::GenericFactoryFor<Bare>()};
}

template <class T>
void IObjectResolver::Inject(T& object) {
    if constexpr (std::is_polymorphic_v<T>) {
        if (auto* injectable = dynamic_cast<IInjectable*>(&object)) {
            injectable->InjectFrom(*this);
            return;
        }
    }
    if constexpr (detail::DeclaresConstruct<T>) {
        detail::CallConstruct(object, *this);
    }
}

}  // namespace engine
