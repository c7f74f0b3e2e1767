#include "StatusLine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"

namespace host {

namespace {

// The scene's class name without its namespace ("BrandScene", "Scene").
std::string sceneName(const engine::Scene* scene) {
  if (!scene) return "none";
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(*scene).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : typeid(*scene).name();
  std::free(demangled);
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

std::string statusLine() {
  const double minutes = engine::Director::getInstance()->getElapsedTime() / 60.0;
  const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  const UserData* user = UserData::getInstance();
  const long alive = std::count_if(user->unitList.begin(), user->unitList.end(), [](const UnitDataInfo& u) { return u.isAlive; });
  char line[256];
  std::snprintf(line, sizeof line, "[%.0f min] scene %s, stage %d-%d-%d, gold %s, units alive %ld/%zu", minutes,
                sceneName(scene).c_str(), user->currentState, user->currentStage, user->currentWave,
                DataManager::convertNumber(user->getGold()).c_str(), alive, user->unitList.size());
  return line;
}

}  // namespace host
