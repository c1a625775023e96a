// What the application shell and the game states ask of the tutorials: whether tutorials run at
// all, whether the main tutorial has begun or is done, and whether a given tutorial is done. The
// service lives in the game scene's scope; start-up code resolves it from there.
#pragma once

#include <memory>
#include <string_view>

#include "engine/base/TypeName.h"
#include "tutorial/contracts/TutorialProgressData.h"

namespace tutorial {

class ITutorialService {
public:
    ENGINE_TYPE_NAME(ITutorialService)
    virtual ~ITutorialService() = default;

    // With a record, the service works on its flags map from then on; null leaves it as it was.
    virtual void Initialize(std::shared_ptr<TutorialProgressData> progressData) = 0;
    // "MainTutorial" is among the completion flags and is not the script running now.
    virtual bool IsMainTutorialCompleted() const = 0;
    // The main tutorial's script has begun in this run.
    virtual bool IsMainTutorialStarted() const = 0;
    // Tutorials are switched on by the settings and not switched off for this run.
    virtual bool IsTutorialEnabled() const = 0;
    // False while that tutorial is the one running; otherwise whether its completion flag exists.
    virtual bool IsTutorialCompleted(std::string_view id) const = 0;
};

}  // namespace tutorial
