/*
 * Builds the text of the progress line. statusLine reads the director and the UserData singleton
 * afresh on each call, while frameRateText only formats a reading its caller has taken. Neither
 * prints: the caller joins the two, which is why the rate text starts with a comma.
 */
#include "StatusLine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include "battle/BattleBoard.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "scene/BattleScene.h"

namespace host {

namespace {

// The class name of the scene's one layer, or of the scene itself, without its namespace
// ("BattleScene", "LoadingScene", "Scene").
std::string sceneName(const engine::Scene* scene) {
  if (!scene) return "none";
  const engine::Node* shown = scene;
  // With no child, or several, no single layer stands for the scene, so the scene's own class is
  // named.
  if (scene->getChildrenCount() == 1) shown = scene->getChildren().front();
  int status = 0;
  // typeid on the dereferenced node gives its runtime class. The demangled text is allocated with
  // malloc, hence the free below, which also accepts the null of a failed call.
  char* demangled = abi::__cxa_demangle(typeid(*shown).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : typeid(*shown).name();
  std::free(demangled);
  const auto colon = name.rfind("::");
  // The 2 skips the colons themselves: "engine::Scene" becomes "Scene".
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

std::string statusLine() {
  const double minutes = engine::Director::getInstance()->getElapsedTime() / 60.0;
  const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  const UserData* user = UserData::getInstance();
  // Outside a battle the count comes from the unit list's own flags. The board's count replaces it
  // only in scene mode 1 with a board present.
  long alive = std::count_if(user->unitList.begin(), user->unitList.end(), [](const UnitDataInfo& u) { return u.isAlive; });
  // In a battle the board knows who stands.
  if (const auto* screen = dynamic_cast<const BattleScene*>(user->getBattleScene()); screen && screen->board &&
                                                                                    screen->sceneMode == 1) {
    alive = screen->board->counts.aliveOwnCount;
  }
  // snprintf never writes past the buffer, so a longer line is cut at 255 characters.
  char line[256];
  std::snprintf(line, sizeof line, "[%.0f min] scene %s, stage %d-%d-%d, gold %s, units alive %ld/%zu", minutes,
                sceneName(scene).c_str(), user->currentState, user->currentStage, user->currentWave,
                DataManager::convertNumber(user->getGold()).c_str(), alive, user->unitList.size());
  return line;
}

std::string frameRateText(const engine::FrameMeter::Reading& reading) {
  if (reading.framesPerSecond <= 0.0) return ", no frames drawn";
  char text[96];
  std::snprintf(text, sizeof text, ", %.0f fps, %.1f ms CPU a frame", reading.framesPerSecond, reading.cpuMsPerFrame);
  return text;
}

}  // namespace host
