/*
 * Exercises the callback machinery from plain signals up to the values built on it. Listeners
 * capture local counters or strings by reference, and the checks read those after a raise, so both
 * the calls and their order become visible. The raise tests change the listener set from inside a
 * running listener, where a removal acts at once and an addition waits. The later tests cover
 * removal by key, notification by shared variables, references that hold a literal or a variable,
 * and lookup of named assets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/asset.h"
#include "shared/asset_list.h"
#include "shared/shared_variable.h"
#include "shared/signal.h"
#include "shared/value_ref.h"

namespace {

TEST(Signal, CallsListenersInRegistrationOrder) {
    Signal signal;
    std::string order;
    signal.AddListener([&] { order += "a"; });
    signal.AddListener([&] { order += "b"; });
    signal.Raise();
    signal.Raise();
    EXPECT_EQ(order, "abab");

    IntSignal numbers;
    int sum = 0;
    numbers.AddListener([&](int value) { sum += value; });
    numbers.Raise(4);
    numbers.Raise(-1);
    EXPECT_EQ(sum, 3);
}

TEST(Signal, ChangesDuringARaiseApplyToTheNextOne) {
    Signal signal;
    std::string order;
    // Declared before the first listener so that its lambda can capture it by reference; the id is
    // filled in before the raise reads it.
    ListenerId second;
    signal.AddListener([&] {
        order += "a";
        signal.AddListener([&] { order += "new"; });
        signal.RemoveListener(second);
    });
    second = signal.AddListener([&] { order += "b"; });
    signal.AddListener([&] { order += "c"; });

    signal.Raise();
    EXPECT_EQ(order, "ac") << "the removed listener is skipped, the added one waits";
    order.clear();
    signal.AddListener([] {});  // keep the listener count sane
    // Three registered, plus one added and minus one removed by the raise, plus the empty one
    // makes 4.
    EXPECT_EQ(signal.ListenerCount(), 4u);
    signal.Raise();
    EXPECT_EQ(order, "acnew") << "the listener added during the first raise is called by the next";
}

TEST(Signal, NestedRaisesAndSelfRemoval) {
    Signal signal;
    int calls = 0;
    ListenerId self;
    // The raise inside the listener would recurse without end if the removal before it did not
    // take effect at once.
    self = signal.AddListener([&] {
        ++calls;
        signal.RemoveListener(self);
        signal.Raise();  // nested: this listener is gone already
    });
    signal.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(signal.ListenerCount(), 0u);
}

TEST(CallbackList, RemovingAKeyTakesEveryRegistrationMadeWithIt) {
    // An owner that adds two handlers under one key and goes away must leave neither behind.
    CallbackList<int> list;
    int total = 0;
    int others = 0;
    const int owner = 0;
    const ListenerKey key{&owner, 1};
    list.Add([&](int v) { total += v; }, key);
    list.Add([&](int v) { others += v; }, {&owner, 2});
    list.Add([&](int v) { total += v; }, key);
    list.Invoke(1);
    EXPECT_EQ(total, 2);
    // One call takes both registrations, so the second finds nothing and returns false.
    EXPECT_TRUE(list.Remove(key));
    EXPECT_FALSE(list.Remove(key));
    list.Invoke(1);
    EXPECT_EQ(total, 2);
    // The same owner's id 2 is a different key, so this handler ran in both invocations.
    EXPECT_EQ(others, 2);
}

// Both handlers add 1, so the total rises by the number of registrations left: one after the first
// removal, none after the second.
TEST(CallbackList, RemoveLatestTakesAwayOneRegistration) {
    CallbackList<int> list;
    int total = 0;
    const int owner = 0;
    const ListenerKey key{&owner, 1};
    list.Add([&](int v) { total += v; }, key);
    list.Add([&](int v) { total += v; }, key);
    EXPECT_TRUE(list.RemoveLatest(key));
    list.Invoke(1);
    EXPECT_EQ(total, 1);
    EXPECT_TRUE(list.RemoveLatest(key));
    EXPECT_FALSE(list.RemoveLatest(key));
    list.Invoke(1);
    EXPECT_EQ(total, 1);
}

TEST(CallbackList, RemovingAKeyDuringAnInvocationStopsItsLaterRegistrations) {
    CallbackList<> list;
    std::vector<int> calls;
    const int owner = 0;
    const ListenerKey key{&owner, 1};
    list.Add(
        [&] {
            calls.push_back(1);
            list.Remove(key);
        },
        key);
    list.Add([&] { calls.push_back(2); }, key);
    list.Add([&] { calls.push_back(3); });
    list.Invoke();
    // The second callback shares the removed key and is skipped although the invocation had
    // already begun.
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_EQ(list.Count(), 1u);
}

TEST(SharedVariables, ListenersAfterOneThatWritesAreToldTheValueThatNotifiedThem) {
    SharedInt level;
    std::vector<int> seenAfter;
    level.AddChangeListener([&](const int& value) {
        // The condition ends the nesting: the notification carrying 2 writes nothing more.
        if (value == 1) level.SetValue(2);  // a listener that moves the level on
    });
    level.AddChangeListener([&](const int& value) { seenAfter.push_back(value); });
    level.SetValue(1);
    EXPECT_EQ(level.Value(), 2);
    // The nested write notifies first; the outer notification still carries its own value.
    EXPECT_EQ(seenAfter, (std::vector<int>{2, 1}));
}

TEST(SharedVariables, WritesNotifyWithTheNewValue) {
    SharedInt score;
    std::vector<int> seen;
    score.AddChangeListener([&](const int& value) { seen.push_back(value); });
    score.SetValue(3);
    score.SetValue(3);
    EXPECT_EQ(score.Value(), 3);
    EXPECT_EQ(seen, (std::vector<int>{3, 3})) << "every write notifies";

    ConstFloat delay(1.5f);
    EXPECT_FLOAT_EQ(delay.Value(), 1.5f);
}

TEST(ValueRefs, ReadAndWriteWhicheverIsInUse) {
    IntRef literal(5);
    EXPECT_EQ(literal.Value(), 5);
    literal.SetValue(6);
    EXPECT_EQ(literal.Value(), 6);

    SharedInt shared;
    int notified = 0;
    shared.AddChangeListener([&](const int&) { ++notified; });
    IntRef referenced(&shared);
    // Writing through the reference goes to the variable itself, so its listener hears it.
    referenced.SetValue(9);
    EXPECT_EQ(shared.Value(), 9);
    EXPECT_EQ(referenced.Value(), 9);
    EXPECT_EQ(notified, 1);
}

TEST(Lists, CountReadAddRemove) {
    IntList list;
    list.Add(0);
    list.Add(3);
    list.Add(3);
    EXPECT_EQ(list.Count(), 3);
    // Of the two equal entries one goes, leaving 0 and 3.
    EXPECT_TRUE(list.Remove(3));
    EXPECT_EQ(list.Items(), (std::vector<int>{0, 3}));
    EXPECT_FALSE(list.Remove(7));
}

TEST(AssetRegistry, OwnsNamedAssets) {
    AssetRegistry registry;
    auto& level = registry.Create<SharedInt>("currentLevel", 2);
    EXPECT_EQ(registry.Find<SharedInt>("currentLevel"), &level);
    // A lookup needs both the name and the type to match.
    EXPECT_EQ(registry.Find<SharedFloat>("currentLevel"), nullptr) << "wrong kind";
    EXPECT_EQ(registry.Find<SharedInt>("missing"), nullptr);
    EXPECT_EQ(&registry.GetOrCreate<SharedInt>("currentLevel"), &level);
    EXPECT_EQ(level.Name(), "currentLevel");
    EXPECT_EQ(level.Value(), 2);
}

}  // namespace
