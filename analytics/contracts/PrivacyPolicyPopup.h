// The privacy policy popup. It is shown with a `PrivacyPolicyData`; the player's acceptance
// (`Accept`, which its accept button calls) runs the data's `OnAccepted`.
#pragma once

#include "analytics/contracts/PrivacyPolicyData.h"
#include "engine/base/TypeName.h"
#include "ui/core/UIPopup.h"

namespace analytics {

class PrivacyPolicyPopup : public ui::UIPopupT<PrivacyPolicyData> {
    ENGINE_TYPE_NAME(PrivacyPolicyPopup)
public:
    void Initialize(PrivacyPolicyData data) override { data_ = std::move(data); }
    void Accept() {
        if (data_.OnAccepted) {
            data_.OnAccepted();
        }
    }

protected:
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override {}

private:
    PrivacyPolicyData data_;
};

}  // namespace analytics
