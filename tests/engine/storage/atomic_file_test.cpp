/*
 * Checks that WriteFileAtomically either replaces the target whole or leaves it as it was, with no
 * temporary file beside it in either case.
 */
#include "engine/storage/atomic_file.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace eng::test {
namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;

// Sorted because directory_iterator returns entries in no set order.
std::vector<std::string> DirectoryNames(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFileTest, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    const test_support::TempDir dir("atomic_file_test");
    const fs::path target = dir.Path() / "occupied";
    // A directory with something in it stands at the target, so a file cannot take its place and
    // the write must fail.
    fs::create_directories(target / "child");
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(target, "new content", &error));
    EXPECT_NE(error.find(target.string()), std::string::npos) << error;
    EXPECT_EQ(DirectoryNames(dir.Path()), (std::vector<std::string>{"occupied"}));
    EXPECT_TRUE(fs::is_directory(target / "child"));

    // Neither parent directory exists yet, so the first write has to create them; the second
    // replaces an existing file.
    const fs::path nested = dir.Path() / "a" / "b" / "file.txt";
    ASSERT_TRUE(WriteFileAtomically(nested, "one", &error)) << error;
    ASSERT_TRUE(WriteFileAtomically(nested, "two", &error)) << error;
    EXPECT_EQ(ReadFile(nested), "two");
    EXPECT_EQ(DirectoryNames(nested.parent_path()), (std::vector<std::string>{"file.txt"}));
}

}  // namespace
}  // namespace eng::test
