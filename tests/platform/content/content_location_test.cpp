// FindContent: which folders are tried, in which order, and what a missing content says.
#include "platform/content/content_location.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>

namespace driftwood::testing {
namespace {

namespace fs = std::filesystem;

// Checks the folder search on real directory trees built under a temporary root. The root's bin
// folder plays the executable's directory, which makes the root itself the install prefix. A test
// creates some of the candidate folders, calls FindContent, and compares both the folder chosen
// and the list of folders tried. The root is deleted afterwards.
class ContentLocationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders.
        _root = fs::temp_directory_path() / ("driftwood-content-" + std::to_string(::getpid()));
        // Process ids are reused, so a run that was cut short may have left a folder of this name
        // behind.
        fs::remove_all(_root);
        fs::create_directories(_root / "bin");
    }
    void TearDown() override { fs::remove_all(_root); }

    // A folder holding one designer file (or an empty folder, which is not content).
    fs::path MakeContent(const fs::path& directory, bool withJson = true) {
        fs::create_directories(directory);
        // The temporary stream closes at the end of this statement, so the file is on disk before
        // the search runs.
        if (withJson) std::ofstream(directory / "world.json") << "{}";
        return directory;
    }

    fs::path _root;
};

TEST_F(ContentLocationTest, BesideTheExecutableComesBeforeTheInstallPrefix) {
    const fs::path beside = MakeContent(_root / "bin" / "content");
    MakeContent(_root / "share" / "driftwood" / "content");
    const auto location = platform::FindContent(std::nullopt, _root / "bin");
    EXPECT_EQ(location.directory, beside);
}

TEST_F(ContentLocationTest, AnInstalledTreeIsFoundUnderItsPrefix) {
    MakeContent(_root / "bin" / "content", false);  // an empty folder is not content
    const fs::path installed = MakeContent(_root / "share" / "driftwood" / "content");
    const auto location = platform::FindContent(std::nullopt, _root / "bin");
    EXPECT_EQ(location.directory, installed);
    // The empty folder beside the executable was rejected but still counts as tried.
    EXPECT_EQ(location.tried.size(), 2u);
}

TEST_F(ContentLocationTest, AnOverrideIsTheOnlyFolderTried) {
    MakeContent(_root / "bin" / "content");
    const fs::path mine = MakeContent(_root / "mine");
    EXPECT_EQ(platform::FindContent(mine, _root / "bin").directory, mine);

    // Good content exists beside the executable here, yet a wrong override must fail instead of
    // quietly falling back to it.
    const auto missing = platform::FindContent(_root / "nowhere", _root / "bin");
    EXPECT_FALSE(missing.found());
    ASSERT_EQ(missing.tried.size(), 1u);
    EXPECT_EQ(missing.tried.front(), _root / "nowhere");
}

TEST_F(ContentLocationTest, NoContentNamesEveryFolderTriedOnOneLine) {
    const auto location = platform::FindContent(std::nullopt, _root / "bin");
    ASSERT_FALSE(location.found());
    const std::string message = location.MissingMessage();
    EXPECT_NE(message.find((_root / "bin" / "content").string()), std::string::npos) << message;
    EXPECT_NE(message.find((_root / "share" / "driftwood" / "content").string()), std::string::npos)
        << message;
    // Keeps the message whole as a single log line.
    EXPECT_EQ(message.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace driftwood::testing
