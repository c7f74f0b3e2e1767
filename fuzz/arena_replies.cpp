// The arena's decoders on arbitrary input: parsed as a reply, the input goes through all four of them
// as a list element and as an opponent reply; taken as text, it is the opponent's rank_data and
// save_data. Nothing may read out of bounds, and every decoded text is valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "arena/ArenaScene.h"
#include "arena/OpponentUnitCheck.h"
#include "engine/io/Json.h"
#include "engine/util/Utf.h"

namespace {

void requireValidUtf8(const std::string& text) {
  if (engine::utf::toUtf8(engine::utf::toUtf32(text)) != text) std::abort();
}

void requireSound(const ArenaEnemyUnitInfo& opponent) {
  if (opponent.units.size() > kMaxOpponentUnits) std::abort();
  requireValidUtf8(opponent.greeting);
  requireValidUtf8(opponent.countryCode);
  for (const UnitDataInfo& unit : opponent.units) {
    if (unit.classId < 1 || unit.classId > 25 || unit.grade < 0 || unit.grade > 5) std::abort();
    requireValidUtf8(unit.customName);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);

  engine::json::Document reply;
  if (engine::json::parse(input, reply)) {
    ArenaSimpleUserInfo ranking, history;
    ArenaCommentUserInfo comment;
    ArenaScene::updateArenaSimpleUserInfo(ranking, reply);
    ArenaScene::updateArenaHistoryUserInfo(history, reply);
    ArenaScene::updateArenaCommentUserInfo(comment, reply);
    for (const std::string* text : {&ranking.greeting, &ranking.countryCode, &history.greeting, &comment.greeting,
                                    &comment.countryCode}) {
      requireValidUtf8(*text);
    }
    ArenaEnemyUnitInfo opponent;
    ArenaScene::updateArenaEnemyUserInfo(&opponent, reply);
    requireSound(opponent);
  }

  engine::json::Document snapshot;
  snapshot.SetObject();
  auto& allocator = snapshot.GetAllocator();
  snapshot.AddMember("rank_data", engine::json::Value(input.data(), static_cast<rapidjson::SizeType>(input.size()), allocator), allocator);
  snapshot.AddMember("save_data", engine::json::Value(input.data(), static_cast<rapidjson::SizeType>(input.size()), allocator), allocator);
  ArenaEnemyUnitInfo opponent;
  ArenaScene::updateArenaEnemyUserInfo(&opponent, snapshot);
  requireSound(opponent);
  return 0;
}
