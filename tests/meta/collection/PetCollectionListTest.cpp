// The collection grid and its button with their shipped templates, three pets opening at 5, 12
// and 20: the header and the cells at a level, locked cells, taps on marked and locked cells, the
// button's and pets' marks stored as progress variables across a restart, and a grid with no pet
// open yet.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "framework/di/ContainerExtensions.h"
#include "meta/collection/CollectionTemplates.h"
#include "meta/collection/PetCollectionListElement.h"
#include "meta/collection/PetCollectionListElementPopup.h"
#include "meta/collection/PetCollectionListPopup.h"
#include "tests/app/save/SaveRun.h"
#include "tests/meta/collection/CollectionTestSupport.h"
#include "tests/meta/reward/MetaUiFixture.h"

namespace meta {
namespace {

// Drives the collection grid, its cells, the info popup and the collection button in a scope
// backed by a save that can be written and read back. Start loads a run, sets the level and only
// then builds the scope, because Configure registers objects taken from the run. The tests hold
// those same objects, so a level set from outside reaches the popups, and the marks they store can
// be read back from the run's variables.
class PetCollectionListTest : public testing::MetaUiTest {
protected:
    void SetUp() override {
        UseOwnDataFolder();
        CollectionTemplates::Register();
        MetaUiTest::SetUp();
    }
    void TearDown() override {
        MetaUiTest::TearDown();
        // The data path is static and would outlast this test, so it is changed here, after the
        // base teardown.
        engine::DataPaths::SetPersistentDataPath("");
    }
    std::vector<std::string> Templates() const override {
        return {"PetCollectionListPopup", "PetCollectionListElementPopup"};
    }
    void Configure(engine::ContainerBuilder& builder) override {
        builder.RegisterInstance(levels).As<level::ILevelProgressProvider>();
        builder.RegisterInstance(std::static_pointer_cast<framework::IProgressVariables>(run->variables))
            .As<framework::IProgressVariables>();
        builder.RegisterInstance(collection).As<ICollectionService>();
        builder.RegisterInstance(banner);
    }
    // Replaces the run and the level provider built on its progress, so calling it again acts as a
    // restart. The collection and the banner service are kept.
    void NewRun() {
        run = std::make_unique<app::testing::SaveRun>(false);
        {
            engine::LogCapture quiet;  // no variable assets: the defaults' load warns
            run->defaults->Initialize();
        }
        run->Load();
        levels = std::make_shared<level::LevelSaveLoad>(run->progress);
    }
    void Start(std::int32_t level) {
        NewRun();
        // Set after the load, so that a level from the save cannot replace it.
        SetLevel(level);
        BuildScope();
        manager = Resolve<ui::IUIManager>();
    }
    void SetLevel(std::int32_t level) { run->Player()->RegularLevelProgressData->SetCurrentLevel(level); }
    PetCollectionListPopup& OpenGrid() {
        auto shown = manager->ShowPopupAsync<PetCollectionListPopup>();
        // EXPECT rather than ASSERT, since ASSERT returns without a value and this method must
        // return a reference.
        EXPECT_TRUE(Await(shown));
        return *shown.GetResult();
    }
    // The tests rely on the grid's order here: indexes 0, 1 and 2 are the pets opening at 5, 12
    // and 20.
    static std::vector<PetCollectionListElement*> Cells(PetCollectionListPopup& grid) {
        std::vector<PetCollectionListElement*> cells;
        for (engine::GameObject* cell : grid.Grid()->LiveCells()) {
            cells.push_back(cell->GetComponent<PetCollectionListElement>());
        }
        return cells;
    }
    // The collection button, as the next-level popup holds it.
    MoveToPetCollectionListWidget& Button() {
        auto& holder = engine::GameObject::Create("NextLevelPopup");
        auto& button = CollectionTemplates::BuildMoveToPetCollectionListWidget(holder);
        // The button is built by hand and not shown by the manager, so its services are injected
        // here from the current scope. A restart needs a new button.
        framework::ContainerExtensions::InjectComponents(*scope->GetContainer(), holder);
        return button;
    }

    std::unique_ptr<app::testing::SaveRun> run;
    std::shared_ptr<level::LevelSaveLoad> levels;
    std::shared_ptr<CollectionService> collection = testing::PetsAt({5, 12, 20});
    std::shared_ptr<ads::BannerLifetimeService> banner = std::make_shared<ads::BannerLifetimeService>();
};

TEST_F(PetCollectionListTest, TheGridShowsOpenedAndLockedPetsAtTheCurrentLevel) {
    Start(12);
    PetCollectionListPopup& grid = OpenGrid();
    EXPECT_TRUE(banner->IsHiddenByView()) << "no banner while the grid shows";
    // Reaching a pet's level is enough to open it: 12 covers the pets at 5 and 12 but not 20.
    EXPECT_EQ(grid.ProgressString().Value(), "2/3");
    const auto cells = Cells(grid);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0]->NameKey().Value(), "pet_5_name");
    EXPECT_TRUE(cells[1]->IsOpened().Value());
    EXPECT_FALSE(cells[2]->IsOpened().Value());
    EXPECT_EQ(cells[2]->NameKey().Value(), "empty_dog_name");
    EXPECT_EQ(cells[2]->HaveIcon().Value(), nullptr);

    int failed = 0;
    auto watch = cells[2]->OnClickedFailed().Subscribe([&failed] { ++failed; });
    cells[2]->InvokeClick();
    EXPECT_EQ(failed, 1);
    ui::UIPopup* info = nullptr;
    EXPECT_FALSE(manager->TryGetPopup(info)) << "a locked pet has no info";

    ASSERT_TRUE(Await(manager->HidePopupAsync<PetCollectionListPopup>()));
    EXPECT_FALSE(banner->IsHiddenByView());
    // Level 20 just reaches the last pet and 27 lies beyond it; both keep all three open. The
    // pointers in cells come from the first showing, so reopening has to refresh the same cells,
    // not create new ones.
    for (std::int32_t level : {20, 27}) {
        SetLevel(level);
        OpenGrid();
        EXPECT_EQ(grid.ProgressString().Value(), "3/3") << level;
        EXPECT_EQ(cells[2]->NameKey().Value(), "pet_20_name");
        ASSERT_TRUE(Await(manager->HidePopupAsync<PetCollectionListPopup>()));
    }
    // The handler refers to the local counter, so it is dropped before the counter goes out of
    // scope.
    watch.Dispose();
}

TEST_F(PetCollectionListTest, MarksOfANewPetSurviveARestartUntilLookedAt) {
    Start(12);
    MoveToPetCollectionListWidget& button = Button();
    EXPECT_FALSE(button.IsNotificationActive().Value());
    // Index 1 is the pet opening at 12. This marks both the button and that pet, under separate
    // variables.
    ASSERT_TRUE(Await(button.PlayCollectNewPetAnimation((*collection)[1])));
    EXPECT_TRUE(button.IsNotificationActive().Value());
    run->saveLoad.SaveProgress();

    // The next run reads the marks from the saved variables.
    engine::Object::Destroy(&scope->GetGameObject());
    Step();
    Start(12);
    MoveToPetCollectionListWidget& again = Button();
    EXPECT_TRUE(again.IsNotificationActive().Value());
    again.ShowPetCollectionListPopup();
    EXPECT_FALSE(again.IsNotificationActive().Value());
    EXPECT_TRUE(run->variables->ContainsBool("IsMoveToPetCollectionNotificationActive"))
        << "stored as false, not deleted";
    // The default passed is true, so a false result can only come from a stored value.
    EXPECT_FALSE(run->variables->GetBool("IsMoveToPetCollectionNotificationActive", true));

    Step(30);
    PetCollectionListPopup* grid = nullptr;
    ASSERT_TRUE(manager->TryGetPopup(grid));
    auto cells = Cells(*grid);
    EXPECT_FALSE(cells[0]->IsNotificationActive().Value());
    ASSERT_TRUE(cells[1]->IsNotificationActive().Value()) << "pet 12 stays marked until its cell is tapped";
    cells[1]->InvokeClick();
    EXPECT_FALSE(cells[1]->IsNotificationActive().Value());
    // The pet's variable ends in its name key and is removed by the tap, while the button's stays
    // stored as false.
    EXPECT_FALSE(run->variables->ContainsBool("IsPetCollectionElementNotificationActive_pet_12_name"));
    Step(30);
    PetCollectionListElementPopup* info = nullptr;
    ASSERT_TRUE(manager->TryGetPopup(info));
    EXPECT_TRUE(info->IsActive());
    EXPECT_EQ(info->InfoKey().Value(), "pet_12_info");
    EXPECT_EQ(info->Card()->PetLocalizationNameKey().Value(), "pet_12_name");
    info->ClickHide();
    Step(30);
    EXPECT_FALSE(info->IsActive());
}

TEST_F(PetCollectionListTest, WithNoPetOpenTheGridStartsAtTheFirstCell) {
    Start(0);
    PetCollectionListPopup& grid = OpenGrid();
    EXPECT_EQ(grid.ProgressString().Value(), "0/3");
    EXPECT_EQ(grid.Grid()->IndexOf(*grid.Grid()->LiveCells().front()), 0);

    PetCollectionListElement& cell = *Cells(grid)[0];
    // EXPECT_THROW checks only the type, so the inner catch compares the message and rethrows for
    // the outer check.
    EXPECT_THROW(
        {
            try {
                cell.InitializeView(nullptr, {});
            } catch (const engine::ArgumentException& error) {
                EXPECT_STREQ(error.what(), "PetData must not be null!");
                throw;
            }
        },
        engine::ArgumentException);
}

}  // namespace
}  // namespace meta
