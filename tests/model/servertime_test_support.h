#pragma once
// What the server-time tests share: the player state of a new game whose request waits on the
// test transport, replies built from a time text, local moments in the zone of the test, and a
// main screen that rebuilds its quests as the real one does.
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/util/Clock.h"
#include "model/player/BattleSceneServices.h"
#include "model/save/SaveFormat.h"
#include "model/server/ServerConfig.h"
#include "userdata_test_support.h"

namespace servertime_test {

inline std::string goodBody(const std::string& msg) { return R"({"error":0,"msg":")" + msg + "\"}"; }

// A reply that must change nothing, and why.
struct BadReply {
  int status;
  std::string body;
  const char* why;
};

// Every kind of reply that does not count: another status, a body that is not a JSON object, an
// "error" that is not the integer 0, a "msg" that is not exactly a time the day stamps can hold.
inline std::vector<BadReply> badReplies() {
  const std::string good = goodBody("2026-03-02 12:00:00");
  return {
      {500, good, "status 500"},
      {404, good, "status 404"},
      {201, good, "another success status"},
      {200, "", "empty body"},
      {200, "the time is 2026-03-02 12:00:00", "not JSON"},
      {200, good + " {}", "trailing text after the JSON"},
      {200, "[0, \"2026-03-02 12:00:00\"]", "an array"},
      {200, "\"2026-03-02 12:00:00\"", "a string"},
      {200, "0", "a number"},
      {200, R"({"msg":"2026-03-02 12:00:00"})", "error missing"},
      {200, R"({"error":"0","msg":"2026-03-02 12:00:00"})", "error a string"},
      {200, R"({"error":0.0,"msg":"2026-03-02 12:00:00"})", "error not an integer"},
      {200, R"({"error":false,"msg":"2026-03-02 12:00:00"})", "error a boolean"},
      {200, R"({"error":null,"msg":"2026-03-02 12:00:00"})", "error null"},
      {200, R"({"error":1,"msg":"2026-03-02 12:00:00"})", "error 1"},
      {200, R"({"error":-1,"msg":"2026-03-02 12:00:00"})", "error -1"},
      {200, R"({"error":0})", "msg missing"},
      {200, R"({"error":0,"msg":1772452800})", "msg a number"},
      {200, goodBody(""), "msg empty"},
      {200, goodBody("2026-03-02 12:00:00 "), "msg with trailing space"},
      {200, goodBody("2026-03-02 12:00:00x"), "msg with trailing text"},
      {200, goodBody("2026-03-02 12:00:00.000"), "msg with fractions"},
      {200, goodBody(" 2026-03-02 12:00:00"), "msg with leading space"},
      {200, goodBody("2026-03-02"), "msg without the time"},
      {200, goodBody("2026-3-2 12:00:00"), "msg without zero padding"},
      {200, goodBody("2026/03/02 12:00:00"), "msg with other separators"},
      {200, goodBody("2026-13-02 12:00:00"), "month 13"},
      {200, goodBody("2026-00-02 12:00:00"), "month 0"},
      {200, goodBody("2026-02-29 12:00:00"), "29 February of a common year"},
      {200, goodBody("2026-04-31 12:00:00"), "31 April"},
      {200, goodBody("2026-03-00 12:00:00"), "day 0"},
      {200, goodBody("2026-03-02 24:00:00"), "hour 24"},
      {200, goodBody("2026-03-02 12:60:00"), "minute 60"},
      {200, goodBody("2026-03-02 12:00:60"), "second 60"},
      {200, goodBody("2026-03-02 -1:00:00"), "a negative hour"},
      {200, goodBody("2099-01-01 00:00:00"), "beyond the 32-bit day stamps"},
      {200, goodBody("1900-01-01 00:00:00"), "before the 32-bit day stamps"},
      // Its day would be stored as a stamp of 0 or less, which means "no day yet".
      {200, goodBody("2016-07-31 23:59:59"), "the day before the stamps' base"},
      {200, goodBody("1970-01-01 00:00:00"), "the epoch"},
  };
}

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
