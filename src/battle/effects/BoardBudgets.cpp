// The two budgets every visual effect of the board goes through: at most three effect sounds per
// 0.2 s, counted whether or not sound is on, and at most "maxParticleCount" particle systems alive.
#include <functional>
#include <set>
#include <string_view>

#include "battle/BattleBoard.h"
#include "engine/audio/Audio.h"
#include "engine/base/RefPtr.h"
#include "engine/effects/ParticleSystem.h"
#include "model/data/DataManager.h"

namespace {

// Every sound and emitter file the code names, each made into a string once: effects named by a
// literal come many times a second.
const std::string& keptName(const char* name) {
  static std::set<std::string, std::less<>> names;
  auto it = names.find(std::string_view(name));
  if (it == names.end()) it = names.emplace(name).first;
  return *it;
}

}  // namespace

void BattleBoard::soundEvent(float) { budgets.soundCount = 0; }

void BattleBoard::playEffectSound(const std::string& file) {
  if (budgets.soundCount < budgets.soundBudget && dataManager && dataManager->seOn) {
    engine::Audio::instance().playEffect(file, false, 1.f, 0.f, 1.f);
  }
  budgets.soundCount += 1;
}

void BattleBoard::playEffectSound(const char* file) { playEffectSound(keptName(file)); }

engine::ParticleSystem* BattleBoard::makeBudgetParticle(const char* plist, bool force) {
  return makeBudgetParticle(keptName(plist), force);
}

engine::ParticleSystem* BattleBoard::makeBudgetParticle(const std::string& plist, bool force) {
  if (!force && dataManager && budgets.particleCount >= dataManager->maxParticleCount) return nullptr;
  engine::ParticleSystem* system = engine::ParticleSystem::create(plist);
  if (system) budgets.particleCount += 1;
  return system;
}

void BattleBoard::stopParticle(engine::ParticleSystem* system) {
  if (!system) return;
  engine::RefPtr<engine::ParticleSystem> hold(system);
  system->stopSystem();
  system->setAutoRemoveOnFinish(true);
  system->removeFromParentAndCleanup(true);
  if (budgets.particleCount > 0) budgets.particleCount -= 1;
}

void BattleBoard::removeSpr(engine::Node* node) {
  if (!node) return;
  engine::RefPtr<engine::Node> hold(node);
  if (auto* system = dynamic_cast<engine::ParticleSystem*>(node->getChildByTag(kParticleChildTag))) {
    engine::RefPtr<engine::ParticleSystem> holdSystem(system);
    system->stopSystem();
    system->setAutoRemoveOnFinish(true);
    node->removeChild(system, true);
    if (budgets.particleCount > 0) budgets.particleCount -= 1;
  }
  node->stopAllActions();
  node->removeFromParentAndCleanup(true);
}
