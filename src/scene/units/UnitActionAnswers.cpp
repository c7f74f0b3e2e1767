// The unit actions' answers, filled in with the unit actions.
#include "scene/BattleScene.h"

void BattleScene::pop_rebirthCallback(engine::Ref*) {}
void BattleScene::pop_dischargeCallback(engine::Ref*) {}
void BattleScene::showLearnSkillPop(int) {}
