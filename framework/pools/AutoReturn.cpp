/*
 * Hands the component's own object to the injected pool service, which it holds weakly and looks
 * up at call time.
 */
#include "framework/pools/AutoReturn.h"

#include "engine/core/GameObject.h"

namespace framework {

void AutoReturn::Construct(std::shared_ptr<ISceneObjectPoolService> poolService) {
    poolService_ = poolService;
}

void AutoReturn::ReturnToPool() {
    if (auto poolService = poolService_.lock()) {
        poolService->Return(GetGameObject());
    }
}

}  // namespace framework
