// The JSON form of saved records, driven by the same member lists as the binary encoding: a record
// is an object with one key per member in declaration order, collections are arrays, dictionaries
// are objects keyed by the key's text, plain structures are objects of their fields. Reading fills
// a newly constructed record, so members the text lacks keep the record's initial values; keys the
// record does not declare (a "$type" hint included) are ignored, and no type is ever chosen by the
// text.
#pragma once

#include <charconv>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/base/TimeSpan.h"
#include "framework/save/BinaryFormat.h"
#include "framework/save/RecordTraits.h"
#include "framework/save/SerializationException.h"

namespace framework::json {

using Json = nlohmann::ordered_json;

// Declared ahead of the helpers because they call each other in a circle: `Write` hands a record
// to `WriteRecord`, whose visitor calls `Write` again for each member. For built-in types such as
// int, argument-dependent lookup would find nothing, so the names must be known here.
template <class T>
Json Write(const T& value);
template <class T>
void Read(const Json& node, T& value);

// Being `[[noreturn]]`, it may end a branch of a function that returns a value, as in
// `ReadInteger` and `ParseKey`.
[[noreturn]] inline void Fail(const std::string& reason) {
    throw SerializationException("Failed to read JSON: " + reason);
}

// Narrows a JSON integer to T without wrapping: a value T cannot hold is an error. For an 8-bit
// unsigned T, 255 is read and 300 fails.
template <class T>
T ReadInteger(const Json& node) {
    // Tested first because `is_number_integer` is also true for unsigned numbers, and one above
    // the signed 64-bit maximum would not survive `get<std::int64_t>`.
    if (node.is_number_unsigned()) {
        auto number = node.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
            return static_cast<T>(number);
        }
    } else if (node.is_number_integer()) {
        auto number = node.get<std::int64_t>();
        // The lower bound is compared as signed and the upper as unsigned, since the maximum of an
        // unsigned 64-bit T does not fit in `std::int64_t`. A negative number skips the upper
        // test, where its cast would turn it into a huge value. With an 8-bit signed T, -128
        // passes and -129 falls through to the range error.
        if (number >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
            (number < 0 || static_cast<std::uint64_t>(number) <=
                               static_cast<std::uint64_t>(std::numeric_limits<T>::max()))) {
            return static_cast<T>(number);
        }
    } else {
        // A number with a fraction or exponent is stored as floating point and ends here, even
        // when its value is whole, such as 1.0.
        Fail("expected an integer, found " + std::string(node.type_name()));
    }
    Fail("the number " + node.dump() + " is out of range");
}

// Dictionary keys as object keys: strings as they are, integers and enumerations as decimal text.
template <class K>
std::string KeyText(const K& key) {
    // The bool case must precede the integral one, because bool is an integral type too and would
    // otherwise become "1" or "0".
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_same_v<K, bool>) {
        return key ? "True" : "False";
    } else if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else if constexpr (std::is_integral_v<K>) {
        return std::to_string(key);
    } else {
        static_assert(detail::AlwaysFalse<K>, "this dictionary key type has no JSON form");
    }
}

// The inverse of `KeyText`. For bool it also takes the lower-case spellings.
template <class K>
K ParseKey(const std::string& text) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (std::is_same_v<K, bool>) {
        if (text == "True" || text == "true") {
            return true;
        }
        if (text == "False" || text == "false") {
            return false;
        }
        Fail("the key '" + text + "' is not a bool");
    } else {
        using N = typename std::conditional_t<std::is_enum_v<K>, std::underlying_type<K>,
                                              std::type_identity<K>>::type;
        // The parse uses the key's own width, so a number too large for it is reported as an error
        // instead of being cut down. Requiring `end` to reach the end of the text rejects "12x";
        // an empty key or one with a leading space or plus sign fails as well.
        N number{};
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error != std::errc() || end != text.data() + text.size()) {
            Fail("the key '" + text + "' is not a number");
        }
        return static_cast<K>(number);
    }
}

// Reads what `DateTime::ToIsoString` writes: "yyyy-MM-ddTHH:mm:ss", up to seven fraction digits,
// and "Z" for UTC.
inline engine::DateTime ParseIsoDateTime(const std::string& text) {
    // Reads exactly `digits` decimal digits starting at `at`. The check on each character refuses
    // signs and spaces, which a general number parser might let through.
    auto number = [&text](std::size_t at, std::size_t digits) {
        int value = 0;
        for (std::size_t i = at; i < at + digits; ++i) {
            if (i >= text.size() || text[i] < '0' || text[i] > '9') {
                Fail("'" + text + "' is not a date-time");
            }
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    // The length test comes first so that the fixed positions after it exist. Nineteen characters
    // cover the text up to the seconds.
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':') {
        Fail("'" + text + "' is not a date-time");
    }
    std::size_t at = 19;
    std::int64_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        std::size_t digits = 0;
        // Stops after seven digits; an eighth stays unread and makes the end-of-text check below
        // fail.
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 7; ++at, ++digits) {
            fraction = fraction * 10 + (text[at] - '0');
        }
        // Pads the fraction to seven places so it counts ticks: ".25" gives 25 after two digits,
        // and five more zeros make 2500000, a quarter of a second.
        for (; digits < 7; ++digits) {
            fraction *= 10;
        }
    }
    // Without a "Z" the kind stays unspecified. An offset such as "+02:00" is not consumed and is
    // refused by the end check.
    engine::DateTimeKind kind = engine::DateTimeKind::Unspecified;
    if (at < text.size() && text[at] == 'Z') {
        kind = engine::DateTimeKind::Utc;
        ++at;
    }
    if (at != text.size()) {
        Fail("'" + text + "' is not a date-time");
    }
    // An `ArgumentException` from building the value or adding the fraction is turned into the
    // same `SerializationException` as malformed text, so callers meet one kind of error.
    try {
        engine::DateTime whole(number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2),
                               number(17, 2), kind);
        return whole.AddTicks(fraction);
    } catch (const engine::ArgumentException&) {
        Fail("'" + text + "' is not a date-time");
    }
}

// Members and fields as object keys; a computed member is written and never read back.
struct ObjectWriter {
    // Refers to the caller's object, which must outlive the visitor. Assigning by key appends a
    // new name at the end, which keeps the order of the visits, and overwrites the value of a name
    // already present.
    Json& object;
    template <class M>
    void operator()(std::string_view name, const M& member) {
        object[std::string(name)] = Write(member);
    }
    template <class F>
    void Computed(std::string_view name, F&& getter) {
        object[std::string(name)] = Write(getter());
    }
    template <class S, class G, class Set>
    void Property(std::string_view name, S& self, G&& getter, Set&&) {
        object[std::string(name)] = Write(PropertyValue<S, G>(std::invoke(getter, self)));
    }
};

// Finds members by name; an object of many keys is indexed once instead of searched per member.
class MemberLookup {
public:
    // The index borrows both key text and value addresses from `node`, so the node must outlive
    // the lookup and stay unchanged meanwhile. `try_emplace` keeps the first of equal keys, as the
    // linear search does.
    explicit MemberLookup(const Json& node) : node_(node) {
        if (node.size() > IndexFrom) {
            const auto& members = node.get_ref<const Json::object_t&>();
            index_.reserve(members.size());
            for (const auto& [key, value] : members) {
                index_.try_emplace(std::string_view(key), &value);
            }
        }
    }
    const Json* Find(std::string_view name) const {
        // Must use the same threshold as the constructor: with 16 keys the index is empty and the
        // node is searched, with 17 the index holds them all.
        if (node_.size() > IndexFrom) {
            auto found = index_.find(name);
            return found != index_.end() ? found->second : nullptr;
        }
        auto found = node_.find(name);
        return found != node_.end() ? &*found : nullptr;
    }

private:
    static constexpr std::size_t IndexFrom = 16;
    const Json& node_;
    std::unordered_map<std::string_view, const Json*> index_;
};

// The reading counterpart of `ObjectWriter`: it goes through the members the type declares and
// looks each one up, so the order of keys in the text does not matter.
struct ObjectReader {
    MemberLookup members;
    template <class M>
    void operator()(std::string_view name, M& member) {
        // A missing key leaves the member alone, while a key holding null still goes to `Read`,
        // which refuses null for numbers and bools.
        if (const Json* found = members.Find(name)) {
            Read(*found, member);
        }
    }
    template <class F>
    void Computed(std::string_view, F&&) {}
    template <class S, class G, class Set>
    void Property(std::string_view name, S& self, G&&, Set&& setter) {
        if (const Json* found = members.Find(name)) {
            // The value is read into a temporary first, so the setter runs after a successful read
            // and is not called at all when the key is missing.
            PropertyValue<S, G> value{};
            Read(*found, value);
            std::invoke(setter, self, std::move(value));
        }
    }
};

template <SavedRecord R>
Json WriteRecord(const R& record) {
    // Starting from an explicit object makes a record without members come out as {} instead of
    // null, which `ReadRecord` would refuse.
    Json object = Json::object();
    ObjectWriter visitor{object};
    R::VisitMembers(record, visitor);
    return object;
}

template <SavedRecord R>
void ReadRecord(const Json& node, R& record) {
    if (!node.is_object()) {
        Fail("expected an object, found " + std::string(node.type_name()));
    }
    ObjectReader visitor{MemberLookup(node)};
    // Members are filled in place, so an error midway leaves the earlier ones changed and skips
    // `OnAfterRead`. The hook runs last because it may rely on every member having been read.
    R::VisitMembers(record, visitor);
    if constexpr (HasAfterRead<R>) {
        record.OnAfterRead();
    }
}

template <class C>
Json WriteCollection(const C& collection) {
    if constexpr (detail::IsOrderedDictionary<C>::value) {
        // Distinct keys give distinct texts, so entries are appended without a search.
        Json object = Json::object();
        auto& members = object.get_ref<Json::object_t&>();
        members.reserve(collection.size());
        for (const auto& entry : collection) {
            members.emplace_back(KeyText(entry.key), Write(entry.value));
        }
        return object;
    } else {
        // An empty collection is written as [], distinct from the null that `Write` uses for an
        // absent one.
        Json array = Json::array();
        for (const auto& element : collection) {
            array.push_back(Write(element));
        }
        return array;
    }
}

template <class C>
void ReadCollection(const Json& node, C& collection) {
    // Drops what the collection held, such as elements set by the record's constructor; otherwise
    // initial elements 1, 2 and the text [3] would combine into 1, 2, 3. This happens before the
    // type check, so a failed read does not bring the old contents back.
    collection = C{};
    if constexpr (detail::IsOrderedDictionary<C>::value) {
        if (!node.is_object()) {
            Fail("expected an object, found " + std::string(node.type_name()));
        }
        for (const auto& [key, item] : node.items()) {
            typename C::mapped_type value{};
            Read(item, value);
            // Different texts can parse to one key: "1" and "01" both reach `Set` as 1 for an
            // integer key.
            collection.Set(ParseKey<typename C::key_type>(key), std::move(value));
        }
    } else {
        if (!node.is_array()) {
            Fail("expected an array, found " + std::string(node.type_name()));
        }
        for (const auto& item : node) {
            typename C::value_type element{};
            Read(item, element);
            if constexpr (detail::IsOrderedSet<C>::value) {
                collection.Add(element);
            } else {
                collection.push_back(std::move(element));
            }
        }
    }
}

template <class T>
Json Write(const T& value) {
    // The order of the cases matters where types overlap: the optional string must be met before
    // the general optional case, which treats its content as a collection.
    if constexpr (std::is_same_v<T, bool> || std::is_floating_point_v<T>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        // Enumerations are stored by number, so renumbering an enumerator changes the meaning of
        // records already saved.
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, engine::TimeSpan>) {
        return Json(value.Ticks());
    } else if constexpr (std::is_same_v<T, engine::DateTime>) {
        return Json(value.ToIsoString());
    } else if constexpr (PlainStruct<T>) {
        Json object = Json::object();
        ObjectWriter visitor{object};
        T::VisitFields(value, visitor);
        return object;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        return value ? Json(*value) : Json(nullptr);
    } else if constexpr (SavedCollection<T>) {
        return WriteCollection(value);
    } else if constexpr (detail::IsOptional<T>::value) {
        return value ? WriteCollection(*value) : Json(nullptr);
    } else if constexpr (IsSharedCollection<T>::value) {
        return value ? WriteCollection(*value) : Json(nullptr);
    } else if constexpr (detail::RecordPointer<T>::value) {
        // Records are written by value: one reached through two pointers is written twice and
        // reads back as two separate objects. A record that leads back to itself would recurse
        // without end.
        return value ? WriteRecord(*value) : Json(nullptr);
    } else {
        static_assert(detail::AlwaysFalse<T>, "this member type has no JSON form");
    }
}

// Picks the case by the member's type and checks the node's kind before taking its value, so a
// mismatch becomes a `SerializationException`. The cases must mirror those of `Write`, or a type
// would not read back from the form it is written in.
template <class T>
void Read(const Json& node, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!node.is_boolean()) {
            Fail("expected a bool, found " + std::string(node.type_name()));
        }
        value = node.get<bool>();
    } else if constexpr (std::is_floating_point_v<T>) {
        // Whole numbers are accepted here too, so 3 reads as 3.0.
        if (!node.is_number()) {
            Fail("expected a number, found " + std::string(node.type_name()));
        }
        value = node.get<T>();
    } else if constexpr (std::is_enum_v<T>) {
        // Checks just the range of the underlying type; a number matching no declared enumerator
        // is kept as it is.
        value = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(node));
    } else if constexpr (std::is_integral_v<T>) {
        value = ReadInteger<T>(node);
    } else if constexpr (std::is_same_v<T, engine::TimeSpan>) {
        value = engine::TimeSpan(ReadInteger<std::int64_t>(node));
    } else if constexpr (std::is_same_v<T, engine::DateTime>) {
        if (!node.is_string()) {
            Fail("expected a date-time text, found " + std::string(node.type_name()));
        }
        value = ParseIsoDateTime(node.get<std::string>());
    } else if constexpr (PlainStruct<T>) {
        if (!node.is_object()) {
            Fail("expected an object, found " + std::string(node.type_name()));
        }
        // Fields are read into the existing value, so those the text lacks keep what the owner had
        // set.
        ObjectReader visitor{MemberLookup(node)};
        T::VisitFields(value, visitor);
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>) {
        // Null becomes an empty string for a plain string and no value for an optional one, so the
        // optional form alone keeps null and "" apart.
        if (node.is_null()) {
            value = T{};
        } else if (node.is_string()) {
            value = node.get<std::string>();
        } else {
            Fail("expected a string, found " + std::string(node.type_name()));
        }
    } else if constexpr (SavedCollection<T>) {
        // A plain collection has no null state, so null reads as empty.
        if (node.is_null()) {
            value = T{};
        } else {
            ReadCollection(node, value);
        }
    } else if constexpr (detail::IsOptional<T>::value) {
        if (node.is_null()) {
            value.reset();
        } else {
            // `ReadCollection` needs an existing object to fill, so the optional is engaged first
            // and stays engaged if the read fails.
            value.emplace();
            ReadCollection(node, *value);
        }
    } else if constexpr (IsSharedCollection<T>::value) {
        if (node.is_null()) {
            value = nullptr;
        } else {
            // Filled aside and assigned at the end: a failed read leaves the member's former
            // pointer in place, and other holders of the old collection do not see it change.
            auto collection = std::make_shared<typename T::element_type>();
            ReadCollection(node, *collection);
            value = std::move(collection);
        }
    } else if constexpr (detail::RecordPointer<T>::value) {
        if (node.is_null()) {
            value = nullptr;
        } else {
            // Reads into a newly made record, not the one the member points to, so keys missing
            // from the text give that record's initial values and not leftovers of the old one.
            auto record = detail::RecordPointer<T>::Make();
            ReadRecord(node, *record);
            value = std::move(record);
        }
    } else {
        static_assert(detail::AlwaysFalse<T>, "this member type has no JSON form");
    }
}

}  // namespace framework::json
