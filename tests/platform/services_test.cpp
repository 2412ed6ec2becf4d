/*
 * Tests the analytics service with its JSON lines backend, and the start-up of SocialSdk. The
 * analytics tests send progression events and check two records of them: the service's own
 * SentEvents list, and the file, read back and parsed line by line. The SocialSdk tests call
 * Initialize with completion either immediate or held back until CompleteInitialization, and check
 * when the callbacks run.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/analytics_service.h"
#include "platform/services/social_sdk.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace {

using platform::ProgressionStatus;

// A file that cannot be opened gives an empty list, since getline fails at once. A line that is
// not valid JSON, a blank one included, makes parse throw, which fails the test.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class AnalyticsTest : public ::testing::Test {
protected:
    testing_support::TempDir temp;
    // Must be declared after temp, because members are initialised in declaration order and this
    // one reads temp.
    std::filesystem::path path = temp.Path() / "analytics.jsonl";
};

TEST_F(AnalyticsTest, TheWorldHasNoServiceUntilOneIsAttached) {
    testing_support::TestWorld test;
    EXPECT_EQ(test.world.Analytics(), nullptr);
    test.world.SetAnalytics(std::make_unique<platform::AnalyticsService>());
    ASSERT_NE(test.world.Analytics(), nullptr);
    // No backend has been added here, yet the event is still recorded in SentEvents.
    test.world.Analytics()->SendProgressionEvent(ProgressionStatus::Start, "Level 001", 0);
    EXPECT_EQ(test.world.Analytics()->SentEvents().size(), 1u);
}

TEST_F(AnalyticsTest, EachEventIsOneJsonLineAppendedToTheFile) {
    {
        platform::AnalyticsService service;
        service.AddBackend(std::make_unique<platform::JsonLinesAnalyticsBackend>(path));
        service.SendProgressionEvent(ProgressionStatus::Start, "Level 001", 0);
        service.SendProgressionEvent(ProgressionStatus::Complete, "Level 001", 0);
        // Lines are flushed as they are written: readable while the service lives.
        EXPECT_EQ(ReadLines(path).size(), 2u);
    }
    {
        platform::AnalyticsService next;  // a later run appends
        next.AddBackend(std::make_unique<platform::JsonLinesAnalyticsBackend>(path));
        // The quotes inside the name check escaping: written raw, they would end the JSON string
        // early and the line would not parse.
        next.SendProgressionEvent(ProgressionStatus::Fail, "Level \"1234\"", 7);
    }
    const auto lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 3u);
    // Each status is stored both as a number and as a name. Renumbering the enum would change the
    // file format and fail here.
    const struct {
        int status;
        const char* statusName;
        const char* name;
        int score;
    } expected[] = {
        {1, "Start", "Level 001", 0},
        {2, "Complete", "Level 001", 0},
        {3, "Fail", "Level \"1234\"", 7},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i]["event"], "progression");
        EXPECT_EQ(lines[i]["status"], expected[i].status);
        EXPECT_EQ(lines[i]["statusName"], expected[i].statusName);
        EXPECT_EQ(lines[i]["name"], expected[i].name);
        EXPECT_EQ(lines[i]["score"], expected[i].score);
    }
}

TEST_F(AnalyticsTest, AnUnwritableFileIsReportedOnceAndTheGameGoesOn) {
    // The capture starts before the backend is made, so an error logged on opening is counted as
    // well as one logged on writing.
    platform::log::Capture capture;
    platform::AnalyticsService service;
    service.AddBackend(std::make_unique<platform::JsonLinesAnalyticsBackend>(path / "no" / "such" /
                                                                             "folder.jsonl"));
    service.SendProgressionEvent(ProgressionStatus::Start, "Level 001", 0);
    service.SendProgressionEvent(ProgressionStatus::Fail, "Level 001", 0);
    // Two sends give one error: the failure is not reported again for the second event, and both
    // events stay in SentEvents.
    EXPECT_EQ(capture.Count(platform::log::Level::Error, "Analytics"), 1);
    EXPECT_EQ(service.SentEvents().size(), 2u);
    EXPECT_TRUE(service.BackendFailed());
}

TEST(SocialSdkTest, InitialisesAtOnceByDefault) {
    platform::SocialSdk sdk;
    EXPECT_FALSE(sdk.IsInitialized());
    int completions = 0;
    // The callback calls back into the SDK while Initialize is still running. The recorded calls
    // below show that completion is noted before the callback runs.
    sdk.Initialize([&] {
        ++completions;
        sdk.ReportAppActivation();
    });
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(completions, 1);
    sdk.Initialize({});  // an empty callback is allowed
    EXPECT_EQ(sdk.InitializeCalls(), 2);
    EXPECT_EQ(sdk.ActivationReports(), 1);
    EXPECT_EQ(sdk.Calls(),
              (std::vector<std::string>{"Initialize", "InitializeComplete", "ReportAppActivation",
                                        "Initialize", "InitializeComplete"}));
}

TEST(SocialSdkTest, ALateCompletionRunsTheWaitingCallbacksInOrder) {
    platform::SocialSdk sdk;
    // Has to be set before Initialize, which would otherwise complete inside the call.
    sdk.completeAtOnce = false;
    std::vector<int> order;
    sdk.Initialize([&] { order.push_back(1); });
    // A second request while the first is pending joins the queue; it neither replaces the first
    // callback nor completes it.
    sdk.Initialize([&] { order.push_back(2); });
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_TRUE(sdk.IsInitializing());
    sdk.CompleteInitialization();
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_FALSE(sdk.IsInitializing());
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    sdk.CompleteInitialization();  // nothing waiting: nothing happens
    EXPECT_EQ(order.size(), 2u);
}

}  // namespace
