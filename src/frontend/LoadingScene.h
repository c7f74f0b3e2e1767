#pragma once
// The scene between every change of the main screen: a loading caption with a random tip, or before
// an arena battle the versus face with both players' plates; 1.5 s after it is built it lets go of
// the art nothing uses any more and fades to the next screen, which the builder the application
// installs makes (the main screen); without one it stays, so the front end is built and tested before
// the main screen exists.
#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class DataManager;
class UserData;

namespace engine {
class ParticleSystem;
class Sprite;
}  // namespace engine

class LoadingScene : public engine::LayerColor {
 public:
  static constexpr float SHOW_SECONDS = 1.5f;
  static constexpr float FADE_SECONDS = 0.5f;
  static constexpr int FRIENDLY_MATCH = 1;
  // The tips are texts FIRST_TIP_TEXT + 1 .. FIRST_TIP_TEXT + TIP_COUNT.
  static constexpr int FIRST_TIP_TEXT = 13000;
  static constexpr int TIP_COUNT = 19;

  static engine::Scene* createScene();
  // The builder of the screen every loading scene fades to; install(nullptr) removes it.
  using NextScreen = engine::Scene* (*)();
  static void installNextScreen(NextScreen builder);
  ~LoadingScene() override;
  using engine::LayerColor::init;
  bool init() override;
  void nextScene(float dt);

  // "Rank. <n>", or "Unranked" for ranking 0.
  static std::string rankText(int ranking);
  // The frame of a player's flag. A country code from the game server is only a name: it is used
  // when it is two lowercase letters whose flag frame is loaded, and the Korean flag stands in
  // for anything else.
  static std::string flagFrameName(const std::string& countryCode);

 private:
  void buildLoadingFace();
  void buildVersusFace();
  // A name plate: rank, flag and nickname on the plate sprite; null without the plate frame.
  engine::Sprite* buildPlate(int ranking, const std::string& nickname, const std::string& countryCode);

  DataManager* dataManager = nullptr;
  UserData* userData = nullptr;
  engine::ParticleSystem* titleParticles = nullptr;  // a child of this layer
};
