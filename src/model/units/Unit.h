#pragma once
// One fighter on the battle board and the live holder of one unit's lasting state. Its fields are
// public: the board, the main screen, the menus and the dialogs read and write them directly.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"
#include "engine/sheets/Animation.h"
#include "engine/sheets/Sprite.h"
#include "engine/text/Label.h"
#include "model/items/Item.h"
#include "model/player/Records.h"
#include "model/units/SkillInfo.h"

class BuffObj;

class Unit : public engine::Node {
 public:
  // Bounds that level-ups and bonus growth keep.
  static constexpr int32_t kMaxLevel = 99999999;
  static constexpr float kMaxBonusHp = 20000000.f;
  static constexpr float kMaxBonusOther = 3000000.f;
  // Hit points and attack each level adds to a player unit's class stats.
  static constexpr double kPlayerHpPerLevel = 28.75;
  static constexpr double kPlayerAttackPerLevel = 1.875;
  static constexpr int32_t kBasicAttack = 70000;
  static constexpr size_t kMaxDpsSamples = 21;
  // The font of the numbers a unit shows (tower hit points, death-call count).
  static constexpr const char* kNumberFont = "fonts/TrebuchetMSBoldItalic.ttf";
  static constexpr float kNumberFontSize = 16.f;

  // --- stats ---
  double hp = 0;
  double bossPhaseHp = 0;
  double maxHp = 0;
  double baseMaxHp = 0;
  double attack = 1.0;
  double baseAttack = 1.0;
  double classValue = 0;
  double shieldPoints = 0;
  std::array<int32_t, 4> defence{};       // sword, staff, bow, bomb
  std::array<float, 10> bonusStats{};     // hit points, attack x4, defence x4, critical
  std::array<float, 10> growthRates{};    // same order

  // --- identity and combat set-up ---
  int32_t currentSide = 0;  // 1 the player's, 2 the enemy's
  int32_t homeSide = 0;
  int32_t unitId = 0;
  int32_t classId = 0;
  int32_t level = 0;
  int32_t attackRange = 1;
  int32_t speed = 8;
  int32_t critical = 1;  // chance in steps of 1/3000
  int32_t classRank = 2;
  int32_t facing = -1;
  int32_t moveFacing = -1;
  int32_t animDirection = 0;
  int32_t reviveCountdown = 0;
  int32_t baseSpeed = 8;
  int32_t starCount = 1;
  int32_t bossPhase = 1;
  int32_t actionCode = 0;
  int32_t equipKind = 0;
  int32_t attackKind = 0;
  int32_t actionState = 0;
  int32_t controlState = 0;
  int32_t decisionState = 1;
  int32_t repeatKind = 0;
  int32_t repeatCount = 0;
  int32_t skillCapacity = 80;
  int32_t grade = 0;
  int32_t conditionLife = 10;
  int32_t conditionState = 0;
  int32_t conditionTimer = 600;
  std::array<int32_t, 25> classLevels{};  // index class id - 1
  int32_t rebirthCount = 0;
  int32_t classChangeCount = 0;
  int32_t sortIndex = 0;

  // --- experience and battle statistics ---
  double exp = 0;
  double maxExp = 100.0;
  double totalDamage = 0;
  double recentDamage = 0;
  double dps = 0;
  double bestDps = 0;
  double battleKills = 0;
  double totalKills = 0;
  double totalExp = 0;
  double healingDone = 0;
  double damageTaken = 0;
  double criticalHits = 0;
  double resurrections = 0;
  double etherGained = 0;
  double etherSpent = 0;
  double coinsEarned = 0;
  double deaths = 0;
  double secondsInBattle = 0;
  std::vector<double> dpsSamples;  // oldest first
  double orbValue = 0;
  double crystalValue = 0;

  // --- flags, counters and timers ---
  bool flipX = false;
  bool buffIconsChanged = false;
  bool isBoss = false;
  bool isHasted = false;
  bool showReviveEffect = false;
  bool deathHandled = false;  // the death has been processed; cleared on revival
  bool justRevived = false;   // set on revival; the unit's face card clears it
  int32_t pendingLevelUps = 0;
  float chargeTimer = 30.0f;
  float moveFrameDelay = 0.1f;

  // --- skills ---
  SkillInfo* currentSkill = nullptr;  // an entry of battleMacro; cleared when the macro is rebuilt
  std::vector<std::unique_ptr<SkillInfo>> battleMacro;  // sorted by skillCost, highest first
  std::vector<int32_t> classSkills;
  std::vector<int32_t> learnedSkills;
  std::vector<int32_t> inheritedSkills;
  std::vector<int32_t> activeSkills;
  std::vector<int32_t> passiveSkills;

  // --- node state and display ---
  bool isSimple = true;
  bool isTimed = false;
  bool isSummoned = false;
  bool isAlive = true;
  bool isHidden = false;
  bool isTransformed = false;
  bool canAct = true;
  bool isOnBoard = false;
  bool isJoined = false;
  bool reservedFlag = false;
  float spriteScale = 1.0f;
  float searchDistance = 0;
  float yOffset = 0;
  std::array<float, 4> skillFrameDelays{0.064f, 0.064f, 0.064f, 0.064f};
  engine::Label* deathCallLabel = nullptr;  // children of the unit, like the sprites below
  engine::Label* towerHpLabel = nullptr;
  std::string unitKey;
  std::string className;
  std::string customName;
  std::string sheetPlistName;

  // --- animations, one per direction block 0 to 4; each held by the unit ---
  using AnimationBlocks = std::array<engine::RefPtr<engine::Animation>, 5>;
  AnimationBlocks idleAnimations;  // blocks 1 and 3 only
  AnimationBlocks moveAnimations;
  AnimationBlocks attackAnimations;
  AnimationBlocks damageAnimations;
  AnimationBlocks dieAnimations;
  AnimationBlocks chargeAnimations;
  AnimationBlocks throwAnimations;
  std::array<AnimationBlocks, 4> skillAnimations;
  engine::RefPtr<engine::Animation> standAnimation;
  engine::RefPtr<engine::Animation> faceAnimation;
  AnimationBlocks conditionAnimations;  // condition pictures 1 to 5

  // --- equipment, sprites and links ---
  std::array<engine::RefPtr<Item>, 6> equipment;  // head, body, weapon, three accessories
  // The display parts are children of the unit; the node tree owns them.
  engine::Sprite* bodySprite = nullptr;
  engine::Sprite* shadowSprite = nullptr;
  engine::Sprite* hpBarSprite = nullptr;
  engine::Sprite* hpBarBackSprite = nullptr;
  engine::Sprite* iceSprite = nullptr;
  engine::Sprite* statusEffectSprite = nullptr;
  engine::WeakRef<Unit> target;
  engine::WeakRef<Unit> lastAttacker;
  engine::RefPtr<Unit> companion;
  engine::WeakRef<Unit> ownerUnit;
  std::vector<engine::RefPtr<Unit>> inRangeTargets;
  std::vector<BuffObj*> buffs;          // in order of arrival; each retained
  std::vector<BuffObj*> buffsToRemove;  // ended since the last frame; each retained once more
  engine::Vec2 goalPoint;

  Unit();
  // Removes the display parts, then releases what resetThisUnit releases.
  ~Unit() override;

  // The defaults of a new unit: the basic attack learned and inherited.
  bool init() override;

  // Counts the changes a board's target-search grid depends on: a unit moved, a status arrived,
  // a passive was learned, or a board's unit list changed (its owner calls noteSearchChange).
  static uint64_t searchStamp() { return searchStamp_; }
  static void noteSearchChange() { ++searchStamp_; }
  using engine::Node::setPosition;
  void setPosition(const engine::Vec2& p) override;
  // A fighter of a class, or a preview for menus and dialogs when `simple`.
  bool init(int classId, int side, int unitId, engine::Vec2 position, int level, bool simple);
  // A castle tower of a side, with its spinning cube and hit point text.
  bool initTowerUnit(int side, engine::Vec2 position, double hitPoints);
  // A mine on the enemy side: 93 orbs, 94 crystals.
  bool initResourceUnit(int classId, engine::Vec2 position, double hitPoints);
  // The guard of every battle access: a real class, placed and joined, with a real id. Inline: the
  // board's target searches ask it of every fighter for every fighter.
  bool isExistUnit() const { return classId >= 1 && classId <= 1000 && isOnBoard && isJoined && unitId >= 0; }
  // Copies a stored record into a unit already built for its class, level and id. Hit points, life
  // and statuses stay: the board restores those.
  void setUnitDataInfo(const UnitDataInfo& record);
  // Lets go of the companion, animations, area targets, statuses and worn items. Harmless twice.
  void resetThisUnit();

  // --- look: sheets, animations, poses, marks ---
  void addSpriteFramePlist();
  void setInitAnimation();
  void setInitSkillAnimation(int slot, int frames);
  void setInitSkillExRunnig(int set, int frames);
  void setInitSkillExReturn(int set, int frames);
  // The holy knight's jump (false) or the shadow knight's, which adds its slash (true).
  void setInitSkillExJump(bool variant);
  void playIdleAni();
  void playStandAni();
  void playStartAni(engine::Vec2 facePoint);
  // Turns the unit toward a point; returns the new animDirection.
  int setDirection(engine::Vec2 facePoint);
  void setBossUnitScale(float scale);
  void setOriginalColor();
  void updateHpBar();
  void addDeathcallLabel();
  void removeDeathcallLabel();

  // --- class table ---
  // Identity and combat set-up of classId; a class without a row changes nothing.
  void setClassAttribute();
  // Base stats and growth of classId scaled by the grade; empties passiveSkills.
  void resetParam();
  // The class key in sprite names; "soldier" for classes without one (57 included).
  static std::string getUnitClassName(int classId);
  // The display name of a player class (text 30000 + class id).
  static std::string getUnitInfoName(int classId);
  // The class rank of a player class; 2 for any other id.
  static int getUnitRatio(int classId);
  // The star count of a player class; 1 for any other id.
  static int getUnitStartCount(int classId);
  // The picture of a UnitGrade; empty for any other value.
  static std::string getRankImageName(int grade);

  // --- stats, levels and worth ---
  void setUnitBattleStat(bool keepHp);
  void addParamFromItem(Item* item);
  double getCurrentMaxExp() const;
  static double getLevelUpgadeCost(int level, int classRank, int count);
  void setLevelUp(int count);
  int setExpValue(double amount);
  int getCurrentClassLevel() const;
  double getExpPerDamage(double damage) const;
  double getExpForAllUnit(int count) const;
  double getAttackDamageValue(int skillId);
  double getMagicDamageValue() const;
  int getSpeedValue();
  void setUnitConditionState();
  void recoveryConditionLife();
  void setDamage(double damage);
  void setDpsDamageValue(double damage);
  double getCurDpsValue(int window);
  double getAnalyticsValue(int statisticId) const;
  void processExchangeOrbValue();
  void processExchangeCrystalValue();
  void processRebirthEvent();

  // --- skills and battle macro ---
  static std::string getSkillName(int skillId);
  static std::string getSkillExplain(int skillId);
  static std::string getPassiveName(int passiveId);
  static std::string getPassiveExplain(int passiveId);
  static bool sortBattleMacroList(const SkillInfo* a, const SkillInfo* b);
  static bool sortSkillIndex(int a, int b);
  // Orders the macro by skillCost, highest first, keeping entries of equal cost in their order.
  void sortBattleMacro();
  bool isPassiveCheck(int passiveId) const;
  SkillInfo* getSkillInfoFromSkillIndex(int skillId) const;
  // Empties the macro; the chosen action goes with it, so the unit chooses again.
  void clearBattleMacroList();
  bool isContainsBattleMacro(int skillId) const;
  void checkClassOnlySkill(SkillInfo* entry) const;
  // Appends a new, disabled entry for the skill and returns it.
  SkillInfo* addBattleMacroEntry(int skillId);
  void saveActiveSkillList();
  void setResetMacro();
  void setBestMacro();
  int getEquipItemCount() const;

  // --- unit cards, drawn from the shared random engine ---
  static int getRandomUnitIndex(int minStars);
  static int getRandomRankIndex();

 private:
  // Appends a disabled entry for each id the macro lacks, each checked against the class.
  void appendMacroEntries(const std::vector<int32_t>& ids, bool inherited);
  // Switches on the entries activeSkills names, unless the class locks them.
  void enableActiveEntries();
  // Empties both status lists, giving back the reference each entry holds.
  void releaseStatuses();

  // Classes of the player, whose class levels, names and growth the tables keep.
  static bool isPlayerClass(int classId) { return classId >= 1 && classId <= 25; }
  // Experience worth of this unit, shared by the two experience routines.
  double experienceWorth() const;
  void applyStatPassives();

  static inline uint64_t searchStamp_ = 0;  // main thread only, like the rest of the board
};
