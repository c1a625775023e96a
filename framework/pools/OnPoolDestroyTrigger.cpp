/*
 * Raises OnDestroyed from a callback registered on the component's destroy token.
 */
#include "framework/pools/OnPoolDestroyTrigger.h"

namespace framework {

OnPoolDestroyTrigger::OnPoolDestroyTrigger() {
    DestroyCancellationToken().Register([this] { OnDestroyed.Raise(&GetGameObject()); });
}

}  // namespace framework
