// Loads the defaults of the progress variables once, when the container starts its entry points,
// from every asset labelled "ProgressVariable": bool assets fill the bool defaults, int assets the
// int ones, a later asset with a seen key wins. A failed load leaves the defaults empty, logs a
// warning and still counts as loaded, so waiting callbacks run.
#pragma once

#include <memory>
#include <optional>

#include "engine/async/Task.h"
#include "engine/base/CancellationToken.h"
#include "engine/base/IDisposable.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/Inject.h"
#include "framework/variables/IDefaultProgressVariablesLoader.h"
#include "framework/variables/IProgressVariableAssetSource.h"

namespace framework {

class DefaultProgressVariablesLoader : public IDefaultProgressVariablesLoader,
                                       public engine::IInitializable,
                                       public engine::IDisposable {
public:
    ENGINE_TYPE_NAME(DefaultProgressVariablesLoader)
    static constexpr const char* PROGRESS_VARIABLE_LABEL = "ProgressVariable";

    using Inject = engine::Inject<IProgressVariableAssetSource>;
    using Interfaces =
        engine::Interfaces<IDefaultProgressVariablesLoader, engine::IInitializable, engine::IDisposable>;
    explicit DefaultProgressVariablesLoader(std::shared_ptr<IProgressVariableAssetSource> assets);
    ~DefaultProgressVariablesLoader() override;

    void OnDefaultsLoaded(std::function<void(const DefaultVariables&)> callback) override;
    // Blocks until the label load completes.
    void Initialize() override;
    // Ends pending waits (their callbacks never run) and empties the defaults handed out.
    void Dispose() override;

private:
    static engine::Task<> CallWhenLoaded(DefaultProgressVariablesLoader* self,
                                         std::function<void(const DefaultVariables&)> callback,
                                         engine::CancellationToken token);
    DefaultVariables Defaults() const { return {boolVariables_, intVariables_}; }

    std::shared_ptr<IProgressVariableAssetSource> assets_;
    std::shared_ptr<OrderedDictionary<std::string, bool>> boolVariables_;
    std::shared_ptr<OrderedDictionary<std::string, std::int32_t>> intVariables_;
    engine::CancellationTokenSource disposeCts_;
    bool isInitialized_ = false;
    bool disposed_ = false;
};

}  // namespace framework
