// The collection grid: every pet of the collection in a recycling grid of cells, opened pets with
// picture and name, locked ones as empty slots, and a "{0}/{1}" header of open and all pets. The
// popup lives for the run: the grid is made once, when the popup is injected (each cell object is
// injected once, when the grid makes it), and refreshed on every show, which also jumps to the
// last opened pet (the first cell while none is open). Tapping an opened pet opens its info popup.
// The gameplay banner is hidden while the grid shows.
//
// Keys: "ProgressString" (observable); "CloseSelf" (method).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ads/contracts/BannerLifetimeService.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/Inject.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/ui/GridScrollView.h"
#include "framework/di/IInjectableComponent.h"
#include "level/save/ILevelProgressProvider.h"
#include "meta/collection/ICollectionService.h"
#include "ui/core/IUIManager.h"
#include "ui/core/UIPopup.h"

namespace meta {

class PetCollectionListPopup : public ui::UIPopup, public framework::IInjectableComponent {
    ENGINE_TYPE_NAME(PetCollectionListPopup)
public:
    ENGINE_INJECT_CONSTRUCT(ads::BannerLifetimeService, level::ILevelProgressProvider, ICollectionService,
                            engine::IObjectResolver, ui::IUIManager)
    void Construct(std::shared_ptr<ads::BannerLifetimeService> bannerLifetimeService,
                   std::shared_ptr<level::ILevelProgressProvider> progressProvider,
                   std::shared_ptr<ICollectionService> collectionService,
                   std::shared_ptr<engine::IObjectResolver> objectResolver,
                   std::shared_ptr<ui::IUIManager> uiManager);

    engine::Task<> Show() override;
    engine::Task<> Hide() override;
    void CloseSelf() { Close(); }
    void ShowPetInfoPopup(const std::shared_ptr<const PetItemData>& pet);
    void HidePetInfoPopup();

    const engine::ReactiveProperty<std::string>& ProgressString() const { return progressString_; }
    engine::GridScrollView* Grid() const { return gridScroller_.Get(); }

    // Authoring, before the popup is injected.
    void SetGrid(engine::GridScrollView* grid) { gridScroller_ = grid; }
    void SetCellTemplate(std::shared_ptr<const engine::GameObjectTemplate> cell) {
        cellTemplate_ = std::move(cell);
    }

protected:
    void GatherObservableProperties() override;
    void GatherBindableMethods() override;

private:
    void GenerateCollection();
    void UpdateCollection();
    std::int32_t CurrentLevel() const;

    std::shared_ptr<ads::BannerLifetimeService> bannerLifetimeService_;
    std::shared_ptr<level::ILevelProgressProvider> progressProvider_;
    std::shared_ptr<ICollectionService> collectionService_;
    std::shared_ptr<engine::IObjectResolver> objectResolver_;
    std::shared_ptr<ui::IUIManager> uiManager_;
    engine::Ref<engine::GridScrollView> gridScroller_;
    std::shared_ptr<const engine::GameObjectTemplate> cellTemplate_;
    engine::ReactiveProperty<std::string> progressString_;
    bool generated_ = false;
};

}  // namespace meta
