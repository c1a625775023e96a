/*
 * Invokes the authored event on enable, skipping the call without listeners.
 */
#include "framework/util/EnableEventInvoker.h"

namespace framework {

void EnableEventInvoker::OnEnable() {
    if (enabledEvent_.HasListeners()) {
        enabledEvent_.Invoke();
    }
}

}  // namespace framework
