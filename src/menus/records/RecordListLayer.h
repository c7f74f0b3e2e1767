#pragma once
// The battle statistics lists, in one of two modes, each built once by its owner:
// - the records page of the unit detail panel (tab 14): the seventeen statistics of the shown unit,
//   each with its rank among the player's units on the board;
// - the ranking list of the battle record panel: twelve categories, each with the three player units
//   with the largest value of its statistic.
// Both take their values from the board when they are refilled and scroll by finger with the tab
// lists' scroll rule; no row answers taps.
#include <string>

#include "engine/base/RefVector.h"
#include "engine/text/Label.h"
#include "menus/detail/DetailPage.h"
#include "menus/records/RecordMenuObj.h"

class RecordsScreen;
class DataManager;
class Unit;
class UserData;

// One entry of a ranking: a unit and its value of the ranked statistic.
struct RankAnalyticsInfo {
  double value = 0;
  Unit* unit = nullptr;  // not owned
};

class RecordListLayer : public DetailPage {
 public:
  static constexpr int kStatisticRows = 17;
  static constexpr int kCategories = 12;
  static constexpr int kPlaces = 3;
  static constexpr float kStatisticRowStep = 50.f;
  static constexpr float kCategoryStep = 340.f;
  static constexpr float kPlaceStep = 95.f;
  static constexpr int kInitialMaxScroll = 2800;
  static constexpr const char* kScrollSound = "sound/se_click2.wav";
  // The statistic shown in seconds.
  static constexpr int kSecondsStatistic = 15;

  ~RecordListLayer() override;
  using DetailPage::init;
  bool init() override;

  // Builds the records page (17 statistic rows).
  void reloardRecordObjList();
  // Fills the records page for the unit: values and ranks among the player's units on the board.
  void processRecordObjWork(Unit* unit);
  // Builds the ranking list (12 categories of three places).
  void reloardRankRecordObjList();
  // Fills the ranking from the player's units on the board as they are now.
  void processRankRecordObjWork();
  static bool sortAnalyticsInfo(const RankAnalyticsInfo& a, const RankAnalyticsInfo& b);
  // The statistic a category (1-12) ranks.
  static int categoryStatistic(int category);
  // "1st", "2nd", "3rd", "4th" ...: the rank with its suffix ("th" also for 21, 22 and 23).
  static std::string rankText(int rank);
  // The category titles and the statistic rows' titles in the current language.
  void changeLocalString() override;

  void moveScreenUpdate(float dt);
  // Ends a coast or a drag where the list stands.
  void stopScrolling() {
    scrollState = 0;
    scrollVelocity = 0;
  }
  bool touchBeganCheck(engine::Vec2 point);
  bool touchMoveCheck(engine::Vec2 delta);
  bool touchEndCheck(engine::Vec2 point);

  // As the records page of the detail panel.
  void unitStatsChanged() override;
  bool pageTouchBegan(engine::Vec2 location) override { return touchBeganCheck(location); }
  bool pageTouchMoved(engine::Vec2 delta, engine::Vec2) override { return touchMoveCheck(delta); }
  bool pageTouchEnded(engine::Vec2 location) override { return touchEndCheck(location); }

  RecordsScreen* hostScene = nullptr;
  engine::RefVector<RecordMenuObj> recordRows;
  engine::RefVector<engine::Label> categoryTitles;
  int rowCount = 0;
  float rowTopY = 0;
  int maxScroll = kInitialMaxScroll;
  float scrollVelocity = 0;
  int scrollState = 0;  // 0 idle, 2 coasting
  float clickDistance = 0;
  engine::Vec2 touchPoint;

 private:
  DataManager* dataManager = nullptr;
  UserData* userData = nullptr;
};
