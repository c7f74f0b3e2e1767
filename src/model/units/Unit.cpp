#include "model/units/Unit.h"

Unit::Unit() = default;

Unit::~Unit() {
  removeAllChildren();
  deathCallLabel = nullptr;  // gone with the children
  resetThisUnit();
}

bool Unit::init() {
  if (!Node::init()) return false;
  learnedSkills = {kBasicAttack};
  inheritedSkills = {kBasicAttack};
  return true;
}

