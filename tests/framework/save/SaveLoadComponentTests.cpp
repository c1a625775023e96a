/*
 * Checks that a save component moves the state of a component on the same object to and from a
 * record through ProgressManager. Reads and writes are issued on the manager and judged by the
 * mover's position, so the saver is reached through its registration. Construct hands the saver
 * that manager and must come before the first read or write.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "framework/save/EngineDataExtensions.h"
#include "framework/save/ProgressManager.h"
#include "framework/save/SaveLoadComponent.h"

namespace framework {
namespace {

class Mover : public engine::Behaviour {
public:
    engine::Vector3 position;
};

struct MoverData {
    Vector3Data Position;
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Position", self.Position);
    }
};

class MoverSaver : public SaveLoadComponent<Mover, MoverData> {
protected:
    engine::Task<> ApplyState(Mover& mover, std::shared_ptr<MoverData> data) override {
        mover.position = EngineDataExtensions::ToVector3(data->Position);
        return engine::Task<>::CompletedTask();
    }
    engine::Task<> InitProgress(Mover& mover) override {
        // Differs from the (1, 2, 3) of the test's record, so a read that ends here can be told
        // from one that ends in ApplyState.
        mover.position = {9, 9, 9};
        return engine::Task<>::CompletedTask();
    }
    void WriteProgress(Mover& mover, MoverData& data) override {
        data.Position = EngineDataExtensions::ToVector3Data(mover.position);
    }
};

TEST(SaveLoadComponentTest, SavesItsSiblingWhileItLives) {
    engine::Player player;
    auto progress = std::make_shared<ProgressManager>();
    auto& object = engine::GameObject::Create("Mover");
    auto& mover = object.AddComponent<Mover>();
    auto& saver = object.AddComponent<MoverSaver>();
    saver.Construct(progress);
    EXPECT_EQ(saver.TargetComponent(), &mover);

    auto record = std::make_shared<MoverData>();
    record->Position = {1, 2, 3};
    progress->ReadProgress<MoverSaver>(record).GetResult();
    EXPECT_EQ(mover.position, engine::Vector3(1, 2, 3));
    progress->ReadProgress<MoverSaver, MoverData>(nullptr).GetResult();
    EXPECT_EQ(mover.position, engine::Vector3(9, 9, 9));

    mover.position = {4, 5, 6};
    // With a null record the manager supplies a new one, so 4, 5, 6 can have come from the saver's
    // WriteProgress.
    EXPECT_EQ(progress->WriteProgress<MoverData>(nullptr)->Position, (Vector3Data{4, 5, 6}));

    // Destroyed at once, so the next write finds no registered saver and its new record keeps the
    // default position.
    engine::Object::DestroyImmediate(object);
    EXPECT_EQ(progress->WriteProgress<MoverData>(nullptr)->Position, Vector3Data{}) << "unregistered";
}

}  // namespace
}  // namespace framework
