// The server-time client: the request, the reply and the day change it drives.
#include <cstdio>
#include <limits>

#include "engine/net/HttpClient.h"
#include "engine/util/Clock.h"
#include "model/player/BattleSceneServices.h"
#include "model/server/LocalCalendar.h"
#include "model/server/ServerConfig.h"
#include "model/server/ServerTimeReply.h"
#include "model/units/UnitNumbers.h"
#include "model/player/UserData.h"

namespace {

constexpr int32_t kMaxFreeBoxes = 99;
constexpr int32_t kFreeBoxesPerDay = 2;

bool isKeptInQuery(unsigned char c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  switch (c) {
    case '@':
    case '\\':
    case '-':
    case '.':
    case '/':
    case '_':
    case ':':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string UserData::qURLencode(const char* text) {
  std::string encoded;
  for (const char* p = text; p && *p; ++p) {
    // The byte is made unsigned first: a negative char would widen to eight hex digits in snprintf
    // and lose its value when cut to the four-byte buffer. A two-byte é comes out as %c3%a9.
    const auto c = static_cast<unsigned char>(*p);
    if (isKeptInQuery(c)) {
      encoded += static_cast<char>(c);
    } else {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02x", c);
      encoded += escape;
    }
  }
  return encoded;
}

std::optional<int64_t> UserData::string_to_time_t(const std::string& text) { return engine::Clock::parseLocal(text); }

// The values {"a b", "7"} give name0=a%20b&name1=7. Escaping also covers & and =, so a value
// cannot split the query, while the name goes into the URL as it stands.
void UserData::HttpSend(const char* name, const std::vector<std::string>& values, int tag) {
  std::string url = ServerConfig::instance().timeServer() + name + "?";
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) url += '&';
    url += "name" + std::to_string(i) + "=" + qURLencode(values[i].c_str());
  }
  auto* request = engine::HttpRequest::create();
  request->setRequestType(engine::HttpRequest::Type::GET);
  request->setUrl(std::move(url));
  request->setTag(std::to_string(tag));
  // The callback may run after this object is gone. The weak token expires with replyToken_, so a
  // late reply is dropped instead of reaching a dead self.
  request->setResponseCallback(
      [token = std::weak_ptr<bool>(replyToken_), self = this, tag](engine::HttpClient*, engine::HttpResponse* response) {
        if (token.lock()) self->onHttpSendResponse(tag, response);
      });
  engine::HttpClient::getInstance()->send(request);
}

void UserData::onHttpSendResponse(int tag, const engine::HttpResponse* response) {
  if (tag != kServerTimeTag) return;
  if (auto serverTime = serverTimeFromReply(response)) applyServerTime(*serverTime);
}

void UserData::applyServerTime(int64_t serverTime) {
  serverTimeReceived = true;
  const int64_t date = getChargeLastDate();
  getCurrentLocaltime();
  checkUnitConditionLife(serverTime);
  const std::tm day = engine::Clock::toLocal(serverTime);
  // Without a known local time the difference would be the whole server timestamp, so the old
  // offset is kept.
  if (lastLocalTime != 0) serverTimeOffset = saturateToInt32(static_cast<double>(serverTime - lastLocalTime));

  if (date <= 0) {
    // The first day ever: a new game already holds its one free box.
    newDayFlag = true;
    dailyBoxGain = 1;
    newDayRandomQuestList();
    setChargeLastDate(&day);
    saveGame(1);
  } else {
    serverWeekday = day.tm_wday;
    // Calendar days, so that the short and long days of a daylight-saving change count once each.
    const int64_t days = localDaysBetween(date, serverTime);
    // Zero or negative days, as from a second reply on the same day, grant nothing and leave the
    // stored date alone.
    if (days >= 1) {
      newDayRandomQuestList();
      const int64_t gain = kFreeBoxesPerDay * days;
      // The sum is 64-bit, so a long absence cannot overflow it. With 95 boxes and 3 days gone the
      // gain is 6; 101 passes 99, so the branch below grants the 4 that still fit.
      if (openboxCount + gain <= kMaxFreeBoxes) {
        dailyBoxGain = static_cast<int32_t>(gain);
        addOpenboxCount(dailyBoxGain);
      } else if (const int32_t room = kMaxFreeBoxes - openboxCount; room > 0) {
        dailyBoxGain = room;
        addOpenboxCount(room);
      }
      setChargeLastDate(&day);
      newDayFlag = true;
      saveGame(1);
    }
  }
  if (BattleSceneServices* scene = getBattleScene()) scene->setRemainTime();
}

// Answers true once for a given charge date: the first call stores the date, and later calls match
// it and return false. newDayFlag itself is left set.
bool UserData::consumeNewDayQuestReload() {
  if (!newDayFlag || questReloadDate_ == chargeLastDate) return false;
  questReloadDate_ = chargeLastDate;
  return true;
}
