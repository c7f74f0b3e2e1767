/*
 * Checks that the static NativeUtils calls reach the installed HostBridge unchanged, apart from
 * achievement steps, which are capped, and null texts, which become empty. A recording bridge
 * turns each call into a line of text in a log kept by the fixture, so a test compares whole
 * sequences at once. The fixture installs the bridge before each test and removes it afterwards.
 * One test removes it early to check the answers given without a host.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/host/NativeUtils.h"

namespace {

// Records what reaches the host, one line per call.
class RecordingHost : public HostBridge {
 public:
  explicit RecordingHost(std::vector<std::string>& log) : log_(log) {}
  // The comma operator logs first and then yields the answer, so a query leaves a line like any
  // other call.
  bool isSignedIn() override { return log("isSignedIn"), true; }
  void signIn() override { log("signIn"); }
  void submitScore(const std::string& id, int64_t score) override { log("submitScore " + id + " " + std::to_string(score)); }
  void unlockAchievement(const std::string& id) override { log("unlock " + id); }
  void stepAchievement(const std::string& id, int steps) override { log("step " + id + " " + std::to_string(steps)); }
  void showAchievements() override { log("showAchievements"); }
  void showLeaderboards() override { log("showLeaderboards"); }
  void showLeaderboard(const std::string& id) override { log("showLeaderboard " + id); }
  std::string getCountryCode() override { return log("country"), "jp"; }
  void sendEmail(const std::string& address) override { log("mail " + address); }
  void sendAdbrixRetention(const std::string& name) override { log("retention " + name); }

 private:
  void log(const std::string& line) { log_.push_back(line); }
  std::vector<std::string>& log_;
};

class NativeUtilsTest : public ::testing::Test {
 protected:
  // NativeUtils takes ownership of the bridge, which holds only a reference to the log.
  void SetUp() override { NativeUtils::setHostBridge(std::make_unique<RecordingHost>(calls)); }
  // Removing the bridge here ends its use of the log before the fixture destroys it.
  void TearDown() override { NativeUtils::setHostBridge(nullptr); }
  std::vector<std::string> calls;
};

TEST_F(NativeUtilsTest, EveryCallReachesTheHostAsGiven) {
  EXPECT_TRUE(NativeUtils::isSignedIn());
  NativeUtils::signIn();
  // The score is beyond 32 bits, so a narrowing on the way would change the logged number.
  NativeUtils::submitScore("damage", int64_t{5000000000});
  NativeUtils::unlockAchievement("stage");
  NativeUtils::showAchievements();
  NativeUtils::showLeaderboards();
  NativeUtils::showLeaderboard("dungeon");
  EXPECT_EQ(NativeUtils::getCountryCode(), "jp");
  NativeUtils::sendEmail("help@example.org");
  NativeUtils::sendAdbrixRetention("BattleStart");
  const std::vector<std::string> expected = {
      "isSignedIn",      "signIn",           "submitScore damage 5000000000", "unlock stage", "showAchievements",
      "showLeaderboards", "showLeaderboard dungeon", "country", "mail help@example.org", "retention BattleStart"};
  EXPECT_EQ(calls, expected);
}

TEST_F(NativeUtilsTest, StepsNeverExceedTheTarget) {
  // The arguments are id, steps and target: 250 of 100 goes out as 100.
  NativeUtils::stepAchievement("boxes", 250, 100);
  NativeUtils::stepAchievement("boxes", 7, 10);
  NativeUtils::stepAchievement("boxes", 10, 10);
  EXPECT_EQ(calls, (std::vector<std::string>{"step boxes 100", "step boxes 7", "step boxes 10"}));
}

TEST_F(NativeUtilsTest, ANullTextReachesTheHostEmpty) {
  NativeUtils::unlockAchievement(nullptr);
  NativeUtils::sendEmail(nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"unlock ", "mail "}));
}

TEST_F(NativeUtilsTest, WithoutAHostNothingHappensAndTheAnswersAreEmpty) {
  // This destroys the recording bridge, but the log belongs to the fixture and can still be read
  // below.
  NativeUtils::setHostBridge(nullptr);
  EXPECT_FALSE(NativeUtils::isSignedIn());
  EXPECT_EQ(NativeUtils::getCountryCode(), "");
  NativeUtils::signIn();
  NativeUtils::submitScore("damage", 1);
  NativeUtils::stepAchievement("boxes", 1, 2);
  NativeUtils::sendEmail("help@example.org");
  EXPECT_TRUE(calls.empty());
}

}  // namespace
