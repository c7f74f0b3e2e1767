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
  // One game-server request: a POST of the JSON text body to address + path, answered later to the
  // client's reply handler with the tag.
  virtual void httpPost(const std::string& address, const std::string& path, const std::string& body,
                        const std::string& tag) = 0;
  // Free text percent-encoded for a request body.
  virtual std::string urlEncode(const std::string& text) = 0;

  // The installed implementation, or null; install(nullptr) removes it. Not owned.
  static void install(BattleExitServices* services);
  static BattleExitServices* installed();
};
