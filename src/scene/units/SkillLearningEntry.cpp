// The skills page's learn button opens the skill learning dialog in the main slot; its price
// buttons buy, a tap anywhere else cancels.
#include "popups/PopupLayer.h"
#include "scene/BattleScene.h"

void BattleScene::showLearnSkillPop(int skillId) {
  removePop();
  showMainPopup(PopupLayer::showLearnSkillPop(
      skillId, [this](engine::Ref* s) { pop_skillLearnFromCrystal(s); },
      [this](engine::Ref* s) { pop_skillLearnFromOrbs(s); }, [this](engine::Ref* s) { pop_cancelCallback(s); }));
}
