/*
 * Turns the profile's consent flag into an awaitable task; the predicate captures the shared_ptr
 * by value, so the profile lives as long as the wait needs it.
 */
#include "app/steps/ConsentWait.h"

#include "engine/async/FrameWaits.h"

namespace app {

engine::Task<> IsConsentAccepted(std::shared_ptr<analytics::IPlayerProfile> playerProfile,
                                 engine::CancellationToken token) {
    return engine::WaitUntil([playerProfile] { return playerProfile->IsConsentAccepted(); },
                             engine::FirstCheck::NextFrame, token);
}

}  // namespace app
