// The save manager of the web portal build, keeping records in the portal's storage by key
// instead of in files. Nothing registers it: every build uses the file-based manager, and the
// portal storage calls here are stubs (a read fails as unsupported, a write stores nothing).
// What it does around them is complete, so a storage can be connected:
//   - loaded records live in the progress manager's cache by save name (the type's simple name
//     when none is given), and a failed read is logged and replaced by one new, cached record;
//   - `Save<T>` runs the save detached; its failure is logged, never lost or raised to the caller;
//   - only the async read exists: `GetProgress<T>` and `DeleteAllSaveFiles` fail as not
//     implemented.
#pragma once

#include <memory>
#include <string>

#include "engine/di/Inject.h"
#include "framework/save/IProgressSerializer.h"
#include "framework/save/ISaveLoadManager.h"

namespace app {

class PlaygamaSaveLoadManager : public framework::ISaveLoadManager {
public:
    ENGINE_TYPE_NAME(PlaygamaSaveLoadManager)
    using Inject = engine::Inject<framework::IProgressManager, framework::IProgressSerializer>;
    PlaygamaSaveLoadManager(std::shared_ptr<framework::IProgressManager> progressManager,
                            std::shared_ptr<framework::IProgressSerializer> progressSerializer);

    void DeleteAllSaveFiles() override;

    // Before-save receivers, the record under the name, its writers, then the storage.
    template <framework::SavedRecord T>
    engine::Task<> SaveAsync(framework::SaveName fileName = std::nullopt) {
        return SaveRecordAsync(this, &framework::RecordType::Of<T>(), &RecordUnits::Of<T>(),
                               std::move(fileName));
    }

    // The stored bytes of a key (empty when there are none). Not connected: fails as unsupported.
    virtual engine::Task<framework::ProgressBytes> ReadFromStorage(std::string key);

protected:
    framework::IProgressManager& Progress() override { return *progressManager_; }
    std::shared_ptr<void> GetRecord(const framework::RecordType& type,
                                    const framework::SaveName& fileName) override;
    // Not connected: stores nothing.
    void WriteRecord(const framework::RecordType& type, const void* record,
                     const framework::SaveName& fileName) override;
    void SaveRecord(const framework::RecordType& type, const RecordUnits& units,
                    const framework::SaveName& fileName) override;
    engine::Task<std::shared_ptr<void>> GetRecordAsync(const framework::RecordType& type,
                                                       const framework::SaveName& fileName) override;

private:
    static engine::Task<std::shared_ptr<void>> ReadRecord(PlaygamaSaveLoadManager* self,
                                                          const framework::RecordType* type,
                                                          std::string name);
    static engine::Task<> SaveRecordAsync(PlaygamaSaveLoadManager* self, const framework::RecordType* type,
                                          const RecordUnits* units, framework::SaveName fileName);

    std::shared_ptr<framework::IProgressManager> progressManager_;
    std::shared_ptr<framework::IProgressSerializer> progressSerializer_;
};

}  // namespace app
