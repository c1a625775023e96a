/*
 * Checks whom ProgressManager calls, and in which order, when records are loaded, saved or cached.
 * The fake units append a line to a shared journal on each call, and the tests compare that
 * journal with the expected sequence. Units register by plain pointer under a record type, a load
 * or save walks those registered for the type, and the cache hands a stored record to readers that
 * register later.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "framework/save/ProgressManager.h"

namespace framework {
namespace {

struct Coins {
    std::int32_t Amount = 0;
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Amount", self.Amount);
    }
};

// Has the same shape as Coins but is a type of its own, so a mix-up between record types shows.
struct Gems {
    std::int32_t Amount = 0;
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Amount", self.Amount);
    }
};

using Journal = std::vector<std::string>;

class Receiver : public IProgressCallbackReceiver<Coins>, public IProgressCallbackReceiver<Gems> {
public:
    Receiver(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    // This one function overrides the method of both base interfaces, so the journal line is the
    // same for either record type.
    void OnBeforeSave() override { journal_.push_back(name_); }

private:
    Journal& journal_;
    std::string name_;
};

class CoinsOnly : public IProgressCallbackReceiver<Coins> {
public:
    explicit CoinsOnly(Journal& journal) : journal_(journal) {}
    void OnBeforeSave() override { journal_.push_back("coins-only"); }

private:
    Journal& journal_;
};

// Reads and writes Coins. A read notes the amount it was given, and a write adds one, so the final
// amount counts the writes.
class CoinsUnit : public IProgressReadWriteT<Coins> {
public:
    CoinsUnit(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    engine::Task<> ReadProgressAsync(std::shared_ptr<Coins> data) override {
        journal_.push_back(name_ + " read " + (data ? std::to_string(data->Amount) : "null"));
        return pending ? pending->Task() : engine::Task<>::CompletedTask();
    }
    void WriteProgress(Coins& data) override {
        journal_.push_back(name_ + " write");
        data.Amount += 1;
    }
    // When set, a read stays unfinished until the test completes this source. It is looked at when
    // the read is called, so it has to be set before the load starts.
    std::shared_ptr<engine::TaskCompletionSource<>> pending;

private:
    Journal& journal_;
    std::string name_;
};

// Reads the same record type without being a CoinsUnit, to show that a load for CoinsUnit passes
// it by.
class OtherCoinsReader : public IProgressReaderT<Coins> {
public:
    explicit OtherCoinsReader(Journal& journal) : journal_(journal) {}
    engine::Task<> ReadProgressAsync(std::shared_ptr<Coins>) override {
        journal_.push_back("other read");
        return engine::Task<>::CompletedTask();
    }

private:
    Journal& journal_;
};

TEST(ProgressManagerTest, BeforeSaveCallsReceiversOfTheTypeInOrder) {
    Journal journal;
    ProgressManager manager;
    Receiver a(journal, "a");
    CoinsOnly coins(journal);
    manager.RegisterCallbacks<Coins>(&a);
    manager.RegisterCallbacks<Coins>(&coins);
    // Receivers sit in one list whatever type they were registered with, and a call picks those
    // that implement the interface for its type. That is why "a" is called twice for Coins as well
    // as for Gems.
    manager.RegisterCallbacks<Gems>(&a);  // twice: called twice

    manager.CallBeforeSaveCallback<Coins>();
    EXPECT_EQ(journal, (Journal{"a", "coins-only", "a"}));
    journal.clear();
    manager.CallBeforeSaveCallback<Gems>();
    EXPECT_EQ(journal, (Journal{"a", "a"}));

    journal.clear();
    // One of the two entries for "a" is left, and it still hears about Gems although the removal
    // named Coins.
    manager.UnregisterCallbacks<Coins>(&a);  // the first occurrence only
    manager.CallBeforeSaveCallback<Gems>();
    EXPECT_EQ(journal, (Journal{"a"}));
}

TEST(ProgressManagerTest, ReadersGetCachedRecordsWhenTheyRegisterAndLoadsOtherwise) {
    Journal journal;
    ProgressManager manager;
    CoinsUnit early(journal, "early");
    OtherCoinsReader other(journal);
    manager.RegisterReadWrite<Coins>(&early);
    manager.RegisterReader<Coins>(&other);
    EXPECT_TRUE(journal.empty()) << "nothing is cached yet";

    auto record = std::make_shared<Coins>();
    record->Amount = 5;
    // Adding to the cache does not call the readers already registered; the journal below has no
    // line from "early".
    manager.AddToCache(record, "Coins");
    manager.AddToCache(std::make_shared<Gems>(), "Gems");
    CoinsUnit late(journal, "late");
    // Registering a reader whose record is cached starts a read at once, inside this call.
    manager.RegisterReadWrite<Coins>(&late);
    EXPECT_EQ(journal, (Journal{"late read 5"}));

    journal.clear();
    // The first type argument chooses the units and the second the record. Both CoinsUnits read in
    // the order they registered, and the other reader is left out.
    engine::Task<> load = manager.ReadProgress<CoinsUnit, Coins>(record);
    EXPECT_TRUE(load.IsCompleted());
    EXPECT_EQ(journal, (Journal{"early read 5", "late read 5"}));

    journal.clear();
    // Nobody is registered for Gems, so the task is already complete and the null record reaches
    // no one.
    EXPECT_TRUE((manager.ReadProgress<CoinsUnit, Gems>(nullptr).IsCompleted()));
    EXPECT_TRUE(journal.empty());

    manager.UnregisterReadWrite<Coins>(&early);
    manager.UnregisterReadWrite<Coins>(&late);
    manager.UnregisterReader<Coins>(&other);
}

TEST(ProgressManagerTest, ReadProgressEndsWhenEveryStartedReadHasEnded) {
    Journal journal;
    ProgressManager manager;
    CoinsUnit a(journal, "a");
    CoinsUnit b(journal, "b");
    a.pending = std::make_shared<engine::TaskCompletionSource<>>();
    b.pending = std::make_shared<engine::TaskCompletionSource<>>();
    manager.RegisterReader<Coins>(&a);
    manager.RegisterReader<Coins>(&b);

    // Both reads start here and stay open, since each unit has a pending source.
    engine::Task<> load = manager.ReadProgress<CoinsUnit, Coins>(std::make_shared<Coins>());
    a.pending->SetResult();
    EXPECT_FALSE(load.IsCompleted());
    // The failure of the second read ends the combined task as faulted. It is checked right away,
    // so completion has to travel through within this call.
    b.pending->SetException(std::make_exception_ptr(engine::IOException("broken")));
    EXPECT_TRUE(load.IsFaulted());
    manager.UnregisterReader<Coins>(&a);
    manager.UnregisterReader<Coins>(&b);
}

TEST(ProgressManagerTest, WritersFillTheRecordAndMayLeaveDuringTheWalk) {
    Journal journal;
    ProgressManager manager;
    CoinsUnit a(journal, "a");
    CoinsUnit b(journal, "b");
    // Takes another writer off the list while the manager is walking it.
    struct Leaver : IProgressWriterT<Coins> {
        ProgressManager* manager;
        IProgressWriterT<Coins>* other;
        void WriteProgress(Coins&) override { manager->UnregisterWriter<Coins>(other); }
    } leaver;
    leaver.manager = &manager;
    leaver.other = &b;
    // Must register ahead of b, so that b is removed before its turn comes.
    manager.RegisterWriter<Coins>(&leaver);
    manager.RegisterWriter<Coins>(&a);
    manager.RegisterWriter<Coins>(&b);

    // Given null, the manager creates a record. Its amount starts at 0 and only "a" adds to it;
    // had b written too, the amount would be 2.
    auto written = manager.WriteProgress<Coins>(nullptr);
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->Amount, 1);
    EXPECT_EQ(journal, (Journal{"a write"})) << "b left before its turn";
    manager.UnregisterWriter<Coins>(&leaver);
    manager.UnregisterWriter<Coins>(&a);
}

TEST(ProgressManagerTest, CacheLookupsCheckTheRecordType) {
    ProgressManager manager;
    std::shared_ptr<Coins> coins;
    EXPECT_FALSE(manager.TryGetProgress("Coins", coins));
    auto stored = std::make_shared<Coins>();
    manager.AddToCache(stored, "Coins");
    EXPECT_TRUE(manager.TryGetProgress("Coins", coins));
    // Compares pointers, so the cache has to return the very record that was stored.
    EXPECT_EQ(coins, stored);
    std::shared_ptr<Gems> gems;
    // A name that is not cached gives false, but a cached record of another type throws, so a
    // caller can tell the two apart.
    EXPECT_THROW(manager.TryGetProgress("Coins", gems), engine::InvalidCastException);
}

}  // namespace
}  // namespace framework
