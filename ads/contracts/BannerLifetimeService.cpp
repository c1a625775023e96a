/*
 * Detaches the banner events' handlers on the first call; later calls do nothing.
 */
#include "ads/contracts/BannerLifetimeService.h"

namespace ads {

void BannerLifetimeService::Dispose() {
    if (disposed_) {
        return;
    }
    disposed_ = true;
    OnShown.Clear();
    OnHidden.Clear();
    OnHeightUpdated.Clear();
}

}  // namespace ads
