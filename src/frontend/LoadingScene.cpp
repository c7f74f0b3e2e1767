/*
 * Fills the gap between two screens with a timed scene. init builds either the versus face or the
 * caption with a tip, adds the particles and schedules nextScene, which frees unused art and fades
 * to whatever the installed builder returns. The builder is shared by all loading scenes, so it
 * has to be installed before the timer of the first one runs out.
 */
#include "frontend/LoadingScene.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/util/Random.h"
#include "frontend/FrontEndParts.h"
#include "model/data/BattleTypes.h"
#include "model/data/DataManager.h"
#include "model/display/NodeParts.h"
#include "model/player/UserData.h"

using engine::Vec2;

namespace {
// Null until installNextScreen is called, and nextScene tests for that.
LoadingScene::NextScreen installedNextScreen = nullptr;
}  // namespace

engine::Scene* LoadingScene::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (auto* layer = engine::create<LoadingScene>()) scene->addChild(layer);
  return scene;
}

LoadingScene::~LoadingScene() {
  // The particles are stopped and detached on their own before the remaining children go.
  if (titleParticles) {
    titleParticles->stopSystem();
    titleParticles->setAutoRemoveOnFinish(true);
    titleParticles->removeFromParentAndCleanup(true);
  }
  removeAllChildren();
}

bool LoadingScene::init() {
  if (!LayerColor::init(engine::Color4B(0, 0, 0, 255))) return false;
  // Both pointers are set before a face is built, because the builders read dataManager.
  dataManager = DataManager::getInstance();
  userData = UserData::getInstance();
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/titleScene.plist");

  const Vec2 centre(dataManager->designSize.width / 2, dataManager->designSize.height / 2);
  if (engine::Sprite* background = addSpritePart(*this, "titleBG.png", centre, 0)) background->setOpacity(80);
  if (dataManager->BattleType == kBattleArena) {
    buildVersusFace();
  } else {
    buildLoadingFace();
  }
  titleParticles = engine::ParticleSystem::create("particle/titleParticle.plist");
  if (titleParticles) {
    titleParticles->setPosition(centre);
    addChild(titleParticles, 3);
  }
  scheduleOnce([this](float dt) { nextScene(dt); }, SHOW_SECONDS, "nextScene");
  return true;
}

void LoadingScene::buildLoadingFace() {
  const float w = dataManager->designSize.width;
  const float h = dataManager->designSize.height;
  if (engine::Label* caption = createShadowedLabel("Now Loading...", frontend::CAPTION_FONT, 24, engine::Color3B::WHITE)) {
    caption->setPosition(Vec2(w / 2, h / 2));
    addChild(caption, 2);
  }
  engine::Sprite* box = addSpritePart(*this, "tipBox.png", Vec2(w / 2, 140), 2);
  // The tip is a child of the box, so without the box there is no tip either.
  if (!box) return;
  box->setAnchorPoint(Vec2(0.5f, 0));
  box->setOpacity(40);
  // Gives a text number from 13001 to 13019.
  const int tip = FIRST_TIP_TEXT + engine::Random::intInRange(1, TIP_COUNT);
  engine::Label* label =
      engine::Label::createWithTTF(dataManager->getLocalStringData(tip), frontend::TEXT_FONT, 18, engine::Size(600, 120),
                                   engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
  if (!label) return;
  label->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2));
  const engine::Size boxSize = box->getContentSize();
  // Measured from the box's own corner, not the screen's, since the label is added to the box.
  label->setPosition(Vec2(boxSize.width / 2 + 4, boxSize.height / 2));
  box->addChild(label, 2);
}

void LoadingScene::installNextScreen(NextScreen builder) { installedNextScreen = builder; }

void LoadingScene::nextScene(float) {
  // Runs before the builder is called, so the clearing is over when the next screen starts loading
  // its art.
  dataManager->reflashTextureMemory();
  if (installedNextScreen) frontend::fadeToScene(installedNextScreen(), FADE_SECONDS);
}
