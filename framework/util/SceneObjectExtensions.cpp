/*
 * Collects names while climbing the parents, then joins them in reverse so the root comes first.
 */
#include "framework/util/SceneObjectExtensions.h"

namespace framework {

std::string SceneObjectExtensions::GetHierarchyPath(const engine::GameObject& object) {
    std::vector<const std::string*> names;
    for (const engine::GameObject* o = &object; o != nullptr; o = o->Parent()) {
        // Pointers avoid copies; the names must stay unchanged until joined.
        names.push_back(&o->Name());
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (it != names.rbegin()) {
            path += '/';
        }
        path += **it;
    }
    return path;
}

}  // namespace framework
