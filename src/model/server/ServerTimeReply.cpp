#include "model/server/ServerTimeReply.h"

#include <limits>

#include "engine/io/Json.h"
#include "engine/net/HttpResponse.h"
#include "engine/util/Clock.h"
#include "model/player/UserData.h"

namespace {

constexpr int kHttpOk = 200;

// The day stamps count from UserData::kTimeBase in 32 bits, and a stamp of 0 or less means "no day
// processed yet". A time whose local day begins at or before that base would be stored as such a
// stamp, and every later reply would then count as the first day again; a time beyond the 32 bits
// would be stored clamped, and every later reply would look like a new day.
bool fitsTimeStamp(int64_t t) {
  std::tm day = engine::Clock::toLocal(t);
  day.tm_hour = day.tm_min = day.tm_sec = 0;
  const auto midnight = engine::Clock::fromLocal(day);
  const int64_t stamp = t - UserData::kTimeBase;
  return midnight && *midnight > UserData::kTimeBase && stamp <= std::numeric_limits<int32_t>::max();
}

}  // namespace

std::optional<int64_t> serverTimeFromReply(const engine::HttpResponse* response) {
  if (!response || !response->isSucceeded() || response->getResponseCode() != kHttpOk) return std::nullopt;
  return serverTimeFromBody(response->getResponseDataString());
}

std::optional<int64_t> serverTimeFromBody(std::string_view body) {
  engine::json::Document doc;
  if (!engine::json::parse(body, doc) || !doc.IsObject()) return std::nullopt;
  if (engine::json::asInt(engine::json::member(doc, "error")) != 0) return std::nullopt;
  const auto msg = engine::json::asString(engine::json::member(doc, "msg"));
  if (!msg) return std::nullopt;
  const auto t = engine::Clock::parseLocal(*msg);
  if (!t || !fitsTimeStamp(*t)) return std::nullopt;
  return t;
}
