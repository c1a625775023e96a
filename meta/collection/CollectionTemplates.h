// The pet collection's view templates, registered as template builders under the views' names:
// "PetCollectionPopup" (the lobby's pet card with its new-pet celebration), "PetCollectionListPopup"
// (the grid, 3 columns, with its cell "PetCollectionListElement") and
// "PetCollectionListElementPopup" (a pet's info). The collection button lives on the lobby's
// next-level popup and is built into a parent by that popup's template code.
#pragma once

#include "engine/core/GameObject.h"
#include "meta/collection/MoveToPetCollectionListWidget.h"
#include "meta/collection/PetCollectionStarView.h"
#include "meta/collection/PetCollectionWidget.h"

namespace meta {

class CollectionTemplates {
public:
    static constexpr int GRID_COLUMNS = 3;
    static constexpr float CONTENT_ANIMATION_SECONDS = 0.3f;
    // Where the lobby's pet card sits: its centre below the screen's and its scale.
    static constexpr float CARD_AREA_Y = -70.0f;
    static constexpr float CARD_AREA_SCALE = 0.9f;
    static constexpr float BUTTON_ANIMATION_SECONDS = 0.3f;

    static void Register();
    static engine::GameObject& BuildPetCollectionPopup();
    static engine::GameObject& BuildPetCollectionListPopup();
    static engine::GameObject& BuildPetCollectionListElement();
    static engine::GameObject& BuildPetCollectionListElementPopup();
    static MoveToPetCollectionListWidget& BuildMoveToPetCollectionListWidget(engine::GameObject& parent);
    // The pet card, on `parent`, bound to its own binder controller.
    static PetCollectionWidget& BuildPetCard(engine::GameObject& parent);
    static PetCollectionStarView& BuildStarRow(engine::GameObject& parent);
};

}  // namespace meta
