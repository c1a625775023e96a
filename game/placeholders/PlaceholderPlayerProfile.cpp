/*
 * Keeps a user id that survives restarts and answers whether consent was given, from a flag in
 * memory or the consent SDK.
 */
#include "game/placeholders/PlaceholderPlayerProfile.h"

#include "engine/base/Guid.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Lifetime.h"
#include "engine/sdk/consent/ConsentSdk.h"

namespace game {

PlaceholderPlayerProfile::PlaceholderPlayerProfile() {
    userId_ = engine::PlayerPrefs::GetString(USER_ID_KEY);
    if (userId_.empty()) {
        userId_ = engine::Guid::NewGuid().ToString();
        // Saved at once, so the next run finds this id instead of making another.
        engine::PlayerPrefs::SetString(USER_ID_KEY, userId_);
        engine::PlayerPrefs::Save();
    }
}

bool PlaceholderPlayerProfile::IsConsentAccepted() const {
    // The SDK is asked for its answer only once it is initialized.
    return consentAccepted_ || (engine::ConsentSdk::IsInitialized() && engine::ConsentSdk::HasUserConsent());
}

void PlaceholderPlayerProfileInstaller::Configure(engine::ContainerBuilder& builder) {
    builder.Register<PlaceholderPlayerProfile>(engine::Lifetime::Singleton).AsImplementedInterfaces();
}

}  // namespace game
