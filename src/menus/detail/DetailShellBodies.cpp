// Bodies still to come.
#include "menus/detail/UnitDetailLayer.h"

// Gives UnitDetailLayer a set of bodies that do no work: the update, callback and effect methods
// return at once, and the others return a constant. None of them reads or changes the panel's
// state, so the order of calls makes no difference here.
void UnitDetailLayer::updateUnitStatus(TapMenuObj*) {}
void UnitDetailLayer::updateUnitStatusArena(Unit*, int) {}
void UnitDetailLayer::updateUnitStatusFromUnit(Unit*) {}
void UnitDetailLayer::updateUnitStat() {}
void UnitDetailLayer::updateUnitCondiiton() {}
void UnitDetailLayer::updateUnitExp() {}
void UnitDetailLayer::updateLevelUpcost() {}
void UnitDetailLayer::changeLocalString() {}
// The result is 0 per cent whatever the defence.
int UnitDetailLayer::defencePercent(int) { return 0; }
void UnitDetailLayer::downTapCallback(engine::Ref*) {}
void UnitDetailLayer::closeCallback(engine::Ref*) {}
void UnitDetailLayer::nameCallback(engine::Ref*) {}
void UnitDetailLayer::nextUnitCallback(engine::Ref*) {}
void UnitDetailLayer::levelUpCallback(engine::Ref*) {}
void UnitDetailLayer::rebirthCallback(engine::Ref*) {}
void UnitDetailLayer::dischargeCallback(engine::Ref*) {}
void UnitDetailLayer::pop_unitNameOKCallback(engine::Ref*) {}
void UnitDetailLayer::pop_unitNameCancelCallback(engine::Ref*) {}
void UnitDetailLayer::showLevelUpEffect() {}
void UnitDetailLayer::showEffectParticle(engine::Vec2) {}
// The three touch checks answer true for any point, without testing the panel's bounds.
bool UnitDetailLayer::touchBeganCheck(engine::Vec2) { return true; }
bool UnitDetailLayer::touchMoveCheck(engine::Vec2, engine::Vec2) { return true; }
bool UnitDetailLayer::touchEndCheck(engine::Vec2) { return true; }
