/*
 * Builds the pet grid once and brings it up to date each time the popup is shown. Construct stores
 * the services and generates the grid, whose callbacks inject a cell and later fill it for an
 * index. Show refreshes the header, the scroll position and the live cells from the current level.
 * A tap on an open cell comes back through the callback given to InitializeView and opens the info
 * popup, whose close action leads back here to hide it.
 */
#include "meta/collection/PetCollectionListPopup.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "framework/di/ContainerExtensions.h"
#include "meta/collection/PetCollectionListElement.h"
#include "meta/collection/PetCollectionListElementPopup.h"

namespace meta {

void PetCollectionListPopup::Construct(std::shared_ptr<ads::BannerLifetimeService> bannerLifetimeService,
                                       std::shared_ptr<level::ILevelProgressProvider> progressProvider,
                                       std::shared_ptr<ICollectionService> collectionService,
                                       std::shared_ptr<engine::IObjectResolver> objectResolver,
                                       std::shared_ptr<ui::IUIManager> uiManager) {
    if (bannerLifetimeService == nullptr || progressProvider == nullptr || collectionService == nullptr ||
        objectResolver == nullptr || uiManager == nullptr) {
        throw engine::ArgumentNullException("Failed to set up the collection grid: a dependency is missing");
    }
    bannerLifetimeService_ = std::move(bannerLifetimeService);
    progressProvider_ = std::move(progressProvider);
    collectionService_ = std::move(collectionService);
    objectResolver_ = std::move(objectResolver);
    uiManager_ = std::move(uiManager);
    // Comes last because the grid callbacks use the collection, the level progress and the
    // resolver stored above.
    GenerateCollection();
}

std::int32_t PetCollectionListPopup::CurrentLevel() const {
    // Only progress on Regular levels opens pets. The value is read anew on each call, so cells
    // filled while scrolling use the level of that moment.
    return (*progressProvider_)[level::LevelType::Regular].Value();
}

void PetCollectionListPopup::GenerateCollection() {
    // A repeated injection keeps the existing grid and its cells.
    if (generated_) {
        return;
    }
    if (!gridScroller_ || cellTemplate_ == nullptr) {
        throw engine::InvalidOperationException(
            "Failed to build the collection grid: its grid or cell template is not set");
    }
    generated_ = true;
    gridScroller_->Generate(
        collectionService_->Count(), cellTemplate_,
        [this](int index, engine::GameObject& cell) {
            auto* element = cell.GetComponent<PetCollectionListElement>();
            if (element == nullptr) {
                return;
            }
            // InitializeView must precede UpdateView: it sets the pet whose RequireLevel is
            // compared and makes the cell refill in full.
            element->InitializeView(
                (*collectionService_)[index],
                [this](const std::shared_ptr<const PetItemData>& pet) { ShowPetInfoPopup(pet); });
            element->UpdateView(CurrentLevel());
        },
        [this](int, engine::GameObject& cell) {
            // Injection gives the cell its progress variables, without which it can neither read
            // nor delete a pet's new mark.
            framework::ContainerExtensions::InjectComponents(*objectResolver_, cell);
        });
}

void PetCollectionListPopup::UpdateCollection() {
    if (!generated_ || !gridScroller_) {
        return;
    }
    // Read once, so that the header, the scroll position and the cells agree on the same level.
    const std::int32_t level = CurrentLevel();
    const std::int32_t opened = collectionService_->GetOpenedPetCountAt(level);
    const std::int32_t total = collectionService_->Count();
    // While no pet is open the grid starts at its first cell.
    gridScroller_->JumpTo(std::max(opened - 1, 0));
    // With 3 of 12 pets open the header reads "3/12" and the grid has jumped to index 2, the third
    // pet.
    progressString_.SetValue(std::to_string(opened) + "/" + std::to_string(total));
    for (engine::GameObject* cell : gridScroller_->LiveCells()) {
        auto* element = cell->GetComponent<PetCollectionListElement>();
        if (element == nullptr) {
            // All cells are made from the same template, so if one lacks the element there is no
            // point in looking at the rest.
            break;
        }
        element->UpdateView(level);
    }
}

engine::Task<> PetCollectionListPopup::Show() {
    if (bannerLifetimeService_ != nullptr) {
        bannerLifetimeService_->TryHideBanner();
    }
    // Refreshed before the base class shows the popup, so it opens with current data.
    UpdateCollection();
    return UIPopup::Show();
}

engine::Task<> PetCollectionListPopup::Hide() {
    if (bannerLifetimeService_ != nullptr) {
        // The banner is requested as hiding begins, not once the returned task has finished.
        bannerLifetimeService_->TryShowBanner();
    }
    return UIPopup::Hide();
}

void PetCollectionListPopup::ShowPetInfoPopup(const std::shared_ptr<const PetItemData>& pet) {
    PetCollectionListElementData data;
    data.PetToShow = pet;
    data.OnHideClicked = [this] { HidePetInfoPopup(); };
    uiManager_->ShowPopupAsync<PetCollectionListElementPopup, PetCollectionListElementData>(std::move(data))
        .Forget();
}

void PetCollectionListPopup::HidePetInfoPopup() {
    uiManager_->HidePopupAsync<PetCollectionListElementPopup>().Forget();
}

void PetCollectionListPopup::GatherObservableProperties() {
    AddObservableProperty("ProgressString", progressString_);
}

void PetCollectionListPopup::GatherBindableMethods() {
    AddBindableMethod("CloseSelf", [this] { CloseSelf(); });
}

}  // namespace meta
