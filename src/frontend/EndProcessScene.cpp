/*
 * Plays the closing logo and ends the engine with a single action sequence. createScene wraps the
 * layer, and init starts the sequence on the logo or, failing that, on the layer itself. Its last
 * step stops the director, so no timer is needed.
 */
#include "frontend/EndProcessScene.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/sheets/Sprite.h"

engine::Scene* EndProcessScene::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (auto* layer = engine::create<EndProcessScene>()) scene->addChild(layer);
  return scene;
}

bool EndProcessScene::init() {
  if (!LayerColor::init(engine::Color4B(255, 255, 255, 255))) return false;
  auto* director = engine::Director::getInstance();
  // Without its picture the scene still ends the run on time: the layer itself then fades.
  engine::Node* fading = this;
  if (auto* logo = engine::Sprite::create("ui/pellucor.png")) {
    const engine::Size visible = director->getVisibleSize();
    logo->setPosition(director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2));
    // Starts invisible, or the first fade to 255 would have nothing to show.
    logo->setOpacity(0);
    addChild(logo, 0);
    fading = logo;
  }
  // The steps run in order, so the engine ends after 0.4 + 1.0 + 0.4 = 1.8 seconds.
  fading->runAction(engine::Sequence::create({engine::FadeTo::create(FADE_SECONDS, 255),
                                            engine::DelayTime::create(HOLD_SECONDS),
                                            engine::FadeTo::create(FADE_SECONDS, 0),
                                            engine::CallFunc::create([] { engine::Director::getInstance()->end(); })}));
  return true;
}
