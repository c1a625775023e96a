/*
 * Caps width, then height, once at start, each axis on its own.
 */
#include "level/screen/MaxRectSize.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace level {

void MaxRectSize::Start() {
    engine::RectTransform& rect = engine::RectTransform::Of(GetGameObject());
    if (maxSize.x > 0.0f && rect.GetRect().width > maxSize.x) {
        rect.SetAnchorMin({0.5f, rect.AnchorMin().y});
        // With both anchors at 0.5 the size delta is the size itself: a width of 1400 under a
        // limit of 1080 becomes 1080.
        rect.SetAnchorMax({0.5f, rect.AnchorMax().y});
        rect.SetSizeDelta({maxSize.x, rect.SizeDelta().y});
    }
    if (maxSize.y > 0.0f && rect.GetRect().height > maxSize.y) {
        rect.SetAnchorMin({rect.AnchorMin().x, 0.5f});
        rect.SetAnchorMax({rect.AnchorMax().x, 0.5f});
        rect.SetSizeDelta({rect.SizeDelta().x, maxSize.y});
    }
}

}  // namespace level
