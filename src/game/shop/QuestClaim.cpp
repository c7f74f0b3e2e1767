/*
 * Pays out a completed quest and carries the result to the live board. The reward lands in the
 * player state first, and the board then copies its new tower or ether value from there, so the
 * order matters. Board and battle scene may each be null; the payment and the counter don't depend
 * on them.
 */
#include "game/shop/QuestClaim.h"

#include "battle/BattleBoard.h"
#include "model/host/HostConfig.h"
#include "model/host/NativeUtils.h"
#include "model/player/BattleSceneServices.h"
#include "model/player/UserData.h"
#include "model/quests/QuestInfo.h"
#include "model/quests/QuestTable.h"
#include "model/units/Unit.h"

namespace game {

namespace {

constexpr int kKindNormal = 0;
constexpr int kKindDaily = 1;
constexpr int kGoalStage = 2;

}  // namespace

bool paysQuestReward(const QuestInfo& quest) { return quest.questKind == kKindNormal || quest.questKind == kKindDaily; }

bool canClaimQuestReward(const QuestInfo& quest) { return paysQuestReward(quest) && quest.isComplete; }

QuestClaim claimQuestReward(UserData& user, QuestInfo& quest, BattleBoard* board) {
  QuestClaim claim;
  if (!canClaimQuestReward(quest)) {
    claim.refusal = Refusal::kNotClaimable;
    return claim;
  }
  // Copied before getRewardProcess, which can move the quest on to another reward; the code below
  // tests the copy for the same reason.
  claim.rewardKind = quest.rewardKind;
  claim.rewardAmount = quest.rewardAmount;
  claim.rewardText = quest.rewardText;
  quest.getRewardProcess();
  if (board) {
    if (claim.rewardKind == QuestRewardKind::TOWER_HIT_POINTS) {
      if (Unit* tower = board->ownTower.get()) {
        tower->maxHp = user.towerHitPoints;
        // The tower is also healed to its new maximum, whatever damage it had taken.
        tower->hp = user.towerHitPoints;
        tower->updateHpBar();
      }
    } else if (claim.rewardKind == QuestRewardKind::ETHER_CAPACITY) {
      board->ether.etherCapacity = user.baseEtherCapacity;
    }
  }
  BattleSceneServices* screen = user.getBattleScene();
  if (claim.rewardKind == QuestRewardKind::TOWER_HIT_POINTS && screen) {
    screen->updateQuestGoalValue(kGoalStage, user.getMapStageIndex());
  }
  // Raised first, so the achievements count this claim too.
  ++user.questsRewarded;
  NativeUtils::stepAchievement(host::config::achievement::QUEST_REWARDS_10, user.questsRewarded, 10);
  NativeUtils::stepAchievement(host::config::achievement::QUEST_REWARDS_100, user.questsRewarded, 100);
  NativeUtils::stepAchievement(host::config::achievement::QUEST_REWARDS_1000, user.questsRewarded, 1000);
  return claim;
}

}  // namespace game
