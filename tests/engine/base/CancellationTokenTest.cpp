/*
 * Checks how cancellation callbacks are registered, dropped and run. The callbacks append a letter
 * to a string, so the string shows which ones ran and in what order. Cancel runs those still
 * registered, newest first, before it returns.
 */
#include "engine/base/CancellationToken.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Exceptions.h"

namespace engine {
namespace {

TEST(CancellationToken, CallbacksRunNewestFirstAndLateRegistrationRunsAtOnce) {
    CancellationTokenSource source;
    std::string order;
    auto token = source.Token();
    // The returned registration is ignored here, which does not drop the callback.
    token.Register([&] { order += "a"; });
    auto skipped = token.Register([&] { order += "x"; });
    token.Register([&] {
        order += "b";
        // b runs before x, so it can still drop x in the middle of the cancellation.
        skipped.Dispose();
    });
    source.Cancel();
    EXPECT_EQ(order,
              "b"
              "a");
    // The source is already cancelled, so Register itself runs the callback.
    token.Register([&] { order += "c"; });
    EXPECT_EQ(order, "bac");
    EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceledException);
}

// Registrations are kept in reused slots; a disposed or stale registration must never drop another.
TEST(CancellationToken, DisposingInAnyOrderKeepsTheOthersAndStaleRegistrationsDropNothing) {
    CancellationTokenSource source;
    auto token = source.Token();
    std::string order;
    std::vector<CancellationRegistration> registrations;
    for (char c = 'a'; c <= 'f'; ++c) {
        registrations.push_back(token.Register([&order, c] { order += c; }));
    }
    registrations[0].Dispose();  // oldest
    registrations[5].Dispose();  // newest
    registrations[2].Dispose();  // middle
    CancellationRegistration stale = registrations[2];
    // Reuses the freed slots; the copies of disposed registrations must not reach the new ones.
    auto g = token.Register([&order] { order += "g"; });
    auto h = token.Register([&order] { order += "h"; });
    stale.Dispose();
    registrations[0].Dispose();
    registrations[5].Dispose();
    auto i = token.Register([&order] { order += "i"; });
    i.Dispose();
    source.Cancel();
    // Of the first six, b, d and e are left; g and h came later and i was dropped. Read from the
    // newest back, that is hgedb.
    EXPECT_EQ(order, "hgedb");
    g.Dispose();  // after the callbacks ran: nothing
    EXPECT_EQ(order, "hgedb");
}

TEST(CancellationToken, LinkedSourceFollowsEitherParentAndDisposedSourceRefusesToken) {
    CancellationTokenSource a, b;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource({a.Token(), b.Token()});
    auto token = linked.Token();
    EXPECT_FALSE(token.IsCancellationRequested());
    // One parent is enough; a stays uncancelled.
    b.Cancel();
    EXPECT_TRUE(token.IsCancellationRequested());
    linked.Dispose();
    EXPECT_THROW(linked.Token(), ObjectDisposedException);
    // A token taken before Dispose keeps its cancelled state.
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_FALSE(CancellationToken::None().CanBeCanceled());
}

}  // namespace
}  // namespace engine
