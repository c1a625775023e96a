// How saved types describe themselves to the serializers. A saved record lists its members once,
// in their saved order, in a static `VisitMembers(self, visitor)` template:
//
//     template <class Self, class Visitor>
//     static void VisitMembers(Self& self, Visitor& v) {
//         v("Coins", self.Coins);
//         v("Levels", self.Levels);
//         v.Computed("TotalStars", [&] { return self.TotalStars(); });  // written, dropped on read
//         v.Property("Level", self, &Player::Level, &Player::SetLevel);    // stored as the plain value
//     }
//
// `Self` is the record or the const record, so the same list drives encoding, decoding, zeroing
// and the JSON form. A property is a value the record keeps behind a getter and a setter (an
// observable, say): it is written from the getter, and read, or zeroed when the data lacks it,
// through the setter. A fixed-size plain structure (every field a plain value) lists its fields
// the same way in `VisitFields` and is stored as its aligned memory image, built field by field.
//
// Two optional declarations change how a record is read:
//   - `void OnAfterRead()`: both readers call it once every member is read, inner records first,
//     for repairs and takeovers that must run before anyone sees the record;
//   - `static constexpr bool VersionTolerant = true`: the binary form stores the byte size of each
//     member after the member count, so a reader skips the members it does not know instead of
//     failing (see `binary::WriteTolerantRecord`).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/save/OrderedDictionary.h"

namespace framework {

// Accepts every member form; only used to detect the visiting functions.
struct MemberProbe {
    template <class T>
    void operator()(std::string_view, T&) {}
    template <class F>
    void Computed(std::string_view, F&&) {}
    template <class S, class G, class Set>
    void Property(std::string_view, S&, G&&, Set&&) {}
};

template <class T>
concept SavedRecord = std::is_class_v<T> && std::is_default_constructible_v<T> &&
    requires(T& t, MemberProbe& v) {
    T::VisitMembers(t, v);
};

template <class T>
concept HasAfterRead = requires(T& t) {
    t.OnAfterRead();
};

template <class T>
concept VersionTolerantRecord = requires {
    requires T::VersionTolerant;
};

// The value type of a property member: what its getter returns, without reference or const.
template <class S, class G>
using PropertyValue = std::remove_cvref_t<std::invoke_result_t<G, const S&>>;

template <class T>
concept PlainStruct = std::is_class_v<T> && std::is_default_constructible_v<T> &&
    requires(T& t, MemberProbe& v) {
    T::VisitFields(t, v);
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOrderedSet : std::false_type {};
template <class T, class H, class E>
struct IsOrderedSet<OrderedSet<T, H, E>> : std::true_type {};

template <class T>
struct IsOrderedDictionary : std::false_type {};
template <class K, class V, class H, class E>
struct IsOrderedDictionary<OrderedDictionary<K, V, H, E>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct RecordPointer : std::false_type {};
template <class T>
struct RecordPointer<std::shared_ptr<T>> : std::true_type {
    using Element = T;
    static std::shared_ptr<T> Make() { return std::make_shared<T>(); }
};
template <class T>
struct RecordPointer<std::unique_ptr<T>> : std::true_type {
    using Element = T;
    static std::unique_ptr<T> Make() { return std::make_unique<T>(); }
};

template <class>
inline constexpr bool AlwaysFalse = false;

}  // namespace detail

template <class T>
concept SavedCollection =
    detail::IsVector<T>::value || detail::IsOrderedSet<T>::value || detail::IsOrderedDictionary<T>::value;

// A collection held by a shared pointer, so that a service can keep working on the very object a
// loaded record holds; stored like an optional collection (null is the count -1).
template <class T>
struct IsSharedCollection : std::false_type {};
template <class C>
struct IsSharedCollection<std::shared_ptr<C>> : std::bool_constant<SavedCollection<C>> {};

// Size and alignment of a value stored as a memory image.
struct PlainLayout {
    std::size_t size = 0;
    std::size_t align = 1;
};

constexpr std::size_t AlignUp(std::size_t offset, std::size_t align) {
    return (offset + align - 1) / align * align;
}

namespace detail {
struct MemberCounter {
    int count = 0;
    template <class T>
    void operator()(std::string_view, T&) {
        ++count;
    }
    template <class F>
    void Computed(std::string_view, F&&) {
        ++count;
    }
    template <class S, class G, class Set>
    void Property(std::string_view, S&, G&&, Set&&) {
        ++count;
    }
};
}  // namespace detail

// Counts the members a record declares, once per record type.
template <SavedRecord R>
int MemberCountOf() {
    static const int count = [] {
        detail::MemberCounter counter;
        R probe{};
        R::VisitMembers(probe, counter);
        return counter.count;
    }();
    return count;
}

}  // namespace framework
