// The dialog frame: the creator convention, the blocker, the panel's slide-in and the closes.
#include "popups/PopupLayer.h"

#include <utility>

#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "model/data/DataManager.h"

namespace {

// Every menu item under the node, depth first.
template <class Visit>
void forEachMenuItem(engine::Node* node, const Visit& visit) {
  // The node itself is not visited, only what hangs below it. The visitor must not add or remove
  // children, since the loop is walking the child list.
  for (engine::Node* child : node->getChildren()) {
    if (auto* item = dynamic_cast<engine::MenuItem*>(child)) visit(item);
    forEachMenuItem(child, visit);
  }
}

}  // namespace

bool PopupLayer::init() {
  if (!Layer::init()) return false;
  panel = nullptr;
  messageLabel = nullptr;
  blocker = nullptr;
  panelMenu = nullptr;
  isReady = false;
  selectedValue = 0;
  inputText.clear();
  editBox = nullptr;
  previewBox = nullptr;
  previewLabel = nullptr;
  ownerScene = nullptr;
  optionLabels.clear();
  closing_ = false;
  return true;
}

// The sheet is loaded first because the blocker and the panel are both made from its frames. A
// kind without a panel picture, such as DimmedBackground, succeeds with the blocker alone and
// leaves panel null, a case that leave handles.
bool PopupLayer::buildFrame(PopupKind kind, bool dim, const ButtonAction& third) {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
  const PopupFrameSettings& settings = popupFrameSettings(kind);
  if (settings.hasBlocker) {
    addBlocker(settings, dim, third);
    if (!blocker) return false;
  }
  return !settings.panelFrame || addPanel(settings);
}

// Failure is reported only through blocker staying null, which buildFrame tests right after the
// call.
void PopupLayer::addBlocker(const PopupFrameSettings& settings, bool dim, const ButtonAction& third) {
  auto* normal = engine::Sprite::createWithSpriteFrameName(kBlockerFrame);
  auto* pressed = engine::Sprite::createWithSpriteFrameName(kBlockerFrame);
  if (!normal || !pressed) return;
  ButtonAction tap;
  switch (settings.blockerTap) {
    case BlockerTap::Blank:
      tap = [this](engine::Ref* item) { blankCallBack(item); };
      break;
    case BlockerTap::ThirdAction:
      tap = third;
      break;
    // The tap action stays empty, so the item is created without a callback.
    case BlockerTap::NoAction:
      break;
  }
  blocker = engine::MenuItemSprite::create(normal, pressed, tap);
  if (!blocker) return;
  engine::Menu* menu = engine::Menu::create(blocker, nullptr);
  if (!menu) {
    // Without a menu nothing holds the item, so the pointer is dropped, which also tells
    // buildFrame that the step failed.
    blocker = nullptr;
    return;
  }
  menu->setPosition(0, 0);
  // Depth 0 keeps the blocker under the panel, whose depth in the settings table is 2 or more.
  addChild(menu, 0);
  blocker->setScale(settings.blockerScaleX, settings.blockerScaleY);
  blocker->setOpacity(settings.blockerStartOpacity);
  // Without dim the blocker keeps its start opacity. At 0 it is invisible but still catches
  // touches; the pickers start at 120 and fade on to 180.
  if (dim) blocker->runAction(engine::FadeTo::create(kBlockerFadeInSeconds, settings.dimLevel));
}

// The targets are absolute heights: with restY 120 the panel drops to 110 and then rises to 120.
// The ready step comes last, so isReady turns true only after both moves, and stopping the panel's
// actions during the slide keeps it false.
engine::FiniteTimeAction* PopupLayer::slideIn(bool setsReady, float restY) {
  std::vector<engine::FiniteTimeAction*> steps = {
      engine::MoveTo::create(kSlideDownSeconds, engine::Vec2(0, restY + kPanelDipY)),
      engine::MoveTo::create(kSlideSettleSeconds, engine::Vec2(0, restY)),
  };
  if (setsReady) steps.push_back(engine::CallFunc::create([this] { isReady = true; }));
  return engine::Sequence::create(steps);
}

bool PopupLayer::addPanel(const PopupFrameSettings& settings) {
  panel = engine::Sprite::createWithSpriteFrameName(settings.panelFrame);
  if (!panel) return false;
  panel->setPosition(0, kPanelAboveY);
  panel->setOpacity(settings.panelOpacity);
  panel->runAction(slideIn(settings.setsReady));
  addChild(panel, settings.panelDepth);
  return true;
}

engine::Label* PopupLayer::makeLabel(const std::string& text, float size, const engine::Size& dimensions,
                                     engine::TextHAlignment hAlign, const engine::Size& shadowOffset, int blur) {
  engine::Label* label =
      engine::Label::createWithTTF(text, kFont, size, dimensions, hAlign, engine::TextVAlignment::CENTER);
  // A label that could not be created is passed on as null, so callers have to check the result,
  // as makeButton does.
  if (label) label->enableShadow(engine::Color4B::BLACK, shadowOffset, blur);
  return label;
}

engine::MenuItemSprite* PopupLayer::makeButton(const char* normalFrame, const char* selectedFrame,
                                               const std::string& caption, const ButtonAction& action,
                                               const engine::Size& shadowOffset, int blur) {
  auto* normal = engine::Sprite::createWithSpriteFrameName(normalFrame);
  auto* selected = engine::Sprite::createWithSpriteFrameName(selectedFrame);
  if (!normal || !selected) return nullptr;
  auto* button = engine::MenuItemSprite::create(normal, selected, action);
  if (!button) return nullptr;
  // A caption that fails to build does not fail the button, which is then returned without text.
  if (engine::Label* label = makeLabel(caption, 20, engine::Size(), engine::TextHAlignment::CENTER, shadowOffset, blur)) {
    const engine::Size size = button->getContentSize();
    label->setPosition(size.width / 2, size.height / 2);
    button->addChild(label, 2);
  }
  return button;
}

void PopupLayer::blankCallBack(engine::Ref*) {}

// --- closing ---

bool PopupLayer::beginClose() {
  // Every close goes through this gate, so two closes cannot both start a leaving sequence and
  // detach twice.
  if (closing_) return false;
  closing_ = true;
  // The walk covers the items present now; a button added after the close has begun would stay
  // live. The blocker is not disabled like the others, because a disabled item would let touches
  // through to what lies behind.
  forEachMenuItem(this, [this](engine::MenuItem* item) {
    if (item == blocker) {
      item->setCallback(nullptr);  // still swallows, no longer answers
    } else {
      item->setEnabled(false);
    }
  });
  return true;
}

void PopupLayer::fadeOutBlocker(bool thenDetach) {
  if (!blocker) return;
  // A fade-in still running would work against the fade-out on the same opacity, so it is stopped
  // first. The new fade starts from whatever opacity was reached.
  blocker->stopAllActions();
  engine::FiniteTimeAction* fade = engine::FadeTo::create(kBlockerFadeOutSeconds, 0);
  // The detach hangs on the blocker's own sequence, so thenDetach has an effect only on a dialog
  // that has a blocker.
  if (thenDetach) {
    blocker->runAction(engine::Sequence::create({fade, engine::CallFunc::create([this] { detach(); })}));
  } else {
    blocker->runAction(fade);
  }
}

void PopupLayer::leave(float delay, std::function<void()> action) {
  std::vector<engine::FiniteTimeAction*> steps;
  if (delay > 0) steps.push_back(engine::DelayTime::create(delay));
  if (panel) {
    // This must come before the new sequence is started, or it would stop the close itself. It
    // takes effect at once even with a delay, so a panel caught in its slide-in waits where it is.
    panel->stopAllActions();
    steps.push_back(engine::MoveTo::create(kCloseDipSeconds, engine::Vec2(0, kPanelDipY)));
    steps.push_back(engine::MoveTo::create(kCloseLeaveSeconds, engine::Vec2(0, kPanelAboveY)));
  } else {
    // Nothing slides: the dialog goes once the blocker has faded.
    steps.push_back(engine::DelayTime::create(kBlockerFadeOutSeconds));
  }
  // The caller's action runs while the dialog is still attached. With a panel and a delay of 2 s
  // it comes at 2 + 0.1 + 0.4 = 2.5 s.
  if (action) steps.push_back(engine::CallFunc::create(std::move(action)));
  steps.push_back(engine::CallFunc::create([this] { detach(); }));
  // With no panel to carry the sequence, the dialog runs it on itself.
  Node* mover = panel ? static_cast<Node*>(panel) : this;
  mover->runAction(engine::Sequence::create(steps));
}

void PopupLayer::removePopLayer() {
  if (!beginClose()) return;
  // The fade takes 0.2 s and the panel's exit 0.5 s, so the detach is left to the longer one.
  fadeOutBlocker(false);
  leave(0, nullptr);
}

void PopupLayer::removePopLayerToDelay(float delay, std::function<void()> action) {
  if (!beginClose()) return;
  // The fade starts now and does not wait for the delay: the screen behind is bright again after
  // 0.2 s while the panel is still up.
  fadeOutBlocker(false);
  leave(delay, std::move(action));
}

void PopupLayer::removeBlankPopLayer() {
  if (!beginClose()) return;
  fadeOutBlocker(true);
}

void PopupLayer::removePopCallback(engine::Ref*) {
  if (!beginClose()) return;
  leave(0, nullptr);
}

void PopupLayer::removeNotiPopCallback(engine::Ref*) {
  if (!beginClose() || !panel) return;
  panel->stopAllActions();
  // Half the screen plus the panel's full width plus a margin of 50: a design width of 720 and a
  // panel of 400 give 360 + 400 + 50 = 810. The moves are relative, so they work from wherever the
  // toast stands.
  const float away = designWidth() / 2 + panel->getContentSize().width + 50;
  panel->runAction(engine::Sequence::create({
      engine::MoveBy::create(kToastSettleSeconds, engine::Vec2(-kToastSettleBy, 0)),
      engine::MoveBy::create(kToastSlideSeconds, engine::Vec2(away, 0)),
      engine::CallFunc::create([this] { detach(); }),
  }));
}

void PopupLayer::detach() {
  // Cleared before the removal, so a handler that still holds the dialog no longer finds it ready.
  isReady = false;
  // The parent may hold the last reference; the dialog lives until this call returns.
  engine::RefPtr<PopupLayer> keep(this);
  // The dialog may be destroyed when keep goes out of scope, so a caller must not touch its fields
  // afterwards.
  removeFromParentAndCleanup(true);
}

float PopupLayer::designWidth() { return DataManager::getInstance()->designSize.width; }

void PopupLayer::stopParticle(engine::Node* node) {
  if (!node) return;
  // Other nodes skip this block and are simply removed.
  if (auto* particles = dynamic_cast<engine::ParticleSystem*>(node)) {
    particles->stopSystem();
    particles->setAutoRemoveOnFinish(true);
  }
  node->removeFromParentAndCleanup(true);
}

// The integer division drops the units: 37 gives 3 * 10 + 1 = 31, 40 gives 41, and 9 gives 0.
int32_t PopupLayer::dungeonResumeFloor(int32_t floorCount) {
  return floorCount >= 10 ? floorCount / 10 * 10 + 1 : 0;
}
