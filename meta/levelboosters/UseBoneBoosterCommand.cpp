/*
 * Takes a bone from the pool, prepares it through its view and launches the flight as a detached
 * task, so a further bone can be thrown while this one is in the air. ExecuteAsync is responsible
 * for the bone until the flight starts; from then on FlyAndReturn gives it back.
 */
#include "meta/levelboosters/UseBoneBoosterCommand.h"

#include <utility>

#include "engine/base/Exceptions.h"
#include "meta/levelboosters/ThrowBoneBoosterView.h"

namespace meta {

namespace {

// Takes its arguments by value because it outlives the call that starts it: the frame holds the
// pool, the bone reference and the callback until the flight ends.
engine::Task<> FlyAndReturn(engine::Task<> flight, std::shared_ptr<framework::ISceneObjectPoolService> pool,
                            engine::Ref<engine::GameObject> bone, std::function<void()> onCompleted) {
    co_await flight;
    // A bone destroyed in flight is not returned, but the callback still runs.
    if (bone) {
        pool->Return(bone);
    }
    if (onCompleted) {
        onCompleted();
    }
}

}  // namespace

UseBoneBoosterCommand::UseBoneBoosterCommand(
    std::shared_ptr<framework::ISceneObjectPoolService> sceneObjectPoolService)
    : sceneObjectPoolService_(std::move(sceneObjectPoolService)) {
    if (sceneObjectPoolService_ == nullptr) {
        throw engine::ArgumentNullException("sceneObjectPoolService");
    }
}

engine::Task<> UseBoneBoosterCommand::ExecuteAsync(UseBoneBoosterData data, engine::CancellationToken token) {
    (void)token;
    std::shared_ptr<framework::ISceneObjectPoolService> pool = sceneObjectPoolService_;
    const engine::Ref<engine::GameObject> bone = co_await pool->GetAsync(BONE_BOOSTER_KEY);
    engine::GameObject* instance = bone.Get();
    if (instance == nullptr) {
        throw engine::InvalidOperationException("Failed to throw the bone '" + std::string(BONE_BOOSTER_KEY) +
                                                "': the pool gave no instance");
    }
    ThrowBoneBoosterView* view = instance->GetComponent<ThrowBoneBoosterView>();
    if (view == nullptr) {
        // The bone has already left the pool, so it goes back before the exception.
        pool->Return(bone);
        throw engine::InvalidOperationException("Failed to throw the bone '" + std::string(BONE_BOOSTER_KEY) +
                                                "': it has no ThrowBoneBoosterView");
    }
    const engine::Ref<ThrowBoneBoosterView> viewRef(view);
    // Runs only once a usable bone is in hand, so neither failure above triggers it.
    if (data.OnStarted) {
        data.OnStarted();
    }
    co_await viewRef->Initialize(data.From, data.WithAnimation);
    // The view can be destroyed while its show animation is awaited; then there is no flight.
    if (!viewRef) {
        co_return;
    }
    FlyAndReturn(viewRef->MoveTo(data.To), pool, bone, std::move(data.OnCompleted)).Forget();
}

}  // namespace meta
