// A command asset provider over assets held in memory, for the registry's tests: assets by key
// and by label, made fresh by each load, loads that complete only when waited on, and a record
// of what was loaded and released.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/commands/ICommandAssetProvider.h"

namespace quillory_test {

// Both load methods copy the matching makers into a new handle and run none of them;
// WaitForCompletion on that handle runs them. An unknown key or label still gives a valid handle.
// Waiting on it returns null and, for a label, calls nothing back.
class InMemoryCommandAssets : public framework::ICommandAssetProvider {
public:
    using Make = std::function<std::shared_ptr<framework::ICommand>()>;

    void AddKey(const std::string& key, Make make) { byKey_[key] = std::move(make); }
    // Makers under one label add up and run in the order added, while a second AddKey for the same
    // key replaces the first.
    void AddLabel(const std::string& label, Make make) { byLabel_[label].push_back(std::move(make)); }

    std::shared_ptr<framework::ICommandAssetHandle> LoadAssetsAsync(
        std::string_view label,
        std::function<void(const std::shared_ptr<framework::ICommand>&)> onLoaded) override {
        loads.push_back("label " + std::string(label));
        auto handle = std::make_shared<Handle>();
        auto it = byLabel_.find(std::string(label));
        if (it != byLabel_.end()) {
            // The handle takes its own copy, so a maker added to this label after the load does
            // not reach it.
            handle->makes = it->second;
        }
        handle->onLoaded = std::move(onLoaded);
        return handle;
    }

    std::shared_ptr<framework::ICommandAssetHandle> LoadAssetAsync(std::string_view key) override {
        loads.push_back("key " + std::string(key));
        auto handle = std::make_shared<Handle>();
        handle->byKey = true;
        if (auto it = byKey_.find(std::string(key)); it != byKey_.end()) {
            handle->makes.push_back(it->second);
        }
        return handle;
    }

    void Release(framework::ICommandAssetHandle& handle) override {
        // The cast holds because both load methods create a Handle. There is no check for a
        // repeat, so releasing one handle twice counts as 2.
        static_cast<Handle&>(handle).valid = false;
        ++released;
    }

    std::vector<std::string> loads;
    int released = 0;

private:
    struct Handle : framework::ICommandAssetHandle {
        std::shared_ptr<framework::ICommand> WaitForCompletion() override {
            if (!completed) {
                // Set before the makers run, so a second wait, even one made from inside onLoaded,
                // does not make the commands again.
                completed = true;
                for (const auto& make : makes) {
                    auto command = make();
                    if (byKey) {
                        result = command;
                    } else {
                        // A label load passes its commands out only here; result stays null, so
                        // the wait itself returns null.
                        onLoaded(command);
                    }
                }
            }
            return result;
        }
        bool IsValid() const override { return valid; }

        std::vector<Make> makes;
        std::function<void(const std::shared_ptr<framework::ICommand>&)> onLoaded;
        std::shared_ptr<framework::ICommand> result;
        bool byKey = false;
        bool completed = false;
        bool valid = true;
    };

    std::map<std::string, Make> byKey_;
    std::map<std::string, std::vector<Make>> byLabel_;
};

}  // namespace quillory_test
