// The arena records from the game server's replies: list entries read by position, the opponent by
// member name, and the two snapshot texts every player uploads (rank_data: greeting and country code;
// save_data: the unit line-up), read back in the order the player state writes them.
#include <optional>

#include "arena/ArenaScene.h"
#include "arena/OpponentUnitCheck.h"
#include "arena/ReplyValues.h"
#include "arena/SnapshotValues.h"
#include "popups/TextEntryLimits.h"

namespace {

// Where a rank_data text without a greeting goes on: the ranking and history entries stop, the
// comment and opponent decoders still look for a country code.
enum class NoGreeting { Stop, ReadCountry };

// Sets the greeting and the country code that the text carries; one that runs past the end of the text
// is not set, and nothing after it is read.
void decodeRankData(const std::string& text, std::string& greeting, std::string& countryCode, NoGreeting noGreeting) {
  const std::vector<int32_t> values = snapshotValues(text);
  SnapshotReader reader(values);
  if (values.front() >= 1) {
    const std::optional<std::string> read = reader.text();
    if (!read) return;
    greeting = text_entry::cutText(*read, text_entry::kDefaultTextLength);
  } else {
    if (noGreeting == NoGreeting::Stop) return;
    reader.next();
  }
  const size_t countAt = reader.position();
  if (countAt >= values.size() || values[countAt] < 1) return;
  if (const std::optional<std::string> read = reader.text()) countryCode = *read;
}

ItemDataInfo readItem(SnapshotReader& r, bool& complete) {
  // The snapshot's own order, which is not the record's.
  ItemDataInfo item;
  int32_t* const fields[] = {&item.part,       &item.grade,      &item.itemCode,   &item.equipKind, &item.reqLevel,
                             &item.attack,     &item.defence[0], &item.defence[1], &item.defence[2],
                             &item.defence[3], &item.hp,         &item.critical,   &item.speed,     &item.passiveId};
  for (int32_t* field : fields) {
    const std::optional<int32_t> v = r.next();
    if (!v) {
      complete = false;
      return item;
    }
    *field = *v;
  }
  return item;
}

// One unit record in the writer's order; nothing when the values end inside it.
std::optional<UnitDataInfo> readUnit(SnapshotReader& r) {
  UnitDataInfo unit;
  unit.isAlive = true;
  unit.conditionLife = 10;
  for (int32_t* field : {&unit.classId, &unit.level, &unit.grade, &unit.unitId, &unit.rebirthCount,
                         &unit.classChangeCount}) {
    const std::optional<int32_t> v = r.next();
    if (!v) return std::nullopt;
    *field = *v;
  }
  const std::optional<int32_t> exp = r.next();
  if (!exp) return std::nullopt;
  unit.exp = *exp;
  for (float& stat : unit.bonusStats) {
    const std::optional<int32_t> hundredths = r.next();
    if (!hundredths) return std::nullopt;
    stat = static_cast<float>(*hundredths / 100.0);
  }
  for (int32_t& level : unit.classLevels) {
    const std::optional<int32_t> v = r.next();
    if (!v) return std::nullopt;
    level = *v;
  }
  for (auto* ids : {&unit.classSkills, &unit.learnedSkills, &unit.inheritedSkills, &unit.activeSkills,
                    &unit.passiveSkills}) {
    std::optional<std::vector<int32_t>> list = r.list();
    if (!list) return std::nullopt;
    *ids = std::move(*list);
  }
  for (ItemDataInfo& slot : unit.equipment) {
    bool complete = true;
    slot = readItem(r, complete);
    if (!complete) return std::nullopt;
    if (slot.part == 0) slot = ItemDataInfo{};
  }
  std::optional<std::string> name = r.text();
  if (!name) return std::nullopt;
  unit.customName = std::move(*name);
  return unit;
}

void decodeUnits(const std::string& text, std::vector<UnitDataInfo>& units) {
  units.clear();
  const std::vector<int32_t> values = snapshotValues(text);
  SnapshotReader reader(values);
  const int32_t count = *reader.next();
  for (int32_t i = 0; i < count && units.size() < kMaxOpponentUnits; ++i) {
    std::optional<UnitDataInfo> unit = readUnit(reader);
    if (!unit) return;  // cut off: the records completed so far stay
    if (checkOpponentUnit(*unit)) units.push_back(std::move(*unit));
  }
}

}  // namespace

void ArenaScene::updateArenaSimpleUserInfo(ArenaSimpleUserInfo& entry, const engine::json::Value& element) {
  entry.selected = false;
  entry.ranking = replyNumber(element, 0);
  entry.nickname = replyText(element, 1);
  entry.win = replyNumber(element, 2);
  entry.defeat = replyNumber(element, 3);
  entry.point = replyNumber(element, 4);
  entry.commentCount = replyNumber(element, 5);
  entry.reportCount = replyNumber(element, 6);
  decodeRankData(replyText(element, 7), entry.greeting, entry.countryCode, NoGreeting::Stop);
}

void ArenaScene::updateArenaHistoryUserInfo(ArenaSimpleUserInfo& entry, const engine::json::Value& element) {
  entry.selected = false;
  entry.nickname = replyText(element, 0);
  entry.subText = replyText(element, 1);
  entry.winFlag = replyNumber(element, 2);
  entry.point = replyNumber(element, 3);
  entry.ranking = replyNumber(element, 5);
  decodeRankData(replyText(element, 6), entry.greeting, entry.countryCode, NoGreeting::Stop);
}

void ArenaScene::updateArenaCommentUserInfo(ArenaCommentUserInfo& entry, const engine::json::Value& element) {
  entry.selected = false;
  entry.nickname = replyText(element, 0);
  entry.subText = replyText(element, 1);
  entry.comment = text_entry::cutText(replyText(element, 2), text_entry::kDefaultTextLength);
  decodeRankData(replyText(element, 3), entry.greeting, entry.countryCode, NoGreeting::ReadCountry);
}

void ArenaScene::updateArenaEnemyUserInfo(ArenaEnemyUnitInfo* opponent, const engine::json::Value& reply) {
  if (!opponent) return;
  opponent->nickname = replyMember(reply, "nickname");
  opponent->ranking = replyMemberNumber(reply, "ranking");
  opponent->win = replyMemberNumber(reply, "win");
  opponent->defeat = replyMemberNumber(reply, "defeat");
  opponent->point = replyMemberNumber(reply, "point");
  opponent->commentCount = replyMemberNumber(reply, "comment_count");
  opponent->reportCount = replyMemberNumber(reply, "report_count");
  decodeRankData(replyMember(reply, "rank_data"), opponent->greeting, opponent->countryCode, NoGreeting::ReadCountry);
  decodeUnits(replyMember(reply, "save_data"), opponent->units);
}

void ArenaScene::updateArenaSimpleUserInfo(ArenaSimpleUserInfo& entry, const ArenaEnemyUnitInfo* opponent) {
  if (!opponent) return;
  entry.ranking = opponent->ranking;
  entry.nickname = opponent->nickname;
  entry.win = opponent->win;
  entry.defeat = opponent->defeat;
  entry.point = opponent->point;
  entry.commentCount = opponent->commentCount;
  entry.reportCount = opponent->reportCount;
  entry.greeting = opponent->greeting;
  entry.countryCode = opponent->countryCode;
  entry.selected = false;
}
