/*
 * Drives the haptics service of a test world and looks at what it did from two sides: the calls
 * that reach a fake backend, written to a text log, and the service's own journal of events.
 * Requests made before SetHapticsActive(true) must show up in neither and are counted as dropped.
 * Stepping the world is what lets a buzz run out.
 */
#include "platform/devices/haptics_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/test_world.h"

namespace {

using platform::HapticEvent;
using platform::HapticKind;

// The service takes ownership of the backend, so the fake writes into a log that the test keeps
// and can still read afterwards.
struct FakeActuator : platform::HapticsBackend {
    std::vector<std::string>* log;
    explicit FakeActuator(std::vector<std::string>& into) : log(&into) {}
    void Pulse(HapticKind kind) override {
        log->push_back("pulse " + std::string(platform::HapticKindName(kind)));
    }
    void Buzz(float intensity, float, float duration) override {
        // std::to_string gives six decimals and three characters are kept, so 1.0f reads \"1.0\".
        // This cuts rather than rounds, and suits values from 0 to below 10.
        log->push_back("buzz " + std::to_string(intensity).substr(0, 3) + " " +
                       std::to_string(duration).substr(0, 3));
    }
    void Stop() override { log->push_back("stop"); }
};

TEST(HapticsTest, NothingPlaysUntilSwitchedOn) {
    testing_support::TestWorld test;
    platform::HapticsService& haptics = test.world.Haptics();
    std::vector<std::string> log;
    haptics.SetBackend(std::make_unique<FakeActuator>(log));
    haptics.Pulse(HapticKind::LightImpact);
    haptics.Buzz(0.2f, 0.75f, 1.0f);
    EXPECT_TRUE(haptics.Events().empty());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(haptics.DroppedCount(), 2u);
    EXPECT_FALSE(haptics.IsBuzzing());

    haptics.SetHapticsActive(true);
    haptics.Pulse(HapticKind::RigidImpact);
    haptics.Buzz(2.0f, 0.75f, 1.0f);  // intensity beyond 1 is clamped
    haptics.Stop();
    EXPECT_EQ(log, (std::vector<std::string>{"pulse RigidImpact", "buzz 1.0 1.0", "stop"}));
    ASSERT_EQ(haptics.Events().size(), 3u);
    EXPECT_EQ(haptics.Events()[0].type, HapticEvent::Type::Pulse);
    EXPECT_EQ(haptics.Events()[0].kind, HapticKind::RigidImpact);
    EXPECT_EQ(haptics.Events()[1].type, HapticEvent::Type::Buzz);
    EXPECT_FLOAT_EQ(haptics.Events()[1].sharpness, 0.75f);
    EXPECT_EQ(haptics.Events()[2].type, HapticEvent::Type::Stop);
}

TEST(HapticsTest, ABuzzLastsItsDurationInRealTimeOrUntilStopped) {
    testing_support::TestWorld test;
    platform::HapticsService& haptics = test.world.Haptics();
    haptics.SetHapticsActive(true);
    haptics.Buzz(0.2f, 0.75f, 1.0f);
    // A time scale of zero stops game time, so a buzz that ends anyway was measured in real time.
    // At 60 steps a second, 50 steps are about 0.83 s and 65 about 1.08 s, on either side of the 1
    // s duration.
    test.world.SetTimeScale(0.0f);
    test.Step(50);
    EXPECT_TRUE(haptics.IsBuzzing());
    test.Step(15);
    EXPECT_FALSE(haptics.IsBuzzing());

    haptics.Buzz(0.2f, 0.75f, 5.0f);
    test.Step();
    haptics.Stop();
    EXPECT_FALSE(haptics.IsBuzzing());
}

TEST(HapticsTest, TheJournalKeepsTheNewestRequestsWhenFull) {
    testing_support::TestWorld test;
    platform::HapticsService& haptics = test.world.Haptics();
    haptics.SetHapticsActive(true);
    constexpr std::size_t limit = platform::HapticsService::kRecordLimit;
    // Fills the journal exactly to its limit; the Stop that follows is the request that forces
    // room to be made. With a limit of 100, 50 pulses would stay and the Stop would make 51.
    for (std::size_t i = 0; i < limit; ++i) haptics.Pulse(HapticKind::Selection);
    haptics.Stop();
    ASSERT_EQ(haptics.Events().size(), limit / 2 + 1) << "the older half goes";
    EXPECT_EQ(haptics.Events().front().type, HapticEvent::Type::Pulse);
    EXPECT_EQ(haptics.Events().back().type, HapticEvent::Type::Stop) << "the newest stays";
    EXPECT_EQ(haptics.PulseCount(), limit) << "the count goes on past the journal's cap";
}

}  // namespace
