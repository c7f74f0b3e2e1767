// Save slots the system refuses: a slot that cannot be read is never renamed or written over, and
// a save that cannot be written says so, once per reason, while the game goes on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/io/Settings.h"
#include "engine/testing/Unprivileged.h"
#include "userdata_test_support.h"

namespace {

namespace fs = std::filesystem;
using engine::Files;

constexpr const char* kNoUser = "running as root and there is no unprivileged user to run the case as";

class SaveRefusedTest : public userdata_test::UserDataTest {
 protected:
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dataDir())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Makes the slot's reads fail with the error.
  static void refuseReading(int slot, int error) {
    engine::setReadErrorForTesting([path = slotPath(slot), error](const std::string& p) { return p == path ? error : 0; });
  }
  // The player state's start, as the game makes it, with what it printed.
  static std::string startCapturingStderr() {
    ::testing::internal::CaptureStderr();
    UserData::getInstance();
    return ::testing::internal::GetCapturedStderr();
  }
  // What the slots and the directory hold before the start.
  void expectUntouched(const std::vector<char>& slot1, const std::vector<std::string>& names) {
    EXPECT_EQ(slotBytes(1), slot1);
    EXPECT_EQ(entries(), names);
  }
};

TEST_F(SaveRefusedTest, AnUnreadableSlotIsLeftAloneAndNothingIsWritten) {
  struct Case {
    int unreadable;
    bool slot1Present;
  };
  for (const Case& c : {Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.unreadable);
    for (const auto& e : fs::directory_iterator(dataDir())) fs::remove_all(e.path());
    {
      UserData u;
      u.setGold(321.0);
      ASSERT_TRUE(u.saveGame(2));
      ASSERT_TRUE(u.saveGame(1));
    }
    if (!c.slot1Present) fs::remove(slotPath(1));
    engine::Settings::instance().load(dataDir());
    const std::vector<char> slot1 = c.slot1Present ? slotBytes(1) : std::vector<char>();
    const std::vector<char> slot2 = slotBytes(2);
    const std::vector<std::string> before = entries();

    UserData::releaseInstance();
    refuseReading(c.unreadable, EACCES);
    const std::string said = startCapturingStderr();
    const std::string reason = slotPath(c.unreadable) + " could not be read: " + std::strerror(EACCES);
    EXPECT_NE(said.find(reason), std::string::npos) << said;
    UserData* u = UserData::getInstance();
    EXPECT_EQ(u->unreadableSave(), reason);
    // Nothing renamed, nothing written, and no later save may replace the file either.
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(u->saveGame(1));
    EXPECT_FALSE(u->saveGame(2));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("saves are held because " + reason), std::string::npos);
    engine::setReadErrorForTesting(nullptr);
    EXPECT_EQ(entries(), before);
    if (c.slot1Present) {
      EXPECT_EQ(slotBytes(1), slot1);
    }
    EXPECT_EQ(slotBytes(2), slot2);
    UserData::releaseInstance();
  }
}

TEST_F(SaveRefusedTest, AnUnreadableSlot2IsNotReadWhileSlot1IsUsable) {
  {
    UserData u;
    u.setGold(5.0);
    ASSERT_TRUE(u.saveGame(2));
    u.setGold(6.0);
    ASSERT_TRUE(u.saveGame(1));
  }
  refuseReading(2, EIO);
  UserData* u = UserData::getInstance();
  EXPECT_EQ(u->getGold(), 6.0);
  EXPECT_EQ(u->unreadableSave(), "");
  EXPECT_TRUE(u->saveGame(1));
}

TEST_F(SaveRefusedTest, AChmodUnreadableSlotIsLeftAlone) {
  const bool ran = engine::testing::runUnprivileged({dataDir(), assetDir()}, [&] {
    {
      UserData u;
      ASSERT_TRUE(u.saveGame(1));
    }
    const std::vector<char> slot1 = slotBytes(1);
    const std::vector<std::string> before = entries();
    ASSERT_EQ(chmod(slotPath(1).c_str(), 0), 0);
    const std::string said = startCapturingStderr();
    chmod(slotPath(1).c_str(), 0600);
    EXPECT_NE(said.find(std::strerror(EACCES)), std::string::npos) << said;
    expectUntouched(slot1, before);
  });
  if (!ran) GTEST_SKIP() << kNoUser;
}

// A failed save names the file and the reason; the same reason again is not repeated, whichever
// slot failed, another reason is, and so is the first one once a save has succeeded in between.
TEST_F(SaveRefusedTest, AFailedSaveIsReportedOncePerReason) {
  UserData u;
  const std::string slot1 = slotPath(1);
  const std::string slot2 = slotPath(2);
  int error = 0;
  Files::setWriteErrorForTesting([&](Files::WriteStep step, const std::string& path) {
    return step == Files::WriteStep::Open && (path == slot1 || path == slot2) ? error : 0;
  });
  struct Step {
    int slot;
    int error;
    bool saved;
    const char* said;  // "" for nothing
  };
  const std::string readOnly = "could not save " + slot1 + ": " + std::strerror(EROFS) + "; the game goes on";
  const std::string full = "could not save " + slot1 + ": " + std::strerror(ENOSPC) + "; the game goes on";
  const std::string full2 = "could not save " + slot2 + ": " + std::strerror(ENOSPC) + "; the game goes on";
  const Step steps[] = {
      {1, EROFS, false, readOnly.c_str()}, {1, EROFS, false, ""}, {1, ENOSPC, false, full.c_str()},
      {2, ENOSPC, false, ""},              {1, ENOSPC, false, ""}, {1, 0, true, ""},
      {2, ENOSPC, false, full2.c_str()},   {1, ENOSPC, false, ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(&s - steps));
    error = s.error;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(u.saveGame(s.slot), s.saved);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, *s.said ? "kestor: " + std::string(s.said) + "\n" : "");
  }
}

TEST_F(SaveRefusedTest, ASaveIntoAReadOnlyDirectoryIsReported) {
  const bool ran = engine::testing::runUnprivileged({dataDir(), assetDir()}, [&] {
    UserData u;
    ASSERT_EQ(chmod(dataDir().c_str(), 0500), 0);
    ::testing::internal::CaptureStderr();
    const bool saved = u.saveGame(1);
    const std::string said = ::testing::internal::GetCapturedStderr();
    chmod(dataDir().c_str(), 0700);
    EXPECT_FALSE(saved);
    EXPECT_NE(said.find("could not save " + slotPath(1) + ": " + std::strerror(EACCES)), std::string::npos) << said;
  });
  if (!ran) GTEST_SKIP() << kNoUser;
}

}  // namespace
