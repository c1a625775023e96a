/*
 * Polls two sources, the consent SDK and the player profile, and moves progress from 0 to 1 as
 * soon as either of them reports true.
 */
#include "app/steps/AwaitConsentSetStep.h"

#include "app/startup/InitializationOrder.h"
#include "engine/async/FrameWaits.h"
#include "engine/sdk/consent/ConsentSdk.h"

namespace app {

AwaitConsentSetStep::AwaitConsentSetStep(std::shared_ptr<analytics::IPlayerProfile> playerProfile)
    : playerProfile_(std::move(playerProfile)) {}

int AwaitConsentSetStep::Order() const {
    return InitializationOrder::APPLOVIN_INITIALIZATION;
}

engine::Task<> AwaitConsentSetStep::InitializeAsync(engine::CancellationToken token) {
    return Run(shared_from_this(), token);
}

// Static with an owning self: the coroutine frame holds the step alive while it is suspended,
// whoever else lets go of it.
engine::Task<> AwaitConsentSetStep::Run(std::shared_ptr<AwaitConsentSetStep> self,
                                        engine::CancellationToken token) {
    self->progress_ = 0;
    // The mediation SDK answers one frame after it starts, in time for the first check.
    engine::ConsentSdk::Initialize();
    std::shared_ptr<analytics::IPlayerProfile> profile = self->playerProfile_;
    // The predicate captures its own shared_ptr to the profile, so the check does not reach
    // through the step.
    engine::Task<> answered = engine::WaitUntil(
        [profile] { return engine::ConsentSdk::IsUserConsentSet() || profile->IsConsentAccepted(); },
        engine::FirstCheck::NextFrame, token);
    co_await answered;
    self->progress_ = 1;
}

}  // namespace app
