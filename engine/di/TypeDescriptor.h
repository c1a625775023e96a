// A class as a value: its type, its declared simple name and how to build it by its injected
// constructor. Generic operations that cannot be virtual templates (a state machine's GoTo, a
// command executor's Execute) take a descriptor in their virtual core; `TypeDescriptor::Of<T>()`
// makes one, and TypeFactoryRegistry finds one by type or by name when the class comes from data.
//
// `ActivateInstance<T>(resolver, descriptor)` builds the described class with every constructor
// argument from the resolver and hands it back as a T. The object is not registered, tracked or
// disposed by the container. A class that declares no constructor for injection (or an abstract
// one) fails with a ResolutionException; a class that is not a T fails with an
// InvalidCastException after it was built.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeName.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/ResolutionException.h"

namespace engine {

struct TypeDescriptor {
    std::type_index type;
    std::string_view name;
    // Builds the class; null when the class cannot be built by injection.
    std::shared_ptr<void> (*activate)(IObjectResolver&);
    // Throws the object's pointer as the described class, so a catch can find its bases.
    void (*throwPointer)(void*);

    bool operator==(const TypeDescriptor& other) const { return type == other.type; }

    // The descriptor of T (one per type), entered into TypeFactoryRegistry on first use.
    template <class T>
    static const TypeDescriptor& Of();
};

class TypeFactoryRegistry {
public:
    // Enters a descriptor; the first descriptor given for a type or a name stays.
    static void Register(const TypeDescriptor& descriptor);
    // Null when the type or name was never entered.
    static const TypeDescriptor* Find(std::type_index type);
    static const TypeDescriptor* Find(std::string_view name);
};

template <class T>
const TypeDescriptor& TypeDescriptor::Of() {
    using Bare = std::remove_cv_t<T>;
    static const TypeDescriptor& descriptor = []() -> const TypeDescriptor& {
        static const TypeDescriptor value{
            typeid(Bare), TypeNameOf<Bare>(),
            [] {
                std::shared_ptr<void> (*activate)(IObjectResolver&) = nullptr;
                if constexpr (detail::Activatable<Bare>) {
                    activate = [](IObjectResolver& resolver) -> std::shared_ptr<void> {
                        return detail::Construct<Bare>(resolver);
                    };
                }
                return activate;
            }(),
            [](void* object) { throw static_cast<Bare*>(object); }};
        TypeFactoryRegistry::Register(value);
        return value;
    }();
    return descriptor;
}

template <class T>
std::shared_ptr<T> ActivateInstance(IObjectResolver& resolver, const TypeDescriptor& descriptor) {
    if (descriptor.activate == nullptr) {
        throw ResolutionException("Failed to activate '" + std::string(descriptor.name) +
                                      "': it declares no constructor for injection",
                                  descriptor.type);
    }
    auto object = descriptor.activate(resolver);
    if (descriptor.type == typeid(T)) {
        return std::static_pointer_cast<T>(std::move(object));
    }
    try {
        descriptor.throwPointer(object.get());
    } catch (T* cast) {
        return std::shared_ptr<T>(std::move(object), cast);
    } catch (...) {
    }
    throw InvalidCastException("Unable to cast object of type '" + std::string(descriptor.name) +
                               "' to type '" + std::string(TypeNameOf<T>()) + "'.");
}

template <class T>
std::shared_ptr<T> ActivateInstance(IObjectResolver& resolver) {
    return ActivateInstance<T>(resolver, TypeDescriptor::Of<T>());
}

}  // namespace engine

#define ENGINE_TYPE_REGISTRY_CONCAT2(a, b) a##b
#define ENGINE_TYPE_REGISTRY_CONCAT(a, b) ENGINE_TYPE_REGISTRY_CONCAT2(a, b)
// Enters a class into TypeFactoryRegistry at start-up so data can name it. Place it at namespace
// scope in the class's source file; that file must be linked into the program.
#define ENGINE_REGISTER_TYPE(Class)                                                                   \
    [[maybe_unused]] static const bool ENGINE_TYPE_REGISTRY_CONCAT(engineTypeRegistered_, __LINE__) = \
        (::engine::TypeDescriptor::Of<Class>(), true)
