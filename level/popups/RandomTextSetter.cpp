/*
 * Picks one text at random and writes it once, at start.
 */
#include "level/popups/RandomTextSetter.h"

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace level {

void RandomTextSetter::Start() {
    auto* text = GetGameObject().GetComponent<engine::Text>();
    if (texts.empty() || text == nullptr) {
        return;
    }
    // The upper bound is exclusive, so three texts give an index of 0, 1 or 2.
    const int index = engine::Random::Range(0, static_cast<int>(texts.size()));
    text->SetText(texts[static_cast<std::size_t>(index)]);
}

}  // namespace level
