/*
 * Shows the title and waits for one of three ways on: start, more games or the back key. init
 * stores the layer in the user data, registers the key listener and loads the sheets before the
 * art and menu are built from their frames. Start and a confirmed quit both remove all event
 * listeners before they fade to another scene, so that no input reaches the title while it is
 * leaving. The quit question lives in a single dialog slot, which the back key both opens and
 * closes.
 */
#include "frontend/TitleScene.h"

#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/events/EventDispatcher.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/platform/Device.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "frontend/EndProcessScene.h"
#include "frontend/FrontEndParts.h"
#include "frontend/LoadingScene.h"
#include "model/data/BattleTypes.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "model/display/NodeParts.h"
#include "model/player/UserData.h"

namespace {

std::string moreGamesLink;

using engine::Vec2;

// The language's mark drawn into the title, none for English.
const char* localMarkFrame(int languageIndex) {
  // Any index other than 1 and 2 gets no mark, and buildArt then shows the title art alone.
  switch (languageIndex) {
    case 1: return "localSpr_ko.png";
    case 2: return "localSpr_jp.png";
    default: return nullptr;
  }
}

struct MagicCircle {
  uint8_t opacity;
  float scale;
  // The sign sets the direction. A full 360 either way ends where it began, so the endless repeat
  // shows no jump.
  float degreesPerTurn;
};
// Three copies of one picture, the middle one turning against the other two; each takes
// kCircleTurnSeconds for a turn.
constexpr MagicCircle kMagicCircles[] = {{80, 1.f, 360.f}, {80, 1.5f, -360.f}, {60, 2.f, 360.f}};
constexpr float kCircleTurnSeconds = 10.f;

}  // namespace

void TitleScene::setMoreGamesLink(std::string link) { moreGamesLink = std::move(link); }

engine::Scene* TitleScene::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (auto* layer = engine::create<TitleScene>()) scene->addChild(layer);
  return scene;
}

TitleScene::~TitleScene() {
  // A title that goes without leaving through its buttons must not leave its key handler behind.
  if (auto* director = engine::Director::peekInstance(); director && keyListener) {
    director->getEventDispatcher()->removeEventListener(keyListener.get());
  }
  // Stopped and detached before removeAllChildren, since the pointer is a plain one to a child of
  // this layer.
  if (titleParticles) {
    titleParticles->stopSystem();
    titleParticles->setAutoRemoveOnFinish(true);
    titleParticles->removeFromParentAndCleanup(true);
  }
  removeAllChildren();
}

bool TitleScene::init() {
  if (!LayerColor::init(engine::Color4B(255, 255, 255, 255))) return false;
  dataManager = DataManager::getInstance();
  userData = UserData::getInstance();
  userData->SceneMode = 0;
  // The user data now points at this layer; menuStartCallback sets it back to null when the title
  // is left for the game.
  userData->setTitleScene(this);

  // The handler captures this, and the listener is registered with a fixed priority instead of
  // being tied to a node. The member keeps hold of it so that the destructor can take it out of
  // the dispatcher.
  keyListener = engine::EventListenerKeyboard::create();
  keyListener->onKeyReleased = [this](int keyCode, engine::Event* event) { onKeyReleased(keyCode, event); };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keyListener.get(), 1);

  auto* frames = engine::SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile("ui/titleScene.plist");
  frames->addSpriteFramesWithFile("ui/cube_blue.plist");
  buildArt();
  buildMenu();
  return true;
}

void TitleScene::buildArt() {
  const float w = dataManager->designSize.width;
  const float h = dataManager->designSize.height;
  const Vec2 centre(w / 2, h / 2);

  if (engine::Sprite* title = addSpritePart(*this, "titleSpr.png", Vec2(w / 2, h - 250), 10)) {
    // Each part that fades in is made invisible first, otherwise it would show at full strength
    // until its delay is over. The delays run title 1.0, language mark 1.2, start button 2.0, more
    // games 2.2 and notice 2.4.
    title->setOpacity(0);
    title->runAction(frontend::fadeInAfter(1.0f));
    if (const char* markFrame = localMarkFrame(dataManager->languageIndex)) {
      if (engine::Sprite* mark = addSpritePart(*title, markFrame, Vec2(0, 0), 10)) {
        mark->setAnchorPoint(Vec2(0, 0));
        mark->setOpacity(0);
        mark->runAction(frontend::fadeInAfter(1.2f));
      }
    }
  }

  for (const MagicCircle& circle : kMagicCircles) {
    engine::Sprite* sprite = addSpritePart(*this, "magicCircleSpr.png", centre, 3);
    // All circles use the same frame, so when one cannot be made the others could not either.
    if (!sprite) break;
    sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
    sprite->setOpacity(circle.opacity);
    sprite->setScale(circle.scale);
    sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(kCircleTurnSeconds, circle.degreesPerTurn)));
  }

  if (engine::Sprite* notice = addSpritePart(*this, "copyright.png", Vec2(w / 2, 10), 10)) {
    notice->setAnchorPoint(Vec2(0.5f, 0));
    notice->setOpacity(0);
    notice->runAction(frontend::fadeInAfter(2.4f));
  }

  char version[32];
  std::snprintf(version, sizeof version, "ver %s", VERSION);
  if (engine::Label* label = createShadowedLabel(version, frontend::TEXT_FONT, 20, engine::Color3B::WHITE)) {
    // Anchored at its top right corner, so a longer version text grows to the left and stays on
    // the screen.
    label->setAnchorPoint(Vec2(1, 1));
    label->setPosition(Vec2(w - 20, h - 30));
    addChild(label, 10);
  }

  if (engine::Sprite* cube = addSpritePart(*this, "cube_blue_01.png", centre, 11)) {
    cube->setOpacity(120);
    frontend::runCubeLoop(cube, "cube_blue_%02d.png");
  }
  // Added late but drawn behind the rest: the depth of 2, lower than the other parts' depths,
  // decides this, not the order of the calls.
  addSpritePart(*this, "titleBG.png", centre, 2);

  titleParticles = engine::ParticleSystem::create("particle/titleParticle.plist");
  if (titleParticles) {
    titleParticles->setPosition(centre);
    addChild(titleParticles, 3);
  }
}

void TitleScene::buildMenu() {
  const float w = dataManager->designSize.width;
  auto* start = engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName("tapStartSpr.png"),
                                               engine::Sprite::createWithSpriteFrameName("tapStartSpr.png"),
                                               [this](engine::Ref* item) { menuStartCallback(item); });
  engine::Sprite* morePressed = engine::Sprite::createWithSpriteFrameName("btn_more.png");
  // The pressed picture sits 2 lower, so the button seems to sink under the finger although both
  // states use the same frame.
  if (morePressed) morePressed->setPosition(Vec2(0, -2));
  auto* more = engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName("btn_more.png"), morePressed,
                                              [this](engine::Ref* item) { menuMoreGamesCallback(item); });
  auto* menu = engine::Menu::create();
  if (start) {
    // Item positions count from the menu's own place at (w / 2, 300). The start button thus stands
    // at (w / 2, 380), and the more-games button at 90 - w / 2 ends up 90 from the left edge and
    // at height 150 for any width.
    start->setPosition(Vec2(0, 80));
    // The pulse changes only the scale and the fade only the opacity, so both actions can run on
    // the button together.
    start->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(0.5f, 1.05f), engine::ScaleTo::create(0.5f, 0.95f)})));
    start->setOpacity(0);
    start->runAction(frontend::fadeInAfter(2.0f));
    menu->addChild(start, 0);
  }
  if (more) {
    more->setPosition(Vec2(90 - w / 2, -150));
    more->setOpacity(0);
    more->runAction(frontend::fadeInAfter(2.2f));
    menu->addChild(more, 1);
  }
  menu->setPosition(Vec2(w / 2, 300));
  addChild(menu, 5);
}

// The button is disabled and the listeners are removed before the fade begins, so a second tap
// cannot start another loading scene. The mode and the battle type are stored before the loading
// scene is created.
void TitleScene::menuStartCallback(engine::Ref* item) {
  frontend::playClick();
  if (auto* pressed = dynamic_cast<engine::MenuItem*>(item)) pressed->setEnabled(false);
  engine::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
  userData->setTitleScene(nullptr);
  userData->SceneMode = 1;
  // The start always means a normal stage, whatever battle the last screen left behind.
  dataManager->BattleType = kBattleStage;
  frontend::fadeToScene(LoadingScene::createScene(), START_FADE_SECONDS);
}

void TitleScene::menuMoreGamesCallback(engine::Ref*) {
  frontend::playClick();
  // Without a link the button still clicks but opens nothing.
  if (!moreGamesLink.empty()) engine::Device::openURL(moreGamesLink);
}

// Acts on release and only for the back key: the first press opens the quit question, and the next
// one closes it.
void TitleScene::onKeyReleased(int keyCode, engine::Event*) {
  if (keyCode != engine::KeyCode::BACK) return;
  frontend::playClick();
  if (titleDialog) {
    // The back key closes the question again, but not while it is still sliding in.
    titleDialog.closeWhenReady();
    return;
  }
  // The cancel text and its callback come before the ok text and its callback; swapping just one
  // of the pairs would make the button marked cancel quit the game.
  titleDialog.open(this, PopupLayer::showPopLayer(
                             dataManager->getLocalStringData(QUIT_QUESTION_TEXT), dataManager->getLocalStringData(text_id::kCancel),
                             dataManager->getLocalStringData(text_id::kOk), [this](engine::Ref* item) { pop_cancelCallback(item); },
                             [this](engine::Ref* item) { pop_endGameCallback(item); }, true, true));
}

// The pressed button is disabled first, so it cannot fire again while the dialog goes away.
void TitleScene::pop_cancelCallback(engine::Ref* item) {
  if (auto* pressed = dynamic_cast<engine::MenuItem*>(item)) pressed->setEnabled(false);
  frontend::playClick();
  removePop();
}

// The dialog is closed before the listeners are dropped and the music stops; the end scene then
// takes over after a short fade.
void TitleScene::pop_endGameCallback(engine::Ref*) {
  frontend::playClick();
  removePop();
  engine::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
  engine::Audio::instance().stopBackgroundMusic();
  frontend::fadeToScene(EndProcessScene::createScene(), QUIT_FADE_SECONDS);
}

void TitleScene::removePop() { titleDialog.close(); }
