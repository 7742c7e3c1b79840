// AnalyticsReporter: the in-memory record and the exact shape of the JSON lines.
#include "platform/services/analytics_reporter.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/log/capturing_log_sink.hpp"

namespace driftwood::platform {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// A file that is missing or cannot be opened gives an empty list and no error, so it shows up as a
// failed comparison in the test.
std::vector<std::string> ReadLines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class AnalyticsReporterTest : public ::testing::Test {
  protected:
    // The process id and the test's name keep tests apart when several run at once, each in its
    // own process.
    fs::path dir =
        fs::temp_directory_path() / ("driftwood-analytics-" + std::to_string(getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Nothing in the fixture creates `sub` or its parent, so the reporter has to make the missing
    // folders before it can write.
    fs::path file = dir / "sub" / "analytics.jsonl";
    double now = 0;
    // Reads the member at every call, so assigning `now` moves the time for a reporter that
    // already exists.
    AnalyticsReporter::Clock clock = [this] { return now; };

    // Also cleared before the test: a run that died may have left a folder under the same name,
    // and since the reporter appends, old lines would mix with the new ones.
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(AnalyticsReporterTest, WritesOneLinePerEventWithTimeThenName) {
    AnalyticsReporter reporter(clock, file);
    now = 1.5;
    reporter.Report("unlock_fish");
    now = 12;
    reporter.ReportEvent("battle_start_0");
    now = 12.25;
    // A quote, a line break, a backslash and a control character: in the file they must be
    // escaped, or the line break would split one event over two lines. The record in memory keeps
    // the name as it was given.
    reporter.Report("say \"hi\"\n\\ \x01");

    EXPECT_THAT(reporter.Events(), ElementsAre("unlock_fish", "battle_start_0", "say \"hi\"\n\\ \x01"));
    EXPECT_THAT(ReadLines(file), ElementsAre(R"({"time":1.5,"event":"unlock_fish"})",
                                             R"({"time":12.0,"event":"battle_start_0"})",
                                             R"({"time":12.25,"event":"say \"hi\"\n\\ \u0001"})"));
}

TEST_F(AnalyticsReporterTest, ParametersFollowInTheirOrder) {
    AnalyticsReporter reporter(clock, file);
    now = 3;
    Json params;
    // Sorted keys would put currency before value, so the expected line tells insertion order from
    // alphabetical order.
    params["ad_platform"] = "sim";
    params["value"] = 0.25;
    params["currency"] = "USD";
    reporter.Report("ad_impression", params);

    EXPECT_THAT(
        ReadLines(file),
        ElementsAre(
            R"({"time":3.0,"event":"ad_impression","params":{"ad_platform":"sim","value":0.25,"currency":"USD"}})"));
    ASSERT_EQ(reporter.Records().size(), 1u);
    EXPECT_EQ(reporter.Records()[0].params["currency"], "USD");
}

TEST_F(AnalyticsReporterTest, AppendsToAnEarlierRunsFile) {
    // This reporter is a temporary and is destroyed at the end of the statement, so the second one
    // starts with empty memory and finds only the file.
    AnalyticsReporter(clock, file).Report("first_run");
    AnalyticsReporter second(clock, file);
    second.Report("second_run");
    EXPECT_THAT(second.Events(), ElementsAre("second_run"));
    EXPECT_THAT(ReadLines(file),
                ElementsAre(R"({"time":0.0,"event":"first_run"})", R"({"time":0.0,"event":"second_run"})"));
}

TEST_F(AnalyticsReporterTest, AnUnwritableFileIsReportedOnceAndEventsStayInMemory) {
    // With a folder at that path, opening it for writing fails for every user, which taking away
    // write permission would not ensure for root.
    fs::create_directories(file);  // a folder where the file should be
    ScopedLogCapture log(false);
    AnalyticsReporter reporter(clock, file);
    reporter.Report("a");
    reporter.Report("b");
    EXPECT_THAT(reporter.Events(), ElementsAre("a", "b"));
    // Two events were reported but only one warning is logged, so a lasting fault does not flood
    // the log.
    EXPECT_EQ(log.Count(LogLevel::Warn), 1u);
}

TEST_F(AnalyticsReporterTest, WithoutAFileOrClockEventsAreKeptInMemory) {
    AnalyticsReporter reporter;
    reporter.Report("x");
    ASSERT_EQ(reporter.Records().size(), 1u);
    // With no clock given the time is 0, and an event reported without parameters holds a null
    // value, not an empty object.
    EXPECT_EQ(reporter.Records()[0].time, 0.0);
    EXPECT_TRUE(reporter.Records()[0].params.is_null());
    reporter.Clear();
    EXPECT_TRUE(reporter.Events().empty());
}

TEST_F(AnalyticsReporterTest, MemoryKeepsTheNewestEventsAndTheFileKeepsThemAll) {
    AnalyticsReporter reporter(clock, file);
    // Enough events to make the reporter drop old ones several times over, ending a little past a
    // multiple of the limit.
    const std::size_t reported = 5 * AnalyticsReporter::KeptRecords + 3;
    std::size_t mostKept = 0;
    for (std::size_t i = 0; i < reported; ++i) {
        now = static_cast<double>(i);
        reporter.Report("e" + std::to_string(i));
        mostKept = std::max(mostKept, reporter.Records().size());
    }
    // Together with the check below: memory may grow to twice KeptRecords before it is trimmed,
    // and at the end it holds at least KeptRecords. With n kept, the first is event number
    // `reported - n` and the last is `reported - 1`.
    EXPECT_LT(mostKept, 2 * AnalyticsReporter::KeptRecords + 1);
    const auto& kept = reporter.Records();
    ASSERT_GE(kept.size(), AnalyticsReporter::KeptRecords);
    // The kept ones are the newest, in order, with nothing missing between them.
    for (std::size_t i = 0; i < kept.size(); ++i)
        ASSERT_EQ(kept[i].name, "e" + std::to_string(reported - kept.size() + i));
    const auto lines = ReadLines(file);
    // Dropping records from memory must not touch the file, which still has a line for every
    // event, from e0 on.
    ASSERT_EQ(lines.size(), reported);
    EXPECT_EQ(lines.front(), R"({"time":0.0,"event":"e0"})");
}

}  // namespace
}  // namespace driftwood::platform
