/*
 * Shows one flat-colour layer in a scene of its own and ties the director's animation to the
 * application's trips to the background.
 */
#include "ShowcaseApp.h"

#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace host {

bool ShowcaseApp::applicationDidFinishLaunching() {
  auto* director = engine::Director::getInstance();
  // A view set before launch is kept. One is created only when there is none, because the next
  // step dereferences it.
  if (!director->getView()) director->setView(engine::View::create("Talvine Quest: Kestor"));
  director->getView()->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::SHOW_ALL);
  auto* scene = engine::Scene::create();
  scene->addChild(engine::LayerColor::create(engine::Color4B(24, 32, 64, 255)));
  director->runWithScene(scene);
  return true;
}

void ShowcaseApp::applicationDidEnterBackground() { engine::Director::getInstance()->stopAnimation(); }

void ShowcaseApp::applicationWillEnterForeground() { engine::Director::getInstance()->startAnimation(); }

}  // namespace host
