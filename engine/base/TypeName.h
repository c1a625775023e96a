// Simple class names of types ("LobbyState", "WinPopup"), the way the game names its classes in
// asset keys, balance ids and log texts. A class declares its name with ENGINE_TYPE_NAME(Class)
// inside its body; `TypeNameOf<T>()` returns it at compile time, and `TypeNames::Find` answers for
// a std::type_index, which is how the runtime class of an object (`typeid(*p)`) gets its name.
//
// A type that declares no name (a standard or outside type) falls back to the name the compiler
// gives it, with the namespaces of the outer name dropped (`std::vector<game::Pet>` gives
// "vector<game::Pet>"). Only declared names are known to the runtime lookup
// before `TypeNameOf` has been asked for them once. Compiler-mangled names never appear.
//
// A derived class that declares no name of its own does not inherit its base's: it falls back.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace engine {

// Runtime registry from type to declared simple name.
class TypeNames {
public:
    // Records the name of a type; the first name given for a type stays.
    static bool Register(std::type_index type, std::string_view name) {
        Map().emplace(type, name);
        return true;
    }
    // The name of the type, or an empty view when the type was never named.
    static std::string_view Find(std::type_index type) {
        auto& map = Map();
        auto it = map.find(type);
        return it == map.end() ? std::string_view{} : it->second;
    }

private:
    static std::unordered_map<std::type_index, std::string_view>& Map() {
        static std::unordered_map<std::type_index, std::string_view> map;
        return map;
    }
};

namespace detail {

template <class T>
constexpr std::string_view CompilerTypeName() {
    std::string_view text = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    auto begin = text.find(marker);
    if (begin == std::string_view::npos) {
        return "UnnamedType";
    }
    begin += marker.size();
    // The argument list ends at the first ';' or ']' outside angle brackets.
    int depth = 0;
    auto end = begin;
    auto nameStart = begin;
    for (; end < text.size(); ++end) {
        char c = text[end];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (depth == 0 && (c == ';' || c == ']')) {
            break;
        } else if (depth == 0 && c == ':' && end + 1 < text.size() && text[end + 1] == ':') {
            nameStart = end + 2;
        }
    }
    return text.substr(nameStart, end - nameStart);
}

template <class T>
concept HasDeclaredTypeName = requires {
    { T::EngineTypeName() } -> std::convertible_to<std::string_view>;
    typename T::EngineTypeNameOwner;
}
&&std::is_same_v<typename T::EngineTypeNameOwner, T>;

template <class T>
bool RegisterDeclaredTypeName() {
    return TypeNames::Register(typeid(T), T::EngineTypeName());
}

}  // namespace detail

// The simple name of T: the declared one, or the compiler's (see the top of this file).
template <class T>
std::string_view TypeNameOf() {
    using Bare = std::remove_cv_t<T>;
    if constexpr (detail::HasDeclaredTypeName<Bare>) {
        // Class templates register only once a specialization is named.
        static const bool registered = detail::RegisterDeclaredTypeName<Bare>();
        (void)registered;
        return Bare::EngineTypeName();
    } else {
        static const std::string_view name = [] {
            constexpr std::string_view compiled = detail::CompilerTypeName<Bare>();
            TypeNames::Register(typeid(Bare), compiled);
            return compiled;
        }();
        return name;
    }
}

// The name of the runtime class of an object; falls back to the static type's name when the
// runtime class was never named.
template <class T>
std::string_view RuntimeTypeNameOf(const T& object) {
    if constexpr (std::is_polymorphic_v<T>) {
        auto name = TypeNames::Find(typeid(object));
        if (!name.empty()) {
            return name;
        }
    }
    return TypeNameOf<T>();
}

}  // namespace engine

// Declares the simple name of the enclosing class and registers it for runtime lookup. Leaves the
// access at public.
#define ENGINE_TYPE_NAME(Class)                                   \
public:                                                           \
    using EngineTypeNameOwner = Class;                            \
    static constexpr std::string_view EngineTypeName() noexcept { \
        return #Class;                                            \
    }                                                             \
                                                                  \
private:                                                          \
    static inline const bool engineTypeNameRegistered_ =          \
        ::engine::detail::RegisterDeclaredTypeName<Class>();      \
                                                                  \
public:
