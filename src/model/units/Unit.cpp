/*
 * Creates, moves and tears down a unit.
 */
#include "model/units/Unit.h"

Unit::Unit() = default;

Unit::~Unit() {
  removeAllChildren();
  deathCallLabel = nullptr;  // gone with the children
  resetThisUnit();
}

void Unit::setPosition(const engine::Vec2& p) {
  // Must run before the base call, which overwrites the old position being compared.
  if (p.x != getPositionX() || p.y != getPositionY()) noteSearchChange();
  Node::setPosition(p);
}

bool Unit::init() {
  if (!Node::init()) return false;
  learnedSkills = {kBasicAttack};
  inheritedSkills = {kBasicAttack};
  return true;
}

