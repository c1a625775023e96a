// Cost of the UI manager on the headless player, each beside a plain loop doing the core of the
// same work directly:
// - show and hide of 100 cached popups without animations (a payload-less show moves the popup on
//   top of its layer and turns its canvas on; the hide turns it off), against toggling the same
//   canvases, canvas groups and sibling places by hand;
// - the first show of a popup of 200 objects (instantiate through the asset manager, inject,
//   place on its layer), against instantiating the same template directly; both step the one
//   frame in which the asset system delivers.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentTypes.h"
#include "engine/base/DataPaths.h"
#include "engine/base/File.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectBuildScope.h"
#include "engine/core/Player.h"
#include "engine/di/LifetimeScope.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/assets/AssetManagerInstaller.h"
#include "framework/di/ScopeExtensions.h"
#include "ui/core/IUIFactory.h"
#include "ui/core/UIManager.h"
#include "ui/core/UIPopup.h"
#include "ui/core/UIRoot.h"
#include "ui/core/UIRootTemplate.h"
#include "ui/core/VornUIInstaller.h"
#include "ui/core/VornUIRootInstaller.h"

namespace {

using namespace engine;

constexpr int kPopups = 100;
constexpr int kBigPopupObjects = 200;

// The manager is asked for popups by type, so 100 separate popups need 100 types. N serves only to
// tell them apart.
template <int N>
class BenchPopup : public ui::UIPopup {
protected:
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override {}
};

class BigPopup : public ui::UIPopup {
    // The catalog entry and the builder in UiWorld spell this name out as a literal key, while the
    // small popups derive theirs from the type; renaming the class means changing those strings
    // too.
    ENGINE_TYPE_NAME(BigPopup)
protected:
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override {}
};

// Registers nothing of its own: the bindings come from the installer components that UiWorld puts
// on the same object.
class BenchScope : public LifetimeScope {
protected:
    void Configure(ContainerBuilder& builder) override {
        framework::ScopeExtensions::RegisterComponentInstallers(*this, builder);
    }
};

// Builds one popup with its canvas off, ready for a show to turn on. `children` counts the root as
// well, because the loop starts at 1: 200 gives the root and 199 items, and 1 gives the root
// alone.
template <class T>
GameObject& PopupObject(const std::string& name, int children) {
    auto& root = GameObject::Create(name);
    RectTransform::Of(root).SetFullScreenAnchors();
    root.AddComponent<Canvas>().SetEnabled(false);
    root.AddComponent<CanvasGroup>();
    root.AddComponent<T>();
    for (int i = 1; i < children; ++i) {
        auto& child = GameObject::Create("Item", &root);
        // Items sit in 20 columns 45 apart: i = 19 lands at x = 855 and i = 20 starts again at 0.
        RectTransform::Of(child).SetFixed({0.5f, 0.5f}, {40, 40}, {static_cast<float>(i % 20) * 45.0f, 0});
        child.AddComponent<Image>();
    }
    return root;
}

// The player, a content folder listing the bench popups and a scope with the UI installed.
struct UiWorld {
    Player player;
    BenchScope* scope = nullptr;

    template <int... N>
    explicit UiWorld(std::integer_sequence<int, N...>) {
        Screen::SetResolution(540, 1200);
        // The big popup comes first and without a comma; Register then puts a comma before each
        // entry it appends. The list therefore stays valid JSON even when the index pack is empty,
        // as in the two big-popup benchmarks.
        std::string entries = R"({"key": "BigPopup", "type": "Template"})";
        (Register<BenchPopup<N>>(entries), ...);
        ContentTypes::RegisterBuilder("BigPopup", [](const LoadContext&) -> GameObject& {
            return PopupObject<BigPopup>("BigPopup", kBigPopupObjects);
        });
        const std::string root = DataPaths::PersistentDataPath() + "/bench-ui-content";
        std::filesystem::create_directories(root);
        // The catalog has to be on disk before Assets is initialized for this folder. All worlds
        // use the same folder, and each writes the catalog again with its own entries.
        File::WriteAllText(root + "/catalog.json", R"({"entries": [)" + entries + "]}");
        Assets::Initialize(ContentSettings::ForFolder(root));
        ObjectBuildScope build;
        // The installers go on before the scope that gathers them, and the root template is set as
        // soon as its installer exists. Keep that order when adding another installer.
        auto& object = GameObject::Create("UIScope");
        object.AddComponent<ui::VornUIRootInstaller>().rootTemplate = ui::UIRootTemplate::Create();
        object.AddComponent<framework::AssetManagerInstaller>();
        object.AddComponent<ui::VornUIInstaller>();
        scope = &object.AddComponent<BenchScope>();
    }
    // Undoes the setup from the top down: the player stops first, while the asset system that its
    // objects were loaded through is still there, and the screen override is dropped last.
    ~UiWorld() {
        player.Shutdown();
        Assets::Shutdown();
        Screen::Reset();
    }

    // Adds the catalog entry and the builder for one popup type under the same key. The builder
    // keeps its own copy of the key because it is called after this function has returned.
    template <class T>
    static void Register(std::string& entries) {
        const std::string key(TypeNameOf<T>());
        entries += R"(, {"key": ")" + key + R"(", "type": "Template"})";
        ContentTypes::RegisterBuilder(
            key, [key](const LoadContext&) -> GameObject& { return PopupObject<T>(key, 1); });
    }

    // T is the shared pointer type itself; the container is asked for the type it points to.
    template <class T>
    T Resolve() {
        return scope->GetContainer()->Resolve<typename T::element_type>();
    }

    // Steps frames until the task is done, ten at most, and none if it has already completed. A
    // task that failed, was cancelled or is still pending after that throws, so a broken show
    // cannot pass as a fast one.
    template <class Task>
    void Finish(const Task& task) {
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) {
            player.StepFrame();
        }
        if (!task.IsCompletedSuccessfully()) {
            throw InvalidOperationException("a benchmark show did not complete");
        }
    }
};

using Indices = std::make_integer_sequence<int, kPopups>;

// The comma fold runs from left to right and finishes each show before starting the next.
template <int... N>
void ShowAll(UiWorld& world, ui::IUIManager& manager, std::integer_sequence<int, N...>) {
    (world.Finish(manager.ShowPopupAsync<BenchPopup<N>>()), ...);
}

// Opens every popup before hiding the first. No frame is stepped and the tasks are dropped, so
// this relies on cached, unanimated shows and hides completing within the call; the caller checks
// that by the count of opened popups.
template <int... N>
void ShowAndHideAll(ui::IUIManager& manager, std::integer_sequence<int, N...>) {
    (manager.ShowPopupAsync<BenchPopup<N>>().Forget(), ...);
    (manager.HidePopupAsync<BenchPopup<N>>().Forget(), ...);
}

void BM_ShowAndHide100CachedPopups(benchmark::State& state) {
    UiWorld world{Indices{}};
    auto manager = world.Resolve<std::shared_ptr<ui::IUIManager>>();
    // Loads and instantiates every popup before timing, so the loop meets only cached ones.
    ShowAll(world, *manager, Indices{});
    for (auto _ : state) {
        ShowAndHideAll(*manager, Indices{});
        if (manager->OpenedPopupsCount() != 0) {
            state.SkipWithError("popups left open");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kPopups);
}
BENCHMARK(BM_ShowAndHide100CachedPopups);

void BM_ToggleCanvasesOf100PopupsByHand(benchmark::State& state) {
    UiWorld world{Indices{}};
    auto manager = world.Resolve<std::shared_ptr<ui::IUIManager>>();
    ShowAll(world, *manager, Indices{});
    GameObject& layer = manager->GetParent(ui::UIManager::DEFAULT_SORT_ORDER).GetGameObject();
    // The pointers are collected up front because the timed loop reorders the layer's children,
    // which must not happen while walking them. Both pointers are used directly later, so every
    // child of this layer needs a Canvas and a CanvasGroup.
    std::vector<std::pair<Canvas*, CanvasGroup*>> views;
    for (GameObject* child : layer.Children()) {
        views.emplace_back(child->GetComponent<Canvas>(), child->GetComponent<CanvasGroup>());
    }
    for (auto _ : state) {
        // Two passes, as in ShowAndHideAll: everything on, then everything off. Moving each to the
        // end in turn restores the order: A B C becomes B C A, then C A B, then A B C.
        for (auto& [canvas, group] : views) {
            canvas->GetGameObject().SetAsLastSibling();
            canvas->SetEnabled(true);
            group->SetInteractable(true);
        }
        for (auto& [canvas, group] : views) {
            group->SetInteractable(false);
            canvas->SetEnabled(false);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPopups);
}
BENCHMARK(BM_ToggleCanvasesOf100PopupsByHand);

void BM_FirstShowOf200ObjectPopup(benchmark::State& state) {
    UiWorld world{std::integer_sequence<int>{}};
    auto root = world.Resolve<std::shared_ptr<ui::UIRoot>>();
    auto factory = world.Resolve<std::shared_ptr<ui::IUIFactory>>();
    for (auto _ : state) {
        ui::UIManager manager(root, factory);  // a fresh cache: every show is a first show
        auto show = manager.ShowPopupAsync<BigPopup>();
        world.Finish(show);
        state.PauseTiming();
        // The view is handed back to the factory off the clock, since this manager is dropped at
        // the end of the pass without hiding it.
        factory->ReleaseView(*show.GetResult());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBigPopupObjects);
}
BENCHMARK(BM_FirstShowOf200ObjectPopup);

void BM_Instantiate200ObjectTemplateDirectly(benchmark::State& state) {
    UiWorld world{std::integer_sequence<int>{}};
    // Uses the same object builder as the catalog entry but goes round the asset system, the
    // manager and the factory.
    auto prefab = GameObjectTemplate::FromBuilder("BigPopup", [](const LoadContext&) -> GameObject& {
        return PopupObject<BigPopup>("BigPopup", kBigPopupObjects);
    });
    auto root = world.Resolve<std::shared_ptr<ui::UIRoot>>();
    GameObject& layer = root->GetParent(ui::UIManager::DEFAULT_SORT_ORDER).GetGameObject();
    for (auto _ : state) {
        GameObject& instance = prefab->Instantiate(&layer);
        world.player.StepFrame();
        state.PauseTiming();
        // Destroyed at once and off the clock, so the layer does not fill up and no removal is
        // charged to the next pass.
        Object::DestroyImmediate(instance);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBigPopupObjects);
}
BENCHMARK(BM_Instantiate200ObjectTemplateDirectly);

}  // namespace
