/*
 * Checks the order in which a world calls its components. Probes with different orders append a
 * line to one shared trace from each callback, and the test compares that trace with a list built
 * phase by phase. A phase runs through all the probes before the next phase begins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_world.h"

namespace {

// Shared by the probes, so it has to be cleared before the frame whose calls are to be compared.
std::vector<std::string> trace;

template <int Order>
struct Probe : platform::Component {
    std::string name;
    explicit Probe(std::string n) : name(std::move(n)) {}
    int ExecutionOrder() const override { return Order; }
    void OnStart() override { trace.push_back("start " + name); }
    void OnPhysicsStep() override { trace.push_back("physics " + name); }
    void OnUpdate() override { trace.push_back("update " + name); }
    void OnLateUpdate() override { trace.push_back("late " + name); }
};

TEST(ExecutionOrderTest, LowerOrdersRunFirstInEveryPhaseEqualOnesByRegistration) {
    testing_support::TestWorld world;
    platform::SceneObject& object = world.scene().CreateObject("object");
    object.AddComponent<Probe<1000>>("late-a");
    object.AddComponent<Probe<0>>("default-a");
    object.AddComponent<Probe<-5>>("early");
    object.AddComponent<Probe<0>>("default-b");
    trace.clear();
    world.Step();
    // Registered as late-a, default-a, early, default-b. Sorting by 1000, 0, -5, 0 gives this
    // list, with the two zeros kept in the order they were added.
    const std::vector<std::string> order{"early", "default-a", "default-b", "late-a"};
    std::vector<std::string> expected;
    for (const char* phase : {"start ", "physics ", "update ", "late "})
        for (const auto& name : order) expected.push_back(phase + name);
    EXPECT_EQ(trace, expected);

    // A component added later joins the phases in its place from its first frame.
    object.AddComponent<Probe<0>>("default-c");
    // Uses up the frame with default-c's start call. The next trace then begins with the physics
    // lines, where default-c takes index 3, after the two older zeros and before late-a.
    world.Step();
    trace.clear();
    world.Step();
    EXPECT_EQ(trace[0], "physics early");
    EXPECT_EQ(trace[3], "physics default-c");
    EXPECT_EQ(trace[4], "physics late-a");
}

}  // namespace
