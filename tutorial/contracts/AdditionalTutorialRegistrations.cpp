/*
 * Implements the installer's Configure without touching the builder.
 */
#include "tutorial/contracts/AdditionalTutorialRegistrations.h"

namespace tutorial {

void AdditionalTutorialRegistrations::Configure(engine::ContainerBuilder& builder) {
    (void)builder;
}

}  // namespace tutorial
