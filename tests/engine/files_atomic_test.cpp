/*
 * Runs atomic writes and the set-aside rename against a real temporary directory, then judges them
 * by what is left on disk: contents, permission bits and the sorted directory listing. A fault
 * hook, set through a static call, makes a chosen step of the write fail. The fixture clears that
 * hook after a test, because it would otherwise stay set and fail writes in later tests.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/io/Files.h"
#include "engine/io/SetAside.h"
#include "engine/testing/TempDir.h"

using engine::Files;
namespace fs = std::filesystem;

using engine::testing::readFile;

namespace {

// Sorted because directory iteration has no fixed order, and callers compare the whole list, so a
// leftover temporary file fails the comparison.
std::vector<std::string> entries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class AtomicWriteTest : public ::testing::Test {
 protected:
  void TearDown() override { Files::setWriteFaultForTesting(nullptr); }
  engine::testing::TempDir dir;
};

}  // namespace

TEST_F(AtomicWriteTest, InterruptedAtAnyStepLeavesTheOldFileWholeAndNoTemporary) {
  const std::string path = dir.file("save.dat");
  const std::string old(10000, 'o');
  ASSERT_TRUE(Files::writeFileAtomically(path, old));
  // Differs from the 0600 a new file gets, so the last check can tell kept permissions from
  // default ones.
  chmod(path.c_str(), 0640);
  for (auto failing : {Files::WriteStep::Open, Files::WriteStep::Write, Files::WriteStep::Sync, Files::WriteStep::Rename}) {
    // The empty replacement has no bytes to write, yet a fault at the Write step must still be met
    // and reported.
    for (const std::string& replacement : {std::string(20000, 'n'), std::string()}) {
      SCOPED_TRACE(static_cast<int>(failing));
      Files::setWriteFaultForTesting([failing](Files::WriteStep step) { return step == failing; });
      EXPECT_FALSE(Files::writeFileAtomically(path, replacement));
      EXPECT_EQ(readFile(path), old);
      EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"save.dat"});
    }
  }
  // The hook from the last pass still fails at Rename and would stop the write below.
  Files::setWriteFaultForTesting(nullptr);
  ASSERT_TRUE(Files::writeFileAtomically(path, "new"));
  EXPECT_EQ(readFile(path), "new");
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"save.dat"});
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // the replaced file's permissions are kept
}

TEST_F(AtomicWriteTest, ANewFileIsPrivateAndAMissingDirectoryFails) {
  const std::string path = dir.file("fresh.json");
  ASSERT_TRUE(Files::writeFileAtomically(path, "{}"));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_FALSE(Files::writeFileAtomically(dir.file("no/such/dir/file"), "x"));
}

TEST_F(AtomicWriteTest, SetAsideNumbersGoUpAndNeverOverwrite) {
  const std::string path = dir.file("slot1.dat");
  for (int i = 1; i <= 3; ++i) {
    std::ofstream(path) << "copy " << i;
    EXPECT_EQ(engine::setFileAside(path), path + ".bad." + std::to_string(i));
  }
  // Opens a gap at 1 and 2 while 3 remains. The next number is one above the highest present, 4,
  // and not the first free one, so a higher number is a later copy.
  fs::remove(path + ".bad.1");
  fs::remove(path + ".bad.2");
  std::ofstream(path) << "copy 4";
  EXPECT_EQ(engine::setFileAside(path), path + ".bad.4");
  EXPECT_EQ(readFile(path + ".bad.3"), "copy 3");
  EXPECT_EQ(readFile(path + ".bad.4"), "copy 4");
  EXPECT_FALSE(fs::exists(path));
  // Nothing to move: nothing happens.
  EXPECT_EQ(engine::setFileAside(path), "");
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"slot1.dat.bad.3", "slot1.dat.bad.4"}));
}
