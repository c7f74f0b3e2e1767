#include "battle_world.h"

#include <algorithm>

#include "battle/BoardSceneServices.h"
#include "engine/audio/HeadlessAudio.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/effects/ParticleConfigCache.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/sheets/TextureCache.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/TestHttpTransport.h"
#include "engine/util/CRandom.h"
#include "engine/util/Clock.h"
#include "engine/util/Random.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "model/units/UnitClassTable.h"

namespace bench {

namespace {

constexpr float kFrame = 1.f / 60.f;

// What the fight needs of the main screen and nothing more: the per-frame ether clamp, experience
// through the unit's own level code, ether balls credited at once, the touch wait.
class MinimalScene : public BoardSceneServices {
 public:
  // Null until the BattleWorld constructor has made the board, so the methods that reach through
  // it check first.
  BattleBoard* board = nullptr;
  bool isBattleEndHold() const override { return false; }
  void setWaveLabel(const std::string&) override {}
  void setEnemyCountLabel(const std::string&) override {}
  void setBattleTimeLabel(const std::string&) override {}
  float getOwnJoinPoints() const override { return own; }
  void setOwnJoinPoints(float p) override { own = p; }
  float getEnemyJoinPoints() const override { return enemy; }
  void setEnemyJoinPoints(float p) override { enemy = p; }
  void addMiningSumUi(bool, double) override {}
  void setInventoryChanged() override {}
  bool isTabContentsShown() const override { return false; }
  bool isOptionPaused() const override { return false; }
  // Units that are missing, dead or not joined get nothing. The amount is doubled before the
  // unit's level code sees it, so 50 arrives as 100, and the message appears only when that code
  // reports at least one level gained.
  void giveExpForUnit(Unit* unit, double exp) override {
    if (!unit || !unit->isExistUnit() || !unit->isAlive || !unit->isJoined) return;
    const int levelUps = unit->setExpValue(exp * 2);
    if (levelUps > 0 && board) board->showLevelUpMessage(unit, levelUps);
  }
  void giveExpForGlobalSkillHaveUnits(int, double) override {}
  // Each eligible unit gets the full amount rather than a share, and the doubling applies here
  // too: 10 given to all means 20 for each.
  void giveExpForAllUnits(double exp) override {
    if (!board) return;
    for (int i = 0; i < board->getUnitCount(); ++i) giveExpForUnit(board->getUnitFromIndex(i), exp);
  }
  void updateQuestGoalValue(int, double) override {}
  void updateAlarmIcon(int, int) override {}
  void reloadGlobalSkillIconList() override {}
  void reloadGlobalSkillIconList_enemy() override {}
  void saveAllGlobalSkillCastTime() override {}
  void resetAllGlobalSkillCastTime() override {}
  void showBattleMessage(const std::string&, const std::string&) override {}
  void showBattleMessageOnce(const std::string&, const std::string&) override {}
  void showBattleStartBar() override {}
  // No label is drawn; moving the board into its waiting state is the whole effect.
  void showTouchWaitLabel() override {
    if (board) board->battleState = kBattleArenaWaitTouch;
  }
  // The sum may pass the capacity here; ClampHook cuts it back when its update runs.
  void drawEtherBall(engine::Vec2, int amount) override {
    if (board) board->ether.etherPool += amount;
  }
  void updateUnitFaceInfo() override {}
  void updateUnitConditionInfo(Unit*) override {}
  float own = 0, enemy = 0;
};

// A node in the running scene, so the director's frame step drives it. With a capacity of 100, a
// pool of 95 that receives 10 stands at 105 until this update brings it to 100.
class ClampHook : public engine::Node {
 public:
  using engine::Node::init;
  bool init(MinimalScene* scene) {
    scene_ = scene;
    scheduleUpdate();
    return engine::Node::init();
  }
  void update(float) override {
    if (BattleBoard* b = scene_->board) b->ether.etherPool = std::min(b->ether.etherPool, b->ether.etherCapacity);
  }

 private:
  MinimalScene* scene_ = nullptr;
};

}  // namespace

// Holds what must outlive the director: the board and ClampHook keep raw pointers to the scene in
// here, and the members are destroyed only after the BattleWorld destructor's body has run.
struct BattleWorld::Impl {
  engine::testing::TempDir data;
  engine::testing::TestHttpTransport http;
  MinimalScene scene;
  std::vector<std::string> savedPaths;
};

BattleWorld::BattleWorld(const Options& options) : impl_(std::make_unique<Impl>()) {
  using namespace engine;
  Director::destroyInstance();
  SpriteFrameCache::destroyInstance();
  TextureCache::destroyInstance();
  ParticleConfigCache::destroyInstance();
  Files::instance().setWritablePath(impl_->data.path());
  impl_->savedPaths = Files::instance().getSearchPaths();
  Files::instance().setSearchPaths({KESTOR_SOURCE_DIR "/assets", KESTOR_GENERATED_ASSETS});
  Settings::instance().load(impl_->data.path());
  Clock::setFixedTime(1772452800);
  // Silent audio that keeps no record, as a headless run has: a benchmark reads none of it.
  Audio::setInstance(std::make_unique<HeadlessAudio>());
  impl_->http.install();
  // Both generators are seeded before the player state and roster are made, so random draws during
  // that setup repeat for the same seed as well.
  Random::seed(options.seed);
  CRandom::srand(options.seed);

  UserData::releaseInstance();
  DataManager::destroyInstance();
  DataManager* dm = DataManager::getInstance();
  dm->isLowEffect = options.lowEffect;
  dm->battleSpeed = options.battleSpeed;
  dm->BattleType = options.battleType;
  UserData* ud = UserData::getInstance();
  ud->SceneMode = 1;
  ud->currentState = options.state;
  ud->currentStage = options.stage;
  ud->currentWave = 1;
  if (options.richLevel > 0) {
    ud->unitList.clear();
    for (int classId = 1; classId <= 25; ++classId) {
      UnitDataInfo r = record(classId, options.richLevel);
      // With joined at 8, classes 1 to 8 join and 9 to 25 do not; with 0 nobody joins.
      r.isJoined = classId <= options.joined;
      ud->unitList.push_back(r);
    }
  }

  Director* director = Director::getInstance();
  Scene* root = Scene::create();
  director->runWithScene(root);
  root->addChild(engine::create<ClampHook>(&impl_->scene));
  board_ = engine::create<BattleBoard>();
  board_->battleScene = &impl_->scene;
  // Linked both ways before any unit is added, so a call the board makes to its screen while units
  // join already finds the board.
  impl_->scene.board = board_;
  root->addChild(board_);
  for (const UnitDataInfo& r : ud->unitList) board_->addJoinUnit(r, 1, true, false);
  step();
}

// The board leaves the scene while the director still exists, and the search paths come back last,
// once the singletons are gone.
BattleWorld::~BattleWorld() {
  using namespace engine;
  if (board_) board_->removeFromParent();
  Director::destroyInstance();
  UserData::releaseInstance();
  DataManager::destroyInstance();
  SpriteFrameCache::destroyInstance();
  TextureCache::destroyInstance();
  ParticleConfigCache::destroyInstance();
  impl_->http.uninstall();
  Files::instance().setSearchPaths(impl_->savedPaths);
}

void BattleWorld::step() { engine::Director::getInstance()->stepFrame(kFrame); }

UnitDataInfo BattleWorld::record(int classId, int level) const {
  UnitDataInfo r = UserData::getInstance()->getNewUnitDataInfo(classId, 3, "bench");
  r.level = level;
  if (const UnitClassIdentity* identity = findClassIdentity(classId)) {
    for (int32_t skill : identity->classSkills) {
      // A zero ends the skill list early: 7, 9, 0, 0 adds two skills. A class with no identity
      // entry adds none.
      if (skill == 0) break;
      r.classSkills.push_back(skill);
      r.learnedSkills.push_back(skill);
    }
  }
  // Copied after the loop, so the class skills just learned are active too.
  r.activeSkills = r.learnedSkills;
  return r;
}

}  // namespace bench
