#include "battle/effects/BoardDecorations.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "model/display/NodeParts.h"

namespace {

constexpr const char* kNumberFont = "fonts/TrebuchetMSBoldItalic.ttf";
constexpr float kNumberSize = 18.f;
// A number grows from a tenth to 1.2 in 0.1 s and settles to 1 in 0.2 s, rises 50 points in 0.5 s,
// then 50 more in 0.5 s while it fades out over the first 0.2 s of them.
constexpr float kNumberStartScale = 0.1f;
constexpr float kGrowEnd = 0.1f, kSettleEnd = 0.3f, kFirstRiseEnd = 0.8f, kFadeEnd = 1.0f, kNumberEnd = 1.3f;
constexpr float kRiseStep = 50.f;

float lerp(float from, float to, float t) { return t >= 1.f ? to : from + (to - from) * t; }
// An end counts as reached within a microsecond, as an action's duration does.
bool reached(double age, double end) { return age >= end - engine::ActionInterval::EPSILON; }

float share(float age, float begin, float end) { return std::clamp((age - begin) / (end - begin), 0.f, 1.f); }

uint8_t markOpacity(uint8_t opacity, float age, float hold, float fade) {
  if (age <= hold) return opacity;
  return static_cast<uint8_t>(std::lround(lerp(opacity, 0.f, fade > 0 ? (age - hold) / fade : 1.f)));
}

}  // namespace

BoardDecorations* BoardDecorations::create() { return engine::create<BoardDecorations>(); }

void BoardDecorations::attachTo(engine::Node& board, int markDepth, int numberDepth) {
  numberLayer_ = engine::create<engine::Node>();
  board.addChild(this, markDepth);
  board.addChild(numberLayer_.get(), numberDepth);
  scheduleUpdate();
}

void BoardDecorations::addBloodMark(engine::Texture2D* texture, engine::Vec2 at, float scale, float rotation,
                                    uint8_t opacity, float holdSeconds, float fadeSeconds) {
  if (!texture) return;
  if (!pictures_.contains(texture)) pictures_.pushBack(texture);
  marks_.push_back(Mark{texture, at, scale, rotation, opacity, holdSeconds, fadeSeconds, frameNow()});
}

bool BoardDecorations::addNumber(const std::string& text, const engine::Color3B& colour, engine::Vec2 at) {
  if (!numberLayer_) return false;
  engine::Label* label = nullptr;
  if (!keptLabels_.empty()) {
    label = keptLabels_.back();
    keptLabels_.pop_back();
    label->setString(text);
    label->setTextColor(engine::Color4B(colour, 255));
    label->setVisible(true);
  } else {
    label = createShadowedLabel(text, kNumberFont, kNumberSize, colour);
    if (!label) return false;
    numberLayer_->addChild(label);
  }
  numbers_.push_back(Number{label, at, frameNow()});
  placeNumber(numbers_.back(), true);
  return true;
}

std::vector<engine::Label*> BoardDecorations::shownNumbers() const {
  std::vector<engine::Label*> shown;
  for (const Number& number : numbers_) shown.push_back(number.label);
  return shown;
}

// Past the settling the scale stays 1, before it the number does not rise, and until the fade the
// opacity stays full: most frames only move the label (each setter stamps it and cascades).
void BoardDecorations::placeNumber(Number& number, bool whole) {
  const auto age = static_cast<float>(number.age);
  if (whole || !number.settled) {
    number.label->setScale(age < kGrowEnd ? lerp(kNumberStartScale, 1.2f, share(age, 0, kGrowEnd))
                                          : lerp(1.2f, 1.f, share(age, kGrowEnd, kSettleEnd)));
    number.settled = age >= kSettleEnd;
  }
  if (whole || age >= kSettleEnd) {
    const float rise = kRiseStep * (share(age, kSettleEnd, kFirstRiseEnd) + share(age, kFirstRiseEnd, kNumberEnd));
    number.label->setPosition(number.at + engine::Vec2(0, rise));
  }
  // The opacity only falls, and stays once it reaches 0.
  if (whole || (age >= kFirstRiseEnd && number.label->getOpacity() != 0)) {
    number.label->setOpacity(
        static_cast<uint8_t>(std::lround(lerp(255.f, 0.f, share(age, kFirstRiseEnd, kFadeEnd)))));
  }
}

uint64_t BoardDecorations::frameNow() { return engine::Director::getInstance()->getTotalFrames(); }

void BoardDecorations::update(float dt) {
  const uint64_t frame = frameNow();
  for (Mark& mark : marks_) {
    if (mark.bornFrame < frame) mark.age += dt;
  }
  marks_.erase(std::remove_if(marks_.begin(), marks_.end(),
                              [](const Mark& m) { return reached(m.age, m.hold + m.fade); }),
               marks_.end());
  size_t kept = 0;
  for (Number& number : numbers_) {
    if (number.bornFrame < frame) number.age += dt;
    if (reached(number.age, kNumberEnd)) {
      number.label->setVisible(false);
      keptLabels_.push_back(number.label);
      continue;
    }
    placeNumber(number, false);
    numbers_[kept++] = number;
  }
  numbers_.resize(kept);
}

// Every mark of one picture, then every mark of the next, each picture's in the order they came.
void BoardDecorations::draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) {
  for (engine::Texture2D* picture : pictures_) {
    const engine::Size size = picture->getContentSize();
    const engine::Rect whole(engine::Vec2(), size);
    const engine::Vec2 anchor(size.width * 0.5f, size.height * 0.5f);
    for (const Mark& mark : marks_) {
      if (mark.texture != picture) continue;
      const uint8_t opacity = markOpacity(mark.opacity, static_cast<float>(mark.age), mark.hold, mark.fade);
      if (opacity == 0) continue;
      const engine::AffineTransform local = placement(mark.at, anchor, mark.scale, mark.scale, mark.rotation);
      engine::Vec2 corners[4];
      quadCorners(nodeToWorld * local, whole, corners);
      renderer.drawTexturedQuad(picture, whole, false, corners, engine::Color4B(engine::Color3B::WHITE, opacity),
                                engine::BlendFunc::NORMAL);
    }
  }
}
