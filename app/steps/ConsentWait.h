// The wait several start-up steps share: until the player profile records the user's consent,
// checked once per frame at the update step, first on the next frame; ends cancelled with the token.
#pragma once

#include <memory>

#include "analytics/contracts/IPlayerProfile.h"
#include "engine/async/Task.h"
#include "engine/base/CancellationToken.h"

namespace app {

engine::Task<> IsConsentAccepted(std::shared_ptr<analytics::IPlayerProfile> playerProfile,
                                 engine::CancellationToken token);

}  // namespace app
