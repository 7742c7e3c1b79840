// Moving a file aside without ever replacing one: each way the move can go, and the copy that
// stands in where the file system has no hard links (the browser's).
#include "platform/storage/file_move.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "support/scratch_dir.hpp"

namespace driftwood::platform {
namespace {

namespace fs = std::filesystem;

std::string ReadMoveTestFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteMoveTestFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

struct Way {
    const char* name;
    std::function<bool(const fs::path&, const fs::path&)> move;
};

class FileMoveTest : public ::testing::TestWithParam<Way> {
  protected:
    testing::ScratchDir dir{"driftwood-file-move"};
    fs::path from = dir.path() / "prefs.sqlite";
    fs::path to = dir.path() / "prefs.sqlite.broken-1";
};

TEST_P(FileMoveTest, MovesTheBytesAndKeepsTheMode) {
    // More than one read's worth, with a zero byte, as a database holds.
    std::string bytes(200 * 1024, 'x');
    bytes[1234] = '\0';
    WriteMoveTestFile(from, bytes);
    ASSERT_EQ(chmod(from.c_str(), 0600), 0);
    ASSERT_TRUE(GetParam().move(from, to)) << std::strerror(errno);
    EXPECT_FALSE(fs::exists(from));
    EXPECT_EQ(ReadMoveTestFile(to), bytes);
    EXPECT_EQ(fs::status(to).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_P(FileMoveTest, NeverReplacesAnExistingFileOrMakesOneFromNothing) {
    WriteMoveTestFile(from, "damaged");
    WriteMoveTestFile(to, "kept earlier");
    EXPECT_FALSE(GetParam().move(from, to));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(ReadMoveTestFile(from), "damaged");
    EXPECT_EQ(ReadMoveTestFile(to), "kept earlier");

    const fs::path missing = dir.path() / "missing";
    const fs::path target = dir.path() / "target";
    EXPECT_FALSE(GetParam().move(missing, target));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(fs::exists(target));
}

INSTANTIATE_TEST_SUITE_P(Ways, FileMoveTest,
                         ::testing::Values(Way{"Move", MoveFileNoReplace},
                                           Way{"CopyThenDelete", CopyThenDelete}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace driftwood::platform
