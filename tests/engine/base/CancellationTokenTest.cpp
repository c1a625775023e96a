#include "engine/base/CancellationToken.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Exceptions.h"

namespace engine {
namespace {

TEST(CancellationToken, CallbacksRunNewestFirstAndLateRegistrationRunsAtOnce) {
    CancellationTokenSource source;
    std::string order;
    auto token = source.Token();
    token.Register([&] { order += "a"; });
    auto skipped = token.Register([&] { order += "x"; });
    token.Register([&] {
        order += "b";
        skipped.Dispose();
    });
    source.Cancel();
    EXPECT_EQ(order,
              "b"
              "a");
    token.Register([&] { order += "c"; });
    EXPECT_EQ(order, "bac");
    EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceledException);
}

TEST(CancellationToken, LinkedSourceFollowsEitherParentAndDisposedSourceRefusesToken) {
    CancellationTokenSource a, b;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource({a.Token(), b.Token()});
    auto token = linked.Token();
    EXPECT_FALSE(token.IsCancellationRequested());
    b.Cancel();
    EXPECT_TRUE(token.IsCancellationRequested());
    linked.Dispose();
    EXPECT_THROW(linked.Token(), ObjectDisposedException);
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_FALSE(CancellationToken::None().CanBeCanceled());
}

}  // namespace
}  // namespace engine
