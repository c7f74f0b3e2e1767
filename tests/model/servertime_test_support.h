#pragma once
// What the server-time tests share: the player state of a new game whose request waits on the
// test transport, replies built from a time text, local moments in the zone of the test, and a
// main screen that rebuilds its quests as the real one does.
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/util/Clock.h"
#include "model/BattleSceneServices.h"
#include "model/SaveFormat.h"
#include "model/ServerConfig.h"
#include "userdata_test_support.h"

namespace servertime_test {

inline std::string goodBody(const std::string& msg) { return R"({"error":0,"msg":")" + msg + "\"}"; }

// The moment of a local calendar time in the current zone.
inline int64_t local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  return *engine::Clock::fromLocal(fields);
}

// The main screen's side of the day: counts its countdown restarts and, once per processed day,
// rebuilds its quests with a fresh draw and saves.
class FakeMainScreen : public BattleSceneServices {
 public:
  explicit FakeMainScreen(UserData& user) : user_(user) {}
  void setRemainTime() override {
    ++remainTimeCalls;
    if (user_.consumeNewDayQuestReload()) {
      ++questReloads;
      user_.newDayRandomQuestList(1000 + questReloads);
      user_.saveGame(1);
    }
  }
  void updateQuestGoalValue(int, double) override {}

  int remainTimeCalls = 0;
  int questReloads = 0;

 private:
  UserData& user_;
};

class ServerTimeTest : public userdata_test::UserDataTest {
 protected:
  void SetUp() override {
    UserDataTest::SetUp();
    // The default host, whatever the environment of the test run names.
    unsetenv(ServerConfig::TIME_SERVER_ENV);
    ServerConfig::reset();
    user = UserData::getInstance();  // a new game: its load asked for the time once
  }
  void TearDown() override {
    if (user) user->setBattleScene(nullptr);
    ServerConfig::reset();
    UserDataTest::TearDown();
  }

  // Answers the oldest waiting time request (sending one when none waits) and runs the frame
  // that delivers the reply.
  void reply(int status, const std::string& body) {
    if (!http.pendingWithTag("4")) user->HttpSend("time", {}, UserData::kServerTimeTag);
    ASSERT_TRUE(http.answer(http.pendingWithTag("4"), status, body));
    frames(1);
  }
  void replyTime(const std::string& msg) { reply(200, goodBody(msg)); }
  void replyTime(int64_t moment) { replyTime(engine::Clock::formatLocal(moment)); }

  // The player state as slot 1 holds it.
  SaveContent saved() const {
    const auto values = decipherSaveFile(slotBytes(1));
    return values ? decodeSaveContent(*values).value_or(SaveContent{}) : SaveContent{};
  }

  UserData* user = nullptr;
};

}  // namespace servertime_test
