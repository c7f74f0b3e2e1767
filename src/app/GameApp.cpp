#include "app/GameApp.h"

#include <cmath>

#include "app/BattleExits.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/io/Settings.h"
#include "engine/platform/Device.h"
#include "engine/sheets/Texture2D.h"
#include "engine/util/CRandom.h"
#include "engine/util/Clock.h"
#include "frontend/BrandScene.h"
#include "frontend/LoadingScene.h"
#include "frontend/tutorial/TutorialLayer.h"
#include "model/data/BattleTypes.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "scene/BattleScene.h"

namespace {
int startState = 0;
int startStage = 0;
}  // namespace

void GameApp::setStartStage(int state, int stage) {
  startState = state;
  startStage = stage;
}

void GameApp::initGLContextAttrs() { setGLContextAttrs(GLContextAttrs{8, 8, 8, 8, 24, 8}); }

engine::Size GameApp::chooseDesignResolution(const engine::Size& frameSize) {
  const float w = frameSize.width;
  const float ratio = frameSize.height / w;
  if (w <= 640.f && std::fabs(ratio - 1.5f) <= 0.5f) return {640.f, 960.f};
  if (std::fmod(std::trunc(w), 768.f) == 0.f && std::fabs(ratio - 1.33f) <= 0.5f) return {768.f, 1024.f};
  return {640.f, 1136.f};
}

bool GameApp::applicationDidFinishLaunching() {
  auto* director = engine::Director::getInstance();
  if (!director->getView()) director->setView(engine::View::create(VIEW_NAME));
  engine::View* view = director->getView();
  director->setDisplayStats(false);
  director->setAnimationInterval(1.0f / 60.0f);

  const engine::Size design = chooseDesignResolution(view->getFrameSize());
  view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::SHOW_ALL);
  engine::Texture2D::setDefaultAlphaPixelFormat(engine::Texture2D::PixelFormat::RGBA4444);
  engine::CRandom::srand(static_cast<uint32_t>(engine::Clock::now()));
  engine::Device::setKeepScreenOn(true);

  DataManager* data = DataManager::getInstance();
  data->designSize = view->getDesignResolutionSize();
  data->brandStep = 2;

  BattleExitServices::install(&BattleExits::instance());
  LoadingScene::installNextScreen(&BattleScene::createScene);
  if (startState > 0) {
    UserData* user = UserData::getInstance();
    user->currentState = startState;
    user->currentStage = startStage;
    user->SceneMode = 1;
    data->BattleType = kBattleStage;
    director->runWithScene(LoadingScene::createScene());
    return true;
  }
  // The player's road from the title guides a new game; a stage started directly is not guided.
  TutorialOverlay::install(&TutorialLayer::createFor);
  director->runWithScene(BrandScene::createScene());
  return true;
}

void GameApp::applicationDidEnterBackground() {
  engine::Director::getInstance()->stopAnimation();
  auto& audio = engine::Audio::instance();
  audio.pauseBackgroundMusic();
  audio.pauseAllEffects();
  // Makes sure the player state exists (loaded or created) before the process may be ended.
  UserData::getInstance();
  // The process may be ended while in the background: what was set must be on disk now.
  engine::Settings::instance().flush();
}

void GameApp::applicationWillEnterForeground() {
  // Every return may bring a new day, which the server's clock decides.
  UserData::getInstance()->HttpSend("time", {}, UserData::kServerTimeTag);
  engine::Director::getInstance()->startAnimation();
  auto& audio = engine::Audio::instance();
  // Music switched off keeps the effects paused too, whatever the effects switch says.
  if (DataManager::getInstance()->bgmOn) {
    audio.resumeBackgroundMusic();
    audio.resumeAllEffects();
  } else {
    audio.pauseBackgroundMusic();
    audio.pauseAllEffects();
  }
}
