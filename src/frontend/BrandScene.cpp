/*
 * Shows one picture on white for a second and then moves on, as the shared brandStep directs. init
 * picks the picture and sound for the step and schedules nextSceneCallBack, which leads from the
 * logo to a second BrandScene and from the banner to the title. The step lives in the data manager
 * because each scene has a new layer. It must be set before createScene is called.
 */
#include "frontend/BrandScene.h"

#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/sheets/Sprite.h"
#include "frontend/TitleScene.h"
#include "model/data/DataManager.h"

namespace {

constexpr const char* kLogoImage = "ui/pellucor.png";
constexpr const char* kLogoJingle = "sound/se_pellucor.wav";
constexpr const char* kBannerImage = "ui/talvineGloamery.png";
constexpr const char* kIntroMusic = "sound/bgm_intro.mp3";

}  // namespace

engine::Scene* BrandScene::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (auto* layer = engine::create<BrandScene>()) scene->addChild(layer);
  return scene;
}

bool BrandScene::init() {
  if (!LayerColor::init(engine::Color4B(255, 255, 255, 255))) return false;
  dataManager = DataManager::getInstance();

  const char* image = nullptr;
  auto& audio = engine::Audio::instance();
  if (dataManager->brandStep == STEP_LOGO) {
    image = kLogoImage;
    if (dataManager->seOn) audio.playEffect(kLogoJingle, false, 1.f, 0.f, 1.f);
  } else if (dataManager->brandStep == STEP_BANNER) {
    // The intro plays on into the title screen, so it is never restarted when already playing.
    if (dataManager->currentBgm != kIntroMusic) {
      dataManager->currentBgm = kIntroMusic;
      audio.playBackgroundMusic(kIntroMusic, true);
    }
    image = kBannerImage;
  }
  if (image) {
    // A picture that cannot be loaded leaves the screen white, but the timer below still runs.
    if (auto* picture = engine::Sprite::create(image)) {
      picture->setPosition(engine::Vec2(dataManager->designSize.width / 2, dataManager->designSize.height / 2));
      addChild(picture, 0);
    }
  }
  scheduleOnce([this](float dt) { nextSceneCallBack(dt); }, SHOW_SECONDS, "nextScene");
  return true;
}

void BrandScene::nextSceneCallBack(float) {
  engine::Scene* next = nullptr;
  if (dataManager->brandStep == STEP_LOGO) {
    // Set before createScene, since the new layer's init reads it while being built.
    dataManager->brandStep = STEP_BANNER;
    next = createScene();
  } else if (dataManager->brandStep == STEP_BANNER) {
    next = TitleScene::createScene();
  }
  // For other step values next is null and this scene stays.
  if (next) engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(FADE_SECONDS, next));
}
