/*
 * Checks FileOperation, which keeps two numbered save slots as files in the engine's writable
 * directory. Each test points that directory at a new temporary one and removes it afterwards.
 * readSlotFile tells why a read failed, while readSlot gives only the bytes or nothing; a failed
 * writeSlot must leave the old file whole. Failures come from real files of the wrong kind or size
 * and from hooks that inject errors. The last test passes a buffer through EnDeTool and a slot and
 * back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/RegularFile.h"
#include "model/save/EnDeTool.h"
#include "model/save/FileOperation.h"

namespace fs = std::filesystem;

namespace {

class FileOperationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "kestor_slots_XXXXXX").string();
    // mkdtemp writes the real name over the six X's in place, so it needs a string it may modify,
    // and templ holds the path afterwards.
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    engine::Files::instance().setWritablePath(dir_);
  }
  void TearDown() override {
    // The hook is global. Clearing it here keeps a test that stopped at a failed assertion from
    // breaking the writes of the next one.
    engine::Files::setWriteFaultForTesting(nullptr);
    engine::Files::instance().setWritablePath("");
    std::error_code ec;
    // With an error code this does not throw when the directory cannot be removed.
    fs::remove_all(dir_, ec);
  }

  static void writeRaw(const std::string& path, const std::string& content) {
    // The unnamed stream is closed at the end of the statement, so the file is complete when the
    // helper returns. It goes round writeSlot to put down content of the test's choosing.
    std::ofstream(path, std::ios::binary) << content;
  }

  std::string dir_;
};

TEST_F(FileOperationTest, SlotPathsHaveOneSlashWhetherTheDirectoryEndsInOneOrNot) {
  for (const std::string& given : {dir_, dir_ + "/", dir_ + "//"}) {
    SCOPED_TRACE(given);
    engine::Files::instance().setWritablePath(given);
    EXPECT_EQ(FileOperation::getFilePath(1), dir_ + "/kestor_saveData.sav");
    EXPECT_EQ(FileOperation::getFilePath(2), dir_ + "/kestor_tempData.sav");
    // A number that is no slot gives the bare directory, without a file name or a closing slash.
    for (int other : {0, 3, -1}) EXPECT_EQ(FileOperation::getFilePath(other), dir_) << other;
  }
}

TEST_F(FileOperationTest, WrittenSlotsReadBackWhole) {
  const std::vector<char> one = {'s', 'l', 'o', 't', 1, 0, 2};
  const std::vector<char> two(100000, 'x');  // more than one read chunk
  ASSERT_TRUE(FileOperation::writeSlot(1, one.data(), one.size()));
  ASSERT_TRUE(FileOperation::writeSlot(2, two.data(), two.size()));
  EXPECT_EQ(FileOperation::readSlot(1), one);
  EXPECT_EQ(FileOperation::readSlot(2), two);
  EXPECT_TRUE(fs::is_regular_file(dir_ + "/kestor_saveData.sav"));
}

TEST_F(FileOperationTest, MissingEmptyAndUnusableSlots) {
  // Nothing and an empty vector mean different things: no usable file here, but a file of zero
  // bytes two lines on.
  EXPECT_EQ(FileOperation::readSlot(1), std::nullopt);
  writeRaw(dir_ + "/kestor_saveData.sav", "");
  EXPECT_EQ(FileOperation::readSlot(1), std::vector<char>());
  fs::create_directory(dir_ + "/kestor_tempData.sav");
  EXPECT_EQ(FileOperation::readSlot(2), std::nullopt);
  for (int other : {0, 3}) {
    EXPECT_EQ(FileOperation::readSlot(other), std::nullopt);
    EXPECT_FALSE(FileOperation::writeSlot(other, "x", 1));
  }
}

// What is in a slot's place decides what the loader does with it: only a refused read leaves the
// file alone; a named pipe is reported at once rather than waited on.
TEST_F(FileOperationTest, EachKindOfSlotReadIsTold) {
  using Status = engine::RegularFileRead::Status;
  const std::string one = dir_ + "/kestor_saveData.sav";
  EXPECT_EQ(FileOperation::readSlotFile(1).status, Status::Missing);
  ASSERT_EQ(mkfifo(one.c_str(), 0600), 0);
  EXPECT_EQ(FileOperation::readSlotFile(1).status, Status::NotRegular);
  fs::remove(one);
  writeRaw(one, "save");
  const engine::RegularFileRead ok = FileOperation::readSlotFile(1);
  EXPECT_EQ(ok.status, Status::Ok);
  EXPECT_EQ(ok.data, (std::vector<char>{'s', 'a', 'v', 'e'}));
  // The hook is asked with each path and returns an errno value, or 0 to let the read go on. It
  // must be cleared before the last check, which shows that the refused read left the file intact.
  engine::setReadErrorForTesting([one](const std::string& path) { return path == one ? EIO : 0; });
  const engine::RegularFileRead refused = FileOperation::readSlotFile(1);
  engine::setReadErrorForTesting(nullptr);
  EXPECT_EQ(refused.status, Status::Unreadable);
  EXPECT_EQ(refused.error, EIO);
  EXPECT_EQ(FileOperation::readSlot(1), (std::vector<char>{'s', 'a', 'v', 'e'}));
}

TEST_F(FileOperationTest, AnOversizedFileIsNoSaveFile) {
  writeRaw(dir_ + "/kestor_saveData.sav", "");
  // Growing the file fills it with zeros without writing them out here. The limit itself is
  // allowed: a file of exactly that size is read, and one byte more is refused.
  fs::resize_file(dir_ + "/kestor_saveData.sav", FileOperation::kMaxSlotFileSize);
  EXPECT_EQ(FileOperation::readSlot(1)->size(), FileOperation::kMaxSlotFileSize);
  fs::resize_file(dir_ + "/kestor_saveData.sav", FileOperation::kMaxSlotFileSize + 1);
  EXPECT_EQ(FileOperation::readSlot(1), std::nullopt);
}

TEST_F(FileOperationTest, AFailedWriteKeepsTheOldFile) {
  ASSERT_TRUE(FileOperation::writeSlot(1, "old", 3));
  for (auto step : {engine::Files::WriteStep::Open, engine::Files::WriteStep::Write,
                    engine::Files::WriteStep::Sync, engine::Files::WriteStep::Rename}) {
    // Fails exactly one step per round, so the old content must survive whichever step goes wrong.
    engine::Files::setWriteFaultForTesting([step](engine::Files::WriteStep s) { return s == step; });
    EXPECT_FALSE(FileOperation::writeSlot(1, "new content", 11));
    EXPECT_EQ(FileOperation::readSlot(1), (std::vector<char>{'o', 'l', 'd'}));
  }
  engine::Files::setWriteFaultForTesting(nullptr);
  // Counted after all four failures: the one entry is the slot itself.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
      << "no temporary file is left behind";
}

TEST_F(FileOperationTest, EncipheredSlotRoundTrip) {
  EnDeTool tool;
  tool.reset();
  tool.cryptkey("talvine_quest_kestor_save_vault");
  // 20 bytes, which enciphering fills up with 12 zeros to 32.
  const std::vector<char> plain = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0};
  char* enc = nullptr;
  const int n = tool.encodebinary(plain.data(), static_cast<unsigned>(plain.size()), enc);
  ASSERT_EQ(n, 32);
  ASSERT_TRUE(FileOperation::writeSlot(1, enc, static_cast<size_t>(n)));
  delete[] enc;

  const auto file = FileOperation::readSlot(1);
  ASSERT_TRUE(file);
  // The slot holds the enciphered bytes and nothing else, so the file's size is the length to
  // decipher.
  ASSERT_EQ(file->size(), 32u);
  char* dec = nullptr;
  ASSERT_EQ(tool.decodebinary(file->data(), static_cast<unsigned>(file->size()), dec), 32);
  std::vector<char> expected = plain;
  expected.resize(32, 0);
  EXPECT_EQ(std::vector<char>(dec, dec + 32), expected);
  delete[] dec;
}

}  // namespace
