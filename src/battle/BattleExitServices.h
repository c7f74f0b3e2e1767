#pragma once
// What the battle board asks of the front end and the game-server client when a battle ends: the
// loading scene it fades to, and the ranked arena result it reports. The application installs the
// implementation once; without one the board makes neither call.
#include <string>

namespace engine {
class Scene;
}

class BattleExitServices {
 public:
  virtual ~BattleExitServices() = default;

  // A new loading scene, which builds the next main screen from the stored SceneMode.
  virtual engine::Scene* createLoadingScene() = 0;
  // The ranked arena result for the game server: won or lost against the opponent's nickname (as
  // shown, not yet encoded), with the player's record from before the battle. The game-server client
  // builds the request and handles its reply.
  virtual void reportArenaResult(bool won, const std::string& opponentNickname, int oldWin, int oldDefeat,
                                 int oldPoint) = 0;

  // The installed implementation, or null; install(nullptr) removes it. Not owned.
  static void install(BattleExitServices* services);
  static BattleExitServices* installed();
};
