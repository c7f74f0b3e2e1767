/*
 * Builds rows of battle statistics and later fills them from the board. Each mode has a build
 * method that creates the rows with an index and kind, and a process method that reads those back
 * to decide what each row shows, so building must come first. The fills also need hostScene, which
 * init clears and the owner sets afterwards. Touches set the shared scroll state, and the
 * scheduled moveScreenUpdate coasts the list after a release.
 */
#include "menus/records/RecordListLayer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "battle/BattleBoard.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "menus/ListScroll.h"
#include "menus/RowParts.h"
#include "menus/detail/UnitDetailLayer.h"
#include "menus/records/RecordsScreen.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "model/units/Unit.h"

using engine::Vec2;

namespace {

constexpr float kStatisticTopY = -550.f;
constexpr float kRankingTopY = 430.f;
// The ranking list leaves its last 420 points of categories below the window's top.
constexpr float kRankingScrollSlack = 420.f;
// The records page has a fixed number of rows, so its scroll bound is fixed too, unlike the
// ranking's.
constexpr int kStatisticScroll = 570;
// The category number is added to this: category 1 is text 11031, category 12 is 11042.
constexpr int kFirstCategoryTitle = 11030;
constexpr int kSecondsText = 10116;
const engine::Color3B kCategoryColour(102, 255, 0);

// The statistic each ranking category ranks, categories 1 to 12 in order: kills, total damage,
// current damage per second, healing, damage taken, critical hits, experience, ether spent, ether
// gained, coins from kills, deaths, resurrections.
constexpr std::array<int, RecordListLayer::kCategories> kCategoryStatistics = {1, 5, 3, 6, 7, 8, 9, 11, 12, 13, 14, 10};

// Rank colours: gold, silver, bronze, and the dark bar of every other rank and of a statistic of 0.
const engine::Color3B kGold(251, 209, 0);
const engine::Color3B kSilver(220, 220, 220);
const engine::Color3B kBronze(202, 121, 50);
const engine::Color3B kDark(50, 50, 50);

// Expects a rank counted from 1; 0 or anything above 3 gets the dark colour.
engine::Color3B rankColour(int rank) {
  switch (rank) {
    case 1:
      return kGold;
    case 2:
      return kSilver;
    case 3:
      return kBronze;
    default:
      return kDark;
  }
}

}  // namespace

RecordListLayer::~RecordListLayer() {
  removeAllChildren();
  recordRows.clear();
  categoryTitles.clear();
}

bool RecordListLayer::init() {
  if (!DetailPage::init()) return false;
  dataManager = DataManager::getInstance();
  userData = UserData::getInstance();
  // Until the owner sets the scene, both process methods return without touching a row.
  hostScene = nullptr;
  scrollVelocity = 0;
  scrollState = 0;
  clickDistance = 0;
  recordRows.clear();
  categoryTitles.clear();
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(rows::kSheet);
  maxScroll = kInitialMaxScroll;
  schedule([this](float dt) { moveScreenUpdate(dt); }, 0.f, "recordListScroll");
  return true;
}

// Categories count from 1, the array from 0: category 2 reads entry 1, statistic 5. Outside 1 to
// 12 the answer is 0.
int RecordListLayer::categoryStatistic(int category) {
  if (category < 1 || category > kCategories) return 0;
  return kCategoryStatistics[static_cast<size_t>(category - 1)];
}

std::string RecordListLayer::rankText(int rank) {
  const char* suffix = "th";
  if (rank == 1) suffix = "st";
  if (rank == 2) suffix = "nd";
  if (rank == 3) suffix = "rd";
  char text[24];
  std::snprintf(text, sizeof text, "%d%s", rank, suffix);
  return text;
}

// Largest value first. The comparison must stay strict, since the sort requires that equal values
// compare false both ways.
bool RecordListLayer::sortAnalyticsInfo(const RankAnalyticsInfo& a, const RankAnalyticsInfo& b) {
  return a.value > b.value;
}

// --- the records page ---

void RecordListLayer::reloardRecordObjList() {
  rowCount = kStatisticRows;
  maxScroll = kStatisticScroll;
  rowTopY = kStatisticTopY;
  for (int i = 0; i < kStatisticRows; ++i) {
    auto* row = engine::create<RecordMenuObj>();
    if (!row) continue;
    // The index counts from 0 while statistics count from 1; processRecordObjWork adds the 1 back.
    row->addRecordObj(i, RecordMenuObj::kStatisticRow);
    row->setPosition(0, rowTopY - kStatisticRowStep * static_cast<float>(i));
    addChild(row, 100 - i);
    recordRows.pushBack(row);
  }
}

void RecordListLayer::processRecordObjWork(Unit* unit) {
  // Besides the board, this page needs a host with a detail panel; the ranking does not.
  if (!unit || !hostScene || !hostScene->shownBoard() || !hostScene->shownDetailPanel()) return;
  BattleBoard* board = hostScene->shownBoard();
  for (RecordMenuObj* row : recordRows) {
    if (row->rowKind != RecordMenuObj::kStatisticRow) continue;
    const int statistic = row->recordIndex + 1;
    const double value = unit->getAnalyticsValue(statistic);
    std::string valueText = DataManager::convertNumber(value);
    // Only this statistic gets the seconds text after its number.
    if (statistic == kSecondsStatistic) valueText += rows::text(kSecondsText);
    const int rank = board->getRankAnalytics(statistic, unit);
    // A value of 0 earns no rank: the row shows "-" on a dark bar even if the board ranks the unit
    // first.
    const bool counted = value > 0;
    const engine::Color3B colour = counted ? rankColour(rank) : kDark;
    if (row->valueLabel) row->valueLabel->setString(valueText);
    if (row->rankLabel) {
      row->rankLabel->setString(counted ? rankText(rank) : "-");
      row->rankLabel->setColor(colour);
    }
    if (row->rowBar) row->rowBar->setColor(colour);
  }
}

// Refills the page for the unit the panel shows now; with no unit shown, processRecordObjWork
// returns at once.
void RecordListLayer::unitStatsChanged() {
  if (owner) processRecordObjWork(owner->shownUnit());
}

// --- the ranking list ---

void RecordListLayer::reloardRankRecordObjList() {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(rows::kSheet);
  rowCount = kCategories;
  categoryTitles.clear();
  rowTopY = kRankingTopY;
  // 12 x 340 - 420 = 3660.
  maxScroll = static_cast<int>(static_cast<float>(rowCount) * kCategoryStep - kRankingScrollSlack);
  for (int c = 1; c <= kCategories; ++c) {
    // Category 1 starts at 430, category 2 at 90. The three places hang 95, 190 and 285 below
    // their bar, inside the 340 step.
    const float y = rowTopY - static_cast<float>(c - 1) * kCategoryStep;
    if (engine::Sprite* bar = rows::sprite("rank_totalBar.png")) {
      bar->setPosition(0, y);
      addChild(bar, 101 - c);
      if (engine::Label* title = rows::label(rows::text(kFirstCategoryTitle + c), rows::kTextFont, 18, kCategoryColour,
                                             true)) {
        title->setAnchorPoint(Vec2(0, 0));
        title->setPosition(34, 2);
        bar->addChild(title, 2);
        // The tag keeps the category, so changeLocalString can find the title's text again.
        title->setTag(c);
        categoryTitles.pushBack(title);
      }
    }
    for (int place = 1; place <= kPlaces; ++place) {
      auto* row = engine::create<RecordMenuObj>();
      if (!row) continue;
      // Category and place share one number: category 12, place 3 is 123, split again by / 10 and
      // % 10. This holds while places stay below 10.
      row->addRecordObj(10 * c + place, RecordMenuObj::kRankingRow);
      row->setPosition(0, y - kPlaceStep * static_cast<float>(place));
      addChild(row, 101 - c);
      recordRows.pushBack(row);
    }
  }
}

void RecordListLayer::processRankRecordObjWork() {
  // The ranking needs only the board: an arena battle, which has no detail panel, ranks its units
  // too.
  if (!hostScene || !hostScene->shownBoard()) return;
  BattleBoard* board = hostScene->shownBoard();
  // Collected once for all rows, skipping board indexes that have no unit.
  std::vector<Unit*> ranked;
  const int count = board->getUnitCount();
  for (int n = 0; n < count; ++n) {
    if (Unit* unit = board->getUnitFromIndex(n)) ranked.push_back(unit);
  }
  for (RecordMenuObj* row : recordRows) {
    if (row->rowKind != RecordMenuObj::kRankingRow) continue;
    const int category = row->recordIndex / 10;
    const int place = row->recordIndex % 10;
    const int statistic = categoryStatistic(category);
    std::vector<RankAnalyticsInfo> entries;
    entries.reserve(ranked.size());
    for (Unit* unit : ranked) entries.push_back({unit->getAnalyticsValue(statistic), unit});
    // Each row sorts its own list. Units with equal values keep their board order, so the three
    // rows of a category agree on the order and tied units do not appear twice.
    std::stable_sort(entries.begin(), entries.end(), sortAnalyticsInfo);
    const size_t at = static_cast<size_t>(place - 1);
    // Places beyond the number of units, or with a value of 0, stay empty: with two units, place 3
    // has none.
    if (place >= 1 && at < entries.size() && entries[at].value != 0) {
      row->updateUnitInfo(entries[at].unit, entries[at].value);
    } else {
      // Emptied explicitly, because the row may still show a unit from the last fill.
      row->updateUnitInfo(nullptr, 0);
    }
  }
}

void RecordListLayer::changeLocalString() {
  for (engine::Label* title : categoryTitles) title->setString(rows::text(kFirstCategoryTitle + title->getTag()));
  // Passed to rows of both kinds; ranking rows ignore it.
  for (RecordMenuObj* row : recordRows) row->changeLocalString();
}

// --- scrolling ---

bool RecordListLayer::touchBeganCheck(Vec2 point) {
  if (dataManager->gamePaused) return false;
  touchPoint = point;
  return true;
}

bool RecordListLayer::touchMoveCheck(Vec2 delta) {
  if (dataManager->gamePaused) return false;
  // The drag updates scrollVelocity, which the coast starts from, and clickDistance; when it
  // returns true the scroll sound plays.
  if (list_scroll::drag(*this, delta.y, static_cast<float>(maxScroll), dataManager->designSize.height, scrollVelocity,
                        clickDistance)) {
    rows::playEffect(kScrollSound);
  }
  return true;
}

bool RecordListLayer::touchEndCheck(Vec2 point) {
  if (dataManager->gamePaused) return false;
  touchPoint = point;
  scrollState = 2;
  return true;
}

void RecordListLayer::moveScreenUpdate(float dt) {
  // Runs every frame, but moves the list only between a release and the end of its coast.
  if (scrollState != 2) return;
  if (list_scroll::coastFrame(*this, scrollVelocity, static_cast<float>(maxScroll), dt)) scrollState = 0;
}
