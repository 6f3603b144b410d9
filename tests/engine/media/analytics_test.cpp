/*
 * Follows analytics events from the static Analytics calls into the recorder and on to a log file
 * with one JSON object per line. The recorder holds an event at once, while the file is written at
 * the end of a frame, so a test has to step the harness before reading it. A file that cannot be
 * written must not stop the recording.
 */
#include "engine/analytics/analytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/analytics/analytics_system.h"
#include "engine/analytics/install.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class AnalyticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InstallAnalytics(h.world());
        system = AnalyticsSystem::Of(&h.world());
        path = h.dataDir() + "/analytics.jsonl";
        system->SetLogFile(path);
    }
    engine::testing::Harness h;
    AnalyticsSystem* system = nullptr;
    std::string path;
};

TEST_F(AnalyticsTest, EventsAreRecordedInOrderWithTheirFrameAndWrittenAsJsonLines) {
    h.Step(2);
    Analytics::LogEvent("Myads", "CLickSquare", "lines");
    // The quotes check the escaping: the recorder keeps them as they are, the file puts a
    // backslash before each.
    Analytics::LogEvent("Myads", "CheckMyAds", "OK\"quoted\"");
    // Nothing is written until the end of a frame.
    EXPECT_FALSE(std::filesystem::exists(path));
    h.Step();
    // Logged after the third step, so it carries frame 3. It reaches the file only with the step
    // further down.
    Analytics::LogEvent("Hub", "Open", "");

    const auto& events = system->recorder().events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], (AnalyticsEvent{"Myads", "CLickSquare", "lines", 2}));
    EXPECT_EQ(events[1].value, "OK\"quoted\"");
    EXPECT_EQ(events[2].frame, 3);
    EXPECT_TRUE(system->recorder().Contains("Myads", "CheckMyAds"));
    EXPECT_FALSE(system->recorder().Contains("Myads", "CLickBanner"));

    h.Step();
    EXPECT_EQ(
        ReadFile(path),
        "{\"frame\":2,\"event\":\"Myads\",\"parameter\":\"CLickSquare\",\"value\":\"lines\"}\n"
        "{\"frame\":2,\"event\":\"Myads\",\"parameter\":\"CheckMyAds\",\"value\":"
        "\"OK\\\"quoted\\\"\"}\n"
        "{\"frame\":3,\"event\":\"Hub\",\"parameter\":\"Open\",\"value\":\"\"}\n");
}

// The callback never runs inside Initialize, so a caller can finish its own setup first.
TEST_F(AnalyticsTest, InitialisationCompletesAtALaterPlatformStep) {
    bool done = false;
    Analytics::Initialize([&] { done = true; });
    EXPECT_FALSE(done);
    EXPECT_FALSE(system->initialized());
    h.Step();
    EXPECT_TRUE(done);
    EXPECT_TRUE(system->initialized());
}

TEST_F(AnalyticsTest, AnUnwritableFileIsLoggedOnceAndRecordingGoesOn) {
    // The parent folder does not exist, so appending fails in each of the three frames.
    system->SetLogFile(h.dataDir() + "/missing-folder/analytics.jsonl");
    for (int i = 0; i < 3; ++i) {
        Analytics::LogEvent("e", "p", std::to_string(i));
        h.Step();
    }
    // One message for three failures keeps the log from filling up every frame.
    EXPECT_EQ(h.LogCount("Analytics: cannot append"), 1);
    EXPECT_EQ(system->recorder().events().size(), 3u);
}

}  // namespace
