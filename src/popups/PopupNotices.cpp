// The small kinds everything uses: the timed message box, the toast, the one-button message, the
// two-button confirmation and the dimmed background with its caption.
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "popups/PopupLayer.h"

namespace {

const engine::Color4B kMessageColour(200, 200, 200, 255);
constexpr float kMessageSize = 18.f;
constexpr float kNoticeSize = 16.f;
// Where the buttons of the message dialogs stand on their panel, and how far apart a pair stands.
const engine::Vec2 kButtonMenuAt(194, 44);
// The offsets count from the menu's own position. With the menu at x 194, the pair stands at 194 -
// 80 = 114 and 194 + 80 = 274 on the panel.
constexpr float kButtonPairOffset = 80.f;
const engine::Size kTextShadow(2, -2);
const engine::Size kCaptionShadow(1, -1);
constexpr int kCaptionBlur = 2;

}  // namespace

// The lambda only picks the init overload for build to run. It captures the arguments by
// reference, as the other show functions here do, so it must be run before this function returns
// and must not be stored.
PopupLayer* PopupLayer::showPopLayer(const std::string& text, float seconds, const engine::Color3B& colour) {
  return build([&](PopupLayer& p) { return p.init(text, seconds, colour); });
}

PopupLayer* PopupLayer::showNotiPopLayer(const std::string& text, float seconds, const engine::Color3B& colour,
                                         bool high) {
  return build([&](PopupLayer& p) { return p.initNoti(text, seconds, colour, high); });
}

PopupLayer* PopupLayer::showPopLayer(const std::string& text, const std::string& caption, const ButtonAction& action,
                                     bool dim) {
  return build([&](PopupLayer& p) { return p.init(text, caption, action, dim); });
}

PopupLayer* PopupLayer::showPopLayer(const std::string& text, const std::string& leftCaption,
                                     const std::string& rightCaption, const ButtonAction& leftAction,
                                     const ButtonAction& rightAction, bool dim, bool animate) {
  return build([&](PopupLayer& p) {
    return p.init(text, leftCaption, rightCaption, leftAction, rightAction, dim, animate);
  });
}

PopupLayer* PopupLayer::showBlankPop(const std::string& caption) {
  return build([&](PopupLayer& p) { return p.initBlankPop(caption); });
}

// The bare init() is the overload without arguments, not a recursion. It has to succeed before
// buildFrame, and buildFrame before the panel is touched. A false from any step is handed back
// through the lambda to build.
bool PopupLayer::init(const std::string& text, float seconds, const engine::Color3B& colour) {
  if (!init() || !buildFrame(PopupKind::TimedMessage, false)) return false;
  // The frame's slide-in, then the wait and the box's own way out.
  panel->stopAllActions();
  // The steps run one after another, so the seconds count from the end of the slide-in and not
  // from the moment the box appears. The sequence belongs to the panel: a later stopAllActions on
  // the panel would also cancel the timed removal.
  panel->runAction(engine::Sequence::create({
      slideIn(false),
      engine::DelayTime::create(seconds),
      engine::CallFunc::create([this] { removePopCallback(panel); }),
  }));
  // The label gets a fixed area of 330 by 150 to wrap in. The caller's colour has no alpha, so 255
  // is added below to make the text opaque.
  messageLabel = makeLabel(text, kNoticeSize, engine::Size(330, 150), engine::TextHAlignment::CENTER, kTextShadow, 0);
  if (!messageLabel) return false;
  messageLabel->setTextColor(engine::Color4B(colour, 255));
  messageLabel->setPosition(185, 100);
  panel->addChild(messageLabel, 2);
  return true;
}

// Reuses the common frame but replaces its entrance. The actions already on the panel are stopped
// first, because they would otherwise move it together with the toast's own sequence.
bool PopupLayer::initNoti(const std::string& text, float seconds, const engine::Color3B& colour, bool high) {
  if (!init() || !buildFrame(PopupKind::Toast, false)) return false;
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  panel->stopAllActions();
  // The start lies to the right by the panel's full width, half the visible width and 50 more. A
  // panel 370 wide on an 800 wide view starts at 370 + 400 + 50 = 820. A high toast has the fixed
  // y of 200, the other one follows the view: a height of 480 gives 240 - 150 = 90.
  panel->setPosition(panel->getContentSize().width + visible.width / 2 + 50, high ? 200 : visible.height / 2 - 150);
  // Both moves are relative, so the panel must already stand at its start position. It comes to
  // rest at start x - kToastEnterBy + kToastSettleBy, and a change to either distance shifts that
  // point. The wait begins after both moves, and the toast leaves through its own removal
  // callback, not through that of the timed box.
  panel->runAction(engine::Sequence::create({
      engine::MoveBy::create(kToastSlideSeconds, engine::Vec2(-kToastEnterBy, 0)),
      engine::MoveBy::create(kToastSettleSeconds, engine::Vec2(kToastSettleBy, 0)),
      engine::DelayTime::create(seconds),
      engine::CallFunc::create([this] { removeNotiPopCallback(panel); }),
  }));
  messageLabel = makeLabel(text, kNoticeSize, engine::Size(342, 90), engine::TextHAlignment::CENTER, kTextShadow, 0);
  if (!messageLabel) return false;
  messageLabel->setTextColor(engine::Color4B(colour, 255));
  messageLabel->setPosition(185, 70);
  panel->addChild(messageLabel, 2);
  return true;
}

// Unlike the two timed kinds, this one leaves the frame's entrance as buildFrame set it up and
// starts no timer. What happens on a tap is up to the action given to makeButton.
bool PopupLayer::init(const std::string& text, const std::string& caption, const ButtonAction& action, bool dim) {
  if (!init() || !buildFrame(PopupKind::OneButtonMessage, dim)) return false;
  messageLabel = makeLabel(text, kMessageSize, engine::Size(330, 220), engine::TextHAlignment::CENTER, kTextShadow, 0);
  if (!messageLabel) return false;
  messageLabel->setTextColor(kMessageColour);
  messageLabel->setPosition(192, 182);
  panel->addChild(messageLabel, 2);
  engine::MenuItemSprite* button =
      makeButton("btn_pop_n.png", "btn_pop_s.png", caption, action, kCaptionShadow, kCaptionBlur);
  // The item list ends at the first null, so a missing button would read as an empty list. The
  // test turns that case into a null menu, and the dialog fails instead of appearing without its
  // button.
  engine::Menu* menu = button ? engine::Menu::create(button, nullptr) : nullptr;
  if (!menu) return false;
  menu->setPosition(kButtonMenuAt);
  panel->addChild(menu, 2);
  return true;
}

bool PopupLayer::init(const std::string& text, const std::string& leftCaption, const std::string& rightCaption,
                      const ButtonAction& leftAction, const ButtonAction& rightAction, bool dim, bool animate) {
  // The background is dimmed only when both flags are set: dim = true with animate = false asks
  // buildFrame for no dimming.
  if (!init() || !buildFrame(PopupKind::TwoButtonConfirm, dim && animate)) return false;
  // This relies on buildFrame having set blocker even when it was asked not to dim, since there is
  // no null test here.
  blocker->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  if (!animate) {
    // Nothing to watch: the panel stands at rest at once, ready.
    panel->stopAllActions();
    // The position is set after the actions are stopped, as a slide still running would carry the
    // panel away from it again. isReady is set by hand because this path waits for no action to
    // finish.
    panel->setPosition(0, 0);
    isReady = true;
  }
  messageLabel = makeLabel(text, kMessageSize, engine::Size(340, 220), engine::TextHAlignment::LEFT, kTextShadow, 0);
  if (!messageLabel) return false;
  messageLabel->setTextColor(kMessageColour);
  messageLabel->setPosition(192, 182);
  panel->addChild(messageLabel, 2);
  engine::MenuItemSprite* left =
      makeButton("btn_pop_n.png", "btn_pop_s.png", leftCaption, leftAction, kCaptionShadow, kCaptionBlur);
  engine::MenuItemSprite* right =
      makeButton("btn_pop_n.png", "btn_pop_s.png", rightCaption, rightAction, kCaptionShadow, kCaptionBlur);
  // Both buttons are tested together. A null left one would end the item list at once and a null
  // right one would drop out unnoticed. The positions are set only after this test, when neither
  // pointer can be null.
  engine::Menu* menu = left && right ? engine::Menu::create(left, right, nullptr) : nullptr;
  if (!menu) return false;
  left->setPosition(-kButtonPairOffset, 0);
  right->setPosition(kButtonPairOffset, 0);
  menu->setPosition(kButtonMenuAt);
  panel->addChild(menu, 2);
  return true;
}

// Adds only a caption, with no button and no timer of its own, so whoever shows it has to take it
// away.
bool PopupLayer::initBlankPop(const std::string& caption) {
  if (!init() || !buildFrame(PopupKind::DimmedBackground, true)) return false;
  messageLabel = makeLabel(caption, kMessageSize, engine::Size(), engine::TextHAlignment::CENTER, kTextShadow, 0);
  if (!messageLabel) return false;
  messageLabel->setPosition(0, -80);
  // The caption is a child of the layer and not of the panel, so its position (0, -80) counts from
  // the layer's origin and it does not follow the panel.
  addChild(messageLabel, 3);
  return true;
}
