/*
 * Copies icons on the way in and out, so callers never share the stored object through these two
 * methods.
 */
#include "meta/records/ProfileData.h"

namespace meta {

std::shared_ptr<IconData> ProfileData::Icon() const {
    const IconPointer& icon = reactiveIcon_.Value();
    if (icon == nullptr) {
        return nullptr;
    }
    return std::make_shared<IconData>(*icon);
}

void ProfileData::SetIcon(const IconPointer& icon) {
    reactiveIcon_.SetValue(icon == nullptr ? nullptr : std::make_shared<IconData>(*icon));
}

}  // namespace meta
