// Encode, decode and a whole save to disk of a player-sized record (both level lines with 300
// found pets, a mission set, a 50-opponent tournament, 100 tutorial flags), and the same record
// through the JSON serializer as the baseline.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/data/PlayerProgressData.h"
#include "app/save/QuillorySaveLoad.h"
#include "engine/base/DataPaths.h"
#include "engine/base/Log.h"
#include "framework/save/BinaryFileStreamProvider.h"
#include "framework/save/BinaryProgressSerializer.h"
#include "framework/save/FilesManager.h"
#include "framework/save/JsonProgressSerializer.h"
#include "framework/save/ProgressManager.h"
#include "framework/save/SaveLoadManager.h"
#include "framework/variables/ProgressVariablesData.h"

namespace {

using app::PlayerProgressData;

// Builds one level line with pet ids 0 to 299 found. The highlighted id 301 lies outside that
// range, so no pet is both found and highlighted.
std::shared_ptr<app::LevelData> Line(std::int32_t level) {
    auto line = std::make_shared<app::LevelData>();
    line->SetCurrentLevel(level);
    line->ProgressData = std::make_shared<app::LevelProgressData>();
    line->StatisticData = std::make_shared<app::LevelStatisticData>();
    for (std::int32_t id = 0; id < 300; ++id) {
        line->ProgressData->FoundPetIds->Add(id);
    }
    line->ProgressData->HighlightedPetIds->Add(301);
    line->StatisticData->TotalTimeSeconds = 5000;
    return line;
}

// Assigns a fresh object to each section it fills, so it works on an empty record as well as on
// one that a load has just produced. Sections it does not assign keep what they had.
void Fill(PlayerProgressData& record) {
    record.RegularLevelProgressData = Line(120);
    record.ExtraLevelProgressData = std::make_shared<app::ExtraLevelProgressData>();
    record.ExtraLevelProgressData->BigLevelProgressData = Line(9);
    record.TutorialProgressData = std::make_shared<tutorial::TutorialProgressData>();
    record.TutorialProgressData->IsMainTutorialCompleted = true;
    for (int i = 0; i < 100; ++i) {
        // Even numbers are set to true and odd ones to false, so Tutorial_0 is true, Tutorial_1 is
        // false, and the 100 flags split into 50 of each.
        record.TutorialProgressData->Flags->Set("Tutorial_" + std::to_string(i), i % 2 == 0);
    }
    record.BoostersProgressData = std::make_shared<app::BoostersProgressData>();
    // The counts are optional and start without a value, so they have to be emplaced before the
    // arrow may reach into them. The mission and opponent lists below follow the same rule.
    record.BoostersProgressData->boostersCount.emplace();
    record.BoostersProgressData->boostersCount->Set(meta::BoosterId::Magnifier, 3);
    record.BoostersProgressData->boostersCount->Set(meta::BoosterId::Bone, 2);
    record.BoostersProgressData->boostersCount->Set(meta::BoosterId::Whistle, 1);
    record.RewardData = std::make_shared<app::RewardProgressData>();
    record.Missions = std::make_shared<events::MissionsProgress>();
    record.Missions->Missions.emplace();
    for (int i = 0; i < 2; ++i) {
        auto mission = std::make_shared<events::MissionData>();
        // The two missions differ in their amount: 10 for the first and 11 for the second.
        mission->RequiredAmount = 10 + i;
        record.Missions->Missions->push_back(mission);
    }
    record.ProfileData = std::make_shared<meta::ProfileData>(true);
    record.ProfileData->SetName("Player");
    record.LastLeaderboardEventData = std::make_shared<events::LeaderboardEventData>();
    record.LastLeaderboardEventData->PlayerProgressData = std::make_shared<events::LeaderboardProgressData>();
    record.LastLeaderboardEventData->OpponentsData.emplace();
    for (int i = 0; i < 50; ++i) {
        auto opponent = std::make_shared<events::LeaderboardOpponentData>();
        opponent->ProfileData = std::make_shared<meta::ProfileData>();
        opponent->ProfileData->SetName("Opponent " + std::to_string(i));
        opponent->ProgressData = std::make_shared<events::LeaderboardProgressData>();
        opponent->ProgressData->currentScore = static_cast<float>(i);
        // The target stays 100 above the score: opponent 0 has 0 of 100 and opponent 49 has 49 of
        // 149.
        opponent->TargetScore = 100.0f + static_cast<float>(i);
        record.LastLeaderboardEventData->OpponentsData->push_back(opponent);
    }
}

// The record is built on the first call and then shared by the encode and decode benchmarks, so
// both formats work on the same data. That first call can fall inside a timed loop, where it adds
// the cost of one Fill.
const PlayerProgressData& Record() {
    static const PlayerProgressData record = [] {
        PlayerProgressData made;
        Fill(made);
        return made;
    }();
    return record;
}

// The serializer returns a variant, and std::get throws if it does not hold ProgressBytes. The
// size of the last result becomes the "bytes" counter, to set beside the one from the JSON
// benchmark.
void BM_EncodeBinary(benchmark::State& state) {
    framework::BinaryProgressSerializer serializer;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto data = serializer.Serialize(&Record());
        bytes = std::get<framework::ProgressBytes>(data).size();
        benchmark::DoNotOptimize(data);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeBinary);

// Encoding happens once before the loop, so the loop times only the decoding.
void BM_DecodeBinary(benchmark::State& state) {
    framework::BinaryProgressSerializer serializer;
    framework::ProgressData data = serializer.Serialize(&Record());
    for (auto _ : state) {
        benchmark::DoNotOptimize(serializer.Deserialize<PlayerProgressData>(data));
    }
}
BENCHMARK(BM_DecodeBinary);

// The same loop as the binary one, except that this serializer's result is read as a std::string,
// whose size in chars is the byte count.
void BM_EncodeJson(benchmark::State& state) {
    framework::JsonProgressSerializer serializer;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto data = serializer.Serialize(&Record());
        bytes = std::get<std::string>(data).size();
        benchmark::DoNotOptimize(data);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeJson);

// Decodes text that was encoded once outside the loop, to match the binary decode benchmark.
void BM_DecodeJson(benchmark::State& state) {
    framework::JsonProgressSerializer serializer;
    framework::ProgressData data = serializer.Serialize(&Record());
    for (auto _ : state) {
        benchmark::DoNotOptimize(serializer.Deserialize<PlayerProgressData>(data));
    }
}
BENCHMARK(BM_DecodeJson);

// The game's whole save: both records through the save manager, each written beside its file and
// renamed over it.
void BM_SaveProgressToDisk(benchmark::State& state) {
    auto folder = std::filesystem::temp_directory_path() / "quillory-bench-save";
    // A folder left behind by an interrupted run is removed first, or its old save could be loaded
    // below.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::DataPaths::SetPersistentDataPath(folder.string());
    {
        // The inner scope releases the save objects before the data path changes and the folder is
        // deleted, so they do not outlive the folder they write to.
        auto progress = std::make_shared<framework::ProgressManager>();
        // One provider serves both the files manager and the save manager.
        auto provider = std::make_shared<framework::BinaryFileStreamProvider>();
        auto files = std::make_shared<framework::FilesManager>(provider);
        auto manager = std::make_shared<framework::SaveLoadManager>(
            progress, std::make_shared<framework::BinaryProgressSerializer>(), provider, files);
        app::QuillorySaveLoad saveLoad(manager, std::make_shared<tutorial::TutorialSettings>(true));
        // The load has to come before the next line, which dereferences the player record and so
        // needs it to exist. Loading and filling stay outside the timed loop.
        saveLoad.LoadProgress().GetResult();
        Fill(*manager->GetProgress<PlayerProgressData>(app::QuillorySaveLoad::PLAYER_PROGRESS_FILE_NAME));
        for (auto _ : state) {
            saveLoad.SaveProgress();
        }
    }
    // The data path is static and would otherwise go on naming the folder that is deleted next.
    engine::DataPaths::SetPersistentDataPath("");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveProgressToDisk);

}  // namespace
