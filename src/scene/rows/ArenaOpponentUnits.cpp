// The arena lobby's opponent units; until the lobby shows an opponent there is none.
#include "scene/BattleScene.h"

const std::vector<Unit*>* BattleScene::opponentUnitList() const { return nullptr; }
