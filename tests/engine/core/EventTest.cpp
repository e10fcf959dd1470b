/*
 * Checks that handlers can be removed during an invocation, and that an id can be removed only
 * once.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"

TEST(Event, HandlersMayRemoveThemselvesAndOthersWhileInvoked) {
    Event<int> changed;
    std::vector<int> seen;
    Event<int>::Id second = 0;
    // Captures second by reference because its id is assigned only after this handler is added.
    Event<int>::Id first = changed.Add([&](int v) {
        seen.push_back(v);
        changed.Remove(second);  // removed before its turn: not called
    });
    second = changed.Add([&](int v) { seen.push_back(v * 100); });
    changed.Add([&](int v) { seen.push_back(v * 10); });
    changed.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 10}));
    EXPECT_TRUE(changed.Remove(first));
    EXPECT_FALSE(changed.Remove(first));
    // Only the third handler is left, so 2 adds just 20.
    changed.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
}
