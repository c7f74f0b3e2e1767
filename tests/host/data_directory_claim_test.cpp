// What a run needs of its data directory before the game starts: there, writable, its own, tidy,
// and with every save slot readable.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "DataDirectoryClaim.h"
#include "engine/io/Files.h"
#include "engine/io/RegularFile.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/Unprivileged.h"
#include "model/save/FileOperation.h"

namespace {

namespace fs = std::filesystem;
using engine::Files;
using engine::testing::readFile;

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// when the function returns. An existing file is overwritten, and a failed write is not reported.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

constexpr const char* kNoUser = "running as root and there is no unprivileged user to run the case as";

class DataDirectoryClaimTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    Files::setWriteFaultForTesting(nullptr);
    engine::setReadErrorForTesting(nullptr);
    // Several tests point the shared Files instance at another directory. It goes back to the
    // test's own directory before the base class tears down.
    Files::instance().setWritablePath(dataDir());
    EngineTest::TearDown();
  }
  std::string file(const std::string& name) const { return dataDir() + "/" + name; }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dataDir())) names.push_back(e.path().filename().string());
    // A directory iterator gives no fixed order, so the names are sorted to make them comparable.
    // Subdirectories and names with a leading dot are listed too.
    std::sort(names.begin(), names.end());
    return names;
  }
  // The claim's error, "" when it succeeded (the lock is then let go at once).
  static std::string claimError() {
    std::string error;
    const auto lock = host::claimDataDirectory(error);
    // A claim gives either a lock or an error text, never both and never neither; each test that
    // calls this helper checks that as well.
    EXPECT_EQ(lock == nullptr, !error.empty());
    return error;
  }
};

TEST_F(DataDirectoryClaimTest, AMissingDirectoryIsCreatedAndLocked) {
  // Two levels are missing here, so the parent has to be created along with the directory itself.
  const std::string dir = file("deeper/data");
  Files::instance().setWritablePath(dir);
  EXPECT_EQ(claimError(), "");
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_TRUE(fs::is_regular_file(dir + "/" + host::LOCK_FILE_NAME));
}

TEST_F(DataDirectoryClaimTest, AFileWhereTheDirectoryShouldBeIsNamedAsSuch) {
  writeFile(file("data"), "a file");
  Files::instance().setWritablePath(file("data"));
  EXPECT_EQ(claimError(), "the data directory " + file("data") + " is not a directory");
  // The path now runs through a file instead of ending at one. The directory does not exist and
  // cannot be made, so the error comes from the creation and carries the system's reason.
  Files::instance().setWritablePath(file("data/below"));
  EXPECT_EQ(claimError(), "cannot create the data directory " + file("data/below") + ": Not a directory");
  EXPECT_EQ(readFile(file("data")), "a file");
}

TEST_F(DataDirectoryClaimTest, AnUnwritableDirectoryIsRefused) {
  // The hook fails each write step for whatever path it is given, which imitates a read-only file
  // system without mounting one.
  Files::setWriteErrorForTesting([](Files::WriteStep, const std::string&) { return EROFS; });
  EXPECT_EQ(claimError(), "the data directory " + dataDir() + " is not writable: " + std::strerror(EROFS));
  EXPECT_EQ(entries(), std::vector<std::string>{}) << "not even the lock file";
}

TEST_F(DataDirectoryClaimTest, AChmodReadOnlyDirectoryIsRefused) {
  // Permission bits do not stop root, so the case has to run as an ordinary user; a false result
  // means that was not possible and the test is skipped.
  const bool ran = engine::testing::runUnprivileged({dataDir(), assetDir()}, [&] {
    // Mode 0500 still lets the owner list and enter the directory but not create anything in it.
    ASSERT_EQ(chmod(dataDir().c_str(), 0500), 0);
    const std::string error = claimError();
    // The mode is restored before the check, so the directory is writable again whether or not the
    // check passes.
    chmod(dataDir().c_str(), 0700);
    EXPECT_EQ(error, "the data directory " + dataDir() + " is not writable: " + std::strerror(EACCES));
  });
  if (!ran) GTEST_SKIP() << kNoUser;
}

// The save slots and the settings alike: what cannot be read is left as it is, and the game does not
// start over it.
TEST_F(DataDirectoryClaimTest, AnUnreadableSaveSlotOrSettingsFileStopsTheStartWithNothingChanged) {
  const std::pair<std::string, const char*> files[] = {{FileOperation::getFilePath(1), "save file"},
                                                       {FileOperation::getFilePath(2), "save file"},
                                                       {file("settings.json"), "settings file"}};
  for (const auto& [path, what] : files) {
    SCOPED_TRACE(path);
    writeFile(path, "the player's own");
    // The hook outlives this loop pass, so it keeps its own copy of the path; naming the copy also
    // avoids capturing a structured binding directly, which C++ before C++20 does not allow. It
    // returns 0, no error, for the other paths, so just one file is unreadable at a time.
    engine::setReadErrorForTesting([path = path](const std::string& p) { return p == path ? EIO : 0; });
    EXPECT_EQ(claimError(),
              "cannot read the " + std::string(what) + " " + path + ": " + std::strerror(EIO) + "; nothing was changed");
    EXPECT_EQ(readFile(path), "the player's own");
    // Removed so that the next pass meets only its own file and the final listing holds nothing
    // but the lock file.
    fs::remove(path);
  }
  engine::setReadErrorForTesting(nullptr);
  // The lock file stays in the directory after its lock is let go; its presence alone does not
  // mean that the directory is held.
  EXPECT_EQ(entries(), std::vector<std::string>{host::LOCK_FILE_NAME});
}

TEST_F(DataDirectoryClaimTest, AChmodUnreadableSaveSlotStopsTheStart) {
  const std::string path = FileOperation::getFilePath(1);
  writeFile(path, "the player's save");
  const bool ran = engine::testing::runUnprivileged({dataDir(), assetDir()}, [&] {
    // Here the system itself refuses the read, with EACCES, where the test above uses a hook. The
    // mode is set inside the unprivileged run because root could read the file regardless.
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    const std::string error = claimError();
    chmod(path.c_str(), 0600);
    EXPECT_EQ(error, "cannot read the save file " + path + ": " + std::strerror(EACCES) + "; nothing was changed");
  });
  if (!ran) GTEST_SKIP() << kNoUser;
}

// Another open lock on the directory (the program itself runs a second time in kestor_run_test).
TEST_F(DataDirectoryClaimTest, AHeldDirectoryIsRefusedAndItsWritesInProgressKept) {
  std::string error;
  // This lock lives until the end of the test, so the claim made by claimError() below meets a
  // held directory, even though both come from the same process.
  const auto first = host::claimDataDirectory(error);
  ASSERT_TRUE(first) << error;
  // The name is one that a successful claim would clear away. Its survival shows that a refused
  // claim leaves alone the files the holder may still be writing.
  writeFile(file(".kestor_saveData.sav.tmpA1b2C3"), "being written");
  EXPECT_EQ(claimError(), "another kestor is already running with the data directory " + dataDir());
  EXPECT_EQ(readFile(file(".kestor_saveData.sav.tmpA1b2C3")), "being written");
}

TEST_F(DataDirectoryClaimTest, OnlyTheTemporariesAreRemoved) {
  // What is removed has a leading dot, the name of a save or settings file, then .tmp and six
  // characters. Each name in the second list breaks this somewhere: two characters instead of six,
  // a different file name, no leading dot, or no likeness at all.
  const std::vector<std::string> leftovers = {".kestor_saveData.sav.tmpA1b2C3", ".kestor_tempData.sav.tmpzzzzzz",
                                              ".settings.json.tmp000000"};
  const std::vector<std::string> kept = {".kestor_saveData.sav.tmp12", ".other.json.tmpA1b2C3",
                                         "kestor_saveData.sav.tmpA1b2C3", "notes.txt"};
  for (const auto& name : leftovers) writeFile(file(name), "partial");
  for (const auto& name : kept) writeFile(file(name), "keep");
  // DIRDIR has six characters, so the name fits the pattern and only being a directory spares this
  // entry.
  fs::create_directory(file(".settings.json.tmpDIRDIR"));
  EXPECT_EQ(claimError(), "");
  std::vector<std::string> expected = kept;
  expected.push_back(".settings.json.tmpDIRDIR");  // only files are removed
  expected.push_back(host::LOCK_FILE_NAME);
  // entries() returns sorted names, so the expected list has to be sorted in the same way.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entries(), expected);
}

}  // namespace
