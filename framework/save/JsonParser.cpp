/*
 * Turns the JSON library's parse events into a tree without recursion. Each start event places an
 * empty container and pushes it on `open_`, each end event pops it, and every value goes through
 * Place, which picks its destination from the top of that stack. Inside an object, key must run
 * before the value, since it sets the `slot_` that Place fills.
 */
#include "framework/save/JsonParser.h"

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace framework::json {
namespace {

// Builds the tree from the parser's events.
class TreeBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit TreeBuilder(Json& root) : root_(root) {}

    bool null() {
        Place(nullptr);
        return true;
    }
    bool boolean(bool value) {
        Place(value);
        return true;
    }
    bool number_integer(number_integer_t value) {
        Place(value);
        return true;
    }
    bool number_unsigned(number_unsigned_t value) {
        Place(value);
        return true;
    }
    bool number_float(number_float_t value, const string_t&) {
        Place(value);
        return true;
    }
    bool string(string_t& value) {
        Place(std::move(value));
        return true;
    }
    bool binary(binary_t& value) {
        Place(Json::binary(std::move(value)));
        return true;
    }
    bool start_object(std::size_t) {
        Json* object = Place(Json::value_t::object);
        open_.push_back({object, {}});
        return true;
    }
    bool key(string_t& name) {
        Open& top = open_.back();
        auto& members = top.node->get_ref<Json::object_t&>();
        // The index maps a name to its position among the members, so a repeat is found without a
        // scan. For {"a":1,"b":2,"a":3} the second "a" finds position 0, and its value 3
        // overwrites the 1.
        auto [at, added] = top.keys.try_emplace(name, members.size());
        if (added) {
            members.emplace_back(std::move(name), nullptr);
        }
        // Taken only after the insertion above, which may reallocate the members and move them.
        slot_ = &(members.begin() + static_cast<std::ptrdiff_t>(at->second))->second;
        return true;
    }
    bool end_object() {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        Json* array = Place(Json::value_t::array);
        open_.push_back({array, {}});
        return true;
    }
    bool end_array() {
        open_.pop_back();
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        // The template parameter keeps the exception's concrete type, so the throw does not slice
        // it and callers can catch the library's own classes.
        throw error;
    }

private:
    struct Open {
        Json* node;
        std::unordered_map<std::string, std::size_t> keys;  // objects only
    };

    // Puts a value where the parser is: the root, the next element of an open array, or the
    // member whose key came last. Nothing moves an open value while its children are read.
    template <class Value>
    Json* Place(Value&& value) {
        if (open_.empty()) {
            root_ = Json(std::forward<Value>(value));
            return &root_;
        }
        Json* parent = open_.back().node;
        if (parent->is_array()) {
            parent->get_ref<Json::array_t&>().emplace_back(std::forward<Value>(value));
            return &parent->get_ref<Json::array_t&>().back();
        }
        *slot_ = Json(std::forward<Value>(value));
        return slot_;
    }

    Json& root_;
    std::vector<Open> open_;
    Json* slot_ = nullptr;
};

}  // namespace

Json JsonParser::Parse(std::string_view text) {
    Json root;
    TreeBuilder builder(root);
    // The result needs no check: every handler returns true, and an error leaves by exception.
    Json::sax_parse(text.begin(), text.end(), &builder);
    return root;
}

}  // namespace framework::json
