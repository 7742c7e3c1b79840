// The window's own recordings: each run gets a new file in <data-dir>/recordings, and the oldest go
// so that five remain; files that are not the ring's are left alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/recording_setup.hpp"

namespace {

namespace fs = std::filesystem;

// Six ring files exist and a seventh is about to come, so the two oldest have to go: 6 - 2 + 1 =
// 5. The other two names match the ring's pattern only by half: mine.drec lacks the prefix,
// run-notes.txt the extension.
TEST(RecordingRingTest, ANewRunsFileLeavesTheFiveNewest) {
    const fs::path data = fs::temp_directory_path() / ("driftwood-ring-" + std::to_string(getpid()));
    fs::create_directories(data / "recordings");
    for (const char* name :
         {"run-20270101-000001.drec", "run-20270101-000002.drec", "run-20270101-000003.drec",
          "run-20270101-000004.drec", "run-20270101-000005.drec", "run-20270101-000006.drec", "mine.drec",
          "run-notes.txt"})
        std::ofstream(data / "recordings" / name) << "x";

    const fs::path next = driftwood::app::NextRingRecording(data);
    EXPECT_EQ(next.parent_path(), data / "recordings");
    EXPECT_EQ(next.filename().string().rfind("run-2", 0), 0u) << next;
    // Only the name is chosen so far; the caller creates the file. The test therefore writes it
    // before counting, or the count would be four.
    EXPECT_FALSE(fs::exists(next));
    std::ofstream(next) << "x";

    int ring = 0;
    for (const auto& entry : fs::directory_iterator(data / "recordings"))
        if (entry.path().extension() == ".drec" && entry.path().filename().string().rfind("run-", 0) == 0)
            ++ring;
    EXPECT_EQ(ring, driftwood::app::KeptRecordings);
    // Files 2 and 3 are the border between removed and kept.
    EXPECT_FALSE(fs::exists(data / "recordings" / "run-20270101-000002.drec"));
    EXPECT_TRUE(fs::exists(data / "recordings" / "run-20270101-000003.drec"));
    EXPECT_TRUE(fs::exists(data / "recordings" / "mine.drec"));
    EXPECT_TRUE(fs::exists(data / "recordings" / "run-notes.txt"));
    fs::remove_all(data);
}

}  // namespace
