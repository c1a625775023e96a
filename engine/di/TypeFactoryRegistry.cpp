// Process-wide lookup of class descriptors by type and by declared name.
#include <string>
#include <unordered_map>

#include "engine/di/TypeDescriptor.h"

namespace engine {

namespace {

struct Tables {
    std::unordered_map<std::type_index, const TypeDescriptor*> byType;
    std::unordered_map<std::string, const TypeDescriptor*> byName;
};

// The tables are built on the first call, so Register also works from static initialisers that run
// before this file's own.
Tables& Registry() {
    static Tables tables;
    return tables;
}

}  // namespace

void TypeFactoryRegistry::Register(const TypeDescriptor& descriptor) {
    auto& tables = Registry();
    // emplace keeps an existing entry, so the first descriptor wins for a repeated type or name,
    // and each table decides that separately. Only the address is stored: the descriptor must
    // outlive every lookup.
    tables.byType.emplace(descriptor.type, &descriptor);
    tables.byName.emplace(std::string(descriptor.name), &descriptor);
}

const TypeDescriptor* TypeFactoryRegistry::Find(std::type_index type) {
    auto& tables = Registry();
    auto it = tables.byType.find(type);
    return it == tables.byType.end() ? nullptr : it->second;
}

const TypeDescriptor* TypeFactoryRegistry::Find(std::string_view name) {
    auto& tables = Registry();
    auto it = tables.byName.find(std::string(name));
    return it == tables.byName.end() ? nullptr : it->second;
}

}  // namespace engine
