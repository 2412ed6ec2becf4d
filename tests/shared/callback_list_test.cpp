/*
 * Registers four callbacks under two owner addresses and checks that removal by owner ignores the
 * id, taking both id 1 and id 2, while the other owner's entry with id 1 survives.
 */
#include "platform/core/callback_list.h"

#include <gtest/gtest.h>

namespace {

TEST(CallbackListTest, RemoveAllTakesEveryRegistrationOfTheOwnerAndKeepsTheOthers) {
    CallbackList<> list;
    int mine = 0;
    int theirs = 0;
    const int owner = 0;
    const int other = 0;
    list.Add([&] { ++mine; }, {&owner, 1});
    list.Add([&] { ++theirs; }, {&other, 1});
    list.Add([&] { ++mine; }, {&owner, 1});
    list.Add([&] { ++mine; }, {&owner, 2});
    list.RemoveAll(&owner);
    EXPECT_EQ(list.Count(), 1u);
    list.Invoke();
    EXPECT_EQ(mine, 0);
    EXPECT_EQ(theirs, 1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
}

}  // namespace
