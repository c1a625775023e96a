// The process-wide pools: identity across a release, what each pool resets, the double-release
// check, the scoped handle, the cap on kept objects, and one pool per type argument.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/IDisposable.h"
#include "framework/di/ListPool.h"
#include "framework/di/ObjectPool.h"
#include "framework/di/VornCollectionPool.h"
#include "framework/di/VornDictionaryPool.h"
#include "framework/di/VornDisposablePool.h"
#include "framework/di/VornListPool.h"
#include "framework/di/VornObjectPool.h"

using namespace framework;

namespace {

// Has no reset of its own, so values that survive a release show that the pool left the object
// alone.
struct EventRecord {
    std::string name = "fresh";
    int level = 0;
};

// Counts its disposals, so a test can tell how often the pool disposed it as well as whether the
// value was reset.
struct Resettable : engine::IDisposable {
    void Dispose() override {
        ++disposals;
        value = 0;
    }
    int value = 0;
    int disposals = 0;
};

// Each pool releases a filled object and gets the same one back, emptied or untouched as the pool
// says.
template <class Pool, class Fill, class Check>
void ExpectRoundTrip(Fill fill, Check check) {
    auto first = Pool::Get();
    fill(*first);
    // `first` keeps owning the object after the release, so its memory cannot be reused and an
    // equal address below does mean the same object.
    auto* address = first.get();
    Pool::Release(first);
    auto again = Pool::Get();
    EXPECT_EQ(again.get(), address);
    check(*again);
    // Hands the object back, so the static pool is not left one short for later users.
    Pool::Release(again);
}

TEST(StaticPoolTest, ReleaseThenGetReturnsTheSameObjectResetAsThePoolSays) {
    ExpectRoundTrip<VornListPool<int>>(
        [](auto& list) {
            list = {1, 2, 3};
        },
        [](auto& list) { EXPECT_TRUE(list.empty()); });
    ExpectRoundTrip<ListPool<std::string>>([](auto& list) { list = {"a"}; },
                                           [](auto& list) { EXPECT_TRUE(list.empty()); });
    ExpectRoundTrip<VornDictionaryPool<std::string, int>>([](auto& map) { map["a"] = 1; },
                                                          [](auto& map) { EXPECT_TRUE(map.empty()); });
    ExpectRoundTrip<VornCollectionPool<std::set<int>, int>>(
        [](auto& set) {
            set = {4, 5};
        },
        [](auto& set) { EXPECT_TRUE(set.empty()); });
    ExpectRoundTrip<VornObjectPool<EventRecord>>(
        [](auto& record) {
            record.name = "level_start";
            record.level = 7;
        },
        [](auto& record) {
            // This pool resets nothing: the name and the 7 written before the release are still
            // there, so whoever takes a record must fill in each field itself.
            EXPECT_EQ(record.name, "level_start");
            EXPECT_EQ(record.level, 7);
        });
    ExpectRoundTrip<VornDisposablePool<Resettable>>([](auto& object) { object.value = 9; },
                                                    [](auto& object) {
                                                        EXPECT_EQ(object.value, 0);
                                                        // Exactly one release lies between the fill and this
                                                        // check, so a count of 1 shows that releasing
                                                        // disposes the object and getting it does not.
                                                        EXPECT_EQ(object.disposals, 1);
                                                    });
}

TEST(StaticPoolTest, ASecondReleaseFailsAndLeavesThePoolUnchanged) {
    auto list = VornListPool<double>::Get();
    list->push_back(1.5);
    VornListPool<double>::Release(list);
    const auto kept = VornListPool<double>::CountInactive();
    // Written while the pool already holds the list, as a marker: a release action that cleared
    // the list would remove the 2.5 and fail the last check.
    list->push_back(2.5);
    EXPECT_THROW(VornListPool<double>::Release(list), engine::InvalidOperationException);
    EXPECT_EQ(VornListPool<double>::CountInactive(), kept);
    // The refused release did not run the release action either.
    EXPECT_EQ(*list, std::vector<double>{2.5});

    auto record = VornObjectPool<EventRecord>::Get();
    VornObjectPool<EventRecord>::Release(record);
    // The double-release check also holds for the pool that does no resetting.
    EXPECT_THROW(VornObjectPool<EventRecord>::Release(record), engine::InvalidOperationException);
}

TEST(StaticPoolTest, DisposingTheScopedHandleReleasesTheObject) {
    std::shared_ptr<std::vector<char>> value;
    const std::vector<char>* address = nullptr;
    {
        // This form of Get puts the object into `value` and returns a handle whose disposal
        // releases it. `value` still points at the list afterwards, though the pool may hand it to
        // someone else.
        auto handle = VornListPool<char>::Get(value);
        address = value.get();
        value->push_back('x');
        handle.Dispose();
        handle.Dispose();  // only the first disposal releases
        EXPECT_TRUE(value->empty());
    }
    auto next = VornListPool<char>::Get();
    EXPECT_EQ(next.get(), address);
    {
        auto handle = VornListPool<char>::Get(value);
        EXPECT_NE(value.get(), address);  // `next` still holds the first list
    }
    // The handle above was not disposed by hand. Getting its list back here shows that leaving the
    // block released it.
    EXPECT_EQ(VornListPool<char>::Get().get(), value.get());
}

TEST(StaticPoolTest, PoolsAreSeparatePerTypeArgumentAndPerPoolClass) {
    auto ints = VornListPool<long>::Get();
    VornListPool<long>::Release(ints);
    // The exact counts of 1 and 0 rely on no other test in this file using these pools with long
    // or unsigned long.
    EXPECT_EQ(VornListPool<long>::CountInactive(), 1u);
    EXPECT_EQ(VornListPool<unsigned long>::CountInactive(), 0u);
    EXPECT_EQ(ListPool<long>::CountInactive(), 0u);
    // `ints` still owns its list, so a different address means a different object and not reused
    // memory.
    EXPECT_NE(ListPool<long>::Get().get(), ints.get());
}

TEST(StaticPoolTest, APoolKeepsAtMostItsMaximumAndDiscardsTheRest) {
    ObjectPool<int>::Settings settings;
    // The limit applies to idle objects in the pool, not to how many may be handed out: three are
    // taken below without trouble.
    settings.maxSize = 2;
    int destroyed = 0;
    settings.onDestroy = [&destroyed](int&) { ++destroyed; };
    ObjectPool<int> pool(settings);
    auto a = pool.Get();
    auto b = pool.Get();
    auto c = pool.Get();
    EXPECT_EQ(pool.CountAll(), 3u);
    pool.Release(a);
    pool.Release(b);
    // The pool already holds a and b, so c is over the limit. It goes to onDestroy and leaves the
    // total, which drops from 3 to 2. The local pointer still keeps the object itself alive.
    pool.Release(c);
    EXPECT_EQ(pool.CountInactive(), 2u);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(pool.CountAll(), 2u);
    // The discarded object is not in the pool, so releasing it again is not a double release.
    EXPECT_NO_THROW(pool.Release(c));
    EXPECT_THROW(pool.Release(nullptr), engine::ArgumentNullException);
}

}  // namespace
